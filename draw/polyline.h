// The entry of every line into the drawing pipeline: the current point, from
// which lines are cut into the dashes of the current style and shifted by the
// parallel offset, and the polyline buffer that collects the resulting moves
// and draws until they are stroked.
#pragma once

#include <vector>

#include "control/types.h"

namespace vel {

constexpr int kPolylineCapacity = 100;

struct PolylineFields {
  // The pending polyline in plot units, with the origin, the 3-D plane and the
  // user transformation applied; point 1 is a move, the others draws.
  real polylineX[kPolylineCapacity];
  real polylineY[kPolylineCapacity];
  int polylineCount;          // 0 nothing pending; 100 only inside QQDRAW
  real currentPointX;         // current point of the styled lines, origin added, never offset
  real currentPointY;
  real parallelOffset;        // sideways shift of every styled segment, plot units
  int deferredMoveOn;         // 1: the move to the offset start waits for the first direction
  // A polyline longer than the buffer is stroked in pieces. While the pending
  // piece continues one already stroked, the point before its first point is
  // kept so that the wide outline joins the pieces instead of capping them.
  int polylineContinuedOn;
  real polylineLeadInX;
  real polylineLeadInY;
  // The last point of the polyline stroked last. A draw that finds the buffer
  // emptied by a change of colour, width or window continues from there, so
  // no segment is lost to the change.
  real lastStrokedX;
  real lastStrokedY;
  int lastStrokedOn;
};

// Sets the current point (origin added); moves there unless an offset is active.
void STRTQQ(real x, real y);
// Draws from the current point to (x, y) (origin added) in the current style.
void CONNQQ(real x, real y);
// A styled line between two integer plot points, no level check.
void LINEQQ(int nx1, int ny1, int nx2, int ny2);
void LINE(int nx1, int ny1, int nx2, int ny2);

// Starts a new polyline at (x, y), stroking the pending one first.
void QQMOVE(real x, real y);
// Appends (x, y) to the pending polyline.
void QQDRAW(real x, real y);
// One span of a solid fill: a move to the first, a draw to the second point.
void XLINE(const real* x, const real* y);

// True while points entering the buffer are moved on their way: onto a 3-D
// plane, or through the user transformation.
bool pointsArePlaced();
// True while what is drawn lands on a 3-D plane: points are placed on it,
// or a figure placed on it is being filled (PlacementPause).
bool drawingOnPlane();
// Moves a plot point (origin added) as QQMOVE does: onto the plane, then
// through the user transformation.
void placePoint(real& x, real& y);

// The corners (x[i] + ox, y[i] + oy) of a polygon, placed as placePoint
// places points, less (ox, oy) again, in px and py. On a 3-D plane the
// polygon is cut first to the part of the plane that drawing reaches
// (withinPlaneReach): a corner far beyond the window, or at or behind the
// viewer, would land anywhere. Returns the number of corners; 0 when
// nothing of it is left, a corner lands on no number, or the memory is not
// there.
int placePolygon(const real* x, const real* y, int n, real ox, real oy, std::vector<real>& px,
                 std::vector<real>& py);

// A figure that the device fills itself, or that scan lines fill solid, is
// placed corner by corner and then filled where it has landed: the device
// knows nothing of the plane or the transformation, and scan lines of the
// flat figure, moved one by one, leave gaps between them wherever the
// placement stretches. While a PlacementPause lives, points enter the buffer
// as they are given, and are clipped to the plane's window when the figure
// was placed on a plane; the pending polyline is stroked at both ends.
class PlacementPause {
 public:
  PlacementPause();
  ~PlacementPause();
  PlacementPause(const PlacementPause&) = delete;
  PlacementPause& operator=(const PlacementPause&) = delete;

 private:
  int planeOn_;
  int transformOn_;
};

namespace testing {
// Dashes every segment from end to end, as if all of it could be seen: the
// reference that the segments cut to their visible part are compared with.
void dashWholeSegments(bool on);
}  // namespace testing

}  // namespace vel
