// The settings of the end of a window plot: finish mode, key and delay.
#pragma once

#include "control/types.h"

namespace vel {

// "FULL+NOER+NONE+NOHO+DELA+NOMB": what the windows do at VELFIN.
void WINMOD(FStr cmode);
// "NONE+RETU+ESCA": the key that also ends the wait at VELFIN.
void WINKEY(FStr ckey);
// WINOPT(n, "DELA"): the delay in seconds of WINMOD("DELA").
void WINOPT(int n, FStr copt);

}  // namespace vel
