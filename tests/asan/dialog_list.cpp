// Lists of many items under AddressSanitizer: the dialog layer's sources are
// compiled here with the sanitizer, the rest of the library comes from the
// core. A list, a drop-down list and a scrolled text take twenty thousand
// items and long items; the item strings split once; the next dialog frees
// the records of the last.
#include <Xm/List.h>

#include <cstdio>
#include <string>

#include "../unit/xvfb_support.h"
#include "control/velglb.h"
#include "widgets/dialog_layer.h"
#include "widgets/widgets.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

int listItemCount(int id) {
  int n = 0;
  Widget w = vel::dlg.handles[id - 1];
  if (w && vel::dlg.records[id - 1].type == vel::kDropDownList) XtVaGetValues(w, XmNlist, &w, nullptr);
  if (w) XtVaGetValues(w, XmNitemCount, &n, nullptr);
  return n;
}

}  // namespace

int main() {
  constexpr int kItems = 20000;
  std::string items;
  for (int i = 1; i <= kItems; ++i) items.append(i > 1 ? "|" : "").append("Item ").append(std::to_string(i));
  items.append(1, '|').append(1000, 'z');  // longer than an item is kept

  vt::watchdog(120);
  vt::Xvfb server("1280x1024x24");
  check(server.ok(), "Xvfb starts");
  if (!server.ok()) return 1;
  vel::SWGMOD("XWIN");
  for (int round = 0; round < 2; ++round) {
    int main = 0, list = 0, drop = 0, text = 0, sel = 0;
    vel::WGINI("VERT", main);
    vel::WGLIS(main, vel::FStr(items), kItems + 1, list);
    vel::WGDLIS(main, vel::FStr(items), 0, drop);
    vel::WGSTXT(main, 5, 100000, text);
    check(list == 3 && drop == 4 && text == 5, "identifiers");
    check(listItemCount(list) == kItems + 1, "the list holds every item");
    check(listItemCount(drop) == kItems + 1, "the drop-down list holds every item");
    // Lines for records that are no scrolled text go nowhere.
    const int mainValue = vel::dlg.records[main - 1].value;
    for (int index : {-1, vel::dlg.nwid, vel::kMaxWidgets, main - 1}) vel::appendTextLine(index, "lost");
    check(vel::dlg.records[main - 1].value == mainValue && vel::dlg.records[text - 1].value == 0,
          "lines for other records are dropped");
    vel::REAWGT();
    vel::SENDOK();
    vel::WGFIN();
    vel::GWGLIS(list, sel);
    check(sel == kItems + 1, "the preselected last item");
  }
  std::printf("%s\n", failures ? "failures" : "clean");
  return failures ? 1 : 0;
}
