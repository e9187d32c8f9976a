// Grids on the faces of the 3-D axis box.
#pragma once

#include "control/types.h"

namespace vel {

// The bit of the box edge between two corners of the box given as signs
// (-1 or 1 per axis) that differ in one axis; 0 for any other pair.
int boxEdgeBit(const int (&a)[3], const int (&b)[3]);

// ixgrid and iygrid lines per label interval on the bottom face and/or the
// two vertical faces on the far side of the box ("ALL", "BACK", "BOTT").
void GRID3D(int ixgrid, int iygrid, FStr copt);

}  // namespace vel
