// Sectors of an annulus (pie slices when the inner radius is 0), filled solid.
#pragma once

#include "control/types.h"

namespace vel {

// Centre (nx, ny), radii nr1 <= nr2 in plot units, from alpha to beta
// degrees, in the colour ncol; the current colour stays.
void SECTOR(int nx, int ny, int nr1, int nr2, real alpha, real beta, int ncol);
// The same with the centre and radii in user coordinates (radii along X).
void RLSEC(real x, real y, real r1, real r2, real alpha, real beta, int ncol);

// How far the corners of an arc may let its chords lie off the true arc,
// plot units of the page: a quarter of a pixel on a raster or window,
// 0.025 mm on the paper of the other formats.
double chordDepth();
// How many times longer than in plot units a radius r about the plot point
// (x, y) (origin added) lies where the points are placed (a 3-D plane, the
// user transformation); 1 where they are not, infinite where a point has
// no place.
double placedStretch(real x, real y, real r);

}  // namespace vel
