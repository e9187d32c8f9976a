// SVG files.
#pragma once

#include "control/types.h"

namespace vel {

// The stream operations of the SVG writer: 1 header, 2 draw, 3 move, 6 line
// width x, 9 end the polyline, 999 end of file.
void QQSVG2(real x, real y, int op);

}  // namespace vel
