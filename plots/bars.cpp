#include "plots/bars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <new>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/angles.h"
#include "draw/area.h"
#include "draw/fill_shape.h"
#include "draw/fill_window.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/shield_regions.h"
#include "draw/solid_fill.h"
#include "draw/stroke.h"
#include "plots/value_labels.h"

namespace vel {

namespace {

// The slot of the next bar set within its group, one per orientation. A new
// axis system starts its groups in the first slot.
int verticalGroupSlot = 0;
int horizontalGroupSlot = 0;

constexpr int kMaxBars = 1000000;

// Cycle entry i (1-based) of a 30-entry table, running round after 30.
int cycleEntry(const int (&table)[30], long long i) { return table[(i - 1) % 30]; }

// Plot coordinate along the position axis of user position p: x for
// vertical bars, y for horizontal ones.
real positionOnPlot(bool vertical, real p, real other) {
  real px = 0, py = 0;
  if (vertical) {
    QQREL2(p, other, px, py);
    return px;
  }
  QQREL2(other, p, px, py);
  return py;
}

struct Widths {
  real space = 0;  // W: the space of one group
  real bar = 0;    // w1: one bar
  real gap = 0;    // G: between the bars of a group
};

Widths splitSpace(real space) {
  const VelGlobal& g = VELGLB;
  const real k = static_cast<real>(g.barGroupCount);
  Widths w;
  w.space = space;
  if (g.barGroupGap > 0) {
    w.bar = space / (g.barGroupGap * (k - 1) + k);
    w.gap = g.barGroupGap * w.bar;
  } else {
    w.gap = std::fabs(g.barGroupGap);
    w.bar = (space - w.gap * (k - 1)) / k;
  }
  return w;
}

// The space of bar i (0-based) of n at the positions pos, in plot units.
real barSpace(bool vertical, const real* pos, int n, int i, real other) {
  const VelGlobal& g = VELGLB;
  const real w = g.barWidth;
  if (w < 0) return std::fabs(w);
  if (w == 0) return 0;
  auto at = [&](real p) { return positionOnPlot(vertical, p, other); };
  if (n == 1) {
    const real first = vertical ? g.firstLabelX : g.firstLabelY;
    const real step = vertical ? g.labelStepX : g.labelStepY;
    const bool logAxis = g.scalingModes[vertical ? 0 : 1] == 1;
    real a = first, b = first + step;
    if (logAxis) {
      a = std::pow(static_cast<real>(10), a);
      b = std::pow(static_cast<real>(10), b);
    }
    return std::fabs(w * (at(b) - at(a)));
  }
  if (g.barWidthMode == 0 || i == 0) return std::fabs(w * (at(pos[1]) - at(pos[0])));
  real space = std::fabs(w * (at(pos[i - 1]) - at(pos[i])));
  if (i < n - 1) space = std::min(space, std::fabs(w * (at(pos[i + 1]) - at(pos[i]))));
  return space;
}

// Replaces the positions by those of the axis labels that do not lie at an
// axis end; returns the number of bars left, 0 after warning 28 when none is.
int positionsAtTicks(bool vertical, real* pos, int n) {
  const VelGlobal& g = VELGLB;
  const real a = vertical ? g.axisStartX : g.axisStartY;
  const real e = vertical ? g.axisEndX : g.axisEndY;
  const real f = vertical ? g.firstLabelX : g.firstLabelY;
  const real s = vertical ? g.labelStepX : g.labelStepY;
  const bool logAxis = g.scalingModes[vertical ? 0 : 1] == 1;
  const real tiny = static_cast<real>(1e-6);
  const int atStart = std::fabs(f - a) < tiny ? 1 : 0;
  long long m = 0;
  if (s != 0) m = truncInt((e - f) / s + tiny);
  const int atEnd = std::fabs(f + static_cast<real>(m) * s - e) < tiny ? 1 : 0;
  const long long labels = m + 1 - atStart - atEnd;
  long long used = n;
  if (labels != n) {
    WARNIN(28);
    used = std::max<long long>(0, std::min<long long>(n, labels));
  }
  for (long long i = 0; i < used; ++i) {
    const real v = f + static_cast<real>(atStart + i) * s;
    pos[i] = logAxis ? std::pow(static_cast<real>(10), v) : v;
  }
  return static_cast<int>(used);
}

void fill(int* x, int* y, int colour, int barColour) {
  if (colour != -1) SETCLR(colour);
  AREAF(x, y, 4);
  if (colour != -1) SETCLR(barColour);
}

// The clip rectangle's x min, x max, y min and y max, origin taken off.
void clipLimits(long long* limits) {
  const VelGlobal& g = VELGLB;
  limits[0] = 0LL + g.clipXMin - g.originX, limits[1] = 0LL + g.clipXMax - g.originX;
  limits[2] = 0LL + g.clipYMin - g.originY, limits[3] = 0LL + g.clipYMax - g.originY;
}

// The rectangle that solid fills stop at (fillRectangle), rounded outwards
// to whole plot units, as clipLimits: the device cuts the rest.
void fillLimits(long long* limits) {
  const VelGlobal& g = VELGLB;
  clipLimits(limits);
  double edges[4];
  fillRectangle(edges[0], edges[2], edges[1], edges[3]);
  for (int k = 0; k < 4; ++k) {
    const double v = k % 2 == 0 ? std::floor(edges[k]) : std::ceil(edges[k]);
    if (std::isfinite(v) && std::fabs(v) < 4e9) limits[k] = static_cast<long long>(v) - (k < 2 ? g.originX : g.originY);
  }
}

// The regions drawn before that the faces of a bar must leave alone
// (defined below), the shields that keep a face's scan lines and outline
// off them (cutFace), and the face filled less them in one path
// (fillLessRegions).
struct Cuts;
template <class Draw>
void cutFace(const Cuts* cuts, const int* fx, const int* fy, int n, Draw draw, bool lines = false, bool parts = false);
enum class Hidden { None, Filled, Failed };
Hidden fillLessRegions(const Cuts& cuts, const real* x, const real* y, int n);

// A face of a bar: AREAF of its polygon, except that a solid fill is cut to
// the clip rectangle first (cut(fx, fy, limits) writes the cut polygon and
// returns its number of points; limits are the clip rectangle's x min,
// x max, y min and y max, origin taken off). Bars stand on the axis line,
// which lies just outside the clip rectangle of the axis system; uncut,
// every bar would be hatched in lines instead of filled by the device.
// With `behind`, the regions of nearer blocks drawn before, the polygon is
// filled less them (fillLessRegions), and what else is drawn of the face
// keeps off them through their shields.
template <class Cut>
void fillCut(int* x, int* y, int colour, int barColour, Cut cut, const Cuts* behind = nullptr) {
  const VelGlobal& g = VELGLB;
  auto shielded = [&](auto draw) {
    if (behind != nullptr)
      cutFace(behind, x, y, 4, draw);
    else
      draw();
  };
  if (g.currentPattern != kSolidPattern || g.circleClipOn != 0 || g.internalCoordinatesOn != 1) {
    shielded([&] { fill(x, y, colour, barColour); });
    return;
  }
  if (colour != -1) SETCLR(colour);
  real px[4], py[4];
  for (int k = 0; k < 4; ++k) px[k] = static_cast<real>(x[k]), py[k] = static_cast<real>(y[k]);
  if (g.areaOutlineOn == 1 && !underOutline()) shielded([&] { AREALX(px, py, 4); });
  long long limits[4];
  fillLimits(limits);
  real fx[8], fy[8];
  const int n = cut(fx, fy, limits);
  // With a wide pen the reach of the bar cut at the window is the same as
  // the whole bar's, but for a bar that the cut leaves flat: the pen reaches
  // into the window from the bar beyond it.
  const bool reach = scanLinesReachBeyondEdges();
  if (n >= 3 && !(reach && enclosesNoArea(fx, fy, static_cast<size_t>(n)))) {
    auto whole = [&] {
      if (g.areaOutlineOn == 1)
        fillAfterOutline(fx, fy, n);  // the outline of the whole bar is its pen's reach
      else
        DAREAF(fx, fy, n);
    };
    // A face that no region hides is filled whole, one that fillLessRegions
    // cannot fill through the shields.
    const Hidden hidden = behind != nullptr ? fillLessRegions(*behind, fx, fy, n) : Hidden::None;
    if (hidden == Hidden::None)
      whole();
    else if (hidden == Hidden::Failed)
      shielded(whole);
  } else if (reach)
    shielded([&] { DAREAF(px, py, 4); });
  else if (g.areaOutlineOn == 1)
    shielded([&] { strokeOutlineInFillWindow(px, py, 4); });  // flat: on the axis it stands on, as the outline of any bar
  if (colour != -1) SETCLR(barColour);
}

// How far inside the window's edge the fill of a bar under its border
// ends, plot units without the origin: where the window cuts the bar within
// reach of the border's stroke (a bar standing on its axis line), that
// stroke is cut there as the fill is, and a renderer that smooths edges
// leaves a share of the fill in the pixels where both end; the fill ends in
// the middle of the part of the stroke inside the window instead. The edge
// lies at `at` across x (acrossX) or y, the bar's own edge at `edge` beyond
// it, the side from `s0` to `s1` along it; the stroke's reach is taken
// where the side lands on the page (on a 3-D plane, through the user
// transformation).
real insideBorder(bool acrossX, real at, int edge, real s0, real s1) {
  const VelGlobal& g = VELGLB;
  const real inward = static_cast<real>(edge) <= at ? 1 : -1;
  auto onPage = [&](real u, real v, double& px, double& py) {
    real x = (acrossX ? u : v) + static_cast<real>(g.originX), y = (acrossX ? v : u) + static_cast<real>(g.originY);
    if (pointsArePlaced()) placePoint(x, y);
    px = x, py = y;
  };
  double ax, ay, bx, by, ex, ey, qx, qy;
  onPage(at, s0, ax, ay);
  onPage(at, s1, bx, by);
  onPage(static_cast<real>(edge), (s0 + s1) / 2, ex, ey);
  onPage(at + inward, (s0 + s1) / 2, qx, qy);
  const double len = std::hypot(bx - ax, by - ay);
  if (!(len > 0) || !std::isfinite(len)) return 0;
  auto across = [&](double px, double py) { return std::fabs((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / len; };
  const double unit = across(qx, qy);  // a plot unit inwards, on the page
  const double reach = fillStrokeReachInto(static_cast<real>(across(ex, ey)));
  return unit > 0 && reach > 0 ? static_cast<real>(reach / 2 / unit) : 0;
}

// The front face, a rectangle: cutting it by the clip rectangle leaves the
// same pixels.
void fillFront(int* x, int* y, int colour, int barColour, const Cuts* behind = nullptr) {
  fillCut(x, y, colour, barColour, [&](real* fx, real* fy, const long long* limits) {
    const long long x0 = std::max<long long>(std::min(x[0], x[2]), limits[0]);
    const long long x1 = std::min<long long>(std::max(x[0], x[2]), limits[1]);
    const long long y0 = std::max<long long>(std::min(y[0], y[2]), limits[2]);
    const long long y1 = std::min<long long>(std::max(y[0], y[2]), limits[3]);
    if (x0 > x1 || y0 > y1) return 0;
    real a = static_cast<real>(x0), b = static_cast<real>(x1);
    real c = static_cast<real>(y0), d = static_cast<real>(y1);
    if (underOutline()) {
      const real a1 = a + (std::min(x[0], x[2]) <= limits[0] ? insideBorder(true, a, std::min(x[0], x[2]), c, d) : 0);
      const real b1 = b - (std::max(x[0], x[2]) >= limits[1] ? insideBorder(true, b, std::max(x[0], x[2]), c, d) : 0);
      const real c1 = c + (std::min(y[0], y[2]) <= limits[2] ? insideBorder(false, c, std::min(y[0], y[2]), a, b) : 0);
      const real d1 = d - (std::max(y[0], y[2]) >= limits[3] ? insideBorder(false, d, std::max(y[0], y[2]), a, b) : 0);
      if (a1 < b1 && c1 < d1) a = a1, b = b1, c = c1, d = d1;
    }
    fx[0] = a, fx[1] = b, fx[2] = b, fx[3] = a;
    fy[0] = c, fy[1] = c, fy[2] = d, fy[3] = d;
    return 4;
  }, behind);
}

// A polygon of 4 corners cut by the four sides of the clip rectangle in turn
// (limits as for fillCut); returns the number of corners left, at most 8.
int cutToClip(const int* x, const int* y, const long long* limits, double* ax, double* ay) {
  double bx[8], by[8];
  int n = 4;
  for (int k = 0; k < 4; ++k) ax[k] = x[k], ay[k] = y[k];
  for (int side = 0; side < 4 && n > 0; ++side) {
    const bool alongY = side >= 2, upper = side % 2 == 1;
    const double limit = static_cast<double>(limits[side]);
    auto inside = [&](int k) {
      const double v = alongY ? ay[k] : ax[k];
      return upper ? v <= limit : v >= limit;
    };
    int m = 0;
    for (int k = 0; k < n; ++k) {
      const int next = (k + 1) % n;
      const bool in = inside(k), nextIn = inside(next);
      if (in) bx[m] = ax[k], by[m] = ay[k], ++m;
      if (in != nextIn) {
        const double u0 = alongY ? ay[k] : ax[k], u1 = alongY ? ay[next] : ax[next];
        const double t = (limit - u0) / (u1 - u0);
        bx[m] = alongY ? ax[k] + t * (ax[next] - ax[k]) : limit;
        by[m] = alongY ? limit : ay[k] + t * (ay[next] - ay[k]);
        ++m;
      }
    }
    n = m;
    std::copy(bx, bx + n, ax), std::copy(by, by + n, ay);
  }
  return n;
}

// A depth face of a 3-D bar, a parallelogram, cut by the clip rectangle.
void fillFace(int* x, int* y, int colour, int barColour, const Cuts* behind = nullptr) {
  fillCut(x, y, colour, barColour, [&](real* fx, real* fy, const long long* limits) {
    double ax[8], ay[8];
    const int n = cutToClip(x, y, limits, ax, ay);
    for (int k = 0; k < n; ++k) fx[k] = static_cast<real>(ax[k]), fy[k] = static_cast<real>(ay[k]);
    return n;
  }, behind);
}

// The hatch settings a bar is filled with (the pattern fields but the cycle).
struct Hatch {
  int pattern = 0, angle = 0, type = 0, density = 0, cross = 0;
  real distance = 0;
  int groupLines = 0, groupGap = 0;
};

Hatch currentHatch() {
  const VelGlobal& g = VELGLB;
  return {g.currentPattern, g.patternAngle, g.patternType, g.patternDensity, g.patternCrossOn,
          g.hatchDistance,  g.hatchGroupLines, g.hatchGroupGap};
}

void selectHatch(const Hatch& h) {
  VelGlobal& g = VELGLB;
  g.currentPattern = h.pattern, g.patternAngle = h.angle, g.patternType = h.type;
  g.patternDensity = h.density, g.patternCrossOn = h.cross, g.hatchDistance = h.distance;
  g.hatchGroupLines = h.groupLines, g.hatchGroupGap = h.groupGap;
}

// Where a bar lies on the page and where it comes in the order from the back
// to the front where the geometry leaves the choice: by the keys, then in
// the order of the calls and of the arrays.
struct Place {
  long long key[2];
  long long sequence;
  int front[4];  // the front rectangle: x min, x max, y min, y max
  int moved[4];  // the same corners moved by the depth, as the faces have them (flat bars: the front)
  int box[4];    // x min, y min, x max, y max of the faces and the label
  int label[4];  // the label box: x min, y min, x max, y max; empty when x max < x min
  int index;     // in the arrays of its set
  real reach;    // how far the paint of the block reaches beyond its outline all round (paintReach)
};

// One bar as it is drawn: its faces in integer plot coordinates, and what it
// is drawn with. Flat bars use the front only.
struct Bar {
  int front[2][4];
  int side[2][4];  // 3-D: the depth face along the bar (second BARCLR colour)
  int cap[2][4];   // 3-D: the face at the end that faces the viewer (third colour)
  int colour;      // the current colour of the bar
  bool cycled;     // the colour comes from the attribute cycle and is set for the bar
  Hatch hatch;
  int faceColours[3];
  int borderColour;
  bool labelled;
  BarLabel label;
  int labelDigits, labelColour;
  Place place;  // 3-D bars
  bool placed;  // false: a value of the bar has no place on the page, and it is left out
};

// What every bar of one set shares.
struct BarSet {
  bool vertical, threeD;
  const real* pos;
  const real* first;
  const real* second;
  int n;
  int slot;
  real other;
  bool variable;
  Widths widths;
  real angle, dx, dy;
  bool ownDepth;
  int cycle;
  int entryColour;
  Hatch entryHatch;
};

Bar makeBar(const BarSet& s, int i) {
  const VelGlobal& g = VELGLB;
  Bar b{};
  const bool vertical = s.vertical;
  b.cycled = s.cycle == 1 || s.cycle == 3;
  b.colour = b.cycled ? cycleEntry(g.colourCycle, i + 1) : s.entryColour;
  b.hatch = s.entryHatch;
  if (s.cycle == 2 || s.cycle == 3) {
    const Hatch saved = currentHatch();
    SHDPAT(cycleEntry(g.patternCycle, i + 1));
    b.hatch = currentHatch();
    selectHatch(saved);
  }
  const Widths widths = s.variable ? splitSpace(barSpace(vertical, s.pos, s.n, i, s.other)) : s.widths;
  const real depth = s.ownDepth ? g.barDepth : widths.bar;
  auto cx = [&](int x) { return truncInt(static_cast<real>(x) + depth * s.dx); };
  auto sy = [&](int y) { return truncInt(static_cast<real>(y) - depth * s.dy); };

  real p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  if (vertical) {
    QQREL2(s.pos[i], s.first[i], p1x, p1y);
    QQREL2(s.pos[i], s.second[i], p2x, p2y);
  } else {
    QQREL2(s.first[i], s.pos[i], p1x, p1y);
    QQREL2(s.second[i], s.pos[i], p2x, p2y);
  }
  const real centre = vertical ? p1x : p1y;
  const real start = centre - widths.space / 2 + static_cast<real>(s.slot) * (widths.bar + widths.gap);
  b.placed = pointPlaced(p1x, p1y) && pointPlaced(p2x, p2y) && std::isfinite(start) && std::isfinite(widths.bar);
  if (!b.placed) return b;
  const int lo = nint(start);
  const int hi = clampInt(static_cast<long long>(lo) + nint(widths.bar));
  // A 3-D bar is a block seen from the bar view: the depth face along the bar
  // lies on the side the depth runs to (the right for angles below 90 and
  // above 270 degrees), the cap at the end on the page the depth rises from
  // (the upper end for angles up to 180 degrees), whichever value that is.
  auto towards = [](int a, int b, bool larger) { return larger ? std::max(a, b) : std::min(a, b); };
  int xa, xb, ya, yb;  // front rectangle: x range and y range as the geometry names them
  if (vertical) {
    xa = lo, xb = hi, ya = nint(p1y), yb = nint(p2y);
    const int xs = towards(xa, xb, s.dx >= 0), yc = towards(ya, yb, s.dy < 0);
    const int fx[4] = {xa, xb, xb, xa}, fy[4] = {ya, ya, yb, yb};
    const int sx[4] = {xs, cx(xs), cx(xs), xs}, syy[4] = {ya, sy(ya), sy(yb), yb};
    const int ex[4] = {xa, cx(xa), cx(xb), xb}, ey[4] = {yc, sy(yc), sy(yc), yc};
    std::copy(fx, fx + 4, b.front[0]), std::copy(fy, fy + 4, b.front[1]);
    std::copy(sx, sx + 4, b.side[0]), std::copy(syy, syy + 4, b.side[1]);
    std::copy(ex, ex + 4, b.cap[0]), std::copy(ey, ey + 4, b.cap[1]);
  } else {
    xa = nint(p1x), xb = nint(p2x), ya = lo, yb = hi;  // xa, xb: first and second value
    const int ys = towards(ya, yb, s.dy < 0), xc = towards(xa, xb, s.dx >= 0);
    const int fx[4] = {xa, xa, xb, xb}, fy[4] = {ya, yb, yb, ya};
    const int sx[4] = {xa, cx(xa), cx(xb), xb}, syy[4] = {ys, sy(ys), sy(ys), ys};
    const int ex[4] = {xc, cx(xc), cx(xc), xc}, ey[4] = {yb, sy(yb), sy(ya), ya};
    std::copy(fx, fx + 4, b.front[0]), std::copy(fy, fy + 4, b.front[1]);
    std::copy(sx, sx + 4, b.side[0]), std::copy(syy, syy + 4, b.side[1]);
    std::copy(ex, ex + 4, b.cap[0]), std::copy(ey, ey + 4, b.cap[1]);
  }
  std::copy(g.barColours, g.barColours + 3, b.faceColours);
  b.borderColour = g.barBorderColour;
  b.labelled = g.barLabelMode != 0;
  b.labelDigits = g.barLabelDigits;
  b.labelColour = g.barLabelColour;
  if (b.labelled) {
    const real v = barLabelValue(s.pos[i], s.first[i], s.second[i]);
    b.label = vertical ? placeVerticalBarLabel(v, xa, xb, ya, yb, s.threeD, depth, s.angle)
                       : placeHorizontalBarLabel(v, ya, yb, xa, xb, s.threeD, depth, s.angle);
  }
  Place& p = b.place;
  p.index = i;
  p.front[0] = std::min(xa, xb), p.front[1] = std::max(xa, xb);
  p.front[2] = std::min(ya, yb), p.front[3] = std::max(ya, yb);
  if (s.threeD) {
    p.moved[0] = cx(p.front[0]), p.moved[1] = cx(p.front[1]);
    p.moved[2] = sy(p.front[2]), p.moved[3] = sy(p.front[3]);
  } else {
    std::copy(p.front, p.front + 4, p.moved);
  }
  p.label[0] = 0, p.label[2] = -1, p.label[1] = 0, p.label[3] = -1;
  if (b.labelled && b.label.width > 0 && b.label.height > 0) {
    p.label[0] = b.label.left, p.label[1] = b.label.top;
    p.label[2] = clampInt(0LL + b.label.left + b.label.width - 1);
    p.label[3] = clampInt(0LL + b.label.top + b.label.height - 1);
  }
  p.box[0] = std::min(p.front[0], p.moved[0]), p.box[2] = std::max(p.front[1], p.moved[1]);
  p.box[1] = std::min(p.front[2], p.moved[2]), p.box[3] = std::max(p.front[3], p.moved[3]);
  if (p.label[2] >= p.label[0]) {
    p.box[0] = std::min(p.box[0], p.label[0]), p.box[1] = std::min(p.box[1], p.label[1]);
    p.box[2] = std::max(p.box[2], p.label[2]), p.box[3] = std::max(p.box[3], p.label[3]);
  }
  // Where the geometry leaves the order free (bars that do not hide each
  // other, or that pass through each other), the order of columns (rows for
  // horizontal bars): between columns the one further along the depth's
  // direction across the page comes later, within a column the one further
  // against the depth's rise.
  const auto sign = [](real v) { return v > 0 ? 1LL : v < 0 ? -1LL : 0LL; };
  const long long across = 0LL + xa + xb, along = 0LL + ya + yb;
  if (vertical) {
    p.key[0] = sign(s.dx) * across, p.key[1] = -sign(s.dy) * along;
  } else {
    p.key[0] = -sign(s.dy) * along, p.key[1] = sign(s.dx) * across;
  }
  return b;
}

// The regions drawn before that the faces of a bar must leave alone: the
// outlines of nearer blocks and the boxes of labels, as convex polygons.
struct Cuts {
  static constexpr int kMost = 40;
  int count = 0;
  int corners[kMost];
  long long x[kMost][ChartCuts::kMostCorners], y[kMost][ChartCuts::kMostCorners];
  // The same regions for the outlines: a little smaller, so that an edge
  // the bar shares with a region drawn before is drawn again.
  int lineCorners[kMost];
  long long lineX[kMost][ChartCuts::kMostCorners], lineY[kMost][ChartCuts::kMostCorners];
  // The same regions for the scan lines of a face whose parts outside the
  // regions the device filled (fillClearPart), which reach up to the
  // regions themselves: grown across the lines by as far as their bands
  // reach beyond them (bandReach), so that the band of a line beside a
  // region stays out of it.
  int scanCorners[kMost];
  long long scanX[kMost][ChartCuts::kMostCorners], scanY[kMost][ChartCuts::kMostCorners];
  // The same regions as far as a face that the device fills less them
  // (fillLessRegions) leaves them out: the outline of a nearer block grown
  // by the paint that surely lies round it, a little less, so that the
  // face meets that paint without a seam; a label's box as it is.
  static constexpr int kMostFillCorners = 64;
  int fillCorners[kMost];
  double fillX[kMost][kMostFillCorners], fillY[kMost][kMostFillCorners];
  // Whether the faces of the bar are filled less the regions (fillsLessRegions).
  bool lessRegions = false;
};

// cutFace runs draw() with those regions of cuts that share area with the
// face (n corners) as shields, those of its outline where `lines`, those
// for scan lines beside the parts the device filled where `parts`; a face
// that meets none is drawn as it is.
bool fillClearPart(const Cuts* cuts, const int* fx, const int* fy, int colour, int barColour);

// Draws the faces and the outline of one bar with the colours and pattern
// it was made with; its label comes after the bars of its set.
void drawBarFaces(const Bar& b, bool threeD, const Cuts* cuts = nullptr) {
  if (!b.placed) return;
  VelGlobal& g = VELGLB;
  if (b.cycled || g.currentColour != b.colour) SETCLR(b.colour);
  selectHatch(b.hatch);
  int front[2][4], side[2][4], cap[2][4];
  std::copy(&b.front[0][0], &b.front[0][0] + 8, &front[0][0]);
  std::copy(&b.side[0][0], &b.side[0][0] + 8, &side[0][0]);
  std::copy(&b.cap[0][0], &b.cap[0][0] + 8, &cap[0][0]);
  const BarLabel& label = b.label;
  const bool wantsShield = b.labelled && barLabelShields(label);
  const int barColour = g.currentColour;
  const bool border = threeD || b.borderColour != -1;
  // The border is drawn over the faces with the same pen.
  std::optional<UnderOutline> underBorder;
  if (border && g.areaOutlineOn == 1) underBorder.emplace();
  // Each face of a 3-D bar hides what lies behind it, hatched or not. The
  // front is covered before the label's shield exists, so that an inside
  // label stands on a clear box, not on the faces of the bars behind.
  if (threeD && (wantsShield || !solidPatternSelected())) {
    cutFace(cuts, front[0], front[1], 4, [&] {
      UnderlayFill under;
      fillFront(front[0], front[1], -1, -1);
    });
  }
  // Solid faces that PostScript, EPS, PDF and SVG fill are filled less the
  // regions in one path each; other faces through the regions' shields.
  const bool less = cuts != nullptr && cuts->lessRegions && solidPatternSelected();
  if (less && !wantsShield) {
    fillFront(front[0], front[1], b.faceColours[0], barColour, cuts);
  } else {
    const bool frontParts = !wantsShield && fillClearPart(cuts, front[0], front[1], b.faceColours[0], barColour);
    cutFace(
        cuts, front[0], front[1], 4,
        [&] {
          const bool shielded = wantsShield && shieldLabelBox(label.left, label.top, label.width, label.height);
          fillFront(front[0], front[1], b.faceColours[0], barColour);
          if (shielded) SHLRES(1);
        },
        false, frontParts);
  }
  if (threeD && less) {
    fillFace(side[0], side[1], b.faceColours[1], barColour, cuts);
    fillFace(cap[0], cap[1], b.faceColours[2], barColour, cuts);
  } else if (threeD) {
    cutFace(cuts, side[0], side[1], 4, [&] { coverWithBackground([&] { fillFace(side[0], side[1], -1, -1); }); });
    const bool sideParts = fillClearPart(cuts, side[0], side[1], b.faceColours[1], barColour);
    cutFace(cuts, side[0], side[1], 4, [&] { fillFace(side[0], side[1], b.faceColours[1], barColour); }, false, sideParts);
    cutFace(cuts, cap[0], cap[1], 4, [&] { coverWithBackground([&] { fillFace(cap[0], cap[1], -1, -1); }); });
    const bool capParts = fillClearPart(cuts, cap[0], cap[1], b.faceColours[2], barColour);
    cutFace(cuts, cap[0], cap[1], 4, [&] { fillFace(cap[0], cap[1], b.faceColours[2], barColour); }, false, capParts);
  }
  underBorder.reset();
  if (border) {
    const int savedPattern = g.currentPattern;
    if (b.borderColour != -1)
      SETCLR(b.borderColour);
    else
      COLOR("FORE");
    SHDPAT(0);
    cutFace(cuts, front[0], front[1], 4, [&] { AREAF(front[0], front[1], 4); }, true);
    if (threeD) {
      cutFace(cuts, side[0], side[1], 4, [&] { AREAF(side[0], side[1], 4); }, true);
      cutFace(cuts, cap[0], cap[1], 4, [&] { AREAF(cap[0], cap[1], 4); }, true);
    }
    SETCLR(barColour);
    SHDPAT(savedPattern);
    selectHatch(b.hatch);
  }
}

// The value label of a bar, over every bar.
void drawLabelOf(const Bar& b) {
  if (!b.labelled || !b.placed) return;
  VelGlobal& g = VELGLB;
  if (b.cycled || g.currentColour != b.colour) SETCLR(b.colour);
  const int digits = g.barLabelDigits, colour = g.barLabelColour;
  g.barLabelDigits = b.labelDigits, g.barLabelColour = b.labelColour;
  drawBarLabel(b.label);
  g.barLabelDigits = digits, g.barLabelColour = colour;
}

// The shields of a bar cover what is drawn of it: the parts of its faces
// within the clip rectangle.
void shieldBar(const Bar& b, bool threeD) {
  if (!b.placed) return;
  VelGlobal& g = VELGLB;
  long long limits[4];
  clipLimits(limits);
  const int xa = b.front[0][0], xb = b.front[0][2], ya = b.front[1][0], yb = b.front[1][2];
  const long long x0 = std::max<long long>(std::min(xa, xb), limits[0]), x1 = std::min<long long>(std::max(xa, xb), limits[1]);
  const long long y0 = std::max<long long>(std::min(ya, yb), limits[2]), y1 = std::min<long long>(std::max(ya, yb), limits[3]);
  g.shieldSource = kShieldByBars;
  if (x0 <= x1 && y0 <= y1) SHLREC(clampInt(x0), clampInt(y0), clampInt(x1 - x0 + 1), clampInt(y1 - y0 + 1));
  if (threeD) {
    for (const auto* face : {&b.side, &b.cap}) {
      double ax[8], ay[8];
      const int n = cutToClip((*face)[0], (*face)[1], limits, ax, ay);
      int ix[8], iy[8];
      for (int k = 0; k < n; ++k) ix[k] = clampInt(std::llround(ax[k])), iy[k] = clampInt(std::llround(ay[k]));
      // A sliver along the clip rectangle's edge, or nothing, is not shielded.
      double area = 0;
      for (int k = 0; k < n; ++k) area += ax[k] * ay[(k + 1) % n] - ax[(k + 1) % n] * ay[k];
      if (n >= 3 && std::fabs(area) >= 2) SHLPOL(ix, iy, n);
    }
  }
  g.shieldSource = 0;
}

// The bars of the current axis system drawn so far, as far as later sets
// must leave them visible: where they lie and where their labels stand.
// Beyond kMaxKeptBars no more bars are kept.
constexpr size_t kMaxKeptBars = 100000;
std::vector<Place> keptBars;
long long barSequence = 0;

bool drawnBefore(const Place& a, const Place& b) {
  if (a.key[0] != b.key[0]) return a.key[0] < b.key[0];
  if (a.key[1] != b.key[1]) return a.key[1] < b.key[1];
  return a.sequence < b.sequence;
}

// The outline of a block on the page: the convex hull of the corners of its
// front and of those moved by the depth, grown by growX and growY on every
// side (the corners of a rectangle about each). At most 12 corners; fewer
// than 3 when the block covers no area.
int outlineOf(const Place& p, long long growX, long long growY, long long* ox, long long* oy) {
  long long px[32], py[32];
  int n = 0;
  const long long gx = std::max(0LL, growX), gy = std::max(0LL, growY);
  for (int k = 0; k < 4; ++k) {
    const long long x = k % 2 == 0 ? p.front[k / 2] : p.moved[k / 2];
    for (int j = 2; j < 4; ++j) {
      const long long y = k % 2 == 0 ? p.front[j] : p.moved[j];
      for (int c = 0; c < (gx > 0 || gy > 0 ? 4 : 1); ++c) {
        px[n] = x + (c % 2 == 0 ? -gx : gx), py[n] = y + (c / 2 == 0 ? -gy : gy);
        ++n;
      }
    }
  }
  int order[32];
  for (int i = 0; i < n; ++i) order[i] = i;
  std::sort(order, order + n, [&](int a, int b) { return px[a] != px[b] ? px[a] < px[b] : py[a] < py[b]; });
  auto turn = [&](int o, int a, int b) {
    return static_cast<double>(px[a] - px[o]) * static_cast<double>(py[b] - py[o]) -
           static_cast<double>(py[a] - py[o]) * static_cast<double>(px[b] - px[o]);
  };
  int hull[64], h = 0;
  for (int i = 0; i < n; ++i) {
    while (h >= 2 && turn(hull[h - 2], hull[h - 1], order[i]) <= 0) --h;
    hull[h++] = order[i];
  }
  for (int i = n - 2, lower = h + 1; i >= 0; --i) {
    while (h >= lower && turn(hull[h - 2], hull[h - 1], order[i]) <= 0) --h;
    hull[h++] = order[i];
  }
  const int m = std::max(0, h - 1);
  for (int i = 0; i < m; ++i) ox[i] = px[hull[i]], oy[i] = py[hull[i]];
  return m;
}

// True when two convex outlines share some area, not only edges or corners:
// more than a strip of the width slack along an edge.
bool outlinesOverlap(const long long* ax, const long long* ay, int na, const long long* bx, const long long* by, int nb,
                     double slack = 0) {
  if (na < 3 || nb < 3) return false;
  for (int side = 0; side < 2; ++side) {
    const long long* ex = side == 0 ? ax : bx;
    const long long* ey = side == 0 ? ay : by;
    const int ne = side == 0 ? na : nb;
    for (int i = 0; i < ne; ++i) {
      const int j = (i + 1) % ne;
      const double nx = static_cast<double>(ey[j] - ey[i]), ny = static_cast<double>(ex[i] - ex[j]);
      double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
      for (int poly = 0; poly < 2; ++poly) {
        const long long* x = poly == 0 ? ax : bx;
        const long long* y = poly == 0 ? ay : by;
        for (int k = 0, n = poly == 0 ? na : nb; k < n; ++k) {
          const double v = nx * static_cast<double>(x[k]) + ny * static_cast<double>(y[k]);
          lo[poly] = std::min(lo[poly], v), hi[poly] = std::max(hi[poly], v);
        }
      }
      const double strip = slack * std::hypot(nx, ny);
      if (hi[0] <= lo[1] + strip || hi[1] <= lo[0] + strip) return false;
    }
  }
  return true;
}

template <class Draw>
void cutFace(const Cuts* cuts, const int* fx, const int* fy, int n, Draw draw, bool lines, bool parts) {
  if (cuts == nullptr || cuts->count == 0) {
    draw();
    return;
  }
  long long x[8], y[8];
  for (int k = 0; k < n && k < 8; ++k) x[k] = fx[k], y[k] = fy[k];
  ChartCuts cut;
  for (int c = 0; c < cuts->count; ++c) {
    const long long* cx = lines ? cuts->lineX[c] : cuts->x[c];
    const long long* cy = lines ? cuts->lineY[c] : cuts->y[c];
    const int m = lines ? cuts->lineCorners[c] : cuts->corners[c];
    // A face that reaches a plot unit into a region, from the rounding of
    // slots and ends, is drawn whole.
    if (!outlinesOverlap(cx, cy, m, x, y, std::min(n, 8), 1.5)) continue;
    const long long* sx = parts ? cuts->scanX[c] : cx;
    const long long* sy = parts ? cuts->scanY[c] : cy;
    const int sm = parts ? cuts->scanCorners[c] : m;
    int ix[ChartCuts::kMostCorners], iy[ChartCuts::kMostCorners];
    for (int k = 0; k < sm; ++k) ix[k] = clampInt(sx[k]), iy[k] = clampInt(sy[k]);
    cut.add(ix, iy, sm);  // without room in the shield list the face is cut less
  }
  draw();
}

// Keeps the part of the polygon (n corners, at most 32 after) where
// a x + b y >= c; returns its number of corners.
int keepSide(double* x, double* y, int n, double a, double b, double c) {
  double ox[32], oy[32];
  int m = 0;
  for (int k = 0; k < n && m < 30; ++k) {
    const int j = (k + 1) % n;
    const double u = a * x[k] + b * y[k] - c, v = a * x[j] + b * y[j] - c;
    if (u >= 0) ox[m] = x[k], oy[m] = y[k], ++m;
    if ((u < 0) != (v < 0)) {
      const double t = u / (u - v);
      ox[m] = x[k] + t * (x[j] - x[k]), oy[m] = y[k] + t * (y[j] - y[k]), ++m;
    }
  }
  std::copy(ox, ox + m, x), std::copy(oy, oy + m, y);
  return m;
}

double areaOf(const double* x, const double* y, int n) {
  double a = 0;
  for (int k = 0; k < n; ++k) a += x[k] * y[(k + 1) % n] - x[(k + 1) % n] * y[k];
  return std::fabs(a) / 2;
}

// A solid face that cut regions meet is filled by scan lines through the
// shields, which leave its edges ragged where the device fills polygons
// itself. What of it lies outside the regions is filled first as convex
// polygons of the device (for each region, the parts beyond each of its
// edges); the scan lines then cover the seams between them. False where
// the scan lines fill the face alone.
bool fillClearPart(const Cuts* cuts, const int* fx, const int* fy, int colour, int barColour) {
  VelGlobal& g = VELGLB;
  if (cuts == nullptr || cuts->count == 0 || g.currentPattern != kSolidPattern || g.circleClipOn != 0 ||
      g.internalCoordinatesOn != 1)
    return false;
  {
    const long long lx[4] = {fx[0], fx[1], fx[2], fx[3]}, ly[4] = {fy[0], fy[1], fy[2], fy[3]};
    bool meets = false;
    for (int c = 0; c < cuts->count && !meets; ++c) meets = outlinesOverlap(cuts->x[c], cuts->y[c], cuts->corners[c], lx, ly, 4, 1.5);
    if (!meets) return false;  // drawn whole by the device
  }
  struct Piece {
    double x[32], y[32];
    int n;
  };
  constexpr int kMostPieces = 48;
  Piece pieces[2][kMostPieces];
  int count = 1, now = 0;
  pieces[0][0].n = 4;
  for (int k = 0; k < 4; ++k) pieces[0][0].x[k] = fx[k], pieces[0][0].y[k] = fy[k];
  // Within the clip rectangle, so that the device fills them.
  const double limits[4] = {1.0 * g.clipXMin - g.originX, 1.0 * g.clipXMax - g.originX, 1.0 * g.clipYMin - g.originY,
                            1.0 * g.clipYMax - g.originY};
  {
    Piece& p = pieces[0][0];
    p.n = keepSide(p.x, p.y, p.n, 1, 0, limits[0]);
    if (p.n >= 3) p.n = keepSide(p.x, p.y, p.n, -1, 0, -limits[1]);
    if (p.n >= 3) p.n = keepSide(p.x, p.y, p.n, 0, 1, limits[2]);
    if (p.n >= 3) p.n = keepSide(p.x, p.y, p.n, 0, -1, -limits[3]);
    if (p.n < 3) return false;
  }
  for (int c = 0; c < cuts->count; ++c) {
    const int m = cuts->corners[c];
    double mx = 0, my = 0;
    for (int k = 0; k < m; ++k) mx += static_cast<double>(cuts->x[c][k]) / m, my += static_cast<double>(cuts->y[c][k]) / m;
    int next = 0;
    for (int i = 0; i < count; ++i) {
      Piece rest = pieces[now][i];  // what lies inside the edges taken so far
      for (int k = 0; k < m && rest.n >= 3; ++k) {
        const int j = (k + 1) % m;
        const double x0 = static_cast<double>(cuts->x[c][k]), y0 = static_cast<double>(cuts->y[c][k]);
        double a = static_cast<double>(cuts->y[c][j]) - y0, b = x0 - static_cast<double>(cuts->x[c][j]);
        if (a * (mx - x0) + b * (my - y0) > 0) a = -a, b = -b;  // away from the region
        if (a == 0 && b == 0) continue;
        Piece out = rest;
        out.n = keepSide(out.x, out.y, out.n, a, b, a * x0 + b * y0);
        if (out.n >= 3 && areaOf(out.x, out.y, out.n) >= 1) {
          if (next == kMostPieces) return false;  // too many: the scan lines alone
          pieces[1 - now][next++] = out;
        }
        rest.n = keepSide(rest.x, rest.y, rest.n, -a, -b, -(a * x0 + b * y0));
      }
    }
    now = 1 - now;
    count = next;
    if (count == 0) return false;
  }
  if (colour != -1) SETCLR(colour);
  for (int i = 0; i < count; ++i) {
    real px[32], py[32];
    const Piece& p = pieces[now][i];
    for (int k = 0; k < p.n; ++k) px[k] = static_cast<real>(p.x[k]), py[k] = static_cast<real>(p.y[k]);
    DAREAF(px, py, p.n);
  }
  if (colour != -1) SETCLR(barColour);
  return true;
}

// A convex polygon of doubles.
struct Convex {
  std::vector<double> x, y;
};

double signedArea(const std::vector<double>& x, const std::vector<double>& y) {
  double a = 0;
  for (size_t k = 0, n = x.size(); k < n; ++k) a += x[k] * y[(k + 1) % n] - x[(k + 1) % n] * y[k];
  return a / 2;
}

// The part of the convex polygon p inside the convex polygon of the m
// corners (cx, cy) that turn by `turn` (+1 or -1), cut edge by edge.
void keepInside(Convex& p, const double* cx, const double* cy, int m, double turn, Convex& scratch) {
  for (int k = 0; k < m && p.x.size() >= 3; ++k) {
    const int j = (k + 1) % m;
    const double ex = cx[j] - cx[k], ey = cy[j] - cy[k];
    if (ex == 0 && ey == 0) continue;
    // Inside where the corner lies on the side the polygon turns to.
    auto side = [&](double px, double py) { return turn * (ex * (py - cy[k]) - ey * (px - cx[k])); };
    scratch.x.clear(), scratch.y.clear();
    const size_t n = p.x.size();
    for (size_t i = 0; i < n; ++i) {
      const size_t i1 = (i + 1) % n;
      const double u = side(p.x[i], p.y[i]), v = side(p.x[i1], p.y[i1]);
      if (u >= 0) scratch.x.push_back(p.x[i]), scratch.y.push_back(p.y[i]);
      if ((u < 0) != (v < 0)) {
        const double t = u / (u - v);
        scratch.x.push_back(p.x[i] + t * (p.x[i1] - p.x[i]));
        scratch.y.push_back(p.y[i] + t * (p.y[i1] - p.y[i]));
      }
    }
    std::swap(p.x, scratch.x), std::swap(p.y, scratch.y);
  }
}

// Whether the point lies inside the convex polygon (corners turning by
// `turn`), its edges included.
bool insideConvex(const Convex& p, double turn, double px, double py) {
  for (size_t k = 0, n = p.x.size(); k < n; ++k) {
    const size_t j = (k + 1) % n;
    if (turn * ((p.x[j] - p.x[k]) * (py - p.y[k]) - (p.y[j] - p.y[k]) * (px - p.x[k])) < 0) return false;
  }
  return true;
}

// The outline of a convex face less convex regions, as closed rings that
// run with what is left on their left: every edge of the face and of the
// regions is split where another meets it, and each piece that has what is
// left on one side and not on the other is kept, once, whichever outlines
// ran along it. Rings of those pieces do not run along each other or there
// and back, where renderers that smooth edges paint a line of pixels. The
// rings are added to (rx, ry), ring k from start[k] to start[k + 1]. False
// when the pieces do not close.
bool outlineLessRegions(const Convex& face, const std::vector<Convex>& regions, std::vector<real>& rx,
                        std::vector<real>& ry, std::vector<int>& start) {
  double size = 1;
  for (size_t k = 0; k < face.x.size(); ++k) size = std::max({size, std::fabs(face.x[k]), std::fabs(face.y[k])});
  // Far below anything a device shows, far above the rounding of the
  // coordinates and of the crossings worked out from them.
  const double eps = 1e-7 * size, snap = eps / 8;
  std::vector<double> turns;
  turns.push_back(signedArea(face.x, face.y) > 0 ? 1 : -1);
  for (const Convex& r : regions) turns.push_back(signedArea(r.x, r.y) > 0 ? 1 : -1);
  auto kept = [&](double px, double py) {
    if (!insideConvex(face, turns[0], px, py)) return false;
    for (size_t i = 0; i < regions.size(); ++i)
      if (insideConvex(regions[i], turns[i + 1], px, py)) return false;
    return true;
  };
  struct Edge {
    double ax, ay, bx, by;
  };
  std::vector<Edge> edges;
  auto addEdges = [&](const Convex& p) {
    for (size_t k = 0, n = p.x.size(); k < n; ++k) {
      const size_t j = (k + 1) % n;
      if (std::hypot(p.x[j] - p.x[k], p.y[j] - p.y[k]) > snap) edges.push_back({p.x[k], p.y[k], p.x[j], p.y[j]});
    }
  };
  addEdges(face);
  for (const Convex& r : regions) addEdges(r);
  // The corners of the pieces, one for points closer than `snap`.
  std::vector<double> vx, vy;
  auto vertex = [&](double px, double py) {
    for (size_t i = 0; i < vx.size(); ++i)
      if (std::fabs(vx[i] - px) <= snap && std::fabs(vy[i] - py) <= snap) return i;
    vx.push_back(px), vy.push_back(py);
    return vx.size() - 1;
  };
  struct Piece {
    size_t from, to;
    bool used;
  };
  std::vector<Piece> pieces;
  std::vector<double> at;
  for (size_t e = 0; e < edges.size(); ++e) {
    const Edge& E = edges[e];
    const double dx = E.bx - E.ax, dy = E.by - E.ay, len = std::hypot(dx, dy);
    at.assign({0.0, 1.0});
    for (size_t f = 0; f < edges.size(); ++f) {
      if (f == e) continue;
      const Edge& F = edges[f];
      const double fx = F.bx - F.ax, fy = F.by - F.ay;
      const double den = dx * fy - dy * fx;
      // Distances of F's ends from E's line.
      const double da = (dx * (F.ay - E.ay) - dy * (F.ax - E.ax)) / len, db = (dx * (F.by - E.ay) - dy * (F.bx - E.ax)) / len;
      if (std::fabs(da) <= eps && std::fabs(db) <= eps) {
        // Along the same line: its ends split E.
        for (const double t : {((F.ax - E.ax) * dx + (F.ay - E.ay) * dy) / (len * len),
                               ((F.bx - E.ax) * dx + (F.by - E.ay) * dy) / (len * len)})
          if (t > 0 && t < 1) at.push_back(t);
        continue;
      }
      if (den == 0) continue;
      const double t = ((F.ax - E.ax) * fy - (F.ay - E.ay) * fx) / den;
      const double u = ((F.ax - E.ax) * dy - (F.ay - E.ay) * dx) / den;
      const double flen = std::hypot(fx, fy);
      if (t * len > -eps && (t - 1) * len < eps && u * flen > -eps && (u - 1) * flen < eps && t > 0 && t < 1)
        at.push_back(t);
    }
    std::sort(at.begin(), at.end());
    for (size_t i = 0; i + 1 < at.size(); ++i) {
      const double t0 = at[i], t1 = at[i + 1];
      if ((t1 - t0) * len <= snap) continue;
      const double mx = E.ax + dx * (t0 + t1) / 2, my = E.ay + dy * (t0 + t1) / 2;
      const double nx = -dy / len * 4 * eps, ny = dx / len * 4 * eps;  // to the left
      const bool left = kept(mx + nx, my + ny), right = kept(mx - nx, my - ny);
      if (left == right) continue;
      size_t from = vertex(E.ax + dx * t0, E.ay + dy * t0), to = vertex(E.ax + dx * t1, E.ay + dy * t1);
      if (from == to) continue;
      if (!left) std::swap(from, to);
      bool twice = false;  // a piece of two outlines that run along each other
      for (const Piece& q : pieces) twice = twice || (q.from == from && q.to == to);
      if (!twice) pieces.push_back({from, to, false});
    }
  }
  for (size_t p0 = 0; p0 < pieces.size(); ++p0) {
    if (pieces[p0].used) continue;
    const int first = static_cast<int>(rx.size());
    size_t p = p0;
    while (true) {
      pieces[p].used = true;
      const size_t v = pieces[p].from;
      rx.push_back(static_cast<real>(vx[v])), ry.push_back(static_cast<real>(vy[v]));
      const size_t end = pieces[p].to;
      if (end == pieces[p0].from) break;
      size_t next = pieces.size();
      for (size_t q = 0; q < pieces.size() && next == pieces.size(); ++q)
        if (!pieces[q].used && pieces[q].from == end) next = q;
      if (next == pieces.size()) return false;
      p = next;
    }
    // Corners where the ring goes on straight, from the splits, are left out.
    int m = static_cast<int>(rx.size()) - first;
    for (int k = 0; m >= 3 && k < m;) {
      const size_t i = static_cast<size_t>(first + (k + m - 1) % m), j = static_cast<size_t>(first + k),
                   l = static_cast<size_t>(first + (k + 1) % m);
      const double cross = (static_cast<double>(rx[j]) - rx[i]) * (static_cast<double>(ry[l]) - ry[j]) -
                           (static_cast<double>(ry[j]) - ry[i]) * (static_cast<double>(rx[l]) - rx[j]);
      const double span = std::hypot(static_cast<double>(rx[l]) - rx[i], static_cast<double>(ry[l]) - ry[i]);
      if (std::fabs(cross) <= eps * span) {
        rx.erase(rx.begin() + static_cast<std::ptrdiff_t>(j)), ry.erase(ry.begin() + static_cast<std::ptrdiff_t>(j));
        --m;
      } else {
        ++k;
      }
    }
    if (m >= 3)
      start.push_back(first);
    else
      rx.resize(static_cast<size_t>(first)), ry.resize(static_cast<size_t>(first));
  }
  start.push_back(static_cast<int>(rx.size()));
  return true;
}

// The face (n corners, plot units without the origin, cut to the window)
// less the regions of cuts, filled by the device as one area of as many
// rings as that takes (outlineLessRegions). None where no region shares
// area with the face, Failed where the pieces do not close, the memory is
// not there or the device asks for scan lines.
Hidden fillLessRegions(const Cuts& cuts, const real* x, const real* y, int n) {
  constexpr double kLeast = 1e-3;  // square plot units: a part of less area shows nothing
  const VelGlobal& g = VELGLB;
  try {
    Convex face;
    for (int k = 0; k < n; ++k) face.x.push_back(x[k]), face.y.push_back(y[k]);
    const double area = signedArea(face.x, face.y);
    if (!(std::fabs(area) >= kLeast)) return Hidden::None;
    std::vector<Convex> regions;
    Convex part, scratch;
    for (int c = 0; c < cuts.count; ++c) {
      const int m = cuts.fillCorners[c];
      if (m < 3) continue;
      Convex r;
      r.x.assign(cuts.fillX[c], cuts.fillX[c] + m), r.y.assign(cuts.fillY[c], cuts.fillY[c] + m);
      const double ra = signedArea(r.x, r.y);
      if (ra == 0 || !std::isfinite(ra)) continue;
      part = face;
      keepInside(part, r.x.data(), r.y.data(), m, ra > 0 ? 1 : -1, scratch);
      if (part.x.size() >= 3 && std::fabs(signedArea(part.x, part.y)) >= kLeast) regions.push_back(std::move(r));
    }
    if (regions.empty()) return Hidden::None;
    std::vector<real> rx, ry;
    std::vector<int> start;
    if (!outlineLessRegions(face, regions, rx, ry, start)) return Hidden::Failed;
    const int rings = static_cast<int>(start.size()) - 1;
    if (rings < 1) return Hidden::Filled;  // hidden whole
    const bool filled = fillRingsOnDevice(rx.data(), ry.data(), start.data(), rings, static_cast<real>(g.originX),
                                          static_cast<real>(g.originY));
    return filled ? Hidden::Filled : Hidden::Failed;
  } catch (const std::bad_alloc&) {
    return Hidden::Failed;
  }
}

// Whether the solid faces of bars are filled less the regions that hide
// them (fillLessRegions): where PostScript, EPS, PDF and SVG fill them
// themselves, as fillRingsOnDevice can (no shield, no clip circle, no 3-D
// plane or user transformation).
bool fillsLessRegions() {
  const VelGlobal& g = VELGLB;
  return strokesWidths(g.deviceCode) && g.shieldCount == 0 && g.circleClipOn == 0 && g.planeOn == 0 &&
         g.userTransformOn == 0 && g.internalCoordinatesOn == 1 && !pointsArePlaced();
}

// How far the paint of the blocks of a set reaches beyond their outlines
// all round on PostScript, EPS, PDF and SVG, plot units: a solid border,
// stroked over the faces on their edges, half its pen; under a dashed or
// dotted border only the faces' own outline (UnderOutline,
// ownOutlineHalfWidth) lies round them everywhere; nothing without a
// border.
real paintReach(bool border) {
  const VelGlobal& g = VELGLB;
  if (!border || g.areaOutlineOn != 1 || !strokesWidths(g.deviceCode)) return 0;
  const real h = g.dashCount == 1 && g.parallelOffset == 0 ? penHalfWidth() : ownOutlineHalfWidth();
  return std::isfinite(h) && h > 0 ? h : 0;
}

// The convex outline (n corners) grown by r on every side, as the stroke of
// its edges with a pen of half width r reaches round it: the edges moved
// out by r, met at the corners as the pen's joins meet them (sharp within
// the miter limit, else cut; round ones in steps of at most 30 degrees).
// Returns the number of corners, at most `most`; 0 when they do not fit.
int grownOutline(const long long* x, const long long* y, int n, double r, double* ox, double* oy, int most) {
  const VelGlobal& g = VELGLB;
  if (n < 3) return 0;
  double area = 0;
  for (int k = 0; k < n; ++k) area += static_cast<double>(x[k]) * y[(k + 1) % n] - static_cast<double>(x[(k + 1) % n]) * y[k];
  if (area == 0) return 0;
  const double turn = area > 0 ? 1 : -1;
  if (!(r > 0)) {
    for (int k = 0; k < n && k < most; ++k) ox[k] = static_cast<double>(x[k]), oy[k] = static_cast<double>(y[k]);
    return n <= most ? n : 0;
  }
  // The outward normal of edge k, from corner k to k + 1.
  auto normal = [&](int k, double& nx, double& ny) {
    const int j = (k + 1) % n;
    const double ex = static_cast<double>(x[j] - x[k]), ey = static_cast<double>(y[j] - y[k]);
    const double len = std::hypot(ex, ey);
    nx = len > 0 ? turn * ey / len : 0, ny = len > 0 ? -turn * ex / len : 0;
  };
  int m = 0;
  auto add = [&](double px, double py) {
    if (m < most) ox[m] = px, oy[m] = py;
    ++m;
  };
  const double limit = g.lineJoinMode == 0 && g.miterLimit >= 1 ? static_cast<double>(g.miterLimit) : 1;
  for (int k = 0; k < n; ++k) {
    double ax, ay, bx, by;
    normal((k + n - 1) % n, ax, ay);
    normal(k, bx, by);
    const double px = static_cast<double>(x[k]), py = static_cast<double>(y[k]);
    if ((ax == 0 && ay == 0) || (bx == 0 && by == 0)) {
      add(px + r * (ax + bx), py + r * (ay + by));
      continue;
    }
    const double cosine = std::clamp(ax * bx + ay * by, -1.0, 1.0);
    // The miter's length over the pen's width: 1 / sin(half the corner's angle).
    const double ratio = 1 / std::sqrt(std::max(1e-12, (1 + cosine) / 2));
    if (cosine > 1 - 1e-12) {
      add(px + r * bx, py + r * by);  // no corner
    } else if (g.lineJoinMode == 1) {
      const double a0 = std::atan2(ay, ax), sweep = std::acos(cosine);
      const int steps = std::max(1, static_cast<int>(std::ceil(sweep / (3.141592653589793 / 6))));
      for (int i = 0; i <= steps; ++i) {
        const double t = a0 + turn * sweep * i / steps;
        add(px + r * std::cos(t), py + r * std::sin(t));
      }
    } else if (g.lineJoinMode == 0 && ratio <= limit) {
      const double mx = ax + bx, my = ay + by, len = std::hypot(mx, my);
      add(px + r * ratio * mx / len, py + r * ratio * my / len);
    } else {
      add(px + r * ax, py + r * ay);
      add(px + r * bx, py + r * by);
    }
  }
  return m <= most ? m : 0;
}

// The direction the depth runs to on the page: the signs of its x and y.
struct DepthWay {
  int x, y;
};

// +1 when block a hides part of block b, -1 when b hides part of a, 0 when
// neither does (their outlines share no area) or their fronts overlap, so
// that they pass through each other. Fronts lie in one plane and the blocks
// behind it: a ray from the viewer meets first the one of two blocks apart
// that lies further along the depth's way across the page.
int hides(const Place& a, const Place& b, DepthWay way) {
  // Fronts that overlap by a plot unit or two, from the rounding of slots
  // and ends, count as apart.
  constexpr long long t = 2;
  const auto apart = [](long long lo, long long hi) { return lo >= hi - t; };
  const int alongX = apart(a.front[0], b.front[1]) && !apart(b.front[0], a.front[1]) ? 1
                     : apart(b.front[0], a.front[1]) && !apart(a.front[0], b.front[1]) ? -1
                                                                                       : 0;
  const int alongY = apart(a.front[2], b.front[3]) && !apart(b.front[2], a.front[3]) ? 1
                     : apart(b.front[2], a.front[3]) && !apart(a.front[2], b.front[3]) ? -1
                                                                                       : 0;
  if (alongX == 0 && alongY == 0) return 0;
  const int byX = alongX * way.x, byY = alongY * way.y;
  int nearer = 0;
  if (alongX != 0 && alongY != 0)
    nearer = byX == byY ? byX : 0;
  else
    nearer = alongX != 0 ? byX : byY;
  if (nearer == 0) return 0;
  long long ax[12], ay[12], bx[12], by[12];
  const int na = outlineOf(a, 0, 0, ax, ay), nb = outlineOf(b, 0, 0, bx, by);
  return outlinesOverlap(ax, ay, na, bx, by, nb) ? nearer : 0;
}

bool boxesMeet(const int* a, const int* b) { return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3]; }

// The pairs of places whose boxes meet, one from each of two lists (b may
// be a itself: then each pair once), found by a sweep along x. visit(i, j)
// is called with i from a and j from b. False when there are so many that
// finding them would take too long.
template <class Visit>
bool forEachMeeting(const std::vector<Place>& a, const std::vector<Place>& b, bool same, Visit visit) {
  struct Entry {
    int x0;
    size_t list, i;
  };
  std::vector<Entry> sweep;
  sweep.reserve(a.size() + (same ? 0 : b.size()));
  for (size_t i = 0; i < a.size(); ++i) sweep.push_back({a[i].box[0], 0, i});
  if (!same)
    for (size_t j = 0; j < b.size(); ++j) sweep.push_back({b[j].box[0], 1, j});
  std::sort(sweep.begin(), sweep.end(), [](const Entry& p, const Entry& q) { return p.x0 < q.x0; });
  // Enough for charts of any size whose bars meet a few others each.
  long long budget = 1000000LL + 16LL * static_cast<long long>(sweep.size());
  for (size_t m = 0; m < sweep.size(); ++m) {
    const Entry& e = sweep[m];
    const Place& p = e.list == 0 ? a[e.i] : b[e.i];
    for (size_t k = m + 1; k < sweep.size() && sweep[k].x0 <= p.box[2]; ++k) {
      if (--budget < 0) return false;
      const Entry& f = sweep[k];
      if (!same && f.list == e.list) continue;
      const Place& q = f.list == 0 ? a[f.i] : b[f.i];
      if (!boxesMeet(p.box, q.box)) continue;
      if (same || e.list == 0)
        visit(e.i, f.i);
      else
        visit(f.i, e.i);
    }
  }
  return true;
}

// The places of a set of 3-D bars, sorted by their keys, in an order from
// the back to the front: a block that hides part of another comes after it;
// where the geometry leaves the order free, the keys decide. False when
// memory or time is short.
bool geometricOrder(const std::vector<Place>& added, DepthWay way, std::vector<size_t>& order) {
  const size_t m = added.size();
  std::vector<std::pair<size_t, size_t>> edges;  // (behind, in front)
  const bool found = forEachMeeting(added, added, true, [&](size_t i, size_t j) {
    const int h = hides(added[i], added[j], way);
    if (h > 0) edges.emplace_back(j, i);
    if (h < 0) edges.emplace_back(i, j);
  });
  if (!found) return false;
  std::sort(edges.begin(), edges.end());
  std::vector<size_t> start(m + 1, 0);
  std::vector<int> waiting(m, 0);
  for (const auto& e : edges) ++start[e.first + 1], ++waiting[e.second];
  for (size_t i = 0; i < m; ++i) start[i + 1] += start[i];
  // Of the blocks that nothing behind keeps waiting, the first by the keys.
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> ready;
  for (size_t i = 0; i < m; ++i)
    if (waiting[i] == 0) ready.push(i);
  std::vector<char> done(m, 0);
  order.clear();
  order.reserve(m);
  size_t next = 0;  // the first block by the keys not yet taken
  while (order.size() < m) {
    size_t i;
    if (!ready.empty()) {
      i = ready.top();
      ready.pop();
      if (done[i]) continue;
    } else {
      // Only where blocks pass through each other can they wait in a ring.
      while (done[next]) ++next;
      i = next;
    }
    done[i] = 1;
    order.push_back(i);
    for (size_t e = start[i]; e < start[i + 1]; ++e) {
      const size_t j = edges[e].second;
      if (--waiting[j] == 0 && !done[j]) ready.push(j);
    }
  }
  return true;
}

// Plot units by which the outline of a nearer block is grown before it cuts
// a block behind: its border, drawn on its edges, stays whole, and the face
// behind reaches up to it (on pixel devices the border covers one pixel, or
// half its width on each side of the edge; PostScript, EPS, PDF and SVG
// stroke it half its width on the paper to each side; other devices that
// draw lines themselves draw them about the edge).
long long cutMargin() {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  double half = std::fabs(static_cast<double>(g.lineWidth)) / 2;
  if (strokesWidths(code)) {
    const double pen = static_cast<double>(penHalfWidth());
    if (std::isfinite(pen)) half = std::max(0.0, std::round(pen));
  }
  if (!(code < 100 || (code >= 601 && code <= 700)) || !(g.deviceScale > 0)) return std::llround(std::min(1e6, std::floor(half)));
  const double pixel = 1.0 / static_cast<double>(g.deviceScale);
  return std::max(1LL, std::llround(std::min(1e6, pixel + std::max(0.0, half - pixel / 2))));
}

// Plot units by which the band of a solid face's scan line reaches across
// it: half the lines' distance where PostScript, EPS, PDF and SVG fill the
// lines as bands that meet (SolidSpans), none where they are rows of pixels.
long long bandReach() {
  const VelGlobal& g = VELGLB;
  if (!strokesWidths(g.deviceCode)) return 0;
  const double s = static_cast<double>(solidSpacing(g.hatchDistance));
  return s > 0 && std::isfinite(s) ? std::llround(std::min(1e6, std::ceil(s / 2))) : 0;
}

// Draws a bar set without painting over what the bars drawn before in this
// axis system show: each bar's faces are cut by the outlines of the blocks
// drawn before that lie nearer, and by their labels. 3-D bars go from the
// back to the front; the labels come after all the bars. False when memory
// or time is short (nothing is drawn then).
bool drawKeepingEarlier(const BarSet& s) {
  std::vector<Place> added;
  std::vector<size_t> order;
  // Per bar of the set, what of the bars kept from before cuts it: 2 k for
  // the outline of kept bar k, 2 k + 1 for its label. first[c]: where the
  // cuts of bar c begin.
  std::vector<std::pair<size_t, size_t>> cuts;
  std::vector<size_t> first;
  const DepthWay way{s.dx > 1e-6 ? 1 : s.dx < -1e-6 ? -1 : 0, s.dy > 1e-6 ? -1 : s.dy < -1e-6 ? 1 : 0};
  try {
    added.reserve(static_cast<size_t>(s.n));
    for (int i = 0; i < s.n; ++i) {
      const Bar bar = makeBar(s, i);
      if (!bar.placed) continue;
      added.push_back(bar.place);
      added.back().sequence = barSequence + i;
      added.back().reach = paintReach(s.threeD || bar.borderColour != -1);
    }
    if (s.threeD) {
      // The sequence keeps bars of equal keys in the arrays' order.
      std::sort(added.begin(), added.end(), drawnBefore);
      if (!geometricOrder(added, way, order)) {
        order.resize(added.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      }
    } else {
      order.resize(added.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    }
    if (!keptBars.empty()) {
      const bool found = forEachMeeting(keptBars, added, false, [&](size_t k, size_t c) {
        const Place& kept = keptBars[k];
        const Place& bar = added[c];
        const int faces[4] = {std::min(bar.front[0], bar.moved[0]), std::min(bar.front[2], bar.moved[2]),
                              std::max(bar.front[1], bar.moved[1]), std::max(bar.front[3], bar.moved[3])};
        if (kept.label[2] >= kept.label[0] && boxesMeet(kept.label, faces)) cuts.emplace_back(c, 2 * k + 1);
        if (hides(kept, bar, way) > 0) cuts.emplace_back(c, 2 * k);
      });
      if (!found) cuts.clear();
      std::sort(cuts.begin(), cuts.end());
    }
    first.resize(added.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t c = 0, at = 0; c < added.size(); ++c) {
    while (at < cuts.size() && cuts[at].first < c) ++at;
    first[c] = at;
  }
  barSequence += s.n;
  const long long margin = cutMargin(), band = bandReach();
  // A face meets the paint round a nearer block with this much to spare: a
  // renderer that smooths edges leaves a seam of paper where two fills end
  // on one line.
  const double overlap = static_cast<double>(thinPenHalfWidth()) / 4;
  Cuts cut;
  cut.lessRegions = fillsLessRegions();
  for (size_t c : order) {
    const Bar bar = makeBar(s, added[c].index);
    cut.count = 0;
    for (size_t e = first[c]; e < cuts.size() && cuts[e].first == c && cut.count < Cuts::kMost; ++e) {
      const Place& kept = keptBars[cuts[e].second / 2];
      long long* x = cut.x[cut.count];
      long long* y = cut.y[cut.count];
      long long* lx = cut.lineX[cut.count];
      long long* ly = cut.lineY[cut.count];
      long long* sx = cut.scanX[cut.count];
      long long* sy = cut.scanY[cut.count];
      double* fx = cut.fillX[cut.count];
      double* fy = cut.fillY[cut.count];
      int n = 0, ln = 0, sn = 0, fn = 0;
      if (cuts[e].second % 2 == 0) {
        n = outlineOf(kept, margin, (margin + 1) / 2, x, y);  // scan lines run along x
        ln = outlineOf(kept, 0, 0, lx, ly);
        sn = outlineOf(kept, margin, (margin + 1) / 2 + band, sx, sy);
        fn = grownOutline(lx, ly, ln, std::max(0.0, static_cast<double>(kept.reach) - overlap), fx, fy,
                          Cuts::kMostFillCorners);
      } else {
        const int* l = kept.label;
        const long long bx[4] = {l[0], l[2] + 1LL, l[2] + 1LL, l[0]}, by[4] = {l[1], l[1], l[3] + 1LL, l[3] + 1LL};
        const long long gy[4] = {by[0] - band, by[1] - band, by[2] + band, by[3] + band};
        std::copy(bx, bx + 4, x), std::copy(by, by + 4, y);
        std::copy(bx, bx + 4, lx), std::copy(by, by + 4, ly);
        std::copy(bx, bx + 4, sx), std::copy(gy, gy + 4, sy);
        std::copy(bx, bx + 4, fx), std::copy(by, by + 4, fy);
        n = ln = sn = fn = 4;
      }
      if (n >= 3 && sn >= 3) {
        cut.corners[cut.count] = n, cut.lineCorners[cut.count] = ln, cut.scanCorners[cut.count] = sn;
        cut.fillCorners[cut.count] = fn;
        ++cut.count;
      }
    }
    drawBarFaces(bar, s.threeD, &cut);
  }
  for (size_t c : order) {
    if (VELGLB.barLabelMode != 0) drawLabelOf(makeBar(s, added[c].index));
  }
  // Keep the new bars as far as there is room.
  try {
    const size_t room = keptBars.size() < kMaxKeptBars ? std::min(added.size(), kMaxKeptBars - keptBars.size()) : 0;
    keptBars.insert(keptBars.end(), added.begin(), added.begin() + static_cast<std::ptrdiff_t>(room));
  } catch (const std::bad_alloc&) {
  }
  return true;
}

// One bar set. Vertical bars stand at user x = pos(i) from y = first(i) to
// second(i); horizontal ones lie at user y = pos(i) from x = first(i) to
// second(i).
void drawBarSet(bool vertical, real* pos, real* first, real* second, int count) {
  VelGlobal& g = VELGLB;
  int& slot = vertical ? verticalGroupSlot : horizontalGroupSlot;
  const int c = slot;
  const int entryColour = g.currentColour;
  g.barSetCount = clampInt(1LL + g.barSetCount);
  g.legendPatternOn = 1;
  const char* name = vertical ? "VBARS" : "HBARS";
  if (JQQLEV(2, 3, name) != 0) return;
  if (count < 1) {
    WARNI1(2, count);
    return;
  }
  const bool threeD = g.barTypeMode == (vertical ? 2 : 3);

  if (g.barsFromAxisOn == 1) {
    const real start = vertical ? g.axisStartY : g.axisStartX;
    const bool logAxis = g.scalingModes[vertical ? 1 : 0] == 1;
    const real b = logAxis ? std::pow(static_cast<real>(10), start) : start;
    std::fill(first, first + count, b);
  }
  int n = count;
  if (g.barsAtTicksOn == 1) {
    n = positionsAtTicks(vertical, pos, count);
    if (n < 1) return;
  }
  if (vertical) {
    if (JQQLOG(pos, first, n) != 0 || JQQLOG(pos, second, n) != 0) return;
  } else {
    if (JQQLOG(first, pos, n) != 0 || JQQLOG(second, pos, n) != 0) return;
  }
  SLEGND(legendEntryOf(LegendItem::BarSet, g.barSetCount));
  if (vertical) {
    CHKSCL(pos, first, n);
    CHKSCL(pos, second, n);
  } else {
    CHKSCL(first, pos, n);
    CHKSCL(second, pos, n);
  }

  const int savedInternal = g.internalCoordinatesOn;
  g.internalCoordinatesOn = 1;
  BarSet s{};
  s.vertical = vertical, s.threeD = threeD;
  s.pos = pos, s.first = first, s.second = second, s.n = n;
  s.slot = c;
  s.other = first[0];
  s.variable = g.barWidth > 0 && g.barWidthMode == 1;
  if (!s.variable) s.widths = splitSpace(barSpace(vertical, pos, n, 0, s.other));
  s.angle = g.barViewAngle;
  QQANG1(s.angle);
  s.ownDepth = g.barDepth >= g.epsilon;
  s.dx = std::cos(s.angle), s.dy = std::sin(s.angle);
  s.cycle = g.barCycleMode;
  s.entryColour = entryColour;
  s.entryHatch = currentHatch();

  SCLPAX(0);
  {
    // The bars are drawn without the shields of the bars drawn before them;
    // their own shields come after all of them.
    ShieldsSetAside aside(kShieldByBars);
    if (!drawKeepingEarlier(s)) {
      for (int i = 0; i < n; ++i) drawBarFaces(makeBar(s, i), threeD);
      for (int i = 0; i < n; ++i) drawLabelOf(makeBar(s, i));
    }
  }
  if (g.autoShieldFlags[kShieldByBars - 1] == 1) {
    for (int i = 0; i < n; ++i) shieldBar(makeBar(s, i), threeD);
  }
  SCLPAX(1);
  g.internalCoordinatesOn = savedInternal;
  const int next = (g.barSetCount + 1) % 30;
  SHDPAT(g.patternCycle[(next == 0 ? 30 : next) - 1]);
  if (s.cycle == 1 || s.cycle == 3 || g.currentColour != entryColour) SETCLR(entryColour);
  slot = c + 1;
  if (slot >= g.barGroupCount) slot = 0;
}

}  // namespace

void forgetDrawnBars() { std::vector<Place>().swap(keptBars); }

void endBarSets() {
  restartLegendOrder();
  verticalGroupSlot = 0;
  horizontalGroupSlot = 0;
  forgetDrawnBars();
}

void BARS(real* xray, real* y1ray, real* y2ray, int n) {
  VelGlobal& g = VELGLB;
  if (JQQLEV(2, 3, "BARS") != 0) return;
  if (JQQVAL(n, 1, kMaxBars) != 0) return;
  g.internalCoordinatesOn = 1;
  if (g.barTypeMode == 1 || g.barTypeMode == 3)
    HBARS(y1ray, y2ray, xray, n);
  else
    VBARS(xray, y1ray, y2ray, n);
  g.internalCoordinatesOn = 0;
}

void VBARS(real* xray, real* y1ray, real* y2ray, int n) { drawBarSet(true, xray, y1ray, y2ray, n); }

void HBARS(real* y1ray, real* y2ray, real* xray, int n) { drawBarSet(false, xray, y1ray, y2ray, n); }

void BARTYP(FStr ctyp) {
  CHKINI("BARTYP");
  const int i = lookupKeyword("VERT+HORI+3DVE+3DHO", ctyp);
  if (i != 0) VELGLB.barTypeMode = i - 1;
}

void BARWTH(real xf) {
  CHKINI("BARWTH");
  VELGLB.barWidth = xf;
}

void BARMOD(FStr cmode, FStr copt) {
  CHKINI("BARMOD");
  if (keyword4(copt) != "WIDT") {
    WARNC1(2, copt);
    return;
  }
  const int i = lookupKeyword("FIXE+VARI", cmode);
  if (i != 0) VELGLB.barWidthMode = i - 1;
}

void BARGRP(int ngrp, real gap) {
  CHKINI("BARGRP");
  if (JQQVAL(ngrp, 1, 30) != 0) return;
  VELGLB.barGroupCount = ngrp;
  VELGLB.barGroupGap = gap;
}

void BAROPT(real xf, real angle) {
  CHKINI("BAROPT");
  VELGLB.barDepth = xf;
  VELGLB.barViewAngle = angle;
}

void BARCLR(int ic1, int ic2, int ic3) {
  CHKINI("BARCLR");
  if (JQQVAL(ic1, -1, -2) != 0 || JQQVAL(ic2, -1, -2) != 0 || JQQVAL(ic3, -1, -2) != 0) return;
  VELGLB.barColours[0] = ic1;
  VELGLB.barColours[1] = ic2;
  VELGLB.barColours[2] = ic3;
}

void BARBOR(int ic) {
  CHKINI("BARBOR");
  if (JQQVAL(ic, -1, -2) != 0) return;
  VELGLB.barBorderColour = ic;
}

void BARPOS(FStr copt) {
  CHKINI("BARPOS");
  const int i = lookupKeyword("NONE+TICK+AXIS+BOTH", copt);
  if (i == 0) return;
  static constexpr int fromAxis[4] = {0, 0, 1, 1}, atTicks[4] = {0, 1, 0, 1};
  VELGLB.barsFromAxisOn = fromAxis[i - 1];
  VELGLB.barsAtTicksOn = atTicks[i - 1];
}

void CHNBAR(FStr copt) {
  CHKINI("CHNBAR");
  const int i = lookupKeyword("NONE+COLO+PATT+BOTH", copt);
  if (i != 0) VELGLB.barCycleMode = i - 1;
}

}  // namespace vel
