// The driver's side of cursor input: the event loops that collect clicked
// points, the path of a drag, one click, or a position and the key or button
// that confirmed it, all in pixels of the window the event came from.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

#include "raster/raster_fields.h"
#include "raster/window_services.h"
#include "raster/window_state.h"
#include "raster/x11_loader.h"

namespace vel {

namespace {

bool canWait() {
  const WindowDriverState& d = windowDriver;
  return d.display && d.window && d.currentSlot >= 0 && d.currentSlot < 8 && d.slots[d.currentSlot].openState != 0;
}

// The wait pointer is shown for the time of a wait; what is still queued
// when it ends is dropped.
class Wait {
 public:
  Wait() {
    if (windowDriver.waitCursor != 0) qqscsr(windowDriver.waitCursor);
  }
  ~Wait() {
    if (windowDriver.waitCursor != 0) qqscsr(windowDriver.windowCursor);
    qqwque();
  }
  Wait(const Wait&) = delete;
  Wait& operator=(const Wait&) = delete;
  XEvent& next() {
    XNextEvent(windowDriver.display, &windowDriver.event);
    return windowDriver.event;
  }
};

void pointerPosition(int& x, int& y) {
  WindowDriverState& d = windowDriver;
  Window root, child;
  int rx, ry, wx = 0, wy = 0;
  unsigned mask;
  if (XQueryPointer(d.display, d.window, &root, &child, &rx, &ry, &wx, &wy, &mask)) {
    x = wx;
    y = wy;
  }
}

// The key code of a key press: 13 Return, 27 Escape, 1..4 the arrows left,
// up, right and down, a key that gives one character its code (a signed
// byte); false for keys that give none or several.
bool keyCode(XKeyEvent& e, int& key) {
  char text[16];
  KeySym sym = NoSymbol;
  const int n = XLookupString(&e, text, 15, &sym, nullptr);
  switch (sym) {
    case XK_Return: key = 13; return true;
    case XK_Escape: key = 27; return true;
    case XK_Left: key = 1; return true;
    case XK_Up: key = 2; return true;
    case XK_Right: key = 3; return true;
    case XK_Down: key = 4; return true;
    default: break;
  }
  if (n != 1) return false;
  key = static_cast<signed char>(text[0]);
  return true;
}

}  // namespace

void QQWCU1(int* x, int* y, int nmax, int& n, int& iret) {
  n = 0;
  iret = 0;
  if (!canWait()) return;
  Wait wait;
  for (;;) {
    XEvent& e = wait.next();
    if (e.type == Expose) {
      QQWSBF();
    } else if (e.type == ButtonPress) {
      if (e.xbutton.button == Button2 || e.xbutton.button == Button3) return;
      if (e.xbutton.button != Button1) continue;
      if (n < nmax) {
        x[n] = e.xbutton.x;
        y[n] = e.xbutton.y;
        ++n;
      } else {
        iret = 1;
      }
    }
  }
}

void QQWCU2(int* x, int* y, int nmax, int& n, int& iret) {
  n = 0;
  iret = 0;
  if (!canWait()) return;
  Wait wait;
  auto append = [&](int px, int py) {
    if (n < nmax) {
      x[n] = px;
      y[n] = py;
      ++n;
    } else {
      iret = 1;
    }
  };
  for (;;) {
    XEvent& e = wait.next();
    if (e.type == ButtonPress && e.xbutton.button == Button1) {
      n = 0;  // the drag starts here: motion before the press is dropped
      iret = 0;
      append(e.xbutton.x, e.xbutton.y);
    } else if (e.type == MotionNotify) {
      append(e.xmotion.x, e.xmotion.y);
    } else if (e.type == ButtonRelease && e.xbutton.button == Button1) {
      return;
    }
  }
}

void QQWCU3(int& x, int& y) {
  if (!canWait()) return;
  Wait wait;
  for (;;) {
    XEvent& e = wait.next();
    if (e.type == ButtonPress && e.xbutton.button == Button1) {
      x = e.xbutton.x;
      y = e.xbutton.y;
      return;
    }
  }
}

void QQWCU4(int& x, int& y, int& key, int mode) {
  key = 0;
  if (!canWait()) return;
  WindowDriverState& d = windowDriver;
  constexpr int kStandard = 0, kSet = 1, kRead = 2, kGet = 3;
  if (mode == kStandard || mode == kSet) {
    const PixelClipRect& c = pixelClipRect;
    const int px = std::clamp(x, std::min(c.left, c.right), std::max(c.left, c.right));
    const int py = std::clamp(y, std::min(c.top, c.bottom), std::max(c.top, c.bottom));
    XWarpPointer(d.display, 0, d.window, 0, 0, 0, 0, px, py);
    if (mode == kSet) {
      XSync(d.display, False);
      qqwque();
      return;
    }
  }
  if (mode == kGet) {
    pointerPosition(x, y);
    return;
  }
  if (mode != kStandard && mode != kRead) return;
  key = -1;
  {
    Wait wait;
    for (;;) {
      XEvent& e = wait.next();
      if (e.type == ButtonPress) {
        if (e.xbutton.button == Button1) {
          key = 5;
          break;
        }
        if (e.xbutton.button == Button2 || e.xbutton.button == Button3) {
          key = 6;
          break;
        }
      } else if (e.type == KeyPress && e.xkey.window == d.window) {
        if (keyCode(e.xkey, key)) break;
      }
    }
  }
  pointerPosition(x, y);
}

}  // namespace vel
