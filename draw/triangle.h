// Filled triangles: the triangle primitive of shaded and filled plots.
#pragma once

#include "control/types.h"

namespace vel {

// Fills the triangle (three points in plot units) solid in the current colour.
void TRIFLL(real* x, real* y);
// Fills the triangle (plot units, the origin already added) in the colour:
// with the device's own fill when the triangle lies inside the clip
// rectangle on a window, a raster, PostScript or PDF, otherwise outlined and
// filled with the current pattern.
void QQFTRI(const real* x, const real* y, int colour);

}  // namespace vel
