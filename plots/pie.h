// Pie charts: one segment per data value, flat or as 3-D slices, exploded
// segments, labels with connecting vectors, legend entries and shields; the
// single sector PIE; the pie settings; and the two segment hooks that an
// application replaces by routines of its own.
#pragma once

#include "control/types.h"

namespace vel {

void PIEGRF(FStr cbuf, int nlin, real* xray, int nseg);
void PIE(int nxm, int nym, int nr, real alpha, real beta);

// The segment hooks as the library delivers them: they return at once. The
// chart calls them through their exported names, so that routines of the
// same names in the application take their place.
void MYPIE(int& iseg, real& xdat, real& xperc, int& nrad, int& noff, real& angle, int& nvy, int& idrw, int& iann);
void USRPIE(int& iseg, real& xdat, real& xperc, int& nrad, int& noff, real& angle, int& nvy, int& idrw, int& iann);

void PIETYP(FStr ctyp);
void PIEOPT(real xf, real angle);
void PIECLR(int* nc1, int* nc2, int n);
void PIEBOR(int ic);
void PIEEXP();
void PIELAB(FStr clab, FStr copt);
void PIEVEC(int ivec, FStr copt);
void CHNPIE(FStr copt);

// The chart of PIEGRF inside its hidden axis system; total is the sum of
// the absolute values.
void QQPIE0(FStr cbuf, int nlin, const real* xray, int nseg, double total);
// Visible side wall of a 3-D slice between the angles a1 and a2 (degrees).
void QQPIE1(int nx, int ny, int na, int nb, int nh, real a1, real a2);
// Cut faces of an exploded 3-D slice that face the viewer.
void QQPIE2(int nx, int ny, int na, int nb, int nh, real a1, real a2);
// Start and end angles of 3-D slices whose areas on the page are
// proportional to the data, and the order to take the segments in: from
// the back of the pie to its front by their middle directions.
void QQPIE3(const real* x, real* start, real* end, real* key, real* order, int n, double total);

}  // namespace vel
