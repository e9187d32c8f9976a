/*
 * Draws data curves in the current axis system. CURVE checks its input, applies the cycled
 * attributes, puts symbols on every n-th point, and then joins the points in the chosen mode, once
 * per thickness pass. Afterwards it restores colour and line style and advances the attribute
 * cycle. The line, step, stair and stem routines draw through Pen, which converts user coordinates
 * with QQREL2. The setter routines only store values in VELGLB, which CURVE and CHNATT read later.
 */
#include "plots/curve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "plots/attributes.h"
#include "text/text_services.h"

namespace vel {

namespace {

// The values are POLCRV's 1-based keyword index minus 1, so this order must match its keyword
// string.
enum Mode { kLine = 0, kStep, kBars, kSpline, kPSpline, kStem, kStairs, kFBars };

struct Pen {
  void move(real x, real y) const {
    real px = 0, py = 0;
    QQREL2(x, y, px, py);
    STRTQQ(px, py);
  }
  void draw(real x, real y) const {
    real px = 0, py = 0;
    QQREL2(x, y, px, py);
    CONNQQ(px, py);
  }
};

// Gaps apply only after GAPCRV. drawLine passes the absolute X distance, while the step and stair
// routines pass the signed difference.
bool gapAbove(real distance) {
  const VelGlobal& g = VELGLB;
  return g.curveGapsOn == 1 && distance > g.curveGapDistance;
}

void drawLine(const real* x, const real* y, int n) {
  const Pen pen;
  pen.move(x[0], y[0]);
  for (int i = 1; i < n; ++i) {
    if (gapAbove(std::fabs(x[i] - x[i - 1]))) {
      pen.move(x[i], y[i]);
    } else {
      pen.draw(x[i], y[i]);
    }
  }
}

void drawStep(const real* x, const real* y, int n) {
  const Pen pen;
  // This reads x[1], and the final step reads x[n-2]. CURVE draws lines only when markerIncrement
  // >= 0, and then n >= 2.
  const real h1 = (x[1] - x[0]) / 2;
  pen.move(x[0] - h1, y[0]);
  pen.draw(x[0], y[0]);
  for (int i = 1; i < n; ++i) {
    if (gapAbove(x[i] - x[i - 1])) {
      pen.move(x[i], y[i]);
    } else {
      // Example: from x 0 to 2, m is 1. The pen runs level at the old y to 1, up or down to the
      // new y, then level to 2.
      const real m = x[i - 1] + (x[i] - x[i - 1]) / 2;
      pen.draw(m, y[i - 1]);
      pen.draw(m, y[i]);
      pen.draw(x[i], y[i]);
    }
  }
  // The last level is extended by half the last spacing, mirroring the half step drawn before
  // x[0].
  if (!gapAbove(x[n - 1] - x[n - 2])) pen.draw(x[n - 1] + (x[n - 1] - x[n - 2]) / 2, y[n - 1]);
}

void drawStairs(const real* x, const real* y, int n) {
  const Pen pen;
  pen.move(x[0], y[0]);
  for (int i = 1; i < n; ++i) {
    if (gapAbove(x[i] - x[i - 1])) {
      pen.move(x[i], y[i]);
    } else {
      // The previous value holds up to x[i], and the change is a vertical riser.
      pen.draw(x[i], y[i - 1]);
      pen.draw(x[i], y[i]);
    }
  }
}

void drawStems(const real* x, const real* y, int n) {
  const Pen pen;
  // Kind 1 is handled as polar: stems start at the pole, otherwise at y = 0.
  const bool polar = VELGLB.axisSystemKind == 1;
  for (int i = 0; i < n; ++i) {
    if (polar) {
      pen.move(0, 0);
    } else {
      pen.move(x[i], 0);
    }
    pen.draw(x[i], y[i]);
  }
}

// Three sides of each bar from the lower edge of the axis system (triangles
// from the pole on a polar axis system); filled solid for FBARS.
void drawBars(const real* x, const real* y, int n, bool filled) {
  VelGlobal& g = VELGLB;
  const int savedPattern = g.currentPattern;
  if (filled) SHDPAT(16);
  const real w = g.barWidth;
  const bool polar = g.axisSystemKind == 1;
  for (int i = 0; i < n; ++i) {
    real cx[4], cy[4];
    int corners = 4;
    if (polar) {
      // A positive width is a fraction of the spacing of the first two y values; a negative one is
      // converted with degreesToRadians.
      const real h = w > 0 ? w * (y[1] - y[0]) / 2 : std::fabs(w) / 2 * g.degreesToRadians;
      QQREL2(0, 0, cx[0], cy[0]);
      QQREL2(x[i], y[i] + h, cx[1], cy[1]);
      QQREL2(x[i], y[i] - h, cx[2], cy[2]);
      // The fourth corner repeats the pole so that the outline closes the triangle; only 3 corners
      // are filled.
      cx[3] = cx[0];
      cy[3] = cy[0];
      corners = 3;
    } else {
      const real base = static_cast<real>(g.axisPositionY);
      real left = 0, right = 0, top = 0, dummy = 0;
      if (w > 0) {
        // Example: w 0.5 with an x spacing of 2 gives h 0.5, a bar half the spacing wide.
        const real h = w * (x[1] - x[0]) / 2;
        QQREL2(x[i] - h, y[i], left, top);
        QQREL2(x[i] + h, y[i], right, dummy);
      } else {
        real px = 0;
        QQREL2(x[i], y[i], px, top);
        // A negative width is plot units around the converted centre: w -10 gives 5 on each side.
        left = px - std::fabs(w) / 2;
        right = px + std::fabs(w) / 2;
      }
      // Corners run base-left, top-left, top-right, base-right, so the three strokes leave the
      // base open.
      cx[0] = left, cy[0] = base;
      cx[1] = left, cy[1] = top;
      cx[2] = right, cy[2] = top;
      cx[3] = right, cy[3] = base;
    }
    // A bar to a point that has no place on the page is left out.
    bool placed = true;
    for (int k = 0; k < 4; ++k) placed = placed && pointPlaced(cx[k], cy[k]);
    if (!placed) continue;
    STRTQQ(cx[0], cy[0]);
    for (int k = 1; k < 4; ++k) CONNQQ(cx[k], cy[k]);
    if (filled) DAREAF(cx, cy, corners);
  }
  if (filled) SHDPAT(savedPattern);
}

void drawOnce(real* x, real* y, int n) {
  switch (VELGLB.curveInterpolationMode) {
    case kStep: drawStep(x, y, n); break;
    case kBars: drawBars(x, y, n, false); break;
    case kFBars: drawBars(x, y, n, true); break;
    case kSpline:
    case kPSpline: BSPLLX(x, y, n); break;
    case kStem: drawStems(x, y, n); break;
    case kStairs: drawStairs(x, y, n); break;
    default: drawLine(x, y, n); break;
  }
}

}  // namespace

// Example: thickness 3 with unitFactor 1 gives 3 passes.
int curvePassCount() {
  const VelGlobal& g = VELGLB;
  return std::max(1, roundHalfUp(static_cast<real>(g.curveThickness) * g.unitFactor));
}

void beginCurvePass(int p) {
  VelGlobal& g = VELGLB;
  // p = 1, 2, 3, 4 gives offsets 0, +1, -1, +2.
  const int o = p % 2 == 0 ? p / 2 : -(p / 2);
  g.parallelOffset = static_cast<real>(o) / g.unitFactor;
  // Each pass restarts the dash pattern, so the dashes of parallel strokes line up.
  g.dashIndex = 1;
  g.dashPenUp = 0;
  g.dashRemaining = static_cast<real>(g.dashLengths[0]);
}

void endCurvePasses() { VELGLB.parallelOffset = 0; }

void CURVE(real* xray, real* yray, int n) {
  VelGlobal& g = VELGLB;
  // The flag is cleared before any check, so even a refused call leaves it cleared.
  g.legendPatternOn = 0;
  if (JQQLEV(2, 3, "CURVE") != 0) return;
  // A single point is accepted only for symbols alone (markerIncrement < 0), as it cannot be
  // joined.
  if (n < 1 || (n == 1 && g.markerIncrement >= 0) || !xray || !yray) {
    WARNIN(2);
    return;
  }
  const int mode = g.curveInterpolationMode;
  if (kFortran77 && g.axisSystemKind == 1 &&
      (mode == kStep || mode == kSpline || mode == kPSpline || mode == kStairs)) {
    QQSERR("Bad interpolation method for polar scaling");
    WARNIN(101);
    return;
  }
  if (JQQLOG(xray, yray, n) != 0) return;

  g.internalCoordinatesOn = 1;
  // applyCurveAttributes may change colour, style and dashes, so all three are saved for the
  // restore below.
  const int savedColour = g.currentColour, savedStyle = g.lineStyle, savedChecking = g.checkingOn;
  int savedDashes[kMaxDashEntries];
  const int savedDashCount = g.dashCount;
  for (int i = 0; i < kMaxDashEntries; ++i) savedDashes[i] = g.dashLengths[i];

  const int cycle = g.curveCycleMode;
  applyCurveAttributes();

  CHKSCL(xray, yray, n);
  g.checkingOn = 0;
  SCLPAX(0);

  const int m = g.markerIncrement;
  if (m != 0) {
    // The absolute value of INT_MIN overflows, so that case steps by n and marks only the first
    // point; the 64-bit index keeps i += s from overflowing.
    const int s = m == std::numeric_limits<int>::min() ? n : std::abs(m);
    for (long long i = 0; i < n; i += s) {
      real px = 0, py = 0;
      QQREL2(xray[i], yray[i], px, py);
      if (pointPlaced(px, py)) DSYMBL(g.symbolNumber, roundHalfUp(px), roundHalfUp(py));
    }
  }
  // A negative increment means symbols only, with no joining line.
  if (m >= 0) {
    const int passes = curvePassCount();
    for (int p = 1; p <= passes; ++p) {
      beginCurvePass(p);
      drawOnce(xray, yray, n);
    }
    endCurvePasses();
  }
  SCLPAX(1);

  if (!kFortran77) {
    SETCLR(savedColour);
    LINTYP(savedStyle);
  } else {
    // Fortran-77 builds restore only what the cycle mode changed.
    if (cycle == 1 || cycle == 3) SETCLR(savedColour);
    if (cycle == 2 || cycle == 3) {
      LINTYP(savedStyle);
      // The pattern in force at the start of a plot has no lengths (a solid
      // line that MYLINE would refuse): LINTYP has restored it already.
      bool pattern = savedDashCount >= 1 && savedDashCount <= kMaxDashEntries;
      for (int i = 0; pattern && i < savedDashCount; ++i) pattern = savedDashes[i] > 0;
      if (pattern) MYLINE(savedDashes, savedDashCount);
    }
  }
  g.internalCoordinatesOn = 0;
  g.checkingOn = savedChecking;

  // Example: with curvesPerChangeCount 2 the counter runs 1, 2, then CHNATT resets it to 1, so two
  // curves share each attribute set.
  if (g.sameAttributeCurveCount == g.curvesPerChangeCount) {
    g.sameAttributeCurveCount = 0;
    CHNATT();
  } else {
    ++g.sameAttributeCurveCount;
  }
}

void CHNATT() {
  VelGlobal& g = VELGLB;
  // A count of 1 means the group has just started, so an explicit call right after a change skips
  // no entry.
  if (g.sameAttributeCurveCount == 1) return;
  // The index stays in 1..30: 29 gives 30, and 30 gives 1.
  g.attributeCycleIndex = (g.attributeCycleIndex + 1) % 30;
  if (g.attributeCycleIndex == 0) g.attributeCycleIndex = 30;
  ++g.legendCurveNumber;
  g.sameAttributeCurveCount = 1;
  if (g.markerIncrement != 0) {
    // With maxSymbolNumber 21 the period is 20: symbol 20 becomes 1, and 5 becomes 6.
    const int period = g.maxSymbolNumber - 1 > 0 ? g.maxSymbolNumber - 1 : 1;
    g.symbolNumber = (g.symbolNumber % period) + 1;
  }
  g.legendEntryPendingOn = 1;
}

void POLCRV(FStr copt) {
  if (JQQLEV(1, 3, "POLCRV") != 0) return;
  // An index of 0 (no keyword matched) leaves the mode unchanged.
  const int i = lookupKeyword("LINE+STEP+BARS+SPLI+PSPL+STEM+STAI+FBAR", copt);
  if (i != 0) VELGLB.curveInterpolationMode = i - 1;
}

void CHNCRV(FStr copt) {
  if (JQQLEV(1, 3, "CHNCRV") != 0) return;
  const int i = lookupKeyword("NONE+COLO+LINE+BOTH", copt);
  if (i != 0) VELGLB.curveCycleMode = i - 1;
}

void INCCRV(int ncrv) {
  if (JQQLEV(1, 3, "INCCRV") != 0) return;
  if (JQQVAL(ncrv, 1, 1000000) == 0) VELGLB.curvesPerChangeCount = ncrv;
}

void INCMRK(int nmrk) {
  if (JQQLEV(1, 3, "INCMRK") != 0) return;
  // Any int is stored; CURVE handles INT_MIN.
  VELGLB.markerIncrement = nmrk;
}

void MARKER(int nsym) {
  VelGlobal& g = VELGLB;
  if (JQQLEV(1, 3, "MARKER") != 0) return;
  // A defined user symbol's number is accepted even outside 0..maxSymbolNumber.
  const bool userSymbol = g.userSymbolPointCount != 0 && nsym == g.userSymbolNumber;
  if (!userSymbol && JQQVAL(nsym, 0, g.maxSymbolNumber) != 0) return;
  g.symbolNumber = nsym;
}

void THKCRV(int nthk) {
  if (JQQLEV(1, 3, "THKCRV") != 0) return;
  if (JQQVAL(nthk, 1, 10000) == 0) VELGLB.curveThickness = nthk;
}

void GAPCRV(real xgap) {
  if (JQQLEV(1, 3, "GAPCRV") != 0) return;
  VELGLB.curveGapDistance = xgap;
  // Gaps stay on for later curves; nothing here turns them off.
  VELGLB.curveGapsOn = 1;
}

void GETSYM(int& nsym, int& nhsym) {
  if (JQQLEV(1, 3, "GETSYM") != 0) return;
  nsym = VELGLB.symbolNumber;
  nhsym = VELGLB.symbolSize;
}

}  // namespace vel
