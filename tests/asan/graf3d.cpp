// The 3-D axis system, lines, hidden lines, surfaces and gridding under
// AddressSanitizer and UBSan: their sources are compiled here with the
// sanitizers, the rest of the library comes from the core. Awkward input
// (zeros on logarithmic axes, a surface function without values, points far
// off the grid, an eye just outside the box, huge counts) reads and writes
// only what it may and converts no value that is not finite to an integer.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "axes/axis_system_settings.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/gridding.h"
#include "graf3d/hidden_lines.h"
#include "graf3d/lines3d.h"
#include "graf3d/surfaces.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

using vel::real;

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

void graf3d(real a, real e, real o, real s) {
  vel::VELGLB.level = 1;
  real v[12] = {a, e, o, s, a, e, o, s, a, e, o, s};
  vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
}

real nothing(real*, real*) { return std::numeric_limits<real>::quiet_NaN(); }
real huge(real* x, real*) { return *x > 0 ? 1e300 : -1e300; }
real waves(real* x, real* y) { return std::sin(*x) * std::cos(*y); }

// step: a tenth of the range of the X and Y axes in user values.
void surfaces(real step) {
  std::vector<real> z(20 * 20);
  for (size_t k = 0; k < z.size(); ++k) z[k] = std::sin(static_cast<real>(k));
  z[37] = std::numeric_limits<real>::quiet_NaN();
  z[38] = std::numeric_limits<real>::infinity();
  z[39] = 1e300;
  vel::SURMAT(z.data(), 20, 20, 2, 3);
  vel::SURMAT(z.data(), 20, 20, -3, -7);
  vel::SURMAT(z.data(), 20, 20, 1000000000, 1000000000);
  std::vector<real> x(20), y(20);
  for (int i = 0; i < 20; ++i) x[i] = y[i] = -1 + i / static_cast<real>(10);
  vel::SURFCE(x.data(), 20, y.data(), 20, z.data());
  vel::SURFUN(reinterpret_cast<vel::Routine>(&nothing), 2, step, 2, step);
  vel::SURFUN(reinterpret_cast<vel::Routine>(&huge), 2, step, 2, step);
  vel::SURFUN(reinterpret_cast<vel::Routine>(&waves), 1, 1e-30, 1, 1e-30);
  vel::SURFUN(reinterpret_cast<vel::Routine>(&waves), 1000000000, 0.5, 1000000000, 0.5);
  vel::BOX3D();
  real cx[3] = {-5, 0, 1e30}, cy[3] = {0, std::numeric_limits<real>::quiet_NaN(), 1}, cz[3] = {0, 0.5, -1e30};
  vel::CURV3D(cx, cy, cz, 3);
  vel::VECTR3(0, 0, 0, 1e300, -1e300, 1e300, 1);
}

}  // namespace

int main() {
  char tmpl[] = "/tmp/velumo-graf3d-asan-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (dir == nullptr || chdir(dir) != 0) return 2;
  vel::METAFL("PDF");
  vel::VELINI();

  // Logarithmic axes and data with zeros and negative values.
  vel::AXSSCL("LOG", "XYZ");
  graf3d(-1, 3, -1, 1);
  check(vel::VELGLB.level == 3, "logarithmic axis system");
  check(!std::isfinite(vel::X3DPOS(0, 0, 0)), "log of zero is not finite");
  (void)vel::X3DREL(0, -1, 0);
  (void)vel::Y3DREL(0, 0, -1);
  surfaces(100);

  // Linear axes, an eye just outside the box, clipping to the view.
  vel::AXSSCL("LIN", "XYZ");
  for (int clip = 0; clip < 2; ++clip) {
    vel::CLIP3D(clip == 0 ? "WORL" : "EYE");
    vel::VIEW3D(1.0001, -1.0001, 1.0001, "ABS");
    vel::VANG3D(179);
    graf3d(-1, 1, -1, 0.5);
    surfaces(0.2);
    vel::VIEW3D(0, 0, 1e30, "ABS");
    graf3d(-1, 1, -1, 0.5);
    surfaces(0.2);
  }
  vel::HIDLIN("ON");
  vel::DHLINE(10, 1e30, 3);
  vel::DHLINE(20, -1e30, 2);
  vel::DHLINE(std::numeric_limits<real>::quiet_NaN(), 0, 2);
  vel::DHLINE(1e30, 0, 2);
  vel::HIDLIN("OFF");

  // Gridding: points far off the grid, points that are not numbers.
  constexpr int n = 7;
  real gx[n] = {1e30, -1e30, std::numeric_limits<real>::quiet_NaN(), 0.5, 0.5, 1e-30, -0.99};
  real gy[n] = {0, 1e30, 0, std::numeric_limits<real>::infinity(), 0.5, 1e-30, 0.99};
  real gz[n] = {1, 2, 3, 4, 5, 6, 1e300};
  std::vector<real> zmat(9 * 9), wmat(zmat.size()), zmat2(3 * 3);
  std::vector<int> imat(zmat.size());
  vel::MDFMAT(100000, 100000, 2);
  vel::GETMAT(gx, gy, gz, n, zmat.data(), 9, 9, -1, imat.data(), wmat.data());
  vel::MDFMAT(1, 1, 0.5);
  vel::GETMAT(gx, gy, gz, n, zmat.data(), 9, 9, -1, imat.data(), wmat.data());
  check(zmat[0] == -1 || std::isfinite(zmat[0]) || std::isinf(zmat[0]), "GETMAT result");
  vel::TRFMAT(zmat.data(), 9, 9, zmat2.data(), 3, 3);
  vel::TRFMAT(zmat2.data(), 3, 3, zmat.data(), 9, 9);

  vel::VELFIN();

  // Hidden lines on a page as high as an int can describe.
  vel::METAFL("PDF");
  vel::PAGE(946, 2147483647);
  vel::VELINI();
  vel::HIDLIN("ON");
  vel::DHLINE(10, 2147483000, 3);
  vel::DHLINE(20, -2147483000, 2);
  vel::HIDLIN("OFF");
  vel::VELFIN();
  std::remove("velumo.pdf");
  rmdir(dir);
  std::printf("%s\n", failures == 0 ? "graf3d under the sanitizers: ok" : "graf3d under the sanitizers: FAILED");
  return failures == 0 ? 0 : 1;
}
