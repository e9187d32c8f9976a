#include "draw/stroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "axes/axis_services.h"
#include "control/level.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/clip.h"
#include "draw/fill_window.h"
#include "draw/line_body.h"
#include "draw/line_style.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/shield_filter.h"
#include "draw/solid_fill.h"
#include "output/dispatcher.h"
#include "output/driver_start.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/svg.h"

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
  bool dot;  // a polyline whose points all coincide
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
  // A round cap has an arc only where QQLCAP draws one; a dot's is a disc.
  const bool roundCaps = body && o.capMode == 1 && (o.dot || truncInt(kPi * hw / static_cast<real>(2.5)) >= 3);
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

// One outline of a dot at half-width hw: the two caps of a segment of no
// length, whose direction is up the page, back to back. Round caps make a
// circle, square caps a square with its sides along the page; a round cap
// too small for an arc is drawn square, the nearest shape to a disc that
// the outline has.
void dotOutline(Point p, const Outline& o) {
  const real hw = o.hw;
  const bool arc = o.capMode == 1 && truncInt(kPi * hw / static_cast<real>(2.5)) >= 3;
  const real ext = arc ? 0 : hw;
  const Direction d = direction(p, p);
  const Point a = along(p, d, -ext, hw), b = along(p, d, ext, hw);
  const Point c = along(p, d, ext, -hw), e = along(p, d, -ext, -hw);
  moveIfInside(a);
  Point q = b;
  if (arc) {
    QQLCAP(p.x, p.y, hw, d.angle, q.x, q.y);
  } else {
    clip(a, b);
  }
  clip(q, c);
  q = e;
  if (arc) {
    QQLCAP(p.x, p.y, hw, d.angle + kPi, q.x, q.y);
  } else {
    clip(c, e);
  }
  clip(q, a);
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
// A dot (points that all coincide) gets its caps: a disc or a square as
// wide as the pen, and nothing with the cap CUT, which adds nothing to the
// thin mark of the point.
void drawOutlines(const real* x, const real* y, int n, int nw, bool closed, End startKind, End endKind, bool leadIn,
                  Point lead, bool dot = false) {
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
  o.dot = dot;
  if (dot && o.capMode == 0) return;
  if (body) {
    o.hw = static_cast<real>(nw) / 2 / g.unitFactor;
    o.ext = o.capMode == 2 ? o.hw : 0;
    const End start = closed ? End::Closed : startKind, end = closed ? End::Closed : endKind;
    fillStrip(forward, start, end, o, -o.hw - rim, o.hw + rim, true, rim);
    return;
  }
  // Outlines 0.15 mm apart; the outermost at half the width, on the devices
  // that draw them a pixel or a hairline wide. On a page of many more plot
  // units brought to the same paper (twice and more), and on one of fewer,
  // they lie 0.15 mm apart on the paper: a pen of 2 mm on a page of a
  // thousand times the units is thousands of tenths of a millimetre in plot
  // units, and an outline every 0.15 of them wrote as many outlines for
  // every stroke; on a page of half the units 0.15 of them left paper
  // between them. The own metafile's plot unit is a part of its page,
  // whatever the scale factor: its outlines lie on its page as on the
  // default page at the factor 1, so that a file written at one factor and
  // included at another keeps its lines' widths, without paper between the
  // outlines. The outermost lies at half the width: INCFIL draws them with
  // its thin pen, which reaches half a pixel beyond it on the raster, about
  // as far as a line drawn there directly, and an eighth of a millimetre in
  // the formats that stroke widths, which draw the line directly without
  // it (less than a pixel of the picture). Half the thin pen of the writing
  // page further inside, a line written at SCLFAC(0.25) came back a
  // hairline where it was included at 1, and the raster's lines a pixel or
  // two thin.
  const real outer = static_cast<real>(nw) / 2;
  int passes = (nw + 1) / 3;
  real step = static_cast<real>(1.5);
  const real size = plotUnitSize();
  if (size <= static_cast<real>(0.5) || size > static_cast<real>(1.001)) {
    step /= size;
    // Never more than a few times the outlines of the default page.
    const int most = 16 * std::max(passes, 1);
    const double want = std::ceil(static_cast<double>(outer) / static_cast<double>(step));
    if (want > most) {
      passes = most;
      step = outer / static_cast<real>(most);
    } else {
      passes = want > 1 ? static_cast<int>(want) : 1;
    }
  }
  for (int k = 1; k <= passes; ++k) {
    const real tenths = k == passes ? outer : step * static_cast<real>(k);
    o.hw = tenths / g.unitFactor;
    o.ext = o.capMode == 2 ? o.hw : 0;
    if (dot) {
      dotOutline(Point{x[0], y[0]}, o);
    } else if (closed) {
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

// The step of the numbers that the device writes its points in, plot
// units: whole device units, PDF's and SVG's hundredths; 0 where the device
// draws pixels, a segment of no length among them, or writes numbers finer
// than anything drawn (the own metafile).
real fileStep() {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const real d = g.deviceScale;
  if (!(d > 0)) return 0;
  real step = 0;
  if (code == 511 || code == 801) {
    step = static_cast<real>(0.01) / d;
  } else if ((code >= 101 && code <= 200) || code == 211 || code == 221 || (code >= 301 && code <= 600)) {
    step = 1 / d;
  }
  return std::isfinite(step) ? step : 0;
}

// Half a plot unit of the default page, in plot units of the page in
// force: as near as two points that the stroker takes for one where it asks
// whether a polyline closes; as near on the paper on a page of many more
// plot units.
real dotReach() {
  const VelGlobal& g = VELGLB;
  const double uf = g.unitFactor > 0 ? g.unitFactor : 1;
  const double pages = std::max(g.pageExtentX, g.pageExtentY) * uf / 2969.0;
  return kClosedTolerance * static_cast<real>(std::isfinite(pages) && pages > 1 ? pages : 1);
}

// A whole polyline (not a piece of a longer one that a full buffer cut)
// whose points all lie within dotReach of its first point in x and in y, or
// within a step of the numbers the file writes, which cannot tell them
// apart, is a dot in every format: the segment across its points where
// they lie farthest apart, stroked with the caps of the pen; whether it
// goes back to its start does not matter.
// Where all its points coincide (Dot::Point) the segment has no length and
// the direction that the stroker gives such a segment, up the page: the cap
// ROUND makes it a disc as wide as the pen, LONG a square as wide as the
// pen with its sides along the page, and CUT, which adds nothing to the
// ends of a line, the thinnest mark, a dot of the device's thin pen (a
// pixel on the raster). Like any line the segment is cut by the clipping
// window first (Dot::Hidden: nothing of it lies inside); what is left of it
// is in dotX, dotY.
enum class Dot { None, Along, Point, Hidden };
real dotX[2], dotY[2];

// How near the points of a dot lie to its first point, kept for the device
// and page it was worked out for: every polyline asks. The unit factor
// comes in with the page's extent and the device's scale.
real dotNear() {
  struct Kept {
    int code = -1, pageX = 0, pageY = 0;
    real scale = 0, near = 0;
  };
  static Kept kept;
  const VelGlobal& g = VELGLB;
  if (g.deviceScale != kept.scale || g.deviceCode != kept.code || g.pageExtentX != kept.pageX ||
      g.pageExtentY != kept.pageY)
    kept = Kept{g.deviceCode, g.pageExtentX, g.pageExtentY, g.deviceScale, std::fmax(dotReach(), fileStep())};
  return kept.near;
}

// The point of the n farthest from point k.
int farthestFrom(const real* x, const real* y, int n, int k) {
  real farthest = 0;
  int j = k;
  for (int i = 0; i < n; ++i) {
    const real ex = x[i] - x[k], ey = y[i] - y[k], d = ex * ex + ey * ey;
    if (d > farthest) farthest = d, j = i;
  }
  return j;
}

// The segment of a dot of n points, cut by the window: between the point
// farthest from the first and the point farthest from that one, which spans
// the dot where its first point lies in its middle, in the order the
// polyline has them.
Dot dotSegment(const real* x, const real* y, int n) {
  const int k = farthestFrom(x, y, n, 0), j = farthestFrom(x, y, n, k);
  const int a = std::min(k, j), b = std::max(k, j);
  real x1 = x[a], y1 = y[a], x2 = x[b], y2 = y[b];
  bool startMoved, endMoved;
  if (!visibleSegment(x1, y1, x2, y2, startMoved, endMoved)) return Dot::Hidden;
  dotX[0] = x1, dotY[0] = y1;
  dotX[1] = x2, dotY[1] = y2;
  return x1 == x2 && y1 == y2 ? Dot::Point : Dot::Along;
}

Dot dotOf(const real* x, const real* y, int n, bool whole) {
  if (n < 2 || !whole) return Dot::None;
  const real near = dotNear();
  for (int i = 1; i < n; ++i)
    if (!(std::fabs(x[i] - x[0]) < near && std::fabs(y[i] - y[0]) < near)) return Dot::None;
  return dotSegment(x, y, n);
}

void thickPass(const real* x, const real* y, int n, bool continues, Dot dot) {
  const VelGlobal& g = VELGLB;
  const int nw = softwareWidth(n);
  if (nw == 0) return;
  const bool closed = dot == Dot::None && closesOnItself(x, y, n);
  const bool leadIn = !closed && g.polylineContinuedOn == 1;
  const Point lead{g.polylineLeadInX, g.polylineLeadInY};
  drawOutlines(x, y, n, nw, closed, leadIn ? End::Joint : End::Cap, continues ? End::Flat : End::Cap, leadIn, lead,
               dot == Dot::Point);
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
int centrePieces(const real* x, const real* y, int n, bool continues, int outside) {
  const VelGlobal& g = VELGLB;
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
int firstOutside(const real* x, const real* y, int n) {
  for (int i = 0; i < n; ++i)
    if (JQQCLP(x[i], y[i]) != 0) return i;
  return -1;
}

// Within an axis system a line drawn wide in software is drawn as the devices
// that draw widths themselves draw it: its centre line is clipped to the axis
// system (where the centre of a thin line stops), and the outlines go round
// the pieces inside, each with its caps, out to where the pen may reach (the
// frame's outer edge). A line beyond the axis range leaves no outline inside.
void thickPassInPieces(const real* x, const real* y, int n, bool continues, AxisLineWindow& window, Dot dot) {
  const VelGlobal& g = VELGLB;
  const int nw = softwareWidth(n);
  if (nw == 0) return;
  const int outside = firstOutside(x, y, n);
  if (outside < 0) {
    // All of it inside: the polyline as it is.
    window.usePenWindow();
    thickPass(x, y, n, continues, dot);
    return;
  }
  const int count = centrePieces(x, y, n, continues, outside);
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
  const real* x = g.polylineX;
  const real* y = g.polylineY;
  const int outside = window.clipsCentres() ? firstOutside(x, y, n) : -1;
  if (outside < 0) {
    const bool closed = closesOnItself(x, y, n);
    const bool leadIn = !closed && g.polylineContinuedOn == 1;
    const Vertices forward{x, y, n, false, closed, leadIn, lead};
    const End start = closed ? End::Closed : leadIn ? End::Joint : End::Flat;
    fillStrip(forward, start, closed ? End::Closed : End::Flat, Outline{}, lo, hi, false, 0);
    return;
  }
  const int count = centrePieces(x, y, n, continues, outside);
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

// The segment of a dot as the device gets it in the thin pass: where the
// device writes numbers, at least a step of them and a little more long in
// x or in y, so that its ends stay apart where they are rounded (readers of
// PostScript and PDF paint a segment of no length only with round caps, and
// not every reader of the other files paints one). It is stretched about
// its middle, or from one of its ends, whichever keeps it inside the
// clipping window, which would cut it short again. With the cap CUT a
// device that strokes with the pen's width draws the dot along its way at
// least as long as its thin pen is wide, the thinnest mark, as the raster
// draws it at least a pixel long: a dot of coincident points is then a
// square of the thin pen, whose width it strokes with (thinPen).
real fileDotX[2], fileDotY[2];

bool drawsWidthsItself() { return strokesWidths(VELGLB.deviceCode); }

// The width of the device's thin pen and of the pen in force, in the
// device's numbers: PostScript's device units, PDF's points, SVG's units.
double thinPenWidth() {
  const int code = VELGLB.deviceCode;
  return code == 801 ? 1.0 : code == 511 ? 5 * 0.5 * 72 / 254.0 : static_cast<double>(penUnits(0, kThinPenUnits));
}

double devicePenWidth() {
  const int code = VELGLB.deviceCode;
  return code == 801 ? static_cast<double>(VELGLB.svgLineWidth) : code == 511 ? pdfPenWidth() : psPenWidth();
}

// Whether the thin mark of a dot needs the thin pen: the cap CUT on a
// device that strokes with a pen wider than its thin one.
bool thinMarkNeedsThinPen(Dot dot) {
  const VelGlobal& g = VELGLB;
  return dot == Dot::Point && g.lineCapMode == 0 && drawsWidthsItself() && g.deviceScale > 0 &&
         devicePenWidth() > thinPenWidth() * 1.001;
}

// PostScript writes whole device units and rounds each end of a segment on
// its own, which turns a dot stretched to a unit or two by up to 45
// degrees, and the square caps of a wide pen with it. The ends of such a
// dot about (mx, my) along (ux, uy) are put on that grid instead, a step
// apart that keeps its direction within a few degrees and is at most four
// units long in x or in y. False where they would leave the window.
bool onPostScriptGrid(real mx, real my, real ux, real uy, real& bx, real& by, real& ex, real& ey) {
  // The map to device units, the page turned as it is turned on the
  // paper: its columns are the images of the steps in x and in y.
  real X0, Y0, X1, Y1, X2, Y2;
  plotToPostScript(mx, my, X0, Y0);
  plotToPostScript(mx + 1, my, X1, Y1);
  plotToPostScript(mx, my + 1, X2, Y2);
  const double a = X1 - X0, b = X2 - X0, c = Y1 - Y0, d = Y2 - Y0, det = a * d - b * c;
  const double DX = a * ux + b * uy, DY = c * ux + d * uy, big = std::fmax(std::fabs(DX), std::fabs(DY));
  if (!(std::fabs(det) > 0 && big > 0 && std::isfinite(det) && std::isfinite(big))) return false;
  const double angle = std::atan2(DY, DX), close = 3 * kPi / 180;
  long i = 0, j = 0;
  double error = 2 * kPi;
  for (int k = 1; k <= 4 && error > close; ++k) {
    const long ki = std::lround(k * DX / big), kj = std::lround(k * DY / big);
    const double e = std::fabs(std::remainder(std::atan2(static_cast<double>(kj), static_cast<double>(ki)) - angle,
                                              2 * static_cast<double>(kPi)));
    if (e < error) error = e, i = ki, j = kj;
  }
  const double sx = std::floor(X0 - static_cast<double>(i) / 2 + 0.5), sy = std::floor(Y0 - static_cast<double>(j) / 2 + 0.5);
  auto back = [&](double X, double Y, real& px, real& py) {
    const double u = X - X0, v = Y - Y0;
    px = static_cast<real>(mx + (d * u - b * v) / det);
    py = static_cast<real>(my + (a * v - c * u) / det);
  };
  back(sx, sy, bx, by);
  back(sx + static_cast<double>(i), sy + static_cast<double>(j), ex, ey);
  return std::isfinite(bx) && std::isfinite(by) && std::isfinite(ex) && std::isfinite(ey) && JQQCLP(bx, by) == 0 &&
         JQQCLP(ex, ey) == 0;
}

void fileDot(Dot dot, const real*& x, const real*& y) {
  const VelGlobal& g = VELGLB;
  const real dx = dotX[1] - dotX[0], dy = dotY[1] - dotY[0];
  const real length = std::sqrt(dx * dx + dy * dy);
  real ux = 1, uy = 0;  // a dot of coincident points is the same any way: along x
  if (dot == Dot::Along && length > 0 && std::isfinite(length)) ux = dx / length, uy = dy / length;
  real want = static_cast<real>(1.05) * fileStep() / std::fmax(std::fabs(ux), std::fabs(uy));
  if (g.lineCapMode == 0 && drawsWidthsItself() && g.deviceScale > 0)
    want = std::fmax(want, static_cast<real>(std::fmin(devicePenWidth(), thinPenWidth())) / g.deviceScale);
  if (!(want > length)) return;
  const real mx = dotX[0] + dx / 2, my = dotY[0] + dy / 2;
  const int code = g.deviceCode;
  if (dot == Dot::Along && g.lineCapMode == 2 && code >= 501 && code <= 600 && code != 511 &&
      devicePenWidth() > thinPenWidth() * 1.001 &&
      onPostScriptGrid(mx, my, ux, uy, fileDotX[0], fileDotY[0], fileDotX[1], fileDotY[1])) {
    x = fileDotX;
    y = fileDotY;
    return;
  }
  // Where the stretched segment starts, as a part of its length before the
  // middle of the dot, before its first point or before its last point.
  const real starts[][3] = {{mx, my, static_cast<real>(0.5)}, {dotX[0], dotY[0], 0}, {dotX[1], dotY[1], 1},
                            {dotX[0], dotY[0], 1}, {dotX[1], dotY[1], 0}};
  for (int k = 0; k < 5; ++k) {
    const real* a = starts[k];
    const real bx = a[0] - a[2] * want * ux, by = a[1] - a[2] * want * uy;
    const real ex = bx + want * ux, ey = by + want * uy;
    if (!std::isfinite(bx) || !std::isfinite(by) || !std::isfinite(ex) || !std::isfinite(ey)) return;
    const bool inside = JQQCLP(bx, by) == 0 && JQQCLP(ex, ey) == 0;
    if (k > 0 && !inside) continue;
    fileDotX[0] = bx, fileDotY[0] = by;
    fileDotX[1] = ex, fileDotY[1] = ey;
    x = fileDotX;
    y = fileDotY;
    if (inside) return;
  }
}

// The device's thin pen for the thin mark of a dot (on = true), and the pen
// in force before it again (false), on PostScript, PDF and SVG. Their
// width records end the area that strokes are cut to, if any; the next
// stroke begins it again.
void thinPen(bool on) {
  static double kept = 0;
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (on) kept = devicePenWidth();
  const double w = on ? thinPenWidth() : kept;
  if (code == 801) {
    QQSVG2(static_cast<real>(w), 0, kPenWidth);
  } else if (code == 511) {
    const real v = static_cast<real>(w) / g.deviceScale;
    XJDRAW(v, v, kPenWidth);
  } else {
    DRWPSC(0, 0, kPenFlush);
    if (w == std::floor(w) && std::fabs(w) < 1e9) {
      psLineWidthRecord(static_cast<int>(w));
    } else {
      psLineWidthRecord(static_cast<real>(w));
    }
  }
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
    // PostScript and PDF: the width in 0.05 mm, never below the thin pen,
    // which keeps its width on the paper: on a page of more plot units
    // brought to the same paper it covers as many more of them.
    const real n = std::fabs(static_cast<real>(g.lineWidth));
    const real w = g.lineWidth < 0 ? static_cast<real>(truncInt(2 * n * uf)) : 0;
    return penHalfWidthOnPaper(w, kThinPenUnits);
  }
  if (code == 801) return g.deviceScale > 0 ? g.svgLineWidth / g.deviceScale / 2 : 0;
  return static_cast<real>(softwareWidth(2)) / 2 / uf;
}

real fillStrokeReachInto(real beyond) {
  const int code = VELGLB.deviceCode;
  if (!((code >= 501 && code <= 600) || code == 801) || !scanLinesReachBeyondEdges()) return 0;
  const double half = static_cast<double>(penHalfWidth()), b = std::fabs(static_cast<double>(beyond));
  // FillPenReach keeps centre lines up to the whole half width beyond.
  if (!std::isfinite(half) || !(b <= std::ceil(half)) || !(half > b)) return 0;
  return static_cast<real>(half - b);
}

real thinPenHalfWidth() {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (code >= 501 && code <= 600) return penHalfWidthOnPaper(0, kThinPenUnits);  // on the paper, as the pen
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
    const Dot dot = dotOf(g.polylineX, g.polylineY, n, !continues && g.polylineContinuedOn != 1);
    if (dot != Dot::Hidden) {
      // Thin pass. The leading run of points inside the window needs no clipping.
      const real* x = g.polylineX;
      const real* y = g.polylineY;
      int m = n;
      bool thin = false;
      if (dot == Dot::None) {
        m = closedFromEdge(n, x, y);
      } else if (fileStep() > 0) {
        // A device that sets its pixels itself draws the thin line of the
        // points as they are, a pixel or two; a file gets the dot's segment.
        x = dotX, y = dotY, m = 2;
        fileDot(dot, x, y);
        thin = thinMarkNeedsThinPen(dot) && (JQQCLP(x[0], y[0]) == 0 || JQQCLP(x[1], y[1]) == 0);
        if (thin) thinPen(true);
      }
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
      if (thin) thinPen(false);
      fillPassStrip(n, continues, window);
      if (dot == Dot::None) {
        x = g.polylineX, y = g.polylineY, m = n;
      } else {
        x = dotX, y = dotY, m = 2;
      }
      if (window.clipsCentres())
        thickPassInPieces(x, y, m, continues, window, dot);
      else
        thickPass(x, y, m, continues, dot);
    }
    g.lastStrokedX = g.polylineX[n - 1];
    g.lastStrokedY = g.polylineY[n - 1];
    g.lastStrokedOn = 1;
  }
  g.polylineCount = 0;
  g.polylineContinuedOn = 0;
}

void QQSTRK() { strokePolyline(false); }

}  // namespace vel
