// Small plotting routines beside CURVE: shaded areas between two curves,
// error bars, vector fields and single coloured points.
#pragma once

#include "control/types.h"

namespace vel {

void SHDCRV(real* xray1, real* yray1, int n1, real* xray2, real* yray2, int n2);
void ERRBAR(real* xray, real* yray, real* e1ray, real* e2ray, int n);
void FIELD(real* xray1, real* yray1, real* xray2, real* yray2, int n, int ivec);
void POINT(int nx, int ny, int nb, int nh, int ncol);
void POINTX(real x, real y, int nb, int nh, int ncol);
void RLPOIN(real x, real y, int nb, int nh, int ncol);

}  // namespace vel
