// Colour axis systems and colour bars: GRAF3 opens a 2-D axis system with a
// z colour scaling and its bar right of the frame; ZAXIS and ZAXLG draw a
// stand-alone bar anywhere on the page.
#pragma once

#include "control/types.h"

namespace vel {

// Public routines. GRAF3 hands the automatic scaling of an axis with a SETSCL
// data range back to the caller's variables.
void GRAF3(real& xa, real& xe, real& xor_, real& xstep, real& ya, real& ye, real& yor, real& ystep, real& za,
           real& ze, real& zor, real& zstep);
// GRAF3 of a scaling given by value.
inline void graf3OfValues(real xa, real xe, real xor_, real xstep, real ya, real ye, real yor, real ystep, real za,
                          real ze, real zor, real zstep) {
  GRAF3(xa, xe, xor_, xstep, ya, ye, yor, ystep, za, ze, zor, zstep);
}
void ZAXIS(real a, real e, real orig, real step, int nl, FStr cstr, int it, int ndir, int nx, int ny);
void ZAXLG(real a, real e, real orig, real step, int nl, FStr cstr, int it, int ndir, int nx, int ny);

// Draws a colour bar for the z range a..e (exponents when ilog is 1), labels
// from orig every step: one box per colour of the colour range along nl plot
// units, the first colour at the start, and the bar's axis on one long edge.
// ihor 0 rises upwards from the lower left corner (nx, ny), 1 runs to the
// right; iside 0 puts the axis right of a vertical bar (below a horizontal
// one), any other value on the other edge. No level check.
void COLBAR(real a, real e, real orig, real step, int nl, int ilog, int ihor, FStr cname, int iside, int nx, int ny);

}  // namespace vel
