// What the drawing and output routines use of the text routines: measuring
// and drawing one string, and drawing one plot symbol.
#pragma once

#include "control/types.h"

namespace vel {

// Length in plot units the string would have if drawn with the current
// height, angle and font; draws nothing.
int NLMESS(FStr s);
// Draws the string with the current text settings; (x, y) is the upper left
// corner of the text in plot coordinates.
void QQMESS(FStr s, int x, int y);
// Draws plot symbol nsym centred at the plot point (nx, ny) with the current
// symbol size and angle.
void DSYMBL(int nsym, int nx, int ny);

}  // namespace vel
