/*
 * Splines are fitted through data points by B-spline interpolation. SPNAK builds the knots, and
 * SPLINT fills a banded collocation matrix from BSPLVB's basis values, factors it with BANFAC and
 * solves it with BANSLV to get the coefficients. BVALUE evaluates the spline at a point, using
 * INTERV to find the knot interval. fitSpline fits either y against x or, in parametric mode, x
 * and y against chord length, and samplePoints evaluates the fit for BSPLLX to draw or SPLINE to
 * return. A SplineState carries BSPLVB's order and distances and INTERV's last interval from one
 * call to the next.
 */
#include "plots/spline.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_services.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/polyline.h"
#include "plots/curve.h"

namespace vel {

// ---------------------------------------------------------------------------
// Kernel. Arrays are 1-based, read through a view that shifts the index
// (never the pointer, which must not point before the array).

namespace {

// Index i reads p[i - 1], so index 1 is the first element.
template <class T>
struct OneBased {
  T* p;
  T& operator[](long i) const { return p[i - 1]; }
};
template <class T>
OneBased<T> one(T* p) {
  return {p};
}

}  // namespace

// The first k knots sit at the first point. The n - k interior knots sit at data points for even k
// and at midpoints for odd k, and k more knots follow the last point. For example, n = 5 and k = 3
// give tau1 three times, (tau2+tau3)/2, (tau3+tau4)/2, and tau5 + 1e-7 three times, for n + k = 8
// knots in all.
void SPNAK(const real* tau, int n, int k, real* t) {
  const auto ta = one(tau);
  const auto tt = one(t);
  for (int i = 1; i <= k; ++i) tt[i] = ta[1];
  if (k % 2 == 0) {
    for (int j = 1; j <= n - k; ++j) tt[k + j] = ta[j + k / 2];
  } else {
    for (int j = 1; j <= n - k; ++j) tt[k + j] = (ta[j + (k - 1) / 2] + ta[j + (k + 1) / 2]) / 2;
  }
  // An absolute amount past the last point, so that it lies inside the last
  // knot interval.
  const real end = ta[n] + static_cast<real>(1e-7);
  for (int i = n + 1; i <= n + k; ++i) tt[i] = end;
}

// This raises the order of the basis values at x one step at a time, up to jhigh. Any index other
// than 2 restarts at order 1 with the single value 1. Index 2 continues from s.j using the
// distances stored in s, and s.j never passes 20.
void BSPLVB(const real* t, int jhigh, int index, real x, int left, real* biatx, SplineState& s) {
  const auto tt = one(t);
  const auto b = one(biatx);
  if (index != 2) {
    s.j = 1;
    b[1] = 1;
    if (s.j >= jhigh) return;
  }
  // deltal and deltar are 1-based too.
  const auto dl = one(s.deltal);
  const auto dr = one(s.deltar);
  while (s.j < jhigh && s.j < 20) {
    const int j = s.j;
    dr[j] = tt[left + j] - x;
    dl[j] = x - tt[left + 1 - j];
    real saved = 0;
    for (int i = 1; i <= j; ++i) {
      // Each step splits b[i] between entries i and i + 1 in proportion to the distances dr and
      // dl, so the j + 1 new values come from the j old ones.
      const real term = b[i] / (dr[i] + dl[j + 1 - i]);
      b[i] = saved + dr[i] * term;
      saved = dl[j + 1 - i] * term;
    }
    b[j + 1] = saved;
    s.j = j + 1;
  }
}

// This factors the band matrix in place into L and U without pivoting. The column-major array
// holds the diagonal in row nbandu + 1, the upper band in the rows above it and the lower band in
// the rows below. iflag becomes 2 when nrow < 1 or when a pivot is smaller than epsilon in size;
// the !(>=) test also rejects NaN.
void BANFAC(real* w, int nroww, int nrow, int nbandl, int nbandu, int& iflag) {
  // w(r, c) of the column-major band array.
  auto at = [&](int r, int c) -> real& { return w[(r - 1) + static_cast<long>(c - 1) * nroww]; };
  const real eps = VELGLB.epsilon;
  iflag = 1;
  const int middle = nbandu + 1;
  if (nrow < 1) {
    iflag = 2;
    return;
  }
  for (int i = 1; i <= nrow - 1; ++i) {
    const real pivot = at(middle, i);
    if (!(std::fabs(pivot) >= eps)) {
      iflag = 2;
      return;
    }
    const int jmax = std::min(nbandl, nrow - i);
    // The lower part of column i becomes the L multipliers.
    for (int j = 1; j <= jmax; ++j) at(middle + j, i) /= pivot;
    const int kmax = std::min(nbandu, nrow - i);
    for (int k = 1; k <= kmax; ++k) {
      const int ipk = i + k, midmk = middle - k;
      const real factor = at(midmk, ipk);
      for (int j = 1; j <= jmax; ++j) at(midmk + j, ipk) -= at(middle + j, i) * factor;
    }
  }
  if (!(std::fabs(at(middle, nrow)) >= eps)) iflag = 2;
}

// This expects BANFAC's factors with iflag 1. Forward substitution with the unit lower factor is
// followed by back substitution through the diagonal, and b is overwritten with the solution.
void BANSLV(const real* w, int nroww, int nrow, int nbandl, int nbandu, real* b) {
  auto at = [&](int r, int c) { return w[(r - 1) + static_cast<long>(c - 1) * nroww]; };
  const auto bb = one(b);
  const int middle = nbandu + 1;
  for (int i = 1; i <= nrow - 1; ++i) {
    const int jmax = std::min(nbandl, nrow - i);
    for (int j = 1; j <= jmax; ++j) bb[i + j] -= bb[i] * at(middle + j, i);
  }
  for (int i = nrow; i >= 1; --i) {
    bb[i] /= at(middle, i);
    const int jmax = std::min(nbandu, i - 1);
    for (int j = 1; j <= jmax; ++j) bb[i - j] -= bb[i] * at(middle - j, i);
  }
}

// iflag stays 2 when some tau(i) has no knot interval with t(left) <= tau(i) < t(left+1) and left
// below i + k, so the checks return before any factoring.
void SPLINT(const real* tau, const real* gtau, const real* t, int n, int k, real* q, real* bcoef, int& iflag,
            SplineState& s) {
  const auto ta = one(tau);
  const auto tt = one(t);
  const auto qq = one(q);
  const auto bc = one(bcoef);
  const int np1 = n + 1, kpkm2 = 2 * (k - 1);
  iflag = 2;
  // Only band entries that are set become nonzero, so the whole (2k - 1) x n array is cleared
  // first.
  std::fill(q, q + static_cast<long>(2 * k - 1) * n, real(0));
  int left = k;
  for (int i = 1; i <= n; ++i) {
    const real taui = ta[i];
    const int ilp1mx = std::min(i + k, np1);
    left = std::max(left, i);
    if (taui < tt[left]) return;
    while (taui >= tt[left + 1]) {
      ++left;
      if (left < ilp1mx) continue;
      --left;
      if (taui > tt[left + 1]) return;
      break;
    }
    BSPLVB(t, k, 1, taui, left, bcoef, s);
    // Matrix entry (i, c) sits in band row i - c + k. Moving to the next column adds 2k - 1 and
    // moves up one row, so each step adds 2k - 2.
    long jj = i - left + 1 + static_cast<long>(left - k) * (k + k - 1);
    for (int j = 1; j <= k; ++j) {
      jj += kpkm2;
      qq[jj] = bc[j];
    }
  }
  BANFAC(q, k + k - 1, n, k - 1, k - 1, iflag);
  if (iflag != 1) return;
  // bcoef held BSPLVB's values until now. It receives the data here, and BANSLV turns it into the
  // coefficients.
  for (int i = 1; i <= n; ++i) bc[i] = gtau[i - 1];
  BANSLV(q, k + k - 1, n, k - 1, k - 1, bcoef);
}

// This finds left with xt(left) <= x < xt(left+1). The search starts from the interval of the
// previous call, gallops in doubling steps and then halves the bracket. mflag is -1 below xt(1),
// with left = 1. It is 1 at or above xt(lxt), with left = lxt, and 0 otherwise.
void INTERV(const real* xt, int lxt, real x, int& left, int& mflag, SplineState& s) {
  const auto xx = one(xt);
  // s.ilo may be zero or from another array, so it is clamped to 1..lxt.
  int ilo = std::clamp(s.ilo, 1, std::max(lxt, 1));
  int ihi = ilo + 1;
  auto done = [&](int l, int m) {
    left = l;
    mflag = m;
    s.ilo = std::clamp(ilo, 1, std::max(lxt, 1));
  };
  if (ihi >= lxt) {
    if (x >= xx[lxt]) return done(lxt, 1);
    if (lxt <= 1) return done(1, -1);
    ilo = lxt - 1;
    ihi = lxt;
  }
  if (!(x >= xx[ihi])) {
    if (x >= xx[ilo]) return done(ilo, 0);
    // Below the bracket: gallop down.
    int istep = 1;
    for (;;) {
      ihi = ilo;
      ilo = ihi - istep;
      if (ilo <= 1) {
        ilo = 1;
        if (x < xx[1]) return done(1, -1);
        break;
      }
      if (x >= xx[ilo]) break;
      istep *= 2;
    }
  } else {
    // Above the bracket: gallop up.
    int istep = 1;
    for (;;) {
      ilo = ihi;
      ihi = ilo + istep;
      if (ihi >= lxt) {
        if (x >= xx[lxt]) return done(lxt, 1);
        ihi = lxt;
        break;
      }
      if (x < xx[ihi]) break;
      istep *= 2;
    }
  }
  // xt(ilo) <= x < xt(ihi): halve the bracket.
  for (;;) {
    const int middle = ilo + (ihi - ilo) / 2;
    if (middle == ilo) return done(ilo, 0);
    if (x < xx[middle]) {
      ihi = middle;
    } else {
      ilo = middle;
    }
  }
}

real BVALUE(const real* t, const real* bcoef, int n, int k, real x, int jderiv, SplineState& s) {
  // Orders outside 1..20 are rejected because the work arrays below hold 20 values.
  if (jderiv >= k || k < 1 || k > 20) return 0;
  const auto tt = one(t);
  const auto bc = one(bcoef);
  int i = 0, mflag = 0;
  INTERV(t, n + k, x, i, mflag, s);
  // x outside the knots evaluates to 0. The last data point still lies inside because SPNAK puts
  // the end knots just beyond it.
  if (mflag != 0) return 0;
  if (k == 1) return bc[i];
  const int nk = n + k;
  auto knot = [&](int m) { return tt[std::clamp(m, 1, nk)]; };
  real aj[20], dm[20], dp[20];
  // These are the k coefficients acting on interval i; indices outside 1..n count as 0.
  for (int j = 1; j <= k; ++j) {
    const int c = i - k + j;
    aj[j - 1] = c >= 1 && c <= n ? bc[c] : 0;
  }
  for (int j = 1; j <= k - 1; ++j) {
    dm[j - 1] = x - knot(i + 1 - j);
    dp[j - 1] = knot(i + j) - x;
  }
  // Each pass blends neighbouring coefficients by their distances to the knots and leaves one
  // fewer. After k - 1 passes, aj[0] is the value of the spline at x.
  for (int j = 1; j <= k - 1; ++j) {
    const int kmj = k - j;
    for (int jj = 1; jj <= kmj; ++jj) {
      const real m = dm[kmj - jj], p = dp[jj - 1];
      aj[jj - 1] = (aj[jj] * m + aj[jj - 1] * p) / (m + p);
    }
  }
  return aj[0];
}

// ---------------------------------------------------------------------------
// One fitted spline through the caller's points.

namespace {

constexpr int kMaxSplinePoints = 200;      // (2k + 1) N <= 1000 with k >= 2
constexpr int kMaxKnots = kMaxSplinePoints + 12;

struct Fit {
  int n = 0, order = 0;
  bool parametric = false;
  real tau[kMaxSplinePoints];
  real t[kMaxKnots];
  real cx[kMaxSplinePoints];
  real cy[kMaxSplinePoints];
  // The state is shared by all BSPLVB and INTERV calls for this fit.
  SplineState state;
};

// The checks and the fit; false after the warning.
bool fitSpline(const real* x, const real* y, int n, Fit& f) {
  const VelGlobal& g = VELGLB;
  const int k = g.splineOrder, order = k + 1;
  // The spline order is splineOrder + 1, so SPLINT's band needs (2 order - 1) n = (2k + 1) n
  // values, which must fit in kSplineWorkSize. A fit also needs at least order points and at most
  // 200.
  if (n < order || static_cast<long long>(2 * k + 1) * n > kSplineWorkSize || n > kMaxSplinePoints) {
    WARNI1(31, n);
    return false;
  }
  f.n = n;
  f.order = order;
  f.parametric = g.curveInterpolationMode == 4;
  real q[kSplineWorkSize];
  int iflag = 0;
  if (f.parametric) {
    f.tau[0] = 0;
    // tau is the cumulative chord length. For example, (0,0), (3,4), (3,5) give tau 0, 5, 6.
    for (int i = 1; i < n; ++i) f.tau[i] = f.tau[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    SPNAK(f.tau, n, order, f.t);
    SPLINT(f.tau, x, f.t, n, order, q, f.cx, iflag, f.state);
    // y is fitted only when the fit of x succeeded.
    if (iflag == 1) SPLINT(f.tau, y, f.t, n, order, q, f.cy, iflag, f.state);
  } else {
    for (int i = 0; i + 1 < n; ++i) {
      // x must be strictly increasing; the !(<) test also rejects NaN.
      if (!(x[i] < x[i + 1])) {
        WARNIN(32);
        return false;
      }
    }
    std::copy(x, x + n, f.tau);
    SPNAK(f.tau, n, order, f.t);
    SPLINT(f.tau, y, f.t, n, order, q, f.cy, iflag, f.state);
  }
  if (iflag != 1) {
    WARNIN(38);
    return false;
  }
  return true;
}

// Calls emit(x, y) for the splinePointCount + 1 points of the fitted spline:
// the first data point, the interior samples and the last data point.
template <class Emit>
void samplePoints(Fit& f, const real* x, const real* y, bool clampLogY, Emit emit) {
  const VelGlobal& g = VELGLB;
  const int n = f.n, steps = g.splinePointCount;
  emit(x[0], y[0]);
  if (f.parametric) {
    // The parameter runs from 0 to the total chord length in equal steps.
    const real d = (f.tau[n - 1] - f.tau[0]) / static_cast<real>(steps);
    for (int r = 1; r < steps; ++r) {
      const real s = f.tau[0] + static_cast<real>(r) * d;
      emit(BVALUE(f.t, f.cx, n, f.order, s, 0, f.state), BVALUE(f.t, f.cy, n, f.order, s, 0, f.state));
    }
  } else {
    // Logarithmic spacing needs positive ends; otherwise the samples are
    // spaced linearly.
    const bool logX = g.scalingModes[0] == 1 && x[0] > 0 && x[n - 1] > 0;
    const bool logY = clampLogY && g.scalingModes[1] == 1;
    const real a = logX ? std::log10(x[0]) : x[0];
    // For example, x from 1 to 1000 on a log axis with 3 steps gives a = 0 and d = 1, so the
    // samples are 10 and 100 between the end points.
    const real d = ((logX ? std::log10(x[n - 1]) : x[n - 1]) - a) / static_cast<real>(steps);
    for (int r = 1; r < steps; ++r) {
      const real u = a + static_cast<real>(r) * d;
      const real xs = logX ? std::pow(real(10), u) : u;
      real ys = BVALUE(f.t, f.cy, n, f.order, xs, 0, f.state);
      // The clamp is applied only when drawing, so the log axis gets a positive value. SPLINE
      // returns the raw values.
      if (logY && ys <= 0) ys = static_cast<real>(1e-6);
      emit(xs, ys);
    }
  }
  emit(x[n - 1], y[n - 1]);
}

}  // namespace

void BSPLLX(const real* xray, const real* yray, int n) {
  Fit f;
  // Null arrays or a failed fit draw nothing.
  if (!xray || !yray || !fitSpline(xray, yray, n, f)) return;
  bool first = true;
  samplePoints(f, xray, yray, true, [&](real x, real y) {
    real px = 0, py = 0;
    // The first point starts the polyline in plot coordinates, and each later point connects to
    // it.
    QQREL2(x, y, px, py);
    if (first) {
      STRTQQ(px, py);
      first = false;
    } else {
      CONNQQ(px, py);
    }
  });
}

// xspl and yspl must hold splinePointCount + 1 values. nspl is left unchanged when the fit fails.
void SPLINE(real* xray, real* yray, int n, real* xspl, real* yspl, int& nspl) {
  if (JQQLEV(1, 3, "SPLINE") != 0) return;
  if (!xray || !yray || !xspl || !yspl) return;
  Fit f;
  if (!fitSpline(xray, yray, n, f)) return;
  int m = 0;
  samplePoints(f, xray, yray, false, [&](real x, real y) {
    xspl[m] = x;
    yspl[m] = y;
    ++m;
  });
  nspl = m;
}

void SPLMOD(int nord, int npts) {
  if (JQQLEV(1, 3, "SPLMOD") != 0) return;
  // Both values are checked before either is stored, so one bad value leaves both settings as they
  // were. nord becomes splineOrder, which makes the spline order nord + 1.
  const bool orderBad = JQQVAL(nord, 2, 10) != 0;
  const bool countBad = JQQVAL(npts, 5, 1000000) != 0;
  if (orderBad || countBad) return;
  VELGLB.splineOrder = nord;
  VELGLB.splinePointCount = npts;
}

}  // namespace vel
