// Tektronix-type terminals and files: the consoles CONS and VT34, Tektronix
// files (TEKT) and the 12-bit LN03 stream.
#pragma once

namespace vel {

// A point of a 10-bit device, X and Y 1-based (the address of X - 1, Y - 1
// is sent): pen 2 draw, 3 move; any other pen (re)builds the code tables.
// Points outside 0..1023 by 0..791 are clamped onto the address range.
void DTDRAW(int x, int y, int pen);
// A point of the 12-bit LN03, X and Y 0-based: pen 2 draw, any other move.
// Points outside 0..4095 by 0..3071 are clamped onto the address range.
void DTDR12(int x, int y, int pen);
// The five address bytes of the 12-bit point (x, y), clamped as above.
void GTK12B(int x, int y, char& hiX, char& loX, char& hiY, char& loY, char& extra);
// Sends the start sequence of the current terminal through the record buffer
// and forgets the address of the last point.
void tektronixStart();

}  // namespace vel
