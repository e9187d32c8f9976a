#include "output/dispatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "control/velglb.h"
#include "output/cgm.h"
#include "output/hpgl.h"
#include "output/java.h"
#include "output/metafile.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/svg.h"
#include "output/tektronix.h"
#include "output/wmf.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// The last converted point of the raster and Java devices, whose drivers draw
// whole segments. Only one device is active per plot.
int lastX = 0;
int lastY = 0;

inline int rnd(real v) { return roundHalfUp(v); }

// The 1-based terminal coordinate of a device value; the largest int stays
// (the encoder clamps it anyway) instead of overflowing.
inline int oneBased(int v) { return v < std::numeric_limits<int>::max() ? v + 1 : v; }

}  // namespace

bool pageTurnedOnPaper() {
  const VelGlobal& g = VELGLB;
  return g.pageExtentX > g.pageExtentY && g.pageRotationMode != 2;
}

void XJDRAW(real x, real y, int pen) {
  VelGlobal& g = VELGLB;
  ++g.vectorCount;

  const int code = g.deviceCode;
  const real d = g.deviceScale;
  const real px = static_cast<real>(g.pageExtentX);
  const real py = static_cast<real>(g.pageExtentY);
  const bool portrait = g.pageRotationMode == 1;

  if (code < 101) {  // X11 windows
    if (portrait)
      QQWDRW(rnd(d * y), rnd(d * (px - x)), pen);
    else
      QQWDRW(rnd(d * x), rnd(d * y), pen);
  } else if (code < 201) {  // terminals and Tektronix files
    if (code == 161) {
      if (px > py)
        DTDR12(rnd(d * x), rnd(d * (py - y)), pen);
      else
        DTDR12(rnd(d * y), rnd(d * x), pen);
    } else if (portrait) {
      DTDRAW(oneBased(rnd(d * y)), oneBased(rnd(d * x)), pen);
    } else {
      DTDRAW(oneBased(rnd(d * x)), oneBased(rnd(d * (py - y))), pen);
    }
  } else if (code < 301) {
    const real offset = g.metafileOffsetX;
    if (code == 201 || code == 250 || code == 211) {
      real X = portrait ? d * (y + offset) : d * (x + offset);
      real Y = portrait ? d * x : d * (py - y);
      if (code == 211)
        DRWCGM(X, Y, pen);
      else
        metafilePoint(X, Y, pen);
    } else if (code == 221) {
      if (portrait)
        QQWMF4(rnd(d * y), rnd(d * (px - x)), pen);
      else
        QQWMF4(rnd(d * x), rnd(d * y), pen);
    }
  } else if (code < 401) {  // printer language; the rotation is not consulted
    printerPoint(rnd(d * x), rnd(d * y), pen);
  } else if (code < 501) {
    if (code == 401) {
      if (portrait)
        hpglPoint(rnd(d * y), rnd(d * x), pen);
      else
        hpglPoint(rnd(d * x), rnd(d * (py - y)), pen);
    } else if (px > py) {
      hpglPoint(rnd(d * x), rnd(d * (py - y)), pen);
    } else {
      hpglPoint(rnd(d * (py - y)), rnd(d * (px - x)), pen);
    }
  } else if (code < 601) {  // PostScript, EPS and PDF turn every landscape page
    const bool turned = pageTurnedOnPaper();
    real X = turned ? d * y : d * x;
    real Y = turned ? d * x : d * (py - y);
    if (code == 511)
      QQPDF2(X, Y, pen);
    else
      DRWPSC(X, Y, pen);
  } else if (code < 702) {  // raster devices and Java draw whole segments
    int X = portrait ? rnd(d * y) : rnd(d * x);
    int Y = portrait ? rnd(d * (px - x)) : rnd(d * y);
    if (pen == 2) {
      if (code == 701)
        javaLine(lastX, lastY, X, Y);
      else
        QQVLIN(lastX, lastY, X, Y);
    }
    lastX = X;
    lastY = Y;
  } else if (code == 801) {
    if (portrait)
      QQSVG2(d * y, d * (px - x), pen);
    else
      QQSVG2(d * x, d * y, pen);
  }
}

void penArea(const PenArea* area) {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const bool vector = code >= 501 && code <= 600;
  if (!vector && code != 801) return;
  if (area == nullptr) {
    if (vector) {
      if (code == 511) pdfPenArea(nullptr); else psPenArea(nullptr);
    } else {
      svgPenArea(nullptr);
    }
    return;
  }
  // The corners, or the centre and a point on the circle, as XJDRAW converts them.
  const real d = g.deviceScale;
  const real px = static_cast<real>(g.pageExtentX), py = static_cast<real>(g.pageExtentY);
  const bool turned = vector && pageTurnedOnPaper();
  auto convert = [&](real x, real y, real& X, real& Y) {
    if (vector) {
      X = turned ? d * y : d * x;
      Y = turned ? d * x : d * (py - y);
    } else if (g.pageRotationMode == 1) {
      X = d * y;
      Y = d * (px - x);
    } else {
      X = d * x;
      Y = d * y;
    }
  };
  PenArea a{};
  a.circle = area->circle;
  if (area->corners > 0) {
    // A polygon: its corners, bounded by the box of them.
    const int n = std::min(area->corners, kPenAreaCorners);
    a.corners = n;
    for (int i = 0; i < n; ++i) {
      convert(area->px[i], area->py[i], a.px[i], a.py[i]);
      if (!(std::isfinite(a.px[i]) && std::isfinite(a.py[i]))) return;
    }
    a.x0 = *std::min_element(a.px, a.px + n);
    a.x1 = *std::max_element(a.px, a.px + n);
    a.y0 = *std::min_element(a.py, a.py + n);
    a.y1 = *std::max_element(a.py, a.py + n);
  } else {
    const real xs[2] = {area->x0, area->circle ? area->x0 + area->x1 : area->x1};
    const real ys[2] = {area->y0, area->circle ? area->y0 : area->y1};
    real X[2], Y[2];
    for (int i = 0; i < 2; ++i) convert(xs[i], ys[i], X[i], Y[i]);
    if (area->circle) {
      a.x0 = X[0];
      a.y0 = Y[0];
      a.x1 = std::fabs(d * area->x1);
    } else {
      a.x0 = std::fmin(X[0], X[1]);
      a.x1 = std::fmax(X[0], X[1]);
      a.y0 = std::fmin(Y[0], Y[1]);
      a.y1 = std::fmax(Y[0], Y[1]);
    }
  }
  if (!(std::isfinite(a.x0) && std::isfinite(a.y0) && std::isfinite(a.x1) && std::isfinite(a.y1))) return;
  // A window moved far beyond the page by a huge origin or scale is cut to
  // the page's neighbourhood: renderers refuse a clip path of such numbers.
  // The page itself may be of any size in the device's units: PostScript
  // draws a page of many plot units in as many units and scales it down.
  real pw = 0, ph = 0;
  convert(static_cast<real>(g.pageExtentX), 0, pw, ph);
  real qw = 0, qh = 0;
  convert(0, static_cast<real>(g.pageExtentY), qw, qh);
  const double w = std::max(std::fabs(pw), std::fabs(qw)), h = std::max(std::fabs(ph), std::fabs(qh));
  if (!keepNearPage(a, w, h)) return;
  if (vector) {
    if (code == 511) pdfPenArea(&a); else psPenArea(&a);
  } else {
    svgPenArea(&a);
  }
}

void XJPOLY(const real* x, const real* y, int n) {
  VelGlobal& g = VELGLB;
  const bool wmf = g.deviceCode == 221;
  const real d = g.deviceScale;
  const real px = static_cast<real>(g.pageExtentX);
  if (wmf)
    QQWMF6(n, 0, 1);
  else
    QQWPOL(n, 0, 1);
  for (int i = 0; i < n; ++i) {
    real xp = x[i] + static_cast<real>(g.originX);
    real yp = y[i] + static_cast<real>(g.originY);
    int X = g.pageRotationMode == 1 ? rnd(d * yp) : rnd(d * xp);
    int Y = g.pageRotationMode == 1 ? rnd(d * (px - xp)) : rnd(d * yp);
    if (wmf)
      QQWMF6(X, Y, 2);
    else
      QQWPOL(X, Y, 2);
  }
  if (wmf)
    QQWMF6(0, 0, 9);
  else
    QQWPOL(0, 0, 9);
}

}  // namespace vel
