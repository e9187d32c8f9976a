// Window and image options chosen before a plot starts.
#pragma once

#include "control/types.h"

namespace vel {

struct RasterFields {
  int applicationMode;      // WINAPP: 0 console program, 1 windowed program
  int imageFormatMode;      // 0 INDE, 1 RGB, 2 BILE
  int tiffResolution;
  int tiffResolutionUnit;   // 2 INCH
  int pngTransparencyOn;
  int gifTransparencyOn;
  int x11StoreMode;         // 2 AUTO
  int windowGeometryMode;   // 0 none, 1 WINDOW, 2 WINSIZ
  int externalWindowMode;   // 0 NONE
};

}  // namespace vel
