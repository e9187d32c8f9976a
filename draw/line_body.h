// The body of a line drawn wide in software, filled row by row on the
// devices whose pixels the library sets itself (windows and raster files).
//
// The other devices get outlines 0.15 mm apart. On pixels, rounding puts two
// neighbouring outlines a diagonal step apart wherever the line runs slanted
// or curved, and single pixels of paper stay between them. Filling every
// pixel whose centre lies inside the line leaves none.
#pragma once

#include "control/types.h"
#include "draw/plane.h"

namespace vel {

// Whether the body of a line drawn wide in software is filled on the current
// device: windows and raster files, while no hidden-line filter takes the
// line's strokes one by one (there the outlines stay).
bool fillsLineBodies();

// Fills convex pieces of a line's body in the current colour, cut to the
// clipping window in force when it was made (the rectangle, the clip circle
// or the window of a 3-D plane, out to the pixels that a line's points on
// its edge round to) and to what the device clips; with shields in force
// the rows pass the shield filter. Allocates nothing.
class LineBody {
 public:
  LineBody();
  LineBody(const LineBody&) = delete;
  LineBody& operator=(const LineBody&) = delete;

  // The convex polygon of n (at most 4) plot points, the origin added.
  void convex(const real* x, const real* y, int n);
  // The half of the disc of radius r about (cx, cy) on the side that the
  // unit vector (nx, ny) points to, in plot units.
  void halfDisc(real cx, real cy, real r, real nx, real ny);

 private:
  // a (X - x) + b (Y - y) + c >= 0 in device pixels, (x, y) a point of the
  // edge near the pixels that may be set: an edge that runs far off keeps
  // its place there to the last bit.
  struct Bound {
    double a, b, x, y, c;
  };
  static constexpr int kMaxBounds = 5 + kPlaneWindowCorners;

  void toDevice(double x, double y, double& X, double& Y) const;
  void toPlot(double X, double Y, double& x, double& y) const;
  // Adds the bounds of the window's edges that the plot points (px, py) do
  // not all lie inside of; false when they all lie outside one of them.
  bool addWindowBounds(const double* px, const double* py, int n, Bound* bounds, int& count);
  void fillRows(const Bound* bounds, int count, double top, double bottom, bool disc, double dx, double dy,
                double r2);
  void span(int y, int x1, int x2);

  bool on_ = false;
  bool window_ = false;   // a window device, else a raster file
  bool shields_ = false;  // rows go through the shield filter
  double scale_ = 0, pageX_ = 0;
  bool portrait_ = false;
  // The pixels that may be set: the device's clipping and the window's
  // rectangle or the bounding box of its circle.
  double left_ = 0, top_ = 0, right_ = -1, bottom_ = -1;
  bool circle_ = false;
  double circleX_ = 0, circleY_ = 0, circleR2_ = 0;
  const PlaneWindow* plane_ = nullptr;
  int planeEdges_ = -1;  // made when a piece first reaches the window's edge
  Bound planeBounds_[kPlaneWindowCorners] = {};
};

}  // namespace vel
