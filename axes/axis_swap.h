// Drawing one axis with the settings of another: POLAR draws its vertical
// radius axis with the X settings, the 3-D and colour-bar axes draw Y and Z
// through the 2-D X and Y slots.
#pragma once

namespace vel {

// Exchanges every per-axis setting of axes ia and ib (1 X, 2 Y, 3 Z): label,
// tick and name settings, the scaling mode, the user label texts and the
// colours of the axis parts. Not exchanged: names, date settings, tick
// lengths and the scaling itself. Its own inverse; numbers outside 1..3 or
// ia = ib change nothing. No level check.
void SWAPXY(int ia, int ib);

}  // namespace vel
