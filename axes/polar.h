// Polar axis systems: user x values are radii, y values angles in radians.
// The system is drawn in a square whose inscribed circle is the plot area:
// two radius axes through the pole, the circular angle axis and an optional
// circular frame.
#pragma once

#include "control/types.h"

namespace vel {

// Sets up and draws a polar axis system (level 1 to 2): radius axis 0..xe
// labelled from xor every xstep, angle labels from yor every ystep degrees.
// Automatic scaling overwrites the arguments with the values used.
void POLAR(real& xe, real& xor_, real& xstep, real& yor, real& ystep);
// The circular angle axis from ya to ye degrees around (cx, cy) with radius r.
void QQYPAX(real ya, real ye, real yor, real ystep, int cx, int cy, int r, FStr name);
// Where the angle 0 lies ("RIGH", "TOP", "LEFT", "BOTT") and the sense of
// angles ("ANTI", "CLOC").
void POLMOD(FStr czero, FStr cdir);
// The highest and the lowest plot y (without the page origin) reached by the
// angle labels of the last polar axis system; false when it drew none.
bool polarLabelBand(double& top, double& bottom);

}  // namespace vel
