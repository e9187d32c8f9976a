// What the rest of the library uses of the virtual raster of the image devices.
#pragma once

namespace vel {

// Sets the drawing colour of the raster.
void QQVCLR(int colour);
// Copies the colour table into the raster's colour tables.
void QQVVLT(int tableMode, const int* table);
// Allocates the raster; width and height are in and out; result 1 when the
// memory cannot be allocated.
void QQVINI(int pageWidth, int pageHeight, int& width, int& height, int geometryMode, int screenMode,
            int colourMode, int& result);
// A line in raster pixels.
void QQVLIN(int x1, int y1, int x2, int y2);
// Writes the raster to a file (1 TIFF, 2 raw bitmap, 4 PNG, 5 PPM, 6 BMP, 7 GIF).
void QQRFIL(const char* name, int format);
// Fills the rectangle between two corners (both included) with the colour.
void QQVFLL(int x1, int y1, int x2, int y2, int colour);
// Fills the triangle with corners (x[i], y[i]) in pixels in the colour, which
// becomes the raster's current colour; clipped to the raster.
void QQVFTR(const int* x, const int* y, int colour);
// Clears the raster (255 for a reversed true-colour raster, else 0).
void QQVERS();
// Frees the raster.
void QQVFIN();

}  // namespace vel
