// Filled contours over a triangulation: every triangle filled in the colour
// of its band, or cut at every level its corners span into pieces, each in
// the colour of its band.
#pragma once

#include "contour/level_bands.h"
#include "control/types.h"

namespace vel {

void CONFLL(real* x, real* y, real* z, int n, int* i1, int* i2, int* i3, int ntri,
            real* zlev, int nlev);
// Cuts the triangle (user coordinates and values), whose corners lie in bands
// bmin..bmax, at every level between those bands and fills each piece in the
// colour of its band, band by band from the lowest.
void QQCNT5(const real* xt, const real* yt, const real* zt, int bmin, int bmax, const SortedLevels& sorted);
// Fills the triangle (user coordinates) in the colour.
void QQCNT6(real x1, real y1, real x2, real y2, real x3, real y3, int colour);

}  // namespace vel
