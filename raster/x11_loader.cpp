// Loading of Xlib at run time for the window driver and the X11 fonts; the
// dialogs' toolkit is loaded by widgets/motif_loader.cpp on top of it.
#include "raster/x11_loader.h"

#include <fcntl.h>
#include <unistd.h>

#include "raster/library_slots.h"

namespace vel {

namespace {

library_slots::LoadState x11State = library_slots::LoadState::kNotTried;

}  // namespace

bool loadX11() {
  using library_slots::LoadState;
  if (x11State == LoadState::kNotTried) {
    static_assert(sizeof(void*) == sizeof(&XOpenDisplay), "routine entries hold plain addresses");
    const library_slots::Slot slots[] = {VEL_X11_ROUTINES(VEL_ROUTINE_SLOT)};
    x11State = library_slots::resolve("libX11.so.6", slots) ? LoadState::kLoaded : LoadState::kFailed;
  }
  return x11State == LoadState::kLoaded;
}

Display* openDefaultDisplay() { return loadX11() ? XOpenDisplay(nullptr) : nullptr; }

void detachDisplayAfterFork(Display* display) {
  if (!display) return;
  const int socket = ConnectionNumber(display);
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing < 0) return;
  if (dup2(nothing, socket) == socket) fcntl(socket, F_SETFD, FD_CLOEXEC);
  ::close(nothing);
}

}  // namespace vel
