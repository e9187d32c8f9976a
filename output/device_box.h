// The device rectangle: an axis-parallel box filled solid in one colour on
// the current output device.
#pragma once

#include "control/types.h"

namespace vel {

// Fills the box between the upper left corner (x1, y1) and the lower right
// corner (x2, y2), plot units, in the colour (an index or an explicit colour);
// a negative colour draws nothing. Lines pending before it are drawn first.
void DBOX(real x1, real y1, real x2, real y2, int colour);

// The nine 8 by 8 dither patterns (rows lowest first, 128 the leftmost
// column) of the Tektronix box fill and the printer-language fill patterns.
extern const int kDitherPatterns[9][8];

}  // namespace vel
