// HP-GL and the printer language.
#pragma once

#include "control/types.h"

namespace vel {

void hpglStart();
void hpglPoint(int x, int y, int pen);
void printerStart(bool landscape);
void printerPoint(int x, int y, int pen);
// A box filled with an 8 by 8 pattern (rows lowest first, 128 the leftmost column).
void printerBlockFill(int x, int y, const int rows[8], int w, int h);
// A filled arc of the printer language: centre (nx, ny) without the origin,
// radii nr1 and nr2 (plot units), angles alpha and beta (degrees), pattern
// level n (0 writes nothing).
void KDARC(int nx, int ny, int nr1, int nr2, real alpha, real beta, int n);

}  // namespace vel
