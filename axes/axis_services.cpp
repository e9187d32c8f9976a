#include "axes/axis_services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/page.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "maps/map_paths.h"
#include "maps/projection_services.h"
#include "output/dispatcher.h"
#include "raster/pixel_edges.h"
#include "raster/window_services.h"

namespace vel {

namespace {

struct SavedRect {
  int xMin, yMin, xMax, yMax;
};
SavedRect savedClip{};

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { savedClip = {}; });

bool isWindowOrRaster(int code) { return code < 100 || (code >= 601 && code <= 700); }

// Windows and rasters clip in the driver too, in device pixels. A raster
// file clips to the frame lines of the axis system in plot units (SETCLP);
// where an edge of the window is the axis system's, its pixel is the frame's
// own, and the driver stops one pixel inside it: fills reach the frame at
// every scale and leave it standing.
void handClipToDriver(bool axisSystem, int edges = kEdgeSides) {
  VelGlobal& g = VELGLB;
  auto px = [&](long long v, int step) { return clampInt(0LL + roundHalfUp(static_cast<real>(v) * g.deviceScale) + step); };
  const bool inset = axisSystem && g.graceMargin == -1 && g.deviceCode >= 601 && g.deviceCode <= 700;
  auto in = [&](int edge, int value, int axisValue) {
    return inset && (edges & edge) != 0 && value == axisValue ? 1 : 0;
  };
  int l = in(kEdgeLeft, g.clipXMin, g.axisClipXMin), t = in(kEdgeTop, g.clipYMin, g.axisClipYMin);
  int r = in(kEdgeRight, g.clipXMax, g.axisClipXMax), b = in(kEdgeBottom, g.clipYMax, g.axisClipYMax);
  long long x0 = g.clipXMin, y0 = g.clipYMin, x1 = g.clipXMax, y1 = g.clipYMax;
  pixelClipEdges.n = pixelClipEdges.sides = pixelClipEdges.left = 0;
  if (drawingOnPlane()) {
    // The rectangle has no image on a plane, where the window of the plane
    // clips: the device clips to the page, and keeps fills off the lines
    // along the frame's image as the rectangle keeps them off the frame.
    keepOffFrame((l ? kEdgeLeft : 0) | (t ? kEdgeTop : 0) | (r ? kEdgeRight : 0) | (b ? kEdgeBottom : 0));
    l = t = r = b = 0;
    x0 = y0 = 0;
    x1 = g.pageExtentX;
    y1 = g.pageExtentY;
  }
  if (g.pageRotationMode != 1) {
    QQWEXT(11, px(x0, l));
    QQWEXT(12, px(y0, t));
    QQWEXT(13, px(x1, -r));
    QQWEXT(14, px(y1, -b));
  } else {
    // Turned on the device: pixel x from plot y, pixel y from the page
    // width less plot x, so the right edge of the plot is the upper one.
    QQWEXT(11, px(y0, t));
    QQWEXT(12, px(g.pageExtentX - x1, r));
    QQWEXT(13, px(y1, -b));
    QQWEXT(14, px(g.pageExtentX - x0, -l));
  }
}

constexpr real kPlotLimit = 1000000;

real limited(real v) { return v > kPlotLimit ? kPlotLimit : (v < -kPlotLimit ? -kPlotLimit : v); }

bool isLogarithmic(int axis) { return VELGLB.scalingModes[axis] == 1; }

// The value along axis 0 (X) or 1 (Y) as the scaling counts it: itself on a
// linear axis, its decimal logarithm on a logarithmic one. With negLog, a
// value that is not positive stands for the NEGLOG value. Without it such a
// value lies at minus infinity of the axis.
real axisValue(int axis, real v, bool negLog) {
  if (!isLogarithmic(axis)) return v;
  if (v > 0) return std::log10(v);
  if (negLog && VELGLB.negativeLogOn == 1) return VELGLB.negativeLogValue;
  return v == v ? -std::numeric_limits<real>::infinity() : v;
}

real plotX(real x, bool negLog) {
  const VelGlobal& g = VELGLB;
  return g.mappingOriginX + g.axisScaleX * (axisValue(0, x, negLog) - g.axisStartX);
}

real plotY(real y, bool negLog) {
  const VelGlobal& g = VELGLB;
  return g.mappingOriginY - g.axisScaleY * (axisValue(1, y, negLog) - g.axisStartY);
}

// A plot coordinate that must become an integer: the infinite positions of
// values that have no logarithm end at the plot limit.
real finitePlot(real v) { return std::isinf(v) ? limited(v) : v; }

bool bottomOrigin() { return VELGLB.pageOriginMode == 1 && VELGLB.internalCoordinatesOn != 1; }

void linearPoint(real x, real y, real& xp, real& yp) {
  xp = limited(plotX(x, true));
  yp = limited(plotY(y, true));
}

void polarPoint(real x, real y, real& xp, real& yp) {
  const VelGlobal& g = VELGLB;
  real base = static_cast<real>(g.polarZeroMode) * g.pi / 2;
  real angle = g.polarDirectionMode == 1 ? base + (2 * g.pi - y) : base + y;
  real r = x * g.axisScaleX;
  xp = static_cast<real>(g.userOriginX) + r * std::cos(angle);
  yp = static_cast<real>(g.userOriginY) - r * std::sin(angle);
}

void mapPoint(real x, real y, real& xp, real& yp) {
  const VelGlobal& g = VELGLB;
  const int code = g.projectionCode;
  if (code >= 30 && code <= 39) {
    real a = x, s = y;
    AZIPXY(a, s);
    azimuthalMapPoint(a, s, xp, yp);
    return;
  }
  if (code == 100) {
    real u = x, v = y;
    QQWPRJCB(u, v);
    xp = u + g.mappingOriginX;
    yp = g.mappingOriginY - v;
    return;
  }
  relativeMapPoint(x - static_cast<real>(centralMeridian()), y, xp, yp);
}

// The value range of one axis for the data checks: the scaling ends, or on a
// logarithmic axis scaled from SETSCL data the data range itself.
void valueRange(int axis, real start, real end, real& vmin, real& vmax) {
  const VelGlobal& g = VELGLB;
  if (!isLogarithmic(axis)) {
    vmin = start;
    vmax = end;
  } else if (g.autoScalingFlags[axis] == 1) {
    vmin = g.autoScaleMinima[axis];
    vmax = g.autoScaleMaxima[axis];
  } else {
    vmin = static_cast<real>(std::pow(10.0, static_cast<double>(start)));
    vmax = static_cast<real>(std::pow(10.0, static_cast<double>(end)));
  }
  if (start > end) std::swap(vmin, vmax);
}

}  // namespace

void SXYSCL(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp) {
  VelGlobal& g = VELGLB;
  g.axisStartX = xa;
  g.axisEndX = xe;
  g.axisScaleX = static_cast<real>(g.axisLengthX - 1) / (xe - xa);
  g.mappingOriginX = static_cast<real>(g.axisPositionX);
  valueRange(0, xa, xe, g.valueMinX, g.valueMaxX);
  g.axisStartY = ya;
  g.axisEndY = ye;
  g.labelStepX = xstp;
  g.firstLabelX = xor_;
  g.axisScaleY = static_cast<real>(g.axisLengthY - 1) / (ye - ya);
  g.mappingOriginY = static_cast<real>(g.axisPositionY);
  valueRange(1, ya, ye, g.valueMinY, g.valueMaxY);
  g.firstLabelY = yor;
  g.labelStepY = ystp;
}

void relativeMapPoint(real u, real v, real& xp, real& yp) {
  const VelGlobal& g = VELGLB;
  const int code = g.projectionCode;
  if (code < 10) {
    CYLPRJ(u, v);
  } else if (code < 20) {
    ELLPRJ(u, v);
  } else if (code < 30) {
    // CONPRJ brings the longitude into -180..180 itself.
    real d = u;
    CONPRJ(d, v);
    const real rho = v;
    u = rho * std::sin(d);
    v = g.conicCentreY - rho * std::cos(d);
    if (g.southernConicOn == 1) v = -v;
  }
  xp = g.mappingOriginX + g.axisScaleY * u;
  yp = g.mappingOriginY - g.axisScaleY * v;
}

void azimuthalMapPoint(real a, real s, real& xp, real& yp, double maxRadius) {
  const VelGlobal& g = VELGLB;
  AZIPRJ(s);
  real rho = s * g.axisScaleY;
  if (maxRadius < HUGE_VAL) rho = static_cast<real>(std::fmin(static_cast<double>(rho), maxRadius));
  xp = g.mappingOriginX + rho * std::cos(a);
  yp = g.mappingOriginY - rho * std::sin(a);
}

bool projectsOnMap() {
  const VelGlobal& g = VELGLB;
  return g.axisSystemKind != 0 && g.axisSystemKind != 1 && g.projectionCode != 0;
}

void QQPOS2(real x, real y, real& xp, real& yp) {
  const VelGlobal& g = VELGLB;
  if (g.axisSystemKind == 1) {
    polarPoint(x, y, xp, yp);
  } else if (projectsOnMap()) {
    mapPoint(x, y, xp, yp);
  } else {
    linearPoint(x, y, xp, yp);
  }
}

void QQREL2(real x, real y, real& xp, real& yp) {
  if (VELGLB.axisSystemKind == 1) {
    polarPoint(x, y, xp, yp);
  } else {
    linearPoint(x, y, xp, yp);
  }
}

bool userPointPlaced(real x, real y, real& xp, real& yp) {
  QQPOS2(x, y, xp, yp);
  return pointPlaced(xp, yp);
}

int curvePieces(real x1, real y1, real x2, real y2, double depth) {
  const VelGlobal& g = VELGLB;
  if (g.axisSystemKind != 1) return 1;
  // Steps of 30 degrees at most, as many a turn at most as a circle of
  // ELPSLN, and no more than a few turns' worth for one segment, however
  // far its angles lie apart.
  constexpr double kMostPerTurn = 1000, kMostPieces = 4 * kMostPerTurn, kLongest = std::numbers::pi / 6;
  const double turn = std::fabs(static_cast<double>(y2) - static_cast<double>(y1));
  const double radius = std::max(std::fabs(static_cast<double>(x1)), std::fabs(static_cast<double>(x2))) *
                        std::fabs(static_cast<double>(g.axisScaleX));
  // The pole: straight.
  if (!(radius > 0)) return 1;
  // A chord of the angle t lies r t^2 / 8 off its arc.
  const double step = std::clamp(std::sqrt(8 * depth / radius), 2 * std::numbers::pi / kMostPerTurn, kLongest);
  const double pieces = std::ceil(turn / step);
  // Not a number, a ray: straight.
  if (!(pieces > 1)) return 1;
  return pieces < kMostPieces ? static_cast<int>(pieces) : static_cast<int>(kMostPieces);
}

void POS2PT(real x, real y, real& xp, real& yp) {
  QQPOS2(x, y, xp, yp);
  if (bottomOrigin()) yp = static_cast<real>(VELGLB.pageExtentY) - yp;
}

real XPOSN(real x) {
  if (JQQLEV(2, 3, "XPOSN") != 0) return 0;
  return finitePlot(plotX(x, false));
}

real YPOSN(real y) {
  if (JQQLEV(2, 3, "YPOSN") != 0) return 0;
  if (VELGLB.axisSystemKind == 1) {
    QQSERR("YPOSN does not work for polar axis systems");
    WARNIN(101);
    return 0;
  }
  real v = finitePlot(plotY(y, false));
  return bottomOrigin() ? static_cast<real>(VELGLB.pageExtentY) - v : v;
}

int NXPOSN(real x) {
  if (JQQLEV(2, 3, "NXPOSN") != 0) return 0;
  return roundHalfUp(finitePlot(plotX(x, false)));
}

int NYPOSN(real y) {
  if (JQQLEV(2, 3, "NYPOSN") != 0) return 0;
  if (VELGLB.axisSystemKind == 1) {
    QQSERR("NYPOSN does not work for polar axis systems");
    WARNIN(101);
    return 0;
  }
  int n = roundHalfUp(finitePlot(plotY(y, false)));
  return bottomOrigin() ? clampInt(0LL + VELGLB.pageExtentY - n) : n;
}

real XINVRS(int nx) {
  if (JQQLEV(2, 3, "XINVRS") != 0) return 0;
  const VelGlobal& g = VELGLB;
  real x = g.axisStartX + static_cast<real>(static_cast<double>(nx) - g.axisPositionX) / g.axisScaleX;
  return isLogarithmic(0) ? static_cast<real>(std::pow(10.0, static_cast<double>(x))) : x;
}

real YINVRS(int ny) {
  int internal = JQQYVL(ny);
  if (JQQLEV(2, 3, "YINVRS") != 0) return 0;
  const VelGlobal& g = VELGLB;
  real y = g.axisStartY + static_cast<real>(static_cast<double>(g.axisPositionY) - internal) / g.axisScaleY;
  return isLogarithmic(1) ? static_cast<real>(std::pow(10.0, static_cast<double>(y))) : y;
}

int JQQLGX(const real* v, int n, int iaxis) {
  if (iaxis < 1 || iaxis > 3 || VELGLB.scalingModes[iaxis - 1] != 1 || VELGLB.negativeLogOn != 0) return 0;
  for (int i = 0; i < n; ++i) {
    if (v[i] <= 0) {
      WARNIN(27);
      return 1;
    }
  }
  return 0;
}

int JQQLOG(const real* x, const real* y, int n) {
  if (JQQLGX(x, n, 1) != 0) return 1;
  return JQQLGX(y, n, 2);
}

void CHKSCL(const real* x, const real* y, int n) {
  const VelGlobal& g = VELGLB;
  if (g.checkingOn == 0 || g.warningUnit == 0) return;
  const bool polar = g.axisSystemKind == 1;
  for (int i = 0; i < n; ++i) {
    // Written as "not inside": a value that is not a number lies on no axis
    // and is reported with the others, and so is an angle of polar axes
    // that has no direction.
    const bool insideY = polar ? std::isfinite(y[i]) : y[i] >= g.valueMinY && y[i] <= g.valueMaxY;
    if (!insideY || !(x[i] >= g.valueMinX && x[i] <= g.valueMaxX)) {
      writeWarningRecord(fio::Rec().A(" <<<< (").E(x[i], 12, 4).A(" /").E(y[i], 12, 4).A(") ").A("out of axis scaling!"));
    }
  }
}

void SCLPAX(int mode) {
  VelGlobal& g = VELGLB;
  if (g.clipBorderMode == 2) return;
  QQSTRK();
  if (mode != 0) {
    g.clipXMin = savedClip.xMin;
    g.clipYMin = savedClip.yMin;
    g.clipXMax = savedClip.xMax;
    g.clipYMax = savedClip.yMax;
    g.circleClipOn = 0;
    g.lineClipOn = 0;
  } else {
    savedClip = {g.clipXMin, g.clipYMin, g.clipXMax, g.clipYMax};
    if (g.clipMode == 1) return;
    g.lineClipOn = 1;
    bool roundMap = g.clipMode == 0 && g.projectionCode >= 30 && g.projectionCode <= 39 && g.roundMapOn == 1;
    if (g.clipMode == 2 || g.axisSystemKind == 1 || roundMap) {
      g.circleClipOn = 1;
    } else {
      g.circleClipOn = 0;
      g.clipXMin = std::max(g.clipXMin, g.axisClipXMin);
      g.clipYMin = std::max(g.clipYMin, g.axisClipYMin);
      g.clipXMax = std::min(g.clipXMax, g.axisClipXMax);
      g.clipYMax = std::min(g.clipYMax, g.axisClipYMax);
    }
  }
  if (isWindowOrRaster(g.deviceCode)) handClipToDriver(mode == 0 && g.circleClipOn == 0);
}

namespace {

// Whether the device draws line widths itself and the current pen is wider
// than its thin one: then it cuts the strokes to the pen's area.
bool drawsWidePen() {
  const int code = VELGLB.deviceCode;
  if (!((code >= 501 && code <= 600) || code == 801)) return false;
  return penHalfWidth() > thinPenHalfWidth() + static_cast<real>(0.01);
}

}  // namespace

static_assert(kPenAreaCorners >= kPlaneWindowCorners, "a pen area holds the corners of a plane's window");

real axisLineReach() {
  const VelGlobal& g = VELGLB;
  if (g.lineClipOn != 1) return 0;
  const double pen = std::max({0.0, static_cast<double>(g.linePenReach),
                               static_cast<double>(g.linePenRadius) - static_cast<double>(g.clipRadius)});
  const double reach = static_cast<double>(g.lineClipMargin) + g.lineCircleMargin + pen;
  return std::isfinite(reach) ? static_cast<real>(std::min(reach, 1e9)) : 0;
}

AxisLineWindow::AxisLineWindow() {
  VelGlobal& g = VELGLB;
  if (g.lineClipOn != 1) return;
  // On a 3-D plane the window is the image of the clipping rectangle, which
  // is widened here as on the page; the pen's area is the image of the pen's
  // window.
  const bool onPlane = currentPlaneWindow() != nullptr;
  circle_ = g.circleClipOn == 1;
  // Grid lines stay off the lines the axis system drew along its edges: they
  // keep the window of the fills there.
  const int kept = g.gridLinesOn == 1 ? g.axisEdgeLines : 0;
  if (circle_) {
    savedRadius_ = g.clipRadius;
    // A round map keeps its circle for the lines: beyond it lies the far side
    // of the globe. Their pens reach its frame as elsewhere.
    const bool roundMap = g.projectionCode >= 30 && g.projectionCode <= 39 && g.roundMapOn == 1;
    const bool keep = (kept & kEdgeCircle) != 0;
    if (!roundMap && !keep) g.clipRadius += static_cast<real>(g.lineCircleMargin);
    penRadius_ = keep ? g.clipRadius : std::max(g.clipRadius, g.linePenRadius);
    active_ = true;
    if (drawsWidePen()) {
      PenArea a{true, g.clipCentreX, g.clipCentreY, penRadius_, 0};
      if (onPlane) {
        // The image of the polygon about the pen's circle; none where a
        // corner of it lands at or behind the viewer.
        a.circle = false;
        a.corners = placedCircle(g.clipCentreX, g.clipCentreY, penRadius_, a.px, a.py);
        if (a.corners < 3) return;
      }
      penArea(&a);
      areaSent_ = true;
    }
    return;
  }
  saved_[0] = g.clipXMin;
  saved_[1] = g.clipYMin;
  saved_[2] = g.clipXMax;
  saved_[3] = g.clipYMax;
  // Only the edges that are the axis system's: a smaller window of CLPWIN
  // stays, and stops the pen as well.
  const long long m = g.lineClipMargin;
  const bool axisEdge[4] = {g.clipXMin == g.axisClipXMin, g.clipYMin == g.axisClipYMin,
                            g.clipXMax == g.axisClipXMax, g.clipYMax == g.axisClipYMax};
  const int sides[4] = {kEdgeLeft, kEdgeTop, kEdgeRight, kEdgeBottom};
  bool edge[4];
  int keptEdges = 0;
  for (int i = 0; i < 4; ++i) {
    edge[i] = axisEdge[i] && (kept & sides[i]) == 0;
    if (axisEdge[i] && !edge[i]) keptEdges |= sides[i];
  }
  if (edge[0]) g.clipXMin = clampInt(std::max(0LL, g.clipXMin - m));
  if (edge[1]) g.clipYMin = clampInt(std::max(0LL, g.clipYMin - m));
  if (edge[2]) g.clipXMax = clampInt(std::min<long long>(g.pageExtentX, g.clipXMax + m));
  if (edge[3]) g.clipYMax = clampInt(std::min<long long>(g.pageExtentY, g.clipYMax + m));
  // The pen's window: the frame's outer edge, on the page.
  const double reach = std::isfinite(g.linePenReach) ? std::max<double>(0, g.linePenReach) : 0;
  // No int coordinate lies further than 2^32 from another: a longer reach
  // ends at the page's edge all the same, and its rounding stays defined.
  const long long r = static_cast<long long>(std::floor(std::fmin(reach, 4294967296.0) + 0.5));
  pen_[0] = edge[0] ? clampInt(std::max(0LL, g.clipXMin - r)) : g.clipXMin;
  pen_[1] = edge[1] ? clampInt(std::max(0LL, g.clipYMin - r)) : g.clipYMin;
  pen_[2] = edge[2] ? clampInt(std::min<long long>(g.pageExtentX, g.clipXMax + r)) : g.clipXMax;
  pen_[3] = edge[3] ? clampInt(std::min<long long>(g.pageExtentY, g.clipYMax + r)) : g.clipYMax;
  active_ = true;
  if (isWindowOrRaster(g.deviceCode)) {
    // The driver stops where the pen stops.
    const int centre[4] = {g.clipXMin, g.clipYMin, g.clipXMax, g.clipYMax};
    usePenWindow();
    handClipToDriver(keptEdges != 0, keptEdges);
    g.clipXMin = centre[0];
    g.clipYMin = centre[1];
    g.clipXMax = centre[2];
    g.clipYMax = centre[3];
    handed_ = true;
  } else if (drawsWidePen()) {
    const real f = static_cast<real>(reach);
    const real x0 = edge[0] ? std::fmax(0, g.clipXMin - f) : g.clipXMin;
    const real y0 = edge[1] ? std::fmax(0, g.clipYMin - f) : g.clipYMin;
    const real x1 = edge[2] ? std::fmin(g.pageExtentX, g.clipXMax + f) : g.clipXMax;
    const real y1 = edge[3] ? std::fmin(g.pageExtentY, g.clipYMax + f) : g.clipYMax;
    PenArea a{false, x0, y0, x1, y1};
    if (onPlane) {
      // Where a corner of it lands at or behind the viewer, no area: the
      // plane's window holds the centres, and the pen may pass the frame.
      a.corners = placedRectangle(x0, y0, x1, y1, a.px, a.py);
      if (a.corners < 3) return;
    }
    penArea(&a);
    areaSent_ = true;
  }
}

void AxisLineWindow::usePenWindow() {
  if (!active_) return;
  VelGlobal& g = VELGLB;
  if (circle_) {
    g.clipRadius = penRadius_;
    return;
  }
  g.clipXMin = pen_[0];
  g.clipYMin = pen_[1];
  g.clipXMax = pen_[2];
  g.clipYMax = pen_[3];
}

AxisLineWindow::~AxisLineWindow() {
  if (!active_) return;
  VelGlobal& g = VELGLB;
  if (areaSent_) penArea(nullptr);
  if (circle_) {
    g.clipRadius = savedRadius_;
    return;
  }
  g.clipXMin = saved_[0];
  g.clipYMin = saved_[1];
  g.clipXMax = saved_[2];
  g.clipYMax = saved_[3];
  if (handed_) handClipToDriver(true);
}

}  // namespace vel
