#include "raster/window_services.h"

namespace vel {

// The window driver keeps no clipping of its own until windows are drawn.
void QQWEXT(int, int) {}

}  // namespace vel

namespace vel {

// Windows come with the window driver; until then colours are not shown.
void QQWCLR(int) {}
void QQWVLT(int, const int*) {}

}  // namespace vel
