#include "axes/axis_extras.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "axes/axis_drawing.h"
#include "axes/axis_services.h"
#include "axes/axis_system.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/ellipse.h"
#include "draw/frame.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "text/messages.h"

namespace vel {

namespace {

constexpr int kPolarSystem = 1;
constexpr int kGraf3DSystem = 3;
// More circles or rays than this cannot be told apart on any page; the
// limit keeps absurd counts from running for minutes.
constexpr long long kMaxGridLines = 1000000;

void singleAxis(std::string_view name, real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny,
                int scalingMode, int axis) {
  if (JQQLEV(1, 3, name) != 0) return;
  const int y = JQQYVL(ny);
  int ierr = 0;
  ERRAXS(a, b, or_, step, nl, nx, y, ierr);
  if (ierr != 0) return;
  DAXIS(a, b, or_, step, nl, cstr, it, nx, y, scalingMode, axis);
}

bool inside(real lo, real hi) {
  const real eps = VELGLB.epsilon;
  return lo + eps < 0 && 0 < hi - eps;
}

}  // namespace

void XAXIS(real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny) {
  singleAxis("XAXIS", a, b, or_, step, nl, cstr, it, nx, ny, 0, 1);
}

void YAXIS(real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny) {
  singleAxis("YAXIS", a, b, or_, step, nl, cstr, it, nx, ny, 0, 2);
}

void XAXLG(real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny) {
  singleAxis("XAXLG", a, b, or_, step, nl, cstr, it, nx, ny, 1, 1);
}

void YAXLG(real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny) {
  singleAxis("YAXLG", a, b, or_, step, nl, cstr, it, nx, ny, 1, 2);
}

void BOX2D() {
  if (JQQLEV(1, 3, "BOX2D") != 0) return;
  VelGlobal& g = VELGLB;
  if (g.frameThickness == 0) return;
  DFRAME(g.axisPositionX, clampInt(static_cast<long long>(g.axisPositionY) - g.axisLengthY + 1), g.axisLengthX,
         g.axisLengthY, g.frameThickness, 0);
  if (g.level >= 2) g.axisEdgeLines |= kEdgeSides;
}

void DCROSS(int opt) {
  if (JQQLEV(2, 3, "CROSS") != 0) return;
  VelGlobal& g = VELGLB;
  g.internalCoordinatesOn = 1;
  if (opt != 2 && inside(g.valueMinY, g.valueMaxY)) {
    const int y0 = NYPOSN(0);
    const int type = g.labelTypes[0];
    g.labelTypes[0] = 0;
    DAXIS(g.axisStartX, g.axisEndX, g.firstLabelX, g.labelStepX, g.axisLengthX, " ", 0, g.axisPositionX, y0, 0, 1);
    g.labelTypes[0] = type;
  }
  if (opt != 1 && inside(g.valueMinX, g.valueMaxX)) {
    const int x0 = NXPOSN(0);
    const int type = g.labelTypes[1];
    g.labelTypes[1] = 0;
    DAXIS(g.axisStartY, g.axisEndY, g.firstLabelY, g.labelStepY, g.axisLengthY, " ", 0, x0, g.axisPositionY, 0, 2);
    g.labelTypes[1] = type;
  }
  g.internalCoordinatesOn = 0;
}

void CROSS() { DCROSS(3); }
void XCROSS() { DCROSS(1); }
void YCROSS() { DCROSS(2); }

void DAXGIT(int opt) {
  if (JQQLEV(2, 3, "AXGIT") != 0) return;
  VelGlobal& g = VELGLB;
  g.internalCoordinatesOn = 1;
  if (opt != 2 && inside(g.valueMinY, g.valueMaxY)) {
    const real y = YPOSN(0);
    STRTQQ(static_cast<real>(g.axisPositionX), y);
    CONNQQ(static_cast<real>(static_cast<long long>(g.axisPositionX) + g.axisLengthX - 1), y);
  }
  if (opt != 1 && inside(g.valueMinX, g.valueMaxX)) {
    const real x = XPOSN(0);
    STRTQQ(x, static_cast<real>(g.axisPositionY));
    CONNQQ(x, static_cast<real>(static_cast<long long>(g.axisPositionY) - g.axisLengthY + 1));
  }
  g.internalCoordinatesOn = 0;
}

void AXGIT() { DAXGIT(3); }
void XAXGIT() { DAXGIT(1); }
void YAXGIT() { DAXGIT(2); }

void GRID(int ix, int iy) {
  if (JQQLEV(2, 3, "GRID") != 0) return;
  if (ix < 0) WARNI1(2, ix);
  if (iy < 0) WARNI1(2, iy);
  const VelGlobal& g = VELGLB;
  if (g.axisSystemKind == kPolarSystem) {
    const long long rays = static_cast<long long>(truncInt(360 / static_cast<double>(g.labelStepY) + 0.5)) * iy;
    GRDPOL(ix, clampInt(rays));
    return;
  }
  const int x0 = g.axisPositionX, y0 = g.axisPositionY;
  // A line on an edge where the axis system drew its frame or an axis line
  // would paint over it: those stay as they are.
  const int edges = g.axisEdgeLines;
  auto at = [&](int edge, long long p) { return (edges & edge) != 0 ? clampInt(p) : kNoPosition; };
  if (ix > 0) {
    const SkippedTicks onEdges(at(kEdgeLeft, x0), at(kEdgeRight, 0LL + x0 + g.axisLengthX - 1));
    const int up = clampInt(1 - static_cast<long long>(g.axisLengthY));
    MARKX(g.axisStartX, g.axisEndX, g.firstLabelX, g.labelStepX, g.axisLengthX, up, up, ix, x0, y0, g.scalingModes[0],
          0, 1);
  }
  if (iy > 0) {
    const SkippedTicks onEdges(at(kEdgeBottom, y0), at(kEdgeTop, 0LL + y0 - g.axisLengthY + 1));
    const int across = clampInt(static_cast<long long>(g.axisLengthX) - 1);
    MARKX(g.axisStartY, g.axisEndY, g.firstLabelY, g.labelStepY, g.axisLengthY, across, across, iy, x0, y0,
          g.scalingModes[1], 0, 2);
  }
}

void GRDPOL(int ix, int iy) {
  if (JQQLEV(2, 3, "GRDPOL") != 0) return;
  if (ix < 0) WARNI1(2, ix);
  if (iy < 0) WARNI1(2, iy);
  VelGlobal& g = VELGLB;
  if (g.scalingModes[0] == 1 || g.scalingModes[1] == 1) {
    QQSERR("Non linear scaling");
    WARNIN(101);
    return;
  }
  const bool polar = g.axisSystemKind == kPolarSystem;
  const real eps = g.epsilon;
  if (!polar && !(g.valueMinX - eps <= 0 && 0 <= g.valueMaxX + eps && g.valueMinY - eps <= 0 && 0 <= g.valueMaxY + eps)) {
    QQSERR("No origin found in axis system scaling");
    WARNIN(101);
    return;
  }
  g.internalCoordinatesOn = 1;
  int pattern = 0;
  GETPAT(pattern);
  SHDPAT(0);
  int cx = g.userOriginX, cy = g.userOriginY;
  // Grid lines stay off the frame and the axis lines: a ray along an edge
  // of a Cartesian system is clipped away like a fill, and on a polar one
  // the circle that lies on the frame circle is not drawn again.
  const int gridLines = g.gridLinesOn;
  g.gridLinesOn = 1;
  if (!polar) {
    cx = NXPOSN(0);
    cy = NYPOSN(0);
    SCLPAX(0);
  }
  // The X axis is the radius axis. On a Cartesian system the grid reaches as
  // far from the origin as the farther end of that axis, on whichever side of
  // the origin it lies: a range that ends at the origin, or that reaches
  // farther left of it than right, gets the grid of its mirror image.
  const real far = !polar && std::fabs(g.axisStartX) > std::fabs(g.axisEndX) ? g.axisStartX : g.axisEndX;
  // On polar axes the frame is a circle of its own: the grid leaves it as drawn.
  const bool frameCircle = polar && (g.axisEdgeLines & kEdgeCircle) != 0;
  const long long frameRadius = std::min(g.axisLengthX, g.axisLengthY) / 2;
  auto onFrame = [&](long long r) { return frameCircle && std::llabs(r - frameRadius) <= 1; };
  if (ix > 0) {
    // The step counts from the origin towards the far end.
    const double d = std::copysign(std::fabs(static_cast<double>(g.labelStepX)) / ix, static_cast<double>(far));
    const double steps = std::trunc(0.001 + far / d);
    const double spacing = std::fabs(static_cast<double>(g.axisScaleX) * d);  // plot units
    if (steps > kMaxGridLines && spacing > 0 && spacing < 1) {
      // Far more circles than whole radii out to the last step: every whole
      // radius has its circle, whatever the count.
      const long long last = std::llabs(0LL + NXPOSN(static_cast<real>(steps * d)) - cx);
      for (long long r = 1; r <= std::min(last, kMaxGridLines); ++r)
        if (!onFrame(r)) CIRCLE(cx, cy, static_cast<int>(r));
    } else if (steps >= 1) {
      // Radii are whole plot units: circles closer together than one unit
      // would draw the same circle again, as often as the count asks
      // (hundreds of thousands with a fine step), so each radius is drawn once.
      const long long n = static_cast<long long>(std::min<double>(steps, kMaxGridLines));
      int last = 0;
      for (long long k = 1; k <= n; ++k) {
        const int r = clampInt(std::llabs(static_cast<long long>(NXPOSN(static_cast<real>(k * d))) - cx));
        if (r != 0 && r != last && !onFrame(r)) CIRCLE(cx, cy, r);
        last = r;
      }
    }
  }
  if (iy >= 1) {
    const double radius = std::fabs(static_cast<double>(NXPOSN(far)) - cx);
    const long long rays = std::min<long long>(iy, kMaxGridLines);
    // The factor of the angles is a little more than a degree: the rays at
    // whole quarters would end a plot unit off the axis directions, and the
    // ray at 360 degrees would run from the frame's line to inside the frame,
    // where a raster draws it beside the frame on half its length. An end
    // within a hundredth of a unit of a whole one is that one.
    auto end = [](double v) {
      const double whole = std::nearbyint(v);
      return truncInt(std::fabs(v - whole) < 0.01 ? whole : v);
    };
    // Likewise a ray that ends where the one before it ended is the same line.
    int lastX = cx, lastY = cy;
    for (long long k = 1; k <= rays; ++k) {
      const double a = static_cast<double>(k) * (360.0 / static_cast<double>(rays)) * 0.0174533;
      const int x = end(radius * std::cos(a) + cx), y = end(cy - radius * std::sin(a));
      if (k == 1 || x != lastX || y != lastY) LINEQQ(cx, cy, x, y);
      lastX = x, lastY = y;
    }
  }
  if (!polar) SCLPAX(1);
  g.gridLinesOn = gridLines;
  SHDPAT(pattern);
  g.internalCoordinatesOn = 0;
}

void ADDLAB(FStr cstr, real v, int itic, FStr cax) {
  if (JQQLEV(2, 3, "ADDLAB") != 0) return;
  VelGlobal& g = VELGLB;
  if (g.axisSystemKind == kGraf3DSystem) {
    QQSERR("Additonal labels for GRAF3D are not supported");
    WARNIN(101);
    return;
  }
  const std::string key = keyword4(cax.sv());
  // The axis a (1 X, 2 Y, 3 Z), the side m (1 above or left) and the
  // coordinate of the axis line across it.
  int a = 0, m = 0;
  real fixed = 0;
  if (key == "XTOP") {
    a = 1;
    m = 1;
    fixed = g.axisEndY;
  } else if (key == "YLEF") {
    a = 2;
    fixed = g.axisEndX;
  } else {
    a = lookupKeyword("X   +Y   +Z   ", cax);
    if (a == 0) return;
    if (a == 1) fixed = g.axisStartY;
    if (a == 2) {
      m = 1;
      fixed = g.axisStartX;
    }
    if (a == 3 && JQQLEV(3, 3, "ADDLAB") != 0) return;
  }
  const int ai = a - 1;
  const int tickPosition = g.tickPositionModes[ai];
  SETTIC(m, tickPosition);

  double px = 0, py = 0;
  if (a == 3) {
    px = static_cast<double>(g.axisPositionX) + g.axisLengthX + g.colourBarShift[0] + g.colourBarGap + g.colourBarWidth;
    py = (static_cast<double>(g.axisPositionY) - g.colourBarShift[1]) -
         (g.axisLengthZ - 1.0) * (static_cast<double>(v) - g.colourScaleMin) /
             (static_cast<double>(g.colourScaleMax) - g.colourScaleMin);
  } else {
    real xp = 0, yp = 0;
    if (a == 1) {
      const real y = g.scalingModes[1] == 1 ? static_cast<real>(std::pow(10.0, static_cast<double>(fixed))) : fixed;
      QQPOS2(v, y, xp, yp);
    } else {
      const real x = g.scalingModes[0] == 1 ? static_cast<real>(std::pow(10.0, static_cast<double>(fixed))) : fixed;
      QQPOS2(x, v, xp, yp);
    }
    px = xp;
    py = yp;
  }
  const int ix = truncInt(px + 0.5), iy = truncInt(py + 0.5);

  if (itic != 0) {
    const long long t = itic == 1 ? g.minorTickLength : g.majorTickLength;
    const long long back = tickPosition == 2 ? t / 2 : 0;
    if (a == 1) {
      LINEQQ(ix, clampInt(iy - back), ix, clampInt(iy - back + t));
    } else {
      LINEQQ(clampInt(ix - back), iy, clampInt(ix - back + t), iy);
    }
  }

  const double w = NLMESS(cstr), h = g.characterHeight;
  const long long hw = NLMESS(cstr) / 2, hh = g.characterHeight / 2;
  double d = g.labelDistances[ai];
  if (tickPosition == 0) d += g.majorTickLength;
  if (tickPosition == 2) d += g.majorTickLength / 2;
  auto widest = [&]() {
    int width = 0;
    if (a == 1) MAXNUY(g.axisEndX, g.firstLabelX, g.labelStepX, 1, width);
    if (a == 2) MAXNUY(g.axisEndY, g.firstLabelY, g.labelStepY, 2, width);
    if (a == 3) MAXNUY(g.colourScaleMax, g.zLabelStart, g.zLabelStep, 3, width);
    return static_cast<double>(width);
  };
  const int j = g.labelJustModes[ai];
  const bool vertical = g.labelDirectionModes[ai] != 0;
  constexpr int kLeft = 1, kOutwards = 3, kInwards = 4;
  double x = 0, y = 0;
  int angle = 0;
  if (a == 1) {
    if (!vertical) {
      x = px - hw;
      y = m == 0 ? py + d : truncInt(py + d) - h;
    } else {
      angle = 90;
      x = px - hh;
      if (m == 0) {
        y = (j == kLeft || j == kOutwards) ? py + d + widest() : py + d + w;
      } else {
        y = (j == kLeft || j == kInwards) ? py + d : py + d + w - widest();
      }
    }
  } else if (!vertical) {
    y = py - hh;
    if (m == 1) {
      x = (j == kLeft || j == kOutwards) ? px + d - widest() : px + d - w;
    } else {
      x = (j == kLeft || j == kInwards) ? px + d : px + d + widest() - w;
    }
  } else if (m == 1) {
    angle = 90;
    x = px + d - h;
    y = py + hw;
  } else {
    angle = 270;
    x = px + d + h;
    y = py - hw;
  }
  DTEXT(cstr, truncInt(x), truncInt(y), angle, g.characterHeight);
  SETTIC(0, 0);
}

}  // namespace vel
