#include "draw/sector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/fill_shape.h"
#include "draw/hatch.h"
#include "draw/line_body.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/driver_start.h"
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

// Whether the sector, grown by reach, lies wholly inside the clip
// rectangle: its box is spanned by the ends of both arcs and the outer
// arc's points at multiples of 90 degrees between them.
bool insideClipRectangle(real x, real y, int nr1, int nr2, real alpha, real beta, real reach) {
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
  return xMin - reach >= static_cast<real>(g.clipXMin) && xMax + reach <= static_cast<real>(g.clipXMax) &&
         yMin - reach >= static_cast<real>(g.clipYMin) && yMax + reach <= static_cast<real>(g.clipYMax);
}

// The "sec" record: device centre and radii, angles counter-clockwise on the
// paper (90 degrees more on a turned page), the colour's bytes. A wide pen's
// sector is filled and stroked round its outline with the pen ("secp").
void postScriptSector(real x, real y, int nr1, int nr2, real alpha, real beta, const DeviceColour& c, bool stroked) {
  const VelGlobal& g = VELGLB;
  const real d = g.deviceScale;
  QQSTRK();
  DRWPSC(0, 0, kPenFlush);
  const int r1 = nint(d * static_cast<real>(nr1)), r2 = nint(d * static_cast<real>(nr2));
  if (pageTurnedOnPaper())
    psSectorRecord(nint(d * y), nint(d * x), r1, r2, alpha + 90, beta + 90, c.r, c.g, c.b, stroked);
  else
    psSectorRecord(nint(d * x), nint(d * (static_cast<real>(g.pageExtentY) - y)), r1, r2, alpha, beta, c.r, c.g,
                   c.b, stroked);
}

// How far beyond a sector the stroke of its outline with the PostScript pen
// can reach, in plot units: half the pen, and at a sharp corner the miter
// as long as PostScript's limit lets it be ("m cm setmiterlimit" is a ratio
// of m times the points of a device unit, at least 8 of them).
real postScriptPenReach() {
  const VelGlobal& g = VELGLB;
  const double half = penHalfWidth();
  double factor = 1.5;
  if (g.lineJoinMode == 0) {
    const double m = std::max(8.0, std::round(static_cast<double>(g.miterLimit) *
                                              std::max(5.0, 2.0 * std::fabs(static_cast<double>(g.lineWidth)))));
    factor = std::max(factor, 0.1417322835 * m);
  }
  const double reach = half * factor + 2;
  return std::isfinite(reach) ? static_cast<real>(reach) : std::numeric_limits<real>::max();
}

}  // namespace

// How far the polygon of a wide pen's sector may lie off its arcs, plot
// units of the page: a quarter of a pixel on a raster or window, 0.025 mm
// on the paper of the other formats. The sector reaches as far beyond its
// edges as the stroke of its outline with the pen, whose edges then lie as
// far off the stroke of the true arcs at most: nothing a printer or a
// screen shows. Steps of a degree at any radius made the outline of a ring
// of a few millimetres hundreds of corners, each drawn pass by pass in the
// formats that draw wide lines in software, and on the raster the joins
// of the tiny steps next to a corner reached out to a point.
double chordDepth() {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const bool pixels = code < 100 || (code >= 601 && code <= 700);
  if (pixels && g.deviceScale > 0) return 0.25 / static_cast<double>(g.deviceScale);
  const double uf = g.unitFactor > 0 ? g.unitFactor : 1;
  return 0.25 / uf / static_cast<double>(plotUnitSize());
}

// How many times longer than in plot units a radius r about (x, y) lies on
// the page where the points are placed (a 3-D plane, the user
// transformation): the longest of eight radii placed, and a quarter more
// for the perspective of a plane within them. Infinite where a point has
// no place.
double placedStretch(real x, real y, real r) {
  if (!pointsArePlaced() || !(r > 0)) return 1;
  real cx = x, cy = y;
  placePoint(cx, cy);
  double stretch = 0;
  for (int k = 0; k < 8; ++k) {
    const double t = k * 3.141592653589793 / 4;
    real px = x + static_cast<real>(r * std::cos(t)), py = y - static_cast<real>(r * std::sin(t));
    placePoint(px, py);
    const double s = std::hypot(static_cast<double>(px) - cx, static_cast<double>(py) - cy) / r;
    if (!std::isfinite(s)) return std::numeric_limits<double>::infinity();
    stretch = std::max(stretch, s);
  }
  return 1.25 * stretch;
}

namespace {

// The angle between the corners of an arc of radius r (plot units) of a
// wide pen's sector, radians: the stroke round a chord of the angle t lies
// off the stroke round the arc by at most max(r, h) t^2 / 8 (h half the
// pen), at the chord's middle and at the bevel or miter of its corners
// alike. Between a degree (the steps of the thin pen's sector) and 30
// degrees.
real arcStep(real r, double stretch, double depth) {
  constexpr double kDegree = 3.141592653589793 / 180, kLongest = 30 * kDegree;
  const double reach = std::max(stretch * static_cast<double>(r), static_cast<double>(penHalfWidth()));
  const double t = reach > 0 ? std::sqrt(8 * depth / reach) : kLongest;
  return static_cast<real>(std::isfinite(t) ? std::clamp(t, kDegree, kLongest) : kDegree);
}

// The polygon of both arcs, outer from alpha to beta, inner back (or the
// centre), in px, py; returns its number of corners. The thin pen's arcs go
// in one-degree steps; a wide pen's in as many equal steps as keep them
// within the chord depth of the true arcs.
int sectorPolygon(real x, real y, real r1, real r2, real alpha, real beta, bool wide, real* px, real* py) {
  const VelGlobal& g = VELGLB;
  real e = beta - alpha > kFullTurn ? alpha + kFullTurn : beta;
  reduce(alpha, e);
  const real k = g.degreesToRadians;
  const real a = alpha * k;
  e *= k;
  int n = 0;
  auto add = [&](real t, real r) {
    px[n] = x + r * std::cos(t);
    py[n] = y - r * std::sin(t);
    ++n;
  };
  if (wide) {
    // A whole turn ends on its first corner: the edges between the arcs
    // then run there and back, and bound nothing.
    const bool turn = beta - alpha >= kFullTurn;
    const double depth = chordDepth(), stretch = placedStretch(x, y, r2);
    auto arc = [&](real r, real from, real to) {
      const real span = std::fabs(to - from);
      const int steps = static_cast<int>(std::clamp<real>(std::ceil(span / arcStep(r, stretch, depth)), 1, 360));
      for (int j = 0; j < steps; ++j) add(from + (to - from) * static_cast<real>(j) / static_cast<real>(steps), r);
      if (turn) {
        px[n] = px[n - steps];
        py[n] = py[n - steps];
        ++n;
      } else {
        add(to, r);
      }
    };
    arc(r2, a, e);
    if (r1 <= 0) {
      px[n] = x;
      py[n++] = y;
    } else {
      arc(r1, e, a);
    }
    return n;
  }
  real t = a;
  do {
    add(t, r2);
    t += k;
  } while (t <= e && n < kMaxPoints / 2 - 1);
  add(e, r2);
  if (r1 <= 0) {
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
  return n;
}

// The polygon filled with plain spans 2 plot units apart in the sector's
// colour; with a wide pen it reaches half the pen beyond its edges.
void generalSector(real x, real y, int nr1, int nr2, real alpha, real beta, int ncol) {
  VelGlobal& g = VELGLB;
  real px[kMaxPoints], py[kMaxPoints];
  const int n = sectorPolygon(x, y, static_cast<real>(nr1), static_cast<real>(nr2), alpha, beta,
                              scanLinesReachBeyondEdges(), px, py);
  const int remembered = g.currentColour;
  changeColour(ncol);
  fillSolid(n, px, py, 2, SolidEdge::Outlined);
  changeColour(remembered);
}

// Whether the device draws a wide line pass by pass in software: neither
// strokes it itself (PostScript, EPS, PDF, SVG) nor fills its body (the
// raster and windows).
bool drawsWideLinesInPasses() {
  const int code = VELGLB.deviceCode;
  return !(code >= 501 && code <= 600) && code != 801 && !fillsLineBodies();
}

// A flat sector with a wide pen in the formats that draw wide lines in
// passes: the area that the sector and the stroke of its outline cover,
// filled as the thin pen fills. Passes of the pen round the outline cost a
// line for every corner of its arcs in every pass, many times the spans of
// the area. The area is, in pieces that may overlap:
// - the ring from half the pen inside the inner arc (from the centre where
//   the pen is wider than the inner radius) to half the pen outside the
//   outer arc, between the sector's angles: the arcs' strokes and the
//   sector itself;
// - where the pen is wider than the inner radius, the inner arc's stroke
//   beyond the centre: a slice of the rest of the pen, turned half a turn;
// - a partial ring's radial edges stroked (rectangles half a pen to either
//   side), and the joins of its corners outside: a bevel, or a miter where
//   the join is SHARP and the miter within its limit, as the passes join.
void coveredSector(real x, real y, int nr1, int nr2, real alpha, real beta, int ncol) {
  VelGlobal& g = VELGLB;
  const real h = penHalfWidth();
  const real r1 = static_cast<real>(nr1), r2 = static_cast<real>(nr2);
  const real k = g.degreesToRadians;
  real px[kMaxPoints], py[kMaxPoints];
  const int remembered = g.currentColour;
  changeColour(ncol);
  auto piece = [&](int n) { fillSolid(n, px, py, 2, SolidEdge::Bare); };
  piece(sectorPolygon(x, y, std::max<real>(r1 - h, 0), r2 + h, alpha, beta, false, px, py));
  if (beta - alpha < kFullTurn) {
    if (r1 > 0 && r1 < h) piece(sectorPolygon(x, y, 0, h - r1, alpha + 180, beta + 180, false, px, py));
    // Along the radius at angle t, and across it towards larger angles.
    auto radial = [&](real t, real& ux, real& uy, real& vx, real& vy) {
      ux = std::cos(t * k), uy = -std::sin(t * k);
      vx = uy, vy = -ux;
    };
    auto corner = [&](real cx, real cy, real ax, real ay, real bx, real by, bool miter) {
      px[0] = cx, py[0] = cy;
      px[1] = cx + h * ax, py[1] = cy + h * ay;
      int n = 2;
      if (miter) {
        const real f = h / (1 + ax * bx + ay * by);
        px[n] = cx + f * (ax + bx), py[n++] = cy + f * (ay + by);
      }
      px[n] = cx + h * bx, py[n++] = cy + h * by;
      piece(n);
    };
    // Within the miter limit: a corner whose sides meet at the angle a.
    auto mitered = [&](real a) { return g.lineJoinMode == 0 && 1 <= g.miterLimit * std::sin(a / 2); };
    const bool square = mitered(kPi / 2);
    for (const real side : {-1, 1}) {  // the edge at alpha, outside it towards smaller angles; at beta
      real ux, uy, vx, vy;
      radial(side < 0 ? alpha : beta, ux, uy, vx, vy);
      const real ox = x + r2 * ux, oy = y + r2 * uy, ix = x + r1 * ux, iy = y + r1 * uy;
      px[0] = ix + h * vx, py[0] = iy + h * vy;
      px[1] = ox + h * vx, py[1] = oy + h * vy;
      px[2] = ox - h * vx, py[2] = oy - h * vy;
      px[3] = ix - h * vx, py[3] = iy - h * vy;
      piece(4);
      corner(ox, oy, ux, uy, side * vx, side * vy, square);
      if (r1 > 0) corner(ix, iy, -ux, -uy, side * vx, side * vy, square);
    }
    const real span = (beta - alpha) * k;
    if (r1 <= 0 && span < kPi) {
      real ax, ay, bx, by, vx, vy;
      radial(alpha, ax, ay, vx, vy);
      ax = -vx, ay = -vy;
      radial(beta, bx, by, vx, vy);
      corner(x, y, ax, ay, vx, vy, mitered(span));
    }
  }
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
    return;
  }
  // The record draws a flat, unturned sector, stroked with a wide pen as its
  // polygon would be, where it lies inside the clip rectangle with its
  // reach: on a plane or through the transformation the sector is the
  // polygon of its arcs, cut to the window where it reaches beyond it.
  const bool wide = scanLinesReachBeyondEdges(), flat = !pointsArePlaced();
  const bool record = code >= 501 && code <= 600 && code != 511 && flat &&
                      insideClipRectangle(x, y, nr1, nr2, alpha, beta, wide ? postScriptPenReach() : 0);
  const bool covered = wide && flat && drawsWideLinesInPasses();
  if (wide && (record || covered)) {
    // A sector too thin to enclose an area shows nothing, as its polygon.
    real px[kMaxPoints], py[kMaxPoints];
    const int n = sectorPolygon(x, y, static_cast<real>(nr1), static_cast<real>(nr2), alpha, beta, true, px, py);
    if (enclosesNoArea(px, py, static_cast<size_t>(n))) return;
  }
  if (record) {
    // A whole turn whose hole the pen covers is a disc: Ghostscript left
    // a hole in the stroke of a circle narrower than the pen.
    const bool covers = wide && beta - alpha >= kFullTurn - static_cast<real>(0.01) &&
                        static_cast<real>(nr1) <= penHalfWidth();
    postScriptSector(x, y, covers ? 0 : nr1, nr2, alpha, beta, c, wide);
  } else if (covered) {
    coveredSector(x, y, nr1, nr2, alpha, beta, ncol);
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
