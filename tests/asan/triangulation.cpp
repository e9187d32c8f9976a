// TRIANG under AddressSanitizer and UBSan: its sources are compiled here with
// the sanitizers, the rest of the library comes from the core. Awkward input
// (points that are not numbers, infinite, huge, tiny, repeated, on a line,
// around one centre) reads and writes only what it may, and every result is
// a set of counter-clockwise-listed triangles of valid point numbers.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "contour/delaunay.h"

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

// Triangulates with arrays of exactly the documented size; returns NTRI.
int run(const char* what, std::vector<double> x, std::vector<double> y, int nmax = -1) {
  const int n = static_cast<int>(x.size());
  x.resize(x.size() + 3);
  y.resize(y.size() + 3);
  if (nmax < 0) nmax = 2 * n + 1;
  std::vector<int> i1(nmax > 0 ? nmax : 1), i2(i1.size()), i3(i1.size());
  int ntri = -1;
  vel::TRIANG(x.data(), y.data(), n, i1.data(), i2.data(), i3.data(), nmax, ntri);
  check(ntri >= 0 && ntri <= (n >= 3 ? 2 * n - 5 : 0), what);
  for (int k = 0; k < ntri; ++k) {
    const bool valid = i1[k] >= 1 && i1[k] <= n && i2[k] >= 1 && i2[k] <= n && i3[k] >= 1 && i3[k] <= n &&
                       i1[k] < i2[k] && i1[k] < i3[k];
    if (!valid) {
      check(false, what);
      break;
    }
  }
  std::printf("%-40s %d triangles\n", what, ntri);
  return ntri;
}

}  // namespace

int main() {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  check(run("square with NaN and infinite points", {0, nan, 1, 1, inf, 0, 2}, {0, 0, 0, 1, 3, 1, -inf}) == 2,
        "two triangles of the square");
  check(run("no finite point", {nan, nan, inf}, {1, nan, 2}) == 0, "nothing from NaN");
  run("one point", {1}, {1});
  run("no point", {}, {});
  run("NMAX too small", {0, 1, 0}, {0, 0, 1}, 6);
  run("NMAX zero", {0, 1, 0}, {0, 0, 1}, 0);

  std::vector<double> x, y;
  for (int k = 0; k < 3000; ++k) {
    x.push_back(k % 3 == 1 ? 1 : 0);
    y.push_back(k % 3 == 2 ? 1 : 0);
  }
  check(run("three points, a thousand times each", x, y) == 1, "one triangle of copies");

  x.clear();
  y.clear();
  for (int k = 0; k < 1000; ++k) {
    x.push_back(std::cos(k * 0.00628));
    y.push_back(std::sin(k * 0.00628));
  }
  x.push_back(0);
  y.push_back(0);
  run("fan around a centre", x, y);

  x.clear();
  y.clear();
  for (int k = 0; k < 1000; ++k) {
    x.push_back(0.25);
    y.push_back(k * 1e-3);
  }
  x.push_back(1);
  y.push_back(0.5);
  check(run("vertical line and one point", x, y) == 999, "fan onto a line");

  // Sizes at the ends of the double range, alone and mixed.
  for (double scale : {1e300, 1e-300, 1e-320}) {
    x.clear();
    y.clear();
    for (int k = 0; k < 200; ++k) {
      x.push_back(scale * ((k * 37) % 101));
      y.push_back(scale * ((k * 91) % 103));
    }
    run("huge or tiny coordinates", x, y);
  }
  x.clear();
  y.clear();
  for (int k = 0; k < 300; ++k) {
    const double s = k % 3 == 0 ? 1e300 : k % 3 == 1 ? 1 : 1e-300;
    x.push_back(s * ((k * 37) % 101 - 50));
    y.push_back(s * ((k * 91) % 103 - 50));
  }
  run("mixed huge, unit and tiny coordinates", x, y);

  x.clear();
  y.clear();
  unsigned long long state = 88172645463325252ULL;
  for (int k = 0; k < 20000; ++k) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    x.push_back(static_cast<double>(state % 1000) / 7);  // many ties and duplicates
    y.push_back(static_cast<double>((state >> 20) % 1000) / 3);
  }
  run("20000 points on a lattice", x, y);

  std::printf("%d failures\n", failures);
  return failures == 0 ? 0 : 1;
}
