#include "draw/shield_filter.h"

#include <algorithm>
#include <cmath>

#include "control/process_state.h"
#include "control/utilities.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/clip.h"
#include "draw/transform.h"
#include "output/dispatcher.h"

namespace vel {

namespace {

// The cut list of one segment, and how full it may be before an entry is cut
// (a rectangle or an ellipse adds at most 2 points, a pie 4).
constexpr int kCutCapacity = 304;
constexpr int kCutsBeforeEntry = 300;
// Shorter differences count as one point.
constexpr real kSamePoint = static_cast<real>(0.001);
// The full turn of the pie tests.
constexpr double kTurn = 6.2831853;
// The point where the pen of the hidden-line filter stands.
real penX = 0, penY = 0;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  penX = 0;
  penY = 0;
});

// Sine and cosine of the stored angles of turned entries, kept by the
// entry's position and checked against the stored angle, so that the hot
// path computes them once per entry and never from a stale list.
struct Turn {
  int32_t angle;
  bool valid;
  real s, c;
};
Turn turnCache[kShieldListWords];

inline void turnOf(int p, int32_t angle, real& s, real& c) {
  Turn& t = turnCache[p];
  if (!t.valid || t.angle != angle) {
    const real a = static_cast<real>(angle) / 1000;
    t = {angle, true, std::sin(a), std::cos(a)};
  }
  s = t.s;
  c = t.c;
}

inline double square(double v) { return v * v; }

// A distance from the corner of a turned rectangle (sides a and b) or the
// centre of an ellipse (semi-axes a and b) beyond which no point of the
// region lies, with a margin for rounding.
inline double reach(double a, double b) { return a + b + 1; }

// The box around a segment. A region whose own box (with a margin) misses
// it cannot meet the segment: its cuts could only lie on the segment's line
// beyond its ends, where the ordering drops them, so it is not cut.
struct Box {
  double x0, y0, x1, y1;
  bool missedBy(double cx, double cy, double r) const {
    return cx + r < x0 || cx - r > x1 || cy + r < y0 || cy - r > y1;
  }
  // The first test of the rectangle cut, as CHKVAL makes it: both ends
  // beyond one edge.
  bool missesRectangle(int xa, int ya, int xb, int yb) const {
    auto below = [](int e) { return static_cast<double>(static_cast<real>(e) - kEdgeTolerance); };
    auto above = [](int e) { return static_cast<double>(static_cast<real>(e) + kEdgeTolerance); };
    return x1 < below(xa) || x0 > above(xb) || y1 < below(ya) || y0 > above(yb);
  }
};

bool polygonMisses(const Box& b, const int32_t* c, int k) {
  double x0 = c[0], x1 = c[0], y0 = c[1], y1 = c[1];
  for (int i = 1; i < k; ++i) {
    x0 = std::min<double>(x0, c[2 * i]);
    x1 = std::max<double>(x1, c[2 * i]);
    y0 = std::min<double>(y0, c[2 * i + 1]);
    y1 = std::max<double>(y1, c[2 * i + 1]);
  }
  return x1 + 1 < b.x0 || x0 - 1 > b.x1 || y1 + 1 < b.y0 || y0 - 1 > b.y1;
}

// Direction test of a pie (angles in radians, s <= e <= s + 2 pi).
bool inPieDirection(double x, double y, int32_t xm, int32_t ym, int32_t a1, int32_t a2) {
  if (std::fabs(x - xm) < 0.00001 && std::fabs(y - ym) < 0.00001) return true;
  const double s = static_cast<double>(static_cast<real>(a1) / 1000);
  const double e = static_cast<double>(static_cast<real>(a2) / 1000);
  double a = std::atan2(ym - y, x - xm);
  // a lies in -pi..pi and s in 0..2 pi: a few turns at most.
  if (a < s) {
    for (int k = 0; k < 4 && a < s; ++k) a += kTurn;
  } else if (a > e) {
    for (int k = 0; k < 4 && a > e; ++k) a -= kTurn;
  }
  return s <= a && a <= e;
}

// Even-odd test. The test line is moved off the integral heights, so that it
// never runs through a corner.
bool inPolygon(double x, double y, const int32_t* c, int k) {
  double t = y;
  if (std::fabs(y - std::round(y)) < 0.01) t = y + 0.1;
  int count = 0;
  int p = k - 1;  // the closing edge first
  for (int q = 0; q < k; p = q++) {
    const double xp = c[2 * p], yp = c[2 * p + 1];
    const double xq = c[2 * q], yq = c[2 * q + 1];
    if (std::fabs(yq - yp) <= 0.001) continue;
    if ((yp <= t && t <= yq) || (yq <= t && t <= yp)) {
      const double xs = xp + (t - yp) * (xq - xp) / (yq - yp);
      if (x >= xs) ++count;
    }
  }
  return count % 2 == 1;
}

bool contains(const int32_t* w, int p, real x, real y) {
  const int32_t* v = w + p + 2;
  const double dx = x, dy = y;
  switch (w[p] / 100) {
    case kShieldRectangle:
      return v[0] <= dx && dx <= v[2] && v[1] <= dy && dy <= v[3];
    case kShieldTurnedRectangle: {
      if (square(dx - v[0]) + square(dy - v[1]) > square(reach(v[2] - v[0], v[3] - v[1]))) return false;
      real s, c;
      turnOf(p, v[4], s, c);
      real u = x - static_cast<real>(v[0]), t = y - static_cast<real>(v[1]);
      TRFRO2(&u, &t, 1, s, c);
      return 0 <= u && u <= static_cast<real>(v[2] - v[0]) && 0 <= t && t <= static_cast<real>(v[3] - v[1]);
    }
    case kShieldCircle:
      return square(dx - v[0]) + square(dy - v[1]) <= square(v[2]);
    case kShieldEllipse: {
      if (square(dx - v[0]) + square(dy - v[1]) > square(reach(v[2], v[3]))) return false;
      real s, c;
      turnOf(p, v[4], s, c);
      real u = x - static_cast<real>(v[0]), t = y - static_cast<real>(v[1]);
      TRFRO2(&u, &t, 1, s, c);
      return square(u / static_cast<double>(v[2])) + square(t / static_cast<double>(v[3])) <= 1;
    }
    case kShieldPie:
      return square(dx - v[0]) + square(dy - v[1]) <= square(v[2]) && inPieDirection(dx, dy, v[0], v[1], v[3], v[4]);
    case kShieldPolygon:
      return inPolygon(dx, dy, v + 1, v[0]);
    default:
      return false;
  }
}

inline void appendPoint(real* x, real* y, int& n, real px, real py) {
  x[n] = px;
  y[n] = py;
  ++n;
}

// Moves the cut points from slot from on by (dx, dy).
inline void shiftPoints(real* x, real* y, int from, int to, real dx, real dy) {
  for (int i = from; i < to; ++i) {
    x[i] += dx;
    y[i] += dy;
  }
}

}  // namespace

void QQBL02(real* x, real* y, int xa, int ya, int xb, int yb, int& n, int& pen) {
  real& ax = x[n];
  real& ay = y[n];
  real& bx = x[n + 1];
  real& by = y[n + 1];
  bool movedA = false, movedB = false;
  // Each pass puts one end on an edge line; the bound only guards against
  // rounding that would move a point back and forth.
  for (int pass = 0;; ++pass) {
    int ixa, iya, na, ixb, iyb, nb;
    CHKVAL(ax, ay, ixa, iya, na, xa, ya, xb, yb);
    CHKVAL(bx, by, ixb, iyb, nb, xa, ya, xb, yb);
    if (na == 0 && nb == 0) break;
    if ((ixa == ixb && ixa != 2) || (iya == iyb && iya != 2) || pass == 16) return;
    const bool first = na != 0;
    real& px = first ? ax : bx;
    real& py = first ? ay : by;
    const int ix = first ? ixa : ixb;
    const int iy = first ? iya : iyb;
    (first ? movedA : movedB) = true;
    moveOntoEdge(px, py, ix, iy, ax, ay, bx, by, xa, ya, xb, yb);
  }
  if (!movedA && !movedB) {
    pen = 3;
    return;
  }
  if (movedA) {
    ++n;
    if (movedB) ++n;  // B already follows A
  } else {
    x[n] = x[n + 1];
    y[n] = y[n + 1];
    ++n;
  }
}

void QQBL03(real* x, real* y, int xm, int ym, real a, real b, int& n, int& pen) {
  const real cx = static_cast<real>(xm), cy = static_cast<real>(ym);
  const real u1 = x[n] - cx, w1 = y[n] - cy, u2 = x[n + 1] - cx, w2 = y[n + 1] - cy;
  const double aa = square(a), bb = square(b);
  if (square(u1) / aa + square(w1) / bb <= 1 && square(u2) / aa + square(w2) / bb <= 1) {
    pen = 3;  // both ends inside the convex region
    return;
  }
  real xs[2], ys[2];
  int k = 0;
  CUTCRC(a, b, u1, w1, u2, w2, xs, ys, k);
  for (int i = 0; i < k; ++i) appendPoint(x, y, n, xs[i] + cx, ys[i] + cy);
}

void QQBL04(real* x, real* y, int xm, int ym, int r, real s, real e, int& n) {
  const real cx = static_cast<real>(xm), cy = static_cast<real>(ym);
  const real x1 = x[n], y1 = y[n], x2 = x[n + 1], y2 = y[n + 1];
  const real u1 = x1 - cx, w1 = y1 - cy, u2 = x2 - cx, w2 = y2 - cy;
  int ix1, iy1, n1, ix2, iy2, n2;
  CHKVAL(u1, w1, ix1, iy1, n1, -r, -r, r, r);
  CHKVAL(u2, w2, ix2, iy2, n2, -r, -r, r, r);
  if ((ix1 == ix2 && ix1 != 2) || (iy1 == iy2 && iy1 != 2)) return;

  // The meeting points with the lines of both edges.
  const real sx[2] = {x1, x2}, sy[2] = {y1, y2};
  const real rr = static_cast<real>(r);
  real ex[2], ey[2];
  int found[2];
  const real edges[2] = {s, e};
  for (int k = 0; k < 2; ++k) {
    const real lx[2] = {cx, cx + rr * std::cos(edges[k])};
    const real ly[2] = {cy, cy - rr * std::sin(edges[k])};
    QQCUT2(sx, sy, lx, ly, ex[k], ey[k], found[k]);
  }

  real xs[2], ys[2];
  int k = 0;
  CUTCRC(rr, rr, u1, w1, u2, w2, xs, ys, k);
  for (int i = 0; i < k; ++i) {
    double a = std::atan2(-static_cast<double>(ys[i]), static_cast<double>(xs[i]));
    for (int t = 0; t < 4 && a < s; ++t) a += kTurn;
    if (s <= a && a <= e) appendPoint(x, y, n, xs[i] + cx, ys[i] + cy);
  }
  for (int i = 0; i < 2; ++i) {
    if (found[i] == 1) appendPoint(x, y, n, ex[i], ey[i]);
  }
}

void QQBL05(const int32_t* corners, int k, real* x, real* y, int& n, int limit) {
  const real sx[2] = {x[n], x[n + 1]}, sy[2] = {y[n], y[n + 1]};
  const double ux = static_cast<double>(sx[1]) - sx[0], uy = static_cast<double>(sy[1]) - sy[0];
  int p = k - 1;  // the closing edge first
  for (int q = 0; q < k; p = q++) {
    if (n >= limit) {
      WARNIN(26);
      return;
    }
    const real ex[2] = {static_cast<real>(corners[2 * p]), static_cast<real>(corners[2 * q])};
    const real ey[2] = {static_cast<real>(corners[2 * p + 1]), static_cast<real>(corners[2 * q + 1])};
    // Only an edge that the segment crosses (or touches) gives a cut point:
    // the corners must not lie on one side of the segment's line, nor the
    // segment's ends on one side of the edge's line.
    const double d1 = ux * (ey[0] - sy[0]) - uy * (ex[0] - sx[0]);
    const double d2 = ux * (ey[1] - sy[0]) - uy * (ex[1] - sx[0]);
    if ((d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0)) continue;
    const double vx = static_cast<double>(ex[1]) - ex[0], vy = static_cast<double>(ey[1]) - ey[0];
    const double e1 = vx * (sy[0] - ey[0]) - vy * (sx[0] - ex[0]);
    const double e2 = vx * (sy[1] - ey[0]) - vy * (sx[1] - ex[0]);
    if ((e1 > 0 && e2 > 0) || (e1 < 0 && e2 < 0)) continue;
    real cx, cy;
    int flag = 0;
    QQCUT2(sx, sy, ex, ey, cx, cy, flag);
    if (flag == 1) appendPoint(x, y, n, cx, cy);
  }
}

void QQRMSR(real x1, real y1, real x2, real y2, real* x, real* y, int& n) {
  const bool byX = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  real* key = byX ? x : y;
  real* other = byX ? y : x;
  const real from = byX ? x1 : y1;
  const real to = byX ? x2 : y2;
  const real lo = to > from ? from : to;
  const real hi = to > from ? to : from;
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    if (lo < key[i] && key[i] < hi) {
      x[kept] = x[i];
      y[kept] = y[i];
      ++kept;
    }
  }
  if (kept > 1) sortReals(key, other, kept, to > from ? 1 : -1);
  n = kept;
}

int QQBL06(real x, real y) {
  const VelGlobal& g = VELGLB;
  const int32_t* w = g.shieldWords;
  const int count = g.shieldWordCount;
  for (int p = 0, size; (size = shieldEntrySize(w, p, count)) != 0; p += size) {
    if (w[p] % 10 == 1) continue;
    if (contains(w, p, x, y)) return kPenMove;
  }
  return kPenDraw;
}

void QQBL01(real x1, real y1, real x2, real y2) {
  real sx = x1, sy = y1;
  if (std::fabs(x2 - x1) >= kSamePoint || std::fabs(y2 - y1) >= kSamePoint) {
    real cx[kCutCapacity], cy[kCutCapacity];
    int n = 0;
    const VelGlobal& g = VELGLB;
    const int32_t* w = g.shieldWords;
    const int count = g.shieldWordCount;
    const Box box{std::min<double>(x1, x2), std::min<double>(y1, y2), std::max<double>(x1, x2),
                  std::max<double>(y1, y2)};
    for (int p = 0, size; (size = shieldEntrySize(w, p, count)) != 0; p += size) {
      if (w[p] % 10 == 1) continue;
      if (n > kCutsBeforeEntry) {
        WARNIN(26);
        break;
      }
      const int32_t* v = w + p + 2;
      const int type = w[p] / 100;
      if ((type == kShieldRectangle && box.missesRectangle(v[0], v[1], v[2], v[3])) ||
          (type == kShieldTurnedRectangle && box.missedBy(v[0], v[1], reach(v[2] - v[0], v[3] - v[1]))) ||
          (type == kShieldCircle && box.missedBy(v[0], v[1], reach(v[2], 0))) ||
          (type == kShieldEllipse && box.missedBy(v[0], v[1], reach(v[2], v[3]))) ||
          (type == kShieldPolygon && polygonMisses(box, v + 1, v[0]))) {
        continue;
      }
      cx[n] = x1;
      cy[n] = y1;
      cx[n + 1] = x2;
      cy[n + 1] = y2;
      const int first = n;
      int pen = kPenDraw;
      switch (type) {
        case kShieldRectangle:
          QQBL02(cx, cy, v[0], v[1], v[2], v[3], n, pen);
          break;
        case kShieldTurnedRectangle:
        case kShieldEllipse: {
          // Cut in the entry's own axes, then turn the cut points back.
          real s, c;
          turnOf(p, v[4], s, c);
          const real ox = static_cast<real>(v[0]), oy = static_cast<real>(v[1]);
          shiftPoints(cx, cy, n, n + 2, -ox, -oy);
          TRFRO2(cx + n, cy + n, 2, s, c);
          if (type == kShieldEllipse) {
            QQBL03(cx, cy, 0, 0, static_cast<real>(v[2]), static_cast<real>(v[3]), n, pen);
          } else {
            QQBL02(cx, cy, 0, 0, v[2] - v[0], v[3] - v[1], n, pen);
          }
          TRFRO2(cx + first, cy + first, n - first, -s, c);
          shiftPoints(cx, cy, first, n, ox, oy);
          break;
        }
        case kShieldCircle:
          QQBL03(cx, cy, v[0], v[1], static_cast<real>(v[2]), static_cast<real>(v[2]), n, pen);
          break;
        case kShieldPie:
          QQBL04(cx, cy, v[0], v[1], v[2], static_cast<real>(v[3]) / 1000, static_cast<real>(v[4]) / 1000, n);
          break;
        case kShieldPolygon:
          QQBL05(v + 1, v[0], cx, cy, n, kCutCapacity);
          break;
        default:
          break;
      }
      if (pen == kPenMove) {
        XJDRAW(x2, y2, kPenMove);
        return;
      }
    }
    if (n >= 1) QQRMSR(x1, y1, x2, y2, cx, cy, n);
    for (int i = 0; i < n; ++i) {
      if (std::fabs(cx[i] - sx) > kSamePoint || std::fabs(cy[i] - sy) > kSamePoint) {
        XJDRAW(cx[i], cy[i], QQBL06((sx + cx[i]) * static_cast<real>(0.5), (sy + cy[i]) * static_cast<real>(0.5)));
        sx = cx[i];
        sy = cy[i];
      }
    }
  }
  XJDRAW(x2, y2, QQBL06((sx + x2) * static_cast<real>(0.5), (sy + y2) * static_cast<real>(0.5)));
}

void QQBLDR(real x, real y, int ipen) {
  if (VELGLB.shieldCount == 0) {
    XJDRAW(x, y, ipen);
  } else if (ipen == kPenMove) {
    XJDRAW(x, y, kPenMove);
  } else {
    QQBL01(penX, penY, x, y);
  }
  penX = x;
  penY = y;
}

void QQCUT2(const real* x1, const real* y1, const real* x2, const real* y2, real& xs, real& ys, int& flag) {
  const real e = VELGLB.epsilon;
  const real parallel = static_cast<real>(0.001);
  flag = 0;
  const bool vertical1 = std::fabs(x1[1] - x1[0]) <= e;
  const bool vertical2 = std::fabs(x2[1] - x2[0]) <= e;
  if (!vertical1) {
    const real u = (y1[1] - y1[0]) / (x1[1] - x1[0]);
    if (vertical2) {
      xs = x2[0];
      ys = y1[0] + u * (xs - x1[0]);
      flag = 1;
      return;
    }
    const real m = (y2[1] - y2[0]) / (x2[1] - x2[0]);
    if (std::fabs(u - m) < parallel) return;
    const real b1 = y1[0] - u * x1[0];
    const real b2 = y2[0] - m * x2[0];
    xs = (b1 - b2) / (m - u);
    ys = (m * b1 - u * b2) / (m - u);
    flag = 1;
    return;
  }
  if (vertical2) return;
  const real m = (y2[1] - y2[0]) / (x2[1] - x2[0]);
  xs = x1[0];
  ys = y2[0] + m * (xs - x2[0]);
  flag = 1;
}

}  // namespace vel
