// What the drawing and output routines use of the text routines: measuring
// and drawing one string, and drawing one plot symbol.
#pragma once

#include "control/types.h"
#include "text/messages.h"

namespace vel {

// Draws plot symbol nsym centred at the plot point (nx, ny) with the current
// symbol size and angle.
void DSYMBL(int nsym, int nx, int ny);

}  // namespace vel
