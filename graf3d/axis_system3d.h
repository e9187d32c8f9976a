// The 3-D axis system: the box in absolute coordinates, the central
// projection that shows it in the 2-D axis frame, the conversions of user and
// absolute points, and the planes onto which 2-D drawing is projected.
#pragma once

#include "control/types.h"
#include "control/velglb.h"

namespace vel {

// The scaling of axis k (0 X, 1 Y, 2 Z) as GRAF3D stored it: start and end
// (exponents on logarithmic axes), first label and label step.
inline real scale3DStart(int k) { return VELGLB.axisScaling3D[4 * k]; }
inline real scale3DEnd(int k) { return VELGLB.axisScaling3D[4 * k + 1]; }
inline real label3DOrigin(int k) { return VELGLB.axisScaling3D[4 * k + 2]; }
inline real label3DStep(int k) { return VELGLB.axisScaling3D[4 * k + 3]; }

// True inside a GRAF3D axis system (level 3, not a colour system of GRAF3).
inline bool inGraf3DSystem() { return VELGLB.axisSystemKind == 3; }

// Public routines.
void GRAF3D(real& xa, real& xe, real& xor_, real& xstp, real& ya, real& ye, real& yor, real& ystp, real& za,
            real& ze, real& zor, real& zstp);
void AXIS3D(real x3, real y3, real z3);
void AX3LEN(int nxl, int nyl, int nzl);
void VIEW3D(real x, real y, real z, FStr copt);
void VFOC3D(real x, real y, real z, FStr copt);
void VUP3D(real angle);
void VANG3D(real angle);
void VCLP3D(real front, real back);
real X3DPOS(real x, real y, real z);
real Y3DPOS(real x, real y, real z);
real Z3DPOS(real x, real y, real z);
real X3DABS(real x, real y, real z);
real Y3DABS(real x, real y, real z);
real X3DREL(real x, real y, real z);
real Y3DREL(real x, real y, real z);
real X2DPOS(real x, real y);
real Y2DPOS(real x, real y);
void REL3PT(real x, real y, real z, real& xp, real& yp);
void GRFINI(real x1, real y1, real z1, real x2, real y2, real z2, real x3, real y3, real z3);
void GRFFIN();

// A user point in absolute coordinates. On a logarithmic axis a value that is
// not positive gives a coordinate that is not finite.
void POS3PT(real x, real y, real z, real& xa, real& ya, real& za);
// An absolute point in plot coordinates; y from the bottom of the page under
// PAGORG BOTT unless internal coordinates are on.
void ABS3PT(real x, real y, real z, real& xp, real& yp);
// The rows of the view matrix applied to (x, y, z, 1).
void QQGSC3(real x, real y, real z, real& xs, real& ys, real& zs, real& ws);
// 0 when the homogeneous point lies in the view volume, else 1.
int QQCSC3(real xs, real ys, real zs, real ws);
// Reports the points outside the 3-D axis scaling on the warning unit.
void CHKSC3(const real* x, const real* y, const real* z, int n);
// 1 after warning 27 when a logarithmic axis gets a value that is not positive.
int JQQLG3(const real* x, const real* y, const real* z, int n);
// Stores the scaling and the ranges of the data check.
void SETPA3(real xa, real xe, real ya, real ye, real za, real ze);
// Converts viewpoint, focus and light positions to absolute coordinates.
void SVUABS(real xa, real xe, real ya, real ye, real za, real ze);
// The view matrix of an eye looking at a focus.
void QQGMAT(const real* eye, const real* focus, real upAngle, real halfAngle, real front, real back,
            real (&matrix)[4][4]);

// Ends a plane that GRFINI left open, so that later 2-D drawing is no longer
// projected. Called where an axis system ends or a new one begins.
void closePlane3D();

}  // namespace vel
