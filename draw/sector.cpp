#include "draw/sector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/hatch.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/hpgl.h"
#include "output/postscript.h"

namespace vel {

namespace {

constexpr int kMaxPoints = 800;
constexpr real kFullTurn = 360;

// Angles of many turns are brought within one turn first, keeping the span,
// so that the one-degree steps always end: in single precision a degree is
// below one ulp of 1e8.
void reduce(real& alpha, real& beta) {
  if (std::fabs(alpha) <= 4 * kFullTurn) return;
  const real span = beta - alpha;
  alpha = std::fmod(alpha, kFullTurn);
  beta = alpha + span;
}

// At most one turn from a start within one turn, before any branch passes
// the angles on: a record of 1e38 degrees has its reader draw 1e35 turns.
// Angles that need neither stay exactly as given.
void oneTurn(real& alpha, real& beta) {
  const double span = 1.0 * beta - 1.0 * alpha;
  const bool wide = span > kFullTurn, far = std::fabs(alpha) > 4 * kFullTurn;
  if (!wide && !far) return;
  const double start = far ? std::fmod(1.0 * alpha, 1.0 * kFullTurn) : alpha;
  alpha = static_cast<real>(start);
  beta = static_cast<real>(start + std::min<double>(span, kFullTurn));
}

// Whether the sector lies wholly inside the clip rectangle: its box is
// spanned by the ends of both arcs and the outer arc's points at multiples
// of 90 degrees between them.
bool insideClipRectangle(real x, real y, int nr1, int nr2, real alpha, real beta) {
  const VelGlobal& g = VELGLB;
  if (g.circleClipOn == 1) return false;
  reduce(alpha, beta);
  const real r1 = static_cast<real>(nr1), r2 = static_cast<real>(nr2);
  real xMin = x, xMax = x, yMin = y, yMax = y;
  auto add = [&](real degrees, real r) {
    const real t = degrees * g.degreesToRadians;
    const real px = x + r * std::cos(t), py = y - r * std::sin(t);
    xMin = std::min(xMin, px);
    xMax = std::max(xMax, px);
    yMin = std::min(yMin, py);
    yMax = std::max(yMax, py);
  };
  if (beta - alpha >= kFullTurn) {
    for (int k = 0; k < 4; ++k) add(static_cast<real>(90 * k), r2);
  } else {
    add(alpha, r1);
    add(alpha, r2);
    add(beta, r1);
    add(beta, r2);
    real a = std::ceil(alpha / 90) * 90;
    for (int k = 0; k < 5 && a <= beta; ++k, a += 90) add(a, r2);
  }
  return xMin >= static_cast<real>(g.clipXMin) && xMax <= static_cast<real>(g.clipXMax) &&
         yMin >= static_cast<real>(g.clipYMin) && yMax <= static_cast<real>(g.clipYMax);
}

// The "sec" record: device centre and radii, angles counter-clockwise on the
// paper (90 degrees more on a turned page), the colour's bytes.
void postScriptSector(real x, real y, int nr1, int nr2, real alpha, real beta, const DeviceColour& c) {
  const VelGlobal& g = VELGLB;
  const real d = g.deviceScale;
  QQSTRK();
  DRWPSC(0, 0, kPenFlush);
  const int r1 = nint(d * static_cast<real>(nr1)), r2 = nint(d * static_cast<real>(nr2));
  if (pageTurnedOnPaper())
    psSectorRecord(nint(d * y), nint(d * x), r1, r2, alpha + 90, beta + 90, c.r, c.g, c.b);
  else
    psSectorRecord(nint(d * x), nint(d * (static_cast<real>(g.pageExtentY) - y)), r1, r2, alpha, beta, c.r, c.g,
                   c.b);
}

// The polygon of both arcs in one-degree steps, filled with plain spans 2
// plot units apart in the sector's colour.
void generalSector(real x, real y, int nr1, int nr2, real alpha, real beta, int ncol) {
  VelGlobal& g = VELGLB;
  real e = beta - alpha > kFullTurn ? alpha + kFullTurn : beta;
  reduce(alpha, e);
  const real k = g.degreesToRadians;
  const real a = alpha * k;
  e *= k;
  const real r1 = static_cast<real>(nr1), r2 = static_cast<real>(nr2);
  real px[kMaxPoints], py[kMaxPoints];
  int n = 0;
  auto add = [&](real t, real r) {
    px[n] = x + r * std::cos(t);
    py[n] = y - r * std::sin(t);
    ++n;
  };
  real t = a;
  do {
    add(t, r2);
    t += k;
  } while (t <= e && n < kMaxPoints / 2 - 1);
  add(e, r2);
  if (nr1 <= 0) {
    px[n] = x;
    py[n++] = y;
  } else {
    t = e;
    do {
      add(t, r1);
      t -= k;
    } while (t >= a && n < kMaxPoints - 1);
    add(a, r1);
  }
  const int remembered = g.currentColour;
  changeColour(ncol);
  fillSolid(n, px, py, 2, SolidEdge::Outlined);
  changeColour(remembered);
}

}  // namespace

void SECTOR(int nx, int ny, int nr1, int nr2, real alpha, real beta, int ncol) {
  if (JQQLEV(1, 3, "SECTOR") != 0) return;
  if (nr2 <= 0) {
    WARNI1(51, nr2);
    if (nr1 < 0) WARNI1(1, nr1);
    return;
  }
  if (nr1 < 0) {
    WARNI1(1, nr1);
    return;
  }
  if (!std::isfinite(alpha) || !std::isfinite(beta)) {
    WARNIN(2);
    return;
  }
  VelGlobal& g = VELGLB;
  if (beta - alpha < g.epsilon) {
    WARNIN(8);
    return;
  }
  if (nr1 > nr2) {
    WARNIN(7);
    return;
  }
  if (ncol < 0) {
    WARNI1(2, ncol);
    return;
  }
  // A ring of no width encloses nothing: its arcs out and back cancel on
  // the scan lines, and a device's own fill would paint the arc.
  if (nr1 == nr2) return;
  oneTurn(alpha, beta);
  const int yv = JQQYVL(ny);
  const real x = static_cast<real>(nx) + static_cast<real>(g.originX);
  const real y = static_cast<real>(yv) + static_cast<real>(g.originY);
  const DeviceColour c = deviceColourOf(ncol);
  const int code = g.deviceCode;
  if (code >= 301 && code <= 400) {
    QQSTRK();
    KDARC(nx, yv, nr2, nr1, beta, alpha, c.index % 10);
  } else if (code >= 501 && code <= 600 && code != 511 && !pointsArePlaced() && !scanLinesReachBeyondEdges() &&
             insideClipRectangle(x, y, nr1, nr2, alpha, beta)) {
    // The record draws a flat, unturned sector: on a plane or through the
    // transformation the sector is the polygon of its arcs, and where a wide
    // pen's scan lines reach beyond its edges, the polygon stroked with it.
    postScriptSector(x, y, nr1, nr2, alpha, beta, c);
  } else {
    generalSector(x, y, nr1, nr2, alpha, beta, ncol);
  }
}

void RLSEC(real x, real y, real r1, real r2, real alpha, real beta, int ncol) {
  if (JQQLEV(2, 3, "RLSEC") != 0) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r1) || !std::isfinite(r2)) return;
  real px, py;
  QQREL2(x, y, px, py);
  if (!std::isfinite(px) || !std::isfinite(py)) return;
  const int nx = roundHalfUp(px), ny = roundHalfUp(py);
  auto radius = [nx](real r) {
    const long long d = std::llabs(static_cast<long long>(nx) - NXPOSN(r));
    return static_cast<int>(std::min<long long>(d, 2147483647LL));
  };
  const int nr1 = radius(x + r1), nr2 = radius(x + r2);
  // The centre is a plot point already: no page-origin mirror.
  VelGlobal& g = VELGLB;
  g.internalCoordinatesOn = 1;
  SECTOR(nx, ny, nr1, nr2, alpha, beta, ncol);
  g.internalCoordinatesOn = 0;
}

}  // namespace vel
