#include "contour/contour_label_pen.h"

#include <cmath>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "text/messages.h"
#include "text/number_output.h"
#include "text/text_settings.h"

namespace vel {

namespace {

constexpr int kStretchPoints = 500;
constexpr real kHalfPi = static_cast<real>(1.57079635);

// The pen's state between calls; it persists from line to line and from
// call to call (the direction of the last segment included).
struct PenState {
  real xst = 0, yst = 0;    // last point received
  real xpath = 0;           // arc since the line start or the last label; chord while collecting
  real xxdis = 100;         // arc needed before a stretch may be collected
  int ispace = 0;           // 1 while a stretch is collected
  real xstang = 0;          // direction of the previous segment, degrees
  real xst1 = 0, yst1 = 0;  // start of the stretch
  real xpath1 = 0;          // arc of the stretch
  int nray = 0;             // points in the stretch buffer
  real bx[kStretchPoints], by[kStretchPoints];
  ContourPolygonStore* polygons = nullptr;
};

PenState pen;

// Direction in degrees (-90..90, y of plot coordinates pointing down) of the
// vector (dx, dy); upwards when dx is about zero.
real directionDegrees(real dx, real dy) {
  const real a = std::fabs(dx) <= VELGLB.epsilon ? kHalfPi : -std::atan(dy / dx);
  return a * static_cast<real>(180) / static_cast<real>(3.1415927);
}

void drawStretch() {
  for (int i = 0; i < pen.nray; ++i) CONNQQ(pen.bx[i], pen.by[i]);
  pen.nray = 0;
}

// Writes the label into the gap from G to E (plot coordinates, the chord of
// the stretch).
void writeLabel(real gx, real gy, real ex, real ey, real c) {
  VelGlobal& g = VELGLB;
  const real dx = ex - gx, dy = ey - gy;
  const int angle = nint(directionDegrees(dx, dy));
  ANGLE(angle);
  const real ll = g.contourLabelLength, lg = g.contourLabelGapLength;
  const real g2 = (lg + c - ll) / 2;
  const real h = static_cast<real>(g.characterHeight);
  const real a = static_cast<real>(angle) * static_cast<real>(3.1415927) / static_cast<real>(180);
  const real sa = std::sin(a), ca = std::cos(a);
  real nx, ny;
  if (std::fabs(dx) < g.epsilon) {
    nx = gx - h / 2;
    ny = dy < 0 ? gy - g2 : ey - g2;
  } else {
    const real bx = (dx > 0 ? gx : ex) + g2 * ca, by = (dx > 0 ? gy : ey) - g2 * sa;
    nx = bx - (h / 2) * sa;
    ny = by - (h / 2) * ca;
  }
  const int ncold = g.currentColour;
  const bool coloured = g.contourLabelColour != -1;
  if (coloured) SETCLR(g.contourLabelColour);
  g.contourLabelOn = 1;
  if (g.contourUserLabelsOn == 1)
    QQMESS(FStr(g.contourLabelText, 20), truncInt(nx), truncInt(ny));
  else
    DNUMQQ(g.contourLevel, g.contourLabelDigits, truncInt(nx), truncInt(ny));
  g.contourLabelOn = 0;
  if (coloured) SETCLR(ncold);
}

// The stretch is long enough: the line is drawn up to the gap, the label
// written (unless this pass only cuts the gaps), and the line taken up again
// after the gap.
void placeLabel() {
  const VelGlobal& g = VELGLB;
  const real ll = g.contourLabelLength, m = g.contourLabelMargin;
  const int n = pen.nray;
  int i1 = 0, i2 = n;
  for (int i = 1; i <= n; ++i) {
    const real d = std::hypot(pen.bx[i - 1] - pen.xst1, pen.by[i - 1] - pen.yst1);
    if (d < m * ll) {
      CONNQQ(pen.bx[i - 1], pen.by[i - 1]);
      i1 = i;
    } else if (d >= (m + 1) * ll) {
      i2 = i;
      break;
    }
  }
  const real gx = i1 == 0 ? pen.xst1 : pen.bx[i1 - 1], gy = i1 == 0 ? pen.yst1 : pen.by[i1 - 1];
  const real ex = pen.bx[i2 - 1], ey = pen.by[i2 - 1];
  const real c = std::hypot(ex - gx, ey - gy);
  const real ux = c > 0 ? (ex - gx) / c : 0, uy = c > 0 ? (ey - gy) / c : 0;
  CONNQQ(gx + ux * (c - ll) / 2, gy + uy * (c - ll) / 2);
  if (g.contourLabelMode != 3) writeLabel(gx, gy, ex, ey, c);
  STRTQQ(gx + ux * (c + ll) / 2, gy + uy * (c + ll) / 2);
  for (int i = i2; i <= n; ++i) CONNQQ(pen.bx[i - 1], pen.by[i - 1]);
  pen.nray = 0;
  pen.ispace = 0;
  pen.xpath = 0;
}

// Adds (x, y), reached by a segment of length dd, to the stretch.
void collect(real x, real y, real dd) {
  const VelGlobal& g = VELGLB;
  if (pen.nray == kStretchPoints) {
    // A full buffer is drawn unlabelled with the new point, and collecting
    // starts again there, as after a stretch that turned too much.
    drawStretch();
    CONNQQ(x, y);
    pen.xpath1 = 0;
    pen.xst1 = x;
    pen.yst1 = y;
    return;
  }
  pen.bx[pen.nray] = x;
  pen.by[pen.nray] = y;
  ++pen.nray;
  const real chord = std::hypot(x - pen.xst1, y - pen.yst1);
  pen.xpath = chord;
  const real ll = g.contourLabelLength, m = g.contourLabelMargin;
  if (chord < ll * (2 * m + 1)) {
    pen.xpath1 += dd;
    if (pen.xpath1 > chord * g.contourLabelArcRatio) {
      drawStretch();
      pen.xpath1 = 0;
      pen.xst1 = x;
      pen.yst1 = y;
    }
  } else if (pen.nray == 1) {
    CONNQQ(x, y);
    pen.nray = 0;
    pen.xpath1 = 0;
    pen.xst1 = x;
    pen.yst1 = y;
  } else {
    placeLabel();
  }
}

void polygonStep(real x, real y) {
  VelGlobal& g = VELGLB;
  if (g.contourPenState == 4) return;  // the level's polygons are filled by their collector
  ContourPolygonStore* s = pen.polygons;
  if (g.contourPenState == 3) {
    g.contourPenState = 2;
    if (s) s->start.push_back(s->x.size());
  }
  if (!s || s->start.empty()) return;
  real xp = x, yp = y;
  if (!s->userCoordinates) QQPOS2(x, y, xp, yp);
  s->x.push_back(xp);
  s->y.push_back(yp);
  ++g.contourPointCount;
}

}  // namespace

void setContourPolygonStore(ContourPolygonStore* store) { pen.polygons = store; }

void prepareContourLevel(real zlev) {
  VelGlobal& g = VELGLB;
  g.contourLevel = zlev;
  if (g.contourLabelMode == 0) return;
  g.contourLabelGapLength = 2 * g.contourLabelGap * static_cast<real>(g.characterHeight);
  const int text = g.contourUserLabelsOn == 1 ? NLMESS(FStr(g.contourLabelText, 20))
                                              : NLNUMB(zlev, g.contourLabelDigits);
  g.contourLabelLength = g.contourLabelGapLength + static_cast<real>(text);
}

void CONTU4(real x, real y) {
  VelGlobal& g = VELGLB;
  if (g.contourPolygonOn == 1) {
    polygonStep(x, y);
    return;
  }
  if (g.contourPenState == 4) {
    drawStretch();
    return;
  }
  real xp, yp;
  QQPOS2(x, y, xp, yp);
  if (g.contourLabelMode == 0) {
    if (g.contourPenState == 3) {
      STRTQQ(xp, yp);
      g.contourPenState = 2;
    } else {
      CONNQQ(xp, yp);
    }
    return;
  }
  if (g.contourPenState == 3) {
    drawStretch();  // what the previous line left
    pen.ispace = 0;
    pen.xst = xp;
    pen.yst = yp;
    pen.xpath = 0;
    pen.xxdis = 100;
    STRTQQ(xp, yp);
    g.contourPenState = 2;
    return;
  }
  const real dx = xp - pen.xst, dy = yp - pen.yst;
  const real dd = std::hypot(dx, dy);
  if (pen.ispace == 0) {
    pen.xpath += dd;
    const real xnang = directionDegrees(dx, dy);
    if (pen.xpath >= pen.xxdis && std::fabs(xnang - pen.xstang) <= g.contourLabelAngle) {
      pen.xstang = xnang;
      pen.ispace = 1;
      pen.xxdis = g.contourLabelDistance;
      pen.xst1 = pen.xst;
      pen.yst1 = pen.yst;
      pen.xpath1 = 0;
      pen.xst = xp;
      pen.yst = yp;
      collect(xp, yp, dd);
    } else {
      CONNQQ(xp, yp);
      pen.xst = xp;
      pen.yst = yp;
      pen.xstang = xnang;
    }
  } else {
    pen.xst = xp;
    pen.yst = yp;
    collect(xp, yp, dd);
  }
}

void CONTU3(real x1, real y1, real z1, real x2, real y2, real z2) {
  const real dz = z1 - z2;
  real t = std::fabs(dz) < static_cast<real>(1e-35) ? 0 : (z1 - VELGLB.contourLevel) / dz;
  if (!std::isfinite(t)) t = 0;
  CONTU4(x1 - t * (x1 - x2), y1 - t * (y1 - y2));
}

void CONTU0(const real* x, const real* y, int n, real zlev) {
  VelGlobal& g = VELGLB;
  prepareContourLevel(zlev);
  g.contourPenState = 3;
  for (int i = 0; i < n; ++i) CONTU4(x[i], y[i]);
  g.contourPenState = 4;
  CONTU4(0, 0);
}

}  // namespace vel
