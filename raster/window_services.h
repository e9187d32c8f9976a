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

namespace vel {

// Shows what was drawn in the current window.
void QQWSBF();

}  // namespace vel

namespace vel {

// Opens the display (first time) and the window of a device code; the
// position and size are in and out, and the colour depth comes back in colourBits.
void QQWINI(int deviceCode, int pageWidth, int pageHeight, int geometryMode, int& x, int& y, int& width,
            int& height, int& colourBits, int colourCellMode, int storeMode, int screenMode);
// A point of the current window (pen 2 draw, other pens move, 999 flush).
void QQWDRW(int x, int y, int pen);
// A filled polygon: mode 1 opens it for a points, 2 adds (a, b), 9 fills it.
void QQWPOL(int a, int b, int mode);
// Sets the window colour (as QQWCLR) and fills w x h pixels at (x, y).
void QQWFLL(int x, int y, int w, int h, int colour);
// Sets the window colour (as QQWCLR) and fills the triangle with corners
// (x[i], y[i]) in pixels as one convex polygon.
void QQWFTR(const int* x, const int* y, int colour);
// Fills the whole window with the drawing colour.
void QQWERS();
// Ends a page of the window: shows it and waits for the next-page click.
void QQWNPG();
// Shows the finished page and waits as the window options say.
void QQWFIN(int code);

}  // namespace vel
