// Dialog positions, sizes, spacings and margins at the int limits under
// AddressSanitizer and UBSan: the dialog layer's sources are compiled here
// with both sanitizers, the rest of the library comes from the core. Every
// dialog of the table is laid out, realised and ended; the layout is done
// in 64 bits and kept within the int range, and the toolkit gets sizes and
// positions it can hold.
#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <climits>
#include <cstdio>
#include <functional>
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

void check(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
  }
}

// The settings every case starts from.
void defaults() {
  vel::SWGSPC(4, 0.5);
  vel::SWGOFF(0, 0);
  vel::SWGMRG(0, "RIGHT");
  vel::SWGMRG(0, "BOTTOM");
  vel::SWGOPT("STANDARD", "POSITION");
}

struct Case {
  const char* what;
  const char* layout;
  std::function<void()> before;          // settings before WGINI
  std::function<void(int main)> build;  // the widgets
};

// Realises and ends the dialog of the current level, and checks what the
// toolkit holds of its main form and shell.
void finish(const std::string& what) {
  vel::REAWGT();
  const vel::DialogLevel& lev = vel::dlg.levels[vel::dlg.nlevel];
  check(lev.shell && XtIsRealized(lev.shell), what + ": the dialog is realised");
  if (Widget form = vel::dlg.handles[lev.mainIndex]) {
    Dimension w = 0, h = 0;
    XtVaGetValues(form, XmNwidth, &w, XmNheight, &h, nullptr);
    check(w >= 1 && w <= 32767 && h >= 1 && h <= 32767, what + ": the form's size is one X can hold");
  }
  vel::SENDOK();
  vel::WGFIN();
}

}  // namespace

int main() {
  vt::watchdog(120);
  vt::Xvfb server("1280x1024x24");
  check(server.ok(), "Xvfb starts");
  if (!server.ok()) return 1;
  vel::SWGMOD("XWIN");

  auto labels = [](int parent, int n) {
    for (int k = 0; k < n; ++k) {
      int id = 0;
      vel::WGLAB(parent, "Label", id);
    }
  };
  const Case cases[] = {
      // The width of the main widget is the given width less twice the inset.
      {"SWGSIZ at the int minimum", "VERT", [] { vel::SWGSIZ(INT_MIN, 256); }, [&](int m) { labels(m, 2); }},
      {"SWGWIN at the int minimum", "VERT", [] { vel::SWGWIN(10, 10, INT_MIN, 256); }, [&](int m) { labels(m, 2); }},
      {"SWGSIZ at the int maximum", "HORI", [] { vel::SWGSIZ(INT_MAX, INT_MAX); }, [&](int m) { labels(m, 2); }},
      // Spacings of 2^31 pixels: insets, cursors and the dialog's extent.
      {"spacings beyond the int range", "VERT", [] { vel::SWGSPC(1e30f, 1e30f); },
       [&](int m) {
         labels(m, 3);
         int list = 0, box = 0;
         vel::WGLIS(m, "a|b|c", 1, list);
         vel::WGBAS(m, "VERT", box);
         labels(box, 2);
         vel::WGBAS(m, "HORI", box);
         labels(box, 2);
       }},
      // Margins at both limits between the buttons of a box.
      {"margins at the int limits", "VERT",
       [] {
         vel::SWGOFF(INT_MAX, INT_MAX);
         vel::SWGMRG(INT_MIN, "RIGHT");
         vel::SWGMRG(INT_MAX, "BOTTOM");
       },
       [&](int m) {
         int box = 0, hori = 0, text = 0;
         vel::WGLTXT(m, "Label", "text", 50, text);
         vel::WGBOX(m, "one|two|three", 1, box);
         vel::WGBAS(m, "HORI", hori);
         vel::WGBOX(hori, "one|two|three", 1, box);
         labels(hori, 2);
       }},
      // Containers of a FORM placed at the far corner, inside each other.
      {"FORM containers at the int maximum", "FORM", [] {},
       [&](int m) {
         int outer = 0, inner = 0, label = 0;
         vel::SWGWIN(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
         vel::WGBAS(m, "FORM", outer);
         vel::SWGWIN(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
         vel::WGBAS(outer, "FORM", inner);
         vel::SWGWIN(INT_MAX, INT_MAX, 100, 20);
         vel::WGLAB(inner, "Label", label);
         vel::SWGWIN(INT_MIN, INT_MIN, 100, 20);
         vel::WGLAB(inner, "Label", label);
       }},
      // Centred on the screen, whatever its extent.
      {"centred with huge insets", "VERT",
       [] {
         vel::SWGOPT("CENTER", "POSITION");
         vel::SWGSPC(1e30f, 1e30f);
       },
       [&](int m) { labels(m, 2); }},
  };
  for (const Case& c : cases) {
    defaults();
    c.before();
    int main = 0;
    vel::WGINI(c.layout, main);
    check(main == 1, std::string(c.what) + ": the main widget");
    c.build(main);
    finish(c.what);
  }

  // A dialog opened while one of any extent at the far corner is still
  // being built starts three quarters of its width and two thirds of its
  // height further on.
  defaults();
  vel::SWGSPC(1e30f, 1e30f);
  vel::SWGPOS(INT_MAX, INT_MAX);
  int outer = 0, inner = 0;
  vel::WGINI("VERT", outer);
  labels(outer, 3);
  vel::wgs.iposop = 0;  // as in a callback of the running dialog
  vel::WGINI("HORI", inner);
  check(inner == 5 && vel::dlg.nlevel == 2, "the nested dialog opens");
  const vel::ContainerLayout& box = vel::dlg.records[inner - 1].box;
  check(box.x == INT_MAX && box.y == INT_MAX, "the nested dialog's origin stays at the int limit");
  labels(inner, 1);
  finish("nested dialog");
  finish("enclosing dialog");

  // A dialog of ordinary settings keeps its layout.
  defaults();
  vel::SWGSIZ(400, 300);
  int plain = 0;
  vel::WGINI("VERT", plain);
  check(vel::dlg.records[plain - 1].box.width == 400 - 2 * vel::dlg.n_left, "the width of a sized dialog");
  labels(plain, 1);
  finish("ordinary dialog");

  std::printf("%s\n", failures ? "failures" : "clean");
  return failures ? 1 : 0;
}
