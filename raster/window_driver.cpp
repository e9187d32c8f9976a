// The X11 window driver: one display connection, up to eight top-level
// windows, and the primitives the device dispatcher sends in pixels. In the
// pixmap modes everything is drawn into a backing pixmap per window and
// copied into the window when the page is shown; otherwise straight into the
// window, which asks the server for backing store.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/stop.h"
#include "control/types.h"
#include "raster/device_fonts.h"
#include "raster/pixel_edges.h"
#include "raster/raster_fields.h"
#include "raster/window_services.h"
#include "raster/window_state.h"
#include "raster/x11_loader.h"

namespace vel {

constinit WindowDriverState windowDriver;
PixelClipRect pixelClipRect;
PixelClipEdges pixelClipEdges;

namespace {

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  if (windowDriver.display) XCloseDisplay(windowDriver.display);
  windowDriver.~WindowDriverState();
  new (&windowDriver) WindowDriverState();
  pixelClipRect = {};
  pixelClipEdges = {};
});

[[maybe_unused]] const bool forkRegistered = registerForkHook([] { detachDisplayAfterFork(windowDriver.display); });

// The largest window side the protocol carries (16 bits).
constexpr int kMaxWindowSide = 32767;

bool slotIsOpen(int slot) { return slot >= 0 && slot < 8 && windowDriver.slots[slot].openState != 0; }

bool canDraw() {
  const WindowDriverState& d = windowDriver;
  return d.display != nullptr && d.drawable != 0;
}

// Puts the kept presses back at the head of the queue.
void putBack(std::vector<XEvent>& kept) {
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) XPutBackEvent(windowDriver.display, &*it);
  kept.clear();
}

// Reads events until the one the predicate accepts; all others are dropped.
template <class Accept>
void waitForEvent(Accept accept) {
  WindowDriverState& d = windowDriver;
  std::vector<XEvent> kept;
  for (;;) {
    XNextEvent(d.display, &d.event);
    if (accept(d.event)) break;
    if (isQueuedPress(d.event)) kept.push_back(d.event);
  }
  putBack(kept);
}

void makeSlotCurrent(int slot) {
  WindowDriverState& d = windowDriver;
  const WindowSlot& s = d.slots[slot];
  d.currentSlot = slot;
  d.window = s.xWindow;
  d.drawable = s.drawable;
  d.x = s.x;
  d.y = s.y;
  d.width = s.width;
  d.height = s.height;
}

// Position of a window by its device code, when no position was asked for.
void positionByDeviceCode(int code, int sw, int sh, int w, int h, int& x, int& y) {
  switch (code) {
    case 73:
      x = sw - w - 11;
      y = 31;
      break;
    case 74:
      x = 11;
      y = 31;
      break;
    case 75:
      x = 11;
      y = sh - h - 11;
      break;
    case 76:
      x = (sw - w) / 2;
      y = (sh - h) / 2 + 10;
      break;
    case 77:
    case 78:
    case 79:
      x = (code - 76) * sw / 16 + 11;
      y = (code - 76) * sh / 16 + 31;
      break;
    default:  // 72 and 80: window 1, bottom right
      x = sw - w - 11;
      y = sh - h - 11;
      break;
  }
}

// Strokes the buffered polyline; the buffer restarts with one point.
void strokePoints(int x, int y, bool fromLastPoint) {
  WindowDriverState& d = windowDriver;
  if (canDraw()) {
    if (d.pointCount == 2) {
      // One segment: Xlib merges consecutive single lines into one
      // PolySegment request, where a two-point PolyLine each would cost the
      // server a request of its own (fifty times slower for short lines).
      XDrawLine(d.display, d.drawable, d.graphicsContext, d.points[0].x, d.points[0].y, d.points[1].x,
                d.points[1].y);
    } else if (d.pointCount > 2) {
      XDrawLines(d.display, d.drawable, d.graphicsContext, d.points, d.pointCount, CoordModeOrigin);
    } else if (d.pointCount == 1 && d.drawnSinceStroke) {
      XDrawPoint(d.display, d.drawable, d.graphicsContext, d.points[0].x, d.points[0].y);
    }
  }
  if (fromLastPoint) {
    if (d.pointCount > 0) {
      d.points[0] = d.points[d.pointCount - 1];
      d.pointCount = 1;
    }
  } else {
    d.points[0] = {toXCoordinate(x), toXCoordinate(y)};
    d.pointCount = 1;
  }
  d.drawnSinceStroke = 0;
}

}  // namespace

void setWindowTitle(Window w, const std::string& title) {
  if (windowDriver.display && w) XStoreName(windowDriver.display, w, title.c_str());
}

std::string windowNumberTitle(int number, const char* suffix) {
  char text[96];
  std::snprintf(text, sizeof text, "VELUMO %d%s", number, suffix);
  return text;
}

void copyDrawableToWindow(bool waitForNoExpose) {
  WindowDriverState& d = windowDriver;
  if (!canDraw() || d.drawable == d.window) return;
  XCopyArea(d.display, d.drawable, d.window, d.graphicsContext, 0, 0, static_cast<unsigned>(d.width),
            static_cast<unsigned>(d.height), 0, 0);
  XSync(d.display, False);
  if (!waitForNoExpose) return;
  const Window target = d.window;
  waitForEvent([target](const XEvent& e) { return e.type == NoExpose && e.xnoexpose.drawable == target; });
}

void releaseSlot(int slot) {
  WindowDriverState& d = windowDriver;
  WindowSlot& s = d.slots[slot];
  if (s.openState == 1) {
    if (d.showWindows) XUnmapWindow(d.display, s.xWindow);
  }
  if (s.ownPixmap) XFreePixmap(d.display, s.drawable);
  if (s.openState == 1) XDestroyWindow(d.display, s.xWindow);
  s = WindowSlot{};
  if (slot == d.currentSlot) {
    d.window = 0;
    d.drawable = 0;
  }
}

void QQWCHK(int& flag) {
  if (windowDriver.displayOpen) {
    flag = 1;
    return;
  }
  Display* display = openDefaultDisplay();
  flag = display ? 1 : 0;
  if (display) XCloseDisplay(display);
}

void QQWSCR(int& width, int& height, int& depth, int& error) {
  WindowDriverState& d = windowDriver;
  if (d.displayOpen) {
    width = d.screenWidth;
    height = d.screenHeight;
    depth = d.depth;
    error = 0;
    return;
  }
  Display* display = openDefaultDisplay();
  if (!display) {
    error = 1;
    return;
  }
  const int n = DefaultScreen(display);
  width = DisplayWidth(display, n);
  height = DisplayHeight(display, n);
  depth = DefaultDepth(display, n);
  error = 0;
  XCloseDisplay(display);
}

void QQWINI(int deviceCode, int pageWidth, int pageHeight, int geometryMode, int& x, int& y, int& width,
            int& height, int& colourBits, int colourCellMode, int storeMode, int screenMode) {
  WindowDriverState& d = windowDriver;
  d.colourCellMode = colourCellMode;
  d.firstWindow = deviceCode == 80 ? 1 : std::clamp(deviceCode - 71, 1, 8);
  d.windowCursor = 0;
  d.showWindows = 1;
  d.directMode = (storeMode == 0 || storeMode == 3) ? 0 : 1;
  if (storeMode == 3) d.showWindows = 0;
  d.reverseFlag = screenMode;

  if (!d.displayOpen) {
    // Without Xlib there is no display to open, and the program ends alike.
    d.display = openDefaultDisplay();
    if (!d.display) {
      fio::writeRecord(6, " <<<< X-Window display cannot be opened!");
      fio::writeRecord(6, "        **** STOP in VELINI ****");
      stopProgram(1);
    }
    d.vendorRelease = VendorRelease(d.display) / 10000;
    d.screenNumber = DefaultScreen(d.display);
    d.screen = ScreenOfDisplay(d.display, d.screenNumber);
    d.graphicsContext = DefaultGC(d.display, d.screenNumber);
    d.screenWidth = DisplayWidth(d.display, d.screenNumber);
    d.screenHeight = DisplayHeight(d.display, d.screenNumber);
    d.depth = DefaultDepth(d.display, d.screenNumber);
    d.visual = DefaultVisual(d.display, d.screenNumber);
    d.deleteAtom = XInternAtom(d.display, "WM_DELETE_WINDOW", False);
    // Every wait for a copied page relies on its NoExpose event.
    XSetGraphicsExposures(d.display, d.graphicsContext, True);
  }
  // The depth of the screen also when the connection was kept from the plot
  // before (VELINI has just set the colour bits to 8).
  colourBits = d.depth;
  QQWOPN(deviceCode, pageWidth, pageHeight, geometryMode, x, y, width, height);
  d.displayOpen = 1;
}

void QQWOPN(int deviceCode, int pageWidth, int pageHeight, int geometryMode, int& x, int& y, int& width,
            int& height) {
  WindowDriverState& d = windowDriver;
  if (!d.display) return;
  const int sw = d.screenWidth, sh = d.screenHeight;
  const Window root = RootWindow(d.display, d.screenNumber);

  // 1. Geometry.
  if (d.externalWindowOn) {
    XWindowAttributes a;
    XGetWindowAttributes(d.display, d.externalWindow, &a);
    x = 0;
    y = 0;
    width = a.width;
    height = a.height;
  } else {
    if (geometryMode == 1 || geometryMode == 2) {
      if (width > sw - 22) width = sw - 22;
      if (height > sh - 42) height = sh - 42;
    } else if (geometryMode == 0) {
      const double e = pageHeight > 0 ? static_cast<double>(pageWidth) / pageHeight : 1.0;
      if (pageWidth > pageHeight) {
        width = deviceCode == 80 ? sw - 22 : 2 * sw / 3;
        height = truncInt(width / e + 0.5);
      } else {
        height = deviceCode == 80 ? sh - 42 : 2 * sh / 3;
        width = truncInt(e * height + 0.5);
      }
    }
    // Extreme pages or screens must still give a window the protocol carries.
    width = std::clamp(width, 1, kMaxWindowSide);
    height = std::clamp(height, 1, kMaxWindowSide);
    if (geometryMode != 1) positionByDeviceCode(deviceCode, sw, sh, width, height, x, y);
    if (x < 0) x = 0;
    if (y < 0) y = 0;
  }
  if (!d.directMode && d.externalPixmapOn) {
    Window r;
    int px, py;
    unsigned pw, ph, border, depth;
    XGetGeometry(d.display, d.externalPixmap, &r, &px, &py, &pw, &ph, &border, &depth);
    x = px;
    y = py;
    width = static_cast<int>(pw);
    height = static_cast<int>(ph);
  }

  // 2. The slot; an open one is replaced.
  const int slot = deviceCode == 80 ? 0 : std::clamp(deviceCode - 72, 0, 7);
  if (slotIsOpen(slot)) releaseSlot(slot);
  WindowSlot& s = d.slots[slot];
  s.openState = 1;
  s.x = x;
  s.y = y;
  s.width = width;
  s.height = height;
  releaseWindowFont();  // a new window forgets the X11 font
  d.currentSlot = slot;
  // The GC foreground is set below without QQWCLR: the next colour must be set again.
  d.lastColour = -1;

  // The black and white pixels of a new connection; before the window is
  // created, so that its background pixel is never a stale value.
  if (!d.displayOpen) {
    const unsigned long black = BlackPixel(d.display, d.screenNumber);
    const unsigned long white = WhitePixel(d.display, d.screenNumber);
    d.pixelTable[0] = d.reverseFlag == 2 ? white : black;
    d.pixelTable[255] = d.reverseFlag == 2 ? black : white;
  }

  // 3. The window.
  const bool external = d.externalWindowOn != 0;
  if (external) {
    s.xWindow = d.externalWindow;
    s.openState = 2;
  } else {
    XSetWindowAttributes a{};
    a.background_pixel = d.pixelTable[0];
    a.backing_store = WhenMapped;
    a.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask;
    // A position given by WINDOW may lie beyond what the protocol's 16 bits
    // carry: it is clamped, not wrapped to the other side of the screen.
    s.xWindow = XCreateWindow(d.display, root, toXCoordinate(x), toXCoordinate(y), static_cast<unsigned>(width),
                              static_cast<unsigned>(height), 0,
                              d.depth, InputOutput, d.visual, CWBackPixel | CWBackingStore | CWEventMask, &a);
    XSetWMProtocols(d.display, s.xWindow, &d.deleteAtom, 1);
  }

  // 6. Titles: the window that was current loses its working title.
  if (!external) {
    const int prev = d.previousSlot;
    if (prev >= 0 && prev != slot && d.slots[prev].openState == 1 && !d.slots[prev].titleSet)
      setWindowTitle(d.slots[prev].xWindow, windowNumberTitle(prev + 1));
    setWindowTitle(s.xWindow, windowNumberTitle(slot + 1, " / Working"));
  }
  d.previousSlot = slot;

  // 7. Colour cells, once per connection; a private colormap goes with every window.
  if (!d.displayOpen) {
    allocateColourCells();
    if (d.cellLayout == kCellsPrivate) XInstallColormap(d.display, d.colormap);
  }
  if (d.cellLayout == kCellsPrivate && !external) XSetWindowColormap(d.display, s.xWindow, d.colormap);

  // 8. The drawable.
  GC gc = d.graphicsContext;
  XSetForeground(d.display, gc, d.pixelTable[0]);
  if (d.directMode) {
    s.drawable = s.xWindow;
    if (!external) XSetWindowBackground(d.display, s.xWindow, d.pixelTable[0]);
  } else if (d.externalPixmapOn) {
    s.drawable = d.externalPixmap;
  } else {
    Pixmap p = XCreatePixmap(d.display, root, static_cast<unsigned>(width), static_cast<unsigned>(height),
                             static_cast<unsigned>(d.depth));
    if (external)
      XCopyArea(d.display, s.xWindow, p, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0);
    else
      XFillRectangle(d.display, p, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    s.drawable = p;
    s.ownPixmap = true;
  }
  makeSlotCurrent(slot);

  // 9. Drawing colours.
  XSetBackground(d.display, gc, d.pixelTable[0]);
  XSetForeground(d.display, gc, d.pixelTable[255]);

  // 10. Show the window.
  if (!external && d.showWindows) {
    XMapWindow(d.display, s.xWindow);
    const Window w = s.xWindow;
    waitForEvent([w](const XEvent& e) { return e.type == Expose && e.xexpose.window == w; });
  }

  // 11.
  qqwque();
  pixelClipRect = {0, 0, width - 1, height - 1};
  pixelClipEdges = {};
  d.pointCount = 0;
  d.drawnSinceStroke = 0;
}

void QQWSEL(int n) {
  WindowDriverState& d = windowDriver;
  const int slot = n - 1;
  if (!d.display || !slotIsOpen(slot) || slot == d.currentSlot) return;
  const int previous = d.currentSlot;
  d.previousSlot = previous;
  makeSlotCurrent(slot);
  if (slotIsOpen(previous) && !d.slots[previous].titleSet)
    setWindowTitle(d.slots[previous].xWindow, windowNumberTitle(previous + 1));
  setWindowTitle(d.window, windowNumberTitle(slot + 1, " / Working"));
}

void QQWSTA(int n, int& state) { state = (n >= 1 && n <= 8) ? windowDriver.slots[n - 1].openState : 0; }

void QQWXID(int kind, int& id) {
  const WindowDriverState& d = windowDriver;
  if (!d.displayOpen) {
    id = -1;
    return;
  }
  if (kind == 0)
    id = static_cast<int>(d.window);
  else if (kind == 2)
    id = static_cast<int>(d.drawable);
  else
    id = -1;
}

void QQWEXT(int code, int value) {
  WindowDriverState& d = windowDriver;
  switch (code) {
    case 0:
      d.externalWindowOn = 0;
      d.externalWindow = 0;
      d.externalPixmapOn = 0;
      d.externalPixmap = 0;
      break;
    case 1:
      d.externalWindowOn = 1;
      d.externalWindow = static_cast<Window>(static_cast<unsigned>(value));
      break;
    case 2:
      d.externalPixmapOn = 1;
      d.externalPixmap = static_cast<Pixmap>(static_cast<unsigned>(value));
      break;
    case 3:
      d.lightingFlag = value;
      break;
    case 4: {
      // The window goes away with its dialog: a later plot must not draw
      // into it, nor a cursor routine wait in it.
      const Window gone = static_cast<Window>(static_cast<unsigned>(value));
      if (d.externalWindowOn && d.externalWindow == gone) {
        d.externalWindowOn = 0;
        d.externalWindow = 0;
      }
      if (!d.display) break;
      for (int i = 0; i < 8; ++i) {
        WindowSlot& s = d.slots[i];
        if (s.openState == 0 || s.xWindow != static_cast<Window>(static_cast<unsigned>(value))) continue;
        if (s.ownPixmap) XFreePixmap(d.display, s.drawable);
        s = WindowSlot{};
        if (i == d.currentSlot) {
          d.window = 0;
          d.drawable = 0;
        }
      }
      break;
    }
    case 11:
      pixelClipRect.left = value;
      break;
    case 12:
      pixelClipRect.top = value;
      break;
    case 13:
      pixelClipRect.right = value;
      break;
    case 14:
      pixelClipRect.bottom = value;
      break;
    case 15:
      if (d.waitCursor != 0) qqscsr(d.waitCursor);
      break;
    case 16:
      if (d.waitCursor != 0) qqscsr(d.windowCursor);
      break;
    case 17:
      d.zBufferLineTolerance = 1e-5;
      break;
    case 18:
      d.zBufferLineTolerance = 0.001;
      break;
    case 20:
      d.waitCursor = value;
      break;
    case 30:
      qqscsr(value);
      d.windowCursor = value;
      break;
    default:
      break;
  }
}

void QQWDRW(int x, int y, int code) {
  WindowDriverState& d = windowDriver;
  if (code == 2) {
    if (d.pointCount >= 1) {
      const XPoint p{toXCoordinate(x), toXCoordinate(y)};
      const XPoint& last = d.points[d.pointCount - 1];
      if (p.x != last.x || p.y != last.y) d.points[d.pointCount++] = p;
    }
    d.drawnSinceStroke = 1;
    if (d.pointCount < WindowDriverState::kPointCapacity) return;
  }
  strokePoints(x, y, code == 999);
}

void QQWSPN(int y, int x1, int x2) {
  WindowDriverState& d = windowDriver;
  if (!canDraw() || x1 > x2) return;
  // Consecutive rectangles go to the server as one request.
  const long long w = std::min(0LL + x2 - x1 + 1, 65535LL);
  XFillRectangle(d.display, d.drawable, d.graphicsContext, toXCoordinate(x1), toXCoordinate(y),
                 static_cast<unsigned>(w), 1);
}

void QQWPOL(int a, int b, int mode) {
  WindowDriverState& d = windowDriver;
  if (mode == 1) {
    d.polygon.clear();
    d.polygonCapacity = 0;
    if (a <= 0) return;
    // Never more points than one request of the connection can carry.
    size_t limit = 65536;
    if (d.display) {
      long words = XExtendedMaxRequestSize(d.display);
      if (words == 0) words = XMaxRequestSize(d.display);
      limit = words > 8 ? static_cast<size_t>(words - 8) : 0;
    }
    const size_t wanted = std::min(static_cast<size_t>(a), limit);
    try {
      d.polygon.reserve(wanted);
      d.polygonCapacity = wanted;
    } catch (const std::bad_alloc&) {
      d.polygonCapacity = 0;
    }
  } else if (mode == 9) {
    if (canDraw() && d.polygon.size() >= 3)
      XFillPolygon(d.display, d.drawable, d.graphicsContext, d.polygon.data(), static_cast<int>(d.polygon.size()),
                   Complex, CoordModeOrigin);
    std::vector<XPoint>().swap(d.polygon);
    d.polygonCapacity = 0;
  } else if (d.polygon.size() < d.polygonCapacity) {
    // Points beyond the announced count are dropped.
    d.polygon.push_back({toXCoordinate(a), toXCoordinate(b)});
  }
}

void QQWFLL(int x, int y, int w, int h, int colour) {
  QQWCLR(colour);
  WindowDriverState& d = windowDriver;
  if (!canDraw() || w <= 0 || h <= 0) return;
  XFillRectangle(d.display, d.drawable, d.graphicsContext, toXCoordinate(x), toXCoordinate(y),
                 static_cast<unsigned>(std::min(w, 65535)), static_cast<unsigned>(std::min(h, 65535)));
}

void QQWFTR(const int* x, const int* y, int colour) {
  QQWCLR(colour);
  WindowDriverState& d = windowDriver;
  if (!canDraw()) return;
  XPoint p[3];
  for (int i = 0; i < 3; ++i) p[i] = {toXCoordinate(x[i]), toXCoordinate(y[i])};
  XFillPolygon(d.display, d.drawable, d.graphicsContext, p, 3, Convex, CoordModeOrigin);
}

void QQWERS() {
  WindowDriverState& d = windowDriver;
  if (!canDraw()) return;
  XFillRectangle(d.display, d.drawable, d.graphicsContext, 0, 0, static_cast<unsigned>(d.width),
                 static_cast<unsigned>(d.height));
  XSync(d.display, False);
}

void QQWSBF() {
  WindowDriverState& d = windowDriver;
  if (!d.display || !slotIsOpen(d.currentSlot) || !canDraw()) return;
  qqwque();
  if (d.directMode) return;
  copyDrawableToWindow(d.slots[d.currentSlot].openState != 2);
}

void QQWTIT(const char* title) {
  WindowDriverState& d = windowDriver;
  if (!d.display || !slotIsOpen(d.currentSlot) || !title) return;
  WindowSlot& s = d.slots[d.currentSlot];
  s.title = title;
  s.titleSet = 1;
  setWindowTitle(s.xWindow, s.title);
}

void qqscsr(int shape) {
  WindowDriverState& d = windowDriver;
  if (!d.display || shape == d.definedCursor) return;
  Cursor cursor = 0;
  if (d.window) {
    if (shape >= 1 && shape <= 3) {
      static constexpr unsigned kShapes[] = {XC_crosshair, XC_left_ptr, XC_center_ptr};
      cursor = XCreateFontCursor(d.display, kShapes[shape - 1]);
      XDefineCursor(d.display, d.window, cursor);
    } else {
      XUndefineCursor(d.display, d.window);
    }
  }
  XSync(d.display, False);
  if (d.cursorHandle) XFreeCursor(d.display, d.cursorHandle);
  d.cursorHandle = cursor;
  d.definedCursor = shape;
}

void qqwque() {
  WindowDriverState& d = windowDriver;
  if (!d.display) return;
  std::vector<XEvent> kept;
  for (int n = XPending(d.display); n > 0; --n) {
    XNextEvent(d.display, &d.event);
    if (isQueuedPress(d.event)) kept.push_back(d.event);
  }
  putBack(kept);
}

}  // namespace vel
