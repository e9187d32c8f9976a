// Fills on a 3-D plane (GRAF3D, GRFINI) in a PNG of 6000 by 4243 pixels:
// the whole plane solid and hatched, in an axis system with its axes drawn,
// whose frame's pixels the raster's driver keeps fills off; and the same
// fills fifty times. The solid fill is the driver's rows, the hatch
// its slanted lines.
#include <tuple>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "bench/common.h"
#include "control/page.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "graf3d/axis_system3d.h"
#include "raster/window_routines.h"

namespace {

struct Run {
  double wall, cpu;
};

Run fillOnPlane(int pattern, int times) {
  bench::Scratch scratch;
  vel::METAFL("PNG");
  vel::WINSIZ(6000, 4243);
  vel::SETPAG("DA4L");
  vel::VELINI();
  vel::ERRMOD("PROTOCOL", "OFF");
  vel::ERRMOD("CHECK", "OFF");
  vel::AXSPOS(700, 1700);
  vel::AXSLEN(1500, 1300);
  vel::NOGRAF();
  vel::real a = -1, e = 1, step = 0.5;
  vel::GRAF3D(a, e, a, step, a, e, a, step, a, e, a, step);
  vel::GRFINI(-1, -1, -1, 1, -1, -1, 1, 1, -1);  // the floor
  vel::real x0 = 0, x1 = 10, xstep = 2;
  vel::GRAF(x0, x1, x0, xstep, x0, x1, x0, xstep);
  vel::SHDPAT(pattern);
  std::vector<vel::real> xs = {-1, 11, 11, -1}, ys = {-1, -1, 11, 11};
  const bench::Timer t;
  for (int i = 0; i < times; ++i) vel::RLAREA(xs.data(), ys.data(), 4);
  const Run run{t.wall(), t.cpu()};
  vel::ENDGRF();
  vel::GRFFIN();
  vel::VELFIN();
  return run;
}

}  // namespace

extern "C" void velbench_run(int fortran) {
  for (const auto& [pattern, times, what] : {std::tuple{16, 1, "solid"}, std::tuple{16, 50, "solid"},
                                            std::tuple{5, 50, "hatched (SHDPAT 5)"},
                                            std::tuple{14, 50, "cross-hatched (SHDPAT 14)"}}) {
    const Run r = fillOnPlane(pattern, times);
    std::printf("%s fill of a plane's whole frame, %d time%s, PNG of 6000 x 4243 pixels (%s): "
                "RLAREA %.3f s (%.3f s of CPU)\n",
                what, times, times == 1 ? "" : "s", bench::processName(fortran), r.wall, r.cpu);
  }
}
