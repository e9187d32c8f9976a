/*
 * Sets flag to 1 when a connection to the default X display opens, else 0, and closes that
 * connection at once.
 */
#include <X11/Xlib.h>

#include "raster/window_services.h"

namespace vel {

void QQWCHK(int& flag) {
  Display* display = XOpenDisplay(nullptr);
  flag = display ? 1 : 0;
  if (display) XCloseDisplay(display);
}

}  // namespace vel
