// The pieces of the axis-system life cycle that every axis system shares:
// the check of one axis's scaling, the clipping values of the axis system and
// the side modes of SETGRF around the drawing of one axis.
#pragma once

#include "control/types.h"

namespace vel {

// Checks one axis: ierr 1 when it cannot be drawn (equal ends, step 0,
// length below 2), else 0; a position off the page, a first label outside
// the scaling and a step against the axis direction only warn.
void ERRAXS(real a, real e, real or_, real step, int n, int nx, int ny, int& ierr);
// The clipping rectangle and circle of the current axis system.
void SETCLP();
// Side 1 bottom, 2 right, 3 top, 4 left: restore 0 puts the SETGRF mode of
// the side in force before its axis is drawn, restore 1 undoes it. Calls
// come in pairs and do not nest.
void SGRAFP(int side, int restore);

}  // namespace vel
