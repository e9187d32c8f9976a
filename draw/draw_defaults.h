// The defaults of the drawing settings that every plot starts from.
#pragma once

namespace vel {

// Solid line, the page as clipping window, width 1 with LONG caps, TRUNC joins
// and miter limit 2, no parallel offset, no user transformation, no 3-D
// plane, no shields, style 0 and the default style cycle, curve thickness 1.
// The pending polyline and the current point are left alone.
void resetDrawDefaults();

}  // namespace vel
