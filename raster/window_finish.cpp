// What the windows do when a page or a plot ends and when one window is
// closed: show the page, title the window with what the user may do, wait
// for a mouse button, a key, a close request or a delay, and close the
// windows and the display connection or leave them on the screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include "raster/device_fonts.h"
#include "raster/window_services.h"
#include "raster/window_state.h"
#include "raster/x11_loader.h"

namespace vel {

namespace {

enum FinishMode : int { kFull = 0, kNoErase = 1, kNone = 2, kNoHold = 3, kDelay = 4, kNoMouseButton = 5 };

bool currentSlotOpen() {
  const WindowDriverState& d = windowDriver;
  return d.display && d.currentSlot >= 0 && d.currentSlot < 8 && d.slots[d.currentSlot].openState != 0 &&
         d.window != 0;
}

// Copies each slot's page into its window again after an exposure.
void repaintExposed(Window w) {
  WindowDriverState& d = windowDriver;
  if (d.directMode) return;
  for (const WindowSlot& s : d.slots) {
    if (s.openState != 0 && s.xWindow == w && s.drawable != s.xWindow)
      XCopyArea(d.display, s.drawable, s.xWindow, d.graphicsContext, 0, 0, static_cast<unsigned>(s.width),
                static_cast<unsigned>(s.height), 0, 0);
  }
}

// Waits `delay` seconds of wall-clock time, counted like whole seconds: the
// wait ends when the whole seconds since the start have grown beyond the
// delay. The process sleeps in the meantime; exposures are still repainted.
void waitDelay(long long delay) {
  WindowDriverState& d = windowDriver;
  using Clock = std::chrono::steady_clock;
  auto wholeSeconds = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::now().time_since_epoch()).count();
  };
  const long long start = wholeSeconds();
  const int fd = ConnectionNumber(d.display);
  for (;;) {
    while (XPending(d.display) > 0) {
      XNextEvent(d.display, &d.event);
      if (d.event.type == Expose) repaintExposed(d.event.xexpose.window);
    }
    if (wholeSeconds() - start > delay) return;
    const auto end = Clock::time_point(std::chrono::seconds(start + delay + 1));
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count() + 1;
    pollfd p{fd, POLLIN, 0};
    const int timeout = static_cast<int>(std::min<long long>(std::max<long long>(left, 1), 1000000));
    if (poll(&p, 1, timeout) < 0 && errno != EINTR) {
      // The connection cannot be watched: sleep out the rest.
      while (wholeSeconds() - start <= delay) poll(nullptr, 0, 1000);
      return;
    }
  }
}

// The wait for a mouse button 2 or 3, the chosen key or a close request.
void waitForUser(int keyMode) {
  WindowDriverState& d = windowDriver;
  for (;;) {
    XNextEvent(d.display, &d.event);
    XEvent& e = d.event;
    switch (e.type) {
      case Expose:
        repaintExposed(e.xexpose.window);
        break;
      case KeyPress:
        if (e.xkey.window == d.window) {
          const KeySym k = XLookupKeysym(&e.xkey, 0);
          if ((keyMode == 1 && k == XK_Return) || (keyMode == 2 && k == XK_Escape)) return;
        }
        break;
      case ButtonPress:
        if ((e.xbutton.window == d.window || isQueuedPress(e)) &&
            (e.xbutton.button == Button2 || e.xbutton.button == Button3))
          return;
        break;
      case ClientMessage:
        if (e.xclient.format == 32 && static_cast<Atom>(e.xclient.data.l[0]) == d.deleteAtom) {
          if (e.xclient.window == d.window) return;
          for (int i = 0; i < 8; ++i) {
            if (d.slots[i].openState != 0 && d.slots[i].xWindow == e.xclient.window) {
              QQWCLS(i + 1);
              break;
            }
          }
        }
        break;
      default:
        break;
    }
  }
}

// Closes every window and the display connection: the driver is back in its
// start state. External windows are only forgotten: their ids belong to a
// connection that is gone.
void closeAll() {
  WindowDriverState& d = windowDriver;
  for (int i = 0; i < 8; ++i) {
    if (d.slots[i].openState != 0) releaseSlot(i);
  }
  if (d.cursorHandle) XFreeCursor(d.display, d.cursorHandle);
  releaseWindowFont();
  XCloseDisplay(d.display);
  d.display = nullptr;
  d.displayOpen = 0;
  d.previousSlot = -1;
  d.window = 0;
  d.drawable = 0;
  d.cursorHandle = 0;
  d.definedCursor = 0;
  d.fontLoaded = 0;
  d.cellLayout = kCellsNone;
  d.cellCount = 0;
  d.colormap = 0;
  d.defaultColormap = 0;
  d.lastColour = -1;
  d.pointCount = 0;
  d.drawnSinceStroke = 0;
}

}  // namespace

void QQWFIN(int code) {
  WindowDriverState& d = windowDriver;
  int mode = code % 10;
  if (mode < 0) mode += 10;
  const int quotient = code / 10;
  const int delay = mode == kDelay ? quotient : 0;
  const int keyMode = mode == kDelay ? 0 : quotient;

  QQWDRW(0, 0, 3);
  d.lastColour = -1;
  if (!d.display) return;
  qqwque();

  if (currentSlotOpen()) {
    if (d.directMode)
      XSync(d.display, False);
    else
      copyDrawableToWindow(d.slots[d.currentSlot].openState != 2);
  }

  if (d.currentSlot != d.firstWindow - 1) QQWSEL(d.firstWindow);
  const bool open = currentSlotOpen();
  const WindowSlot* first = open ? &d.slots[d.currentSlot] : nullptr;
  const bool external = first && first->openState == 2;

  if (first && !first->titleSet && !external) {
    const int n = d.currentSlot + 1;
    char suffix[64];
    if (mode == kNone)
      suffix[0] = 0;
    else if (mode == kDelay)
      std::snprintf(suffix, sizeof suffix, " / Delay time %d seconds", delay);
    else if (keyMode == 1)
      std::snprintf(suffix, sizeof suffix, " / Click MB2 or MB3 or RETURN to continue ...");
    else if (keyMode == 2)
      std::snprintf(suffix, sizeof suffix, " / Click MB2 or MB3 or ESC to continue ...");
    else
      std::snprintf(suffix, sizeof suffix, " / Click MB2 or MB3 to continue ...");
    setWindowTitle(first->xWindow, windowNumberTitle(n, suffix));
  }

  if (mode == kNone || external || !d.showWindows) {
    qqscsr(0);
    XFlush(d.display);
    return;
  }
  if (mode == kDelay) {
    XFlush(d.display);
    waitDelay(delay);
  }
  if (mode == kNoHold || mode == kDelay) {
    qqscsr(0);
    closeAll();
    return;
  }
  if (open) waitForUser(keyMode);
  qqscsr(0);
  if (mode == kFull) {
    closeAll();
  } else {
    XFlush(d.display);
  }
}

void QQWNPG() {
  WindowDriverState& d = windowDriver;
  if (!currentSlotOpen()) return;
  const int n = d.currentSlot + 1;
  setWindowTitle(d.window, windowNumberTitle(n, " / Click MB2 or MB3 for next page ..."));
  QQWDRW(0, 0, 999);
  qqwque();
  if (d.directMode)
    XSync(d.display, False);
  else
    copyDrawableToWindow(true);
  if (!d.showWindows) return;
  for (;;) {
    XNextEvent(d.display, &d.event);
    const XEvent& e = d.event;
    if (e.type == ButtonPress && (e.xbutton.button == Button2 || e.xbutton.button == Button3)) break;
    if (e.type == Expose && e.xexpose.window == d.window) repaintExposed(d.window);
  }
  const WindowSlot& s = d.slots[d.currentSlot];
  setWindowTitle(d.window, s.titleSet ? s.title : windowNumberTitle(n));
}

void QQWCLS(int n) {
  WindowDriverState& d = windowDriver;
  const int slot = n - 1;
  if (!d.display || slot < 0 || slot > 7 || d.slots[slot].openState == 0) return;
  QQWSEL(d.firstWindow);
  releaseSlot(slot);
  qqwque();
}

void QQWMB2() {
  WindowDriverState& d = windowDriver;
  if (!d.display || !currentSlotOpen()) return;
  XEvent e{};
  e.xbutton.type = ButtonPress;
  e.xbutton.display = d.display;
  e.xbutton.window = d.window;
  e.xbutton.button = Button2;
  e.xbutton.same_screen = True;
  XSendEvent(d.display, d.window, False, 0, &e);
  // Back in the queue before the next wait starts, which keeps it.
  XSync(d.display, False);
}

}  // namespace vel
