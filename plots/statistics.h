// Statistics of a data array: moments and the frequency table of its
// distinct values. Callable at any level, also before VELINI.
#pragma once

#include "control/types.h"

namespace vel {

void MOMENT(real* xray, int n, FStr copt, real& xv);
void HISTOG(real* xray, int n, real* xhst, real* yhst, int& nhst);

}  // namespace vel
