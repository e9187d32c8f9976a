// Circles, ellipses, arcs and pies: the one polygon worker behind them.
#pragma once

#include "control/types.h"

namespace vel {

// Draws the figure with centre (nx, ny) in plot coordinates without the origin
// shift, semi-axes na along x and nb along y, from alpha to beta degrees,
// turned by theta degrees. solid = 0 draws the outline solid whatever the line
// style; sector != 0 closes a partial figure through the centre. Outline and
// fill follow the area settings. No level check.
void ELPSLN(int nx, int ny, int na, int nb, real alpha, real beta, real theta, int solid, int sector);

}  // namespace vel
