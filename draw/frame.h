// Rectangular frames around boxes.
#pragma once

#include "control/types.h"

namespace vel {

// The most rings or rectangles one frame draws (6.5 metres at the default
// unit): a frame a billion units thick on a page as wide was a billion of
// them and gigabytes of file that no output resolves.
inline constexpr long long kMostFrameRings = 1LL << 16;

// Frame of thickness nthick (plot units, 0 none, sign unused) around the box
// with upper-left corner (nx, ny) relative to the origin, width nw, height nh,
// turned by angle degrees about that corner; outwards, or inwards when the
// frame setting is negative. No level or argument check.
void DFRAME(int nx, int ny, int nw, int nh, int nthick, real angle);

}  // namespace vel
