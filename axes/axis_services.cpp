#include "axes/axis_services.h"

#include <algorithm>
#include <cmath>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "raster/window_services.h"

namespace vel {

namespace {

struct SavedRect {
  int xMin, yMin, xMax, yMax;
};
SavedRect savedClip{};

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { savedClip = {}; });

bool isWindowOrRaster(int code) { return code < 100 || (code >= 601 && code <= 700); }

// Windows and rasters clip in the driver too, in device pixels.
void handClipToDriver() {
  VelGlobal& g = VELGLB;
  auto px = [&](int v) { return roundHalfUp(static_cast<real>(v) * g.deviceScale); };
  if (g.pageRotationMode != 1) {
    QQWEXT(11, px(g.clipXMin));
    QQWEXT(12, px(g.clipYMin));
    QQWEXT(13, px(g.clipXMax));
    QQWEXT(14, px(g.clipYMax));
  } else {
    QQWEXT(11, px(g.clipYMin));
    QQWEXT(12, px(g.pageExtentX - g.clipXMin));
    QQWEXT(13, px(g.clipYMax));
    QQWEXT(14, px(g.pageExtentX - g.clipXMax));
  }
}

constexpr real kPlotLimit = 1000000;

real limited(real v) { return v > kPlotLimit ? kPlotLimit : (v < -kPlotLimit ? -kPlotLimit : v); }

bool isLogarithmic(int axis) { return VELGLB.scalingModes[axis] == 1; }

// The first value that is not positive, checked only on a logarithmic axis.
bool hasNonPositive(const real* v, int n) {
  for (int i = 0; i < n; ++i) {
    if (v[i] <= 0) return true;
  }
  return false;
}

}  // namespace

// Polar axis systems and map projections convert their own way; they arrive
// with those axis systems.
void QQPOS2(real x, real y, real& xp, real& yp) {
  QQREL2(x, y, xp, yp);
  xp = limited(xp);
  yp = limited(yp);
}

void QQREL2(real x, real y, real& xp, real& yp) {
  const VelGlobal& g = VELGLB;
  const real u = isLogarithmic(0) ? std::log10(x) : x;
  const real v = isLogarithmic(1) ? std::log10(y) : y;
  xp = g.mappingOriginX + g.axisScaleX * (u - g.axisStartX);
  yp = g.mappingOriginY - g.axisScaleY * (v - g.axisStartY);
}

int NXPOSN(real x) {
  if (JQQLEV(2, 3, "NXPOSN") != 0) return 0;
  const VelGlobal& g = VELGLB;
  const real u = isLogarithmic(0) ? std::log10(x) : x;
  return truncInt(g.mappingOriginX + g.axisScaleX * (u - g.axisStartX) + static_cast<real>(0.5));
}

int JQQLOG(const real* x, const real* y, int n) {
  if (VELGLB.negativeLogOn != 0) return 0;
  if ((isLogarithmic(0) && hasNonPositive(x, n)) || (isLogarithmic(1) && hasNonPositive(y, n))) {
    WARNIN(27);
    return 1;
  }
  return 0;
}

void CHKSCL(const real* x, const real* y, int n) {
  const VelGlobal& g = VELGLB;
  if (g.checkingOn != 1 || g.warningUnit == 0) return;
  for (int i = 0; i < n; ++i) {
    bool outsideY = g.axisSystemKind != 1 && (y[i] < g.valueMinY || y[i] > g.valueMaxY);
    if (outsideY || x[i] < g.valueMinX || x[i] > g.valueMaxX) {
      writeWarningRecord(fio::Rec().A(" <<<< (").E(x[i], 12, 4).A(" /").E(y[i], 12, 4).A(") ").A("out of axis scaling!"));
    }
  }
}

int JQQYEA(int year) { return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0; }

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
  } else {
    savedClip = {g.clipXMin, g.clipYMin, g.clipXMax, g.clipYMax};
    if (g.clipMode == 1) return;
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
  if (isWindowOrRaster(g.deviceCode)) handClipToDriver();
}

}  // namespace vel
