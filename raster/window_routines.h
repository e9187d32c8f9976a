// The window routines of the interface: further windows, their selection,
// titles and closing, the look of the windows, a drawable of the
// application's own, and the questions about the screen.
#pragma once

#include "control/types.h"

namespace vel {

// Level 0: "CONS" or "WIND" program (a windowed program writes its warnings
// to the error file).
void WINAPP(FStr cmode);
// Level 0: "STOR", "NOST", "AUTO" or "PIXM": where the windows draw.
void X11MOD(FStr cmode);
// Level 0: "NONE", "FULL" or "CONT": the colour cells of 8-bit screens.
void CLRMOD(FStr cmode);
// Position and size (WINDOW) or size only (WINSIZ) of the windows opened afterwards.
void WINDOW(int nx, int ny, int nw, int nh);
void WINSIZ(int nw, int nh);
// An X window, pixmap or dialog draw widget to draw into: "NONE", "WIND", "PIXM", "WIDG".
void SETXID(int id, FStr ctype);

// Opens, selects and closes window n (1..8).
void OPNWIN(int n);
void SELWIN(int n);
void CLSWIN(int n);
void WINID(int& id);
void WINTIT(FStr ctitle);
void GETWIN(int& nx, int& ny, int& nw, int& nh);
// The X window ("WIND") or drawable ("PIXM") of the current window; -1 otherwise.
void GETXID(int& id, FStr ctype);
// "XWIN" when a display can be opened, else "NONE".
void GETDSP(FBuf cdsp);
void GETSCR(int& nwpix, int& nhpix);
void GETBPP(int& nbpp);
// Exchanges the foreground and background colours of the colour table.
void REVSCR();

// Pixels per plot unit of a window of w x h pixels showing a page of pw x ph
// plot units (the first window and the windows of OPNWIN alike).
real windowDeviceScale(int w, int h, int pw, int ph);

// What the window routines use of the dialog layer: the X window of a
// dialog widget (-1 when there is none), and the cursor input in a draw
// widget (operation 0 asks whether the X window xid belongs to a draw widget
// and leaves the operation 0 when it does; operations 1..4 run the input
// like the driver's cursor routines: count is the capacity on entry and the
// number of points on return, and xid returns the overflow flag (2, 3) or
// the key (4), for which count brings the position mode).
void GWGXID(int id, int& xid);
void QQDCU1(int* x, int* y, int& count, int& xid, int& operation);

}  // namespace vel
