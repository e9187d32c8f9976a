// The fonts of the dialogs under AddressSanitizer and LeakSanitizer: the
// dialog layer's sources are compiled here with the sanitizer. A font set
// while a dialog is open replaces the dialog's font list; the font behind the
// old list stays the layer's for the process, so the leak check at exit
// (after the static objects are destroyed) finds nothing lost.
#include <cstdio>

#include "../unit/xvfb_support.h"
#include "control/velglb.h"
#include "widgets/dialog_layer.h"
#include "widgets/widgets.h"

namespace vel {
extern const bool kFortran77 = false;
}

int main() {
  vt::watchdog(120);
  vt::Xvfb server("1280x1024x24");
  if (!server.ok()) {
    std::printf("FAILED: Xvfb starts\n");
    return 1;
  }
  vel::SWGMOD("XWIN");
  int failures = 0;
  // A name that cannot be loaded, a server font, the default again.
  for (const char* font : {"", "fixed", "STANDARD"}) {
    int main = 0, label = 0;
    vel::WGINI("FORM", main);
    vel::SWGFNT(vel::FStr(font));
    vel::WGLAB(main, "Label", label);
    const bool loaded = vel::dlg.fontList != nullptr;
    if (loaded != (*font != '\0')) {
      std::printf("FAILED: font list after SWGFNT('%s')\n", font);
      ++failures;
    }
    vel::REAWGT();
    vel::SENDOK();
    vel::WGFIN();
  }
  std::printf("%s\n", failures ? "failures" : "clean");
  return failures ? 1 : 0;
}
