// The colour table of the pixel back ends and the clip rectangle of their
// pixels, shared by the X11 window driver and the virtual raster.
#pragma once

namespace vel {

// The current colour table as red, green and blue bytes. The window driver
// and the raster load it when the application's table changes; the nearest
// index search and every index-to-colour conversion of pixels read it.
struct RasterColourTable {
  unsigned char red[256];
  unsigned char green[256];
  unsigned char blue[256];
  int kind;  // the table mode it was loaded from (0 SMAL, 7 VGA, others 256 colours)
};

extern RasterColourTable rasterColours;

// Loads entries 0..n-1 of a table of packed 0x00RRGGBB colours, n being 9
// for the small table, 16 for VGA and 256 otherwise, and keeps the kind.
void loadRasterColours(int kind, const int* table);

// The index of the table colour nearest to (r, g, b) (components 0..255).
int qqgind(int r, int g, int b);

// The inclusive pixel rectangle to which spans are limited.
struct PixelClipRect {
  int left, top, right, bottom;
};

extern PixelClipRect pixelClip;

}  // namespace vel
