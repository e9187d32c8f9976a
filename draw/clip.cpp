#include "draw/clip.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_services.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "draw/fill_window.h"
#include "draw/plane.h"
#include "draw/shield_filter.h"
#include "draw/solid_fill.h"
#include "draw/stroke.h"
#include "graf3d/hidden_lines.h"
#include "output/dispatcher.h"

namespace vel {

namespace {

// Circular clipping: shortest segment, and accuracy of the boundary point.
constexpr real kCircleTolerance = static_cast<real>(0.1);
constexpr int kBisections = 20;
// Each pass moves one end onto an edge; a few passes settle every segment.
// The bound only guards against rounding that would move a point back and forth.
constexpr int kClipPasses = 16;

// Set where a line touched the window from outside without drawing, or
// broke at a point that lies nowhere: the pen is not where the next piece
// inside the window begins.
bool penAway = false;

inline bool insideCircle(real x, real y, real r) { return x * x + y * y <= r * r; }

// Set while the scan lines of an area are drawn (AreaScanLines).
bool areaScanLines = false;

[[maybe_unused]] const bool scanLinesResetRegistered = registerResetHook([] { areaScanLines = false; });

// Whether a segment whose ends both lie outside the clip circle is dropped
// rather than cut: a line of a round map, not the scan line of an area.
bool dropsLinesOutside(const VelGlobal& g) {
  return !areaScanLines && g.projectionCode >= 30 && g.projectionCode <= 39 && g.roundMapOn == 1;
}

// A point that is not a finite number lies nowhere (a user point that could
// not be converted comes as not a number): nothing of its segments is drawn.
inline bool nowhere(real x1, real y1, real x2, real y2) {
  return !(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2));
}

// The edge of the window that an end of a segment was moved onto, by its
// normal (either sense will do); none for an end that was not cut. `box`:
// a side of the rectangle, or of its image on a plane seen square on, where
// the writer's clip is a box (or, before a clip circle, none).
struct CutEdge {
  double nx = 0, ny = 0;
  bool box = false;
};

// The part of the segment inside the clip rectangle, its ends moved onto
// the edges where they lay outside (startMoved, endMoved set then, and the
// edges in startEdge, endEdge where given); false when none of it is.
bool partInRectangle(real& x1, real& y1, real& x2, real& y2, bool& startMoved, bool& endMoved,
                     CutEdge* startEdge = nullptr, CutEdge* endEdge = nullptr) {
  const VelGlobal& g = VELGLB;
  const int xmin = g.clipXMin, ymin = g.clipYMin, xmax = g.clipXMax, ymax = g.clipYMax;
  for (int pass = 0;; ++pass) {
    int ix1, iy1, n1, ix2, iy2, n2;
    CHKVAL(x1, y1, ix1, iy1, n1, xmin, ymin, xmax, ymax);
    CHKVAL(x2, y2, ix2, iy2, n2, xmin, ymin, xmax, ymax);
    if (n1 == 0 && n2 == 0) return true;
    if ((ix1 == ix2 && ix1 != 2) || (iy1 == iy2 && iy1 != 2)) return false;
    if (pass == kClipPasses) return false;
    const bool first = n1 != 0;
    real& px = first ? x1 : x2;
    real& py = first ? y1 : y2;
    startMoved = startMoved || first;
    endMoved = endMoved || !first;
    const int ix = first ? ix1 : ix2;
    if (CutEdge* e = first ? startEdge : endEdge) *e = ix == 1 || ix == 3 ? CutEdge{1, 0, true} : CutEdge{0, 1, true};
    moveOntoEdge(px, py, ix, first ? iy1 : iy2, x1, y1, x2, y2, xmin, ymin, xmax, ymax);
  }
}

// How the strokes end that PostScript, EPS, PDF and SVG cut at the window
// themselves while a fill is drawn (FillPenArea): half their width, and how
// far their caps reach beyond their ends (square caps, and the bands of
// solid scan lines); `round` for round caps.
struct StrokeEnds {
  double half = 0, cap = 0;
  bool round = false;
};

// The ends of the strokes cut at the window, or false where the writer
// does not cut them, or a wide pen's strokes are cut at the window grown
// by the pen (FillPenReach).
bool strokeEndsAtFillWindow(StrokeEnds& e) {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (!((code >= 501 && code <= 600) || code == 801) || g.lineClipOn == 1 || !fillStrokesCutAtWindow() ||
      scanLinesReachBeyondEdges())
    return false;
  double half = 0, cap = 0;
  const bool bands = spanBandsInForce(half, cap);
  if (!bands) {
    half = static_cast<double>(penHalfWidth());
    cap = g.lineCapMode == 2 ? half : 0;
  }
  if (!(std::isfinite(half) && half > 0 && std::isfinite(cap))) return false;
  e.half = half;
  e.cap = std::max(0.0, cap);
  e.round = !bands && g.lineCapMode == 1;
  return true;
}

// How far an end cut at the edge moves along the part (unit direction ux,
// uy), on past the edge where positive, back from it where negative.
//
// The writer's clip cuts the stroke at the edge of a circle or of a
// polygon exactly: the end runs on, so that what of the stroke's width lies
// inside reaches the edge. Where the stroke meets the edge aslant, one side
// of its end reaches it half the width times the tangent of the slant
// farther on than its centre line, less what a square cap covers; the
// window lies on one side of the edge (a circle within the tangent at the
// point cut), so nothing of the stroke inside it lies farther on.
//
// The clip of a box is another matter (and a side of the rectangle before
// a clip circle is cut by no clip of the writer's at all). Ghostscript paints the pixels that
// any clip's edge crosses whole, and pdftoppm those of a box; cairo (rsvg,
// and PDF in many viewers) leaves the clip of a box out where the stroke's
// box grown by half its width (0.7 times the width with square caps) ends
// within the pixels the clip's edge crosses. The window of fills lies in the
// inner half of the frame of the axis system, and those pixels are the
// frame's: a stroke that ran on painted them in its colour. There the end
// moves back so that the stroke ends inside the window, the corners of its
// end and its cap included: the cap's reach for a stroke square to the
// edge, farther where it meets the edge aslant.
double alongEdge(const CutEdge& edge, double ux, double uy, const StrokeEnds& e) {
  const double c = std::fabs(ux * edge.nx + uy * edge.ny);
  const double s = std::sqrt(std::fmax(0.0, 1 - c * c));
  if (edge.box) {
    if (!(c > 0)) return -HUGE_VAL;  // along the edge: no move keeps it inside
    return e.round ? -e.half / c : -(e.cap + e.half * s / c);
  }
  if (!(c > 0)) return HUGE_VAL;  // as far as the segment goes
  return std::max(0.0, e.half * s / c - e.cap);
}

// Moves the ends of the kept part (x1, y1)-(x2, y2) that the window cut
// along the segment (ox1, oy1)-(ox2, oy2) that it is a part of, where the
// writer cuts the strokes at the window (alongEdge): on no farther than the
// segment's ends; back only where the part is longer than both moves, else
// its ends stay.
void endsAtWindow(real& x1, real& y1, real& x2, real& y2, bool startMoved, bool endMoved, const CutEdge& startEdge,
                  const CutEdge& endEdge, real ox1, real oy1, real ox2, real oy2) {
  if (!startMoved && !endMoved) return;
  StrokeEnds e;
  if (!strokeEndsAtFillWindow(e)) return;
  const double dx = static_cast<double>(ox2) - ox1, dy = static_cast<double>(oy2) - oy1, len = std::hypot(dx, dy);
  if (!(len > 0) || !std::isfinite(len)) return;
  const double ux = dx / len, uy = dy / len;
  double m1 = startMoved ? alongEdge(startEdge, ux, uy, e) : 0;
  double m2 = endMoved ? alongEdge(endEdge, ux, uy, e) : 0;
  // On no farther than the segment goes.
  if (m1 > 0) m1 = std::fmin(m1, (static_cast<double>(x1) - ox1) * ux + (static_cast<double>(y1) - oy1) * uy);
  if (m2 > 0) m2 = std::fmin(m2, (static_cast<double>(ox2) - x2) * ux + (static_cast<double>(oy2) - y2) * uy);
  const double part = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
  if (!(part > std::fmax(0.0, -m1) + std::fmax(0.0, -m2) + kEdgeTolerance)) {
    m1 = std::fmax(m1, 0.0);
    m2 = std::fmax(m2, 0.0);
  }
  if (m1 != 0) x1 = static_cast<real>(x1 - ux * m1), y1 = static_cast<real>(y1 - uy * m1);
  if (m2 != 0) x2 = static_cast<real>(x2 + ux * m2), y2 = static_cast<real>(y2 + uy * m2);
}

// Draws the part of a segment that the window keeps, from (x1, y1) to
// (x2, y2); startMoved: its start was cut, and the pen stands elsewhere.
// The segment is (ox1, oy1)-(ox2, oy2).
void drawKeptPart(real x1, real y1, real x2, real y2, bool startMoved, bool endMoved, const CutEdge& startEdge,
                  const CutEdge& endEdge, real ox1, real oy1, real ox2, real oy2) {
  // A part that only touches the window, at an edge or a corner that a
  // line reaches from outside or leaves to it, draws nothing; when it came
  // from outside, the next piece inside starts with a move.
  if ((startMoved || endMoved || penAway) && std::fabs(x2 - x1) + std::fabs(y2 - y1) < kEdgeTolerance) {
    penAway = penAway || startMoved;
    return;
  }
  endsAtWindow(x1, y1, x2, y2, startMoved, endMoved, startEdge, endEdge, ox1, oy1, ox2, oy2);
  if (startMoved || penAway) XJDRAW(x1, y1, kPenMove);
  routeSegment(x1, y1, x2, y2);
}

void clipRectangle(real x1, real y1, real x2, real y2) {
  const real ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
  bool startMoved = false, endMoved = false;
  CutEdge startEdge, endEdge;
  if (!partInRectangle(x1, y1, x2, y2, startMoved, endMoved, &startEdge, &endEdge)) return;
  drawKeptPart(x1, y1, x2, y2, startMoved, endMoved, startEdge, endEdge, ox1, oy1, ox2, oy2);
}

// A round azimuthal map keeps its lines within its circle itself. Windows
// and rasters clip about a pixel inside that circle, which keeps fills off
// the outline but would lose the coasts along the rim that the vector
// formats draw: lines are clipped where those formats clip them.
real lineClipRadius(const VelGlobal& g) {
  const bool roundMap = g.projectionCode >= 30 && g.projectionCode <= 39 && g.roundMapOn == 1 && projectsOnMap();
  if (!roundMap || g.graceMargin != -1) return g.clipRadius;
  const real r = static_cast<real>(std::min(g.axisLengthX, g.axisLengthY)) / 2 - 1;
  return std::fmax(g.clipRadius, r);
}

// Where a segment with one end inside the circle of radius r about the
// origin (the first end when in1) crosses it, found by halving.
void crossingOfCircle(bool in1, real u1, real w1, real u2, real w2, real r, real& mu, real& mw) {
  real iu = in1 ? u1 : u2, iw = in1 ? w1 : w2;
  real ou = in1 ? u2 : u1, ow = in1 ? w2 : w1;
  mu = iu, mw = iw;
  for (int k = 0; k < kBisections; ++k) {
    mu = (iu + ou) * static_cast<real>(0.5);
    mw = (iw + ow) * static_cast<real>(0.5);
    const real dist = std::sqrt(mu * mu + mw * mw);
    if (std::fabs(dist - r) < kCircleTolerance) break;
    if (dist > r) {
      ou = mu;
      ow = mw;
    } else {
      iu = mu;
      iw = mw;
    }
  }
}

// The edge of the circle at the point (u, w) from its centre.
CutEdge radial(real u, real w) {
  const double r = std::hypot(static_cast<double>(u), static_cast<double>(w));
  return r > 0 ? CutEdge{u / r, w / r} : CutEdge{};
}

// The clip circle stands within the clip rectangle, the page or the window
// of CLPWIN: a segment is cut to the rectangle first, and what remains to
// the circle. A polar axis system whose circle reaches beyond the page is
// cut at the page as the axis rectangle of a Cartesian one is, and no point
// far beyond it reaches the circle's arithmetic.
void clipCircle(real x1, real y1, real x2, real y2) {
  const real ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
  bool startCut = false, endCut = false;
  CutEdge startEdge, endEdge;
  if (!partInRectangle(x1, y1, x2, y2, startCut, endCut, &startEdge, &endEdge)) return;
  const VelGlobal& g = VELGLB;
  const real cx = g.clipCentreX, cy = g.clipCentreY, r = lineClipRadius(g);
  const real u1 = x1 - cx, w1 = y1 - cy, u2 = x2 - cx, w2 = y2 - cy;
  const bool in1 = insideCircle(u1, w1, r);
  const bool in2 = insideCircle(u2, w2, r);
  if (in1 && in2) {
    drawKeptPart(x1, y1, x2, y2, startCut, endCut, startEdge, endEdge, ox1, oy1, ox2, oy2);
    return;
  }
  if (std::fabs(x1 - x2) + std::fabs(y1 - y2) < kCircleTolerance) {
    // Too short to cut, but a step that comes in still puts the pen at its
    // end: the next segment, inside, is drawn from there without a move.
    if (in2) {
      XJDRAW(x2, y2, kPenMove);
      penAway = false;
    }
    return;
  }
  if (!in1 && !in2) {
    if (dropsLinesOutside(g)) return;
    real xs[2], ys[2];
    int n = 0;
    CUTCRC(r, r, u1, w1, u2, w2, xs, ys, n);
    if (n < 2) return;
    const real loX = std::fmin(u1, u2), hiX = std::fmax(u1, u2);
    const real loY = std::fmin(w1, w2), hiY = std::fmax(w1, w2);
    for (int k = 0; k < 2; ++k) {
      if (!(xs[k] >= loX && xs[k] <= hiX && ys[k] >= loY && ys[k] <= hiY)) return;
    }
    // The chord may run against the segment: its ends run on along the
    // segment turned round then.
    const bool back = (xs[1] - xs[0]) * (u2 - u1) + (ys[1] - ys[0]) * (w2 - w1) < 0;
    drawKeptPart(xs[0] + cx, ys[0] + cy, xs[1] + cx, ys[1] + cy, true, true, radial(xs[0], ys[0]),
                 radial(xs[1], ys[1]), back ? ox2 : ox1, back ? oy2 : oy1, back ? ox1 : ox2, back ? oy1 : oy2);
    return;
  }
  // One end inside: halve towards the circle.
  real mu, mw;
  crossingOfCircle(in1, u1, w1, u2, w2, r, mu, mw);
  const real bx = mu + cx, by = mw + cy;
  if (in1) {
    drawKeptPart(x1, y1, bx, by, startCut, true, startEdge, radial(mu, mw), ox1, oy1, ox2, oy2);
  } else {
    drawKeptPart(bx, by, x2, y2, true, endCut, radial(mu, mw), endEdge, ox1, oy1, ox2, oy2);
  }
}

// The part t0 <= t <= t1 of the segment inside the plane's window (Cyrus
// and Beck), with the slack of the flat rectangle; false when none is.
bool partInPlaneWindow(const PlaneWindow& w, real x1, real y1, real x2, real y2, double& t0, double& t1,
                       CutEdge* startEdge = nullptr, CutEdge* endEdge = nullptr) {
  if (nowhere(x1, y1, x2, y2)) return false;
  if (w.turn == 0) return false;  // a window seen edge-on shows nothing
  t0 = 0;
  t1 = 1;
  // Both ends inside the window (which is convex): nothing to cut. Most
  // segments of a long curve are, and the window of a clip circle has many
  // edges.
  if (surelyInsidePlaneWindow(w, x1, y1) && surelyInsidePlaneWindow(w, x2, y2)) return true;
  const double o = w.turn;
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  for (int i = 0; i < w.n; ++i) {
    const int j = (i + 1) % w.n;
    const double ex = static_cast<double>(w.x[j]) - w.x[i], ey = static_cast<double>(w.y[j]) - w.y[i];
    // Inside where a + b t >= -slack.
    const double a = o * (ex * (static_cast<double>(y1) - w.y[i]) - ey * (static_cast<double>(x1) - w.x[i]));
    const double b = o * (ex * dy - ey * dx);
    // An edge that both ends lie inside of cuts nothing: the slack, which
    // takes a root, is reckoned only for the edges that may cut.
    if (b > 0 ? a >= 0 : b < 0 ? a + b >= 0 : a >= 0) continue;
    const double len = std::hypot(ex, ey), slack = kEdgeTolerance * len;
    if (b == 0) {
      if (a < -slack) return false;
      continue;
    }
    const double t = (-slack - a) / b;
    const CutEdge edge{ey / len, -ex / len};
    if (b > 0 && t > t0) {
      t0 = t;
      if (startEdge) *startEdge = edge;
    } else if (b < 0 && t < t1) {
      t1 = t;
      if (endEdge) *endEdge = edge;
    }
  }
  return t0 <= t1;
}

// Whether every edge of the plane's window runs along a side of the page,
// as where a rectangle lands on a plane seen square on: the writer's clip
// is a box then.
bool boxWindow(const PlaneWindow& w) {
  for (int i = 0; i < w.n; ++i) {
    const int j = (i + 1) % w.n;
    const double ex = static_cast<double>(w.x[j]) - w.x[i], ey = static_cast<double>(w.y[j]) - w.y[i];
    const double slack = kEdgeTolerance * std::hypot(ex, ey);
    if (!(std::fabs(ex) <= slack || std::fabs(ey) <= slack)) return false;
  }
  return true;
}

void clipPlaneWindow(const PlaneWindow& w, real x1, real y1, real x2, real y2) {
  double t0, t1;
  CutEdge startEdge, endEdge;
  if (!partInPlaneWindow(w, x1, y1, x2, y2, t0, t1, &startEdge, &endEdge)) return;
  if ((t0 > 0 || t1 < 1) && boxWindow(w)) startEdge.box = endEdge.box = true;
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  real sx = t0 > 0 ? static_cast<real>(x1 + t0 * dx) : x1, sy = t0 > 0 ? static_cast<real>(y1 + t0 * dy) : y1;
  real ex = t1 < 1 ? static_cast<real>(x1 + t1 * dx) : x2, ey = t1 < 1 ? static_cast<real>(y1 + t1 * dy) : y2;
  endsAtWindow(sx, sy, ex, ey, t0 > 0, t1 < 1, startEdge, endEdge, x1, y1, x2, y2);
  if (t0 > 0 || penAway) XJDRAW(sx, sy, kPenMove);
  routeSegment(sx, sy, ex, ey);
}

// The visible part of a segment against the clip circle, as clipCircle
// finds it.
bool visibleInCircle(real& x1, real& y1, real& x2, real& y2, bool& startMoved, bool& endMoved) {
  if (!partInRectangle(x1, y1, x2, y2, startMoved, endMoved)) return false;
  const VelGlobal& g = VELGLB;
  const real cx = g.clipCentreX, cy = g.clipCentreY, r = lineClipRadius(g);
  const real u1 = x1 - cx, w1 = y1 - cy, u2 = x2 - cx, w2 = y2 - cy;
  const bool in1 = insideCircle(u1, w1, r);
  const bool in2 = insideCircle(u2, w2, r);
  if (in1 && in2) return !((startMoved || endMoved) && std::fabs(x2 - x1) + std::fabs(y2 - y1) < kEdgeTolerance);
  if (std::fabs(x1 - x2) + std::fabs(y1 - y2) < kCircleTolerance) return false;
  if (!in1 && !in2) {
    if (dropsLinesOutside(g)) return false;
    real xs[2], ys[2];
    int n = 0;
    CUTCRC(r, r, u1, w1, u2, w2, xs, ys, n);
    if (n < 2) return false;
    const real loX = std::fmin(u1, u2), hiX = std::fmax(u1, u2);
    const real loY = std::fmin(w1, w2), hiY = std::fmax(w1, w2);
    for (int k = 0; k < 2; ++k) {
      if (!(xs[k] >= loX && xs[k] <= hiX && ys[k] >= loY && ys[k] <= hiY)) return false;
    }
    // In the segment's own direction.
    const bool swap = (xs[1] - xs[0]) * (u2 - u1) + (ys[1] - ys[0]) * (w2 - w1) < 0;
    x1 = xs[swap ? 1 : 0] + cx, y1 = ys[swap ? 1 : 0] + cy;
    x2 = xs[swap ? 0 : 1] + cx, y2 = ys[swap ? 0 : 1] + cy;
    startMoved = endMoved = true;
    return std::fabs(x2 - x1) + std::fabs(y2 - y1) >= kCircleTolerance;
  }
  real mu, mw;
  crossingOfCircle(in1, u1, w1, u2, w2, r, mu, mw);
  if (in1) {
    x2 = mu + cx, y2 = mw + cy;
    endMoved = true;
  } else {
    x1 = mu + cx, y1 = mw + cy;
    startMoved = true;
  }
  return true;
}

}  // namespace

AreaScanLines::AreaScanLines() : on_(VELGLB.circleClipOn == 1 && dropsLinesOutside(VELGLB)) {
  if (!on_) return;
  QQSTRK();  // the lines before are lines still
  areaScanLines = true;
}

AreaScanLines::~AreaScanLines() {
  if (!on_) return;
  QQSTRK();
  areaScanLines = false;
}

void routeSegment(real x1, real y1, real x2, real y2) {
  penAway = false;
  const VelGlobal& g = VELGLB;
  if (g.hiddenLineOn == 1) {
    DHLINE(x1, y1, kPenMove);
    DHLINE(x2, y2, kPenDraw);
  } else if (g.shieldCount != 0) {
    QQBL01(x1, y1, x2, y2);
  } else {
    XJDRAW(x2, y2, kPenDraw);
  }
}

void CLIP2D(real x1, real y1, real x2, real y2) {
  if (nowhere(x1, y1, x2, y2)) {
    // The line breaks at a point that lies nowhere: it goes on with a move
    // at its next point that is drawn.
    penAway = true;
    return;
  }
  if (const PlaneWindow* w = currentPlaneWindow()) {
    clipPlaneWindow(*w, x1, y1, x2, y2);
  } else if (VELGLB.circleClipOn == 1) {
    clipCircle(x1, y1, x2, y2);
  } else {
    clipRectangle(x1, y1, x2, y2);
  }
}

bool visibleSegment(real& x1, real& y1, real& x2, real& y2, bool& startMoved, bool& endMoved) {
  startMoved = endMoved = false;
  if (nowhere(x1, y1, x2, y2)) return false;
  if (const PlaneWindow* w = currentPlaneWindow()) {
    double t0, t1;
    if (!partInPlaneWindow(*w, x1, y1, x2, y2, t0, t1)) return false;
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const real sx = x1, sy = y1;
    if (t0 > 0) {
      x1 = static_cast<real>(sx + t0 * dx), y1 = static_cast<real>(sy + t0 * dy);
      startMoved = true;
    }
    if (t1 < 1) {
      x2 = static_cast<real>(sx + t1 * dx), y2 = static_cast<real>(sy + t1 * dy);
      endMoved = true;
    }
    return !((startMoved || endMoved) && std::fabs(x2 - x1) + std::fabs(y2 - y1) < kEdgeTolerance);
  }
  if (VELGLB.circleClipOn == 1) return visibleInCircle(x1, y1, x2, y2, startMoved, endMoved);
  if (!partInRectangle(x1, y1, x2, y2, startMoved, endMoved)) return false;
  return !((startMoved || endMoved) && std::fabs(x2 - x1) + std::fabs(y2 - y1) < kEdgeTolerance);
}

real clipCircleRadius() { return lineClipRadius(VELGLB); }

int JQQCLP(real x, real y) {
  const VelGlobal& g = VELGLB;
  if (const PlaneWindow* w = currentPlaneWindow()) return insidePlaneWindow(*w, x, y) ? 0 : 1;
  if (g.circleClipOn == 1) {
    const real u = x - g.clipCentreX, w = y - g.clipCentreY;
    if (!insideCircle(u, w, lineClipRadius(g))) return 1;
  }
  // Written as "not inside", so that a point that is not a number is outside.
  // The clip circle stands within the rectangle.
  const bool inside = x >= static_cast<real>(g.clipXMin) - kEdgeTolerance &&
                      x <= static_cast<real>(g.clipXMax) + kEdgeTolerance &&
                      y >= static_cast<real>(g.clipYMin) - kEdgeTolerance &&
                      y <= static_cast<real>(g.clipYMax) + kEdgeTolerance;
  return inside ? 0 : 1;
}

void moveOntoEdge(real& px, real& py, int ix, int iy, real x1, real y1, real x2, real y2, int xmin, int ymin,
                  int xmax, int ymax) {
  if (ix == 1 || ix == 3) {
    const real edge = static_cast<real>(ix == 1 ? xmin : xmax);
    py = YCUT(x1, y1, x2, y2, edge);
    px = edge;
  } else {
    const real edge = static_cast<real>(iy == 1 ? ymin : ymax);
    px = XCUT(x1, y1, x2, y2, edge);
    py = edge;
  }
}

real XCUT(real x1, real y1, real x2, real y2, real y) {
  if (std::fabs(y2 - y1) < VELGLB.epsilon) return x1;
  return x1 + (y - y1) * (x2 - x1) / (y2 - y1);
}

real YCUT(real x1, real y1, real x2, real y2, real x) {
  if (std::fabs(x2 - x1) < VELGLB.epsilon) return y1;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

real QQATAN(real dy, real dx) {
  if (std::fabs(dx) > VELGLB.epsilon) return std::atan2(dy, dx);
  return dy < 0 ? static_cast<real>(-1.570796) : static_cast<real>(1.570796);
}

void CUTCRC(real a, real b, real x1, real y1, real x2, real y2, real* xs, real* ys, int& n) {
  const real e = VELGLB.epsilon;
  n = 0;
  if (std::fabs(x1 - x2) < kCircleTolerance) {
    const real h = b * b * (1 - x1 * x1 / (a * a));
    if (h < 0) return;
    const real s = std::sqrt(h);
    xs[0] = x1;
    xs[1] = x1;
    ys[0] = s;
    ys[1] = -s;
    n = std::fabs(h) < e ? 1 : 2;
    return;
  }
  if (std::fabs(y2 - y1) < kCircleTolerance) {
    const real h = a * a * (1 - y1 * y1 / (b * b));
    if (h < 0) return;
    const real s = std::sqrt(h);
    ys[0] = y1;
    ys[1] = y1;
    xs[0] = s;
    xs[1] = -s;
    n = std::fabs(h) < e ? 1 : 2;
    return;
  }
  const real t = (y2 - y1) / (x2 - x1);
  const real q = y1 - x1 * t;
  const real u = b * b + t * t * a * a;
  const real v = q * a * a * t / u;
  const real disc = v * v - (q * q * a * a - a * a * b * b) / u;
  if (disc < 0) return;
  const real s = std::sqrt(disc);
  xs[0] = s - v;
  xs[1] = -v - s;
  ys[0] = q + t * xs[0];
  ys[1] = q + t * xs[1];
  n = std::fabs(disc) < e ? 1 : 2;
}

}  // namespace vel
