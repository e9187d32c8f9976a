// Dialogs on an Xvfb server of their own: the time to build and realise a
// dialog of 190 widgets of every common kind, the time to build a list of
// 10,000 items and to give a realised list 10,000 new items with SWGATT, and
// the lines SWGTXT appends per second to a full scrolled text of 1,000
// lines (each until the server has processed everything).
#include <X11/Xlib.h>

#include <string>

#include "bench/common.h"
#include "tests/unit/xvfb_support.h"
#include "widgets/dialog_layer.h"
#include "widgets/widgets.h"

namespace {

constexpr int kRounds = 5;

// Builds and realises a dialog of 190 widgets: the main widget, three
// containers and 186 labels, buttons, fields, scales, lists and boxes.
double bigDialog() {
  int main = 0, id = 0;
  double t0 = bench::seconds();
  vel::WGINI("HORI", main);
  int columns[3];
  for (int& c : columns) vel::WGBAS(main, "VERT", c);
  int made = 4;
  for (int i = 0; made < 190; ++i) {
    const int parent = columns[i % 3];
    switch (i % 8) {
      case 0: vel::WGLAB(parent, "A label of the dialog", id); break;
      case 1: vel::WGBUT(parent, "Toggle button", i % 2, id); break;
      case 2: vel::WGPBUT(parent, "Push button", id); break;
      case 3: vel::WGTXT(parent, "Some text", id); break;
      case 4: vel::WGSCL(parent, "Scale", 0, 100, 50, 1, id); break;
      case 5: vel::WGLIS(parent, "One|Two|Three|Four", 2, id); break;
      case 6: vel::WGDLIS(parent, "Red|Green|Blue", 1, id); break;
      case 7: vel::WGLTXT(parent, "Name", "value", 50, id); break;
    }
    made = vel::dlg.nwid;
  }
  vel::REAWGT();
  XSync(vel::dlg.display, False);
  double t = bench::seconds() - t0;
  vel::SENDOK();
  vel::WGFIN();
  return t;
}

double bigList(const std::string& items) {
  int main = 0, id = 0;
  vel::WGINI("VERT", main);
  double t0 = bench::seconds();
  vel::WGLIS(main, vel::FStr(items), 1, id);
  XSync(vel::dlg.display, False);
  double t = bench::seconds() - t0;
  vel::SENDOK();
  vel::WGFIN();
  return t;
}

// SWGATT "LIST" with the items on a realised list of three.
double rebuiltList(const std::string& items) {
  int main = 0, id = 0;
  vel::WGINI("VERT", main);
  vel::WGLIS(main, "A|B|C", 1, id);
  vel::REAWGT();
  XSync(vel::dlg.display, False);
  double t0 = bench::seconds();
  vel::SWGATT(id, vel::FStr(items), "LIST");
  XSync(vel::dlg.display, False);
  double t = bench::seconds() - t0;
  vel::SENDOK();
  vel::WGFIN();
  return t;
}

// Lines per second that SWGTXT appends to a realised scrolled text that
// holds its 1,000 lines already.
double appendedLines() {
  int main = 0, id = 0;
  vel::WGINI("VERT", main);
  vel::WGSTXT(main, 10, 1000, id);
  vel::REAWGT();
  for (int i = 0; i < 1000; ++i) vel::SWGTXT(id, "A line of the scrolled text");
  while (XtAppPending(vel::dlg.app)) XtAppProcessEvent(vel::dlg.app, XtIMAll);
  XSync(vel::dlg.display, False);
  constexpr int kLines = 50000;
  double t0 = bench::seconds();
  for (int i = 0; i < kLines; ++i) vel::SWGTXT(id, "Another line of the scrolled text");
  // Until the list shows the last line.
  while (XtAppPending(vel::dlg.app)) XtAppProcessEvent(vel::dlg.app, XtIMAll);
  XSync(vel::dlg.display, False);
  double t = bench::seconds() - t0;
  vel::SENDOK();
  vel::WGFIN();
  return kLines / t;
}

}  // namespace

int main() {
  vt::Xvfb server("1280x1024x24");
  if (!server.ok()) {
    std::printf("dialogs: Xvfb did not start\n");
    return 1;
  }
  vel::SWGMOD("XWIN");
  std::string items;
  for (int i = 1; i <= 10000; ++i) items.append(i > 1 ? "|" : "").append("List item ").append(std::to_string(i));
  bigDialog();  // opens the display and loads the font
  double dialog = 1e9, list = 1e9, rebuilt = 1e9, lines = 0;
  for (int r = 0; r < kRounds; ++r) {
    dialog = std::min(dialog, bigDialog());
    list = std::min(list, bigList(items));
    rebuilt = std::min(rebuilt, rebuiltList(items));
    lines = std::max(lines, appendedLines());
  }
  std::printf("dialogs, build and realise 190 widgets:  %.1f ms (aim 100 ms)\n", dialog * 1e3);
  std::printf("dialogs, list of 10,000 items:          %.1f ms (aim 50 ms)\n", list * 1e3);
  std::printf("dialogs, SWGATT LIST of 10,000 items:    %.1f ms (aim 50 ms)\n", rebuilt * 1e3);
  std::printf("dialogs, SWGTXT into 1,000 lines:        %.0f lines/s (aim 20,000)\n", lines);
  return 0;
}
