// Automatic scaling of axes from a data range (SETSCL, GSCALE) and the
// settings of the axis system as a whole.
#pragma once

#include <string>

#include "control/types.h"

namespace vel {

// Replaces start, end, first label and step of axis iaxis (1 X, 2 Y, 3 Z) by
// an automatic scaling while SETSCL stored a data range for it. No level check.
void GSCALE(real& a, real& e, real& or_, real& step, int iaxis);

// The start, end, first label and step of one axis as an axis-system routine
// receives them from its caller.
struct AxisValues {
  real a, e, o, step;
};
// GSCALE on v: the scaling the axis-system routine works with.
void scaleAxis(AxisValues& v, int iaxis);
// Hands the automatic scaling of axis iaxis back to the caller's variables
// while SETSCL stored a data range for it; an axis without one is not
// written, and neither is a variable in read-only memory (a constant).
void handBackScaling(const AxisValues& v, int iaxis, real& a, real& e, real& o, real& step);

// Stores value into ix, iy, iz when the first three characters of the axis
// string contain X, Y or Z (any case).
void GAXSOP(FStr cax, int value, int& ix, int& iy, int& iz);
// The axes an axis string names, as GAXSOP reads it: bit 0 X, 1 Y, 2 Z.
int namedAxes(FStr cax);
// The first three characters of a string, upper-cased and blank-padded: the
// form in which "BAR", "PIE", "RES" ... are recognised in axis strings.
std::string key3(FStr s);

void SETSCL(real* xray, int n, FStr cax);
void SCALE(FStr copt, FStr cax);
void AXSSCL(FStr copt, FStr cax);
void NEGLOG(real e);
void AXSLEN(int nx, int ny);
void AXSPOS(int nx, int ny);
void AXSORG(int nx, int ny);
void AXSTYP(FStr copt);
void CENTER();
void NOGRAF();
void AX2GRF();
void GRACE(int ngra);
void SETGRF(FStr c1, FStr c2, FStr c3, FStr c4);

}  // namespace vel
