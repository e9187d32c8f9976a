#include "draw/polyline.h"

#include <cmath>

#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "draw/line_style.h"
#include "draw/plane.h"
#include "draw/stroke.h"
#include "draw/transform.h"

namespace vel {

namespace {

// A segment far off the page would be cut into an unbounded number of dashes.
// After this many dash boundaries in one segment, whole pattern cycles are
// skipped with a pen move until kKeptCycles cycles are left before the
// target; the pattern keeps its phase, and both ends of the segment (where a
// page can be) are drawn dash by dash.
constexpr long kDashStepsBeforeSkip = 1000000;
constexpr real kKeptCycles = 100000;
// Last resort against lengths that rounding no longer shortens.
constexpr long kDashStepsLimit = 50000000;

// A point entering the buffer: onto the 3-D plane, then through the user
// transformation.
inline void placePoint(real& x, real& y) {
  const VelGlobal& g = VELGLB;
  if (g.planeOn == 1) PROJ3D(x, y);
  if (g.userTransformOn == 1) BTRF01(x, y);
}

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

// A move that STRTQQ left for CONNQQ, when no offset is active any more.
inline void makeDeferredMove(real px, real py) {
  if (VELGLB.deferredMoveOn == 1) {
    VELGLB.deferredMoveOn = 0;
    QQMOVE(px, py);
  }
}

}  // namespace

void QQMOVE(real x, real y) {
  QQSTRK();
  VelGlobal& g = VELGLB;
  placePoint(x, y);
  g.polylineX[0] = x;
  g.polylineY[0] = y;
  g.polylineCount = 1;
}

void QQDRAW(real x, real y) {
  VelGlobal& g = VELGLB;
  placePoint(x, y);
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
  int index = g.dashIndex < 1 || g.dashIndex > count ? 1 : g.dashIndex;
  int penUp = g.dashPenUp == 1 ? 1 : 0;
  real remaining = g.dashRemaining > 0 ? g.dashRemaining : dashEntry(index);
  long steps = 0;
  while (len >= remaining) {
    px += remaining * cs;
    py -= remaining * sn;
    if (penUp == 1) {
      QQMOVE(px, py);
    } else {
      QQDRAW(px, py);
    }
    len -= remaining;
    index = index + 1 > count ? 1 : index + 1;
    penUp = 1 - penUp;
    remaining = dashEntry(index);
    if (++steps == kDashStepsBeforeSkip) {
      const real cycle = dashCycle(count);
      const real kept = cycle * kKeptCycles;
      if (len > kept + cycle) {
        const real skip = std::floor((len - kept) / cycle) * cycle;
        px += skip * cs;
        py -= skip * sn;
        len -= skip;
        if (penUp == 0) QQMOVE(px, py);
      }
    } else if (steps >= kDashStepsLimit) {
      len = 0;
      break;
    }
  }
  if (penUp == 0) {
    QQDRAW(ex, ey);
  } else {
    QQMOVE(ex, ey);
  }
  g.dashIndex = index;
  g.dashPenUp = penUp;
  g.dashRemaining = remaining - len;
  g.currentPointX = tx;
  g.currentPointY = ty;
}

void LINEQQ(int nx1, int ny1, int nx2, int ny2) {
  STRTQQ(static_cast<real>(nx1), static_cast<real>(ny1));
  CONNQQ(static_cast<real>(nx2), static_cast<real>(ny2));
}

void LINE(int nx1, int ny1, int nx2, int ny2) {
  if (CHKINI("LINE") != 0) return;
  LINEQQ(nx1, JQQYVL(ny1), nx2, JQQYVL(ny2));
}

}  // namespace vel
