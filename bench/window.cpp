// Segments per second end to end into an X11 window on an Xvfb server of its
// own: short random segments through LINE, and a long polyline of short
// segments through CONNPT (curves), thin and with LINWID(30), each until the
// server has drawn them all.
#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/line_routines.h"
#include "draw/line_style.h"
#include "raster/window_settings.h"
#include "tests/unit/xvfb_support.h"

namespace {

constexpr int kSegments = 2000000;
constexpr int kShort = 12;  // longest side of a short segment, plot units

double plot(bool polyline, int width, int segments) {
  bench::Random rnd;
  vel::METAFL("XWIN");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::WINMOD("NONE");
  vel::LINWID(width);
  double t0 = bench::seconds();
  if (polyline) {
    double x = 1500, y = 1000;
    vel::STRTPT(static_cast<vel::real>(x), static_cast<vel::real>(y));
    for (int i = 0; i < segments; ++i) {
      x += (rnd.next() - 0.5) * 2 * kShort;
      y += (rnd.next() - 0.5) * 2 * kShort;
      if (x < 0 || x > 2969) x = 1500;
      if (y < 0 || y > 2099) y = 1000;
      vel::CONNPT(static_cast<vel::real>(x), static_cast<vel::real>(y));
    }
  } else {
    for (int i = 0; i < segments; ++i) {
      int x1 = static_cast<int>(rnd.next() * (2969 - kShort)), y1 = static_cast<int>(rnd.next() * (2099 - kShort));
      vel::LINE(x1, y1, x1 + static_cast<int>(rnd.next() * kShort), y1 + static_cast<int>(rnd.next() * kShort));
    }
  }
  vel::VELFIN();  // NONE: syncs with the server, the windows stay
  return bench::seconds() - t0;
}

}  // namespace

int main() {
  vt::Xvfb server("1280x1024x24");
  if (!server.ok()) {
    std::printf("window: Xvfb did not start\n");
    return 1;
  }
  struct Case {
    bool polyline;
    int width, segments;
    const char* what;
  };
  const Case cases[] = {{false, 1, kSegments, "short random segments:"},
                        {true, 1, kSegments, "polyline of short segments:"},
                        {true, 30, kSegments / 5, "the same with LINWID(30):"}};
  for (const Case& c : cases) {
    double t = plot(c.polyline, c.width, c.segments);
    std::printf("window, %-28s %d segments in %.3f s: %.2f million segments per second\n", c.what, c.segments, t,
                c.segments / t / 1e6);
  }
  return 0;
}
