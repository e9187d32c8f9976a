// Angle helpers of the figures, shields and charts.
#pragma once

#include "control/types.h"

namespace vel {

// Degrees to radians, in place.
void QQANG1(real& a);
// Radians into 0..6.2831854, in place (6.2831854 itself stays). Angles of
// many turns are first reduced with a remainder, so the stepping below never
// runs more than a turn; a non-finite angle is left as it is (callers refuse it).
void QQANG2(real& a);

}  // namespace vel
