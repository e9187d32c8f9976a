// Grids on the faces of the 3-D axis box.
#pragma once

#include "control/types.h"

namespace vel {

// ixgrid and iygrid lines per label interval on the bottom face and/or the
// two vertical faces on the far side of the box ("ALL", "BACK", "BOTT").
void GRID3D(int ixgrid, int iygrid, FStr copt);

}  // namespace vel
