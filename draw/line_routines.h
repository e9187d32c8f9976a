// The public line routines in user and plot coordinates, and the choice of
// the clipping window.
#pragma once

#include "control/types.h"

namespace vel {

// User coordinates of the current axis system, current line style.
void RLINE(real x1, real y1, real x2, real y2);
void RLSTRT(real x, real y);
void RLCONN(real x, real y);
// Plot coordinates, current line style.
void STRTPT(real x, real y);
void CONNPT(real x, real y);
// Plot coordinates, solid: no origin, no style.
void XMOVE(real x, real y);
void XDRAW(real x, real y);
void XPOLYL(real* x, real* y, int n);

void CLPWIN(int nx, int ny, int nw, int nh);
void CLPBOR(FStr copt);
void CLPMOD(FStr copt);
void NOCLIP();
void GETCLP(int& nx, int& ny, int& nw, int& nh);

}  // namespace vel
