// The user transformation, an affine map of everything drawn afterwards, and
// the coordinate conversions of application arrays.
#pragma once

#include "control/types.h"

namespace vel {

struct UserTransformFields {
  int userTransformOn;     // 1: points entering the polyline buffer are transformed
  real userTransform[6];   // x' = m1 x + m2 y + m3, y' = m4 x + m5 y + m6 (plot units)
};

void TRFROT(real angle, int nx, int ny);
void TRFSCL(real xscl, real yscl);
void TRFSHF(int nx, int ny);
void TRFRES();
// Switches the transformation on, from the identity when it was off.
void BTRINI();
// Applies the transformation to one point; nothing while it is off.
void BTRF01(real& x, real& y);

void TRFREL(real* x, real* y, int n);
void TRFCO1(real* x, int n, FStr cfrom, FStr cto);
void TRFCO2(real* x, real* y, int n, FStr cfrom, FStr cto);
void TRFCO3(real* x, real* y, real* z, int n, FStr cfrom, FStr cto);
// Rotates n points in place: x' = c x - s y, y' = s x + c y.
void TRFRO2(real* x, real* y, int n, real s, real c);

}  // namespace vel
