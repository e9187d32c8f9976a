// The window driver's polygon buffer under AddressSanitizer: its sources are
// compiled here with the sanitizer, the rest of the library comes from the
// core. A polygon handed more points than it announced fills the announced
// ones and writes nothing beyond its room; odd counts allocate nothing
// unreasonable.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <cstdlib>
#include <cstdio>

#include "raster/window_services.h"
#include "raster/window_state.h"
#include "../unit/xvfb_support.h"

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

unsigned long pixelAt(int x, int y) {
  XImage* img = XGetImage(vel::windowDriver.display, vel::windowDriver.drawable, x, y, 1, 1, AllPlanes, ZPixmap);
  unsigned long p = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  return p;
}

void polygon(int announced, int given) {
  vel::QQWPOL(announced, 0, 1);
  // A triangle, then points far to the right.
  const int pts[][2] = {{20, 20}, {80, 20}, {20, 80}};
  for (int i = 0; i < given; ++i) vel::QQWPOL(i < 3 ? pts[i][0] : 200 + i, i < 3 ? pts[i][1] : 20 + 3 * i, 2);
  vel::QQWPOL(0, 0, 9);
}

}  // namespace

int main() {
  // Without a display the buffer is filled all the same.
  polygon(3, 5000);
  polygon(0, 10);
  polygon(-7, 10);
  polygon(INT_MAX, 10);
  vel::QQWPOL(5, 5, 2);  // no polygon open
  vel::QQWPOL(0, 0, 9);

  vt::watchdog(30);
  vt::Xvfb server("320x240x24");
  check(server.ok(), "Xvfb starts");
  if (!server.ok()) return 1;
  int x = 0, y = 0, w = 0, h = 0, bits = 0;
  vel::QQWINI(72, 2969, 2099, 0, x, y, w, h, bits, 0, 2, 0);
  int table[256] = {};
  table[255] = 0xFFFFFF;
  vel::QQWVLT(1, table);
  vel::QQWCLR(255);  // white on black
  polygon(3, 5000);
  XSync(vel::windowDriver.display, False);
  check(pixelAt(30, 30) == 0xFFFFFF, "the announced triangle is filled");
  check(pixelAt(150, 30) == 0, "points beyond the announced count are not");
  polygon(INT_MAX, 3);  // room limited by what one request carries
  polygon(-1, 3);
  vel::QQWFIN(3);
  std::printf("%s\n", failures ? "failures" : "clean");
  return failures ? 1 : 0;
}
