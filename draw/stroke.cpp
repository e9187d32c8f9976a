#include "draw/stroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "axes/axis_services.h"
#include "control/level.h"
#include "control/velglb.h"
#include "draw/clip.h"
#include "draw/fill_window.h"
#include "draw/line_body.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/shield_filter.h"
#include "draw/solid_fill.h"
#include "output/dispatcher.h"
#include "output/driver_start.h"

namespace vel {

namespace {

constexpr real kFullTurn = static_cast<real>(6.28319);
// A polyline whose ends are closer than this in x and in y is closed.
constexpr real kClosedTolerance = static_cast<real>(0.5);

struct Point {
  real x, y;
};

inline bool samePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// Direction of a segment: the angle (y counted upwards), the unit direction on
// the page and the unit normal to its left.
struct Direction {
  real angle, dx, dy, mx, my;
};

inline Direction direction(Point a, Point b) {
  const real t = QQATAN(a.y - b.y, b.x - a.x);
  const real sn = std::sin(t);
  const real cs = std::cos(t);
  return {t, cs, -sn, -sn, -cs};
}

// The same without the angle, which only a SHARP joint asks for: the unit
// direction of a segment of no length is the one the angle gives it.
inline Direction unitDirection(Point a, Point b) {
  const real dx = b.x - a.x, dy = b.y - a.y;
  const real len = std::sqrt(dx * dx + dy * dy);
  if (!(len > 0 && len <= std::numeric_limits<real>::max())) return direction(a, b);
  return {0, dx / len, dy / len, dy / len, -dx / len};
}

inline Point along(Point p, const Direction& d, real ext, real hw) {
  return {p.x + ext * d.dx + hw * d.mx, p.y + ext * d.dy + hw * d.my};
}

inline void clip(Point a, Point b) { CLIP2D(a.x, a.y, b.x, b.y); }

// Whether the box, grown by reach, meets the clipping window. A box of
// points that are not numbers meets nothing; an infinite one may.
bool boxReachesWindow(real lox, real loy, real hix, real hiy, real reach) {
  if (std::isnan(lox) || std::isnan(loy) || std::isnan(hix) || std::isnan(hiy)) return false;
  real xmin, ymin, xmax, ymax;
  clipBounds(xmin, ymin, xmax, ymax);
  const bool apart = hix + reach < xmin || lox - reach > xmax || hiy + reach < ymin || loy - reach > ymax;
  return !apart;
}

inline void moveIfInside(Point p) {
  if (JQQCLP(p.x, p.y) == 0) XJDRAW(p.x, p.y, kPenMove);
}

// The vertices one side of an outline walks along. Side 1 runs forward over
// the polyline, side 2 backward; a closed polyline starts each side with its
// closing segment, and a continued piece puts the point before its first
// point in front (side 1) or behind (side 2).
struct Vertices {
  const real* x;
  const real* y;
  int n;
  bool backward;
  bool closed;
  bool leadIn;
  Point lead;

  int count() const { return closed ? n + 1 : n + (leadIn ? 1 : 0); }
  Point at(int i) const {
    int k;
    if (closed) {
      k = backward ? (i == 0 ? 1 : n - i) : (i == 0 ? n - 2 : i - 1);
    } else if (!backward) {
      if (leadIn) {
        if (i == 0) return lead;
        k = i - 1;
      } else {
        k = i;
      }
    } else {
      if (i >= n) return lead;
      k = n - 1 - i;
    }
    return {x[k], y[k]};
  }
};

// How a side begins or ends: with a cap of the current mode, flat at the
// vertex (the polyline goes on in the next piece), at a joint whose other
// segment belongs to the piece before, or closing on itself.
enum class End { Cap, Flat, Joint, Closed };

struct Outline {
  real hw;   // half-width, plot units
  real ext;  // extension beyond the end points (LONG caps)
  int capMode;
  int joinMode;
  real width;
  real miterLimit;
};

// How far in pixels the filled body of a wide line reaches beyond its width
// on each side. The outermost outline, drawn a pixel wide between points
// rounded to pixels, reached about as far: the line keeps its width.
constexpr real kBodyRim = static_cast<real>(0.4);

// Whether the joint between the directions d1 and d2 is mitered, as the
// outline decides it: SHARP joins within the miter limit.
bool mitered(const Direction& d1, const Direction& d2, const Outline& o) {
  if (o.joinMode != 0) return false;
  real delta = kPi - d1.angle + d2.angle;
  if (delta < 0) {
    delta += kFullTurn;
  } else if (delta > kFullTurn) {
    delta -= kFullTurn;
  }
  const real h = delta <= kPi ? delta / 2 : kPi - delta / 2;
  const real length = std::fabs(h) <= VELGLB.epsilon ? o.width : o.width / std::sin(h);
  return !(length > o.miterLimit * o.width);
}

// Draws one side. For side 1 of an open outline, start is set to its first
// point; side 2 begins with the edge from `from` (the end of side 1). Returns
// the point where the side ends.
Point walkSide(const Vertices& v, End startKind, End endKind, const Outline& o, bool firstSide, Point from,
               Point& start) {
  const int last = v.count() - 1;
  const real hw = o.hw;
  Point p0 = v.at(0);
  Point p1 = v.at(1);
  Direction d = direction(p0, p1);
  Point lineA = along(p0, d, 0, hw);  // the current offset segment
  Point lineB = along(p1, d, 0, hw);
  Point pen{};                        // where the outline stands
  switch (startKind) {
    case End::Cap: pen = along(p0, d, -o.ext, hw); break;
    case End::Flat: pen = lineA; break;
    case End::Joint: pen = lineB; break;
    case End::Closed: break;
  }
  if (startKind != End::Closed) {
    if (firstSide) {
      start = pen;
      moveIfInside(pen);
    } else {
      clip(from, pen);  // the end edge from side 1 to side 2
    }
  }

  for (int j = 1; j < last; ++j) {
    const Point pj = v.at(j);
    const Point pn = v.at(j + 1);
    const Direction d2 = direction(pj, pn);
    const Point c = along(pj, d2, 0, hw);
    const Point e = along(pn, d2, 0, hw);
    const bool miter = mitered(d, d2, o);
    Point m = c;
    if (miter) {
      const real x1[2] = {lineA.x, lineB.x}, y1[2] = {lineA.y, lineB.y};
      const real x2[2] = {c.x, e.x}, y2[2] = {c.y, e.y};
      int flag = 0;
      QQCUT2(x1, y1, x2, y2, m.x, m.y, flag);
      if (flag != 1) m = c;
    }
    if (startKind == End::Closed && j == 1) {
      // The piece before the first joint is drawn last, by the closing edge.
      start = miter ? m : lineB;
      moveIfInside(start);
      if (!miter) clip(lineB, c);
      pen = miter ? m : c;
    } else if (miter) {
      clip(pen, m);
      pen = m;
    } else {
      if (!samePoint(pen, lineB)) clip(pen, lineB);
      clip(lineB, c);
      pen = c;
    }
    lineA = c;
    lineB = e;
    d = d2;
  }

  Point end = pen;
  switch (endKind) {
    case End::Cap: {
      const Point pe = v.at(last);
      end = along(pe, d, o.ext, hw);
      clip(pen, end);
      if (o.capMode == 1) QQLCAP(pe.x, pe.y, hw, d.angle, end.x, end.y);
      break;
    }
    case End::Flat:
      end = lineB;
      clip(pen, end);
      break;
    case End::Joint:
      // Stop where the segment of the piece before begins.
      end = lineA;
      if (!samePoint(pen, end)) clip(pen, end);
      break;
    case End::Closed:
      clip(pen, start);
      end = start;
      break;
  }
  return end;
}

// Fills the strip between the offsets lo < hi (along the left normal of each
// segment) of the polyline's segments on the devices that fill the body of
// wide lines (LineBody): the band along every segment and, where the line
// turns away from an edge of the strip that lies off the polyline, the
// wedge that closes that edge round the joint. For the body of a line drawn
// wide (body: lo = -hw - rim, hi = hw + rim) that wedge is the miter or the
// bevel that the outlines of the other devices draw, and the caps are
// filled as they draw them, grown by the same rim. A segment that the piece
// before owns (a joint start) gets no band; its joint is filled.
void fillStrip(const Vertices& v, End startKind, End endKind, const Outline& o, real lo, real hi, bool body,
               real rim) {
  LineBody strip;
  const int last = v.count() - 1;
  const real hw = o.hw;
  // A round cap has an arc only where QQLCAP draws one.
  const bool roundCaps = body && o.capMode == 1 && truncInt(kPi * hw / static_cast<real>(2.5)) >= 3;
  const real ext = body ? o.ext + rim : 0;
  const bool sharp = body && o.joinMode == 0;  // the miter test takes the angles
  Point p0 = v.at(0);
  Direction d{};
  real qx[4], qy[4];
  auto put = [&](int i, Point p) {
    qx[i] = p.x;
    qy[i] = p.y;
  };
  for (int j = 0; j < last; ++j) {
    const Point p1 = v.at(j + 1);
    const Direction d2 = sharp ? direction(p0, p1) : unitDirection(p0, p1);
    if (j > 0) {
      // The wedge at p0 on the side the line turns away from.
      const real turn = d2.dx * d.mx + d2.dy * d.my;
      const real side = turn > 0 ? lo : turn < 0 ? hi : 0;
      if (side != 0 && (side < 0) == (turn > 0)) {
        const real dot = d.mx * d2.mx + d.my * d2.my;
        put(0, p0);
        put(1, along(p0, d, 0, side));
        int n = 2;
        if (body && dot > -1 + static_cast<real>(1e-9) && mitered(d, d2, o)) {
          const real f = side / (1 + dot);
          put(n++, Point{p0.x + f * (d.mx + d2.mx), p0.y + f * (d.my + d2.my)});
        }
        put(n++, along(p0, d2, 0, side));
        strip.convex(qx, qy, n);
      }
    }
    if (j > 0 || startKind != End::Joint) {
      const real e0 = j == 0 && startKind == End::Cap ? ext : 0;
      const real e1 = j == last - 1 && endKind == End::Cap ? ext : 0;
      put(0, along(p0, d2, -e0, hi));
      put(1, along(p1, d2, e1, hi));
      put(2, along(p1, d2, e1, lo));
      put(3, along(p0, d2, -e0, lo));
      strip.convex(qx, qy, 4);
    }
    if (roundCaps && j == 0 && startKind == End::Cap) strip.halfDisc(p0.x, p0.y, hw + rim, -d2.dx, -d2.dy);
    if (roundCaps && j == last - 1 && endKind == End::Cap) strip.halfDisc(p1.x, p1.y, hw + rim, d2.dx, d2.dy);
    p0 = p1;
    d = d2;
  }
}

// Whether anything drawn for the polyline can reach the clipping window.
bool reachesWindow(const real* x, const real* y, int n, bool leadIn, Point lead, real rim) {
  real lox = x[0], hix = x[0], loy = y[0], hiy = y[0];
  for (int i = 1; i < n; ++i) {
    lox = std::fmin(lox, x[i]);
    hix = std::fmax(hix, x[i]);
    loy = std::fmin(loy, y[i]);
    hiy = std::fmax(hiy, y[i]);
  }
  if (leadIn) {
    lox = std::fmin(lox, lead.x);
    hix = std::fmax(hix, lead.x);
    loy = std::fmin(loy, lead.y);
    hiy = std::fmax(hiy, lead.y);
  }
  return boxReachesWindow(lox, loy, hix, hiy, strokeReach(/*withJoins=*/true) + rim);
}

// A point that repeats the one before makes no segment: the join there
// goes from the segment before to the one after, as the devices that draw
// widths themselves join them, not round a direction of its own (a bar of
// height 0 got a point at each end of its outline). The points without the
// repeats, in x and y, and their number; the polyline as it is when
// nothing repeats or a single point is left.
real onceX[2 * kPolylineCapacity], onceY[2 * kPolylineCapacity];

int withoutRepeats(const real*& x, const real*& y, int n) {
  if (n > 2 * kPolylineCapacity) return n;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (m > 0 && x[i] == onceX[m - 1] && y[i] == onceY[m - 1]) continue;
    onceX[m] = x[i];
    onceY[m] = y[i];
    ++m;
  }
  if (m == n || m < 2) return n;
  x = onceX;
  y = onceY;
  return m;
}

// The outlines of a line drawn wide in software round the polyline of n
// points: passes at growing half-widths, each a closed outline with the caps
// and joins of the current modes. startKind and endKind tell how an open
// polyline begins and ends; leadIn puts lead before its first point. A
// device that fills the body of the line (LineBody) gets it filled instead.
void drawOutlines(const real* x, const real* y, int n, int nw, bool closed, End startKind, End endKind, bool leadIn,
                  Point lead) {
  const VelGlobal& g = VELGLB;
  const bool body = fillsLineBodies();
  const real rim = body && g.deviceScale > 0 ? kBodyRim / g.deviceScale : 0;
  if (!reachesWindow(x, y, n, leadIn, lead, rim)) return;  // every outline would be clipped away
  n = withoutRepeats(x, y, n);
  const Vertices forward{x, y, n, false, closed, leadIn, lead};
  const Vertices backward{x, y, n, true, closed, leadIn, lead};

  Outline o{};
  o.capMode = g.lineCapMode;
  o.joinMode = g.lineJoinMode;
  o.width = static_cast<real>(g.lineWidth);
  o.miterLimit = g.miterLimit;
  if (body) {
    o.hw = static_cast<real>(nw) / 2 / g.unitFactor;
    o.ext = o.capMode == 2 ? o.hw : 0;
    const End start = closed ? End::Closed : startKind, end = closed ? End::Closed : endKind;
    fillStrip(forward, start, end, o, -o.hw - rim, o.hw + rim, true, rim);
    return;
  }
  // Outlines 0.15 mm apart; the outermost at half the width. On a page of
  // many more plot units brought to the same paper they lie 0.15 mm apart
  // on the paper: a pen of 2 mm there is thousands of tenths of a
  // millimetre in plot units, and an outline every 0.15 of them wrote as
  // many outlines for every stroke.
  int passes = (nw + 1) / 3;
  real step = static_cast<real>(1.5);
  if (const real shrink = plotUnitShrink(); shrink >= 2) {
    step *= shrink;
    passes = static_cast<int>(std::clamp(std::ceil(static_cast<double>(nw) / 2 / step), 1.0, static_cast<double>(passes)));
  }
  for (int k = 1; k <= passes; ++k) {
    const real tenths = k == passes ? static_cast<real>(nw) / 2 : step * static_cast<real>(k);
    o.hw = tenths / g.unitFactor;
    o.ext = o.capMode == 2 ? o.hw : 0;
    if (closed) {
      Point s1{}, s2{};
      walkSide(forward, End::Closed, End::Closed, o, true, Point{}, s1);
      walkSide(backward, End::Closed, End::Closed, o, true, Point{}, s2);
    } else {
      Point start{};
      const Point e1 = walkSide(forward, startKind, endKind, o, true, Point{}, start);
      const Point e2 = walkSide(backward, endKind, startKind, o, false, e1, start);
      clip(e2, start);  // the edge across the start
    }
  }
}

// The width of a line drawn wide in software in 0.1 mm, or 0 when the
// stroker draws it thin.
int softwareWidth(int n) {
  const VelGlobal& g = VELGLB;
  if (g.lineWidth <= 1) return 0;
  const int nw = roundHalfUp(static_cast<real>(g.lineWidth) * g.unitFactor);
  return nw <= 1 || n == 1 ? 0 : nw;
}

// Whether the polyline ends where it began, as a closed figure.
bool closesOnItself(const real* x, const real* y, int n) {
  return n >= 3 && std::fabs(x[0] - x[n - 1]) < kClosedTolerance && std::fabs(y[0] - y[n - 1]) < kClosedTolerance;
}

void thickPass(int n, bool continues) {
  const VelGlobal& g = VELGLB;
  const int nw = softwareWidth(n);
  if (nw == 0) return;
  const real* x = g.polylineX;
  const real* y = g.polylineY;
  const bool closed = closesOnItself(x, y, n);
  const bool leadIn = !closed && g.polylineContinuedOn == 1;
  const Point lead{g.polylineLeadInX, g.polylineLeadInY};
  drawOutlines(x, y, n, nw, closed, leadIn ? End::Joint : End::Cap, continues ? End::Flat : End::Cap, leadIn, lead);
}

// The pieces of the polyline whose centre line lies inside the clipping
// window, for the outlines drawn round them: at most two points per segment.
struct Piece {
  int first, count;
  End start, end;
  bool leadIn;
};
constexpr int kPiecePoints = 2 * kPolylineCapacity;
real pieceX[kPiecePoints], pieceY[kPiecePoints];
Piece pieces[kPolylineCapacity];

// The pieces of the polyline of n points whose centre line lies inside the
// clipping window, the first point outside being `outside`: their number.
int centrePieces(int n, bool continues, int outside) {
  const VelGlobal& g = VELGLB;
  const real* x = g.polylineX;
  const real* y = g.polylineY;
  const bool closed = closesOnItself(x, y, n);
  // A closed polyline is walked round from a point outside, so that each of
  // its pieces begins and ends where the window cuts it. Its last point is
  // its first one again.
  const int cycle = closed ? n - 1 : n;
  const int segments = closed ? cycle : n - 1;
  const int base = closed ? outside : 0;
  const bool leadIn = !closed && g.polylineContinuedOn == 1;
  int count = 0, used = 0;
  bool open = false;
  auto close = [&](End end) {
    if (!open) return;
    open = false;
    Piece& p = pieces[count - 1];
    p.end = end;
    if (p.count < 2) {  // a point: nothing to draw round
      used -= p.count;
      --count;
    }
  };
  auto append = [&](real px, real py) {
    Piece& p = pieces[count - 1];
    if (p.count > 0 && pieceX[used - 1] == px && pieceY[used - 1] == py) return;
    pieceX[used] = px;
    pieceY[used] = py;
    ++used;
    ++p.count;
  };
  for (int j = 0; j < segments; ++j) {
    const int a = (base + j) % cycle, b = (base + j + 1) % cycle;
    real x1 = x[a], y1 = y[a], x2 = x[b], y2 = y[b];
    bool startMoved = false, endMoved = false;
    if (!visibleSegment(x1, y1, x2, y2, startMoved, endMoved)) {
      close(End::Cap);
      continue;
    }
    if (startMoved) close(End::Cap);
    if (!open) {
      const bool first = !closed && j == 0 && !startMoved;
      pieces[count++] = Piece{used, 0, first && leadIn ? End::Joint : End::Cap, End::Cap, first && leadIn};
      open = true;
      append(x1, y1);
    }
    append(x2, y2);
    if (endMoved) close(End::Cap);
  }
  close(continues && !closed ? End::Flat : End::Cap);
  return count;
}

// The first point of the polyline outside the clipping window, -1 when all
// of it lies inside.
int firstOutside(int n) {
  const VelGlobal& g = VELGLB;
  for (int i = 0; i < n; ++i)
    if (JQQCLP(g.polylineX[i], g.polylineY[i]) != 0) return i;
  return -1;
}

// Within an axis system a line drawn wide in software is drawn as the devices
// that draw widths themselves draw it: its centre line is clipped to the axis
// system (where the centre of a thin line stops), and the outlines go round
// the pieces inside, each with its caps, out to where the pen may reach (the
// frame's outer edge). A line beyond the axis range leaves no outline inside.
void thickPassInPieces(int n, bool continues, AxisLineWindow& window) {
  const VelGlobal& g = VELGLB;
  const int nw = softwareWidth(n);
  if (nw == 0) return;
  const int outside = firstOutside(n);
  if (outside < 0) {
    // All of it inside: the polyline as it is.
    window.usePenWindow();
    thickPass(n, continues);
    return;
  }
  const int count = centrePieces(n, continues, outside);
  window.usePenWindow();
  const Point lead{g.polylineLeadInX, g.polylineLeadInY};
  for (int k = 0; k < count; ++k) {
    const Piece& p = pieces[k];
    drawOutlines(pieceX + p.first, pieceY + p.first, p.count, nw, false, p.start, p.end, p.leadIn, lead);
  }
}

// A thick curve (THKCRV, THKLIN, thick contours) is the same line drawn
// again and again, shifted sideways by 0, 1, -1, 2, -2 ... steps. On the
// devices that fill the body of wide lines, each shifted pass also fills the
// strip from itself a step back towards the unshifted line, so that the
// passes cover the curve's thickness without paper between them where
// rounding puts two neighbouring passes a diagonal step apart. The step is
// a plot unit or 0.1 mm, whichever is longer; no strip reaches past the
// unshifted line. Within an axis system the strips follow the pieces of the
// pass that the thin line draws.
void fillPassStrip(int n, bool continues, const AxisLineWindow& window) {
  const VelGlobal& g = VELGLB;
  const real o = g.parallelOffset;
  if (n < 2 || !(std::fabs(o) >= g.epsilon) || !fillsLineBodies()) return;
  const real uf = g.unitFactor > 0 ? g.unitFactor : 1;
  const real step = std::fmin(std::fabs(o), std::fmax(static_cast<real>(1), 1 / uf));
  // Outwards the strip reaches as far as the rounded pass may stray.
  const real out = g.deviceScale > 0 ? static_cast<real>(0.5) / g.deviceScale : 0;
  const real lo = o > 0 ? -step : -out, hi = o > 0 ? out : step;
  const Point lead{g.polylineLeadInX, g.polylineLeadInY};
  const int outside = window.clipsCentres() ? firstOutside(n) : -1;
  if (outside < 0) {
    const real* x = g.polylineX;
    const real* y = g.polylineY;
    const bool closed = closesOnItself(x, y, n);
    const bool leadIn = !closed && g.polylineContinuedOn == 1;
    const Vertices forward{x, y, n, false, closed, leadIn, lead};
    const End start = closed ? End::Closed : leadIn ? End::Joint : End::Flat;
    fillStrip(forward, start, closed ? End::Closed : End::Flat, Outline{}, lo, hi, false, 0);
    return;
  }
  const int count = centrePieces(n, continues, outside);
  for (int k = 0; k < count; ++k) {
    const Piece& p = pieces[k];
    const Vertices forward{pieceX + p.first, pieceY + p.first, p.count, false, false, p.leadIn, lead};
    fillStrip(forward, p.start == End::Joint ? End::Joint : End::Flat, End::Flat, Outline{}, lo, hi, false, 0);
  }
}

// The devices that draw widths themselves put caps on both ends of a path,
// where the outlines of a software wide line go round a polyline that
// closes on itself with a join at every corner, the first included. With a
// pen wide enough for caps and joins to differ visibly, such a polyline is
// handed to them from the middle of its longest edge round to it again (x,
// y then point to the points and m is returned): every corner is a join,
// and the caps lie within the stroke of the edge they end on, which is long
// enough to hold them wherever the pen is not wider than the figure (the
// square cap on the middle of a short edge at the tip of a flat ellipse
// stood out beyond its tip). Otherwise x, y and n are left as they are: the
// file of a thin pen stays as it was.
real closedX[kPolylineCapacity + 1], closedY[kPolylineCapacity + 1];

int closedFromEdge(int n, const real*& x, const real*& y) {
  const int code = VELGLB.deviceCode;
  if (!((code >= 501 && code <= 600) || code == 801) || !closesOnItself(x, y, n) || !scanLinesReachBeyondEdges())
    return n;
  // The longest edge; the last point stands for the first.
  int k = -1;
  real longest = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const real length = std::hypot(x[i + 1] - x[i], y[i + 1] - y[i]);
    if (length > longest) longest = length, k = i;
  }
  if (k < 0) return n;
  const real mx = (x[k] + x[k + 1]) / 2, my = (y[k] + y[k + 1]) / 2;
  int m = 0;
  closedX[m] = mx, closedY[m++] = my;
  for (int i = k + 1; i < n; ++i) closedX[m] = x[i], closedY[m++] = y[i];
  for (int i = 1; i <= k; ++i) closedX[m] = x[i], closedY[m++] = y[i];
  closedX[m] = mx, closedY[m++] = my;
  x = closedX;
  y = closedY;
  return m;
}

// PostScript and PDF paint a path whose points all coincide only with round
// caps: with square or no caps the direction of the caps is unknown, and a
// tiny island of a map, a coast that the raster draws as a dot, vanished.
// Such a polyline, whole (not a piece of a longer one that a full buffer
// cut), whose points the file writes as one point (PostScript rounds them
// to whole device units, PDF to hundredths), is handed to them as a segment
// through its first point, along the way it goes or else along x: as long
// as the file's numbers can tell with square caps, and as long as the pen
// is wide without caps, a dot of the pen's width. Otherwise x, y and n are
// left as they are.
real dotX[2], dotY[2];

int dotOfAPoint(int n, bool whole, const real*& x, const real*& y) {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (code < 501 || code > 600 || n < 2 || !whole || g.lineCapMode == 1 || !(g.deviceScale > 0)) return n;
  const real half = (code == 511 ? static_cast<real>(0.005) : static_cast<real>(0.5)) / g.deviceScale;
  real dx = 0, dy = 0, far = 0;
  for (int i = 1; i < n; ++i) {
    const real ex = x[i] - x[0], ey = y[i] - y[0];
    if (!(std::fabs(ex) < half && std::fabs(ey) < half)) return n;
    if (std::fabs(ex) + std::fabs(ey) > far) far = std::fabs(ex) + std::fabs(ey), dx = ex, dy = ey;
  }
  const real length = std::hypot(dx, dy);
  const real ux = length > 0 ? dx / length : 1, uy = length > 0 ? dy / length : 0;
  const real reach = g.lineCapMode == 0 ? std::fmax(penHalfWidth(), half) : half;
  dotX[0] = x[0] - reach * ux, dotX[1] = x[0] + reach * ux;
  dotY[0] = y[0] - reach * uy, dotY[1] = y[0] + reach * uy;
  if (!std::isfinite(dotX[0]) || !std::isfinite(dotX[1]) || !std::isfinite(dotY[0]) || !std::isfinite(dotY[1]))
    return n;
  x = dotX;
  y = dotY;
  return 2;
}

// While the writer cuts a fill's strokes at the window, the centre lines of
// a wide pen are clipped to the window grown by half the pen: a line just
// outside the window (the outline of a bar of height 0 on the axis line it
// stands on, the edge of an area along it) reaches into the window by the
// rest of its half width, as its body does on the raster, whose pixels stop
// at the window. The writer cuts off what lies beyond.
class FillPenReach {
 public:
  FillPenReach() {
    VelGlobal& g = VELGLB;
    const int code = g.deviceCode;
    if (!((code >= 501 && code <= 600) || code == 801) || g.lineClipOn == 1 || !fillStrokesCutAtWindow() ||
        !scanLinesReachBeyondEdges())
      return;
    const double reach = std::ceil(static_cast<double>(penHalfWidth()));
    if (!(reach > 0) || !std::isfinite(reach)) return;
    on_ = true;
    circle_ = g.circleClipOn == 1;
    if (circle_) {
      radius_ = g.clipRadius;
      g.clipRadius = static_cast<real>(std::fabs(static_cast<double>(radius_)) + reach);
      return;
    }
    const long long r = static_cast<long long>(std::fmin(reach, 4294967296.0));
    saved_[0] = g.clipXMin, saved_[1] = g.clipYMin, saved_[2] = g.clipXMax, saved_[3] = g.clipYMax;
    g.clipXMin = clampInt(0LL + saved_[0] - r);
    g.clipYMin = clampInt(0LL + saved_[1] - r);
    g.clipXMax = clampInt(0LL + saved_[2] + r);
    g.clipYMax = clampInt(0LL + saved_[3] + r);
  }
  ~FillPenReach() {
    if (!on_) return;
    VelGlobal& g = VELGLB;
    if (circle_) {
      g.clipRadius = radius_;
      return;
    }
    g.clipXMin = saved_[0], g.clipYMin = saved_[1], g.clipXMax = saved_[2], g.clipYMax = saved_[3];
  }
  FillPenReach(const FillPenReach&) = delete;
  FillPenReach& operator=(const FillPenReach&) = delete;

 private:
  bool on_ = false, circle_ = false;
  int saved_[4]{};
  real radius_ = 0;
};

}  // namespace

real penHalfWidth() {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const real uf = g.unitFactor > 0 ? g.unitFactor : 1;
  if (code >= 501 && code <= 600) {
    // PostScript and PDF: the width in 0.05 mm, never below 0.25 mm. PDF
    // strokes with that width on its paper whatever the size of a plot
    // unit there: on a page of more plot units brought to the same paper
    // its pen covers as many more of them.
    const real n = std::fabs(static_cast<real>(g.lineWidth));
    const real w = g.lineWidth < 0 ? std::max<real>(5, truncInt(2 * n * uf)) : 5;
    return code == 511 ? w / (4 * uf) / plotUnitSize() : w / (4 * uf);
  }
  if (code == 801) return g.deviceScale > 0 ? g.svgLineWidth / g.deviceScale / 2 : 0;
  return static_cast<real>(softwareWidth(2)) / 2 / uf;
}

real thinPenHalfWidth() {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const real thin = static_cast<real>(1.25) / (g.unitFactor > 0 ? g.unitFactor : 1);
  if (code == 511) return thin / plotUnitSize();  // on its paper, as its pen
  if (code >= 501 && code <= 600) return thin;
  if (code == 801) return g.deviceScale > 0 ? static_cast<real>(0.5) / g.deviceScale : 0;
  return 0;
}

real strokeReach(bool withJoins) {
  const VelGlobal& g = VELGLB;
  // Clipping tolerance and the rounding of device coordinates.
  constexpr real kSlack = 2;
  const int nw = softwareWidth(2);
  if (nw == 0) return kSlack;
  // The outermost outline lies at half the width; a LONG cap's corners at
  // that times the square root of 2, a miter tip at most the miter limit
  // times it from its vertex.
  const real hw = static_cast<real>(nw) / 2 / g.unitFactor;
  real factor = static_cast<real>(1.5);
  if (withJoins && g.lineJoinMode == 0 && g.miterLimit > factor) factor = g.miterLimit;
  return hw * factor + kSlack;
}

void clipBounds(real& xmin, real& ymin, real& xmax, real& ymax) {
  const VelGlobal& g = VELGLB;
  if (const PlaneWindow* w = currentPlaneWindow()) {
    xmin = *std::min_element(w->x, w->x + w->n);
    xmax = *std::max_element(w->x, w->x + w->n);
    ymin = *std::min_element(w->y, w->y + w->n);
    ymax = *std::max_element(w->y, w->y + w->n);
  } else if (g.circleClipOn == 1) {
    const real r = std::fabs(g.clipRadius);
    xmin = g.clipCentreX - r;
    xmax = g.clipCentreX + r;
    ymin = g.clipCentreY - r;
    ymax = g.clipCentreY + r;
  } else {
    xmin = static_cast<real>(g.clipXMin);
    ymin = static_cast<real>(g.clipYMin);
    xmax = static_cast<real>(g.clipXMax);
    ymax = static_cast<real>(g.clipYMax);
  }
}

namespace {

// Whether a circle can cross the clipping window: false when the window lies
// wholly outside it, or wholly inside it (the caps of very wide lines).
bool circleMeetsWindow(real xc, real yc, real r) {
  constexpr real kSlack = 2;  // the chords of the arc and the clipping tolerance
  if (std::isnan(xc) || std::isnan(yc) || std::isnan(r)) return false;
  real xmin, ymin, xmax, ymax;
  clipBounds(xmin, ymin, xmax, ymax);
  const real nx = std::fmax(std::fmax(xmin - xc, xc - xmax), 0);
  const real ny = std::fmax(std::fmax(ymin - yc, yc - ymax), 0);
  const real fx = std::fmax(std::fabs(xc - xmin), std::fabs(xc - xmax));
  const real fy = std::fmax(std::fabs(yc - ymin), std::fabs(yc - ymax));
  return !(std::hypot(nx, ny) > r + kSlack || std::hypot(fx, fy) < r - kSlack);
}

}  // namespace

void QQLCAP(real xc, real yc, real r, real angle, real& xp, real& yp) {
  const int k = truncInt(kPi * r / static_cast<real>(2.5));
  if (k < 3) return;  // too small for an arc: the caller's straight edge closes the end
  const real a0 = angle + kHalfPi;
  const real step = kPi / static_cast<real>(k + 1);
  if (!circleMeetsWindow(xc, yc, r)) {
    // All of the arc would be clipped away: only where it ends matters.
    const real phi = a0 - static_cast<real>(k) * step;
    xp = xc + r * std::cos(phi);
    yp = yc - r * std::sin(phi);
    return;
  }
  for (int i = 1; i <= k; ++i) {
    const real phi = a0 - static_cast<real>(i) * step;
    const real qx = xc + r * std::cos(phi);
    const real qy = yc - r * std::sin(phi);
    CLIP2D(xp, yp, qx, qy);
    xp = qx;
    yp = qy;
  }
}

void strokePolyline(bool continues) {
  VelGlobal& g = VELGLB;
  const int n = g.polylineCount;
  if (n > 0 && n <= kPolylineCapacity) {
    AxisLineWindow window;
    const FillPenReach reach;
    const real* x = g.polylineX;
    const real* y = g.polylineY;
    // Thin pass. The leading run of points inside the window needs no clipping.
    int m = closedFromEdge(n, x, y);
    m = dotOfAPoint(m, !continues && g.polylineContinuedOn != 1, x, y);
    int outside = JQQCLP(x[0], y[0]);
    if (outside == 0) XJDRAW(x[0], y[0], kPenMove);
    for (int i = 1; i < m; ++i) {
      if (outside == 0) outside = JQQCLP(x[i], y[i]);
      if (outside == 1) {
        CLIP2D(x[i - 1], y[i - 1], x[i], y[i]);
      } else {
        routeSegment(x[i - 1], y[i - 1], x[i], y[i]);
      }
    }
    x = g.polylineX;
    y = g.polylineY;
    fillPassStrip(n, continues, window);
    if (window.clipsCentres())
      thickPassInPieces(n, continues, window);
    else
      thickPass(n, continues);
    g.lastStrokedX = x[n - 1];
    g.lastStrokedY = y[n - 1];
    g.lastStrokedOn = 1;
  }
  g.polylineCount = 0;
  g.polylineContinuedOn = 0;
}

void QQSTRK() { strokePolyline(false); }

}  // namespace vel
