// Octree colour quantisation: true-colour pixels reduced to a palette of at
// most 256 colours for the palette image formats.
#pragma once

#include <cstddef>

namespace vel {

// Quantises w x h pixels of three bytes r, g, b: one palette index per pixel
// into indices, the palette into reds, greens and blues (entries beyond the
// colours found are left as they are). When extra is given, the colour it
// points to is mapped too and its index stored in extraIndex. Returns the
// number of palette entries.
int qqquant(const unsigned char* pixels, size_t w, size_t h, unsigned char* indices, unsigned char* reds,
            unsigned char* greens, unsigned char* blues, const unsigned char* extra = nullptr,
            int* extraIndex = nullptr);

}  // namespace vel
