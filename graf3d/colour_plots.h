// Colour plots of points and matrices: the size of their rectangles.
#pragma once

#include <cstdint>

#include "control/types.h"

namespace vel {

// Public routines.
void AUTRES(int ixdim, int iydim);
void SETRES(int npb, int nph);
void GETRES(int& npb, int& nph);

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
