// Numbers drawn and measured as text, under the number format and the NUMODE
// characters (NUMBER, RLNUMB, NLNUMB), and plain fixed-point numbers for the
// value labels of other routines (DNUMQQ).
#pragma once

#include "control/types.h"

namespace vel {

void NUMBER(real x, int ndig, int nx, int ny);
void RLNUMB(real x, int ndig, real xp, real yp);
int NLNUMB(real x, int ndig);
// x with ndig decimals at the plot position (nx, ny), without the number
// format and the NUMODE characters; no level check.
void DNUMQQ(real x, int ndig, int nx, int ny);

}  // namespace vel
