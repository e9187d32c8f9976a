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
//
// Then coarse grids as rings of sensors give them, in every format, each
// beside the same grid on linear axes of the same ranges (GRAF): 3 radii x
// 30 angles and 4 x 24, radii 1 to 10 on POLAR(10, 0, 2, 0, 30), levels 1,
// 3, 5, 7, 9, values smooth (5 + 4.9 sin(0.3 r) cos a) or random in 0 to
// 9.99, the angles a turn in radians, or 0 to 360 taken as radians: every
// step more than a turn, each row of cells round the whole disc over the
// rows before it.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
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

// One plot in the format, drawn by `draw` after VELINI; the seconds from
// VELINI to the end of VELFIN and the bytes of the file.
template <class Draw>
double measure(const char* format, double& bytes, Draw draw) {
  vel::METAFL(format);
  vel::SETFIL("polar_bands");
  vel::FILMOD("DELETE");
  const double t0 = cpuSeconds();
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  draw();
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

// One plot of the grid.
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
  return measure(format, bytes, [&] {
    vel::VELGLB.warningsOn = 0;  // the axis labels off the page
    if (far) vel::ORIGIN(0, 1000000000);
    vel::AXSPOS(500, 1800);
    vel::AXSLEN(1400, 1400);
    real re = 1, ro = 0, rs = 0.25f, ao = 0, as = 30;
    vel::POLAR(re, ro, rs, ao, as);
    vel::CONSHD(x.data(), g.n, y.data(), g.m, z.data(), lev, 2);
  });
}

struct Coarse {
  int n, m;
  bool random;
  bool degrees;  // the angles 0 to 360, taken as radians
};

// One plot of a coarse grid on polar or linear axes.
double plotCoarse(const Coarse& c, const char* format, bool polar, double& bytes) {
  const double pi = 3.14159265358979;
  std::vector<real> x(static_cast<size_t>(c.n)), y(static_cast<size_t>(c.m));
  std::vector<real> z(static_cast<size_t>(c.n) * static_cast<size_t>(c.m));
  for (int i = 0; i < c.n; ++i) x[i] = static_cast<real>(1 + 9.0 * i / (c.n - 1));
  for (int j = 0; j < c.m; ++j) y[j] = static_cast<real>((c.degrees ? 360 : 2 * pi) * j / (c.m - 1));
  unsigned seed = 12345;
  for (int j = 0; j < c.m; ++j)
    for (int i = 0; i < c.n; ++i) {
      seed = seed * 1103515245u + 12345u;
      const double r = static_cast<double>((seed >> 8) & 0xffff) / 65536 * 9.99;
      z[static_cast<size_t>(i) + static_cast<size_t>(c.n) * j] =
          static_cast<real>(c.random ? r : 5 + 4.9 * std::sin(0.3 * x[i]) * std::cos(y[j]));
    }
  real lev[5] = {1, 3, 5, 7, 9};
  return measure(format, bytes, [&] {
    if (polar) {
      real re = 10, ro = 0, rs = 2, ao = 0, as = 30;
      vel::POLAR(re, ro, rs, ao, as);
    } else {
      // The angles along Y as given.
      real xa = 0, xe = 10, xo = 0, xs = 2, ya = 0, ye = c.degrees ? 360 : static_cast<real>(2 * pi), yo = 0,
           ys = c.degrees ? 30 : 1;
      vel::GRAF(xa, xe, xo, xs, ya, ye, yo, ys);
    }
    vel::CONSHD(x.data(), c.n, y.data(), c.m, z.data(), lev, 5);
  });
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
  std::printf("\n%-14s %-6s %14s %10s %14s %10s %8s\n", "coarse grid", "format", "polar bytes", "cpu s",
              "linear bytes", "cpu s", "ratio");
  const Coarse coarse[] = {{3, 30, false, false}, {3, 30, true, false}, {4, 24, false, false}, {4, 24, true, false},
                           {3, 30, false, true},  {3, 30, true, true},  {4, 24, false, true},  {4, 24, true, true}};
  for (const Coarse& c : coarse) {
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d %s%s", c.n, c.m, c.random ? "rand" : "smooth", c.degrees ? " 360" : "");
    for (const char* format : {"PS", "EPS", "PDF", "SVG", "CGM", "WMF", "HPGL", "GKSM", "PNG"}) {
      double polarBytes = 0, linearBytes = 0;
      const double ps = plotCoarse(c, format, true, polarBytes);
      const double ls = plotCoarse(c, format, false, linearBytes);
      std::printf("%-14s %-6s %14.0f %10.3f %14.0f %10.3f %8.2f\n", name, format, polarBytes, ps, linearBytes, ls,
                  polarBytes / linearBytes);
      std::fflush(stdout);
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
