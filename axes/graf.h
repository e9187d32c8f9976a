// The Cartesian axis system: GRAF opens it (scaling, clipping values, axes,
// background and frame), ENDGRF closes it; NEWORI centres an axis system on
// the page.
#pragma once

#include "control/types.h"

namespace vel {

void GRAF(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp);
void ENDGRF();
// Centres the current axis system with its ticks, labels, names, titles and
// colour bar on the page through the origin shift.
void NEWORI();

// Exchange of two reals, two ints, and two strings through a third (each
// assignment blank-padded or cut to its target).
void FSWAPQ(real& a, real& b);
void SWAPQQ(int& i, int& j);
void SSWAPQ(FBuf s1, FBuf s2, FBuf tmp);

}  // namespace vel
