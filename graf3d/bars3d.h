// Solid figures of the 3-D axis system: blocks standing on the x-y plane
// and spheres made of latitude-longitude patches.
#pragma once

#include "control/types.h"

namespace vel {

// Public routines.
void BARS3D(real* xray, real* yray, real* z1ray, real* z2ray, real* xwray,
            real* ywray, int* icray, int n);
void SPHE3D(real xm, real ym, real zm, real r, int n, int m);

}  // namespace vel
