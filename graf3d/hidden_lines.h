// The hidden-line filter of mesh surfaces: floating horizons per plot x
// column, through which the stroking sends every segment while
// VELGLB.hiddenLineOn is 1.
#pragma once

#include "control/types.h"

namespace vel {

// Mode 3 remembers (x, y) as the start point, mode 2 draws the visible parts
// of the line from there to (x, y); other modes reset the horizons. A column
// outside the horizons gives warning 52; a point that is not finite is left out.
void DHLINE(real x, real y, int mode);

void HIDLIN(FStr ckey);
void NOHIDE();

}  // namespace vel
