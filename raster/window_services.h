// What the rest of the library uses of the X11 window driver.
#pragma once

namespace vel {

// flag = 1 when a connection to the X display named by the environment can be
// opened (it is closed again at once), else 0.
void QQWCHK(int& flag);

// Hands one value of the window's clipping to the driver (codes 11..14: left,
// upper, right and lower edge in pixels).
void QQWEXT(int code, int value);

}  // namespace vel

namespace vel {

// Sets the drawing colour of the window (a table index or an explicit colour).
void QQWCLR(int colour);
// Hands the colour table to the window driver.
void QQWVLT(int tableMode, const int* table);

}  // namespace vel
