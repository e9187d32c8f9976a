// Speed of TRIANG: 10^5 and 10^6 uniformly distributed points and a
// 1000 x 1000 grid (all of whose cells have four co-circular corners).
#include <cstdio>
#include <ctime>
#include <vector>

#include "bench/common.h"
#include "contour/delaunay.h"

namespace {

// The vectors arrive by value and are resized by three, as grid does; only the first n are points,
// and nmax = 2n + 1 bounds the triangles, 200,001 for 10^5 points. Wall and processor time are
// both taken around TRIANG alone.
void run(const char* what, std::vector<vel::real> x, std::vector<vel::real> y) {
  const int n = static_cast<int>(x.size());
  x.resize(x.size() + 3);
  y.resize(y.size() + 3);
  const int nmax = 2 * n + 1;
  std::vector<int> i1(nmax), i2(nmax), i3(nmax);
  int ntri = 0;
  const double start = bench::seconds();
  const std::clock_t cpu = std::clock();
  vel::TRIANG(x.data(), y.data(), n, i1.data(), i2.data(), i3.data(), nmax, ntri);
  const double t = bench::seconds() - start;
  const double c = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  std::printf("%-24s %7.3f s (%.3f s CPU)  %9.0f points/s  (%d triangles)\n", what, t, c, n / t, ntri);
}

// Points fall uniformly in the unit square.
void uniform(const char* what, int n) {
  bench::Random rnd;
  std::vector<vel::real> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[i] = static_cast<vel::real>(rnd.next());
    y[i] = static_cast<vel::real>(rnd.next());
  }
  run(what, std::move(x), std::move(y));
}

}  // namespace

int main() {
  uniform("10^5 uniform points:", 100000);
  uniform("10^6 uniform points:", 1000000);
  // Nodes go with i fastest at spacing 1/999, so every cell is a square whose four corners lie on
  // one circle, the tie case for the Delaunay test.
  const int side = 1000;
  std::vector<vel::real> x, y;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      x.push_back(static_cast<vel::real>(i) / (side - 1));
      y.push_back(static_cast<vel::real>(j) / (side - 1));
    }
  run("1000 x 1000 grid:", std::move(x), std::move(y));
  return 0;
}
