// The window system, reached through a table of entry points that is filled
// on the first call that needs a display. The libraries are not linked with
// Xlib, Xt or Motif, so a program that only writes files never maps them.
//
// Include this header after the X headers of a source file. Inside namespace
// vel the names of the Xlib routines then denote the table's entries (a
// variable of the same name hides the routine of the global namespace), so
// the calling code reads as before. A routine added to the code must be added
// to the list below: the libraries are linked with --no-undefined, so a
// routine missed here is a link error, never a silent dependency.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#define VEL_X11_ROUTINES(F)                                                                                      \
  F(XAllocColor) F(XAllocColorCells) F(XCloseDisplay) F(XCopyArea) F(XCreateColormap) F(XCreateFontCursor)      \
  F(XCreatePixmap) F(XCreateWindow) F(XDefineCursor) F(XDestroyWindow) F(XDrawLine) F(XDrawLines) F(XDrawPoint) \
  F(XDrawPoints) F(XDrawString) F(XExtendedMaxRequestSize) F(XFillPolygon) F(XFillRectangle) F(XFlush)          \
  F(XFreeColormap) F(XFreeCursor) F(XFreeFont) F(XFreePixmap) F(XGetGeometry) F(XGetImage)                      \
  F(XGetWindowAttributes) F(XInstallColormap) F(XInternAtom) F(XLoadQueryFont) F(XLookupKeysym)                 \
  F(XLookupString) F(XMapWindow) F(XMaxRequestSize) F(XNextEvent) F(XOpenDisplay) F(XPending) F(XPutBackEvent)  \
  F(XPutImage) F(XQueryColors) F(XQueryPointer) F(XRaiseWindow) F(XSendEvent) F(XSetBackground)                 \
  F(XSetErrorHandler) F(XSetFont) F(XSetForeground) F(XSetGraphicsExposures) F(XSetInputFocus)                  \
  F(XSetWMProtocols) F(XSetWindowBackground) F(XSetWindowColormap) F(XStoreColors) F(XStoreName) F(XSync)       \
  F(XTextWidth) F(XUndefineCursor) F(XUnmapWindow) F(XWarpPointer)

namespace vel {

#define VEL_X_ENTRY(name) inline decltype(&::name) name = nullptr;
VEL_X11_ROUTINES(VEL_X_ENTRY)
#undef VEL_X_ENTRY

// Loads Xlib (libX11.so.6) and fills the table, once per process. False, and
// the table stays empty, when the library or one of its routines cannot be
// had: the callers then go on as when no display can be opened.
bool loadX11();

// The display named by the environment, or null when there is none or Xlib
// cannot be loaded.
Display* openDefaultDisplay();

// In the child process of a fork: the connection is the parent's, and a
// request the child sent on it would break it (the server would read the
// two processes' requests as one stream). The child's copy of the socket is
// turned into /dev/null, so that what the child sends goes nowhere and a
// reply it waits for ends its connection, never the parent's.
void detachDisplayAfterFork(Display* display);

}  // namespace vel
