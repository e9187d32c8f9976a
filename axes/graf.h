// The Cartesian axis system: GRAF opens it (scaling, clipping values, axes,
// background and frame), ENDGRF closes it; NEWORI centres an axis system on
// the page.
#pragma once

#include "control/types.h"

namespace vel {

// Opens the axis system; while SETSCL stored a data range for an axis, its
// automatic scaling is handed back to the caller's four variables of it.
void GRAF(real& xa, real& xe, real& xor_, real& xstp, real& ya, real& ye, real& yor, real& ystp);
// GRAF of a scaling given by value, for callers that keep no variables to
// receive an automatic scaling.
inline void grafOfValues(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp) {
  GRAF(xa, xe, xor_, xstp, ya, ye, yor, ystp);
}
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
