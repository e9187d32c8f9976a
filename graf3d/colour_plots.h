// Colour plots of points and matrices inside a colour axis system: points
// (x, y, z) as rectangles or symbols in the colour of z, a matrix over an
// equidistant grid interpolated between its points, and the size of the
// rectangles.
#pragma once

#include <cstdint>

#include "control/types.h"

namespace vel {

// Public routines.
void AUTRES(int ixdim, int iydim);
void SETRES(int npb, int nph);
void GETRES(int& npb, int& nph);
void CURVE3(real* xray, real* yray, real* zray, int n);
void CURVX3(real* xray, real y, real* zray, int n);
void CURVY3(real x, real* yray, real* zray, int n);
// Z(i, j) of the IXDIM by IYDIM matrix lies at zmat[(i - 1) + (j - 1) * IXDIM]
// (Fortran order); ixpts by iypts rectangles per grid cell.
void CRVMAT(real* zmat, int ixdim, int iydim, int ixpts, int iypts);
void COLRAY(real* zray, int* nray, int n);

// One nw by nh rectangle centred on the user point (x, y) in the colour of z;
// nothing for a point outside the axis scaling (reported) or, under NOBGD, in
// the below-range colour.
void RPOINT(real x, real y, real z, int nw, int nh);

// Rectangle width and height that let nx by ny points over nlx by nly plot
// units touch: ceil((nlx - 1) / (nx - 1)), at least 1, plus 1 on file
// devices so that no gaps show. The counts are 64-bit: a matrix with many
// interpolated points per cell can have more than 2^31 of them.
void GAUTRS(int& nw, int& nh, std::int64_t nx, std::int64_t ny, std::int64_t nlx, std::int64_t nly);

// Whether a point lies inside the scaling of the current axis system: 0
// inside (the ends belong to it), 1 X outside, else 2 Y outside. An outside
// point is reported on the warning unit while checking is on; the report is
// no counted warning. NaN lies outside.
void CKPKT2(real x, real y, int& iflag);
// The same for one coordinate; public, at any level.
void CKPKTX(real x, int& iflag);
void CKPKTY(real y, int& iflag);

}  // namespace vel
