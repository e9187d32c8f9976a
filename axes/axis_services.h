// What the drawing routines use of the axis systems: the conversion of user
// coordinates, the checks of user data against the scaling, the leap-year
// test and the switch of clipping to the axis system and back.
#pragma once

#include "control/types.h"

namespace vel {

// One user point in plot coordinates of the current axis system (linear and
// logarithmic axes), limited to -1000000..1000000. No level check.
void QQPOS2(real x, real y, real& xp, real& yp);
// The same conversion without the limit (linear and logarithmic axes).
void QQREL2(real x, real y, real& xp, real& yp);
// The plot x of a user X value, rounded; levels 2..3 (else warning 3 and 0).
int NXPOSN(real x);
// 1 after warning 27 when a value on a logarithmic axis is not positive, else 0.
int JQQLOG(const real* x, const real* y, int n);
// Reports every point outside the axis scaling to the warning unit.
void CHKSCL(const real* x, const real* y, int n);

// 1 for a leap year of the Gregorian calendar, else 0.
int JQQYEA(int year);

// Mode 0 clips plots to the axis system (saving the clip rectangle), mode 1
// restores the saved rectangle. Calls come in pairs and do not nest.
void SCLPAX(int mode);

}  // namespace vel
