// The z-buffer: one depth per pixel of the current window or raster, so
// that smooth-shaded triangles and lines hide each other pixel by pixel.
// Depths are z'/w' of the view matrix: 0 on the front clipping plane,
// growing with distance; a fresh buffer holds 2 everywhere.
#pragma once

#include "control/types.h"

namespace vel {

// Public routines.
void ZBFINI(int& iray);
void ZBFFIN();
void ZBFLIN(real x1, real y1, real z1, real x2, real y2, real z2);
void ZBFTRI(real* xray, real* yray, real* zray, int* icray);

// 1 from a successful ZBFINI to ZBFFIN.
int zBufferOn();
// Closes a buffer that the application left open (at VELFIN), so that it
// never meets a window or raster of another size.
void releaseZBuffer();
// The buffer a smooth surface opened for itself stays open for the smooth
// surfaces after it in the axis system, so that they hide each other
// whatever the order of the calls; it closes before any other routine runs
// (closeSurfacesZBuffer, from the level check's hook of the depth sort).
void holdZBufferForSurfaces();
// True while the open buffer is one held so, not the application's.
bool zBufferHeldBySurfaces();
void closeSurfacesZBuffer();
// True for the devices that have pixels: windows and the image formats
// (codes above 700, which have no raster, are not among them).
bool hasDepthPixels(int deviceCode);

// iop 0 allocates and clears the buffer for the current window or raster,
// 1 frees it; ierr 0 done, 1 no memory, 2 allocated already (or not, on freeing).
void QQZBUF(int iop, int& ierr);
// A triangle and a line of absolute 3-D points through the buffer: dropped
// whole when a corner fails the 3-D clip test of the current clip mode.
void QQTR3D(const real* x, const real* y, const real* z, const int* iclr);
void QQLN3D(real x1, real y1, real z1, real x2, real y2, real z2, int iclr);
// A triangle of plot coordinates with colours interpolated, no depth.
void QQTR2D(const real* x, const real* y, const int* iclr);
// The rasteriser: a triangle of real pixel corners with depths, colours
// interpolated; idev 0 updates depths only. Triangles with a corner that is
// not finite are skipped; nothing is written outside the raster.
void QQZTRI(const double* x, const double* y, const int* iclr, const double* z, int idev);
// A line of whole pixels with depths, tested with the line tolerance.
void QQZLIN(const int* ix, const int* iy, int iclr, const double* z, int idev);
// The depth-only span of row iy.
void qqzhln(double xa, double xb, int iy, double za, double zb);
// 0-based positions of the smallest, middle and largest of three values.
void qqtri2(const double* v, int& imin, int& imid, int& imax);
// A colour value as red, green, blue 0..255: an explicit colour's bytes or
// the colour table's entry of index iclr modulo 256.
void qqrgbf(int iclr, double* rgb);

}  // namespace vel
