// HP-GL and the printer language.
#pragma once

namespace vel {

void hpglStart();
void hpglPoint(int x, int y, int pen);
void printerStart(bool landscape);
void printerPoint(int x, int y, int pen);
// A box filled with an 8 by 8 pattern (rows lowest first, 128 the leftmost column).
void printerBlockFill(int x, int y, const int rows[8], int w, int h);

}  // namespace vel
