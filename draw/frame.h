// Rectangular frames around boxes.
#pragma once

#include "control/types.h"

namespace vel {

// Frame of thickness nthick (plot units, 0 none, sign unused) around the box
// with upper-left corner (nx, ny) relative to the origin, width nw, height nh,
// turned by angle degrees about that corner; outwards, or inwards when the
// frame setting is negative. No level or argument check.
void DFRAME(int nx, int ny, int nw, int nh, int nthick, real angle);

}  // namespace vel
