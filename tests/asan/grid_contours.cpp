// Contours on grids at their limits under AddressSanitizer and UBSan: the
// contour sources are compiled here with the sanitizers, the rest of the
// library comes from the core. Values that are not numbers, no levels or
// one, 257 band colours, labels along a 2000 x 2000 noise grid (stretches
// that fill the label buffer), huge cells split into sub-cells, and filled
// polygons with many holes read and write only what they may.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "axes/axis_labels.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes/polar.h"
#include "contour/filled_grid.h"
#include "contour/grid_contours.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/shading_options.h"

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

using vel::real;

struct Random {
  unsigned long long state = 88172645463325252ULL;
  double next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-asan-contours-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 2;
  const real nan = std::numeric_limits<real>::quiet_NaN();
  const real inf = std::numeric_limits<real>::infinity();
  vel::METAFL("PS");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::AXSPOS(300, 1900);
  vel::AXSLEN(1600, 1600);
  vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2);

  // A bumpy 30 x 30 grid with NaN and infinite values in it.
  const int n = 30;
  std::vector<real> x(n), y(n), z(n * n);
  for (int i = 0; i < n; ++i) x[i] = y[i] = static_cast<real>(10.0 * i / (n - 1));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) z[i + n * j] = static_cast<real>(std::sin(i * 0.7) * std::cos(j * 0.5));
  z[0] = nan;
  z[5 + n * 5] = nan;
  z[7 + n * 9] = inf;
  z[20 + n * 20] = -inf;
  z[n * n - 1] = nan;
  vel::LABELS("FLOA", "CON");
  for (real level : {real(-0.5), real(0), real(0.3), nan, inf})
    vel::CONTUR(x.data(), n, y.data(), n, z.data(), level);
  std::vector<real> levels{-0.8f, -0.4f, 0, 0.4f, 0.8f};
  for (const char* mode : {"CELL", "POLY"}) {
    vel::SHDMOD(mode, "CONT");
    for (int nlev : {0, 1, 5}) vel::CONSHD(x.data(), n, y.data(), n, z.data(), levels.data(), nlev);
    std::vector<real> odd{nan, 0.2f, -inf};
    vel::CONSHD(x.data(), n, y.data(), n, z.data(), odd.data(), 3);
    vel::CONSHD(x.data(), 1, y.data(), n, z.data(), levels.data(), 5);
  }
  vel::SHDMOD("CELL", "CONT");
  std::vector<int> colours(257, 3);
  vel::CONCLR(colours.data(), 257);
  check(vel::VELGLB.contourColourCount == 0, "257 colours refused");
  vel::CONCLR(colours.data(), 256);
  std::vector<real> many(300);
  for (int k = 0; k < 300; ++k) many[k] = static_cast<real>(-1 + 2.0 * k / 299);
  for (const char* colour : {"LOWE", "MIDD", "UPPE"}) {
    vel::SHDMOD(colour, "COLO");
    vel::CONSHD(x.data(), n, y.data(), n, z.data(), many.data(), 300);
  }
  vel::SHDMOD("LOWE", "COLO");

  // Cells far wider than the page, either way round: sub-cells are bounded.
  real bx[2] = {-1e30f, 1e30f}, rx[2] = {1e30f, -1e30f}, by[2] = {1, 2}, bz[4] = {0, 1, 3, 0};
  vel::CONSHD(bx, 2, by, 2, bz, levels.data(), 5);
  vel::CONSHD(rx, 2, by, 2, bz, levels.data(), 5);
  // A polar axis system puts a cell ten billion units wide, running
  // backwards, beyond the int range (ten equal levels).
  vel::ENDGRF();
  real re = 10, ro = 0, rs = 2, ao = 1e30f, as = -1e29f;
  vel::POLAR(re, ro, rs, ao, as);
  real px[3] = {-88.8f, -1e10f, 0.26f}, py[2] = {1024, 1023}, pz[6] = {0, 1, 2, 3, 4, 5}, zero[10] = {};
  vel::CONSHD(px, 3, py, 2, pz, zero, 10);
  vel::ENDGRF();
  vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2);

  // Labels along a 2000 x 2000 noise grid, and the filled polygons of a
  // noisy field with many holes.
  const int big = 2000;
  std::vector<real> gx(big), gz(static_cast<size_t>(big) * big);
  for (int i = 0; i < big; ++i) gx[i] = static_cast<real>(10.0 * i / (big - 1));
  Random rnd;
  for (real& v : gz) v = static_cast<real>(rnd.next());
  vel::CONTUR(gx.data(), big, gx.data(), big, gz.data(), static_cast<real>(0.5));
  vel::LABELS("NONE", "CON");
  const int mid = 200;
  std::vector<real> mx(mid), mz(static_cast<size_t>(mid) * mid);
  for (int i = 0; i < mid; ++i) mx[i] = static_cast<real>(10.0 * i / (mid - 1));
  for (int j = 0; j < mid; ++j)
    for (int i = 0; i < mid; ++i)
      mz[i + mid * j] = static_cast<real>(std::sin(i * 0.3) * std::cos(j * 0.3) + 0.3 * rnd.next());
  vel::SHDMOD("POLY", "CONT");
  vel::CONSHD(mx.data(), mid, mx.data(), mid, mz.data(), levels.data(), 5);
  vel::SHDMOD("CELL", "CONT");
  vel::VELFIN();
  std::printf("%s\n", failures == 0 ? "all clean" : "failures");
  return failures == 0 ? 0 : 1;
}
