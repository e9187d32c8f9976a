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

namespace vel {

// Opens the document: path NUL-terminated, MediaBox in points, the option
// word, rot 1 for turned pages. ierr 0, -1 (file), -2 (memory).
void QQPDF1(const char* path, int width, int height, int options, int rot, int& ierr);

}  // namespace vel
