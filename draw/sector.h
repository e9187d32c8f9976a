// Sectors of an annulus (pie slices when the inner radius is 0), filled solid.
#pragma once

#include "control/types.h"

namespace vel {

// Centre (nx, ny), radii nr1 <= nr2 in plot units, from alpha to beta
// degrees, in the colour ncol; the current colour stays.
void SECTOR(int nx, int ny, int nr1, int nr2, real alpha, real beta, int ncol);
// The same with the centre and radii in user coordinates (radii along X).
void RLSEC(real x, real y, real r1, real r2, real alpha, real beta, int ncol);

}  // namespace vel
