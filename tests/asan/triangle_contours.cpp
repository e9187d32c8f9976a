// The contour point lists under AddressSanitizer and UBSan: their sources
// are compiled here with the sanitizers, the rest of the library comes from
// the core. Vertex numbers outside 1..N, values and points that are not
// numbers, and count arrays with no room read and write only what they may.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "contour/delaunay.h"
#include "contour/grid_tracer.h"
#include "contour/triangle_contours.h"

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

}  // namespace

int main() {
  using vel::real;
  const real nan = std::numeric_limits<real>::quiet_NaN();
  // A 12 x 12 grid with a bump, triangulated.
  const int g = 12, n = g * g;
  std::vector<real> x(n + 3), y(n + 3), z(n);
  for (int j = 0; j < g; ++j)
    for (int i = 0; i < g; ++i) {
      x[i + g * j] = static_cast<real>(i);
      y[i + g * j] = static_cast<real>(j);
      z[i + g * j] = static_cast<real>(std::sin(i * 0.7) * std::cos(j * 0.5));
    }
  std::vector<int> i1(2 * n + 1), i2(2 * n + 1), i3(2 * n + 1);
  int ntri = 0;
  vel::TRIANG(x.data(), y.data(), n, i1.data(), i2.data(), i3.data(), 2 * n + 1, ntri);
  check(ntri > 0, "triangulated");
  // Bad vertex numbers and values that are not numbers.
  i1[0] = 0;
  i2[1] = n + 1;
  i3[2] = -5;
  z[7] = nan;
  x[20] = nan;
  for (int maxpts : {0, 1, 5, 1000})
    for (int maxray : {0, 1, 3, 100}) {
      std::vector<real> xp(maxpts), yp(maxpts);
      std::vector<int> iray(maxray);
      int nlines = -1;
      vel::TRIPTS(x.data(), y.data(), z.data(), n, i1.data(), i2.data(), i3.data(), ntri, static_cast<real>(0.1),
                  xp.data(), yp.data(), maxpts, iray.data(), maxray, nlines);
      check(nlines >= 0 && nlines <= maxray, "TRIPTS line count");
      long long sum = 0;
      for (int k = 0; k < nlines; ++k) sum += iray[k];
      check(sum <= maxpts, "TRIPTS point count");
      nlines = -1;
      vel::CONPTS(x.data(), g, y.data(), g, z.data(), static_cast<real>(0.1), xp.data(), yp.data(), maxpts,
                  iray.data(), maxray, nlines);
      check(nlines >= 0 && nlines <= maxray, "CONPTS line count");
      vel::CONPTS(x.data(), g, y.data(), g, z.data(), nan, xp.data(), yp.data(), maxpts, iray.data(), maxray,
                  nlines);
    }
  // Empty and degenerate grids.
  int nlines = -1;
  real xp[4], yp[4];
  int iray[2];
  vel::CONPTS(x.data(), 0, y.data(), 5, z.data(), 0, xp, yp, 4, iray, 2, nlines);
  check(nlines == 0, "empty grid");
  vel::CONPTS(x.data(), 1, y.data(), 1, z.data(), 0, xp, yp, 4, iray, 2, nlines);
  check(nlines == 0, "one node");
  std::printf("%s\n", failures == 0 ? "all clean" : "failures");
  return failures == 0 ? 0 : 1;
}
