// Arrows, wind barbs and Bezier curves.
#pragma once

#include "control/types.h"

namespace vel {

// An arrow from (nx1, ny1) to (nx2, ny2), plot units; the digits of ivec give
// the head's width, length, form and position.
void VECTOR(int nx1, int ny1, int nx2, int ny2, int ivec);
// The same between two points in user coordinates.
void RLVEC(real xa, real ya, real xb, real yb, int ivec);
// A wind barb of speed v at the station (nx, ny), staff nw plot units long,
// wind direction a in degrees clockwise from the top of the page.
void WINDBR(real v, int nx, int ny, int nw, real a);
// The same at a station in user coordinates.
void RLWIND(real v, real x, real y, int nw, real a);
// np points of the Bezier curve of n control points (de Casteljau).
void BEZIER(real* xray, real* yray, int n, real* xp, real* yp, int np);

}  // namespace vel
