#include "graf3d/hidden_lines.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <vector>

#include "control/colour.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/shield_filter.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"

namespace vel {

namespace {

// The floating horizons: per plot x column the largest (top) and smallest
// (bottom) plot y drawn so far. They span the default 4001 columns, or the
// page when it is wider (up to kMaxColumns), so that a surface on a large
// page is not lost.
constexpr int kMinColumns = 4001;
constexpr int kMaxColumns = 1 << 22;
constexpr int kUntouchedTop = -1;
constexpr int kMinUntouchedBottom = 10000;

struct Horizons {
  std::vector<int> top, bottom;
  int untouchedBottom = kMinUntouchedBottom;
  int yLimit = 0;       // plot y beyond +-yLimit is taken as yLimit: it is off every page
  int startX = 0, startY = 0;
  // The last point sent to QQBLDR, whose own pen draws from it when shields exist.
  int outX = 0, outY = 0;
  bool outValid = false;
};
Horizons h;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { h = Horizons{}; });

void resetHorizons() {
  const VelGlobal& g = VELGLB;
  // A page wider than kMaxColumns keeps horizons for its first kMaxColumns
  // columns only (strokes beyond them get warning 52): two horizons of an
  // int per column of a page 2^31 units wide would take 16 GB.
  const int columns = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{g.pageExtentX} + 1, kMinColumns, kMaxColumns));
  h.untouchedBottom = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{g.pageExtentY} + 1, kMinUntouchedBottom, INT_MAX));
  // Twice the page, limited to the int range: a page may be as large as an
  // int can describe.
  h.yLimit = static_cast<int>(std::min<std::int64_t>(2 * static_cast<std::int64_t>(std::max({columns, h.untouchedBottom, g.pageExtentY})), INT_MAX));
  h.top.assign(static_cast<size_t>(columns), kUntouchedTop);
  h.bottom.assign(static_cast<size_t>(columns), h.untouchedBottom);
}

void out(int x, int y, int pen) {
  QQBLDR(static_cast<real>(x), static_cast<real>(y), pen);
  h.outX = x;
  h.outY = y;
  h.outValid = true;
}

// Visibility of (column x, y) against the horizons, and the side of the
// surface it shows: 1 the upper, 2 the lower.
inline bool visible(int x, int y, int sideMode, int& side) {
  const int t = h.top[static_cast<size_t>(x)];
  const int b = h.bottom[static_cast<size_t>(x)];
  if (y > t && y < b) {
    side = sideMode == 2 ? 2 : 1;
    return true;
  }
  if (y > t) {
    side = 2;
    return sideMode != 1;
  }
  if (y < b) {
    side = 1;
    return sideMode != 2;
  }
  return false;
}

inline void showSide(int side) {
  VelGlobal& g = VELGLB;
  if (g.surfaceColoursOn != 1 || side == g.surfaceSideColour) return;
  int colour = side == 1 ? g.surfaceTopColour : g.surfaceBottomColour;
  if (colour == -1) colour = g.surfaceSavedColour;
  g.surfaceSideColour = side;
  // Inside a stroke: straight to the device, nothing pending is stroked.
  QQSCLR(colour);
}

// The walk of a line from the filter's current point to (ex, ey) on a
// Bresenham line, drawing the parts beyond the horizons.
void walk(int ex, int ey) {
  const VelGlobal& g = VELGLB;
  const int mode = g.horizonMode;
  const int sideMode = g.surfaceSideMode;
  int x = h.startX, y = h.startY;
  const int sx = x > ex ? -1 : 1;
  const int sy = y > ey ? -1 : 1;
  const long long adx = std::llabs(static_cast<long long>(ex) - x);
  const long long ady = std::llabs(static_cast<long long>(ey) - y);
  const bool xMajor = adx >= ady;
  const long long major = xMajor ? adx : ady;
  const long long minor = xMajor ? ady : adx;
  long long e = 2 * minor - major;

  int side = 0;
  bool wasVisible = false;
  if (mode != 2) {
    wasVisible = visible(x, y, sideMode, side);
    if (wasVisible) {
      showSide(side);
      // With shields the filter's pen draws from its own last point, which
      // must be where this line begins.
      if (g.shieldCount != 0 && !(h.outValid && h.outX == x && h.outY == y)) out(x, y, kPenMove);
    }
  }
  for (long long k = 0; k < major; ++k) {
    if (!xMajor && e < 0) {
      // A vertical run inside one column: its steps touch no horizon, and
      // nothing is drawn until y crosses the column's top or bottom
      // horizon. Jump over the steps before that, so a line is walked in
      // steps of what the horizons can tell apart, not of its length.
      const long long run = std::min(major - k, minor == 0 ? major - k : (-e + 2 * minor - 1) / (2 * minor));
      long long skip = run;
      if (mode != 2) {
        const long long t = h.top[static_cast<size_t>(x)], b = h.bottom[static_cast<size_t>(x)];
        long long change = LLONG_MAX;  // steps until the region of y changes
        if (sy > 0) {
          if (y <= t) change = std::min(change, t + 1 - y);
          if (y < b) change = std::min(change, b - y);
        } else {
          if (y > t) change = std::min(change, y - t);
          if (y >= b) change = std::min(change, y - b + 1);
        }
        skip = std::min(run, change - 1);
      }
      if (skip > 1) {
        y = static_cast<int>(y + sy * skip);
        e += 2 * minor * skip;
        k += skip - 1;
        continue;
      }
    }
    const bool xSteps = xMajor || e >= 0;
    if (mode != 0 && xSteps) {
      int& t = h.top[static_cast<size_t>(x)];
      int& b = h.bottom[static_cast<size_t>(x)];
      if (y > t) t = y;
      if (y < b) b = y;
    }
    const int px = x, py = y;
    if (e < 0) {
      if (xMajor) {
        x += sx;
      } else {
        y += sy;
      }
      e += 2 * minor;
    } else {
      x += sx;
      y += sy;
      e += 2 * minor - 2 * major;
    }
    if (mode == 2) continue;
    const bool isVisible = visible(x, y, sideMode, side);
    if (isVisible) showSide(side);
    if (isVisible && !wasVisible) {
      out(x, y, kPenMove);
    } else if (!isVisible && wasVisible) {
      out(px, py, kPenDraw);
    }
    wasVisible = isVisible;
  }
  if (mode != 2) out(x, y, wasVisible ? kPenDraw : kPenMove);
}

}  // namespace

void DHLINE(real x, real y, int mode) {
  // A point that is not a number has no column: it is left out.
  if (!(std::isfinite(x) && std::isfinite(y))) return;
  if (h.top.empty()) resetHorizons();
  const int ix = roundHalfUp(x);
  if (ix < 0 || ix >= static_cast<int>(h.top.size())) {
    WARNIN(52);
    return;
  }
  const int iy = std::clamp(roundHalfUp(y), -h.yLimit, h.yLimit);
  if (mode == 3) {
    h.startX = ix;
    h.startY = iy;
  } else if (mode == 2) {
    walk(ix, iy);
    h.startX = ix;
    h.startY = iy;
  } else {
    resetHorizons();
  }
}

void HIDLIN(FStr ckey) {
  CHKINI("HIDLIN");
  const int i = lookupKeyword("ON  +OFF ", ckey);
  if (i == 0) return;
  VelGlobal& g = VELGLB;
  QQSTRK();
  if (i == 1) {
    g.hiddenLineOn = 1;
    DHLINE(0, 0, 0);
    g.horizonMode = 1;
  } else {
    g.hiddenLineOn = 0;
    g.horizonMode = 0;
  }
}

void NOHIDE() {
  CHKINI("NOHIDE");
  VELGLB.noHideOn = 1;
}

}  // namespace vel
