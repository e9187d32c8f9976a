// Projection of 2-D drawing onto a plane in the 3-D axis system.
#pragma once

#include "control/types.h"

namespace vel {

// Replaces a plot point by the plot point of its image on the plane: the 2-D
// axis frame is mapped onto the plane, which is seen in central projection.
void PROJ3D(real& x, real& y);

}  // namespace vel
