// What the drawing routines use of the axis systems: the leap-year test and
// the switch of clipping to the axis system and back.
#pragma once

namespace vel {

// 1 for a leap year of the Gregorian calendar, else 0.
int JQQYEA(int year);

// Mode 0 clips plots to the axis system (saving the clip rectangle), mode 1
// restores the saved rectangle. Calls come in pairs and do not nest.
void SCLPAX(int mode);

}  // namespace vel
