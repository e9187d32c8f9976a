// Circles, ellipses, arcs and pies: the one polygon worker behind them and
// the public figures in plot and user coordinates.
#pragma once

#include "control/types.h"

namespace vel {

// Draws the figure with centre (nx, ny) in plot coordinates without the origin
// shift, semi-axes na along x and nb along y, from alpha to beta degrees,
// turned by theta degrees. solid = 0 draws the outline solid whatever the line
// style; sector != 0 closes a partial figure through the centre. Outline and
// fill follow the area settings. No level check.
void ELPSLN(int nx, int ny, int na, int nb, real alpha, real beta, real theta, int solid, int sector);

void CIRCLE(int nx, int ny, int nr);
void ELLIPS(int nx, int ny, int na, int nb);
void ARCELL(int nx, int ny, int na, int nb, real alpha, real beta, real theta);
// Distance of the points of round figures, plot units.
void CIRCSP(int n);
// The circle through three points: centre (xm, ym) and radius r.
void CIRC3P(real x1, real y1, real x2, real y2, real x3, real y3, real& xm, real& ym, real& r);

// The figures in user coordinates of the current axis system.
void RLCIRC(real xm, real ym, real r);
void RLELL(real xm, real ym, real a, real b);
void RLARC(real xm, real ym, real a, real b, real alpha, real beta, real theta);
void RLPIE(real xm, real ym, real r, real alpha, real beta);

}  // namespace vel
