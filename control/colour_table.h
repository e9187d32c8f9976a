// The colour table: 256 colours that every colour index refers to, the
// predefined tables, user tables, colour-table files and the queries.
#pragma once

#include "control/types.h"

namespace vel {

// Predefined tables, in the order of the SETVLT keyword list.
enum ColourTableMode : int {
  kTableSmall = 0,
  kTableRainbow = 1,
  kTableSpectrum = 2,
  kTableGrey = 3,
  kTableReversedRainbow = 4,
  kTableReversedSpectrum = 5,
  kTableReversedGrey = 6,
  kTableVga = 7,
  kTableTemperature = 8,
};

// Positions in colourNames (WHIT, RED, GREE, YELL, BLUE, ORAN, CYAN, MAGE, BLAC).
enum ColourName : int {
  kNameWhite = 0,
  kNameRed,
  kNameGreen,
  kNameYellow,
  kNameBlue,
  kNameOrange,
  kNameCyan,
  kNameMagenta,
  kNameBlack,
  kColourNameCount
};

struct ColourTableFields {
  int colourTable[256];        // 0x00RRGGBB
  int colourTableMode;         // predefined table loaded last (ColourTableMode)
  int foregroundColour;        // indices set by SETVLT
  int backgroundColour;
  int aboveRangeColour;        // colours of values above and below the colour range
  int belowRangeColour;
  int colourRangeFirst;        // the colour range of colour bars and z scaling
  int colourRangeLast;
  int colourNames[kColourNameCount];  // explicit colours of the nine names of COLOR
  int userColourTableOn;       // 1 after MYVLT at level 0, until the next SETVLT
  char colourFileName[256];    // the colour-table file last written by VLTFIL
  int colourFileSavedOn;       // 1 once VLTFIL has written it
};

// Explicit colours carry their own RGB: 0x01BBGGRR.
constexpr int kExplicitColourBit = 1 << 24;
constexpr int kExplicitWhite = 0x01FFFFFF;
constexpr int kExplicitBlack = 0x01000000;
constexpr bool isExplicitColour(int v) { return (static_cast<unsigned>(v) >> 24) == 1u; }
// The table index that a non-explicit colour value stands for: the value
// modulo 256, negative values included, so it always lies in 0..255.
constexpr int tableIndexOf(int v) { return static_cast<int>(static_cast<unsigned>(v) & 0xFFu); }
// A colour fraction (red, green or blue in 0..1) as the colour routines
// accept it: a little beyond 0..1 is taken; NaN never is.
constexpr bool fractionInRange(real v) { return v >= static_cast<real>(-0.001) && v <= static_cast<real>(1.001); }

void SETVLT(FStr cvlt);
void GETVLT(FBuf cvlt);
void MYVLT(real* xr, real* xg, real* xb, int n);
void SETIND(int index, real xr, real xg, real xb);
void GETIND(int index, real& xr, real& xg, real& xb);
void VLTFIL(FStr cfil, FStr cmode);
int INDRGB(real xr, real xg, real xb);
void CMAP();

// The components / 255 of a colour value (explicit, or an index modulo 256).
void QQGRGB(int colour, real& xr, real& xg, real& xb);
// The table index nearest to (r, g, b), each 0..255.
void QQGIDX(int& index, int r, int g, int b);
// Hands the table to the window or raster driver of the current device.
void SHWVLT();

// Loads the predefined table of the given mode as SETVLT does after its
// checks, and makes the foreground the current colour.
void loadColourTable(int mode);

}  // namespace vel
