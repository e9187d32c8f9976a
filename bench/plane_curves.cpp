// A long curve drawn on a 3-D plane (GRAF3D, GRFINI), in a rectangular axis
// system and in a polar one, whose clip circle lands on the plane as a
// polygon of many edges; thin and LINWID(30), into PNG and PDF. Every
// segment is cut to the image of the clipping figure on the plane, so this
// measures that cut as much as the drawing.
#include <cmath>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes/polar.h"
#include "bench/common.h"
#include "control/page.h"
#include "control/warnings.h"
#include "draw/line_style.h"
#include "graf3d/axis_system3d.h"
#include "plots/curve.h"

namespace {


// Seconds of CURVE, wall and CPU.
struct Run {
  double wall, cpu;
};

Run curveOnPlane(const char* device, bool polar, int width, int n) {
  bench::Scratch scratch;
  vel::METAFL(device);
  vel::SETPAG("DA4L");
  vel::VELINI();
  vel::ERRMOD("PROTOCOL", "OFF");
  vel::ERRMOD("CHECK", "OFF");
  vel::AXSPOS(700, 1700);
  vel::AXSLEN(1500, 1300);
  vel::NOGRAF();
  vel::real a = -1, e = 1, step = 0.5;
  vel::real s[12] = {a, e, a, step, a, e, a, step, a, e, a, step};
  vel::GRAF3D(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11]);
  vel::GRFINI(-1, -1, -1, 1, -1, -1, 1, 1, -1);  // the floor
  vel::NOGRAF();
  std::vector<vel::real> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
  if (polar) {
    // A spiral out to a little beyond the radius axis.
    vel::real r = 1.5, zero = 0, half = 0.5, angle = 90;
    vel::POLAR(r, zero, half, zero, angle);
    for (int i = 0; i < n; ++i) {
      xs[static_cast<size_t>(i)] = static_cast<vel::real>(1.6 * i / n);
      ys[static_cast<size_t>(i)] = static_cast<vel::real>(i * 0.01);
    }
  } else {
    // A wave across the axis system and a little beyond its ends.
    vel::real x0 = 0, x1 = 10, xstep = 2;
    vel::GRAF(x0, x1, x0, xstep, x0, x1, x0, xstep);
    for (int i = 0; i < n; ++i) {
      xs[static_cast<size_t>(i)] = static_cast<vel::real>(11.0 * i / n);
      ys[static_cast<size_t>(i)] = static_cast<vel::real>(5 + 5.5 * std::sin(i * 0.01));
    }
  }
  vel::LINWID(width);
  const bench::Timer t;
  vel::CURVE(xs.data(), ys.data(), n);
  const Run run{t.wall(), t.cpu()};
  vel::GRFFIN();
  vel::VELFIN();
  return run;
}

}  // namespace

extern "C" void velbench_run(int fortran) {
  constexpr int kPoints = 400000;
  for (const char* device : {"PNG", "PDF"}) {
    for (bool polar : {false, true}) {
      for (int width : {1, 30}) {
        const Run r = curveOnPlane(device, polar, width, kPoints);
        std::printf("curve of %d points on a plane, %s axes, LINWID(%d), %s (%s): CURVE %.2f s (%.2f s of CPU)\n",
                    kPoints, polar ? "polar" : "rectangular", width, device, bench::processName(fortran), r.wall,
                    r.cpu);
      }
    }
  }
}
