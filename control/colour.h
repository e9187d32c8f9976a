// The current colour, the one path by which colours reach the devices, the
// colour conversions and the colour entries of the attribute cycle.
#pragma once

#include <string>
#include <vector>

#include "control/types.h"

namespace vel {

struct ColourFields {
  int currentColour;    // the colour last passed to the device: an index or an explicit colour
  int colourCycle[30];  // colours of the attribute cycle, entries 1..30 at [0..29]
};

void SETCLR(int ncol);
void COLOR(FStr ccol);
void SETRGB(real xr, real xg, real xb);
int INTRGB(real xr, real xg, real xb);
void GETCLR(int& ncol);
void GETRGB(real& xr, real& xg, real& xb);
void CLRCYC(int index, int ncol);
void HSVRGB(real xh, real xs, real xv, real& xr, real& xg, real& xb);
void RGBHSV(real xr, real xg, real xb, real& xh, real& xs, real& xv);
void GBYT03(int packed, int& first, int& second, int& third);

// The colour path: records the colour as the current one and hands it to the
// device of VELGLB.deviceCode.
void QQSCLR(int colour);
// SETCLR without its checks, for routines that draw in a colour of their
// own: strokes the pending polyline, then passes the colour down the path.
void changeColour(int colour);

// A colour value as the vector formats want it: the nearest or the given
// table index, and the red, green and blue bytes.
struct DeviceColour {
  int index, r, g, b;
};
DeviceColour deviceColourOf(int colour);

// The fields of the own metafile that select the table index k (0..255):
// continuation fields "99.0000000" and one closing field.
std::vector<std::string> metafileColourFields(int k);

// Entry k of the colour cycle becomes the colour name (k - 1) mod 8 + 1 of the
// loaded table: WHIT, RED, GREE, YELL, BLUE, ORAN, CYAN, MAGE, then again.
void fillColourCycle();

// The colour defaults of a new plot: current colour 0, the default table of
// the device (reversed grey for PostScript 501, rainbow for all others), no
// colour-table file saved, the automatic curve attributes restarted and the
// colour cycle filled.
void resetColourDefaults();

}  // namespace vel
