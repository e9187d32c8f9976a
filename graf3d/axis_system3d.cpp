/*
 * Sets up the 3-D axis system and maps points through it. GRAF3D scales and checks the three axes,
 * stores the scaling and the check limits (SETPA3), and fits a projection circle into the 2-D axis
 * frame. It then turns user or angle positions of the eye, focus and lights into absolute
 * coordinates (SVUABS), builds the view matrix (QQGMAT) and finally draws the box axes. A point
 * goes from a user value to a box coordinate centred on the box (POS3PT), then to homogeneous
 * coordinates (QQGSC3), then to plot coordinates (ABS3PT). The view routines only store settings,
 * which GRAF3D reads later, and GRFINI and GRFFIN open and close a plane inside the system.
 */
#include "graf3d/axis_system3d.h"

#include <cmath>
#include <utility>

#include "axes/axis_services.h"
#include "axes/axis_system.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/warnings.h"
#include "graf3d/axes3d.h"

namespace vel {

namespace {

constexpr double kDegree = 3.1415927 / 180;

// A position of mode USER in absolute coordinates: linear in the raw scaling
// of GRAF3D on every axis.
void userToAbsolute(real (&p)[3], const real* start, const real* end) {
  const real* L = VELGLB.boxLengths;
  // Maps start to −L/2 and end to +L/2: with L 2 and scaling 0..10, position 5 becomes 0.
  for (int k = 0; k < 3; ++k) p[k] = L[k] * (p[k] - start[k]) / (end[k] - start[k]) - L[k] / 2;
}

// A position of mode ANGL (azimuth, elevation in degrees, distance) in
// absolute coordinates; azimuth 0 looks from the +Y side.
void anglesToAbsolute(real (&p)[3]) {
  const double a = static_cast<double>(p[0]) * kDegree;
  const double b = static_cast<double>(p[1]) * kDegree;
  const double r = p[2];
  // Azimuth 0, elevation 0, distance 10 gives (0, 10, 0); azimuth 90 gives (10, 0, 0).
  p[0] = static_cast<real>(r * std::cos(b) * std::sin(a));
  p[1] = static_cast<real>(r * std::cos(b) * std::cos(a));
  p[2] = static_cast<real>(r * std::sin(b));
}

bool insideBox(const real (&p)[3]) {
  const real* L = VELGLB.boxLengths;
  return std::fabs(p[0]) <= L[0] / 2 && std::fabs(p[1]) <= L[1] / 2 && std::fabs(p[2]) <= L[2] / 2;
}

bool finite3(const real (&p)[3]) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// The coordinate of value v on axis k of the box.
real absoluteCoordinate(int k, real v) {
  const VelGlobal& g = VELGLB;
  const real s = scale3DStart(k), e = scale3DEnd(k), L = g.boxLengths[k];
  // Log axes take log10 of the value first, since their scaling is held as exponents.
  const real w = g.scalingModes[k] == 1 ? std::log10(v) : v;
  return L * (w - s) / (e - s) - L / 2;
}

// The homogeneous image of an absolute point and its plot coordinates.
void project(real x, real y, real z, real& xp, real& yp) {
  const VelGlobal& g = VELGLB;
  real xs, ys, zs, ws;
  QQGSC3(x, y, z, xs, ys, zs, ws);
  // Perspective division by ws, then scaling into the projection circle; y is subtracted because
  // plot y grows downward.
  xp = g.projectionCentreX + g.projectionRadius * xs / ws;
  yp = g.projectionCentreY - g.projectionRadius * ys / ws;
}

}  // namespace

void closePlane3D() { VELGLB.planeOn = 0; }

void GRAF3D(real& cxa, real& cxe, real& cxor, real& cxstp, real& cya, real& cye, real& cyor, real& cystp, real& cza,
            real& cze, real& czor, real& czstp) {
  if (JQQLEV(1, 1, "GRAF3D") != 0) return;
  VelGlobal& g = VELGLB;
  closePlane3D();
  AxisValues x{cxa, cxe, cxor, cxstp}, y{cya, cye, cyor, cystp}, z{cza, cze, czor, czstp};
  scaleAxis(x, 1);
  scaleAxis(y, 2);
  scaleAxis(z, 3);
  // Given the caller's reference arguments, so the scaling chosen by scaleAxis can reach the
  // caller.
  handBackScaling(x, 1, cxa, cxe, cxor, cxstp);
  handBackScaling(y, 2, cya, cye, cyor, cystp);
  handBackScaling(z, 3, cza, cze, czor, czstp);
  const real xa = x.a, xe = x.e, xor_ = x.o, xstp = x.step;
  const real ya = y.a, ye = y.e, yor = y.o, ystp = y.step;
  const real za = z.a, ze = z.e, zor = z.o, zstp = z.step;

  // Only the scaling is checked: the box has no position that could lie off
  // the page, and its axes no length that could be too short.
  constexpr int kOnPage = 2147483647;
  int errors = 0, ierr = 0;
  ERRAXS(xa, xe, xor_, xstp, 2, kOnPage, kOnPage, ierr);
  errors += ierr;
  ERRAXS(ya, ye, yor, ystp, 2, kOnPage, kOnPage, ierr);
  errors += ierr;
  ERRAXS(za, ze, zor, zstp, 2, kOnPage, kOnPage, ierr);
  errors += ierr;
  // Any scaling error stops here, before the level or the axis system changes.
  if (errors != 0) return;

  g.axisSystemKind = 3;
  g.level = 3;
  const real scaling[12] = {xa, xe, xor_, xstp, ya, ye, yor, ystp, za, ze, zor, zstp};
  for (int k = 0; k < 12; ++k) g.axisScaling3D[k] = scaling[k];
  const real lx = static_cast<real>(g.axisLengthX), ly = static_cast<real>(g.axisLengthY);
  // The circle sits in the middle of the axis frame, whose position is its lower left corner.
  // Position (300, 1800) with lengths 1600 × 1200 gives centre (1100, 1200) and radius 600.
  g.projectionCentreX = static_cast<real>(g.axisPositionX) + lx * static_cast<real>(0.5);
  g.projectionCentreY = static_cast<real>(g.axisPositionY) - ly * static_cast<real>(0.5);
  g.projectionRadius = (lx < ly ? lx : ly) * static_cast<real>(0.5);

  SETPA3(xa, xe, ya, ye, za, ze);
  if (g.centringState == 1) {
    // Only the bare axis frame is centred: the box and its labels lie inside
    // the projection of the frame, and the drawing adds the shift later.
    const int noAxes = g.noAxesOn;
    g.noAxesOn = 2;
    NEWORI();
    g.centringState = 2;
    g.noAxesOn = noAxes;
  }
  // Must come before QQGMAT, which needs the eye and focus in absolute coordinates.
  SVUABS(xa, xe, ya, ye, za, ze);
  QQGMAT(g.viewpoint, g.focusPoint, g.upAngle, g.viewHalfAngle, g.frontClipDistance, g.backClipDistance,
         g.viewMatrix);
  SETCLP();
  // Cleared here so that drawAxes3D sets only the edges of this call; with axes suppressed it
  // stays 0.
  g.boxEdgeLines = 0;
  if (g.noAxesOn != 0) return;
  drawAxes3D(xa, xe, xor_, xstp, ya, ye, yor, ystp, za, ze, zor, zstp);
}

void SETPA3(real xa, real xe, real ya, real ye, real za, real ze) {
  VelGlobal& g = VELGLB;
  const real start[3] = {xa, ya, za}, end[3] = {xe, ye, ze};
  for (int k = 0; k < 3; ++k) {
    g.axisScaling3D[4 * k] = start[k];
    g.axisScaling3D[4 * k + 1] = end[k];
    real lo = start[k], hi = end[k];
    if (g.scalingModes[k] == 1) {
      // Check limits are user values: autoscaled log axes use the data minima and maxima, and
      // other log axes use powers of ten. They are then ordered so that reversed axes still give
      // lo ≤ hi.
      if (g.autoScalingFlags[k] == 1) {
        lo = g.autoScaleMinima[k];
        hi = g.autoScaleMaxima[k];
      } else {
        lo = static_cast<real>(std::pow(10.0, static_cast<double>(start[k])));
        hi = static_cast<real>(std::pow(10.0, static_cast<double>(end[k])));
      }
    }
    if (lo > hi) std::swap(lo, hi);
    g.check3DMinima[k] = lo;
    g.check3DMaxima[k] = hi;
  }
}

void SVUABS(real xa, real xe, real ya, real ye, real za, real ze) {
  VelGlobal& g = VELGLB;
  const real start[3] = {xa, ya, za}, end[3] = {xe, ye, ze};
  const real* L = g.boxLengths;

  // Focus mode 0 is the box centre. A converted position is marked mode 1 so that a later GRAF3D
  // does not convert it again.
  if (g.focusMode == 0) {
    for (real& c : g.focusPoint) c = 0;
  } else if (g.focusMode == 2) {
    userToAbsolute(g.focusPoint, start, end);
    g.focusMode = 1;
  }

  if (g.viewpointMode == 2) {
    userToAbsolute(g.viewpoint, start, end);
    g.viewpointMode = 1;
  } else if (g.viewpointMode == 3) {
    anglesToAbsolute(g.viewpoint);
    g.viewpointMode = 1;
  }
  // An eye inside the box, or one that is not a point at all, cannot see the
  // box: the default eye looks at it from the front right.
  bool useDefault = g.viewpointMode == 0;
  // An eye on the box surface counts as inside, because insideBox compares with ≤.
  if (!useDefault && (insideBox(g.viewpoint) || !finite3(g.viewpoint))) {
    WARNIN(33);
    useDefault = true;
  }
  if (useDefault) {
    g.viewpoint[0] = 2 * L[0];
    g.viewpoint[1] = static_cast<real>(-2.5) * L[1];
    g.viewpoint[2] = 2 * L[2];
  }

  for (LightSourceSlot& light : g.lightSources) {
    if (light.positionMode == 2) {
      userToAbsolute(light.position, start, end);
      light.positionMode = 1;
    } else if (light.positionMode == 3) {
      anglesToAbsolute(light.position);
      light.positionMode = 1;
    }
  }
}

void QQGMAT(const real* eye, const real* focus, real upAngle, real halfAngle, real front, real back,
            real (&matrix)[4][4]) {
  const double E[3] = {eye[0], eye[1], eye[2]};
  const double d[3] = {E[0] - focus[0], E[1] - focus[1], E[2] - focus[2]};
  // A is the horizontal distance from the focus to the eye. R points right, U up and V from the
  // eye toward the focus.
  const double A = std::sqrt(d[0] * d[0] + d[1] * d[1]);
  double R[3], U[3], V[3];
  if (A < 1e-6) {
    // Straight above or below the focus: seen as from the front, -Y.
    const double s = E[2] < focus[2] ? -1 : 1;
    R[0] = 1, R[1] = 0, R[2] = 0;
    U[0] = 0, U[1] = s, U[2] = 0;
    V[0] = 0, V[1] = 0, V[2] = -s;
  } else {
    const double D = std::sqrt(A * A + d[2] * d[2]);
    const double cx = d[0] / A, cy = d[1] / A, sz = d[2] / D, cz = A / D;
    R[0] = -cy, R[1] = cx, R[2] = 0;
    U[0] = -cx * sz, U[1] = -cy * sz, U[2] = cz;
    V[0] = -d[0] / D, V[1] = -d[1] / D, V[2] = -d[2] / D;
  }
  const double cp = std::cos(static_cast<double>(upAngle)), sp = std::sin(static_cast<double>(upAngle));
  double rows[3][4];
  for (int k = 0; k < 3; ++k) {
    // Rolls the right and up vectors by upAngle about the line of view.
    rows[0][k] = cp * R[k] - sp * U[k];
    rows[1][k] = sp * R[k] + cp * U[k];
    rows[2][k] = V[k];
  }
  // Each row measures from the eye.
  for (auto& row : rows) row[3] = -(row[0] * E[0] + row[1] * E[1] + row[2] * E[2]);

  // Row w is t·depth, so xs/ws = x/(t·z) maps the viewing cone to ±1, which QQCSC3 checks.
  const double t = std::tan(static_cast<double>(halfAngle));
  const double n = front, b = back;
  // With a back plane the depth runs 0..1 from the front to the back plane.
  // A back plane on the front plane would divide by zero: it counts as none.
  double K = 1;
  // Depth zs/ws = (z − n)/(z·K) is 0 at the front plane and (b − n)/(b − n) = 1 at the back plane.
  // Without a back plane K is 1, so the depth 1 − n/z stays below 1.
  if (b >= 0 && std::fabs(1 - n / b) >= 1e-12) K = 1 - n / b;
  for (int k = 0; k < 4; ++k) {
    matrix[0][k] = static_cast<real>(rows[0][k]);
    matrix[1][k] = static_cast<real>(rows[1][k]);
    matrix[3][k] = static_cast<real>(t * rows[2][k]);
    matrix[2][k] = static_cast<real>((t * rows[2][k] - (k == 3 ? t * n : 0)) / K);
  }
}

void POS3PT(real x, real y, real z, real& xa, real& ya, real& za) {
  xa = absoluteCoordinate(0, x);
  ya = absoluteCoordinate(1, y);
  za = absoluteCoordinate(2, z);
}

void QQGSC3(real x, real y, real z, real& xs, real& ys, real& zs, real& ws) {
  const auto& m = VELGLB.viewMatrix;
  xs = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
  ys = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
  zs = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
  ws = m[3][0] * x + m[3][1] * y + m[3][2] * z + m[3][3];
}

int QQCSC3(real xs, real ys, real zs, real ws) {
  // Returns 0 for a point inside the clipping volume, bounds included, and 1 otherwise.
  const bool inside = -ws <= xs && xs <= ws && -ws <= ys && ys <= ws && 0 <= zs && zs <= ws;
  return inside ? 0 : 1;
}

void ABS3PT(real x, real y, real z, real& xp, real& yp) {
  const VelGlobal& g = VELGLB;
  project(x, y, z, xp, yp);
  // Page origin mode 1 flips y to the page, except while internal coordinates are on during the
  // edge-axis drawing.
  if (g.pageOriginMode == 1 && g.internalCoordinatesOn == 0) yp = static_cast<real>(g.pageExtentY) - yp;
}

void CHKSC3(const real* x, const real* y, const real* z, int n) {
  const VelGlobal& g = VELGLB;
  // Without checking on or a warning unit, no point is tested. Each point outside the SETPA3
  // limits writes one record.
  if (g.checkingOn != 1 || g.warningUnit == 0) return;
  const real* lo = g.check3DMinima;
  const real* hi = g.check3DMaxima;
  for (int i = 0; i < n; ++i) {
    const bool inside = x[i] >= lo[0] && x[i] <= hi[0] && y[i] >= lo[1] && y[i] <= hi[1] && z[i] >= lo[2] &&
                        z[i] <= hi[2];
    if (inside) continue;
    writeWarningRecord(fio::Rec()
                           .A(" <<<< (")
                           .E(x[i], 12, 4)
                           .A(" /")
                           .E(y[i], 12, 4)
                           .A(" /")
                           .E(z[i], 12, 4)
                           .A(")  out of axis scaling!"));
  }
}

int JQQLG3(const real* x, const real* y, const real* z, int n) {
  // X and Y stop at the first non-zero result; Z returns its own result.
  if (JQQLGX(x, n, 1) != 0) return 1;
  if (JQQLGX(y, n, 2) != 0) return 1;
  return JQQLGX(z, n, 3);
}

void AXIS3D(real x3, real y3, real z3) {
  CHKINI("AXIS3D");
  // NaN fails the test too; on a warning the old lengths stay.
  if (!(x3 > 0 && y3 > 0 && z3 > 0)) {
    WARNIN(2);
    return;
  }
  VelGlobal& g = VELGLB;
  g.boxLengths[0] = x3;
  g.boxLengths[1] = y3;
  g.boxLengths[2] = z3;
}

void AX3LEN(int nxl, int nyl, int nzl) {
  if (JQQLEV(1, 1, "AX3LEN") != 0) return;
  // Z must lie between 2 and the page height; X and Y are checked and set by AXSLEN.
  if (JQQVAL(nzl, 2, VELGLB.pageExtentY) != 0) return;
  AXSLEN(nxl, nyl);
  VELGLB.axisLengthZ = nzl;
}

void VIEW3D(real x, real y, real z, FStr copt) {
  CHKINI("VIEW3D");
  const int mode = lookupKeyword("ABS +USER+ANGL", copt);
  if (mode == 0) return;
  VelGlobal& g = VELGLB;
  // The keyword index 1..3 becomes the mode, and SVUABS converts the position in GRAF3D.
  g.viewpointMode = mode;
  g.viewpoint[0] = x;
  g.viewpoint[1] = y;
  g.viewpoint[2] = z;
}

void VFOC3D(real x, real y, real z, FStr copt) {
  CHKINI("VFOC3D");
  const int mode = lookupKeyword("ABS +USER", copt);
  if (mode == 0) return;
  VelGlobal& g = VELGLB;
  g.focusMode = mode;
  g.focusPoint[0] = x;
  g.focusPoint[1] = y;
  g.focusPoint[2] = z;
}

void VUP3D(real angle) {
  CHKINI("VUP3D");
  VELGLB.upAngle = static_cast<real>(angle * kPi / 180);
}

void VANG3D(real angle) {
  CHKINI("VANG3D");
  if (!(angle > 0 && angle < 180)) {
    WARNIN(2);
    return;
  }
  // The full opening angle is stored as a half angle in radians: 60 degrees becomes π/6.
  VELGLB.viewHalfAngle = static_cast<real>(angle * kPi / 360);
}

void VCLP3D(real front, real back) {
  CHKINI("VCLP3D");
  VelGlobal& g = VELGLB;
  if (front > 0) {
    g.frontClipDistance = front;
  } else {
    WARNIN(2);
  }
  // A back plane must lie beyond the front plane in force: one on it would
  // make the depth divide by zero.
  if (back < 0) {
    // A negative back distance means no back plane; the test uses the front distance in force,
    // possibly just set.
    g.backClipDistance = -1;
  } else if (back > g.frontClipDistance) {
    g.backClipDistance = back;
  } else {
    WARNIN(2);
  }
}

// The other two arguments are ignored.
real X3DPOS(real x, real, real) { return absoluteCoordinate(0, x); }
real Y3DPOS(real, real y, real) { return absoluteCoordinate(1, y); }
real Z3DPOS(real, real, real z) { return absoluteCoordinate(2, z); }

real X3DABS(real x, real y, real z) {
  real xp, yp;
  ABS3PT(x, y, z, xp, yp);
  return xp;
}

real Y3DABS(real x, real y, real z) {
  real xp, yp;
  ABS3PT(x, y, z, xp, yp);
  return yp;
}

// User values go to box coordinates and then to the plot.
real X3DREL(real x, real y, real z) {
  real xa, ya, za;
  POS3PT(x, y, z, xa, ya, za);
  return X3DABS(xa, ya, za);
}

real Y3DREL(real x, real y, real z) {
  real xa, ya, za;
  POS3PT(x, y, z, xa, ya, za);
  return Y3DABS(xa, ya, za);
}

real X2DPOS(real x, real y) {
  real xp, yp;
  QQPOS2(x, y, xp, yp);
  return xp;
}

real Y2DPOS(real x, real y) {
  real xp, yp;
  POS2PT(x, y, xp, yp);
  return yp;
}

void REL3PT(real x, real y, real z, real& xp, real& yp) {
  real xa, ya, za;
  POS3PT(x, y, z, xa, ya, za);
  ABS3PT(xa, ya, za, xp, yp);
}

void GRFINI(real x1, real y1, real z1, real x2, real y2, real z2, real x3, real y3, real z3) {
  if (JQQLEV(3, 3, "GRFINI") != 0) return;
  VelGlobal& g = VELGLB;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return;
  }
  // Stores the corner and the two edge vectors p2−p1 and p3−p2, and drops to level 1 so that 2-D
  // routines draw in the plane.
  g.planeOn = 1;
  g.level = 1;
  g.planeOrigin[0] = x1;
  g.planeOrigin[1] = y1;
  g.planeOrigin[2] = z1;
  g.planeEdges[0][0] = x2 - x1;
  g.planeEdges[0][1] = y2 - y1;
  g.planeEdges[0][2] = z2 - z1;
  g.planeEdges[1][0] = x3 - x2;
  g.planeEdges[1][1] = y3 - y2;
  g.planeEdges[1][2] = z3 - z2;
}

void GRFFIN() {
  if (JQQLEV(1, 3, "GRFFIN") != 0) return;
  VelGlobal& g = VELGLB;
  // A plane that ENDGRF closed still waits for its GRFFIN to return to the
  // 3-D axis system.
  if (g.planeOn != 1 && g.planeOn != kPlaneEnded) {
    WARNIN(34);
    return;
  }
  // Back at level 3 in the 3-D system, so the next GRFINI is accepted.
  g.axisSystemKind = 3;
  g.planeOn = 0;
  g.level = 3;
}

}  // namespace vel
