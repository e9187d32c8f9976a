// Adaptive exact predicates. A value is carried as an expansion: a sum of
// doubles of increasing magnitude that do not overlap, so the sum is exact
// and its last component approximates it. Each predicate runs in stages: a
// plain floating-point evaluation with a bound on its rounding error; the
// exact determinant of the rounded coordinate differences (enough whenever
// the differences were exact, as on grids); a first-order correction for the
// differences' rounding errors; and at last the exact determinant of the
// exact differences. A stage returns as soon as its error bound proves the
// sign.
//
// The error terms below rely on every operation being rounded to double on
// its own: this file is compiled without contraction into fused
// multiply-adds, and on a platform whose arithmetic keeps wider intermediate
// values the bounds would not hold.
#include "contour/predicates.h"

#include <cfloat>
#include <cmath>

static_assert(FLT_EVAL_METHOD == 0, "the exact predicates need double arithmetic without extended intermediates");

namespace vel::geom {

namespace {

// Half an ulp of 1 and the constant that splits a double into two halves of
// 26 bits each.
constexpr double kEps = 0x1p-53;
constexpr double kSplitter = 0x1p27 + 1.0;

constexpr double kResultErrBound = (3.0 + 8.0 * kEps) * kEps;
constexpr double kCcwErrBoundA = (3.0 + 16.0 * kEps) * kEps;
constexpr double kCcwErrBoundB = (2.0 + 12.0 * kEps) * kEps;
constexpr double kCcwErrBoundC = (9.0 + 64.0 * kEps) * kEps * kEps;
constexpr double kIccErrBoundA = (10.0 + 96.0 * kEps) * kEps;
constexpr double kIccErrBoundB = (4.0 + 48.0 * kEps) * kEps;
constexpr double kIccErrBoundC = (44.0 + 576.0 * kEps) * kEps * kEps;

// x + y == a + b exactly, x the rounded sum; needs |a| >= |b| or a == 0.
inline void fastTwoSum(double a, double b, double& x, double& y) {
  x = a + b;
  const double bv = x - a;
  y = b - bv;
}

// x + y == a + b exactly, for any a and b.
inline void twoSum(double a, double b, double& x, double& y) {
  x = a + b;
  const double bv = x - a;
  const double av = x - bv;
  y = (a - av) + (b - bv);
}

// The rounding error y of x = a - b, so that x + y == a - b.
inline double twoDiffTail(double a, double b, double x) {
  const double bv = a - x;
  const double av = x + bv;
  return (a - av) + (bv - b);
}

inline void twoDiff(double a, double b, double& x, double& y) {
  x = a - b;
  y = twoDiffTail(a, b, x);
}

// a == hi + lo with each half holding at most 26 significant bits.
inline void split(double a, double& hi, double& lo) {
  const double c = kSplitter * a;
  const double big = c - a;
  hi = c - big;
  lo = a - hi;
}

// x + y == a * b exactly, with b already split.
inline void twoProductPresplit(double a, double b, double bhi, double blo, double& x, double& y) {
  x = a * b;
  double ahi, alo;
  split(a, ahi, alo);
  const double e1 = x - ahi * bhi;
  const double e2 = e1 - alo * bhi;
  const double e3 = e2 - ahi * blo;
  y = alo * blo - e3;
}

inline void twoProduct(double a, double b, double& x, double& y) {
  double bhi, blo;
  split(b, bhi, blo);
  twoProductPresplit(a, b, bhi, blo, x, y);
}

// (a1 + a0) - (b1 + b0) as the four components x[0..3].
inline void twoTwoDiff(double a1, double a0, double b1, double b0, double* x) {
  double i, j, k, l;
  twoDiff(a0, b0, i, x[0]);
  twoSum(a1, i, j, k);
  twoDiff(k, b1, i, x[1]);
  twoSum(j, i, l, x[2]);
  x[3] = l;
}

// h = e + f for expansions of increasing magnitude; zero components are
// dropped. h has room for elen + flen components and differs from e and f.
int expansionSum(int elen, const double* e, int flen, const double* f, double* h) {
  int ei = 0, fi = 0, hi = 0;
  double q, qnew, hh;
  // Take the component of smaller magnitude first.
  auto eFirst = [&] { return fi >= flen || (ei < elen && (f[fi] > e[ei]) == (f[fi] > -e[ei])); };
  if (eFirst()) {
    q = e[ei++];
  } else {
    q = f[fi++];
  }
  if (ei < elen && fi < flen) {
    if (eFirst()) {
      fastTwoSum(e[ei++], q, qnew, hh);
    } else {
      fastTwoSum(f[fi++], q, qnew, hh);
    }
    q = qnew;
    if (hh != 0.0) h[hi++] = hh;
    while (ei < elen && fi < flen) {
      if (eFirst()) {
        twoSum(q, e[ei++], qnew, hh);
      } else {
        twoSum(q, f[fi++], qnew, hh);
      }
      q = qnew;
      if (hh != 0.0) h[hi++] = hh;
    }
  }
  while (ei < elen) {
    twoSum(q, e[ei++], qnew, hh);
    q = qnew;
    if (hh != 0.0) h[hi++] = hh;
  }
  while (fi < flen) {
    twoSum(q, f[fi++], qnew, hh);
    q = qnew;
    if (hh != 0.0) h[hi++] = hh;
  }
  if (q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

// h = e * b; zero components are dropped. h has room for 2 * elen components.
int scaleExpansion(int elen, const double* e, double b, double* h) {
  double bhi, blo;
  split(b, bhi, blo);
  double q, hh;
  twoProductPresplit(e[0], b, bhi, blo, q, hh);
  int hi = 0;
  if (hh != 0.0) h[hi++] = hh;
  for (int i = 1; i < elen; ++i) {
    double p1, p0, sum;
    twoProductPresplit(e[i], b, bhi, blo, p1, p0);
    twoSum(q, p0, sum, hh);
    if (hh != 0.0) h[hi++] = hh;
    fastTwoSum(p1, sum, q, hh);
    if (hh != 0.0) h[hi++] = hh;
  }
  if (q != 0.0 || hi == 0) h[hi++] = q;
  return hi;
}

// h = e * f. h has room for 2 * elen * flen components; work as well.
int expansionProduct(int elen, const double* e, int flen, const double* f, double* h, double* work) {
  double part[2 * 16];  // callers keep elen <= 16
  int hlen = scaleExpansion(elen, e, f[0], h);
  for (int j = 1; j < flen; ++j) {
    const int plen = scaleExpansion(elen, e, f[j], part);
    const int wlen = expansionSum(hlen, h, plen, part, work);
    for (int k = 0; k < wlen; ++k) h[k] = work[k];
    hlen = wlen;
  }
  return hlen;
}

double estimate(int elen, const double* e) {
  double q = e[0];
  for (int i = 1; i < elen; ++i) q += e[i];
  return q;
}

double orient2dAdapt(const double* a, const double* b, const double* c, double detsum) {
  const double acx = a[0] - c[0], bcx = b[0] - c[0];
  const double acy = a[1] - c[1], bcy = b[1] - c[1];

  double left, leftTail, right, rightTail;
  twoProduct(acx, bcy, left, leftTail);
  twoProduct(acy, bcx, right, rightTail);
  double bExp[4];
  twoTwoDiff(left, leftTail, right, rightTail, bExp);
  double det = estimate(4, bExp);
  double errbound = kCcwErrBoundB * detsum;
  if (det >= errbound || -det >= errbound) return det;

  const double acxTail = twoDiffTail(a[0], c[0], acx);
  const double bcxTail = twoDiffTail(b[0], c[0], bcx);
  const double acyTail = twoDiffTail(a[1], c[1], acy);
  const double bcyTail = twoDiffTail(b[1], c[1], bcy);
  if (acxTail == 0.0 && acyTail == 0.0 && bcxTail == 0.0 && bcyTail == 0.0) return det;

  errbound = kCcwErrBoundC * detsum + kResultErrBound * std::fabs(det);
  det += (acx * bcyTail + bcy * acxTail) - (acy * bcxTail + bcx * acyTail);
  if (det >= errbound || -det >= errbound) return det;

  double s1, s0, t1, t0, u[4], c1[8], c2[12], d[16];
  twoProduct(acxTail, bcy, s1, s0);
  twoProduct(acyTail, bcx, t1, t0);
  twoTwoDiff(s1, s0, t1, t0, u);
  const int c1len = expansionSum(4, bExp, 4, u, c1);
  twoProduct(acx, bcyTail, s1, s0);
  twoProduct(acy, bcxTail, t1, t0);
  twoTwoDiff(s1, s0, t1, t0, u);
  const int c2len = expansionSum(c1len, c1, 4, u, c2);
  twoProduct(acxTail, bcyTail, s1, s0);
  twoProduct(acyTail, bcxTail, t1, t0);
  twoTwoDiff(s1, s0, t1, t0, u);
  const int dlen = expansionSum(c2len, c2, 4, u, d);
  return d[dlen - 1];
}

// The part (ux² + uy²)(vx wy − wx vy) of the in-circle determinant, from the
// rounded differences; 32 components at most.
int liftedMinor(double ux, double uy, double vx, double vy, double wx, double wy, double* out) {
  double p1, p0, q1, q0, m[4];
  twoProduct(vx, wy, p1, p0);
  twoProduct(wx, vy, q1, q0);
  twoTwoDiff(p1, p0, q1, q0, m);
  double xm[8], xxm[16], ym[8], yym[16];
  const int xlen = scaleExpansion(4, m, ux, xm);
  const int xxlen = scaleExpansion(xlen, xm, ux, xxm);
  const int ylen = scaleExpansion(4, m, uy, ym);
  const int yylen = scaleExpansion(ylen, ym, uy, yym);
  return expansionSum(xxlen, xxm, yylen, yym, out);
}

// A coordinate difference as an exact expansion of two components.
struct Diff {
  double v[2];
  int n;
};

Diff exactDiff(double a, double b) {
  double x, y;
  twoDiff(a, b, x, y);
  Diff d{};
  if (y != 0.0) {
    d.v[d.n++] = y;
  }
  d.v[d.n++] = x;
  return d;
}

// The same part from exact differences; at most 512 components.
int exactLiftedMinor(const Diff& ux, const Diff& uy, const Diff& vx, const Diff& vy, const Diff& wx, const Diff& wy,
                     double* out) {
  double work[512];
  double vw[8], wv[8], m[16], negwv[8];
  const int vwlen = expansionProduct(vx.n, vx.v, wy.n, wy.v, vw, work);
  const int wvlen = expansionProduct(wx.n, wx.v, vy.n, vy.v, wv, work);
  for (int k = 0; k < wvlen; ++k) negwv[k] = -wv[k];
  const int mlen = expansionSum(vwlen, vw, wvlen, negwv, m);
  double xx[8], yy[8], lift[16];
  const int xxlen = expansionProduct(ux.n, ux.v, ux.n, ux.v, xx, work);
  const int yylen = expansionProduct(uy.n, uy.v, uy.n, uy.v, yy, work);
  const int liftlen = expansionSum(xxlen, xx, yylen, yy, lift);
  return expansionProduct(liftlen, lift, mlen, m, out, work);
}

double incircleExact(const double* a, const double* b, const double* c, const double* d) {
  const Diff adx = exactDiff(a[0], d[0]), ady = exactDiff(a[1], d[1]);
  const Diff bdx = exactDiff(b[0], d[0]), bdy = exactDiff(b[1], d[1]);
  const Diff cdx = exactDiff(c[0], d[0]), cdy = exactDiff(c[1], d[1]);
  static thread_local double aterm[512], bterm[512], cterm[512], ab[1024], all[1536];
  const int alen = exactLiftedMinor(adx, ady, bdx, bdy, cdx, cdy, aterm);
  const int blen = exactLiftedMinor(bdx, bdy, cdx, cdy, adx, ady, bterm);
  const int clen = exactLiftedMinor(cdx, cdy, adx, ady, bdx, bdy, cterm);
  const int ablen = expansionSum(alen, aterm, blen, bterm, ab);
  const int len = expansionSum(ablen, ab, clen, cterm, all);
  return all[len - 1];
}

double incircleAdapt(const double* a, const double* b, const double* c, const double* d, double permanent) {
  const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
  const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];

  double aterm[32], bterm[32], cterm[32], ab[64], fin[96];
  const int alen = liftedMinor(adx, ady, bdx, bdy, cdx, cdy, aterm);
  const int blen = liftedMinor(bdx, bdy, cdx, cdy, adx, ady, bterm);
  const int clen = liftedMinor(cdx, cdy, adx, ady, bdx, bdy, cterm);
  const int ablen = expansionSum(alen, aterm, blen, bterm, ab);
  const int finlen = expansionSum(ablen, ab, clen, cterm, fin);
  double det = estimate(finlen, fin);
  double errbound = kIccErrBoundB * permanent;
  if (det >= errbound || -det >= errbound) return det;

  const double adxTail = twoDiffTail(a[0], d[0], adx), adyTail = twoDiffTail(a[1], d[1], ady);
  const double bdxTail = twoDiffTail(b[0], d[0], bdx), bdyTail = twoDiffTail(b[1], d[1], bdy);
  const double cdxTail = twoDiffTail(c[0], d[0], cdx), cdyTail = twoDiffTail(c[1], d[1], cdy);
  if (adxTail == 0.0 && bdxTail == 0.0 && cdxTail == 0.0 && adyTail == 0.0 && bdyTail == 0.0 && cdyTail == 0.0)
    return det;

  errbound = kIccErrBoundC * permanent + kResultErrBound * std::fabs(det);
  det += ((adx * adx + ady * ady) * ((bdx * cdyTail + cdy * bdxTail) - (bdy * cdxTail + cdx * bdyTail)) +
          2.0 * (adx * adxTail + ady * adyTail) * (bdx * cdy - bdy * cdx)) +
         ((bdx * bdx + bdy * bdy) * ((cdx * adyTail + ady * cdxTail) - (cdy * adxTail + adx * cdyTail)) +
          2.0 * (bdx * bdxTail + bdy * bdyTail) * (cdx * ady - cdy * adx)) +
         ((cdx * cdx + cdy * cdy) * ((adx * bdyTail + bdy * adxTail) - (ady * bdxTail + bdx * adyTail)) +
          2.0 * (cdx * cdxTail + cdy * cdyTail) * (adx * bdy - ady * bdx));
  if (det >= errbound || -det >= errbound) return det;

  return incircleExact(a, b, c, d);
}

}  // namespace

double orient2d(const double* a, const double* b, const double* c) {
  const double left = (a[0] - c[0]) * (b[1] - c[1]);
  const double right = (a[1] - c[1]) * (b[0] - c[0]);
  const double det = left - right;
  double detsum;
  if (left > 0.0) {
    if (right <= 0.0) return det;
    detsum = left + right;
  } else if (left < 0.0) {
    if (right >= 0.0) return det;
    detsum = -left - right;
  } else {
    return det;
  }
  const double errbound = kCcwErrBoundA * detsum;
  if (det >= errbound || -det >= errbound) return det;
  return orient2dAdapt(a, b, c, detsum);
}

double incircle(const double* a, const double* b, const double* c, const double* d) {
  const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
  const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];

  const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
  const double alift = adx * adx + ady * ady;
  const double cdxady = cdx * ady, adxcdy = adx * cdy;
  const double blift = bdx * bdx + bdy * bdy;
  const double adxbdy = adx * bdy, bdxady = bdx * ady;
  const double clift = cdx * cdx + cdy * cdy;

  const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
  const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                           (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                           (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
  const double errbound = kIccErrBoundA * permanent;
  if (det > errbound || -det > errbound) return det;
  return incircleAdapt(a, b, c, d, permanent);
}

}  // namespace vel::geom
