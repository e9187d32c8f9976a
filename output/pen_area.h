// The area to which the devices that draw line widths themselves cut the
// strokes of wide lines: a rectangle (x0..x1 by y0..y1), a circle about
// (x0, y0) of radius x1, or, where the rectangle lands on a 3-D plane, the
// convex polygon of its image (corners > 0: the corners px, py in order;
// x0..y1 then bound it).
#pragma once

#include "control/types.h"

namespace vel {

constexpr int kPenAreaCorners = 68;  // the window of a clip circle on a 3-D plane

struct PenArea {
  bool circle;
  real x0, y0, x1, y1;
  int corners = 0;
  real px[kPenAreaCorners] = {}, py[kPenAreaCorners] = {};

  bool operator==(const PenArea&) const = default;
};

// The writers' side, in their device units; nullptr ends the area. Nothing
// is written until a stroke is drawn in the area; the writers end it before
// anything else they write.
void pdfPenArea(const PenArea* area);
void psPenArea(const PenArea* area);
void svgPenArea(const PenArea* area);

}  // namespace vel
