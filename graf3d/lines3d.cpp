/*
 * Draws lines in a 3-D axis system. STRT3D and CONN3D keep the last point and its outside state in
 * line3DPrevious and line3DPreviousOutside. Clip mode 1 clips each segment to the view volume in
 * homogeneous coordinates (connectInView, QQCLP3); other modes clip it to the axis box in absolute
 * coordinates (connectToBox, CHKVL3). The clipped ends go to STRTQQ and CONNQQ in plot
 * coordinates, and kLineBroken makes the next CONN3D start a new line. CURV3D strokes a user curve
 * with markers, thickness passes and the attribute cycle; BOX3D strokes the box edges; QQSQ3D
 * fills a quadrilateral.
 */
#include "graf3d/lines3d.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/arrows.h"
#include "draw/line_style.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "graf3d/axis_system3d.h"
#include "plots/curve.h"
#include "text/text_services.h"

namespace vel {

namespace {

// Plot coordinates of a homogeneous point; false when they are not finite.
bool toPlot(real xs, real ys, real ws, real& xp, real& yp) {
  const VelGlobal& g = VELGLB;
  // The projected y is subtracted, so plot y runs opposite to it. A zero ws gives a non-finite
  // result and so false.
  xp = g.projectionCentreX + g.projectionRadius * xs / ws;
  yp = g.projectionCentreY - g.projectionRadius * ys / ws;
  return std::isfinite(xp) && std::isfinite(yp);
}

bool projectAbsolute(const real* p, real& xp, real& yp) {
  real xs, ys, zs, ws;
  QQGSC3(p[0], p[1], p[2], xs, ys, zs, ws);
  return toPlot(xs, ys, ws, xp, yp);
}

int regionCode(real v, real halfLength) { return v < -halfLength ? 1 : (v > halfLength ? 3 : 2); }

// Where the segment p1-p2 meets the plane where coordinate k equals c: the
// other two coordinates into a and b (in axis order); iflag 1 when parallel.
void cutAt(int k, const real* p1, const real* p2, real c, real& a, real& b, int& iflag) {
  // i and j are the other two axes in order: k = 0 gives (1, 2), k = 1 gives (0, 2), k = 2 gives
  // (0, 1).
  const int i = k == 0 ? 1 : 0;
  const int j = k == 2 ? 1 : 2;
  const real e = VELGLB.epsilon;
  iflag = 0;
  // A segment parallel to the plane (within epsilon) is accepted only if it lies in the plane, and
  // then p1 is returned.
  if (!(std::fabs(p1[k] - p2[k]) < e)) {
    const real t = (c - p1[k]) / (p2[k] - p1[k]);
    a = p1[i] + t * (p2[i] - p1[i]);
    b = p1[j] + t * (p2[j] - p1[j]);
  } else if (std::fabs(c - p1[k]) < e) {
    a = p1[i];
    b = p1[j];
  } else {
    iflag = 1;
  }
}

// A segment is moved onto at most one face per coordinate of each end; the
// bound only guards against rounding that would move a point back and forth.
constexpr int kCutPasses = 8;

void connectToBox(real x, real y, real z) {
  VelGlobal& g = VELGLB;
  real p1[3] = {g.line3DPrevious[0], g.line3DPrevious[1], g.line3DPrevious[2]};
  real p2[3] = {x, y, z};
  // The raw new point becomes the previous point before any clipping, so the next segment starts
  // from the unclipped end.
  g.line3DPrevious[0] = x;
  g.line3DPrevious[1] = y;
  g.line3DPrevious[2] = z;
  int c1[3], c2[3], n1, n2;
  CHKVL3(x, y, z, c2[0], c2[1], c2[2], n2);
  g.line3DPreviousOutside = n2;

  const real h[3] = {g.boxLengths[0] / 2, g.boxLengths[1] / 2, g.boxLengths[2] / 2};
  bool startMoved = false;
  // Each pass moves the end that lies outside onto the face of its first outside axis. Example
  // with half length 1: p1 = (0, 0, 0), p2 = (3, 0, 0) gives k = 0, face = 1, t = 1/3, so p2
  // becomes (1, 0, 0) and the next pass ends the loop.
  for (int pass = 0;; ++pass) {
    CHKVL3(p1[0], p1[1], p1[2], c1[0], c1[1], c1[2], n1);
    CHKVL3(p2[0], p2[1], p2[2], c2[0], c2[1], c2[2], n2);
    if (n1 == 0 && n2 == 0) break;
    for (int k = 0; k < 3; ++k) {
      if (c1[k] == c2[k] && c1[k] != 2) return;  // both beyond the same face
    }
    if (pass == kCutPasses) return;
    const bool first = n1 != 0;
    startMoved = startMoved || first;
    real* p = first ? p1 : p2;
    const int* c = first ? c1 : c2;
    const int k = c[0] != 2 ? 0 : (c[1] != 2 ? 1 : 2);
    const real face = c[k] == 1 ? -h[k] : h[k];
    const int i = k == 0 ? 1 : 0;
    const int j = k == 2 ? 1 : 2;
    int iflag = 0;
    real a = 0, b = 0;
    cutAt(k, p1, p2, face, a, b, iflag);
    if (iflag != 0) return;
    p[i] = a;
    p[j] = b;
    p[k] = face;
  }
  real xp, yp;
  // The pen is moved only when the start was clipped; otherwise the line continues from the
  // current pen position.
  if (startMoved) {
    if (!projectAbsolute(p1, xp, yp)) return;
    STRTQQ(xp, yp);
  }
  if (!projectAbsolute(p2, xp, yp)) {
    // An end that cannot be projected breaks the line, so the next CONN3D starts anew.
    g.line3DPreviousOutside = kLineBroken;
    return;
  }
  CONNQQ(xp, yp);
}

void connectInView(real x, real y, real z) {
  VelGlobal& g = VELGLB;
  real q[4];
  QQGSC3(x, y, z, q[0], q[1], q[2], q[3]);
  // QQCSC3 is 0 for a point inside the view volume.
  const int out = QQCSC3(q[0], q[1], q[2], q[3]);
  const int previousOut = g.line3DPreviousOutside;
  real p[4] = {g.line3DPrevious[0], g.line3DPrevious[1], g.line3DPrevious[2], g.line3DPrevious[3]};
  std::copy(q, q + 4, g.line3DPrevious);
  g.line3DPreviousOutside = out;
  real xp, yp;
  if (previousOut == 0 && out == 0) {
    if (toPlot(q[0], q[1], q[3], xp, yp)) {
      CONNQQ(xp, yp);
    } else {
      g.line3DPreviousOutside = kLineBroken;
    }
    return;
  }
  real e[4] = {q[0], q[1], q[2], q[3]};
  int ivis = 0;
  QQCLP3(p[0], p[1], p[2], p[3], e[0], e[1], e[2], e[3], ivis);
  if (ivis == 0) return;
  // A start that lay outside was moved by QQCLP3, so the pen is placed there first.
  if (previousOut != 0) {
    if (!toPlot(p[0], p[1], p[3], xp, yp)) return;
    STRTQQ(xp, yp);
  }
  if (toPlot(e[0], e[1], e[3], xp, yp)) CONNQQ(xp, yp);
}

// The line style as it stood before a routine switched styles for a while.
struct SavedStyle {
  int style, count;
  int lengths[kMaxDashEntries];
};

SavedStyle saveStyle() {
  const VelGlobal& g = VELGLB;
  SavedStyle s{g.lineStyle, g.dashCount, {}};
  std::copy(g.dashLengths, g.dashLengths + kMaxDashEntries, s.lengths);
  return s;
}

void restoreStyle(const SavedStyle& s) {
  VelGlobal& g = VELGLB;
  g.lineStyle = s.style;
  g.dashCount = s.count;
  std::copy(s.lengths, s.lengths + kMaxDashEntries, g.dashLengths);
  INITYP();
}

}  // namespace

// kLineBroken is stored first, so each early return leaves the line broken.
void STRT3D(real x, real y, real z) {
  VelGlobal& g = VELGLB;
  g.line3DPreviousOutside = kLineBroken;
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(z))) return;
  real q[4];
  QQGSC3(x, y, z, q[0], q[1], q[2], q[3]);
  int out;
  // Clip mode 1 keeps the homogeneous point for connectInView; other modes keep the absolute point
  // for connectToBox.
  if (g.clipMode3D == 1) {
    if (!(std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2]) && std::isfinite(q[3]))) return;
    out = QQCSC3(q[0], q[1], q[2], q[3]);
    std::copy(q, q + 4, g.line3DPrevious);
  } else {
    int ix, iy, iz;
    CHKVL3(x, y, z, ix, iy, iz, out);
    g.line3DPrevious[0] = x;
    g.line3DPrevious[1] = y;
    g.line3DPrevious[2] = z;
  }
  if (out == 0) {
    real xp, yp;
    if (!toPlot(q[0], q[1], q[3], xp, yp)) return;
    STRTQQ(xp, yp);
  }
  g.line3DPreviousOutside = out;
}

void CONN3D(real x, real y, real z) {
  VelGlobal& g = VELGLB;
  if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(z))) {
    g.line3DPreviousOutside = kLineBroken;
    return;
  }
  if (g.line3DPreviousOutside == kLineBroken) {
    STRT3D(x, y, z);
  } else if (g.clipMode3D == 1) {
    connectInView(x, y, z);
  } else {
    connectToBox(x, y, z);
  }
}

void CHKVL3(real x, real y, real z, int& ix, int& iy, int& iz, int& nout) {
  const real* L = VELGLB.boxLengths;
  ix = regionCode(x, L[0] / 2);
  iy = regionCode(y, L[1] / 2);
  iz = regionCode(z, L[2] / 2);
  // nout counts the axes on which the point lies outside: 0..3.
  nout = (ix != 2 ? 1 : 0) + (iy != 2 ? 1 : 0) + (iz != 2 ? 1 : 0);
}

void YZCUT3(real x1, real y1, real z1, real x2, real y2, real z2, real xc, real& yout, real& zout, int& iflag) {
  const real p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2};
  cutAt(0, p1, p2, xc, yout, zout, iflag);
}

void XZCUT3(real x1, real y1, real z1, real x2, real y2, real z2, real yc, real& xout, real& zout, int& iflag) {
  const real p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2};
  cutAt(1, p1, p2, yc, xout, zout, iflag);
}

void XYCUT3(real x1, real y1, real z1, real x2, real y2, real z2, real zc, real& xout, real& yout, int& iflag) {
  const real p1[3] = {x1, y1, z1}, p2[3] = {x2, y2, z2};
  cutAt(2, p1, p2, zc, xout, yout, iflag);
}

// The six boundary values encode -w <= x <= w, -w <= y <= w and 0 <= z <= w, and a negative value
// sets that bit. When both ends share a bit, they lie beyond the same boundary. Otherwise each
// crossing t = b1 / (b1 - b2) raises tIn where the segment enters and lowers tOut where it leaves.
// Example: b1 = -1, b2 = 3 gives t = 0.25.
void QQCLP3(real& x1, real& y1, real& z1, real& w1, real& x2, real& y2, real& z2, real& w2, int& ivis) {
  const real b1[6] = {w1 + x1, w1 - x1, w1 + y1, w1 - y1, z1, w1 - z1};
  const real b2[6] = {w2 + x2, w2 - x2, w2 + y2, w2 - y2, z2, w2 - z2};
  int code1 = 0, code2 = 0;
  for (int k = 0; k < 6; ++k) {
    if (b1[k] < 0) code1 |= 1 << k;
    if (b2[k] < 0) code2 |= 1 << k;
  }
  ivis = 0;
  if ((code1 & code2) != 0) return;
  real tIn = 0, tOut = 1;
  for (int k = 0; k < 6; ++k) {
    if (!(b1[k] < 0 || b2[k] < 0)) continue;
    const real t = b1[k] / (b1[k] - b2[k]);
    if (b1[k] < 0) {
      tIn = std::max(tIn, t);
    } else {
      tOut = std::min(tOut, t);
    }
  }
  if (!(tOut > tIn)) return;
  const real e = VELGLB.epsilon;
  const real d[4] = {x2 - x1, y2 - y1, z2 - z1, w2 - w1};
  // The far end is moved before the near one, because its new position is computed from the
  // unmoved first end. Moves within epsilon are skipped.
  if (!(std::fabs(tOut - 1) < e)) {
    x2 = x1 + tOut * d[0];
    y2 = y1 + tOut * d[1];
    z2 = z1 + tOut * d[2];
    w2 = w1 + tOut * d[3];
  }
  if (!(std::fabs(tIn) < e)) {
    x1 += tIn * d[0];
    y1 += tIn * d[1];
    z1 += tIn * d[2];
    w1 += tIn * d[3];
  }
  ivis = 1;
}

// The whole quadrilateral is skipped if any corner lies outside the box (mode 0), outside the view
// volume (mode 1), or cannot be projected. The plot coordinates are rounded to integers for AREAF.
void QQSQ3D(const real* x, const real* y, const real* z, int icolour) {
  VelGlobal& g = VELGLB;
  int nx[4], ny[4];
  for (int i = 0; i < 4; ++i) {
    if (g.clipMode3D == 0) {
      int ix, iy, iz, nout;
      CHKVL3(x[i], y[i], z[i], ix, iy, iz, nout);
      if (nout != 0) return;
    }
    real q[4];
    QQGSC3(x[i], y[i], z[i], q[0], q[1], q[2], q[3]);
    if (g.clipMode3D == 1 && QQCSC3(q[0], q[1], q[2], q[3]) != 0) return;
    real xp, yp;
    if (!toPlot(q[0], q[1], q[3], xp, yp)) return;
    nx[i] = roundHalfUp(xp);
    ny[i] = roundHalfUp(yp);
  }
  changeColour(icolour);
  g.internalCoordinatesOn = 1;
  AREAF(nx, ny, 4);
  g.internalCoordinatesOn = 0;
}

void CLIP3D(FStr copt) {
  CHKINI("CLIP3D");
  // WORL stores clip mode 0 and EYE stores 1.
  const int mode = lookupKeyword("WORL+EYE ", copt);
  if (mode != 0) VELGLB.clipMode3D = mode - 1;
}

void CURV3D(real* x, real* y, real* z, int n) {
  VelGlobal& g = VELGLB;
  g.legendPatternOn = 0;
  if (JQQLEV(3, 3, "CURV3D") != 0) return;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return;
  }
  if (n < 1) {
    WARNI1(2, n);
    return;
  }
  if (JQQLG3(x, y, z, n) != 0) return;

  g.internalCoordinatesOn = 1;
  const int savedChecking = g.checkingOn;
  const int savedColour = g.currentColour;
  const SavedStyle savedStyle = saveStyle();
  bool styleChanged = false, colourChanged = false;

  // The automatic attributes of the attribute cycle.
  const int cycle = std::clamp(g.attributeCycleIndex, 1, 30) - 1;
  if (g.curveCycleMode == 1 || g.curveCycleMode == 3) {
    changeColour(g.colourCycle[cycle]);
    colourChanged = true;
  }
  if (g.curveCycleMode == 2 || g.curveCycleMode == 3) {
    selectLineStyle(g.lineStyleCycle[cycle]);
    styleChanged = true;
  }
  // A 3-D curve is entered in the legend under its place in the attribute
  // cycle.
  if (g.legendEntryPendingOn == 1) {
    SLEGND(g.attributeCycleIndex);
    g.legendEntryPendingOn = 0;
  }

  CHKSC3(x, y, z, n);
  g.checkingOn = 0;

  const int m = g.markerIncrement;
  // Symbols are drawn at every |m|-th point that lies in the box and projects finitely. A negative
  // m draws symbols only, since the line below needs m >= 0.
  if (m != 0) {
    // Markers make the curve solid.
    selectLineStyle(0);
    styleChanged = true;
    const long long step = m < 0 ? -static_cast<long long>(m) : m;
    for (long long i = 0; i < n; i += step) {
      real xa, ya, za;
      POS3PT(x[i], y[i], z[i], xa, ya, za);
      int ix, iy, iz, nout;
      CHKVL3(xa, ya, za, ix, iy, iz, nout);
      if (nout != 0) continue;
      real xp, yp;
      ABS3PT(xa, ya, za, xp, yp);
      if (!(std::isfinite(xp) && std::isfinite(yp))) continue;
      DSYMBL(g.symbolNumber, nint(xp), nint(yp));
    }
  }

  if (m >= 0) {
    if (g.curveInterpolationMode != 0) WARNIN(14);
    SCLPAX(0);
    // The line is drawn in passes = thickness x unitFactor (at least 1), shifted by the offsets
    // (±i)/2 in integer division: 0, 1, -1, 2, -2 ...
    int passes = roundHalfUp(static_cast<real>(g.curveThickness) * g.unitFactor);
    if (passes < 1) passes = 1;
    for (int i = 1; i <= passes; ++i) {
      const int offset = (i % 2 == 0 ? i : -i) / 2;
      g.parallelOffset = static_cast<real>(offset) / g.unitFactor;
      // INITYP is called before every pass, so each pass starts the dash pattern afresh.
      INITYP();
      real xa, ya, za;
      POS3PT(x[0], y[0], z[0], xa, ya, za);
      STRT3D(xa, ya, za);
      for (int k = 1; k < n; ++k) {
        POS3PT(x[k], y[k], z[k], xa, ya, za);
        CONN3D(xa, ya, za);
      }
    }
    g.parallelOffset = 0;
    SCLPAX(1);
  }

  if (colourChanged) changeColour(savedColour);
  if (styleChanged) {
    QQSTRK();
    restoreStyle(savedStyle);
  }
  g.internalCoordinatesOn = 0;
  g.checkingOn = savedChecking;

  // Starting from a count of 0, the attributes change every curvesPerChangeCount + 1 curves.
  if (g.sameAttributeCurveCount == g.curvesPerChangeCount) {
    g.sameAttributeCurveCount = 0;
    CHNATT();
  } else {
    ++g.sameAttributeCurveCount;
  }
}

void VECTR3(real x1, real y1, real z1, real x2, real y2, real z2, int ivec) {
  if (JQQLEV(3, 3, "VECTR3") != 0) return;
  real xp1, yp1, xp2, yp2;
  ABS3PT(x1, y1, z1, xp1, yp1);
  ABS3PT(x2, y2, z2, xp2, yp2);
  // Both ends are projected and drawn as a 2-D vector at rounded plot coordinates; this routine
  // does no 3-D clipping.
  VECTOR(nint(xp1), nint(yp1), nint(xp2), nint(yp2), ivec);
}

void BOX3D() {
  if (JQQLEV(3, 3, "BOX3D") != 0) return;
  VelGlobal& g = VELGLB;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return;
  }
  g.boxEdgeLines = 0xfff;
  const real hx = g.boxLengths[0] / 2, hy = g.boxLengths[1] / 2, hz = g.boxLengths[2] / 2;
  SCLPAX(0);
  // The bottom square is drawn, then the line rises to the top square, then three separate strokes
  // draw the remaining vertical edges: twelve edges in all.
  STRT3D(-hx, -hy, -hz);
  CONN3D(hx, -hy, -hz);
  CONN3D(hx, hy, -hz);
  CONN3D(-hx, hy, -hz);
  CONN3D(-hx, -hy, -hz);
  CONN3D(-hx, -hy, hz);
  CONN3D(hx, -hy, hz);
  CONN3D(hx, hy, hz);
  CONN3D(-hx, hy, hz);
  CONN3D(-hx, -hy, hz);
  STRT3D(hx, -hy, hz);
  CONN3D(hx, -hy, -hz);
  STRT3D(hx, hy, -hz);
  CONN3D(hx, hy, hz);
  STRT3D(-hx, hy, hz);
  CONN3D(-hx, hy, -hz);
  SCLPAX(1);
}

}  // namespace vel
