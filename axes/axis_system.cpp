#include "axes/axis_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/line_style.h"
#include "draw/stroke.h"
#include "output/driver_start.h"

namespace vel {

namespace {

// The user's settings of one axis while SGRAFP has the reduced ones in force.
struct SavedAxis {
  char name[132];
  int labelType, tickCount, lineSwitch;
};
SavedAxis savedAxis{};

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { savedAxis = {}; });

bool isWindowOrRaster(int code) { return code < 100 || (code >= 601 && code <= 700); }
bool isRasterFile(int code) { return code >= 601 && code <= 700; }

int clampInt(long long v, long long lo, long long hi) { return static_cast<int>(std::clamp(v, lo, hi)); }

}  // namespace

void ERRAXS(real a, real e, real or_, real step, int n, int nx, int ny, int& ierr) {
  const VelGlobal& g = VELGLB;
  ierr = 0;
  if (!(std::fabs(e - a) >= g.epsilon)) {
    WARNIN(10);
    ierr = 1;
  }
  if (!(std::fabs(step) >= g.epsilon)) {
    WARNIN(9);
    ierr = 1;
  }
  if (n < 2) {
    WARNIN(11);
    ierr = 1;
  }
  const long long x = static_cast<long long>(nx) + g.originX;
  const long long y = static_cast<long long>(ny) + g.originY;
  if (x < 0) WARNI1(4, clampInt(x, -2147483647LL - 1, 0));
  if (y < 0) WARNI1(5, clampInt(y, -2147483647LL - 1, 0));
  if (e > a) {
    if (or_ < a || or_ > e) WARNIN(12);
    if (step < 0) WARNIN(50);
  } else {
    if (or_ > a || or_ < e) WARNIN(12);
    if (step > 0) WARNIN(50);
  }
}

void SETCLP() {
  VelGlobal& g = VELGLB;
  long long grace = g.graceMargin, circleGrace = grace;
  // On windows and rasters the default keeps clipping about a pixel inside.
  // A raster file clips at the frame lines themselves and leaves the last
  // pixel to its driver, which stops exactly one pixel inside the frame
  // (SCLPAX): a margin in plot units rounds to one pixel or to two, and
  // fills would leave a line of the background along the frame.
  if (grace == -1 && isWindowOrRaster(g.deviceCode) && g.deviceScale > 0) {
    circleGrace = -1 - static_cast<long long>(nint(static_cast<real>(0.99) / g.deviceScale));
    grace = isRasterFile(g.deviceCode) ? 0 : circleGrace;
  } else if (grace == -1) {
    // A plot unit on paper on the other devices, whose thin pens are a
    // few tenths of a millimetre wide: on a page of many more plot units
    // brought to the same paper, a margin of one of them let fills cover
    // the inner half of the frame's lines.
    const double shrink = std::floor(static_cast<double>(plotUnitShrink()) + 0.5);
    if (shrink > 1) circleGrace = grace = -static_cast<long long>(std::fmin(shrink, 1e9));
  }
  const long long sx = static_cast<long long>(g.originX) + g.axisPositionX;
  const long long sy = static_cast<long long>(g.originY) + g.axisPositionY;
  const long long lx = g.axisLengthX, ly = g.axisLengthY;
  constexpr long long kMax = 2147483647LL, kMin = -2147483647LL - 1;
  g.axisClipXMin = clampInt(std::max(0LL, sx - grace), kMin, kMax);
  g.axisClipYMin = clampInt(std::max(0LL, sy - ly + 1 - grace), kMin, kMax);
  g.axisClipXMax = clampInt(std::min<long long>(g.pageExtentX, sx + lx - 1 + grace), kMin, kMax);
  g.axisClipYMax = clampInt(std::min<long long>(g.pageExtentY, sy + grace), kMin, kMax);
  g.axisTopY = clampInt(static_cast<long long>(g.axisPositionY) - ly + 1, kMin, kMax);
  g.axisRightX = clampInt(static_cast<long long>(g.axisPositionX) + lx - 1, kMin, kMax);
  g.clipCentreX = static_cast<real>(sx) + static_cast<real>(lx) / 2;
  g.clipCentreY = static_cast<real>(sy) - static_cast<real>(ly) / 2;
  g.clipRadius = static_cast<real>(std::min(lx, ly)) / 2 + static_cast<real>(circleGrace);
  // The default margin keeps fills off the frame; lines reach the frame.
  const bool byDefault = g.graceMargin == -1;
  g.lineClipMargin = byDefault ? clampInt(-grace, 0, kMax) : 0;
  g.lineCircleMargin = byDefault ? clampInt(-circleGrace, 0, kMax) : 0;
  // The formats that stroke widths themselves stop fills within the inner
  // half of the frame's lines of the thin pen, which is fixed on the paper,
  // at least half of it from their middle. Where the whole plot units of
  // the rectangle miss that, a plot unit of the default page on the paper,
  // three quarters of the half: a plot unit of a page brought to the paper
  // enlarged, or of inches, lay beyond the lines' inner edge and left a line
  // of paper between them and the fills; one of points covered most of it.
  g.axisFillInset = 0;
  if (byDefault && strokesWidths(g.deviceCode)) {
    const double half = thinPenHalfWidth(), margin = static_cast<double>(-grace);
    const double uf = g.unitFactor > 0 ? g.unitFactor : 1;
    const double inset = 1 / (uf * static_cast<double>(plotUnitSize()));
    if (half > 0 && !(margin >= half / 2 && margin < half) && inset > 0 && inset < 1e9)
      g.axisFillInset = static_cast<real>(inset - margin);
  }
  // The pen of such a line ends where the frame ends outside, whose lines are
  // drawn with the pen in force now: rectangles 0.1 mm apart, outwards for a
  // positive FRAME (inwards the box's own line is the outermost); rings one
  // plot unit apart about polar axes and round maps, where the circle of the
  // angle axis stands without them. An explicit GRACE margin is a window of
  // its own: pens stop at it.
  // A pen wider than the page shows no more than one as wide as the page:
  // a thin SVG line under a tiny SCLFAC is 1e30 plot units wide, and the
  // reach is taken to whole plot units on the page's int coordinates.
  const double page = static_cast<double>(g.pageExtentX) + g.pageExtentY;
  const double half = std::fmin(std::fmax(0.0, static_cast<double>(penHalfWidth())), page);
  const long long t = g.frameThickness;
  double reach = 0;
  if (byDefault && t != 0) {
    const double uf = g.unitFactor > 0 ? g.unitFactor : 1;
    const double rings = std::max(1.0, std::floor(static_cast<double>(std::llabs(t)) * uf + 0.5));
    reach = (t > 0 ? std::min((rings - 1) / uf, page) : 0) + half;
  }
  g.linePenReach = static_cast<real>(reach);
  g.axisEdgeLines = 0;
  const bool polar = g.axisSystemKind == 1;
  const bool roundMap = g.projectionCode >= 30 && g.projectionCode <= 39 && g.roundMapOn == 1;
  double ring = 0;
  if (byDefault && (t != 0 || (polar && g.axisLineSwitches[1] != 0))) {
    ring = (t > 0 ? std::min(static_cast<double>(t - 1), page) : 0) + half;
  }
  if (!byDefault) {
    g.linePenRadius = g.clipRadius;
  } else if (polar || roundMap) {
    g.linePenRadius = static_cast<real>(static_cast<double>(std::min(lx, ly)) / 2 + ring);
  } else {
    g.linePenRadius = g.clipRadius + static_cast<real>(g.lineCircleMargin);
  }
}

void SGRAFP(int side, int restore) {
  if (side < 1 || side > 4) return;
  VelGlobal& g = VELGLB;
  const int axis = side == 1 || side == 3 ? 0 : 1;
  if (restore == 0) {
    const int mode = g.axisSideModes[side - 1];
    std::memcpy(savedAxis.name, g.axisNames[axis], sizeof savedAxis.name);
    if (mode < 4) std::memset(savedAxis.name, ' ', sizeof savedAxis.name);
    savedAxis.labelType = mode <= 2 ? 0 : g.labelTypes[axis];
    savedAxis.tickCount = mode < 2 ? 0 : g.tickCounts[axis];
    savedAxis.lineSwitch = mode == 0 ? 0 : g.axisLineSwitches[axis];
  }
  char name[132];
  std::memcpy(name, savedAxis.name, sizeof name);
  std::memcpy(savedAxis.name, g.axisNames[axis], sizeof name);
  std::memcpy(g.axisNames[axis], name, sizeof name);
  std::swap(savedAxis.labelType, g.labelTypes[axis]);
  std::swap(savedAxis.tickCount, g.tickCounts[axis]);
  std::swap(savedAxis.lineSwitch, g.axisLineSwitches[axis]);
}

}  // namespace vel
