// Bar graphs: bar sets in the current axis system, vertical or horizontal,
// flat or seen in depth, grouped side by side, with value labels, and the
// settings they are drawn with.
#pragma once

#include "control/types.h"

namespace vel {

void BARS(real* xray, real* y1ray, real* y2ray, int n);
void VBARS(real* xray, real* y1ray, real* y2ray, int n);
void HBARS(real* y1ray, real* y2ray, real* xray, int n);

void BARTYP(FStr ctyp);
void BARWTH(real xf);
void BARMOD(FStr cmode, FStr copt);
void BARGRP(int ngrp, real gap);
void BAROPT(real xf, real angle);
void BARCLR(int ic1, int ic2, int ic3);
void BARBOR(int ic);
void BARPOS(FStr copt);
void CHNBAR(FStr copt);

// The end of an axis system or of a plot: the next bar set starts a group,
// the 3-D bars drawn so far are forgotten, and curves and bar sets take
// their legend entries from 1 again.
void endBarSets();
// A cleared page: the 3-D bars drawn so far are forgotten (a later set does
// not draw them again).
void forgetDrawnBars();

}  // namespace vel
