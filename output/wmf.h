// WMF files.
#pragma once

namespace vel {

// Opens the file and writes its header (name NUL-terminated, size in twips).
void QQWMF1(const char* name, int width, int height, int byteSwap, int formatMode);
// Ends and closes the file.
void QQWMF2();
// A point (pen 2 draw, 3 move).
void QQWMF4(int x, int y, int pen);
// A filled box in device units with its colour.
void QQWMF5(int x, int y, int w, int h, int r, int g, int b);
// A filled polygon: mode 1 opens it with room for a points, 2 adds (a, b), 9 fills it.
void QQWMF6(int a, int b, int mode);

}  // namespace vel
