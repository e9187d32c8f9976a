// The library's own text metafile: the page size, then every move, draw and
// colour change as fields of ten characters.
#pragma once

#include "control/types.h"

namespace vel {

// The header record with the page size in centimetres.
void metafileHeader();
// A point in page fractions and, when the pen changed, its pen field.
void metafilePoint(real x, real y, int pen);
// The end field.
void metafileEnd();

}  // namespace vel
