#include "draw/ellipse.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "axes/axis_services.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/angles.h"
#include "draw/area.h"
#include "draw/figure_settings.h"
#include "draw/polyline.h"
#include "draw/transform.h"

namespace vel {

namespace {

constexpr int kMaxSteps = 1000;
// Points: the steps, the exact end, and the centre and first point again.
constexpr int kMaxPoints = 2 * kMaxSteps + 4;

bool finite(std::initializer_list<real> values) {
  for (real v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The figure's point at angle t: on the parametric ellipse, or, for a partial
// ellipse, on the ray at angle t, so that its ends are true directions.
inline void pointAt(real t, real na, real nb, bool polar, real& x, real& y) {
  const real c = std::cos(t), s = std::sin(t);
  if (polar) {
    const real r = 1 / std::sqrt(c * c / (na * na) + s * s / (nb * nb));
    x = r * c;
    y = -r * s;
  } else {
    x = na * c;
    y = -nb * s;
  }
}

// The RL figures: the points spanning the figure are checked on logarithmic
// axes, the centre reported when outside the scaling, and the figure drawn
// with the axis system's clipping. semiAxes gives the semi-axes in plot units
// from the centre. A value that is not a number draws nothing.
template <class SemiAxes>
void userFigure(std::initializer_list<real> xs, std::initializer_list<real> ys, real xm, real ym, SemiAxes semiAxes,
                real alpha, real beta, real theta, int sector) {
  if (!finite(xs) || !finite(ys) || !finite({alpha, beta, theta})) return;
  if (JQQLOG(xs.begin(), ys.begin(), static_cast<int>(xs.size())) != 0) return;
  CHKSCL(&xm, &ym, 1);
  SCLPAX(0);
  real px, py, da, db;
  QQPOS2(xm, ym, px, py);
  semiAxes(px, py, da, db);
  if (finite({px, py, da, db})) {
    const real half = static_cast<real>(0.5);
    ELPSLN(nint(px), nint(py), truncInt(std::fabs(da) + half), truncInt(std::fabs(db) + half), alpha, beta, theta, 1,
           sector);
  }
  SCLPAX(1);
}

bool polarAxes() { return VELGLB.axisSystemKind == 1; }

// Both semi-axes of a circle of radius r about (xm, ym): from the polar
// radius factor, or measured along X.
auto circleAxes(real xm, real ym, real r) {
  return [xm, ym, r](real px, real, real& da, real& db) {
    if (polarAxes()) {
      da = VELGLB.axisScaleX * r;
    } else {
      real qx, qy;
      QQPOS2(xm + r, ym, qx, qy);
      da = qx - px;
    }
    db = da;
  };
}

}  // namespace

void ELPSLN(int nx, int ny, int na, int nb, real alpha, real beta, real theta, int solid, int sector) {
  if (JQQVAL(na, 1, 0) != 0 || JQQVAL(nb, 1, 0) != 0) return;
  if (!finite({alpha, beta, theta})) return;
  VelGlobal& g = VELGLB;
  real a1 = alpha, a2 = beta;
  QQANG1(a1);
  QQANG2(a1);
  QQANG1(a2);
  QQANG2(a2);
  if (a2 <= a1) a2 += static_cast<real>(6.283185);

  const int dashes = g.dashCount;
  if (solid == 0) g.dashCount = 1;
  const real span = a2 - a1;
  const real ra = static_cast<real>(na), rb = static_cast<real>(nb);
  int m = std::min(truncInt(std::max(ra, rb) * span / arcPieceLength()), kMaxSteps);
  if (m > 0) {
    m = std::max(m, 5);
    real x[kMaxPoints], y[kMaxPoints];
    const bool polar = na != nb && span <= static_cast<real>(6.28);
    const real dt = span / static_cast<real>(m);
    int n = 0;
    real t = a1;
    do {
      pointAt(t, ra, rb, polar, x[n], y[n]);
      ++n;
      t += dt;
    } while (t <= a2 && n < kMaxPoints - 3);
    // The end of the arc, in place of a last step that fell on it but for
    // rounding; a whole turn ends on its first point: the turn of 6.283185
    // falls short of it by half a millionth, and a wide pen joined the
    // segment of no length that made round it askew.
    if (n > 1 && a2 - (t - dt) < dt / 1000) --n;
    if (span >= static_cast<real>(6.28)) {
      x[n] = x[0];
      y[n] = y[0];
    } else {
      pointAt(a2, ra, rb, polar, x[n], y[n]);
    }
    ++n;
    if (span < static_cast<real>(6.28) && (sector != 0 || g.patternType != 0)) {
      x[n] = 0;
      y[n++] = 0;
      x[n] = x[0];
      y[n] = y[0];
      ++n;
    }
    if (std::fabs(theta) > static_cast<real>(0.001)) {
      const real k = g.degreesToRadians;
      TRFRO2(x, y, n, -std::sin(theta * k), std::cos(theta * k));
    }
    for (int i = 0; i < n; ++i) {
      x[i] += static_cast<real>(nx);
      y[i] += static_cast<real>(ny);
    }
    if (g.areaOutlineOn == 1) {
      STRTQQ(x[0], y[0]);
      for (int i = 1; i < n; ++i) CONNQQ(x[i], y[i]);
    }
    if (g.patternType != 0) DAREAF(x, y, n);
  }
  if (solid == 0) g.dashCount = dashes;
}

void CIRCLE(int nx, int ny, int nr) {
  if (JQQLEV(1, 3, "CIRCLE") != 0) return;
  ELPSLN(nx, JQQYVL(ny), nr, nr, 0, 360, 0, 1, 0);
}

void ELLIPS(int nx, int ny, int na, int nb) {
  if (JQQLEV(1, 3, "ELLIPS") != 0) return;
  ELPSLN(nx, JQQYVL(ny), na, nb, 0, 360, 0, 1, 0);
}

void ARCELL(int nx, int ny, int na, int nb, real alpha, real beta, real theta) {
  if (JQQLEV(1, 3, "ARCELL") != 0) return;
  ELPSLN(nx, JQQYVL(ny), na, nb, alpha, beta, theta, 1, 0);
}

void CIRCSP(int n) {
  CHKINI("CIRCSP");  // acts at every level after the level warning
  if (JQQVAL(n, 1, 1000000) != 0) return;
  VELGLB.circleSpacing = static_cast<real>(n);
}

void CIRC3P(real x1, real y1, real x2, real y2, real x3, real y3, real& xm, real& ym, real& r) {
  JQQLEV(0, 3, "CIRC3P");
  if (!finite({x1, y1, x2, y2, x3, y3})) return;
  const real ax = x2 - x1, ay = y2 - y1, bx = x3 - x1, by = y3 - y1;
  const real d = ax * by - ay * bx;
  if (!(std::fabs(d) >= VELGLB.epsilon)) {
    QQSERR("Points are collinear");
    WARNIN(101);
    return;
  }
  const real a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  const real dx = static_cast<real>(0.5) / d * (by * a2 - ay * b2);
  const real dy = static_cast<real>(0.5) / d * (ax * b2 - bx * a2);
  xm = x1 + dx;
  ym = y1 + dy;
  r = std::sqrt(dx * dx + dy * dy);
}

void RLCIRC(real xm, real ym, real r) {
  if (JQQLEV(2, 3, "RLCIRC") != 0) return;
  userFigure({xm, xm + r}, {ym, ym}, xm, ym, circleAxes(xm, ym, r), 0, 360, 0, 0);
}

void RLELL(real xm, real ym, real a, real b) {
  if (JQQLEV(2, 3, "RLELL") != 0) return;
  userFigure({xm, xm + a}, {ym, ym + b}, xm, ym, [&](real px, real py, real& da, real& db) {
    if (polarAxes()) {
      da = VELGLB.axisScaleX * a;
      db = VELGLB.axisScaleX * b;
    } else {
      real qx, qy;
      QQPOS2(xm + a, ym + b, qx, qy);
      da = qx - px;
      db = qy - py;
    }
  }, 0, 360, 0, 0);
}

void RLARC(real xm, real ym, real a, real b, real alpha, real beta, real theta) {
  if (JQQLEV(2, 3, "RLARC") != 0) return;
  userFigure({xm, xm + a, xm}, {ym, ym, ym + b}, xm, ym, [&](real px, real py, real& da, real& db) {
    if (polarAxes()) {
      da = VELGLB.axisScaleX * a;
      db = VELGLB.axisScaleX * b;
    } else {
      real qx, qy;
      QQPOS2(xm + a, ym, qx, qy);
      da = qx - px;
      QQPOS2(xm, ym + b, qx, qy);
      db = qy - py;
    }
  }, alpha, beta, theta, 0);
}

void RLPIE(real xm, real ym, real r, real alpha, real beta) {
  if (JQQLEV(2, 3, "RLPIE") != 0) return;
  userFigure({xm, xm + r}, {ym, ym}, xm, ym, circleAxes(xm, ym, r), alpha, beta, 0, 1);
}

}  // namespace vel
