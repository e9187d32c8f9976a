// The options of shaded output: the shading modes of surfaces, filled
// contours and colour points.
#pragma once

#include "control/types.h"

namespace vel {

// Public routines.
void SHDMOD(FStr cmode, FStr copt);

}  // namespace vel
