// The area to which the devices that draw line widths themselves cut the
// strokes of wide lines: a rectangle (x0..x1 by y0..y1) or a circle about
// (x0, y0) of radius x1.
#pragma once

#include "control/types.h"

namespace vel {

struct PenArea {
  bool circle;
  real x0, y0, x1, y1;

  bool operator==(const PenArea&) const = default;
};

// The writers' side, in their device units; nullptr ends the area. Nothing
// is written until a stroke is drawn in the area; the writers end it before
// anything else they write.
void pdfPenArea(const PenArea* area);
void psPenArea(const PenArea* area);
void svgPenArea(const PenArea* area);

}  // namespace vel
