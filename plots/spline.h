// Interpolating B-splines with not-a-knot end conditions, fitted by
// collocation: the public routines SPLMOD and SPLINE and the kernel that
// CURVE's spline modes draw through (BSPLLX, declared in plots/curve.h).
//
// Kernel arrays are 1-based in the classic way: the pointers passed point to
// element 1. The state the recurrence and the interval search keep from one
// call to the next belongs to the caller, one state per spline.
#pragma once

#include "control/types.h"

namespace vel {

void SPLMOD(int nord, int npts);
void SPLINE(real* xray, real* yray, int n, real* xspl, real* yspl, int& nspl);

// Largest number of reals the collocation needs: (2k + 1) x N of them.
constexpr int kSplineWorkSize = 1000;

struct SplineState {
  int j = 1;            // order the B-spline values were raised to (BSPLVB)
  real deltal[20] = {};
  real deltar[20] = {};
  int ilo = 1;          // interval found last (INTERV)
};

void SPNAK(const real* tau, int n, int k, real* t);
void SPLINT(const real* tau, const real* gtau, const real* t, int n, int k, real* q, real* bcoef, int& iflag,
            SplineState& s);
void BSPLVB(const real* t, int jhigh, int index, real x, int left, real* biatx, SplineState& s);
void BANFAC(real* w, int nroww, int nrow, int nbandl, int nbandu, int& iflag);
void BANSLV(const real* w, int nroww, int nrow, int nbandl, int nbandu, real* b);
real BVALUE(const real* t, const real* bcoef, int n, int k, real x, int jderiv, SplineState& s);
void INTERV(const real* xt, int lxt, real x, int& left, int& mflag, SplineState& s);

}  // namespace vel
