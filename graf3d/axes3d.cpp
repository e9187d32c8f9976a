/*
 * Draws the three axes of the 3-D box once GRAF3D has set up the projection, choosing between two
 * methods by label3DMode. GRFLAB lays each axis flat on a box face: it opens a plane with GRFINI,
 * swaps the settings of box axis i into a 2-D axis slot, draws it with DAXIS, then swaps back and
 * closes the plane with GRFFIN. GRFLAB2 instead projects each axis along a box edge and draws its
 * line, ticks, labels and name itself through QQAX3D, QQMR3D, QQLB3D and QQNM3D, where the label
 * extent feeds the name distance. Both methods set bits in boxEdgeLines for every box edge that
 * carries an axis line. Global settings changed for one axis are restored before the next axis
 * starts.
 */
#include "graf3d/axes3d.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_swap.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/polyline.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/grid3d.h"
#include "text/messages.h"
#include "text/text_settings.h"

namespace vel {

namespace {

// Label type codes as compared with labelTypes.
enum { kLabelNone = 0, kLabelExp = 2, kLabelMyLab = 12, kLabelFExp = 13, kLabelDate = 14 };
// Values of tickPositionModes: ticks on the label side, on the other side, or across the axis.
enum { kTicksLabelSide = 0, kTicksReversed = 1, kTicksCentred = 2 };
// Values of label3DMode after LABL3D has subtracted 1 from the keyword index, so 0 is STAN.
enum { kHori = 1, kPara = 2, kOthe = 3 };

// One box axis in one viewpoint region: the corners a, b, c of the face it
// lies on (a three-digit code), whether it runs from its end to its start,
// and whether its first label is left out (the axis-end mode NOFI).
struct FaceAxis {
  // Each digit of corners is a corner number 1..8 into kCorners. GRFINI gets the three corners in
  // this order, so the plane's first edge runs from the first to the second corner and its second
  // edge from the second to the third.
  int corners, reversed, endMode;
};

// Per viewpoint region 9 (cx - 1) + 3 (cy - 1) + cz, where ck is 1 when the
// eye lies below the box along axis k, 3 above it and 2 within its range:
// the faces of the X, Y and Z axes, chosen so that every axis stands on an
// edge turned to the eye and its labels read from the outside.
constexpr FaceAxis kRegionAxes[27][3] = {
    {{432, 0, 1}, {321, 1, 0}, {437, 0, 1}}, {{126, 0, 1}, {415, 1, 0}, {437, 0, 1}},
    {{123, 0, 1}, {412, 1, 0}, {437, 0, 1}}, {{432, 0, 1}, {321, 1, 0}, {415, 0, 1}},
    {{123, 0, 1}, {415, 1, 0}, {415, 0, 1}}, {{123, 0, 1}, {412, 1, 0}, {415, 0, 1}},
    {{214, 1, 0}, {321, 1, 1}, {326, 0, 1}}, {{348, 1, 0}, {415, 1, 1}, {326, 0, 1}},
    {{341, 1, 0}, {412, 1, 1}, {326, 0, 1}}, {{432, 0, 0}, {143, 0, 1}, {126, 0, 1}},
    {{126, 0, 0}, {234, 0, 1}, {126, 0, 1}}, {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}},
    {{432, 0, 0}, {143, 0, 1}, {126, 0, 1}}, {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}},
    {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}}, {{214, 1, 0}, {321, 1, 1}, {348, 0, 1}},
    {{348, 1, 0}, {412, 1, 1}, {348, 0, 1}}, {{341, 1, 0}, {412, 1, 1}, {348, 0, 1}},
    {{432, 0, 0}, {143, 0, 1}, {148, 0, 1}}, {{126, 0, 0}, {237, 0, 1}, {148, 0, 1}},
    {{123, 0, 0}, {234, 0, 1}, {148, 0, 1}}, {{214, 1, 1}, {143, 0, 0}, {237, 0, 1}},
    {{341, 1, 1}, {237, 0, 0}, {237, 0, 1}}, {{341, 1, 1}, {234, 0, 0}, {237, 0, 1}},
    {{214, 1, 1}, {143, 0, 0}, {215, 0, 1}}, {{348, 1, 1}, {237, 0, 0}, {215, 0, 1}},
    {{341, 1, 1}, {234, 0, 0}, {215, 0, 1}},
};

// The box corners 1..8 as signs of the half box lengths: the bottom face
// counter-clockwise from the front left, then the top face above it.
constexpr int kCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// A value exactly on a half length counts as within (2). With half length 10, an eye coordinate of
// -30 gives 1 and 10 gives 2.
int regionCode(real v, real halfLength) { return v < -halfLength ? 1 : (v > halfLength ? 3 : 2); }

// The number of label intervals from first to end every step.
double intervalCount(double end, double first, double step) {
  // The 0.0001 lets a quotient just below an integer count as that integer: end 10, first 0, step
  // 2.5 gives 4. A zero step makes n non-finite, and that case returns 0.
  const double n = std::trunc((end - first) / step + 0.0001);
  return std::isfinite(n) ? n : 0;
}

// Remembers the text modes that labels change and puts them back.
class TextModes {
 public:
  // The constructor copies the four settings and the destructor writes them back, so every exit
  // from QQLB3D restores them. Copying is deleted so that the restore happens exactly once.
  TextModes()
      : tex_(VELGLB.texModeOn),
        control_(VELGLB.controlCharactersOn),
        shiftOn_(VELGLB.shiftCharactersOn),
        german_(VELGLB.shiftCharacters[0]) {}
  ~TextModes() {
    VelGlobal& g = VELGLB;
    g.texModeOn = tex_;
    g.controlCharactersOn = control_;
    g.shiftCharactersOn = shiftOn_;
    g.shiftCharacters[0] = german_;
  }
  TextModes(const TextModes&) = delete;
  TextModes& operator=(const TextModes&) = delete;

 private:
  int tex_, control_, shiftOn_, german_;
};

// Index 1 gives X and 2 gives Y; any other value gives Z. QQAX3D reads entry 0 for the line, 1 for
// the ticks, 2 for the labels and 3 for the name.
const int* partColours(int iaxis) {
  const VelGlobal& g = VELGLB;
  return iaxis == 1 ? g.axisColoursX : iaxis == 2 ? g.axisColoursY : g.axisColoursZ;
}

// The plot point of value v on a projected axis whose edge has the fixed
// user coordinates pos1 and pos2; v is an exponent on a logarithmic axis.
struct Point {
  double x, y;
};

// On a logarithmic axis (iscale 1) the exponent v becomes 10^v before projection. The value fills
// the coordinate of iaxis, and pos1 and pos2 fill the other two in x, y, z order; for iaxis 2 the
// point is (pos1, u, pos2).
Point axisPoint(int iaxis, double v, int iscale, real pos1, real pos2) {
  const real u = static_cast<real>(iscale == 1 ? std::pow(10.0, v) : v);
  real xp = 0, yp = 0;
  if (iaxis == 1) {
    REL3PT(u, pos1, pos2, xp, yp);
  } else if (iaxis == 2) {
    REL3PT(pos1, u, pos2, xp, yp);
  } else {
    REL3PT(pos1, pos2, u, xp, yp);
  }
  return {xp, yp};
}

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Visits k = 0 .. count - 1, but no more of them than an axis of the given
// length in plot units can show apart: beyond that every stride-th one.
template <class Visit>
void visitBounded(double count, double length, Visit visit) {
  // Nothing is visited for a count below 1, NaN or infinity. The limit is the page length clamped
  // to 1..1e6, plus 2. For a count of 500 on a length of 100, the limit is 102 and the stride
  // ceil(500/102) = 5, so k runs 0, 5, …, 495: 100 visits, never more than the limit.
  if (!(count >= 1) || !std::isfinite(count)) return;
  const double limit = std::clamp(std::isfinite(length) ? length : 0.0, 1.0, 1e6) + 2;
  const double stride = count > limit ? std::ceil(count / limit) : 1;
  for (double k = 0; k < count; k += stride) visit(k);
}

double axisLengthOnPage(int iaxis, real a, real e, int iscale, real pos1, real pos2) {
  const Point p = axisPoint(iaxis, a, iscale, pos1, pos2), q = axisPoint(iaxis, e, iscale, pos1, pos2);
  // The straight page distance between the projected start and end, used as the length bound for
  // visitBounded.
  return std::hypot(q.x - p.x, q.y - p.y);
}

// The part of the label distance that the ticks add, with the side sign the
// tick length carries while the axis is drawn.
int tickShare(int k) {
  // No ticks add nothing. Ticks on the label side add the full major length, centred ticks half of
  // it by integer division (25 gives 12), and reversed ticks point away from the labels and add 0.
  const VelGlobal& g = VELGLB;
  if (g.tickCounts[k] < 1) return 0;
  if (g.tickPositionModes[k] == kTicksLabelSide) return g.majorTickLength;
  if (g.tickPositionModes[k] == kTicksCentred) return g.majorTickLength / 2;
  return 0;
}

bool tenPowerLabels(int iscale, int k) { return iscale == 1 && VELGLB.logLabelForms[k] == 1; }

// The first label index, the last and the step of an axis with n intervals.
struct LabelRange {
  int first, last, step;
};

// ENDPAR fills first, last and step from the interval count and the end mode. The step is raised
// to at least 1 so that the label count in QQLB3D stays finite.
LabelRange labelRange(double n, int endMode) {
  LabelRange r{0, 0, 1};
  ENDPAR(truncInt(n), endMode, r.first, r.last, r.step);
  if (r.step < 1) r.step = 1;
  return r;
}

// Truncates toward zero: 0.5 rad gives 28 degrees.
int degrees(real radians) { return truncInt(static_cast<double>(radians) * 180 / 3.1415927); }

}  // namespace

void LABL3D(FStr copt) {
  CHKINI("LABL3D");
  const int mode = lookupKeyword("STAN+HORI+PARA+OTHE", copt);
  // An unknown keyword returns 0 and leaves the mode unchanged; otherwise index 1..4 is stored as
  // 0..3.
  if (mode != 0) VELGLB.label3DMode = mode - 1;
}

void FLAB3D() {
  CHKINI("FLAB3D");
  // With this at 0, GRFLAB no longer puts the per-region end modes of kRegionAxes in place, so the
  // user's axis end modes stay in force.
  VELGLB.boxAxisEndsOn = 0;
}

void drawAxes3D(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za, real ze,
                real zor, real zstp) {
  VelGlobal& g = VELGLB;
  if (g.label3DMode != 0) {
    GRFLAB2(xa, xe, xor_, xstp, ya, ye, yor, ystp, za, ze, zor, zstp);
    return;
  }
  // Text on the box faces is seen from afar: it is drawn half as large again.
  const int height = g.characterHeight, nameHeight = g.nameHeight;
  // Character height 36 becomes 54 for the faces. Both heights are set back right after GRFLAB, so
  // later drawing uses the user's sizes.
  setCharacterHeight(truncInt(1.5 * height));
  g.nameHeight = truncInt(1.5 * nameHeight);
  GRFLAB(xa, xe, xor_, xstp, ya, ye, yor, ystp, za, ze, zor, zstp);
  setCharacterHeight(height);
  g.nameHeight = nameHeight;
}

void GRFLAB(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za, real ze,
            real zor, real zstp) {
  VelGlobal& g = VELGLB;
  const real h[3] = {g.boxLengths[0] / 2, g.boxLengths[1] / 2, g.boxLengths[2] / 2};
  const real* eye = g.viewpoint;
  // The default eye (2Lx, -2.5Ly, 2Lz) gives codes 3, 1, 3 and so region 9·2 + 0 + 3 = 21, the row
  // index 20 of kRegionAxes.
  const int region = 9 * (regionCode(eye[0], h[0]) - 1) + 3 * (regionCode(eye[1], h[1]) - 1) +
                     regionCode(eye[2], h[2]);
  const real scaling[3][4] = {{xa, xe, xor_, xstp}, {ya, ye, yor, ystp}, {za, ze, zor, zstp}};
  // With the eye under the box, the X and Y axes are moved to the top of the 2-D frame and their
  // labels to side 1, so that they stay readable from below.
  const bool eyeBelow = eye[2] < -h[2];

  for (int i = 1; i <= 3; ++i) {
    const FaceAxis& entry = kRegionAxes[region - 1][i - 1];
    // X and Y are drawn as the horizontal 2-D axis, Z as the vertical one.
    const int axis = i == 3 ? 2 : 1;
    const int k = axis - 1;
    // This is paired with the identical call after DAXIS; the two calls must stay matched so that
    // axis settings do not stay swapped.
    SWAPXY(i, axis);

    // Horizontal axes start from the frame position with the X length. An eye below moves ny to
    // the top of the frame: position 1500 with length 1000 gives 501.
    int length = g.axisLengthX, side = 0, nx = g.axisPositionX, ny = g.axisPositionY;
    if (axis == 2) {
      length = g.axisLengthY;
      side = 1;
    } else if (eyeBelow) {
      side = 1;
      ny = truncInt(static_cast<double>(g.axisPositionY) - g.axisLengthY + 1);
    }

    real P[3][3];
    // Code 432 gives corners 4, 3, 2. Each coordinate is a corner sign times the half length, so
    // corner 4 (-1, 1, -1) becomes (-h0, h1, -h2).
    const int digits[3] = {entry.corners / 100, entry.corners / 10 % 10, entry.corners % 10};
    for (int c = 0; c < 3; ++c) {
      for (int d = 0; d < 3; ++d) P[c][d] = static_cast<real>(kCorners[digits[c] - 1][d]) * h[d];
    }
    GRFINI(P[0][0], P[0][1], P[0][2], P[1][0], P[1][1], P[1][2], P[2][0], P[2][1], P[2][2]);

    real a = scaling[i - 1][0], e = scaling[i - 1][1], o = scaling[i - 1][2], s = scaling[i - 1][3];
    const int userLabels = g.userLabelCounts[k];
    // The axis is drawn from end to start, and its first label is the last label reached. For a =
    // 0, e = 10, o = 0, s = 3: n = 3, so the axis runs 10 → 0 with first label 9 and step -3. For
    // MYLAB labels the count is negated only while DAXIS draws.
    if (entry.reversed == 1) {
      const double n = intervalCount(e, o, s);
      const real last = static_cast<real>(o + n * s);
      std::swap(a, e);
      o = last;
      s = -s;
      if (g.labelTypes[k] == kLabelMyLab) g.userLabelCounts[k] = -userLabels;
    }
    const int endMode = g.axisEndModes[k];
    // The region's end mode applies only while boxAxisEndsOn is 1; FLAB3D turns this off.
    if (g.boxAxisEndsOn == 1) g.axisEndModes[k] = entry.endMode;
    const int direction = g.labelDirectionModes[k];
    if (axis == 1 && direction != 0) {
      const bool sameSigns = eye[0] * eye[1] >= 0;
      // The direction depends on whether the eye's x and y have equal signs. Eye (20, -25) gives
      // unequal signs, so X gets mode 1 and Y gets mode 2; eye (20, 25) swaps them.
      g.labelDirectionModes[k] = (i == 1) == sameSigns ? 2 : 1;
    }

    if (g.axisLineSwitches[k] != 0) {
      // The axis line's edge of the box: the lower or upper edge of the plane
      // (from corner 1 towards corner 2) for X and Y, its left edge for Z.
      const int* c1 = kCorners[digits[0] - 1];
      // c4 = c1 + c3 − c2 is the fourth corner of the face, opposite c2. For 432 it is corner 1,
      // so the X line is edge 4→3, or edge 1→2 with the eye below.
      const int* c2 = kCorners[digits[1] - 1];
      const int* c3 = kCorners[digits[2] - 1];
      int a0[3], a1[3];
      for (int d = 0; d < 3; ++d) {
        const int c4 = c1[d] + c3[d] - c2[d];
        a0[d] = axis == 1 && eyeBelow ? c4 : c1[d];
        a1[d] = axis == 2 ? c4 : (eyeBelow ? c3[d] : c2[d]);
      }
      g.boxEdgeLines |= boxEdgeBit(a0, a1);
    }
    // Drawn in the face plane as a plain 2-D axis, using the values that may have been reversed
    // above.
    DAXIS(a, e, o, s, length, fieldView(g.axisNames[i - 1]), side, nx, ny, g.scalingModes[k], axis);

    // Restored before the next axis, so the per-axis overrides above never leak out of the loop.
    g.labelDirectionModes[k] = direction;
    g.axisEndModes[k] = endMode;
    g.userLabelCounts[k] = userLabels;
    SWAPXY(i, axis);
    // Closes the plane opened by GRFINI. GRFINI refuses to open a plane outside the 3-D system, so
    // this call must come before the next iteration.
    GRFFIN();
  }
}

void GRFLAB2(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp, real za, real ze,
             real zor, real zstp) {
  VelGlobal& g = VELGLB;
  const real ex = g.viewpoint[0], ey = g.viewpoint[1];
  // The edges in user values of the scaling.
  auto user = [&](int k, real v) {
    // REL3PT expects user values, so the edges of logarithmic axes are turned from exponents into
    // powers of ten.
    return g.scalingModes[k] == 1 ? static_cast<real>(std::pow(10.0, static_cast<double>(v))) : v;
  };
  const real x0 = user(0, xa), x1 = user(0, xe), y0 = user(1, ya), y1 = user(1, ye), z0 = user(2, za);
  // The X axis lies on the y edge facing the eye and the Y axis on the x edge facing it. For eye
  // (20, -25), X lies at y0, Y at x1, and Z stands at corner (x0, y0).
  const real xEdgeY = ey < 0 ? y0 : y1;
  const real yEdgeX = ex >= 0 ? x1 : x0;
  real zEdgeX = x0, zEdgeY = y0;
  if (ex >= 0 && ey < 0) {
    zEdgeX = x0, zEdgeY = y0;
  } else if (ex >= 0) {
    zEdgeX = x1, zEdgeY = y0;
  } else if (ey >= 0) {
    zEdgeX = x1, zEdgeY = y1;
  } else {
    zEdgeX = x0, zEdgeY = y1;
  }
  const bool sameSides = (ex >= 0 && ey >= 0) || (ex < 0 && ey < 0);
  // An eye in the first or third quadrant puts X labels on side 1 and Y labels on side 0;
  // otherwise the sides are swapped.
  const int xSide = sameSides ? 1 : 0, ySide = sameSides ? 0 : 1;

  // This makes ABS3PT skip the page-origin flip, so all angles and points below are in internal
  // plot coordinates. It is reset at the end.
  g.internalCoordinatesOn = 1;
  // Directions on the page; X and Y are measured so that their text reads
  // from left to right.
  auto angleOf = [](const Point& p, const Point& q) {
    // Plot y grows downward, so dy is negated to get counter-clockwise radians with y upward. The
    // end points of X and Y are ordered by the eye so that the text reads left to right.
    return static_cast<real>(std::atan2(-(q.y - p.y), q.x - p.x));
  };
  Point p = axisPoint(1, ey >= 0 ? xe : xa, g.scalingModes[0], xEdgeY, z0);
  Point q = axisPoint(1, ey >= 0 ? xa : xe, g.scalingModes[0], xEdgeY, z0);
  const real xAngle = angleOf(p, q);
  p = axisPoint(2, ex < 0 ? ye : ya, g.scalingModes[1], yEdgeX, z0);
  q = axisPoint(2, ex < 0 ? ya : ye, g.scalingModes[1], yEdgeX, z0);
  const real yAngle = angleOf(p, q);
  p = axisPoint(3, za, g.scalingModes[2], zEdgeX, zEdgeY);
  q = axisPoint(3, ze, g.scalingModes[2], zEdgeX, zEdgeY);
  const real zAngle = angleOf(p, q);

  // The box edges of the axis lines.
  {
    // Sign -1 when an edge lies at the axis start. X and Y lines run along the bottom (z = -1),
    // and Z runs from the bottom to the top at its corner.
    const int yx = xEdgeY == y0 ? -1 : 1, xy = yEdgeX == x0 ? -1 : 1;
    const int zx = zEdgeX == x0 ? -1 : 1, zy = zEdgeY == y0 ? -1 : 1;
    const int ends[3][2][3] = {{{-1, yx, -1}, {1, yx, -1}}, {{xy, -1, -1}, {xy, 1, -1}}, {{zx, zy, -1}, {zx, zy, 1}}};
    for (int k = 0; k < 3; ++k)
      if (g.axisLineSwitches[k] != 0) g.boxEdgeLines |= boxEdgeBit(ends[k][0], ends[k][1]);
  }
  QQAX3D(xa, xe, xor_, xstp, fieldView(g.axisNames[0]), xSide, g.scalingModes[0], xEdgeY, z0, xAngle, yAngle, 1);
  QQAX3D(ya, ye, yor, ystp, fieldView(g.axisNames[1]), ySide, g.scalingModes[1], yEdgeX, z0, yAngle, xAngle, 2);
  // The Z ticks and labels point along the horizontal axis whose labels are on side 1.
  QQAX3D(za, ze, zor, zstp, fieldView(g.axisNames[2]), 1, g.scalingModes[2], zEdgeX, zEdgeY, zAngle,
         xSide == 1 ? yAngle : xAngle, 3);
  g.internalCoordinatesOn = 0;
}

void QQAX3D(real a, real e, real or_, real step, FStr name, int iside, int iscale, real pos1, real pos2, real angle,
            real angle2, int iaxis) {
  VelGlobal& g = VELGLB;
  const int k = iaxis - 1;
  const int* colours = partColours(iaxis);
  // Z gets tick setting 1, and the call SETTIC(0, 0) at the end resets it. Each part takes its
  // colour from a PartColour that lives only within its block.
  SETTIC(iaxis == 3 ? 1 : 0, g.tickPositionModes[k]);
  if (g.axisLineSwitches[k] != 0) {
    PartColour colour(colours[0]);
    const Point p = axisPoint(iaxis, a, iscale, pos1, pos2), q = axisPoint(iaxis, e, iscale, pos1, pos2);
    // The line is skipped when either end does not project to a finite point.
    if (finite(p) && finite(q)) {
      STRTQQ(static_cast<real>(p.x), static_cast<real>(p.y));
      CONNQQ(static_cast<real>(q.x), static_cast<real>(q.y));
    }
  }
  if (g.tickCounts[k] >= 1) {
    PartColour colour(colours[1]);
    QQMR3D(a, e, or_, step, g.minorTickLength, g.majorTickLength, g.tickCounts[k], iside, iscale,
           g.tickPositionModes[k], pos1, pos2, angle, angle2, iaxis);
  }
  int extent = 0;
  if (g.labelTypes[k] != kLabelNone) {
    PartColour colour(colours[2]);
    QQLB3D(a, e, or_, step, iside, iscale, extent, pos1, pos2, angle, angle2, iaxis);
  }
  // A blank name draws nothing.
  if (!trimmed(name.sv()).empty()) {
    PartColour colour(colours[3]);
    QQNM3D(name, a, e, iside, iscale, extent, pos1, pos2, angle, angle2, iaxis);
  }
  SETTIC(0, 0);
}

void QQMR3D(real a, real e, real or_, real step, int minorLength, int majorLength, int tickCount, int iside,
            int iscale, int /*tickPosition*/, real pos1, real pos2, real /*angle*/, real angle2, int iaxis) {
  const VelGlobal& g = VELGLB;
  const int k = iaxis - 1;
  double s = step;
  int t = tickCount < 1 ? 1 : tickCount;
  bool decades = false;
  if (iscale == 1 && t > 1) {
    // A log axis with minor ticks switches to whole decades when the first label is integral and
    // the step is ±1 (logTickMode 0) or a whole number. Then step 1 with 10 ticks becomes s = 1
    // and t = 1, and the 2..9 ticks below are added.
    const double m = g.logTickMode == 0 ? 1 : std::nearbyint(static_cast<double>(step));
    if (std::fabs(or_ - std::nearbyint(static_cast<double>(or_))) < 0.0001 &&
        (std::fabs(step - m) < 0.0001 || std::fabs(step + m) < 0.0001)) {
      s = step < 0 ? -1 : 1;
      t = 1;
      decades = true;
    }
  }
  const bool dates = g.labelClasses[k] == 3;
  const int labelMode = g.dateLabelStepModes[k];
  const int tickMode = g.dateTickModes[k];
  if (dates) {
    // For date axes, label step mode 0 drops minor ticks, and tick mode 1 puts one tick at every
    // unit step.
    if (labelMode == 0) t = 1;
    if (tickMode == 1) {
      s = step < 0 ? -1 : 1;
      t = 1;
    }
  }
  const double ms = s / t;
  // A zero or non-finite minor step, from step 0 for example, draws nothing.
  if (!(std::isfinite(ms) && ms != 0)) return;
  const double sign = iside == 1 ? -1 : 1;
  // Together with sign, this vector points against the partner axis's page direction (cos, −sin).
  const double cx = -std::cos(static_cast<double>(angle2)), cy = std::sin(static_cast<double>(angle2));
  const double onPage = axisLengthOnPage(iaxis, a, e, iscale, pos1, pos2);
  // A tick at value v (an exponent on logarithmic axes).
  auto tick = [&](double v, int length) {
    const Point p = axisPoint(iaxis, v, iscale, pos1, pos2);
    if (!finite(p)) return;
    const double l = length * sign;
    STRTQQ(static_cast<real>(p.x), static_cast<real>(p.y));
    CONNQQ(static_cast<real>(p.x + l * cx), static_cast<real>(p.y + l * cy));
  };
  // Counts minor intervals before and after the first label. For a = 0, e = 10, or = 2, ms = 0.5:
  // na = 4 and nb = 16, so 21 ticks run from 0 to 10. Every t-th tick counted from or is major;
  // fmod of a negative multiple is −0, which still equals 0.
  const double na = std::trunc((or_ - a) / ms + 0.0001), nb = std::trunc((e - or_) / ms + 0.0001);
  auto evenTicks = [&](int minor) {
    visitBounded(na + nb + 1, onPage, [&](double n) {
      const double i = n - na;
      tick(or_ + i * ms, std::fmod(i, t) == 0 ? majorLength : minor);
    });
  };

  // Calendar labels get major ticks at QQXLAB positions from or toward e. Minor ticks use unit
  // steps (mode 1) or calendar steps of mode tickMode−1 in both directions; the index +1 on the
  // way toward a skips the tick at or.
  if (dates && labelMode >= 1 && labelMode <= 5) {
    real nominal = 0;
    visitBounded(JQQNLB(or_, e, labelMode) + 1.0, onPage, [&](double i) {
      tick(QQXLAB(or_, e, truncInt(i), labelMode, nominal), majorLength);
    });
    if (tickMode == 1) {
      visitBounded(na + nb + 1, onPage, [&](double n) { tick(or_ + (n - na) * ms, minorLength); });
    } else if (tickMode >= 2) {
      const int m = tickMode - 1;
      visitBounded(JQQNLB(or_, e, m) + 1.0, onPage,
                   [&](double i) { tick(QQXLAB(or_, e, truncInt(i), m, nominal), minorLength); });
      visitBounded(JQQNLB(or_, a, m), onPage,
                   [&](double i) { tick(QQXLAB(or_, a, truncInt(i) + 1, m, nominal), minorLength); });
    }
    return;
  }
  evenTicks(minorLength);
  if (!decades) return;
  // Minor ticks at 2..9 times each power of ten within the axis.
  const double lo = -std::trunc((or_ - a) / s + 1.0001), hi = std::trunc((e - or_) / s + 1.0001);
  const double vmin = std::min(a, e), vmax = std::max(a, e);
  visitBounded(hi - lo + 1, onPage, [&](double n) {
    const double decade = or_ + (lo + n) * s;
    for (int j = 2; j <= 9; ++j) {
      const double v = decade + std::log10(static_cast<double>(j));
      if (v >= vmin && v <= vmax) tick(v, minorLength);
    }
  });
}

void QQLB3D(real a, real e, real or_, real step, int iside, int iscale, int& extent, real pos1, real pos2, real angle,
            real angle2, int iaxis) {
  VelGlobal& g = VELGLB;
  const int k = iaxis - 1;
  const int type = g.labelTypes[k];
  extent = 0;
  if (type == kLabelNone) return;
  TextModes modes;
  const bool tenPower = tenPowerLabels(iscale, k);
  // Exponent and ten-power labels need control characters rather than TeX; TextModes puts both
  // settings back.
  if (tenPower || type == kLabelExp || g.labelClasses[k] == 2) {
    g.texModeOn = 0;
    g.controlCharactersOn = 1;
  }
  if (type == kLabelDate && g.dateLanguages[k] == 1) {
    g.shiftCharactersOn = 1;
    g.shiftCharacters[0] = '!';
  }
  const bool exponentForms = tenPower || type == kLabelExp;

  // The distance starts from the axis line and adds the part of the ticks that lies on the label
  // side.
  double d = g.labelDistances[k] + tickShare(k);
  const int labelMode = g.dateLabelStepModes[k];
  const bool calendar = type == kLabelDate && labelMode >= 1 && labelMode <= 5;
  double n = calendar ? JQQNLB(or_, e, labelMode) : intervalCount(e, or_, step);
  const bool centred = g.labelPositionModes[k] == 1;
  // Centred labels stand between label positions, so there is one fewer of them.
  if (centred) n -= 1;
  const LabelRange r = labelRange(n, g.axisEndModes[k]);

  const int mode = g.label3DMode;
  const int h = g.characterHeight;
  const double scripts = static_cast<double>(g.scriptSizeFactor) + g.scriptShiftFactor;
  // Horizontal text, Z labels and the OTHE labels on side 1 take their extent from MAXNUY.
  // Exponent forms are as tall as their scripts and move out by the extra height, and plain labels
  // take one character height.
  if (mode == kHori || iaxis == 3 || (iside == 1 && mode == kOthe)) {
    MAXNUY(e, or_, step, iaxis, extent);
  } else if (exponentForms) {
    extent = truncInt(scripts * h + 0.5);
    d = std::trunc(d + (scripts - 1) * h);
  } else {
    extent = h;
  }

  const double c2 = std::cos(static_cast<double>(angle2)), s2 = -std::sin(static_cast<double>(angle2));
  const double ca = std::cos(static_cast<double>(angle)), sa = -std::sin(static_cast<double>(angle));
  const int w10 = NLMESS("10");
  const double onPage = axisLengthOnPage(iaxis, a, e, iscale, pos1, pos2);
  // First 0, last 4 and step 1 give 5 labels.
  const double count = std::floor((static_cast<double>(r.last) - r.first) / r.step) + 1;
  visitBounded(count, onPage, [&](double kk) {
    const double i = r.first + kk * r.step;
    double v = or_ + i * step;
    real nominal = 0;
    if (calendar) v = QQXLAB(or_, e, truncInt(i), labelMode, nominal);
    // Exponent labels snap values within 1e-7 and below half a step to 0, so a rounding remainder
    // does not print as a tiny power.
    if ((type == kLabelExp || type == kLabelFExp) && std::fabs(v) < 1e-7 && std::fabs(v) < std::fabs(step) / 2) v = 0;
    // Axis type mode 1 leaves out a label at zero.
    if (g.axisTypeMode == 1 && std::fabs(v) < g.epsilon) return;
    int number = truncInt(i);
    // A negative MYLAB count marks a reversed axis, so the user label numbers run backwards from
    // n.
    if (type == kLabelMyLab && g.userLabelCounts[k] < 0) number = truncInt(n - i);
    char buffer[kLabelLength];
    GLABXY(static_cast<real>(v), number, iscale, iaxis, FBuf(buffer, kLabelLength));
    const std::string_view text = trimmed(std::string_view(buffer, kLabelLength));
    // The text keeps the value of the interval start; only its place moves half a step, or half
    // the calendar interval.
    if (centred) v += calendar ? nominal / 2 : step / 2;
    const Point P = axisPoint(iaxis, v, iscale, pos1, pos2);
    if (!finite(P)) return;
    int w = NLMESS(text);
    // The points d units back (am) and forward (ap) along the partner direction (c2, s2) in page
    // coordinates.
    const Point am{P.x - d * c2, P.y - d * s2}, ap{P.x + d * c2, P.y + d * s2};
    double x = 0, y = 0;
    int textAngle = 0;
    if (iaxis == 3) {
      // Z labels end at ap, are right-aligned and centred in height; horizontal labels on side 0
      // end at am.
      x = ap.x - w;
      y = ap.y - h / 2.0;
    } else if (mode == kHori) {
      if (iside == 0) {
        x = am.x - w;
        y = am.y;
      } else {
        x = ap.x;
        y = ap.y - h / 2.0;
      }
    } else {
      textAngle = degrees(iside == 1 && mode == kOthe ? angle2 : angle);
      if (iside == 0) {
        // Ten-power labels without the exponent flag centre on the width of "10" instead of the
        // whole text.
        if (tenPower && g.exponentLabelFlags[k] == 0) w = w10;
        x = am.x - w / 2.0 * ca;
        y = am.y - w / 2.0 * sa;
      } else if (mode == kPara) {
        x = ap.x - w / 2.0 * ca;
        y = ap.y - w / 2.0 * sa;
      } else {
        // OTHE labels on side 1 run along the partner direction, starting half a height out from
        // ap.
        x = ap.x + h / 2.0 * ca;
        y = ap.y + h / 2.0 * sa;
      }
    }
    DTEXT(text, truncInt(x), truncInt(y), textAngle, g.characterHeight);
  });
}

void QQNM3D(FStr name, real a, real e, int iside, int iscale, int extent, real pos1, real pos2, real angle,
            real angle2, int iaxis) {
  VelGlobal& g = VELGLB;
  const int k = iaxis - 1;
  // The name clears the ticks and, when labels exist, the label distance as well.
  double D = static_cast<double>(g.nameDistances[k]) + tickShare(k);
  if (g.labelTypes[k] != kLabelNone) D += g.labelDistances[k];
  const int height = g.characterHeight, nameHeight = g.nameHeight;
  int hn = 0, descent = 0, l = 0;
  // The name is measured at its own height, and the character height is set back right after.
  setCharacterHeight(nameHeight);
  QQGMSG(name, hn, descent, l);
  setCharacterHeight(height);
  if (iaxis != 3) {
    if (g.label3DMode == kHori) {
      double hl = height;
      if (iscale == 1 && g.logLabelForms[k] == 1) {
        hl = (static_cast<double>(g.scriptSizeFactor) + g.scriptShiftFactor) * height;
      }
      // Horizontal labels stick out across a tilted axis by extent·|sin angle|, and a label line
      // height is added on top, with script height for ten-power labels.
      D = extent * std::fabs(std::sin(static_cast<double>(angle))) + (hn + D - nameHeight) + hl;
    } else {
      D = hn + extent + D - nameHeight;
    }
  }
  if (iside == 1) D = -D;
  // The middle of the scaling values; on a log axis it is the mean of the exponents, so the name
  // sits at the geometric middle.
  const double middle = (static_cast<double>(a) + e) / 2;
  const Point M = axisPoint(iaxis, middle, iscale, pos1, pos2);
  if (!finite(M)) return;
  const double c2 = std::cos(static_cast<double>(angle2)), s2 = -std::sin(static_cast<double>(angle2));
  const double ca = std::cos(static_cast<double>(angle)), sa = -std::sin(static_cast<double>(angle));
  // Moves back D along the partner direction and back half the name length along the axis, so the
  // name is centred on M.
  double x = M.x - D * c2 - l / 2.0 * ca;
  const double y = M.y - D * s2 - l / 2.0 * sa;
  // Z names move further left by the label extent and the name height.
  if (iaxis == 3) x -= static_cast<double>(extent) + hn;
  DTEXT(trimmed(name.sv()), truncInt(x), truncInt(y), degrees(angle), nameHeight);
}

}  // namespace vel
