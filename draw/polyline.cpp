#include "draw/polyline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "axes/axis_services.h"
#include "control/level.h"
#include "control/page.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "draw/line_style.h"
#include "draw/plane.h"
#include "draw/stroke.h"
#include "draw/transform.h"

namespace vel {

namespace {

// Where the visible part of a segment cannot be bounded (on the 3-D plane, or
// through a user transformation that overflows), a segment far off the page
// would be cut into an unbounded number of dashes. After this many dash
// boundaries in one segment (fewer for lines drawn wide in software, whose
// dashes cost an outline each), whole pattern cycles are skipped with a pen
// move until kKeptCycles cycles (as many fewer) are left before the target;
// the pattern keeps its phase, and both ends of the segment (where a page can
// be) are drawn dash by dash.
constexpr long kDashStepsBeforeSkip = 1000000;
constexpr real kKeptCycles = 100000;
// Last resort against lengths that rounding no longer shortens.
constexpr long kDashStepsLimit = 50000000;

inline bool offsetActive() { return !(std::fabs(VELGLB.parallelOffset) < VELGLB.epsilon); }

inline real dashEntry(int index) {
  int v = VELGLB.dashLengths[index - 1];
  return static_cast<real>(v > 0 ? v : 1);
}

// Length of the pattern until index and pen state repeat: an odd number of
// entries alternates the pen, so two passes make one cycle.
real dashCycle(int count) {
  real sum = 0;
  for (int i = 1; i <= count; ++i) sum += dashEntry(i);
  return count % 2 == 1 ? 2 * sum : sum;
}

// The part of the segment from (x1, y1) to (x2, y2), in the coordinates in
// which it is dashed, whose stroke can reach the clipping window: the
// parameters 0 <= t0 <= t1 <= 1 along it. False when no part can. With the
// 3-D plane, or where the ends are not finite, all of it counts as visible.
// Computed in double precision: a far end must not blur the near one.
bool wholeSegments = false;

bool visiblePart(double x1, double y1, double x2, double y2, double& t0, double& t1) {
  const VelGlobal& g = VELGLB;
  t0 = 0;
  t1 = 1;
  if (g.planeOn == 1 || wholeSegments) return true;
  // The user transformation is affine: it keeps the parameter along the line.
  if (g.userTransformOn == 1) {
    const real* m = g.userTransform;
    const double a1 = x1, b1 = y1, a2 = x2, b2 = y2;
    x1 = m[2] + (m[0] * a1 + m[1] * b1);
    y1 = m[5] + (m[3] * a1 + m[4] * b1);
    x2 = m[2] + (m[0] * a2 + m[1] * b2);
    y2 = m[5] + (m[3] * a2 + m[4] * b2);
  }
  real left, top, right, bottom;
  clipBounds(left, top, right, bottom);
  // Lines of an axis system reach past its window to the frame, and their
  // pens to the frame's outer edge, when they are stroked.
  const double reach = strokeReach(/*withJoins=*/false) + axisLineReach();
  const double xmin = left - reach, ymin = top - reach, xmax = right + reach, ymax = bottom + reach;
  const double dx = x2 - x1, dy = y2 - y1;
  for (double v : {x1, y1, dx, dy, xmin, ymin, xmax, ymax})
    if (!std::isfinite(v)) return true;
  // Liang and Barsky: p t <= q for each edge.
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
    return true;
  };
  return edge(-dx, x1 - xmin) && edge(dx, xmax - x1) && edge(-dy, y1 - ymin) && edge(dy, ymax - y1);
}

// The dash state of a styled line while a segment is cut: the entry being
// drawn, whether it is a gap, and what is left of it.
struct Dashes {
  int count, index, penUp;
  real remaining;

  void next() {
    index = index + 1 > count ? 1 : index + 1;
    penUp = 1 - penUp;
    remaining = dashEntry(index);
  }
  // Moves the pattern along a stretch that is not drawn: whole cycles at
  // once, then entry by entry.
  void advance(real length) {
    if (!(length > 0)) return;
    if (length < remaining) {
      remaining -= length;
      return;
    }
    length -= remaining;
    next();
    const real cycle = dashCycle(count);
    if (length >= cycle) length = std::fmod(length, cycle);
    while (length >= remaining) {
      length -= remaining;
      next();
    }
    remaining -= length;
  }
};

// The outlines per piece of a line drawn wide in software (0 for thin lines):
// the work of one dash grows with them.
long softwareOutlines() {
  const VelGlobal& g = VELGLB;
  if (g.lineWidth <= 1) return 0;
  const int nw = roundHalfUp(static_cast<real>(g.lineWidth) * g.unitFactor);
  return nw <= 1 ? 0 : (nw + 1) / 3;
}

// A move that STRTQQ left for CONNQQ, when no offset is active any more.
inline void makeDeferredMove(real px, real py) {
  if (VELGLB.deferredMoveOn == 1) {
    VELGLB.deferredMoveOn = 0;
    QQMOVE(px, py);
  }
}

// Figures placed on a plane that are being filled (PlacementPause).
int fillsOnPlane = 0;

// The corners of a polygon cut to the part of a plane that drawing reaches.
std::vector<double> cornersX, cornersY;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  std::vector<double>().swap(cornersX);
  std::vector<double>().swap(cornersY);
});

}  // namespace

bool drawingOnPlane() { return VELGLB.planeOn == 1 || fillsOnPlane > 0; }

bool pointsArePlaced() {
  const VelGlobal& g = VELGLB;
  return g.planeOn == 1 || g.userTransformOn == 1;
}

void placePoint(real& x, real& y) {
  const VelGlobal& g = VELGLB;
  if (g.planeOn == 1) PROJ3D(x, y);
  if (g.userTransformOn == 1) BTRF01(x, y);
}

PlacementPause::PlacementPause() : planeOn_(VELGLB.planeOn), transformOn_(VELGLB.userTransformOn) {
  QQSTRK();
  VELGLB.planeOn = 0;
  VELGLB.userTransformOn = 0;
  if (planeOn_ == 1) ++fillsOnPlane;
}

PlacementPause::~PlacementPause() {
  QQSTRK();
  if (planeOn_ == 1) --fillsOnPlane;
  VELGLB.planeOn = planeOn_;
  VELGLB.userTransformOn = transformOn_;
}

namespace {

// Starts the polyline at a point already placed; the pending one is stroked.
void startPlaced(real x, real y) {
  VelGlobal& g = VELGLB;
  g.polylineX[0] = x;
  g.polylineY[0] = y;
  g.polylineCount = 1;
}

// Appends a point already placed.
void appendPlaced(real x, real y) {
  VelGlobal& g = VELGLB;
  int n = g.polylineCount;
  if (n < 0 || n >= kPolylineCapacity) n = 0;
  if (n == 0 && g.lastStrokedOn == 1) {
    g.polylineX[0] = g.lastStrokedX;
    g.polylineY[0] = g.lastStrokedY;
    n = 1;
  }
  g.polylineX[n] = x;
  g.polylineY[n] = y;
  g.polylineCount = ++n;
  if (n < kPolylineCapacity) return;
  // Full: stroke 99 segments and go on from the last point, which is already
  // placed and must not be transformed again.
  const real leadX = g.polylineX[n - 2];
  const real leadY = g.polylineY[n - 2];
  strokePolyline(/*continues=*/true);
  g.polylineX[0] = x;
  g.polylineY[0] = y;
  g.polylineCount = 1;
  g.polylineContinuedOn = 1;
  g.polylineLeadInX = leadX;
  g.polylineLeadInY = leadY;
}

// The last point given on a 3-D plane, not placed, and whether it lies in
// the part of the plane that drawing reaches (withinPlaneReach).
struct PlanePen {
  bool known = false;
  real x = 0, y = 0;
  bool within = false;
};
PlanePen planePen;

// Ends the polyline where the line leaves the reach: what follows starts
// anew, not from the last point stroked.
void leaveReach() {
  QQSTRK();
  VELGLB.lastStrokedOn = 0;
}

// A draw on the plane from or to a point beyond the reach: the part of the
// segment within it, placed.
void drawCutOnPlane(real x, real y, bool within) {
  const PlanePen from = planePen;
  planePen = {true, x, y, within};
  double t0 = 0, t1 = 0;
  if (!from.known || !segmentInPlaneReach(from.x, from.y, x, y, t0, t1)) {
    leaveReach();
    return;
  }
  auto at = [&](double t, real& px, real& py) {
    px = static_cast<real>(from.x + t * (static_cast<double>(x) - from.x));
    py = static_cast<real>(from.y + t * (static_cast<double>(y) - from.y));
    placePoint(px, py);
  };
  real px, py;
  if (!from.within) {
    at(t0, px, py);
    QQSTRK();
    startPlaced(px, py);
  }
  if (within) {
    px = x;
    py = y;
    placePoint(px, py);
  } else {
    at(t1, px, py);
  }
  appendPlaced(px, py);
  if (!within) leaveReach();
}

}  // namespace

void QQMOVE(real x, real y) {
  QQSTRK();
  VelGlobal& g = VELGLB;
  if (g.planeOn == 1) {
    planePen = {true, x, y, withinPlaneReach(x, y)};
    if (!planePen.within) {
      g.lastStrokedOn = 0;
      return;
    }
  } else {
    planePen.known = false;
  }
  placePoint(x, y);
  startPlaced(x, y);
}

void QQDRAW(real x, real y) {
  if (VELGLB.planeOn == 1) {
    const bool within = withinPlaneReach(x, y);
    if (!within || (planePen.known && !planePen.within)) {
      drawCutOnPlane(x, y, within);
      return;
    }
    planePen = {true, x, y, true};
  } else {
    planePen.known = false;
  }
  placePoint(x, y);
  appendPlaced(x, y);
}

int placePolygon(const real* x, const real* y, int n, real ox, real oy, std::vector<real>& px,
                 std::vector<real>& py) {
  if (n < 1) return 0;
  bool whole = true;
  if (VELGLB.planeOn == 1)
    for (int i = 0; i < n && whole; ++i) whole = withinPlaneReach(x[i] + ox, y[i] + oy);
  try {
    if (whole) {
      px.resize(static_cast<size_t>(n));
      py.resize(static_cast<size_t>(n));
      for (size_t i = 0; i < px.size(); ++i) {
        real u = x[i] + ox, v = y[i] + oy;
        placePoint(u, v);
        px[i] = u - ox;
        py[i] = v - oy;
      }
    } else {
      cornersX.resize(static_cast<size_t>(n));
      cornersY.resize(static_cast<size_t>(n));
      for (size_t i = 0; i < cornersX.size(); ++i) {
        cornersX[i] = static_cast<double>(x[i]) + ox;
        cornersY[i] = static_cast<double>(y[i]) + oy;
      }
      if (!cutToPlaneReach(cornersX, cornersY)) return 0;
      if (cornersX.size() < 3 || cornersX.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return 0;
      px.resize(cornersX.size());
      py.resize(cornersX.size());
      for (size_t i = 0; i < px.size(); ++i) {
        real u = static_cast<real>(cornersX[i]), v = static_cast<real>(cornersY[i]);
        placePoint(u, v);
        px[i] = u - ox;
        py[i] = v - oy;
      }
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (size_t i = 0; i < px.size(); ++i)
    if (!std::isfinite(px[i]) || !std::isfinite(py[i])) return 0;
  return static_cast<int>(px.size());
}

void XLINE(const real* x, const real* y) {
  QQMOVE(x[0], y[0]);
  QQDRAW(x[1], y[1]);
}

void STRTQQ(real x, real y) {
  VelGlobal& g = VELGLB;
  g.currentPointX = x + static_cast<real>(g.originX);
  g.currentPointY = y + static_cast<real>(g.originY);
  if (!offsetActive()) {
    g.deferredMoveOn = 0;
    QQMOVE(g.currentPointX, g.currentPointY);
  } else {
    g.deferredMoveOn = 1;
  }
}

void CONNQQ(real x, real y) {
  VelGlobal& g = VELGLB;
  const real e = g.epsilon;
  const real o = g.parallelOffset;
  const bool shifted = offsetActive();
  const bool solid = g.dashCount <= 1;
  const real tx = x + static_cast<real>(g.originX);
  const real ty = y + static_cast<real>(g.originY);
  real px = g.currentPointX;
  real py = g.currentPointY;

  if (solid && !shifted) {
    makeDeferredMove(px, py);
    g.currentPointX = tx;
    g.currentPointY = ty;
    QQDRAW(tx, ty);
    return;
  }

  // Direction angle, anticlockwise as the page is seen (y counted upwards).
  const real dx = tx - px;
  const real dyu = py - ty;
  real a;
  if (std::fabs(dx) > e) {
    a = std::atan(dyu / dx);
    if (std::fabs(dyu) < e) {
      if (px > tx) a = kPi;
    } else if (py > ty && px > tx) {
      a += kPi;
    } else if (py < ty && px > tx) {
      a -= kPi;
    }
  } else {
    a = ty > py ? -kHalfPi : kHalfPi;
  }
  const real sn = std::sin(a);
  const real cs = std::cos(a);
  real len = std::fabs(dyu) > e ? std::fabs(dyu / sn) : std::fabs(dx);
  if (std::isinf(len)) len = std::hypot(dx, dyu);
  if (!std::isfinite(len)) len = 0;  // a point that is not a number must not spoil the dash state

  // Target, shifted to the left of the direction for a positive offset.
  real ex = tx;
  real ey = ty;
  if (shifted) {
    const real k = o * sn;
    const real j = o * cs;
    ex = tx - k;
    ey = ty - j;
    px -= k;
    py -= j;
    if (g.deferredMoveOn == 1) {
      g.deferredMoveOn = 0;
      QQMOVE(px, py);
    } else if (g.dashPenUp == 1) {
      QQMOVE(px, py);
    } else {
      QQDRAW(px, py);  // joins the previous shifted segment to this one
    }
    if (solid) {
      QQDRAW(ex, ey);
      g.currentPointX = tx;
      g.currentPointY = ty;
      return;
    }
  } else {
    makeDeferredMove(px, py);
  }

  const int count = g.dashCount > kMaxDashEntries ? kMaxDashEntries : g.dashCount;
  const int index = g.dashIndex < 1 || g.dashIndex > count ? 1 : g.dashIndex;
  Dashes d{count, index, g.dashPenUp == 1 ? 1 : 0, g.dashRemaining > 0 ? g.dashRemaining : dashEntry(index)};

  // Dash only what can be seen. The stretches before and after the part of
  // the segment whose stroke can reach the clipping window only move the
  // pattern on, so a segment far off the page costs what its visible part
  // costs. The dashes that touch the ends are drawn whole, since they may
  // join the segments before and after this one. Positions along the segment
  // are those of the dash loop: the start plus a length along (cs, -sn).
  const double sx = px, sy = py, L = len;
  auto along = [&](double s, real& x, real& y) {
    x = static_cast<real>(sx + s * cs);
    y = static_cast<real>(sy - s * sn);
  };
  double t0 = 0, t1 = 1;
  bool cut = false;
  if (L > 0) {
    if (!visiblePart(sx, sy, sx + L * cs, sy - L * sn, t0, t1)) {
      t0 = t1 = 0;  // nothing of it can be seen: the pattern only moves on
      cut = true;
    } else {
      cut = t0 > 0 || t1 < 1;
    }
  }
  if (!cut) {
    t0 = 0;
    t1 = 1;
  }
  if (cut && d.penUp == 0 && d.remaining >= t0 * L) t0 = 0;  // the dash at the start reaches the visible part
  if (cut && t0 > 0) {
    real skipped = 0;
    if (d.penUp == 0) {  // finish the dash in progress
      skipped = d.remaining;
      px += d.remaining * cs;
      py -= d.remaining * sn;
      QQDRAW(px, py);
      d.next();
    }
    d.advance(static_cast<real>(t0 * L) - skipped);
    along(t0 * L, px, py);
    QQMOVE(px, py);
  }
  if (cut) len = static_cast<real>((t1 - t0) * L);
  const real visible = len;

  const long stepsBeforeSkip = std::max(1000L, kDashStepsBeforeSkip / (1 + softwareOutlines()));
  long steps = 0;
  while (len >= d.remaining) {
    px += d.remaining * cs;
    py -= d.remaining * sn;
    if (d.penUp == 1) {
      QQMOVE(px, py);
    } else {
      QQDRAW(px, py);
    }
    len -= d.remaining;
    d.next();
    if (++steps == stepsBeforeSkip) {
      const real cycle = dashCycle(count);
      const real keptCycles = std::max<real>(100, kKeptCycles * static_cast<real>(stepsBeforeSkip) /
                                                       static_cast<real>(kDashStepsBeforeSkip));
      const real kept = cycle * keptCycles;
      if (len > kept + cycle) {
        const real skip = std::floor((len - kept) / cycle) * cycle;
        px += skip * cs;
        py -= skip * sn;
        len -= skip;
        if (d.penUp == 0) QQMOVE(px, py);
      }
    } else if (steps >= kDashStepsLimit) {
      len = 0;
      break;
    }
  }
  if (cut && (t1 < 1 || visible == 0)) {
    // The visible part ends here; the pattern runs on unseen to the target,
    // where the dash in progress is drawn from its true start.
    const bool downAtEnd = d.penUp == 0 && visible > 0;
    const real endX = px + len * cs, endY = py - len * sn;
    d.remaining -= len;
    len = 0;
    const real tail = static_cast<real>((1 - t1) * L);
    d.advance(tail);
    const real begun = d.penUp == 0 ? dashEntry(d.index) - d.remaining : 0;  // of the dash in progress
    if (downAtEnd && d.penUp == 0 && begun > tail) {
      QQDRAW(ex, ey);  // one dash from the visible part to the target
    } else {
      if (downAtEnd) QQDRAW(endX, endY);
      if (d.penUp == 0) {
        real bx, by;
        along(L - std::min<double>(begun, L), bx, by);
        QQMOVE(bx, by);
        QQDRAW(ex, ey);
      } else {
        QQMOVE(ex, ey);
      }
    }
  } else if (d.penUp == 0) {
    QQDRAW(ex, ey);
  } else {
    QQMOVE(ex, ey);
  }
  g.dashIndex = d.index;
  g.dashPenUp = d.penUp;
  g.dashRemaining = d.remaining - len;
  g.currentPointX = tx;
  g.currentPointY = ty;
}

namespace testing {
void dashWholeSegments(bool on) { wholeSegments = on; }
}  // namespace testing

void LINEQQ(int nx1, int ny1, int nx2, int ny2) {
  STRTQQ(static_cast<real>(nx1), static_cast<real>(ny1));
  CONNQQ(static_cast<real>(nx2), static_cast<real>(ny2));
}

void LINE(int nx1, int ny1, int nx2, int ny2) {
  if (CHKINI("LINE") != 0) return;
  // The converted y of a far point may lie outside the int range.
  STRTQQ(static_cast<real>(nx1), static_cast<real>(wideYValue(ny1)));
  CONNQQ(static_cast<real>(nx2), static_cast<real>(wideYValue(ny2)));
}

}  // namespace vel
