// The hidden-line filter of mesh surfaces.
#pragma once

#include "control/types.h"

namespace vel {

// Mode 3 remembers (x, y) as the start point, mode 2 draws the visible parts
// of the line from there to (x, y); other modes reset the horizons.
void DHLINE(real x, real y, int mode);

}  // namespace vel
