// Tektronix-type terminals and files.
#pragma once

namespace vel {

// A point in terminal coordinates (pen 2 draw, 3 move; 0 builds the code tables).
void DTDRAW(int x, int y, int pen);
// The same for the 12-bit LN03 addressing.
void DTDR12(int x, int y, int pen);
// Sends the start sequence of the terminal through the record buffer.
void tektronixStart();

}  // namespace vel
