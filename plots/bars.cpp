#include "plots/bars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <new>
#include <unordered_map>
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
#include "draw/pattern.h"
#include "draw/shield_regions.h"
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

// A face of a bar: AREAF of its polygon, except that a solid fill is cut to
// the clip rectangle first (cut(fx, fy, limits) writes the cut polygon and
// returns its number of points; limits are the clip rectangle's x min,
// x max, y min and y max, origin taken off). Bars stand on the axis line,
// which lies just outside the clip rectangle of the axis system; uncut,
// every bar would be hatched in lines instead of filled by the device.
template <class Cut>
void fillCut(int* x, int* y, int colour, int barColour, Cut cut) {
  const VelGlobal& g = VELGLB;
  if (g.currentPattern != kSolidPattern || g.circleClipOn != 0 || g.internalCoordinatesOn != 1) {
    fill(x, y, colour, barColour);
    return;
  }
  if (colour != -1) SETCLR(colour);
  real px[4], py[4];
  for (int k = 0; k < 4; ++k) px[k] = static_cast<real>(x[k]), py[k] = static_cast<real>(y[k]);
  if (g.areaOutlineOn == 1) AREALX(px, py, 4);
  const long long limits[4] = {0LL + g.clipXMin - g.originX, 0LL + g.clipXMax - g.originX,
                               0LL + g.clipYMin - g.originY, 0LL + g.clipYMax - g.originY};
  real fx[8], fy[8];
  const int n = cut(fx, fy, limits);
  if (n >= 3) DAREAF(fx, fy, n);
  if (colour != -1) SETCLR(barColour);
}

// The front face, a rectangle: cutting it by the clip rectangle leaves the
// same pixels.
void fillFront(int* x, int* y, int colour, int barColour) {
  fillCut(x, y, colour, barColour, [&](real* fx, real* fy, const long long* limits) {
    const long long x0 = std::max<long long>(std::min(x[0], x[2]), limits[0]);
    const long long x1 = std::min<long long>(std::max(x[0], x[2]), limits[1]);
    const long long y0 = std::max<long long>(std::min(y[0], y[2]), limits[2]);
    const long long y1 = std::min<long long>(std::max(y[0], y[2]), limits[3]);
    if (x0 > x1 || y0 > y1) return 0;
    const real a = static_cast<real>(x0), b = static_cast<real>(x1);
    const real c = static_cast<real>(y0), d = static_cast<real>(y1);
    fx[0] = a, fx[1] = b, fx[2] = b, fx[3] = a;
    fy[0] = c, fy[1] = c, fy[2] = d, fy[3] = d;
    return 4;
  });
}

// A depth face of a 3-D bar, a parallelogram, cut by the four sides of the
// clip rectangle in turn.
void fillFace(int* x, int* y, int colour, int barColour) {
  fillCut(x, y, colour, barColour, [&](real* fx, real* fy, const long long* limits) {
    double ax[8], ay[8], bx[8], by[8];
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
    for (int k = 0; k < n; ++k) fx[k] = static_cast<real>(ax[k]), fy[k] = static_cast<real>(ay[k]);
    return n;
  });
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

// Where a 3-D bar lies on the page (its faces and its label) and where it
// comes in the order from the back to the front: by the keys, then in the
// order of the calls and of the arrays.
struct Place {
  long long key[2];
  long long sequence;
  int box[4];  // x min, y min, x max, y max
  int index;   // in the arrays of its set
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
  const int lo = nint(centre - widths.space / 2 + static_cast<real>(s.slot) * (widths.bar + widths.gap));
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
  if (s.threeD) {
    long long x0 = b.front[0][0], x1 = x0, y0 = b.front[1][0], y1 = y0;
    for (const auto* face : {&b.front, &b.side, &b.cap}) {
      for (int k = 0; k < 4; ++k) {
        x0 = std::min<long long>(x0, (*face)[0][k]), x1 = std::max<long long>(x1, (*face)[0][k]);
        y0 = std::min<long long>(y0, (*face)[1][k]), y1 = std::max<long long>(y1, (*face)[1][k]);
      }
    }
    if (b.labelled) {
      x0 = std::min<long long>(x0, b.label.left), y0 = std::min<long long>(y0, b.label.top);
      x1 = std::max(x1, 0LL + b.label.left + std::max(b.label.width, 0));
      y1 = std::max(y1, 0LL + b.label.top + std::max(b.label.height, 0));
    }
    b.place.box[0] = clampInt(x0), b.place.box[1] = clampInt(y0);
    b.place.box[2] = clampInt(x1), b.place.box[3] = clampInt(y1);
    b.place.index = i;
    // Blocks of equal depth seen from one view: a bar set's blocks stand in
    // columns (rows for horizontal bars). Between columns the one further
    // along the depth's direction across the page lies nearer the viewer;
    // within a column the one further against the depth's rise.
    const auto sign = [](real v) { return v > 0 ? 1LL : v < 0 ? -1LL : 0LL; };
    const long long across = 0LL + xa + xb, along = 0LL + ya + yb;
    if (vertical) {
      b.place.key[0] = sign(s.dx) * across, b.place.key[1] = -sign(s.dy) * along;
    } else {
      b.place.key[0] = -sign(s.dy) * along, b.place.key[1] = sign(s.dx) * across;
    }
  }
  return b;
}

// Draws one bar with the colours and pattern it was made with.
void drawBar(const Bar& b, bool threeD) {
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
  // Each face of a 3-D bar hides what lies behind it, hatched or not. The
  // front is covered before the label's shield exists, so that an inside
  // label stands on a clear box, not on the faces of the bars behind.
  if (threeD && (wantsShield || !solidPatternSelected())) {
    UnderlayFill under;
    fillFront(front[0], front[1], -1, -1);
  }
  const bool shielded = wantsShield && shieldLabelBox(label.left, label.top, label.width, label.height);
  fillFront(front[0], front[1], b.faceColours[0], barColour);
  if (shielded) SHLRES(1);
  if (threeD) {
    coverWithBackground([&] { fillFace(side[0], side[1], -1, -1); });
    fillFace(side[0], side[1], b.faceColours[1], barColour);
    coverWithBackground([&] { fillFace(cap[0], cap[1], -1, -1); });
    fillFace(cap[0], cap[1], b.faceColours[2], barColour);
  }
  if (threeD || b.borderColour != -1) {
    const int savedPattern = g.currentPattern;
    if (b.borderColour != -1)
      SETCLR(b.borderColour);
    else
      COLOR("FORE");
    SHDPAT(0);
    AREAF(front[0], front[1], 4);
    if (threeD) {
      AREAF(side[0], side[1], 4);
      AREAF(cap[0], cap[1], 4);
    }
    SETCLR(barColour);
    SHDPAT(savedPattern);
    selectHatch(b.hatch);
  }
  if (b.labelled) {
    const int digits = g.barLabelDigits, colour = g.barLabelColour;
    g.barLabelDigits = b.labelDigits, g.barLabelColour = b.labelColour;
    drawBarLabel(label);
    g.barLabelDigits = digits, g.barLabelColour = colour;
  }
}

void shieldBar(const Bar& b, bool threeD) {
  VelGlobal& g = VELGLB;
  const int xa = b.front[0][0], xb = b.front[0][2], ya = b.front[1][0], yb = b.front[1][2];
  g.shieldSource = kShieldByBars;
  SHLREC(std::min(xa, xb), std::min(ya, yb), clampInt(std::llabs(0LL + xb - xa) + 1),
         clampInt(std::llabs(0LL + yb - ya) + 1));
  if (threeD) {
    int side[2][4], cap[2][4];
    std::copy(&b.side[0][0], &b.side[0][0] + 8, &side[0][0]);
    std::copy(&b.cap[0][0], &b.cap[0][0] + 8, &cap[0][0]);
    SHLPOL(side[0], side[1], 4);
    SHLPOL(cap[0], cap[1], 4);
  }
  g.shieldSource = 0;
}

// The 3-D bars of the current axis system drawn so far, one list per
// orientation, in their order from the back to the front. A later set may
// hold blocks that lie behind blocks drawn before: those are drawn again over
// it. Beyond kMaxKeptBars no more bars are kept.
constexpr size_t kMaxKeptBars = 100000;
std::vector<Bar> keptBars[2];
long long barSequence = 0;

bool drawnBefore(const Place& a, const Place& b) {
  if (a.key[0] != b.key[0]) return a.key[0] < b.key[0];
  if (a.key[1] != b.key[1]) return a.key[1] < b.key[1];
  return a.sequence < b.sequence;
}

// The boxes painted in one pass, found again through the cells of a grid as
// large as a typical box.
class PaintedBoxes {
 public:
  PaintedBoxes(long long x0, long long y0, double cellWidth, double cellHeight)
      : x0_(x0), y0_(y0), cw_(std::max(1.0, cellWidth)), ch_(std::max(1.0, cellHeight)) {}
  void add(const int* box) {
    long long a, b, c, d;
    cells(box, a, b, c, d);
    const int id = static_cast<int>(boxes_.size());
    boxes_.push_back({box[0], box[1], box[2], box[3]});
    if ((c - a + 1) * (d - b + 1) > kMostCells) {
      large_.push_back(id);
      return;
    }
    for (long long j = b; j <= d; ++j)
      for (long long i = a; i <= c; ++i) cells_[key(i, j)].push_back(id);
  }
  bool touches(const int* box) const {
    if (large_.size() > kMostLarge) return true;  // so many large boxes: say yes, not search them
    for (int id : large_)
      if (meet(boxes_[static_cast<size_t>(id)], box)) return true;
    long long a, b, c, d;
    cells(box, a, b, c, d);
    if ((c - a + 1) * (d - b + 1) > kMostCells) {
      for (const auto& other : boxes_)
        if (meet(other, box)) return true;
      return false;
    }
    for (long long j = b; j <= d; ++j) {
      for (long long i = a; i <= c; ++i) {
        const auto found = cells_.find(key(i, j));
        if (found == cells_.end()) continue;
        for (int id : found->second)
          if (meet(boxes_[static_cast<size_t>(id)], box)) return true;
      }
    }
    return false;
  }

 private:
  static constexpr long long kMostCells = 64;
  static constexpr size_t kMostLarge = 4096;
  static bool meet(const std::array<int, 4>& a, const int* b) {
    return a[0] <= b[2] && b[0] <= a[2] && a[1] <= b[3] && b[1] <= a[3];
  }
  static long long key(long long i, long long j) { return j * 4294967296LL + i; }
  void cells(const int* box, long long& a, long long& b, long long& c, long long& d) const {
    auto at = [](long long v, long long origin, double size) {
      return static_cast<long long>(std::clamp(std::floor(static_cast<double>(v - origin) / size), 0.0, 2147483647.0));
    };
    a = at(box[0], x0_, cw_), c = at(box[2], x0_, cw_);
    b = at(box[1], y0_, ch_), d = at(box[3], y0_, ch_);
  }
  long long x0_, y0_;
  double cw_, ch_;
  std::vector<std::array<int, 4>> boxes_;
  std::vector<int> large_;
  std::unordered_map<long long, std::vector<int>> cells_;
};

// Draws the 3-D bars of a set from the back to the front, together with the
// bars drawn before in this axis system that lie in front of them and are
// painted over (and, in turn, those in front of these). False when the
// memory for the order is not there.
bool drawBlocks(const BarSet& s) {
  std::vector<Bar>& kept = keptBars[s.vertical ? 0 : 1];
  std::vector<Place> added;
  std::vector<size_t> order;
  try {
    added.reserve(static_cast<size_t>(s.n));
    for (int i = 0; i < s.n; ++i) {
      added.push_back(makeBar(s, i).place);
      added.back().sequence = barSequence + i;
    }
    // The sequence keeps bars of equal keys in the arrays' order.
    std::sort(added.begin(), added.end(), drawnBefore);
    order.resize(kept.size() + added.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  barSequence += s.n;
  // The merged order: below kept.size() a kept bar, above it an added one.
  const size_t k = kept.size();
  for (size_t i = 0, j = 0, m = 0; i < k || j < added.size();) {
    const bool takeKept = j == added.size() || (i < k && !drawnBefore(added[j], kept[i].place));
    order[m++] = takeKept ? i++ : k + j++;
  }
  auto place = [&](size_t o) -> const Place& { return o < k ? kept[o].place : added[o - k]; };
  size_t firstAdded = 0;
  while (firstAdded < order.size() && order[firstAdded] < k) ++firstAdded;
  // The grid's cells are as large as the boxes are on average.
  long long x0 = 0, y0 = 0;
  double width = 0, height = 0;
  for (size_t m = firstAdded; m < order.size(); ++m) {
    const int* b = place(order[m]).box;
    if (m == firstAdded) x0 = b[0], y0 = b[1];
    x0 = std::min<long long>(x0, b[0]), y0 = std::min<long long>(y0, b[1]);
    width += static_cast<double>(0LL + b[2] - b[0]), height += static_cast<double>(0LL + b[3] - b[1]);
  }
  const double count = static_cast<double>(std::max<size_t>(1, order.size() - firstAdded));
  PaintedBoxes painted(x0, y0, width / count, height / count);
  bool lost = false;  // without memory for the boxes, every kept bar after is drawn again
  for (size_t m = firstAdded; m < order.size(); ++m) {
    const size_t o = order[m];
    if (o < k) {
      if (!lost && !painted.touches(kept[o].place.box)) continue;
      drawBar(kept[o], true);
    } else {
      drawBar(makeBar(s, added[o - k].index), true);
    }
    if (lost) continue;
    try {
      painted.add(place(o).box);
    } catch (const std::bad_alloc&) {
      lost = true;
    }
  }
  // Keep the new bars, in order, as far as there is room.
  if (k < kMaxKeptBars) {
    try {
      const size_t room = std::min(added.size(), kMaxKeptBars - k);
      std::vector<Bar> fresh, merged;
      fresh.reserve(room);
      for (size_t j = 0; j < room; ++j) {
        fresh.push_back(makeBar(s, added[j].index));
        fresh.back().place.sequence = added[j].sequence;
      }
      merged.reserve(k + room);
      std::merge(kept.begin(), kept.end(), fresh.begin(), fresh.end(), std::back_inserter(merged),
                 [](const Bar& a, const Bar& b) { return drawnBefore(a.place, b.place); });
      kept.swap(merged);
    } catch (const std::bad_alloc&) {
    }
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
  SLEGND(g.barSetCount);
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
    if (!threeD || !drawBlocks(s)) {
      for (int i = 0; i < n; ++i) drawBar(makeBar(s, i), threeD);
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

void forgetDrawnBars() {
  for (std::vector<Bar>& kept : keptBars) std::vector<Bar>().swap(kept);
}

void endBarSets() {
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
