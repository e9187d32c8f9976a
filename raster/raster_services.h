// What the rest of the library uses of the virtual raster of the image devices.
#pragma once

#include <cstddef>

namespace vel {

// Sets the drawing colour of the raster.
void QQVCLR(int colour);
// Copies the colour table into the raster's colour tables.
void QQVVLT(int tableMode, const int* table);
// Allocates the raster; width and height are in and out; result 1 when the
// memory cannot be allocated. A file format that holds at most storedSide
// pixels a side gets only that part of the picture allocated; the picture
// keeps the size and scale of width and height, and what lies beyond is
// clipped as off the raster.
void QQVINI(int pageWidth, int pageHeight, int& width, int& height, int geometryMode, int screenMode,
            int colourMode, int& result, int storedSide = 2147483647);
// A line in raster pixels, both ends included; the part outside the raster is
// not drawn.
void QQVLIN(int x1, int y1, int x2, int y2);
// Pixels x1..x2 (x1 <= x2) of row y in the current colour, within the pixel
// clipping rectangle: a row of the body of a wide line.
void QQVSPN(int y, int x1, int x2);
// Writes the raster (or the window) to a file (1 TIFF, 2 raw bitmap, 4 PNG,
// 5 PPM, 6 BMP, 7 GIF); false after a warning, when no file was written.
bool QQRFIL(const char* name, int format);
// Fills the rectangle between two corners (both included) with the colour.
void QQVFLL(int x1, int y1, int x2, int y2, int colour);
// Fills the triangle with corners (x[i], y[i]) in pixels in the colour, which
// becomes the raster's current colour; clipped to the raster.
void QQVFTR(const int* x, const int* y, int colour);
// The positions of the smallest, middle and largest of three values (ties
// keep a fixed order), for the triangle fills.
void qqtri1(const int* values, int* order);
// Clears the raster (255 for a reversed true-colour raster, else 0).
void QQVERS();
// Frees the raster.
void QQVFIN();

// Pixel access. Colours are table indices or explicit RGB colours
// (0x01BBGGRR); pixel arrays hold one index or three bytes r, g, b per pixel.
// Everything outside the raster is left alone on writing and reads as 0.
void QQVWPX(int x, int y, int colour);
void QQVROW(const unsigned char* source, int x, int y, int n, int sourceIsRgb);
void QQVRPX(int x, int y, int& value, int wantRgb);
void QQVRDR(unsigned char* destination, int x, int y, int w, int h, int wantRgb);
// The raster's own pixel buffer, nullptr when there is none.
unsigned char* QQVPTR();
// Mode 0 writes the raster to a raw bitmap file, any other mode reads one
// into it; error 0, 1 (file cannot be opened or written), 2 (memory),
// 3 (not a raw bitmap file or an unsupported one).
void QQVFIL(const char* name, int mode, int& error);

// The raster as the span, font and depth-buffer routines write into it.
struct RasterView {
  unsigned char* pixels;  // nullptr when no raster exists
  int width, height;
  int holdsRgb;           // 1: three bytes r, g, b per pixel; 0: one colour index
  std::size_t rowBytes;
  int screenMode;
  unsigned char currentIndex, currentRed, currentGreen, currentBlue;
};
RasterView rasterView();

}  // namespace vel
