#include "draw/arrows.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_services.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/hatch.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/transform.h"
#include "maps/map_paths.h"
#include "text/text_services.h"

namespace vel {

namespace {

// Barbs and pennants of one kind at most: more lie far beyond any page.
constexpr int kMaxBarbs = 1000;

struct Point {
  real x, y;
};

// One head: the triangle from c1 over the tip to c2, closed unless the form
// is open (2), filled with spans 0.75 plot units apart for form 0.
void arrowHead(Point tip, Point base, real w, real sn, real cs, int form) {
  const Point c1{base.x - w * sn, base.y - w * cs};
  const Point c2{base.x + w * sn, base.y + w * cs};
  QQMOVE(c1.x, c1.y);
  QQDRAW(tip.x, tip.y);
  QQDRAW(c2.x, c2.y);
  if (form != 2) QQDRAW(c1.x, c1.y);
  if (form == 0) {
    const real x[3] = {c1.x, tip.x, c2.x};
    const real y[3] = {c1.y, tip.y, c2.y};
    fillSolid(3, x, y, static_cast<real>(0.75), SolidEdge::Bare);
  }
}

// The figures of a wind barb are built upright (station at the origin, staff
// up the page, barbs to the right), then turned by the direction and moved
// to the station.
struct BarbFrame {
  real s, c, x0, y0;
  void place(real* x, real* y, int n) const {
    TRFRO2(x, y, n, s, c);
    for (int i = 0; i < n; ++i) {
      x[i] += x0;
      y[i] += y0;
    }
  }
  void line(real xa, real ya, real xb, real yb) const {
    real x[2] = {xa, xb}, y[2] = {ya, yb};
    place(x, y, 2);
    STRTQQ(x[0], y[0]);
    CONNQQ(x[1], y[1]);
  }
};

}  // namespace

void VECTOR(int nx1, int ny1, int nx2, int ny2, int ivec) {
  if (JQQLEV(1, 3, "VECTOR") != 0) return;
  const VelGlobal& g = VELGLB;
  const real x1 = static_cast<real>(nx1), x2 = static_cast<real>(nx2);
  const real y1 = static_cast<real>(JQQYVL(ny1)), y2 = static_cast<real>(JQQYVL(ny2));
  int rest = ivec;
  const int d1 = rest / 1000;
  rest -= 1000 * d1;
  const int d2 = rest / 100;
  rest -= 100 * d2;
  const int d3 = rest / 10;
  const int d4 = rest - 10 * d3;

  // A vector of length 0 has no direction: neither a shaft nor a head
  // (a field that is zero somewhere shows nothing there).
  const bool none = nx1 == nx2 && y1 == y2;
  if ((d4 == 0 || d3 != 1) && !none) {
    STRTQQ(x1, y1);
    CONNQQ(x2, y2);
  }
  if (d4 == 0) return;
  int bad = JQQVAL(d3, 0, 3);
  bad += JQQVAL(d4, 0, 3);
  if (bad != 0 || none) return;

  // Direction a (counter-clockwise, y counted upwards) and length.
  const real dx = x2 - x1, dy = y1 - y2;
  real a;
  if (dx != 0) {
    a = std::atan(dy / dx);
    if (dx < 0 && dy > 0) a += kPi;
    if (dx < 0 && dy < 0) a -= kPi;
    if (dy == 0 && dx < 0) a = kPi;
  } else {
    a = y2 <= y1 ? kHalfPi : -kHalfPi;
  }
  const real sn = std::sin(a), cs = std::cos(a);
  const real ux = cs, uy = -sn;  // unit vector from point 1 to point 2 on the page
  const real len = dy != 0 ? std::fabs(dy / sn) : std::fabs(dx);
  const real L = static_cast<real>(10 * d2 + 10);
  const real w = (static_cast<real>(d1) + static_cast<real>(0.5)) / static_cast<real>(4.5) * L;

  if (d3 == 1) {
    // The shaft stops at the base of the head (and starts at the tip of a
    // second head).
    const real from = d4 >= 2 ? L : 0;
    STRTQQ(x1 + from * ux, y1 + from * uy);
    CONNQQ(x1 + (len - L) * ux, y1 + (len - L) * uy);
  }
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  const Point p1{x1 + ox, y1 + oy}, p2{x2 + ox, y2 + oy};
  arrowHead(p2, {p1.x + (len - L) * ux, p1.y + (len - L) * uy}, w, sn, cs, d3);
  if (d4 == 2) arrowHead(p1, {p1.x + L * ux, p1.y + L * uy}, w, sn, cs, d3);
  if (d4 == 3) arrowHead({p1.x + L * ux, p1.y + L * uy}, p1, w, sn, cs, d3);
}

void RLVEC(real xa, real ya, real xb, real yb, int ivec) {
  if (JQQLEV(2, 3, "RLVEC") != 0) return;
  if (!std::isfinite(xa) || !std::isfinite(ya) || !std::isfinite(xb) || !std::isfinite(yb)) return;
  const real xs[2] = {xa, xb}, ys[2] = {ya, yb};
  if (JQQLOG(xs, ys, 2) != 0) return;
  CHKSCL(xs, ys, 2);
  // An arrow to or from a place the map cannot show is not drawn.
  if (!mapShowsPoint(xa, ya) || !mapShowsPoint(xb, yb)) return;
  VelGlobal& g = VELGLB;
  g.internalCoordinatesOn = 1;
  SCLPAX(0);
  real pxa, pya, pxb, pyb;
  if (userPointPlaced(xa, ya, pxa, pya) && userPointPlaced(xb, yb, pxb, pyb))
    VECTOR(nint(pxa), nint(pya), nint(pxb), nint(pyb), ivec);
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
}

void WINDBR(real v, int nx, int ny, int nw, real a) {
  // It draws through the polyline buffer: there must be a plot.
  if (JQQLEV(1, 3, "WINDBR") != 0) return;
  if (!std::isfinite(v) || !std::isfinite(a)) return;
  VelGlobal& g = VELGLB;
  const int yv = JQQYVL(ny);
  const int S = g.symbolSize;
  const int S3 = S / 3;
  const PatternFields saved = g;

  if (nint(v) < 1) {
    // Calm: two concentric circles, the inner four fifths the size.
    selectShadingPattern(0);
    DSYMBL(15, nx, yv);
    g.symbolSize = S - S / 5;
    DSYMBL(15, nx, yv);
    g.symbolSize = S;
  } else {
    const real t0 = a * kPi / static_cast<real>(180);
    const BarbFrame f{std::sin(t0), std::cos(t0), static_cast<real>(nx), static_cast<real>(yv)};
    const int P = std::min(nint(v + 2) / 50, kMaxBarbs);
    const real r1 = v - static_cast<real>(50 * P);
    const int F = std::min(nint(r1 + 2) / 10, kMaxBarbs);
    const real r2 = r1 - static_cast<real>(10 * F);
    const int H = std::min(nint(r2 + 2) / 5, kMaxBarbs);

    const real s = static_cast<real>(S), s3 = static_cast<real>(S3), half = static_cast<real>(0.5);
    const real w = static_cast<real>(nw);
    real t = 0;
    f.line(0, 0, 0, -w);
    selectShadingPattern(kSolidPattern);
    for (int i = 0; i < P; ++i) {
      const real e = -w + t;
      real x[3] = {0, s, 0}, y[3] = {e, e, e + s3};
      f.place(x, y, 3);
      DAREAF(x, y, 3);
      t += half * s3 + s / 3;
    }
    if (P > 0) t += half * s3;
    for (int i = 0; i < F; ++i) {
      const real e = -w + t;
      f.line(0, e, s, e - static_cast<real>(S / 3));
      t += s3;
    }
    if (P == 0 && F == 0 && H == 1) {
      const real e0 = -w + half * s;  // set in from the end
      f.line(0, e0, static_cast<real>(S / 2), e0 - static_cast<real>(S / 2));
    } else {
      for (int i = 0; i < H; ++i) {
        const real e = -w + t;
        f.line(0, e, static_cast<real>(S / 2), e - static_cast<real>(S / 6));
        t += s3;
      }
    }
  }
  static_cast<PatternFields&>(g) = saved;
}

void RLWIND(real v, real x, real y, int nw, real a) {
  if (JQQLEV(2, 3, "RLWIND") != 0) return;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (JQQLOG(&x, &y, 1) != 0) return;
  CHKSCL(&x, &y, 1);
  if (!mapShowsPoint(x, y)) return;
  VelGlobal& g = VELGLB;
  g.internalCoordinatesOn = 1;
  SCLPAX(0);
  real px, py;
  if (userPointPlaced(x, y, px, py)) WINDBR(v, nint(px), nint(py), nw, a);
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
}

void BEZIER(real* xray, real* yray, int n, real* xp, real* yp, int np) {
  if (JQQLEV(0, 3, "BEZIER") != 0) return;
  int bad = JQQVAL(n, 2, 21);
  bad += JQQVAL(np, 2, 32000);
  if (bad != 0) return;
  xp[0] = xray[0];
  yp[0] = yray[0];
  xp[np - 1] = xray[n - 1];
  yp[np - 1] = yray[n - 1];
  const real step = 1 / static_cast<real>(np - 1);
  real t = 0;
  real bx[20], by[20];
  for (int i = 1; i < np - 1; ++i) {
    t += step;
    for (int j = 0; j < n - 1; ++j) {
      bx[j] = xray[j] + t * (xray[j + 1] - xray[j]);
      by[j] = yray[j] + t * (yray[j + 1] - yray[j]);
    }
    for (int k = n - 2; k >= 1; --k) {
      for (int j = 0; j < k; ++j) {
        bx[j] += t * (bx[j + 1] - bx[j]);
        by[j] += t * (by[j + 1] - by[j]);
      }
    }
    xp[i] = bx[0];
    yp[i] = by[0];
  }
}

}  // namespace vel
