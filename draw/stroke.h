// Stroking the polyline buffer: clipping, filters and thick lines.
#pragma once

namespace vel {

// Strokes and empties the pending polyline.
void QQSTRK();

}  // namespace vel
