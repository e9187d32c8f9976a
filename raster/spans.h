// Smooth-shaded pixels, span by span: Gouraud triangles whose corners carry
// their own colours, and the depth-tested spans of the z-buffer, each into
// the held window image or into the virtual raster.
#pragma once

#include "control/types.h"

namespace vel {

// A triangle of pixel corners (x[i], y[i]) whose colour values colour[i] (a
// table index or an explicit colour) are interpolated along the edges and
// each row; device codes up to 100 draw into the window image, others into
// the raster. Pixels outside the pixel clipping rectangle are left alone.
void QQDTRI(const int* x, const int* y, const int* colour, int deviceCode);

// Pixels x1..x2 of row y in colours from c1 to c2 (r, g, b as reals 0..255),
// in the window image (qqwhln2) or the raster (qqvhln2).
void qqwhln2(int x1, int x2, int y, const double* c1, const double* c2);
void qqvhln2(int x1, int x2, int y, const double* c1, const double* c2);

// The depth-tested span from x1 to x2 of row y: colours c1..c2 and depths
// z1..z2 interpolated; a pixel is written where its depth is not behind the
// depth buffer's value (one float per pixel of the window or raster, row
// after row), which then takes its depth.
void qqwhln(real x1, real x2, int y, const double* c1, const double* c2, real z1, real z2, float* depth);
void qqvhln(real x1, real x2, int y, const double* c1, const double* c2, real z1, real z2, float* depth);

// One pixel of a depth-tested line, in the window image (device codes up to
// 100) or the raster; positions outside them are left alone.
void qqzpix(int x, int y, const unsigned char* rgb, int deviceCode);
// The size in pixels of the window or raster that a depth buffer covers.
void depthTargetSize(int deviceCode, int& width, int& height);

// Exchanges pure white and pure black (lit surfaces on a reversed screen).
void qqgrev(unsigned char& r, unsigned char& g, unsigned char& b);

}  // namespace vel
