#include "raster/window_services.h"

namespace vel {

// The window driver keeps no clipping of its own until windows are drawn.
void QQWEXT(int, int) {}

}  // namespace vel
