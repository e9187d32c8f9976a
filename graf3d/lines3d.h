// Lines in the 3-D axis system: clipped to the box or to the view volume,
// projected and handed to the line pipeline in plot coordinates.
#pragma once

#include "control/types.h"

namespace vel {

// line3DPreviousOutside while the current 3-D line has no point to go on
// from (its last point could not be projected).
constexpr int kLineBroken = -1;

// Public routines.
void CLIP3D(FStr copt);
void CURV3D(real* x, real* y, real* z, int n);
void VECTR3(real x1, real y1, real z1, real x2, real y2, real z2, int ivec);
void BOX3D();

// Starts a 3-D line at the absolute point (x, y, z); CONN3D continues it.
// The visible pieces reach STRTQQ and CONNQQ, so dashes run on across
// segments. A point that is not finite, or whose projection is not, breaks
// the line: it goes on from the next point that can be drawn.
void STRT3D(real x, real y, real z);
void CONN3D(real x, real y, real z);
// Region codes of an absolute point against the box (1 below, 2 inside,
// 3 above) and the number of coordinates outside.
void CHKVL3(real x, real y, real z, int& ix, int& iy, int& iz, int& nout);
// Where the segment meets the plane x = xc (y = yc, z = zc); iflag 1 when it
// runs parallel to the plane outside it.
void YZCUT3(real x1, real y1, real z1, real x2, real y2, real z2, real xc, real& yout, real& zout, int& iflag);
void XZCUT3(real x1, real y1, real z1, real x2, real y2, real z2, real yc, real& xout, real& zout, int& iflag);
void XYCUT3(real x1, real y1, real z1, real x2, real y2, real z2, real zc, real& xout, real& yout, int& iflag);
// Clips the homogeneous segment to the view volume: ivis 1 with the end
// points moved onto it, else 0.
void QQCLP3(real& x1, real& y1, real& z1, real& w1, real& x2, real& y2, real& z2, real& w2, int& ivis);
// Fills the quadrilateral of four absolute points in the colour when all its
// corners lie inside the clipping region.
void QQSQ3D(const real* x, const real* y, const real* z, int icolour);

}  // namespace vel
