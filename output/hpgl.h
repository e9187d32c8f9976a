// HP-GL plotter files (HPGL and the sheet formats HPA4..HPA1) and the
// PRESCRIBE printer language (KYOC).
#pragma once

#include "control/types.h"

namespace vel {

// HP-GL: the first line of the file, " SP1;".
void hpglStart();
// HP-GL: pen up (pen 3) or down (pen 2) to (x, y) in plotter units.
void hpglPoint(int x, int y, int pen);
// HP-GL: the pen of colour-table index k.
void hpglColour(int k);

// Printer language: the start records of a landscape or portrait page and
// the unit record (dots of 1/300 inch).
void printerStart(bool landscape);
// Printer language: move (pen 3) or draw (pen 2) to (x, y) in dots.
void printerPoint(int x, int y, int pen);
// Printer language: a box filled with an 8 by 8 pattern (rows lowest first,
// 128 the leftmost column), upper left corner (x, y), w by h dots.
void printerBlockFill(int x, int y, const int rows[8], int w, int h);
// Printer language: the annulus sector of centre (nx, ny) (plot units
// without the origin) and radii nr1, nr2 (plot units), between the angles
// alpha and beta (degrees), filled with the pattern of level n (0 draws
// nothing).
void KDARC(int nx, int ny, int nr1, int nr2, real alpha, real beta, int n);

}  // namespace vel
