// Fuzz target: CONSHD on polar axes with grids of unequal sides. The bytes
// give the grid's radii and angles (each array exactly as long as its
// count, so that a sanitizer sees a read past its end), the values, the
// levels, the shading mode, the output format and where the axis system
// lies: on the page, half beyond its edge or far beyond it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/polar.h"
#include "contour/filled_grid.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/shading_options.h"

namespace {

using vel::real;

struct Bytes {
  const uint8_t* data;
  size_t size, at = 0;
  int next() { return at < size ? data[at++] : 0; }
};

// A coordinate step from one byte: mostly small and positive, sometimes
// zero, backwards, huge or without a place.
double step(int b) {
  switch (b % 32) {
    case 0: return 0;
    case 1: return -0.3;
    case 2: return std::numeric_limits<double>::quiet_NaN();
    case 3: return std::numeric_limits<double>::infinity();
    case 4: return 1e30;
    case 5: return 7;  // more than a turn
    default: return (b % 32) * 0.02;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in{data, size};
  const int n = 1 + in.next() % 16, m = 1 + in.next() % 64;
  const int flags = in.next();
  static const char* const kFormats[] = {"PS", "PDF", "SVG", "CGM"};
  std::vector<real> x(static_cast<size_t>(n)), y(static_cast<size_t>(m));
  std::vector<real> z(static_cast<size_t>(n) * static_cast<size_t>(m));
  double r = (in.next() % 5) * -0.25;
  for (real& v : x) v = static_cast<real>(r += step(in.next()));
  double a = 0;
  for (real& v : y) v = static_cast<real>(a += step(in.next()));
  for (size_t k = 0; k < z.size(); ++k) {
    const int b = in.next();
    z[k] = b == 255 ? std::numeric_limits<real>::quiet_NaN() : static_cast<real>(std::sin(k * 0.37) + b / 128.0);
  }
  const int nlev = 1 + in.next() % 4;
  std::vector<real> levels(static_cast<size_t>(nlev));
  for (real& v : levels) v = static_cast<real>(in.next() / 64.0 - 1);

  vel::METAFL(kFormats[flags % 4]);
  vel::SETFIL("polar_conshd");
  vel::FILMOD("DELETE");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::VELGLB.warningsOn = 0;
  if (flags & 4) vel::ORIGIN(0, (flags & 8) ? 1000000000 : 1900);
  // A small circle: few points along each arc.
  vel::AXSPOS(400, 800);
  vel::AXSLEN(300, 300);
  real re = 1, ro = 0, rs = 0.5f, ao = 0, as = 30;
  vel::POLAR(re, ro, rs, ao, as);
  vel::SHDMOD((flags & 16) ? "POLY" : "CELL", "CONT");
  vel::CONSHD(x.data(), n, y.data(), m, z.data(), levels.data(), nlev);
  vel::VELFIN();
  return 0;
}

// Seeds: more angles than radii, more radii than angles, one radius, and a
// grid across the pole in the other shading mode, far below the page.
std::vector<std::string> fuzzSeeds() {
  auto grid = [](int n, int m, int flags, int radius, int angle) {
    std::string s{static_cast<char>(n - 1), static_cast<char>(m - 1), static_cast<char>(flags), 0};
    s.append(static_cast<size_t>(n), static_cast<char>(radius));
    s.append(static_cast<size_t>(m), static_cast<char>(angle));
    for (int k = 0; k < n * m; ++k) s += static_cast<char>(k * 37 % 251);
    s += std::string{2, 40, 100, static_cast<char>(160)};
    return s;
  };
  return {grid(3, 48, 0, 16, 9), grid(30, 4, 1, 8, 24), grid(1, 60, 2, 10, 8), grid(12, 40, 4 | 16 | 3, 20, 12),
          grid(6, 64, 4 | 8, 12, 6)};
}
