// Projection of 2-D drawing onto a plane in the 3-D axis system.
#pragma once

#include <vector>

#include "control/types.h"

namespace vel {

// Replaces a plot point by the plot point of its image on the plane: the 2-D
// axis frame is mapped onto the plane, which is seen in central projection.
void PROJ3D(real& x, real& y);
// Whether the plot point (origin added) lands in front of the viewer of the
// plane, where its image is a point of the picture.
bool landsBeforeViewer(real x, real y);

// What is drawn on a plane is held to the part of the plane it can reach:
// where points land in front of the viewer, no farther than a page beyond
// the page (beyond, a point lands at or behind the viewer, where its image
// turns round to the other side, or so far off that rounding loses it), and
// inside the clipping rectangle where that rectangle's image runs off to no
// place. Lines and figures are cut to it before their points are placed.
// Whether the plot point (origin added, not yet placed) lies in that part;
// always true while no plane is in force.
bool withinPlaneReach(real x, real y);
// The part t0 <= t <= t1 of the segment between two such points that lies in
// it; false when none does.
bool segmentInPlaneReach(real x1, real y1, real x2, real y2, double& t0, double& t1);
// Cuts the polygon of such points to it, in place (the even-odd rule fills
// what the polygon filled there). False when the memory is not there.
bool cutToPlaneReach(std::vector<double>& x, std::vector<double>& y);

// While 2-D drawing lands on a plane, the clipping rectangle is the
// rectangle of the 2-D plot: what is drawn there is clipped to its image, a
// convex polygon (the quadrilateral cut to the page), whose n corners are
// kept in order. Where a corner of the rectangle does not land in front of
// the viewer, the rectangle clips before the points are placed (the reach
// above), and the window is the page. While the clip circle is in force,
// the polygon of kCircleCorners about it (the circle touches its sides)
// stands for it in the same way: its image is the window, or it clips
// before the points are placed.
// The window keeps what clipping many segments against it needs: which way
// its corners turn, and a disc inside it, within which a segment needs no
// cutting.
constexpr int kCircleCorners = 64;
constexpr int kPlaneWindowCorners = kCircleCorners + 4;  // each cut to the page adds a corner at most
struct PlaneWindow {
  int n = 0;
  real x[kPlaneWindowCorners] = {}, y[kPlaneWindowCorners] = {};
  double turn = 0;                           // 1 counter-clockwise, -1 clockwise, 0 seen edge-on
  double discX = 0, discY = 0, discR2 = -1;  // radius squared; negative when there is no disc
};
// The window in force; null when the flat rectangle clips: no plane is in
// force, or the rectangle covers the page.
const PlaneWindow* currentPlaneWindow();
// Whether the placed plot point lies inside that window for sure: in its
// disc, or inside one of the triangles that fan out from its first corner
// (found by halving). False where it can't tell quickly; then the edges
// decide.
bool surelyInsidePlaneWindow(const PlaneWindow& w, double x, double y);
// The image of the rectangle x0..x1 by y0..y1 of plot points (origin added)
// on the plane in force, cut to the page as that window is; 0 corners when no
// plane is in force or a corner does not land in front of the viewer.
int placedRectangle(real x0, real y0, real x1, real y1, real* qx, real* qy);
// The image of the polygon about the circle of radius r about (cx, cy), as
// the window of the clip circle is made; 0 corners as above.
int placedCircle(real cx, real cy, real r, real* qx, real* qy);
// Whether the placed plot point (origin added) lies in the window, with a
// little slack outside, as for the flat rectangle.
bool insidePlaneWindow(const PlaneWindow& w, real x, real y);

// Hands the driver of a raster file the edges by which it keeps fills off
// the pixels of the sides of the axis system's frame on the plane (those
// asked for: kEdgeTop ...), as its rectangle keeps them off the frame on the
// page; no edges on other devices, or where the frame's image is not known.
void keepOffFrame(int sides);

}  // namespace vel
