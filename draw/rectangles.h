// Rectangles: outlined and filled as areas, with rounded corners, in plot or
// user coordinates, and the solid box in a colour of its own.
#pragma once

#include "control/types.h"

namespace vel {

// Corner (nx, ny), width nw and height nh in plot units, outlined and filled
// as the area settings say.
void RECTAN(int nx, int ny, int nw, int nh);
// The same with rounded corners; iopt 0..9 is the roundness.
void RNDREC(int nx, int ny, int nw, int nh, int iopt);
// The two in user coordinates: upper left corner (x, y), lower right corner
// (x + w, y - h).
void RLREC(real x, real y, real w, real h);
void RLRND(real x, real y, real w, real h, int iopt);
// A solid box in a colour of its own, corner (nx, ny), width and height in
// plot units; the current colour stays as it was.
void RECFLL(int nx, int ny, int nw, int nh, int colour);

}  // namespace vel
