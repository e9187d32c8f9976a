// Clipping of single segments to the clipping window (a rectangle or a
// circle) and the small geometric helpers of the stroker and the filters.
#pragma once

#include "control/types.h"

namespace vel {

// Draws the part of the segment inside the clipping window. The pen is taken
// to stand at (x1, y1) when that point is inside; a clipped start gets a move.
void CLIP2D(real x1, real y1, real x2, real y2);
// 1 when the point lies outside the clipping window, else 0.
int JQQCLP(real x, real y);
// The radius that lines are clipped to while the clip circle is in force.
real clipCircleRadius();
// A point this far outside a rectangle edge still counts as inside.
constexpr real kEdgeTolerance = static_cast<real>(0.001);

// Region codes against a rectangle: ix 1 left, 3 right, 2 between (likewise
// iy); nout is the number of coordinates outside. Inline: the clipping and
// the shield filter call it for every segment.
inline void CHKVAL(real x, real y, int& ix, int& iy, int& nout, int xmin, int ymin, int xmax, int ymax) {
  ix = x < static_cast<real>(xmin) - kEdgeTolerance ? 1 : (x > static_cast<real>(xmax) + kEdgeTolerance ? 3 : 2);
  iy = y < static_cast<real>(ymin) - kEdgeTolerance ? 1 : (y > static_cast<real>(ymax) + kEdgeTolerance ? 3 : 2);
  nout = (ix != 2 ? 1 : 0) + (iy != 2 ? 1 : 0);
}
// Moves (px, py), an end of the segment (x1, y1)-(x2, y2) outside the
// rectangle by its CHKVAL codes ix, iy, along the segment's line onto the
// first edge line that the codes name (left, right, top, bottom).
void moveOntoEdge(real& px, real& py, int ix, int iy, real x1, real y1, real x2, real y2, int xmin, int ymin,
                  int xmax, int ymax);
// x of the line through the two points at height y, and y at x.
real XCUT(real x1, real y1, real x2, real y2, real y);
real YCUT(real x1, real y1, real x2, real y2, real x);
// atan2 with a guard for a vanishing dx.
real QQATAN(real dy, real dx);
// Intersections of the line through two points with the ellipse
// x^2/a^2 + y^2/b^2 = 1 about the origin: n points (0..2) in xs, ys.
void CUTCRC(real a, real b, real x1, real y1, real x2, real y2, real* xs, real* ys, int& n);

// The part of the segment inside the clipping window, without drawing it:
// false when nothing of it lies inside (or only a point). Otherwise the ends
// are moved onto the window's edge where they lay outside, and startMoved,
// endMoved tell which. Rectangles, circles and the 3-D plane's window.
bool visibleSegment(real& x1, real& y1, real& x2, real& y2, bool& startMoved, bool& endMoved);

// While one lives, the segments drawn are the scan lines of an area, which
// a round map's circle cuts as every clip circle cuts a segment: a line
// there whose ends both lie outside the circle runs over the far side of
// the globe and is dropped, but a scan line's ends lie on the area's
// outline, and a band that reaches the map's rim has its outline on the
// rim, just outside the circle. The polyline pending is stroked first, and
// the scan lines at the end, where that circle is in force.
class AreaScanLines {
 public:
  AreaScanLines();
  ~AreaScanLines();
  AreaScanLines(const AreaScanLines&) = delete;
  AreaScanLines& operator=(const AreaScanLines&) = delete;

 private:
  bool on_;
};

// The draw of a segment whose visible part is known: through the hidden-line
// filter, the shield filter or straight to the dispatcher. The pen is at (x1, y1).
void routeSegment(real x1, real y1, real x2, real y2);

}  // namespace vel
