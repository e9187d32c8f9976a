// Handing a finished plot file to the helper programs veldrv (vector files)
// and velhpj (raster files), which pass it to the system's print command.
#pragma once

#include "control/types.h"

namespace vel {

// After VELFIN: passes the plot file to the helper for the device cdev
// ("NONE": no helper), then keeps it ("KEEP") or has it deleted ("DELE").
void SYMFIL(FStr cdev, FStr cstat);

// Runs the program argv[0] (searched on PATH) with the NULL-terminated
// argument vector, without a shell, and waits for it. Its exit status, or -1
// when it could not be started or did not end normally.
int QQSYST(const char* const* argv);

}  // namespace vel
