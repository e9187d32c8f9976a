// The pen that every contour line of the library is drawn with, point by
// point in user coordinates: it converts to plot coordinates and strokes the
// line and, while contour labels are on, looks for stretches straight enough
// to carry a label, cuts a gap there and writes the level (or the CONLAB
// text) into it along the line. In polygon mode it draws nothing and collects
// the lines of a level for the filled contours instead.
#pragma once

#include "contour/work_storage.h"
#include "control/types.h"

namespace vel {

// The lines of one level collected in polygon mode, in plot coordinates, or
// in user coordinates where userCoordinates is set: line k holds the points
// start[k] .. start[k + 1] - 1 (the last line up to the end).
struct ContourPolygonStore {
  WorkArray<real> x, y;
  WorkArray<size_t> start;
  bool userCoordinates = false;
  void clear() {
    x.clear();
    y.clear();
    start.clear();
  }
};

// The store that polygon mode collects into (null: polygon points are
// dropped). Growing it may throw std::bad_alloc out of CONTU4.
void setContourPolygonStore(ContourPolygonStore* store);

// Sets the level being drawn and, while labels are on, the gap and label
// lengths of its labels with the current text settings.
void prepareContourLevel(real zlev);

// One pen step as VELGLB.contourPenState says: 3 starts a line at (x, y)
// user coordinates, 2 continues it, 4 flushes what the pen still holds (the
// point is ignored).
void CONTU4(real x, real y);

// The crossing of the level on the segment from (x1, y1, z1), the high end,
// to (x2, y2, z2), handed to the pen. A value that is not finite puts the
// crossing at the high end.
void CONTU3(real x1, real y1, real z1, real x2, real y2, real z2);

// Draws the n points as one contour line of level zlev (no level check).
void CONTU0(const real* x, const real* y, int n, real zlev);

}  // namespace vel
