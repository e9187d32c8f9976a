#include "draw/rectangles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/figure_settings.h"
#include "draw/polyline.h"
#include "output/device_box.h"

namespace vel {

namespace {

// Steps per quarter circle of a rounded corner, at most.
constexpr int kMaxCornerSteps = 400;
// Outline points: four corners of at most K + 2 points, the first point and
// its repetition.
constexpr int kMaxRoundedPoints = 4 * kMaxCornerSteps + 40;

int saturated(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The rounded outline from the upper end of the left side, clockwise on the
// page; the corners are quarter circles of radius rc in k steps.
void roundedRectangle(int nx, int ny, int nw, int nh, real rc, int k) {
  const VelGlobal& g = VELGLB;
  real x[kMaxRoundedPoints];
  real y[kMaxRoundedPoints];
  const real left = static_cast<real>(nx);
  const real top = static_cast<real>(JQQYVL(ny));
  const real right = left + static_cast<real>(nw) - 1;
  const real bottom = top + static_cast<real>(nh) - 1;
  const real cx[4] = {left + rc, right - rc, right - rc, left + rc};
  const real cy[4] = {top + rc, top + rc, bottom - rc, bottom - rc};
  const real pi = g.pi;
  const real half = static_cast<real>(0.5);
  const real dt = pi * half / static_cast<real>(k);

  int n = 0;
  x[n] = left;
  y[n++] = top + rc;
  for (int j = 0; j < 4; ++j) {
    const real e = pi * (1 - static_cast<real>(j + 1) * half);
    real t = pi * (1 - static_cast<real>(j) * half);
    // One point per step while t has not passed the end; the array bounds
    // the loop whatever the rounding.
    do {
      x[n] = cx[j] + rc * std::cos(t);
      y[n++] = cy[j] - rc * std::sin(t);
      t -= dt;
    } while (t >= e && n < kMaxRoundedPoints - 10);
    x[n] = cx[j] + rc * std::cos(e);
    y[n++] = cy[j] - rc * std::sin(e);
  }
  x[n] = x[0];
  y[n++] = y[0];

  if (g.areaOutlineOn == 1) {
    STRTQQ(x[0], y[0]);
    for (int i = 1; i < n; ++i) CONNQQ(x[i], y[i]);
  }
  if (g.patternType != 0) DAREAF(x, y, n);
}

// RLREC and RLRND: the rectangle in plot units (the corner rounded to the
// nearest integer, the sizes from the scaling, or from the radius factor on
// polar axes), drawn with the axis system's clipping and without a second
// page-origin mirror. A value that is not a number draws nothing.
template <class Draw>
void inUserCoordinates(real x, real y, real w, real h, Draw draw) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
  const real xs[2] = {x, x + w};
  const real ys[2] = {y, y - h};
  if (JQQLOG(xs, ys, 2) != 0) return;
  CHKSCL(&x, &y, 1);
  VelGlobal& g = VELGLB;
  g.internalCoordinatesOn = 1;
  SCLPAX(0);
  real px, py, dw, dh;
  QQPOS2(x, y, px, py);
  if (g.axisSystemKind == 1) {
    dw = g.axisScaleX * w;
    dh = g.axisScaleX * h;
  } else {
    real qx, qy;
    QQPOS2(x + w, y - h, qx, qy);
    dw = qx - px;
    dh = qy - py;
  }
  const real half = static_cast<real>(0.5);
  if (std::isfinite(px) && std::isfinite(py) && std::isfinite(dw) && std::isfinite(dh)) {
    // The rectangle reaches from the corner towards (x + w, y - h) wherever
    // that lies on the page: leftwards on a reversed X axis or for a negative
    // width, upwards on a reversed Y axis or for a negative height. Polar
    // axes have no such corner: their sizes are lengths, drawn rightwards
    // and downwards as they always were.
    const int nw = truncInt(std::fabs(dw) + half), nh = truncInt(std::fabs(dh) + half);
    const long long nx = nint(px), ny = nint(py);
    const bool polar = g.axisSystemKind == 1;
    draw(saturated(!polar && dw < 0 && nw > 0 ? nx - nw + 1 : nx),
         saturated(!polar && dh < 0 && nh > 0 ? ny - nh + 1 : ny), nw, nh);
  }
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
}

}  // namespace

void RECTAN(int nx, int ny, int nw, int nh) {
  if (JQQLEV(1, 3, "RECTAN") != 0) return;
  if (nw == 0 || nh == 0) {
    WARNIN(2);
    return;
  }
  const int x2 = saturated(static_cast<long long>(nx) + nw - 1);
  const int y2 = saturated(static_cast<long long>(ny) + nh - 1);
  int x[4] = {nx, x2, x2, nx};
  int y[4] = {ny, ny, y2, y2};
  AREAF(x, y, 4);
}

void RNDREC(int nx, int ny, int nw, int nh, int iopt) {
  if (JQQLEV(1, 3, "RNDREC") != 0) return;
  int bad = JQQVAL(nw, 1, 32000);
  bad += JQQVAL(nh, 1, 32000);
  bad += JQQVAL(iopt, 0, 9);
  if (bad != 0) return;
  if (iopt == 0) {
    RECTAN(nx, ny, nw, nh);
    return;
  }
  const real half = static_cast<real>(0.5);
  const real o = static_cast<real>(iopt);
  const real rc = std::min(static_cast<real>(nw) * half * o / 9, static_cast<real>(nh) * half * o / 9);
  const int k = std::min(truncInt(VELGLB.pi * rc * half / arcPieceLength()), kMaxCornerSteps);
  if (k < 4) {
    RECTAN(nx, ny, nw, nh);  // corners too small to show
    return;
  }
  roundedRectangle(nx, ny, nw, nh, rc, k);
}

void RLREC(real x, real y, real w, real h) {
  if (JQQLEV(2, 3, "RLREC") != 0) return;
  inUserCoordinates(x, y, w, h, [](int nx, int ny, int nw, int nh) { RECTAN(nx, ny, nw, nh); });
}

void RLRND(real x, real y, real w, real h, int iopt) {
  if (JQQLEV(2, 3, "RLRND") != 0) return;
  inUserCoordinates(x, y, w, h, [iopt](int nx, int ny, int nw, int nh) { RNDREC(nx, ny, nw, nh, iopt); });
}

void RECFLL(int nx, int ny, int nw, int nh, int colour) {
  if (JQQLEV(1, 3, "RECFLL") != 0) return;
  if (colour < 0) {
    WARNI1(2, colour);
    return;
  }
  const int remembered = VELGLB.currentColour;
  const real x = static_cast<real>(nx);
  const real y = static_cast<real>(wideYValue(ny));
  DBOX(x, y, x + static_cast<real>(nw) - 1, y + static_cast<real>(nh) - 1, colour);
  SETCLR(remembered);
}

}  // namespace vel
