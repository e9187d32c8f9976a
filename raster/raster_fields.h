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
  int externalWindowId;      // the drawable or dialog widget given by SETXID
  int requestedWindow[4];    // x, y, width, height asked for by WINDOW or WINSIZ
  int currentWindowRect[4];  // x, y, width, height of the window or raster of the plot
  int currentWindowId;       // 1..8
  WindowRect windowRects[8]; // each window's rectangle and scale
  int colourCellMode;
  int windowFinishMode;      // 0 FULL, 1 NOER, 2 NONE, 3 NOHO, 4 DELA, 5 NOMB
  int windowKeyMode;
  int windowDelay;
};

// Shared by the window driver and the virtual raster: the pixel clipping
// rectangle that the span and cursor routines stay inside, and the colour
// table the pixel back ends search for the nearest colour.
struct PixelClipRect {
  int left, top, right, bottom;  // pixels, inclusive
};
extern PixelClipRect pixelClipRect;

struct RasterColourTable {
  unsigned char red[256], green[256], blue[256];
  int kind;  // colour-table mode of the last load: 0 SMAL, 7 VGA, others 256 colours
};
extern RasterColourTable rasterColourTable;

// The index of the RasterColourTable colour nearest to red, green, blue (0..255).
int qqgind(int red, int green, int blue);

}  // namespace vel
