#include "output/svg.h"

namespace vel {

// The SVG writer is not written yet.
void QQSVG2(real, real, int) {}
void QQSVG4(real, real, real, real, int, int, int) {}
void svgPolygon(const real*, const real*, int) {}

}  // namespace vel
