// Pixel access for the application: single pixels, rows and rectangles of
// the current window or raster between IMGINI and IMGFIN; on PostScript and
// PDF pages an image that IMGFIN embeds; whole windows and rasters written
// to and read from raw bitmap files; images placed into the page for INCFIL.
#pragma once

#include <string_view>

#include "control/types.h"

namespace vel {

void IMGINI();
void IMGFIN();
// Pixels are colour indices (one byte each) or r, g, b triples, as IMGMOD says.
void RPIXEL(int ix, int iy, int& iclr);
void RPIXLS(char* iray, int ix, int iy, int nw, int nh);
void RPXROW(char* iray, int ix, int iy, int n);
void WPIXEL(int ix, int iy, int iclr);
void WPIXLS(const char* iray, int ix, int iy, int nw, int nh);
void WPXROW(const char* iray, int ix, int iy, int n);
void RIMAGE(FStr cfil);
void WIMAGE(FStr cfil);
// The PNG file of the window or raster into the application's buffer of nmax
// bytes; nret its size (nmax 0 only asks for it), 0 after a failure.
void RBFPNG(char* cbuf, int nmax, int& nret);

// Places the BMP (format 3) or GIF (format 4) image file into the page box
// with upper left corner (nx, ny) and size nw x nh in plot units; the image
// has iw x ih pixels. ierr 0, -1 the file cannot be opened, -2 no memory,
// -3 a syntax error in the file.
void QQINCFIL(std::string_view name, int format, int nx, int ny, int nw, int nh, int iw, int ih, int& ierr);

// IMGINI, IMGFIN and WPXROW without their level checks, for the library's
// own readers (their warnings name the routine that called them).
bool openPixelAccess();
void closePixelAccess();
void writePixelRow(const unsigned char* pixels, int ix, int iy, int n);

}  // namespace vel
