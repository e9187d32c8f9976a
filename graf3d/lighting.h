// The lighting model of shaded surfaces, bars, spheres and isosurfaces: up
// to eight point lights with ambient, diffuse and specular intensities and
// distance attenuation, lighting a material.
#pragma once

#include "control/types.h"

namespace vel {

// Public routines.
void LIGHT(FStr cmode);
void LITMOD(int id, FStr cmode);
void LITPOS(int id, real xp, real yp, real zp, FStr copt);
void LITOPT(int id, real xval, FStr copt);
void LITOP3(int id, real xr, real xg, real xb, FStr copt);
void MATOPT(real xval, FStr copt);
void MATOP3(real xr, real xg, real xb, FStr copt);
void GETLIT(real xp, real yp, real zp, real xn, real yn, real zn, int& iclr);

// The lit colour (fractions 0..1, limited above by 1) of the absolute point
// (xp, yp, zp) with the unit normal (xn, yn, zn), seen from the viewpoint. A
// light at the point itself, or a point at the viewpoint, adds the light's
// ambient part only.
void QQGLIT(real xp, real yp, real zp, real xn, real yn, real zn, real& r, real& g, real& b);

// Two-sided lighting: a surface is lit on the side the viewpoint sees,
// whichever way its normals point. Turns the normal N of a vertex at the
// absolute point P round when it lies on the other side: FACE is a normal of
// the polygon the vertex is drawn with, in either orientation and of any
// length, and the viewpoint's side of that polygon (seen from P, as the
// central projection sees it) decides, so that all corners of one polygon
// agree; N and FACE may be the same array. A polygon seen edge-on or without
// area leaves the choice to N itself at P. True when N was turned.
bool turnToViewer(const real* p, const real* face, real* n);

// An explicit colour of fractions that may lie a little outside 0..1 (or be
// NaN, taken as 0).
int litColour(real r, real g, real b);

}  // namespace vel
