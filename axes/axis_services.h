// The scaling of the current axis system and the conversion of user
// coordinates that every plotting routine uses; the checks of user data
// against the scaling; the switch of clipping to the axis system and back.
#pragma once

#include <cmath>

#include "axes/calendar.h"
#include "control/types.h"

namespace vel {

// Stores the scaling of X and Y (start, end, first label, step; exponents on
// logarithmic axes) and derives scale factors, mapping origin and value ranges.
void SXYSCL(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp);

// One user point in plot coordinates of the current axis system of any kind
// (linear, logarithmic, polar or map). Linear and logarithmic results are
// limited to -1000000..1000000. No level check.
void QQPOS2(real x, real y, real& xp, real& yp);
// True when user coordinates are longitudes and latitudes that the current
// axis system projects: a map projection is set and the axis system is
// neither a plain nor a polar one.
bool projectsOnMap();
// The plot point of a map point with longitude u relative to the central
// meridian and latitude v, in degrees, on a cylindrical, pseudo-cylindrical
// or conical map; what QQPOS2 gives for the longitude u + centralMeridian().
void relativeMapPoint(real u, real v, real& xp, real& yp);
// The plot point of an azimuthal map at azimuth a and angular distance s from
// the centre (radians, as AZIPXY gives them); its distance from the mapping
// origin is at most maxRadius plot units.
void azimuthalMapPoint(real a, real s, real& xp, real& yp, double maxRadius = HUGE_VAL);
// As QQPOS2 without the map projections.
void QQREL2(real x, real y, real& xp, real& yp);
// Whether a point that QQPOS2 or QQREL2 gave lies anywhere: a user point that
// cannot be converted (a value that is not a number, an infinite radius or
// angle of polar axes, a projection that has no finite image) comes back
// with a coordinate that is not a finite number, and every road leaves it
// out: the clipper drops its segments, the other routines test it here.
inline bool pointPlaced(real xp, real yp) { return std::isfinite(xp) && std::isfinite(yp); }
// QQPOS2, and whether the point it gave lies anywhere.
bool userPointPlaced(real x, real y, real& xp, real& yp);
// The straight pieces that the image of the user segment from (x1, y1) to
// (x2, y2) is drawn in, so that it follows the curve QQPOS2 makes of it. On
// a polar axis system a segment along which the angle changes becomes an
// arc or a spiral: equal steps of the angle, each as long as keeps its
// chord within `depth` plot units of the arc at the larger radius, 30
// degrees at most, and per turn no more than a circle has. 1 along a ray,
// at the pole and on every other axis system. The same for both
// directions of the segment.
int curvePieces(real x1, real y1, real x2, real y2, double depth);
// QQPOS2 with y measured from the bottom of the page under PAGORG BOTT.
void POS2PT(real x, real y, real& xp, real& yp);

// Single values: real and rounded plot coordinates (origin shift excluded),
// and back. Levels 2..3; at another level warning 3 and 0.
real XPOSN(real x);
real YPOSN(real y);
int NXPOSN(real x);
int NYPOSN(real y);
real XINVRS(int nx);
real YINVRS(int ny);

// 1 after warning 27 when axis iaxis (1 X, 2 Y, 3 Z) is logarithmic, NEGLOG is
// off and one of the n values is not positive, else 0.
int JQQLGX(const real* v, int n, int iaxis);
// JQQLGX for x on the X axis, then for y on the Y axis.
int JQQLOG(const real* x, const real* y, int n);
// Reports every point outside the axis scaling to the warning unit.
void CHKSCL(const real* x, const real* y, int n);

// Mode 0 clips plots to the axis system (saving the clip rectangle), mode 1
// restores the saved rectangle. Calls come in pairs and do not nest.
void SCLPAX(int mode);

// How far beyond the clipping window the stroker may draw lines of the axis
// system (AxisLineWindow), their pens included; 0 while SCLPAX does not clip
// to the axis system.
real axisLineReach();

// While SCLPAX clips to the axis system, the stroker's lines reach its frame,
// where the fills stop inside it: for the life of this object the clipping
// window, and the device's, are widened to the frame, on which lies the
// centre of a line at an end of an axis range. The pen of a wide line
// reaches farther, to the frame's outer edge (to the axis system's edge
// where the frame is 0 or drawn inwards): the devices that draw widths cut
// their strokes there, and the outlines of a line drawn wide in software are
// clipped to it (usePenWindow).
class AxisLineWindow {
 public:
  AxisLineWindow();
  ~AxisLineWindow();
  AxisLineWindow(const AxisLineWindow&) = delete;
  AxisLineWindow& operator=(const AxisLineWindow&) = delete;

  // True while the clipping window is the axis system's window for the
  // centres of lines.
  bool clipsCentres() const { return active_; }
  // Makes the pen's window the clipping window, until the object ends.
  void usePenWindow();

 private:
  int saved_[4]{};
  int pen_[4]{};
  real savedRadius_ = 0;
  real penRadius_ = 0;
  bool circle_ = false;
  bool active_ = false;
  bool handed_ = false;
  bool areaSent_ = false;
};

}  // namespace vel
