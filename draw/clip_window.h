// The clipping window that the stroker clips to.
#pragma once

namespace vel {

struct ClipWindowFields {
  int clipXMin;        // the clip rectangle, inclusive, plot units
  int clipYMin;
  int clipXMax;
  int clipYMax;
  int clipBorderMode;  // 0 the page, 1 a CLPWIN window, 2 the axis system
  int clipMode;        // 0 AUTO, 1 NONE, 2 CIRC, 3 RECT
  int circleClipOn;    // 1: clip to the circle instead of the rectangle
};

}  // namespace vel
