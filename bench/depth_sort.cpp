// The depth-sort buffer: one million quadrilaterals of a wavy surface,
// projected, stored, sorted and filled far to near into a PNG file (the
// painter's method of flat-shaded 3-D output), with the time of each step.
#include <cmath>
#include <cstdio>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/depth_sort.h"

namespace {

using vel::real;

void surfaceIntoPng() {
  bench::Scratch scratch;
  const double t0 = bench::seconds();
  vel::METAFL("PNG");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  // An oblique parallel view of the box [-1, 1]^3: depth grows with y and
  // falls with z.
  vel::VelGlobal& g = vel::VELGLB;
  for (auto& row : g.viewMatrix)
    for (real& v : row) v = 0;
  g.viewMatrix[0][0] = 1;
  g.viewMatrix[1][1] = static_cast<real>(0.5);
  g.viewMatrix[1][2] = static_cast<real>(0.8);
  g.viewMatrix[2][1] = static_cast<real>(0.6);
  g.viewMatrix[2][2] = static_cast<real>(-0.3);
  g.viewMatrix[2][3] = 2;
  g.viewMatrix[3][3] = 1;
  g.projectionRadius = 900;
  g.projectionCentreX = static_cast<real>(g.pageExtentX / 2);
  g.projectionCentreY = static_cast<real>(g.pageExtentY / 2);
  g.clipMode3D = -1;

  constexpr int kN = 1000;
  // The surface as a matrix, as a surface routine gets it.
  const double h = 2.0 / kN;
  static real zm[kN + 1][kN + 1];
  for (int j = 0; j <= kN; ++j)
    for (int i = 0; i <= kN; ++i) zm[j][i] = static_cast<real>(0.5 * std::sin(6 * (-1 + i * h)) * std::cos(6 * (-1 + j * h)));
  const double tz = bench::seconds();
  int ierr = 0;
  vel::DBFINI(4, kN * kN, ierr);
  const double t1 = bench::seconds();
  for (int j = 0; j < kN; ++j) {
    const double y0 = -1 + j * h, y1 = y0 + h;
    for (int i = 0; i < kN; ++i) {
      const double x0 = -1 + i * h, x1 = x0 + h;
      const real x[4] = {static_cast<real>(x0), static_cast<real>(x1), static_cast<real>(x1), static_cast<real>(x0)};
      const real y[4] = {static_cast<real>(y0), static_cast<real>(y0), static_cast<real>(y1), static_cast<real>(y1)};
      const real z[4] = {zm[j][i], zm[j][i + 1], zm[j + 1][i + 1], zm[j + 1][i]};
      vel::QQDS3D(x, y, z, 4, 1 + static_cast<int>(126 * (z[0] + 1)) % 254);
    }
  }
  const double t2 = bench::seconds();
  vel::DBFFIN(4);
  const double t3 = bench::seconds();
  vel::VELFIN();
  const double t4 = bench::seconds();
  std::printf("depth sort, %d quadrilaterals into PNG: %.3f s in all\n", kN * kN, t4 - t0);
  std::printf("  surface evaluated:      %8.3f s\n", tz - t0);
  std::printf("  projected and stored:   %8.3f s\n", t2 - t1);
  std::printf("  sorted and filled:      %8.3f s\n", t3 - t2);
  std::printf("  PNG written:            %8.3f s (%ju bytes)\n", t4 - t3, scratch.size("velumo.png"));
}

void sortOnly() {
  constexpr int kKeys = 1000000;
  bench::Random rnd;
  static real keys[kKeys];
  static int idx[kKeys];
  for (int i = 0; i < kKeys; ++i) {
    keys[i] = static_cast<real>(rnd.next());
    idx[i] = i;
  }
  const double t0 = bench::seconds();
  vel::qquick(keys, idx, kKeys);
  std::printf("qquick, %d random keys: %.3f s\n", kKeys, bench::seconds() - t0);
}

}  // namespace

int main() {
  sortOnly();
  surfaceIntoPng();
  return 0;
}
