// Filled contours on polar axes (CONSHD, CELL mode): bytes and processor
// time per format for grids of many more angles than radii and the
// reverse, with the axis system on the page and moved 10^9 plot units below
// it by ORIGIN, where nothing of it shows.
//
//   rings   2 radii x 300,000 angles, z the radius: each cell in two bands
//   waves   40 radii x 3000 angles, z the radius and a wave round the pole
//   spokes  3000 radii x 40 angles, the same waves
//
// The own metafile (GKSM) and CGM write gigabytes for "rings" on the page, as the
// versions before did: that case runs there only off the page.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/polar.h"
#include "contour/filled_grid.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/shading_options.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

using vel::real;

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Grid {
  const char* name;
  int n, m;
  bool waves;
};

// One plot of the grid; the seconds from VELINI to the end of VELFIN and
// the bytes of the file.
double plot(const Grid& g, const char* format, bool far, double& bytes) {
  std::vector<real> x(static_cast<size_t>(g.n)), y(static_cast<size_t>(g.m));
  std::vector<real> z(static_cast<size_t>(g.n) * static_cast<size_t>(g.m));
  for (int i = 0; i < g.n; ++i) x[i] = static_cast<real>(1.0 * i / (g.n - 1));
  for (int j = 0; j < g.m; ++j) y[j] = static_cast<real>(2 * 3.14159265358979 * j / (g.m - 1));
  for (int j = 0; j < g.m; ++j)
    for (int i = 0; i < g.n; ++i)
      z[static_cast<size_t>(i) + static_cast<size_t>(g.n) * j] =
          static_cast<real>(x[i] + (g.waves ? 0.3 * std::sin(8.0 * y[j]) : 0));
  real lev[2] = {static_cast<real>(g.waves ? 0.3 : -1), static_cast<real>(g.waves ? 0.7 : 0.5)};
  vel::METAFL(format);
  vel::SETFIL("polar_bands");
  vel::FILMOD("DELETE");
  const double t0 = cpuSeconds();
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::VELGLB.warningsOn = 0;  // the axis labels off the page
  if (far) vel::ORIGIN(0, 1000000000);
  vel::AXSPOS(500, 1800);
  vel::AXSLEN(1400, 1400);
  real re = 1, ro = 0, rs = 0.25f, ao = 0, as = 30;
  vel::POLAR(re, ro, rs, ao, as);
  vel::CONSHD(x.data(), g.n, y.data(), g.m, z.data(), lev, 2);
  vel::VELFIN();
  const double seconds = cpuSeconds() - t0;
  bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename().string().rfind("polar_bands", 0) == 0) {
      bytes += static_cast<double>(e.file_size());
      std::filesystem::remove(e.path());
    }
  return seconds;
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  const Grid grids[] = {{"rings", 2, 300000, false}, {"waves", 40, 3000, true}, {"spokes", 3000, 40, true}};
  std::printf("%-7s %-6s %-9s %14s %10s\n", "grid", "format", "axes", "bytes", "cpu s");
  for (const Grid& g : grids) {
    for (const char* format : {"PDF", "PS", "SVG", "CGM", "GKSM"}) {
      for (const bool far : {false, true}) {
        const bool large = std::strcmp(format, "CGM") == 0 || std::strcmp(format, "GKSM") == 0;
        if (!far && large && g.n == 2) continue;
        double bytes = 0;
        const double s = plot(g, format, far, bytes);
        std::printf("%-7s %-6s %-9s %14.0f %10.2f\n", g.name, format, far ? "off page" : "on page", bytes, s);
        std::fflush(stdout);
      }
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
