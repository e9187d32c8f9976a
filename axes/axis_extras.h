// Axes and axis decorations outside the pattern of GRAF: single axes
// anywhere on the page, the frame of the axis system, ticked axes and plain
// lines through the origin, grids, polar grids and extra labels.
#pragma once

#include "control/types.h"

namespace vel {

// One labelled axis from (nx, ny): the left end of an X axis, the lower end
// of a Y axis. it = 0 puts ticks, labels and name below (X) or right (Y).
// The LG forms take exponents for a logarithmic axis.
void XAXIS(real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny);
void YAXIS(real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny);
void XAXLG(real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny);
void YAXLG(real a, real b, real or_, real step, int nl, FStr cstr, int it, int nx, int ny);
// Frame around the current axis system.
void BOX2D();
// Ticked axes through the user origin: opt 1 the horizontal, 2 the vertical, 3 both.
void DCROSS(int opt);
void CROSS();
void XCROSS();
void YCROSS();
// Plain lines through the user origin, opt as for DCROSS.
void DAXGIT(int opt);
void AXGIT();
void XAXGIT();
void YAXGIT();
// Grid lines through the labels: ix lines per X label interval, iy per Y one.
void GRID(int ix, int iy);
// ix circles per label interval of the radius, iy rays around the full circle.
void GRDPOL(int ix, int iy);
// The text cstr as a label at the value v of axis cax ("X", "Y", "Z",
// "XTOP", "YLEF"), with a minor (itic 1) or major (other non-zero) tick.
void ADDLAB(FStr cstr, real v, int itic, FStr cax);

}  // namespace vel
