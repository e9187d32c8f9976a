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

// The area as it is seen on a page of w by h device units from (0, 0): an
// area of numbers far beyond the page (a window moved there by a huge origin
// or scale), which renderers refuse, is cut to the page grown by its size on
// every side; a circle becomes the polygon of its part of that box. What
// the area keeps on the page stays as it was. False when it cannot be held.
bool keepNearPage(PenArea& a, double w, double h);

// The writers' side, in their device units; nullptr ends the area. Nothing
// is written until a stroke is drawn in the area; the writers end it before
// anything else they write.
void pdfPenArea(const PenArea* area);
void psPenArea(const PenArea* area);
void svgPenArea(const PenArea* area);

}  // namespace vel
