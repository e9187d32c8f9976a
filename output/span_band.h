// The band round one scan line of a solid fill, for the vector formats that
// write the lines of a fill as bands that meet in one filled path.
#pragma once

#include <cmath>

#include "control/types.h"

namespace vel {

// The state of a writer while the scan lines of a fill become bands.
struct SpanBands {
  bool on = false;    // segments become bands
  bool open = false;  // the path of the bands is being written
  double half = 0;    // half the width of a band
  double reach = 0;   // how far a band reaches beyond the segment's ends
  real x = 0, y = 0;  // the pen
};

// The corners of the band round the segment from (x1, y1) to (x2, y2): `half`
// to each side of it and `reach` beyond its ends. The corners turn the same
// way whichever way the segment runs, so that the bands of one path fill
// their union by the nonzero rule, overlaps included. A point gives a square
// band. False when the segment is not a number.
inline bool spanBandCorners(double x1, double y1, double x2, double y2, double half, double reach, double cx[4],
                            double cy[4]) {
  double dx = x2 - x1, dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  if (!std::isfinite(length)) return false;
  if (length > 0) {
    dx /= length;
    dy /= length;
  } else {
    dx = 1, dy = 0;
  }
  const double ex = dx * reach, ey = dy * reach;
  const double nx = -dy * half, ny = dx * half;
  cx[0] = x1 - ex + nx, cy[0] = y1 - ey + ny;
  cx[1] = x2 + ex + nx, cy[1] = y2 + ey + ny;
  cx[2] = x2 + ex - nx, cy[2] = y2 + ey - ny;
  cx[3] = x1 - ex - nx, cy[3] = y1 - ey - ny;
  return true;
}

}  // namespace vel
