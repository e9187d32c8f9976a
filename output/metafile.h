// The library's own text metafile: the page size, then every move, draw and
// colour change as fields of ten characters.
#pragma once

#include <string>

#include "control/types.h"

namespace vel {

// The header record with the page size in centimetres.
void metafileHeader();
// The current page as the header states it with one decimal, "(2F10.1)",
// and its extents in the order written (turned for PAGMOD('PORT')).
std::string metafileRoundedPage(int& p1, int& p2);
// A point in page fractions and, when the pen changed, its pen field.
void metafilePoint(real x, real y, int pen);
// The end field.
void metafileEnd();

}  // namespace vel
