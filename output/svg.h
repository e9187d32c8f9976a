// SVG files.
#pragma once

#include "control/types.h"

namespace vel {

// Points and operations of the SVG writer (pen 2 draw, 3 move, 999 close the
// polyline or, at the end, the document; 1 opens the document; 6 line width).
void QQSVG2(real x, real y, int op);
// A filled rectangle in device units with its colour.
void QQSVG4(real x, real y, real w, real h, int r, int g, int b);
// The polygon element of a device-filled area: n corners in device units, in
// the current SVG colour (the area filler writes it for the SVG device only).
void svgPolygon(const real* x, const real* y, int n);

}  // namespace vel
