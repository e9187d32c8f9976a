// Window and image options chosen before a plot starts, and the window of
// the current plot.
#pragma once

#include "control/types.h"

namespace vel {

struct WindowRect {
  int x, y, width, height;
  real scale;
};

struct RasterFields {
  int applicationMode;       // WINAPP: 0 console program, 1 windowed program
  int imageFormatMode;       // 0 INDE, 1 RGB, 2 BILE
  int tiffResolution;
  int tiffResolutionUnit;    // 2 INCH
  int pngTransparencyOn;
  int gifTransparencyOn;
  int x11StoreMode;          // 2 AUTO
  int windowGeometryMode;    // 0 none, 1 WINDOW, 2 WINSIZ
  int externalWindowMode;    // 0 NONE
  int requestedWindow[4];    // x, y, width, height asked for by WINDOW or WINSIZ
  int currentWindowRect[4];  // x, y, width, height of the window or raster of the plot
  int currentWindowId;       // 1..8
  WindowRect windowRects[8]; // each window's rectangle and scale
  int colourCellMode;
  int windowFinishMode;      // 0 FULL, 1 NOER, 2 NONE, 3 NOHO, 4 DELA, 5 NOMB
  int windowKeyMode;
  int windowDelay;
};

}  // namespace vel
