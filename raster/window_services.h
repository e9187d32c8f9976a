// What the rest of the library uses of the X11 window driver.
#pragma once

namespace vel {

// flag = 1 when a connection to the X display named by the environment can be
// opened (it is closed again at once), else 0.
void QQWCHK(int& flag);

// Option switch of the driver: 0 forget the external window and pixmap, 1 and
// 2 draw into the external window or pixmap `value`, 3 lighting flag, 4 a
// dialog window goes away, 11..14 left, upper, right and lower edge of the
// pixel clipping, 15 and 16 wait pointer on and off, 17 and 18 z-buffer line
// tolerance, 20 wait pointer shape, 30 permanent pointer shape.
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

namespace vel {

// (Re)opens the window slot of a device code and makes it current; the
// position and size are in and out.
void QQWOPN(int deviceCode, int pageWidth, int pageHeight, int geometryMode, int& x, int& y, int& width,
            int& height);
// Makes window n (1..8) current.
void QQWSEL(int n);
// Closes window n (1..8); the first window becomes current.
void QQWCLS(int n);
// state = 0 closed, 1 own window, 2 external window, for window n (1..8).
void QQWSTA(int n, int& state);
// Screen size and depth; error 1 when no display can be opened.
void QQWSCR(int& width, int& height, int& depth, int& error);
// kind 0: the current X window, 2: the current drawable, others -1; -1 when
// no display is open.
void QQWXID(int kind, int& id);
// Sets the title of the current window (NUL-terminated) as the user's title.
void QQWTIT(const char* title);
// Defines the pointer shape of the current window: 0 none, 1 crosshair,
// 2 left arrow, 3 centre arrow.
void qqscsr(int shape);
// Discards the events queued now.
void qqwque();
// Queues a press of mouse button 2 for the current window, which ends a wait.
void QQWMB2();
// The colour cell of a table index and the index of a colour cell.
int qqgcll(int index);
int qqscll(int cell);

}  // namespace vel
