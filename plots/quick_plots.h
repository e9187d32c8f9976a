// Complete plots in one call, for a quick look at data: a curve, a scatter
// plot, a pie chart and a bar chart. Each opens the plot when the
// application has not, scales the axes from the data and ends the plot.
#pragma once

#include "control/types.h"

namespace vel {

void QPLOT(real* xray, real* yray, int n);
void QPLSCA(real* xray, real* yray, int n);
void QPLPIE(real* xray, int n);
void QPLBAR(real* xray, int n);

// The quick plots of matrices: a colour plot, a surface and contour lines.
void QPLCLR(real* zmat, int n, int m);
void QPLSUR(real* zmat, int n, int m);
void QPLCON(real* zmat, int n, int m, int nlev);

}  // namespace vel
