// Contour lines of a matrix on a rectangular grid, and the settings of the
// labels along them.
#pragma once

#include "contour/grid_tracer.h"
#include "control/types.h"

namespace vel {

void CONTUR(real* x, int n, real* y, int m, real* z, real zlev);
void CONMAT(real* zmat, int n, int m, real zlev);
void CONANG(real xang);
void CONGAP(real xfac);
void CONMOD(real xfac, real xquot);
void CONLAB(FStr cstr);

// Traces every line of level zlev through the contour pen and flushes it at
// the end. The mask is cleared here; it may throw std::bad_alloc when it
// cannot be sized for the grid.
void CONTU1(const real* x, int n, const real* y, int m, const real* z, real zlev, VisitedEdgeMask& mask);

// The sink of the tracer that hands every crossing to the contour pen.
struct ContourPenSink {
  void startLine();
  void point(real x1, real y1, real z1, real x2, real y2, real z2);
};

}  // namespace vel
