#include "plots/curve_extras.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/arrows.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "graf3d/colour_plots.h"
#include "output/device_box.h"
#include "text/text_services.h"

namespace vel {

namespace {

// The Fortran-77 builds gather the polygon in two work arrays of this size.
constexpr int kShadedCurveLimit = 25000;

// A box nb x nh plot units centred at (px, py), in colour ncol, leaving the
// current colour as it was.
void centredBox(real px, real py, int nb, int nh, int ncol) {
  const int saved = VELGLB.currentColour;
  const real x1 = px - static_cast<real>(nb) / 2, y1 = py - static_cast<real>(nh) / 2;
  DBOX(x1, y1, x1 + static_cast<real>(nb), y1 + static_cast<real>(nh), ncol);
  SETCLR(saved);
}

}  // namespace

void SHDCRV(real* xray1, real* yray1, int n1, real* xray2, real* yray2, int n2) {
  VelGlobal& g = VELGLB;
  // Even a call refused below uses up its legend number.
  g.legendPatternOn = 1;
  if (g.shadedCurveCount < 1000000) ++g.shadedCurveCount;
  if (JQQLEV(2, 3, "SHDCRV") != 0) return;
  const int limit = kFortran77 ? kShadedCurveLimit : std::numeric_limits<int>::max();
  for (int v : {n1, n2}) {
    if (v < 0 || v > limit) {
      WARNI1(2, v);
      return;
    }
  }
  if (kFortran77 && n1 + n2 > limit) {
    WARNI1(2, n1 + n2);
    return;
  }
  if ((n1 > 0 && (!xray1 || !yray1)) || (n2 > 0 && (!xray2 || !yray2))) return;
  if (JQQLOG(xray1, yray1, n1) != 0 || JQQLOG(xray2, yray2, n2) != 0) return;
  SLEGND(legendEntryOf(LegendItem::Curve, g.shadedCurveCount));

  const long long n = static_cast<long long>(n1) + n2;
  if (n >= 3) {
    std::vector<real> px, py;
    try {
      px.resize(static_cast<size_t>(n));
      py.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      WARNI1(2, n1);
      return;
    }
    // Curve 1 forward, then curve 2 backward: one closed outline.
    for (int i = 0; i < n1; ++i) {
      px[i] = xray1[i];
      py[i] = yray1[i];
    }
    for (int i = 0; i < n2; ++i) {
      px[n1 + i] = xray2[n2 - 1 - i];
      py[n1 + i] = yray2[n2 - 1 - i];
    }
    const int count = static_cast<int>(n);
    CHKSCL(px.data(), py.data(), count);
    // A point that has no place on the page is left out of the outline.
    int m = 0;
    for (int i = 0; i < count; ++i) m += userPointPlaced(px[i], py[i], px[m], py[m]) ? 1 : 0;
    SCLPAX(0);
    if (g.areaOutlineOn == 1 && m >= 3) AREALX(px.data(), py.data(), m);
    if (g.patternType != 0 && m >= 3) DAREAF(px.data(), py.data(), m);
    SCLPAX(1);
  }
  int next = (g.shadedCurveCount + 1) % 30;
  if (next == 0) next = 30;
  SHDPAT(g.patternCycle[next - 1]);
}

void ERRBAR(real* xray, real* yray, real* e1ray, real* e2ray, int n) {
  VelGlobal& g = VELGLB;
  if (JQQLEV(2, 3, "ERRBAR") != 0) return;
  if (JQQVAL(n, 1, 32000) != 0) return;
  if (!xray || !yray || !e1ray || !e2ray) return;
  if (JQQLOG(xray, yray, n) != 0) return;
  g.internalCoordinatesOn = 1;
  CHKSCL(xray, yray, n);
  SCLPAX(0);
  const bool vertical = g.barTypeMode == 0;
  for (int i = 0; i < n; ++i) {
    // A value that is not a number has no place (CHKSCL has reported it):
    // its point is left out, and a bar to an end that is not a number.
    if (std::isnan(xray[i]) || std::isnan(yray[i])) continue;
    const int nx = NXPOSN(xray[i]), ny = NYPOSN(yray[i]);
    DSYMBL(g.symbolNumber, nx, ny);
    // Positions of values far off the axes reach the int limits: the ends
    // of the caps are taken in 64 bits and kept in the int range.
    const long long w = g.symbolSize / 3;
    const real v = vertical ? yray[i] : xray[i], lo = v - e1ray[i], hi = v + e2ray[i];
    if (std::isnan(lo) || std::isnan(hi)) continue;
    if (vertical) {
      const int y1 = NYPOSN(lo), y2 = NYPOSN(hi);
      const int left = clampInt(nx - w), right = clampInt(nx + w);
      LINEQQ(nx, y1, nx, y2);
      LINEQQ(left, y1, right, y1);
      LINEQQ(left, y2, right, y2);
    } else {
      const int x1 = NXPOSN(lo), x2 = NXPOSN(hi);
      const int top = clampInt(ny - w), bottom = clampInt(ny + w);
      LINEQQ(x1, ny, x2, ny);
      LINEQQ(x1, top, x1, bottom);
      LINEQQ(x2, top, x2, bottom);
    }
  }
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
}

void FIELD(real* xray1, real* yray1, real* xray2, real* yray2, int n, int ivec) {
  VelGlobal& g = VELGLB;
  if (JQQLEV(2, 3, "FIELD") != 0) return;
  if (n < 1) {
    WARNIN(2);
    return;
  }
  if (!xray1 || !yray1 || !xray2 || !yray2) return;
  g.internalCoordinatesOn = 1;
  SCLPAX(0);
  for (int i = 0; i < n; ++i) {
    const real x[2] = {xray1[i], xray2[i]}, y[2] = {yray1[i], yray2[i]};
    // A vector touching a value its logarithmic axis cannot show is left
    // out; the warning names this routine, not the arrow drawn before.
    setField(g.routineName, "FIELD");
    if (JQQLOG(x, y, 2) != 0) continue;
    CHKSCL(x, y, 2);
    real px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    if (!userPointPlaced(x[0], y[0], px1, py1) || !userPointPlaced(x[1], y[1], px2, py2)) continue;
    VECTOR(nint(px1), nint(py1), nint(px2), nint(py2), ivec);
  }
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
}

void POINT(int nx, int ny, int nb, int nh, int ncol) {
  if (JQQLEV(1, 3, "POINT") != 0) return;
  centredBox(static_cast<real>(nx), static_cast<real>(JQQYVL(ny)), nb, nh, ncol);
}

void POINTX(real x, real y, int nb, int nh, int ncol) {
  const VelGlobal& g = VELGLB;
  if (JQQLEV(2, 3, "POINTX") != 0) return;
  // The linear formula on purpose: no logarithm, polar or map conversion.
  const real px = g.mappingOriginX + g.axisScaleX * (x - g.axisStartX);
  const real py = g.mappingOriginY - g.axisScaleY * (y - g.axisStartY);
  SCLPAX(0);
  centredBox(px, py, nb, nh, ncol);
  SCLPAX(1);
}

void RLPOIN(real x, real y, int nb, int nh, int ncol) {
  VelGlobal& g = VELGLB;
  if (JQQLEV(2, 3, "RLPOIN") != 0) return;
  int outside = 0;
  CKPKT2(x, y, outside);
  if (outside != 0) return;
  SCLPAX(0);
  g.internalCoordinatesOn = 1;
  const real px = XPOSN(x), py = YPOSN(y);
  centredBox(px, py, nb, nh, ncol);
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
}

}  // namespace vel
