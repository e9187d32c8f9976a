#include "axes/axis_services.h"

#include <algorithm>

#include "control/process_state.h"
#include "control/velglb.h"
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

}  // namespace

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
