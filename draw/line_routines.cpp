#include "draw/line_routines.h"

#include <algorithm>

#include "axes/axis_services.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/polyline.h"
#include "draw/stroke.h"

namespace vel {

namespace {

// A user point ready to be drawn: refused on a logarithmic axis when not
// positive, reported when outside the scaling, converted to plot units.
bool userPoint(real x, real y, real& xp, real& yp) {
  if (JQQLOG(&x, &y, 1) != 0) return false;
  CHKSCL(&x, &y, 1);
  QQPOS2(x, y, xp, yp);
  return true;
}

void clipToPage() {
  VelGlobal& g = VELGLB;
  g.clipXMin = 0;
  g.clipYMin = 0;
  g.clipXMax = g.pageExtentX;
  g.clipYMax = g.pageExtentY;
}

}  // namespace

void RLINE(real x1, real y1, real x2, real y2) {
  if (JQQLEV(2, 3, "RLINE") != 0) return;
  const real x[2] = {x1, x2};
  const real y[2] = {y1, y2};
  if (JQQLOG(x, y, 2) != 0) return;
  CHKSCL(x, y, 2);
  SCLPAX(0);
  real px1, py1, px2, py2;
  QQPOS2(x1, y1, px1, py1);
  QQPOS2(x2, y2, px2, py2);
  STRTQQ(px1, py1);
  CONNQQ(px2, py2);
  SCLPAX(1);
}

void RLSTRT(real x, real y) {
  if (JQQLEV(2, 3, "RLSTRT") != 0) return;
  real xp, yp;
  if (userPoint(x, y, xp, yp)) STRTQQ(xp, yp);
}

void RLCONN(real x, real y) {
  if (JQQLEV(2, 3, "RLCONN") != 0) return;
  real xp, yp;
  if (userPoint(x, y, xp, yp)) CONNQQ(xp, yp);
}

void STRTPT(real x, real y) {
  if (CHKINI("STRTPT") != 0) return;
  STRTQQ(x, realYValue(y));
}

void CONNPT(real x, real y) {
  if (CHKINI("CONNPT") != 0) return;
  CONNQQ(x, realYValue(y));
}

void XMOVE(real x, real y) { QQMOVE(x, realYValue(y)); }

void XDRAW(real x, real y) { QQDRAW(x, realYValue(y)); }

void XPOLYL(real* x, real* y, int n) {
  if (n < 2) return;
  QQMOVE(x[0], y[0]);
  for (int i = 1; i < n; ++i) QQDRAW(x[i], y[i]);
  QQDRAW(x[0], y[0]);
}

void CLPWIN(int nx, int ny, int nw, int nh) {
  if (CHKINI("CLPWIN") != 0) return;
  VelGlobal& g = VELGLB;
  // The window hangs down from its upper edge on the page, whichever corner
  // the application counts y from; the checks are made on the page.
  const long long top = wideYValue(ny);
  if (nx < 0 || ny < 0 || top < 0) {
    WARNI1(2, nx < 0 || ny < 0 ? std::min(nx, ny) : ny);
    return;
  }
  if (nw <= 0 || nh <= 0) {
    WARNI1(2, std::min(nw, nh));
    return;
  }
  if (static_cast<long long>(nx) + nw - 1 > g.pageExtentX || top + nh - 1 > g.pageExtentY) {
    WARNIN(2);
    return;
  }
  QQSTRK();
  g.clipBorderMode = 1;
  g.clipXMin = nx;
  g.clipXMax = nx + nw - 1;
  g.clipYMin = static_cast<int>(top);
  g.clipYMax = static_cast<int>(top + nh - 1);
}

void CLPBOR(FStr copt) {
  if (JQQLEV(2, 3, "CLPBOR") != 0) return;
  VelGlobal& g = VELGLB;
  const int i = lookupKeyword("PAGE+AXIS", copt);
  g.clipBorderMode = 0;
  if (i == 1) {
    QQSTRK();
    g.circleClipOn = 0;
    clipToPage();
  } else if (i == 2) {
    SCLPAX(0);
    // The plotting routines' own switches leave this window alone until the
    // axis system ends.
    g.clipBorderMode = 2;
  }
}

void CLPMOD(FStr copt) {
  if (CHKINI("CLPMOD") != 0) return;
  const int i = lookupKeyword("AUTO+NONE+CIRC+RECT", copt);
  if (i != 0) VELGLB.clipMode = i - 1;
}

void NOCLIP() {
  if (CHKINI("NOCLIP") != 0) return;
  VELGLB.clipMode = 1;
}

void GETCLP(int& nx, int& ny, int& nw, int& nh) {
  if (CHKINI("GETCLP") != 0) return;
  const VelGlobal& g = VELGLB;
  nx = g.clipXMin;
  ny = JQQYVL(g.clipYMin);
  nw = clampInt(static_cast<long long>(g.clipXMax) - g.clipXMin + 1);
  nh = clampInt(static_cast<long long>(g.clipYMax) - g.clipYMin + 1);
}

}  // namespace vel
