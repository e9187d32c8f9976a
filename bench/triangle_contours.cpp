// Speed of the contours of triangulations: TRIPTS and labelled CONTRI on the
// 2 x 10^6 triangles of a noisy field, and CONFLL of sin x cos y on the
// triangulated 1000 x 1000 grid with 20 levels into a PNG file.
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/common.h"
#include "contour/delaunay.h"
#include "contour/filled_triangles.h"
#include "contour/triangle_contours.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"

using vel::real;
using vel::VELGLB;

namespace {

// Points x, y with values z, and triangles as three index arrays i1, i2, i3; ntri is filled in by
// TRIANG.
struct Mesh {
  std::vector<real> x, y, z;
  std::vector<int> i1, i2, i3;
  int n = 0, ntri = 0;
};

// Nodes are laid out row by row at index i + g * j, and f is called once per node in that order,
// so a noisy f gives each node its own noise; g = 1001 gives n = 1,002,001.
template <class F>
Mesh grid(int g, double a, double b, F f) {
  Mesh m;
  m.n = g * g;
  // x and y are three entries longer than the n points, z is not; triangulation.cpp passes TRIANG
  // the same extra room.
  m.x.resize(m.n + 3);
  m.y.resize(m.n + 3);
  m.z.resize(m.n);
  for (int j = 0; j < g; ++j)
    for (int i = 0; i < g; ++i) {
      const double x = a + (b - a) * i / (g - 1), y = a + (b - a) * j / (g - 1);
      m.x[i + g * j] = static_cast<real>(x);
      m.y[i + g * j] = static_cast<real>(y);
      m.z[i + g * j] = static_cast<real>(f(x, y));
    }
  // A planar triangulation of n points has at most 2n - 5 triangles, so 2n + 1 entries always
  // suffice; for g = 1001 that is 2,004,003.
  const int nmax = 2 * m.n + 1;
  m.i1.resize(nmax);
  m.i2.resize(nmax);
  m.i3.resize(nmax);
  vel::TRIANG(m.x.data(), m.y.data(), m.n, m.i1.data(), m.i2.data(), m.i3.data(), nmax, m.ntri);
  return m;
}

// A linear axis system over [a, b]^2 on a 2000 x 2000 plot unit square.
void axes(double a, double b) {
  // The scale and origins are set directly: for [0, 10] the scale is 180 and the origins are 100
  // and 1900; for [-2 pi, 2 pi] the scale is about 143.2 and both origins come to 1000.
  VELGLB.level = 2;
  VELGLB.axisScaleX = static_cast<real>(1800 / (b - a));
  VELGLB.axisScaleY = static_cast<real>(1800 / (b - a));
  VELGLB.mappingOriginX = static_cast<real>(100 - a * 1800 / (b - a));
  VELGLB.mappingOriginY = static_cast<real>(1900 + a * 1800 / (b - a));
  VELGLB.axisClipXMin = 0;
  VELGLB.axisClipYMin = 0;
  VELGLB.axisClipXMax = VELGLB.pageExtentX;
  VELGLB.axisClipYMax = VELGLB.pageExtentY;
  VELGLB.checkingOn = 0;
}

}  // namespace

int main() {
  bench::Scratch scratch;
  bench::Random rnd;
  // The noisy field: about 2 x 10^6 triangles.
  Mesh m = grid(1001, 0, 10, [&](double x, double y) { return std::sin(x) * std::cos(y) + 0.2 * (rnd.next() - 0.5); });
  std::printf("noisy field: %d points, %d triangles\n", m.n, m.ntri);
  // TRIPTS writes every line's points into xp and yp and each line's point count into iray, which
  // is why the counts of the first nlines entries add up to all points.
  const int maxpts = 8000000, maxray = 1000000;
  std::vector<real> xp(maxpts), yp(maxpts);
  std::vector<int> iray(maxray);
  int nlines = 0;
  double start = bench::seconds();
  vel::TRIPTS(m.x.data(), m.y.data(), m.z.data(), m.n, m.i1.data(), m.i2.data(), m.i3.data(), m.ntri, 0, xp.data(),
              yp.data(), maxpts, iray.data(), maxray, nlines);
  double t = bench::seconds() - start;
  long long points = 0;
  for (int k = 0; k < nlines; ++k) points += iray[k];
  // A line of k points has k - 1 segments, so a line of 5 points gives 4.
  const long long segments = points - nlines;
  std::printf("TRIPTS:              %7.3f s  %9.0f segments chained/s  (%lld points, %d lines)\n", t, segments / t,
              points, nlines);

  vel::METAFL("PNG");
  vel::SETPAG("DA4P");
  vel::VELINI();
  axes(0, 10);
  // Labels are on only for CONTRI, whose rate reuses the segment count of TRIPTS at the same level
  // 0.
  VELGLB.contourLabelMode = 1;
  start = bench::seconds();
  vel::CONTRI(m.x.data(), m.y.data(), m.z.data(), m.n, m.i1.data(), m.i2.data(), m.i3.data(), m.ntri, 0);
  t = bench::seconds() - start;
  VELGLB.contourLabelMode = 0;
  std::printf("CONTRI, labelled:    %7.3f s  %9.0f segments/s\n", t, segments / t);
  vel::VELFIN();

  // CONFLL into PNG, the whole job from the triangulation to the file.
  const double pi = 3.14159265358979;
  // The clock starts before the grid, so the CONFLL total includes TRIANG and the PNG written by
  // VELFIN.
  start = bench::seconds();
  Mesh s = grid(1000, -2 * pi, 2 * pi, [](double x, double y) { return std::sin(x) * std::cos(y); });
  const double triangulated = bench::seconds() - start;
  vel::METAFL("PNG");
  vel::SETPAG("DA4P");
  vel::VELINI();
  axes(-2 * pi, 2 * pi);
  std::vector<real> levels(20);
  // Midpoints of 20 equal bands on [-1, 1]: k = 0 gives -0.95, k = 19 gives 0.95.
  for (int k = 0; k < 20; ++k) levels[k] = static_cast<real>(-1 + 2 * (k + 0.5) / 20);
  const double fill = bench::seconds();
  vel::CONFLL(s.x.data(), s.y.data(), s.z.data(), s.n, s.i1.data(), s.i2.data(), s.i3.data(), s.ntri, levels.data(), 20);
  vel::VELFIN();
  t = bench::seconds() - start;
  std::printf("CONFLL, 1000 x 1000: %7.3f s  (TRIANG %.3f s, filling and PNG %.3f s, %d triangles, %ju bytes)\n", t,
              triangulated, bench::seconds() - fill, s.ntri, scratch.size("velumo.png"));
  return 0;
}
