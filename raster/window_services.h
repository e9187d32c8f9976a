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
// Pixels x1..x2 (x1 <= x2) of row y in the drawing colour: a row of the
// body of a wide line.
void QQWSPN(int y, int x1, int x2);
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

namespace vel {

// Pixel access to the current window through a client-side image of it.
// mode 0 fetches the image (error 1 when it cannot be had), other modes put
// it back into the window and show the page.
void QQWIMG(int mode, int& error);
// Writes one pixel: a colour index or an explicit colour (0x01BBGGRR).
void QQWWPX(int x, int y, int colour);
// Writes n pixels of row y from column x: n indices, or n r, g, b triples.
void QQWROW(const unsigned char* data, int x, int y, int n, int rgb);
// Reads one pixel: an index, or with rgb 1 an explicit colour.
void QQWRPX(int x, int y, int& value, int rgb);
// Reads the w x h rectangle at (x, y) row by row as indices or triples.
void QQWRDR(unsigned char* data, int x, int y, int w, int h, int rgb);
// mode 0 writes the window image to a raw bitmap file, other modes read one
// into it; error 0, 1 the file cannot be opened, 2 no memory, 3 not a raw
// bitmap file (or a damaged one), 4 a pixel size the window cannot take.
void QQWFIL(const char* name, int mode, int& error);

// The cursor input of the driver, in pixels of the window: points clicked
// with button 1 until button 2 or 3 (1), the path of a drag with button 1
// (2), one click of button 1 (3), and a position with the key or button that
// confirmed it, by the position mode 0 STAN, 1 SET, 2 READ, 3 GET (4).
void QQWCU1(int* x, int* y, int nmax, int& n, int& iret);
void QQWCU2(int* x, int* y, int nmax, int& n, int& iret);
void QQWCU3(int& x, int& y);
void QQWCU4(int& x, int& y, int& key, int mode);

}  // namespace vel
