/*
 * Opens and closes the Cartesian axis system and centres it on the page. GRAF needs level 1,
 * raises it to 2, scales both axes, checks them with ERRAXS and stores the scaling with SXYSCL. It
 * then optionally centres the system with NEWORI, sets clipping and draws the background, the
 * sides and the frame. NEWORI adds up how far ticks, labels, names, titles and the colour bar
 * reach beyond each side and shifts the origin so that the whole block sits in the middle of the
 * page. ENDGRF clears the per-plot counts and returns to level 1.
 */
#include "axes/graf.h"

#include <algorithm>
#include <utility>

#include "axes/axis_drawing.h"
#include "axes/axis_services.h"
#include "axes/axis_system.h"
#include "axes/axis_system_settings.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/frame.h"
#include "output/device_box.h"
#include "output/record_buffer.h"
#include "plots/attributes.h"
#include "plots/bars.h"

namespace vel {

namespace {

// One side of the axis system, drawn with its SETGRF mode in force. Its
// axis line is noted as lying on the edge of the side unless the axes cross
// elsewhere.
void drawSide(int side, real a, real e, real o, real step, int length, int axis, int mirrored, int nx, int ny,
              bool onEdge = true) {
  VelGlobal& g = VELGLB;
  SGRAFP(side, 0);
  const int k = axis - 1;
  // Bit side - 1 of axisEdgeLines records that this side's axis line lies on the box edge. With a
  // frame, GRAF sets all of these bits.
  if (g.axisLineSwitches[k] != 0 && onEdge) g.axisEdgeLines |= 1 << (side - 1);
  DAXIS(a, e, o, step, length, fieldView(g.axisNames[k]), mirrored, nx, ny, g.scalingModes[k], axis);
  SGRAFP(side, 1);
}

// How far ticks, labels and name of one side reach beyond the axis line.
long long sideExtent(int mode, int k, int labelWidth, bool named) {
  const VelGlobal& g = VELGLB;
  long long e = 0;
  // Ticks count from side mode 2 on, labels from 3 and the name only at 4. Tick mode 0 adds the
  // full tick length and mode 2 adds half of it: a length of 20 adds 10. Any other tick mode adds
  // nothing.
  if (g.tickCounts[k] >= 1 && mode >= 2) {
    if (g.tickPositionModes[k] == 0) e += g.majorTickLength;
    if (g.tickPositionModes[k] == 2) e += g.majorTickLength / 2;
  }
  if (g.labelTypes[k] >= 1 && mode >= 3) e += static_cast<long long>(g.labelDistances[k]) + labelWidth;
  if (named && mode == 4) e += static_cast<long long>(g.nameHeight) + g.nameDistances[k];
  return e;
}

int toInt(long long v) { return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL)); }

}  // namespace

void NEWORI() {
  VelGlobal& g = VELGLB;
  long long eb = 0, et = 0, el = 0, er = 0;
  if (g.noAxesOn != 2) {
    int hx = g.characterHeight;
    // The label width starts as the character height. MAXNUY gets it as its last argument for x
    // labels with a non-zero direction mode and for y labels with mode 0.
    if (g.labelDirectionModes[0] != 0) MAXNUY(g.axisEndX, g.firstLabelX, g.labelStepX, 1, hx);
    const bool xNamed = !fieldTrimmed(g.axisNames[0]).empty();
    eb = sideExtent(g.axisSideModes[0], 0, hx, xNamed);
    et = sideExtent(g.axisSideModes[2], 0, hx, xNamed);
    int hy = g.characterHeight;
    if (g.labelDirectionModes[1] == 0) MAXNUY(g.axisEndY, g.firstLabelY, g.labelStepY, 2, hy);
    const bool yNamed = !fieldTrimmed(g.axisNames[1]).empty();
    el = sideExtent(g.axisSideModes[3], 1, hy, yNamed);
    er = sideExtent(g.axisSideModes[1], 1, hy, yNamed);
    // With only two axes drawn, the top and right sides carry no ticks or labels to make room for.
    if (g.twoAxesOnlyOn == 1) {
      er = 0;
      et = 0;
    }
    // t ends as the last non-blank title line when titles go below the axes (mode 1), and as the
    // first non-blank one otherwise. That title's extent then replaces the bottom or the top
    // extent.
    int t = 0;
    for (int i = 0; i < 4; ++i) {
      if (fieldTrimmed(g.titleLines[i]).empty()) continue;
      if (g.titlePositionMode == 1 || t == 0) t = i + 1;
    }
    if (t != 0) {
      const double ht = g.titleHeight != 0 ? g.titleHeight : g.characterHeight;
      const double f = g.lineSpacingFactor, v = g.titleShift;
      if (g.titlePositionMode == 1) {
        eb = truncInt(5 * ht + v + (t - 1) * f * ht - 1);
      } else {
        et = truncInt(3 * ht + v + (4 - t) * f * ht - 1);
      }
    }
    // The colour bar replaces the right extent. It is built from the bar's shift, width and gap,
    // plus the z ticks, labels and name.
    if (g.colourBarOn == 1 && g.colourBarSystemOn == 1) {
      er = static_cast<long long>(g.colourBarShift[0]) + g.colourBarWidth + g.colourBarGap;
      if (g.tickCounts[2] >= 1) {
        if (g.tickPositionModes[2] == 0) er += g.majorTickLength;
        if (g.tickPositionModes[2] == 2) er += g.majorTickLength / 2;
      }
      if (g.labelTypes[2] == 1) {
        int w = 0;
        MAXNUY(g.colourScaleMax, g.zLabelStart, g.zLabelStep, 2, w);
        er += static_cast<long long>(g.labelDistances[2]) + w;
      }
      if (!fieldTrimmed(g.axisNames[2]).empty()) er += static_cast<long long>(g.nameDistances[2]) + g.nameHeight;
    }
  }
  const long long px = g.pageExtentX, py = g.pageExtentY;
  // Half of the free width is put on each side. Example: page 2970, axis 2000, left 200, right 100
  // give a free width of 670, so the axis starts at 200 + 335 = 535 before the axis position is
  // subtracted.
  g.originX = toInt(el + (px - g.axisLengthX - el - er) / 2 - g.axisPositionX);
  // Example: page 2100, axis 1400, bottom 200, top 100 put the lower axis line at 1900 - 200 =
  // 1700. That leaves 200 free units both above the top extent and below the bottom extent.
  g.originY = toInt((g.axisLengthY + py + eb + et) / 2 - eb - g.axisPositionY);
}

void GRAF(real& xa, real& xe, real& xor_, real& xstp, real& ya, real& ye, real& yor, real& ystp) {
  if (JQQLEV(1, 1, "GRAF") != 0) return;
  VelGlobal& g = VELGLB;
  g.axisSystemKind = 0;
  g.level = 2;
  // All eight values are read before any is handed back: a caller may pass
  // the same variables for both axes.
  AxisValues x{xa, xe, xor_, xstp}, y{ya, ye, yor, ystp};
  scaleAxis(x, 1);
  scaleAxis(y, 2);
  handBackScaling(x, 1, xa, xe, xor_, xstp);
  handBackScaling(y, 2, ya, ye, yor, ystp);
  int errx = 0, erry = 0;
  // Both axes are checked before the error flags are looked at. On an error, level 1 is restored
  // so that GRAF may be called again.
  ERRAXS(x.a, x.e, x.o, x.step, 2, clampInt(1LL - g.originX), clampInt(1LL - g.originY), errx);
  ERRAXS(y.a, y.e, y.o, y.step, 2, clampInt(1LL - g.originX), clampInt(1LL - g.originY), erry);
  if (errx == 1 || erry == 1) {
    g.level = 1;
    return;
  }
  const bool crossed = g.axisTypeMode == 1;
  if (crossed && (g.scalingModes[0] == 1 || g.scalingModes[1] == 1)) {
    QQSERR("Crossed axis systems must have linear scaling");
    WARNIN(101);
    g.level = 1;
    return;
  }
  SXYSCL(x.a, x.e, x.o, x.step, y.a, y.e, y.o, y.step);
  if (crossed) {
    const real eps = g.epsilon;
    // A crossed system needs the value 0 inside both ranges, within epsilon, because its axes pass
    // through the origin.
    if (g.valueMinX - eps > 0 || g.valueMaxX + eps < 0 || g.valueMinY - eps > 0 || g.valueMaxY + eps < 0) {
      QQSERR("No origin found for crossed axis system");
      WARNIN(101);
      g.level = 1;
      return;
    }
    if (g.userOriginSetOn == 1) {
      // The axis is moved so that the value 0 lands on the user origin. Example: a = -1, e = 3,
      // length 401 give 400 * -1 / 4 = -100, so the axis starts 100 units left of the origin.
      g.axisPositionX = truncInt(static_cast<double>(g.userOriginX) +
                                 static_cast<double>(g.axisLengthX - 1) * x.a / (static_cast<double>(x.e) - x.a));
      g.mappingOriginX = static_cast<real>(g.axisPositionX);
      g.axisPositionY = truncInt(static_cast<double>(g.userOriginY) + g.axisLengthY - 1 -
                                 static_cast<double>(g.axisLengthY - 1) * y.e / (static_cast<double>(y.e) - y.a));
      g.mappingOriginY = static_cast<real>(g.axisPositionY);
    } else {
      // Without a user origin, the origin is the plot position of the value 0 under the scaling
      // just stored by SXYSCL.
      g.userOriginX = NXPOSN(0);
      g.userOriginY = JQQYVL(NYPOSN(0));
    }
  }
  // Centring runs once per request: state 2 keeps later GRAF calls from shifting the origin again.
  if (g.centringState == 1 && g.planeOn != 1) {
    NEWORI();
    g.centringState = 2;
  }
  SETCLP();
  // With axes switched off, the system stays open at level 2 with scaling and clipping, but
  // nothing is drawn.
  if (g.noAxesOn != 0) return;

  const int x0 = g.axisPositionX, y0 = g.axisPositionY;
  const int top = toInt(static_cast<long long>(y0) - g.axisLengthY + 1);
  const int right = toInt(static_cast<long long>(x0) + g.axisLengthX - 1);
  if (g.axisBackgroundColour != -1) {
    DBOX(static_cast<real>(x0), static_cast<real>(top), static_cast<real>(right), static_cast<real>(y0),
         g.axisBackgroundColour);
    // DBOX may change the colour, so the current colour is set again for the axes.
    changeColour(g.currentColour);
  }
  if (!crossed) {
    // Side 1 is the bottom, 3 the top, 4 the left and 2 the right. The top and left sides are
    // drawn mirrored.
    drawSide(1, x.a, x.e, x.o, x.step, g.axisLengthX, 1, 0, x0, y0);
    drawSide(4, y.a, y.e, y.o, y.step, g.axisLengthY, 2, 1, x0, y0);
    if (g.twoAxesOnlyOn != 1) {
      drawSide(3, x.a, x.e, x.o, x.step, g.axisLengthX, 1, 1, x0, top);
      drawSide(2, y.a, y.e, y.o, y.step, g.axisLengthY, 2, 0, right, y0);
    }
    if (g.frameThickness != 0) {
      DFRAME(x0, top, g.axisLengthX, g.axisLengthY, g.frameThickness, 0);
      g.axisEdgeLines |= kEdgeSides;
    }
  } else {
    // Crossed axes pass through the user origin. They count as edge lines only where that origin
    // lies on the box edge.
    drawSide(1, x.a, x.e, x.o, x.step, g.axisLengthX, 1, 0, x0, g.userOriginY, g.userOriginY == y0);
    drawSide(4, y.a, y.e, y.o, y.step, g.axisLengthY, 2, 1, g.userOriginX, y0, g.userOriginX == x0);
  }
}

void ENDGRF() {
  // Without a plot there is no axis system to end, and no page to return
  // to: level 1 would let the plotting routines write to a file never opened.
  if (JQQLEV(1, 3, "ENDGRF") != 0) return;
  VelGlobal& g = VELGLB;
  // Clip mode 2 is cleared and SCLPAX(1) is called before the level drops back to 1.
  if (g.clipBorderMode == 2) {
    g.clipBorderMode = 0;
    SCLPAX(1);
  }
  g.barSetCount = 0;
  endBarSets();
  g.contourLineCount = 0;
  g.colourBarSystemOn = 0;
  g.shadedCurveCount = 0;
  g.legendCurveNumber = 1;
  g.level = 1;
  g.legendEntryCount = 0;
  RESATT();
  SENDBF();
  // A plane of GRFINI left open would project all later 2-D drawing.
  if (g.planeOn == 1) g.planeOn = kPlaneEnded;
}

void FSWAPQ(real& a, real& b) { std::swap(a, b); }

void SWAPQQ(int& i, int& j) { std::swap(i, j); }

void SSWAPQ(FBuf s1, FBuf s2, FBuf tmp) {
  // If tmp is shorter than s1, s2 receives s1 cut to tmp's length.
  tmp.assign(s1.sv());
  s1.assign(s2.sv());
  s2.assign(tmp.sv());
}

}  // namespace vel
