// The axes of the 3-D axis box: what GRAF3D draws once the box and its
// projection stand.
#pragma once

#include "control/types.h"

namespace vel {

// Draws the three box axes of the GRAF3D scaling (start, end, first label
// and step of X, Y and Z; exponents on logarithmic axes) with the label
// method of LABL3D.
void drawAxes3D(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za, real ze,
                real zor, real zstp);

}  // namespace vel
