// Plot symbols: the 24 built-in marker figures and one user polygon, drawn
// centred on a point through the move/draw buffer in the current colour,
// width and clipping. DSYMBL (text/text_services.h) draws every symbol of the
// library; these are the public routines around it.
#pragma once

#include "control/types.h"

namespace vel {

// Symbol nsym at the plot point (nx, ny), y measured from the page origin.
void SYMBOL(int nsym, int nx, int ny);
// Symbol nsym at the user point (xp, yp) of the current axis system.
void RLSYMB(int nsym, real xp, real yp);
// Size of symbols, plot units (1..10000).
void HSYMBL(int nh);
// Angle of symbols, degrees counter-clockwise.
void SYMROT(real xang);
// Defines the user symbol: n points in -1..1 (y up), number isym, iflag 1 filled.
void MYSYMB(real* xray, real* yray, int n, int isym, int iflag);

// The user symbol's fill switch (its points live with the symbol routines).
struct SymbolFields {
  int userSymbolFilled;  // 1: the user symbol is filled (MYSYMB)
};

}  // namespace vel
