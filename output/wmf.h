// WMF files: Windows metafiles, plain or with the placeable header, written
// by a self-contained writer to their own file.
#pragma once

#include "control/types.h"

namespace vel {

// Format option (public): "STAN" plain or "PLAC" placeable; ckey "FORM".
void WMFMOD(FStr cmode, FStr ckey);

// Opens the file and writes its header: name NUL-terminated, picture size in
// device units, the byte-order flag of the host (the file is little-endian on
// any host), the placeable header when placeable is 1, and the device units
// per inch it declares (1440, twips, unless the page was scaled to fit).
// A file that cannot be opened ends the program.
void QQWMF1(const char* name, int width, int height, int byteSwap, int placeable, int unitsPerInch = 1440);
// Ends and closes the file.
void QQWMF2();
// A colour change: a new solid pen.
void QQWMF3(int r, int g, int b);
// A point (pen 2 draw, any other pen move).
void QQWMF4(int x, int y, int pen);
// A filled box in device units with its colour.
void QQWMF5(int x, int y, int w, int h, int r, int g, int b);
// A filled polygon in the pen colour: mode 1 opens it for a points, 2 adds
// the vertex (a, b), 9 ends it.
void QQWMF6(int a, int b, int mode);

// The most points a WMF polygon can hold (a 16-bit count); larger areas are
// hatched instead.
constexpr int kWmfMaxPolygonPoints = 32767;
// The units per inch of a page of P1 by P2 plot units at unit and scale factor
// f: 1440 (twips), or fewer where that would not fit 16-bit coordinates.
int wmfUnitsPerInch(real f, real p1, real p2);
// True when the last file could not be written completely.
bool wmfWriteFailed();

}  // namespace vel
