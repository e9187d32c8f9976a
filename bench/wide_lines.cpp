// Wide lines on a raster: a curve of 400,000 points (a wave across a
// rectangular axis system and a little beyond it, and a spiral out of the
// circle of a polar one) drawn with LINWID(30) into PNG, once more under a
// shield over part of the plot, and the same curve as a thick curve of
// thin passes (THKCRV(5)). The body of each wide line is filled row by row,
// so this measures that fill as much as the outline.
#include <cmath>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes/polar.h"
#include "bench/common.h"
#include "control/page.h"
#include "control/warnings.h"
#include "draw/line_style.h"
#include "draw/shield_regions.h"
#include "plots/curve.h"

namespace {

struct Run {
  double wall, cpu;
};

enum class Kind { Rectangular, Polar, Shielded, Passes };

Run wideCurve(Kind kind, int width, int n) {
  bench::Scratch scratch;
  vel::METAFL("PNG");
  vel::SETPAG("DA4L");
  vel::VELINI();
  vel::ERRMOD("PROTOCOL", "OFF");
  vel::ERRMOD("CHECK", "OFF");
  vel::AXSPOS(500, 1900);
  vel::AXSLEN(2000, 1700);
  vel::NOGRAF();
  std::vector<vel::real> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
  if (kind == Kind::Polar) {
    vel::real r = 1.5, zero = 0, half = 0.5, angle = 90;
    vel::POLAR(r, zero, half, zero, angle);
    for (int i = 0; i < n; ++i) {
      xs[static_cast<size_t>(i)] = static_cast<vel::real>(1.6 * i / n);
      ys[static_cast<size_t>(i)] = static_cast<vel::real>(i * 0.0001);
    }
  } else {
    vel::real x0 = 0, x1 = 10, xstep = 2;
    vel::GRAF(x0, x1, x0, xstep, x0, x1, x0, xstep);
    for (int i = 0; i < n; ++i) {
      xs[static_cast<size_t>(i)] = static_cast<vel::real>(11.0 * i / n);
      ys[static_cast<size_t>(i)] = static_cast<vel::real>(5 + 5.5 * std::sin(i * 0.0002));
    }
  }
  if (kind == Kind::Shielded) vel::SHLREC(1000, 800, 600, 500);
  if (kind == Kind::Passes) vel::THKCRV(5);
  vel::LINWID(width);
  const bench::Timer t;
  vel::CURVE(xs.data(), ys.data(), n);
  const Run run{t.wall(), t.cpu()};
  vel::ENDGRF();
  vel::VELFIN();
  return run;
}

}  // namespace

extern "C" void velbench_run(int fortran) {
  constexpr int kPoints = 400000;
  struct Case {
    Kind kind;
    int width;
    const char* what;
  };
  const Case cases[] = {{Kind::Rectangular, 1, "rectangular axes"},
                        {Kind::Rectangular, 30, "rectangular axes"},
                        {Kind::Polar, 30, "polar axes"},
                        {Kind::Shielded, 30, "rectangular axes, a shield"},
                        {Kind::Passes, 1, "rectangular axes, THKCRV(5)"}};
  for (const Case& c : cases) {
    const Run r = wideCurve(c.kind, c.width, kPoints);
    std::printf("curve of %d points, %s, LINWID(%d), PNG (%s): CURVE %.2f s (%.2f s of CPU)\n", kPoints, c.what,
                c.width, bench::processName(fortran), r.wall, r.cpu);
  }
}
