// PDF documents.
#pragma once

#include "control/types.h"

namespace vel {

// Drawing, page, attribute and image operations (op codes as the pen codes).
void QQPDF2(real x, real y, int op);
// Colour: mode 1 the fill colour, otherwise the stroke colour.
void QQPDF3(int r, int g, int b, int mode);
// Filled rectangle.
void QQPDF4(real x, real y, real w, real h);

}  // namespace vel
