/*
 * Builds matrices for the matrix routines. GETMAT spreads each scattered point over a window of
 * grid points around it, weighting by inverse distance. The grid spans the surface grid range, and
 * MDFMAT sets the window's half-widths and weight exponent, which GETMAT reads from the global
 * state. TRFMAT resamples a matrix bilinearly to another size. Every matrix is stored with the x
 * index varying fastest: element (i, j), counted from 1, sits at (i-1) + (j-1)*nx.
 */
#include "graf3d/gridding.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <vector>

#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "graf3d/surfaces.h"

namespace vel {

namespace {

// The caller's array when it holds doubles, else none.
template <typename T>
double* doubleArray(T* p) {
  // When real is double, the caller's zmat and wmat accumulate the sums in place; otherwise the
  // null return makes GETMAT allocate its own double arrays.
  if constexpr (std::is_same_v<T, double>) {
    return p;
  } else {
    return nullptr;
  }
}

}  // namespace

void GETMAT(real* xray, real* yray, real* zray, int n, real* zmat, int nx, int ny, real zval,
            int* imat, real* wmat) {
  if (JQQLEV(2, 3, "GETMAT") != 0) return;
  if (n < 1 || nx < 2 || ny < 2) {
    WARNIN(2);
    return;
  }
  const VelGlobal& g = VELGLB;
  real xa, xe, ya, ye;
  surfaceGridRange(0, xa, xe);
  surfaceGridRange(1, ya, ye);
  // If the range collapses (xe equal to xa), u becomes infinite or NaN, so every point is skipped
  // by the finiteness test below.
  const real dx = (xe - xa) / static_cast<real>(nx - 1);
  const real dy = (ye - ya) / static_cast<real>(ny - 1);
  const long long cells = static_cast<long long>(nx) * ny;

  // The weighted sums are kept in double precision: in the single-precision
  // libraries they get their own arrays.
  double* zsum = doubleArray(zmat);
  double* wsum = doubleArray(wmat);
  std::vector<double> sums;
  // One vector holds both sums: zsum takes the first nx*ny entries and wsum the rest.
  if (zsum == nullptr) {
    try {
      sums.resize(static_cast<size_t>(2 * cells));
    } catch (const std::bad_alloc&) {
      WARNIN(53);
      return;
    }
    zsum = sums.data();
    wsum = sums.data() + cells;
  }
  std::fill(zsum, zsum + cells, 0.0);
  std::fill(wsum, wsum + cells, 0.0);
  // imat counts the points that reach each grid point; -1 marks a grid point hit exactly by a data
  // point.
  std::fill(imat, imat + cells, 0);

  const int ixs = g.gridSearchCells[0], iys = g.gridSearchCells[1];
  const double W = g.gridWeightExponent;
  const double epsilon = g.epsilon;
  // A point far outside the grid reaches no grid point: its position is
  // limited to just beyond the window's reach before it becomes an integer.
  const real uLimit = static_cast<real>(nx) + static_cast<real>(ixs) + 2;
  const real vLimit = static_cast<real>(ny) + static_cast<real>(iys) + 2;
  for (int k = 0; k < n; ++k) {
    const real x = xray[k], y = yray[k];
    const double z = zray[k];
    const real u = (x - xa) / dx, v = (y - ya) / dy;
    if (!(std::isfinite(u) && std::isfinite(v))) continue;
    const real uc = std::clamp(u, -uLimit, uLimit), vc = std::clamp(v, -vLimit, vLimit);
    // This gives the 1-based window of grid points. For example, with u = 3.4 and ixs = 2, i1 =
    // trunc(2.4) + 1 = 3 and i2 = trunc(6.4) = 6. Those are the grid points from 1.4 to 5.4 in
    // 0-based units.
    const int i1 = std::max(1, truncInt(uc + 1 - static_cast<real>(ixs)) + 1);
    const int i2 = std::min(nx, truncInt(uc + 1 + static_cast<real>(ixs)));
    const int j1 = std::max(1, truncInt(vc + 1 - static_cast<real>(iys)) + 1);
    const int j2 = std::min(ny, truncInt(vc + 1 + static_cast<real>(iys)));
    for (int i = i1; i <= i2; ++i) {
      const real gx = xa + static_cast<real>(i - 1) * dx;
      const double ddx = static_cast<double>(x - gx);
      for (int j = j1; j <= j2; ++j) {
        const real gy = ya + static_cast<real>(j - 1) * dy;
        const double ddy = static_cast<double>(y - gy);
        const double d2 = ddx * ddx + ddy * ddy;
        const long long at = (i - 1) + static_cast<long long>(j - 1) * nx;
        // epsilon is compared with the squared distance. A coincident point fixes the value and
        // stops averaging there, and a later coincident point replaces it.
        if (d2 < epsilon) {
          zsum[at] = z;
          imat[at] = -1;
        } else if (imat[at] != -1) {
          // The weight is d^-W, taken from d2 as d2^(-W/2); W = 2 skips pow.
          const double w = W == 2 ? 1 / d2 : std::pow(d2, -W / 2);
          zsum[at] += w * z;
          wsum[at] += w;
          imat[at] += 1;
        }
      }
    }
  }

  for (long long at = 0; at < cells; ++at) {
    const int count = imat[at];
    const double w = wsum[at];
    // An untouched point gets zval, a counted one the weighted mean, and an exact hit its own z.
    // Each index is read before it is written, so the in-place double case holds.
    zmat[at] = count == 0 ? zval : static_cast<real>(count > 0 ? zsum[at] / w : zsum[at]);
    wmat[at] = static_cast<real>(w);
  }
}

void MDFMAT(int ixs, int iys, real w) {
  CHKINI("MDFMAT");
  if (JQQVAL(ixs, 1, 0) != 0 || JQQVAL(iys, 1, 0) != 0) return;
  // The negated test also rejects a NaN exponent.
  if (!(w > 0)) {
    WARNIN(2);
    return;
  }
  VelGlobal& g = VELGLB;
  g.gridSearchCells[0] = ixs;
  g.gridSearchCells[1] = iys;
  g.gridWeightExponent = w;
}

void TRFMAT(real* zmat, int nx, int ny, real* zmat2, int nx2, int ny2) {
  if (JQQLEV(0, 3, "TRFMAT") != 0) return;
  if (nx < 2 || ny < 2 || nx2 < 2 || ny2 < 2) {
    WARNIN(2);
    return;
  }
  // Source position of target index t (1-based) of n2 in a source of n: the
  // cell's first index (1-based) and the fraction across it.
  auto locate = [](int t, int n, int n2, long long& index, real& f) {
    // For example, with n = 3 and n2 = 5, t = 2 gives p = 1.5, so k = 1 and f = 0.5. t = 5 gives p
    // = 3, which is moved back to k = 2 with f = 1, so index + 1 stays inside the source.
    const real p = 1 + static_cast<real>(t - 1) * static_cast<real>(n - 1) / static_cast<real>(n2 - 1);
    int k = std::clamp(truncInt(p), 1, n);
    f = p - static_cast<real>(k);
    if (k >= n) {
      k = n - 1;
      f = 1;
    }
    index = k - 1;
  };
  for (int j2 = 1; j2 <= ny2; ++j2) {
    long long jj;
    real fy;
    locate(j2, ny, ny2, jj, fy);
    for (int i2 = 1; i2 <= nx2; ++i2) {
      long long ii;
      real fx;
      locate(i2, nx, nx2, ii, fx);
      const real z00 = zmat[ii + jj * nx], z10 = zmat[ii + 1 + jj * nx];
      const real z01 = zmat[ii + (jj + 1) * nx], z11 = zmat[ii + 1 + (jj + 1) * nx];
      // This is bilinear interpolation between the four source values that surround the position.
      zmat2[(i2 - 1) + static_cast<long long>(j2 - 1) * nx2] =
          (1 - fx) * (1 - fy) * z00 + fx * (1 - fy) * z10 + (1 - fx) * fy * z01 + fx * fy * z11;
    }
  }
}

}  // namespace vel
