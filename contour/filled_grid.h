// Filled contours on a rectangular grid: the bands between the levels, each
// in its colour, filled cell by cell (CELL) or as the closed areas above each
// level (POLY).
#pragma once

#include "contour/level_bands.h"
#include "control/types.h"

namespace vel {

void CONSHD(real* x, int n, real* y, int m, real* z, real* zlev, int nlev);
void CONCLR(int* nclr, int n);

// A piece of a band, n points in plot coordinates (scratch: the fill may
// change them): collected into the area of its colour where the device
// merges bands, else filled. Nothing for colour -1.
void fillBandPiece(real* x, real* y, int n, int colour);
// Fills the axis-parallel user rectangle with corners (x1, y1), (x2, y2).
void QQCNT0(real x1, real y1, real x2, real y2, int colour);
// The crossing of level l on the segment from A to B in plot coordinates,
// interpolated from B (at B when the values are about equal).
void QQGPKT(real xa, real ya, real za, real xb, real yb, real zb, real l, real& xp, real& yp);
// A cell (i, j), 1-based, whose corner values zc lie in two adjacent bands ib.
void QQCNT1(const real* x, const real* y, int i, int j, const real* zc, const int* ib, const SortedLevels& sorted);
// A cell of three or more bands, or of two bands not adjacent, by sub-cells.
void QQCNT2(const real* x, const real* y, int i, int j, const real* zc, const SortedLevels& sorted);

}  // namespace vel
