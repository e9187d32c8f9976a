// Data curves in the current axis system: the ways of joining the points,
// symbols on every n-th point, thick curves in passes, gaps, and the
// automatic attributes of successive curves.
#pragma once

#include "control/types.h"

namespace vel {

void CURVE(real* xray, real* yray, int n);

void POLCRV(FStr copt);
void CHNCRV(FStr copt);
void INCCRV(int ncrv);
void INCMRK(int nmrk);
void MARKER(int nsym);
void THKCRV(int nthk);
void GAPCRV(real xgap);
void GETSYM(int& nsym, int& nhsym);

// Advances the automatic attributes to the next cycle entry (and symbol, and
// legend entry) unless the current group has just started.
void CHNATT();

// Thick curves are drawn in passes shifted sideways by 0, +1, -1, +2, ...
// units: the number of passes (at least 1), the start of pass p (1-based:
// its offset, and the dash pattern from its beginning) and the end of all
// passes (no offset).
int curvePassCount();
void beginCurvePass(int p);
void endCurvePasses();

// The interpolating spline of the SPLINE and PSPLINE modes through n user
// points, drawn with the current pen.
void BSPLLX(const real* xray, const real* yray, int n);

}  // namespace vel
