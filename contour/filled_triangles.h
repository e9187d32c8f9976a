// Filled contours over a triangulation: every triangle filled in the colour
// of its band, or cut at one level into pieces of two bands.
#pragma once

#include "contour/level_bands.h"
#include "control/types.h"

namespace vel {

void CONFLL(real* x, real* y, real* z, int n, int* i1, int* i2, int* i3, int ntri,
            real* zlev, int nlev);
// Cuts the triangle (user coordinates and values) at the level between band
// k and band k + 1 and fills the pieces in the colours of the two bands.
void QQCNT5(const real* xt, const real* yt, const real* zt, int k, const SortedLevels& sorted);
// Fills the triangle (user coordinates) in the colour.
void QQCNT6(real x1, real y1, real x2, real y2, real x3, real y3, int colour);

}  // namespace vel
