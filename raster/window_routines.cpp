/*
 * Routines that let a plot use up to eight windows of a window device. They set window modes and
 * geometry, open, select and close windows through the driver, and answer questions about the
 * screen and the current window. OPNWIN, SELWIN and CLSWIN follow the same order: check the level
 * and the arguments, flush the current window while keeping its colour, let the driver switch
 * windows, set the colour again, then load the new window's rectangle and scale into the globals.
 * windowRects keeps each opened window's rectangle and scale, so a later SELWIN or CLSWIN can
 * restore them without asking the driver. WINDOW and WINSIZ only store a request that the next
 * OPNWIN applies.
 */
#include "raster/window_routines.h"

#include <algorithm>
#include <string>

#include "control/colour.h"
#include "control/colour_table.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// Codes up to 100 are window devices; any other code makes the window routines warn with 56 and do
// nothing.
bool isWindowDevice(int code) { return code <= 100; }

// The number of the window VELINI opened.
int firstWindowOf(int code) { return code == 80 ? 1 : std::clamp(code - 71, 1, 8); }

// The checks of OPNWIN, SELWIN and CLSWIN: the number and the device.
bool windowArgumentsOk(int n) {
  if (JQQVAL(n, 1, 8) != 0) return false;
  if (!isWindowDevice(VELGLB.deviceCode)) {
    WARNIN(56);
    return false;
  }
  return true;
}

void windowMessage(int n, const char* text, int warning) {
  // Builds texts such as "Window 3 is not open" before the warning number is raised.
  QQSERR("Window " + std::to_string(n) + text);
  WARNIN(warning);
}

int windowState(int n) {
  int state = 0;
  QQWSTA(n, state);
  return state;
}

// Everything drawn so far reaches the current window before another one
// becomes current; the colour of the plot is kept.
int flushCurrentWindow() {
  int colour = 0;
  // The colour is read before the flush and returned, so callers can set it again with SETCLR once
  // the driver has switched windows.
  GETCLR(colour);
  QQSTRK();
  // Pen 999 flushes the driver's point buffer so no buffered points are left for the next window.
  QQWDRW(0, 0, 999);
  QQWSBF();
  return colour;
}

void makeCurrent(int n) {
  VelGlobal& g = VELGLB;
  // n must already be checked to lie in 1..8, since it indexes windowRects directly.
  const WindowRect& r = g.windowRects[n - 1];
  g.currentWindowId = n;
  g.currentWindowRect[0] = r.x;
  g.currentWindowRect[1] = r.y;
  g.currentWindowRect[2] = r.width;
  g.currentWindowRect[3] = r.height;
  g.deviceScale = r.scale;
}

}  // namespace

real windowDeviceScale(int w, int h, int pw, int ph) {
  const VelGlobal& g = VELGLB;
  // The smaller axis ratio wins: an 800 x 600 window showing a 2970 x 2100 page gives
  // min(799/2970, 599/2100) ≈ 0.269. max(..., 1) keeps a zero page extent from dividing by zero.
  real scale = std::min(static_cast<real>(w - 1) / static_cast<real>(std::max(pw, 1)),
                        static_cast<real>(h - 1) / static_cast<real>(std::max(ph, 1)));
  if (g.scalingMode == 0) {
    // A page smaller than the default one is not magnified beyond the scale
    // the default page would get.
    const int side = pw > ph ? w : h;
    scale = std::min(scale, static_cast<real>(side - 1) * g.scaleFactor * g.unitFactor / static_cast<real>(2969));
  }
  return scale;
}

void WINAPP(FStr cmode) {
  if (JQQLEV(0, 0, "WINAPP") != 0) return;
  const int i = lookupKeyword("CONS+WIND", cmode);
  // lookupKeyword counts from 1 and returns 0 for no match, so "WIND" stores 1 and an unknown word
  // leaves the setting as it was.
  if (i != 0) VELGLB.applicationMode = i - 1;
}

void X11MOD(FStr cmode) {
  if (JQQLEV(0, 0, "X11MOD") != 0) return;
  const int i = lookupKeyword("STOR+NOST+AUTO+PIXM", cmode);
  if (i != 0) VELGLB.x11StoreMode = i - 1;
}

void CLRMOD(FStr cmode) {
  if (JQQLEV(0, 0, "CLRMOD") != 0) return;
  const int i = lookupKeyword("NONE+FULL+CONT", cmode);
  if (i != 0) VELGLB.colourCellMode = i - 1;
}

void WINDOW(int nx, int ny, int nw, int nh) {
  if (JQQLEV(0, 3, "WINDOW") != 0) return;
  // A bad value is reported as the smaller of the pair, and any earlier request stays in force.
  if (nx < 0 || ny < 0) {
    WARNI1(2, std::min(nx, ny));
    return;
  }
  if (nw <= 0 || nh <= 0) {
    WARNI1(2, std::min(nw, nh));
    return;
  }
  VelGlobal& g = VELGLB;
  // Mode 1 makes OPNWIN take all four values; WINSIZ's mode 2 replaces only the size and keeps the
  // current window's position.
  g.windowGeometryMode = 1;
  g.requestedWindow[0] = nx;
  g.requestedWindow[1] = ny;
  g.requestedWindow[2] = nw;
  g.requestedWindow[3] = nh;
}

void WINSIZ(int nw, int nh) {
  if (JQQLEV(0, 3, "WINSIZ") != 0) return;
  if (nw <= 0 || nh <= 0) {
    WARNI1(2, std::min(nw, nh));
    return;
  }
  VelGlobal& g = VELGLB;
  g.windowGeometryMode = 2;
  g.requestedWindow[2] = nw;
  g.requestedWindow[3] = nh;
}

void SETXID(int id, FStr ctype) {
  if (JQQLEV(0, 3, "SETXID") != 0) return;
  const int i = lookupKeyword("NONE+WIND+PIXM+WIDG", ctype);
  if (i == 0) return;
  VelGlobal& g = VELGLB;
  g.externalWindowMode = i - 1;
  g.externalWindowId = id;
  // For "WIDG" the widget's X window is passed as an external window (code 1). Without one, the
  // mode and id stay stored but the driver is not told.
  if (i - 1 == 3) {
    int xid = -1;
    GWGXID(id, xid);
    if (xid == -1) return;
    QQWEXT(1, xid);
  } else {
    QQWEXT(i - 1, id);
  }
  // A window of another program keeps its picture in a pixmap of ours.
  g.x11StoreMode = 0;
}

void OPNWIN(int n) {
  if (JQQLEV(1, 3, "OPNWIN") != 0) return;
  if (!windowArgumentsOk(n)) return;
  if (windowState(n) == 1) {
    windowMessage(n, " is already open", 101);
    return;
  }
  VelGlobal& g = VELGLB;
  // The page as the first window shows it: turned for a portrait page.
  int pw = g.pageExtentX, ph = g.pageExtentY;
  if (g.pageRotationMode == 1) std::swap(pw, ph);
  const int colour = flushCurrentWindow();
  int* r = g.currentWindowRect;
  // Mode 0 leaves r untouched, so the new window starts from the current rectangle; QQWOPN writes
  // the final position and size back into r.
  if (g.windowGeometryMode == 1) {
    std::copy(g.requestedWindow, g.requestedWindow + 4, r);
  } else if (g.windowGeometryMode == 2) {
    r[2] = g.requestedWindow[2];
    r[3] = g.requestedWindow[3];
  }
  // Window n uses device code 71 + n, the inverse of firstWindowOf: window 2 uses 73.
  QQWOPN(71 + n, pw, ph, g.windowGeometryMode, r[0], r[1], r[2], r[3]);
  SETCLR(colour);
  g.currentWindowId = n;
  const real scale = windowDeviceScale(r[2], r[3], pw, ph);
  g.deviceScale = scale;
  g.windowRects[n - 1] = {r[0], r[1], r[2], r[3], scale};
}

void SELWIN(int n) {
  if (JQQLEV(1, 3, "SELWIN") != 0) return;
  if (!windowArgumentsOk(n)) return;
  if (windowState(n) == 0) {
    windowMessage(n, " is not open", 103);
    return;
  }
  const int colour = flushCurrentWindow();
  QQWSEL(n);
  SETCLR(colour);
  makeCurrent(n);
}

void CLSWIN(int n) {
  if (JQQLEV(1, 3, "CLSWIN") != 0) return;
  if (!windowArgumentsOk(n)) return;
  const int first = firstWindowOf(VELGLB.deviceCode);
  // The first window is refused before its open state is checked.
  if (n == first) {
    windowMessage(n, " cannot be closed", 102);
    return;
  }
  if (windowState(n) == 0) {
    windowMessage(n, " is not open", 103);
    return;
  }
  const int colour = flushCurrentWindow();
  QQWCLS(n);
  SETCLR(colour);
  // The driver makes the first window current after a close, so the globals are set to match.
  makeCurrent(first);
}

void WINID(int& id) {
  CHKINI("WINID");
  id = VELGLB.currentWindowId;
}

void WINTIT(FStr ctitle) {
  if (JQQLEV(1, 3, "WINTIT") != 0) return;
  if (!isWindowDevice(VELGLB.deviceCode)) {
    WARNIN(56);
    return;
  }
  const std::string title(trimmed(ctitle.sv()).substr(0, 79));
  QQWTIT(title.c_str());
}

void GETWIN(int& nx, int& ny, int& nw, int& nh) {
  CHKINI("GETWIN");
  const int* r = VELGLB.currentWindowRect;
  nx = r[0];
  ny = r[1];
  nw = r[2];
  nh = r[3];
}

void GETXID(int& id, FStr ctype) {
  CHKINI("GETXID");
  // "SCRE" and unmatched words leave -1.
  id = -1;
  const int i = lookupKeyword("WIND+SCRE+PIXM", ctype);
  if (i == 1) QQWXID(0, id);
  if (i == 3) QQWXID(2, id);
}

void GETDSP(FBuf cdsp) {
  int flag = 0;
  QQWCHK(flag);
  cdsp.assign(flag == 1 ? "XWIN" : "NONE");
}

void GETSCR(int& nwpix, int& nhpix) {
  int depth = 0, error = 0;
  QQWSCR(nwpix, nhpix, depth, error);
  if (error != 0) {
    nwpix = 0;
    nhpix = 0;
  }
}

void GETBPP(int& nbpp) {
  // Once the plot is initialised, the depth recorded then is returned; before that the screen is
  // asked, and 8 is returned when it cannot be.
  if (VELGLB.level >= 1) {
    nbpp = VELGLB.colourBits;
    return;
  }
  int width = 0, height = 0, depth = 0, error = 0;
  QQWSCR(width, height, depth, error);
  nbpp = error != 0 ? 8 : depth;
}

void REVSCR() {
  CHKINI("REVSCR");
  VelGlobal& g = VELGLB;
  // Entry 0 swaps with the table's last entry: 1 for the small table, 15 for VGA, 255 otherwise.
  const int other = g.colourTableMode == kTableSmall ? 1 : g.colourTableMode == kTableVga ? 15 : 255;
  std::swap(g.colourTable[0], g.colourTable[other]);
  const int code = g.deviceCode;
  // Devices 501..600 only set the current colour again; the others load the whole changed table
  // with SHWVLT.
  if (code <= 500 || code > 600) {
    SHWVLT();
  } else {
    SETCLR(g.currentColour);
  }
}

}  // namespace vel
