// Reading image files into the current window or raster: BMP and GIF images
// placed into the page, TIFF files of the library's own writer, and the
// byte-level reading of files for the file inclusion.
#pragma once

#include <cstdint>
#include <string_view>

#include "control/types.h"

namespace vel {

// A BMP file / the first image of a GIF file drawn into the window (device
// codes up to 100) or the raster, its upper left pixel at (x0, y0) of a target
// of width x height pixels; pixelMode 1 hands r, g, b triples to the target.
// result 0, -1 the file cannot be opened, -2 no memory, -3 a damaged file
// (the rows decoded before the damage stay drawn).
void QQPIBMP(std::string_view name, int deviceCode, int pixelMode, int width, int height, int x0, int y0,
             int& result);
void QQPIGIF(std::string_view name, int deviceCode, int pixelMode, int width, int height, int x0, int y0,
             int& result);
// Stores n pixels of a decoded row at (x, y) of the current target, clipped to it.
void qqprow(const unsigned char* row, int x, int y, int n);

// Draws a TIFF file written by the library into the current window or raster.
void WTIFF(FStr cfil);


}  // namespace vel
