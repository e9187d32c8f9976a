// RESET: one group of settings back to its default during a plot.
#pragma once

#include "control/types.h"

namespace vel {

void RESET(FStr ckey);

// Keywords RESET knows in a Fortran-90 (false) or Fortran-77 (true) library.
int resetKeywordCount(bool fortran77);

}  // namespace vel
