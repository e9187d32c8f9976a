// Filled contours and contour lines on grids of unequal sides under
// AddressSanitizer and UBSan: the contour sources are compiled here with the
// sanitizers, the rest of the library comes from the core. Every array is
// exactly as long as its count, so that a read one past X, Y or Z stops the
// run. Grids of many more angles than radii and the reverse, one wide either
// way, and the square, on polar axes (across the pole, and round twice too),
// on linear and logarithmic axes and on a map whose seam they cross, in both
// shading modes, into PostScript, PDF, SVG and CGM.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes/polar.h"
#include "contour/filled_grid.h"
#include "contour/grid_contours.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/shading_options.h"
#include "maps/map_axes.h"
#include "maps/projection_settings.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

using vel::real;

struct Shape {
  int n, m;
};

// Radii, or x, from a to b and angles, or y, from c to d; z varies along
// both so that cells of one, two and three bands all occur.
void drawGrid(Shape s, double a, double b, double c, double d) {
  std::vector<real> x(static_cast<size_t>(s.n)), y(static_cast<size_t>(s.m));
  std::vector<real> z(static_cast<size_t>(s.n) * static_cast<size_t>(s.m));
  for (int i = 0; i < s.n; ++i) x[i] = static_cast<real>(s.n == 1 ? (a + b) / 2 : a + (b - a) * i / (s.n - 1));
  for (int j = 0; j < s.m; ++j) y[j] = static_cast<real>(s.m == 1 ? (c + d) / 2 : c + (d - c) * j / (s.m - 1));
  for (int j = 0; j < s.m; ++j)
    for (int i = 0; i < s.n; ++i)
      z[static_cast<size_t>(i) + static_cast<size_t>(s.n) * j] =
          static_cast<real>(std::sin(0.7 * i + 0.2) * std::cos(0.45 * j) + 0.05 * i);
  std::vector<real> levels{-0.5f, 0, 0.4f};
  for (const char* mode : {"CELL", "POLY"}) {
    vel::SHDMOD(mode, "CONT");
    vel::CONSHD(x.data(), s.n, y.data(), s.m, z.data(), levels.data(), static_cast<int>(levels.size()));
  }
  vel::SHDMOD("CELL", "CONT");
  vel::CONTUR(x.data(), s.n, y.data(), s.m, z.data(), static_cast<real>(0.2));
}

const Shape kShapes[] = {{3, 48}, {48, 3}, {2, 300}, {300, 2}, {1, 17}, {17, 1}, {5, 17}, {2, 2}};

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-asan-grid-fills-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 2;
  const double pi = 3.14159265358979;
  for (const char* format : {"PS", "PDF", "SVG", "CGM"}) {
    vel::METAFL(format);
    vel::SETFIL("grid_fills");
    vel::FILMOD("DELETE");
    vel::VELINI();
    vel::VELGLB.protocolOn = 0;
    vel::AXSPOS(400, 1800);
    vel::AXSLEN(1400, 1400);

    real re = 1, ro = 0, rs = 0.5f, ao = 0, as = 30;
    vel::POLAR(re, ro, rs, ao, as);
    for (const Shape s : kShapes) {
      drawGrid(s, 0, 1, 0, 2 * pi);   // a disc
      drawGrid(s, -1, 1, 0, pi);      // across the pole
      drawGrid(s, 0.5, 1.5, 0, 4 * pi);  // round twice, beyond the circle
    }
    vel::ENDGRF();

    vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2);
    for (const Shape s : kShapes) drawGrid(s, 0, 10, 0, 10);
    vel::ENDGRF();

    // Logarithmic axes: the exponents' range given to GRAF.
    vel::AXSSCL("LOG", "XY");
    vel::grafOfValues(-1, 3, -1, 1, -1, 3, -1, 1);
    for (const Shape s : kShapes) drawGrid(s, 0.5, 500, 2, 900);
    vel::ENDGRF();
    vel::AXSSCL("LIN", "XY");

    vel::PROJCT("MOLL");
    real xa = -180, xe = 180, xor_ = -180, xstp = 90, ya = -90, ye = 90, yor = -90, ystp = 30;
    vel::GRAFMP(xa, xe, xor_, xstp, ya, ye, yor, ystp);
    for (const Shape s : kShapes) drawGrid(s, 100, 260, -80, 80);  // across the seam
    vel::ENDGRF();
    vel::VELFIN();
  }
  std::printf("all clean\n");
  return 0;
}
