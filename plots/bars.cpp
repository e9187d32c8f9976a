#include "plots/bars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/angles.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "draw/shield_regions.h"
#include "plots/value_labels.h"

namespace vel {

namespace {

// The slot of the next bar set within its group, one per orientation. Kept
// for the whole run: neither a new plot nor a new axis system resets it.
int verticalGroupSlot = 0;
int horizontalGroupSlot = 0;

constexpr int kMaxBars = 1000000;

// Cycle entry i (1-based) of a 30-entry table, running round after 30.
int cycleEntry(const int (&table)[30], long long i) { return table[(i - 1) % 30]; }

// Plot coordinate along the position axis of user position p: x for
// vertical bars, y for horizontal ones.
real positionOnPlot(bool vertical, real p, real other) {
  real px = 0, py = 0;
  if (vertical) {
    QQREL2(p, other, px, py);
    return px;
  }
  QQREL2(other, p, px, py);
  return py;
}

struct Widths {
  real space = 0;  // W: the space of one group
  real bar = 0;    // w1: one bar
  real gap = 0;    // G: between the bars of a group
};

Widths splitSpace(real space) {
  const VelGlobal& g = VELGLB;
  const real k = static_cast<real>(g.barGroupCount);
  Widths w;
  w.space = space;
  if (g.barGroupGap > 0) {
    w.bar = space / (g.barGroupGap * (k - 1) + k);
    w.gap = g.barGroupGap * w.bar;
  } else {
    w.gap = std::fabs(g.barGroupGap);
    w.bar = (space - w.gap * (k - 1)) / k;
  }
  return w;
}

// The space of bar i (0-based) of n at the positions pos, in plot units.
real barSpace(bool vertical, const real* pos, int n, int i, real other) {
  const VelGlobal& g = VELGLB;
  const real w = g.barWidth;
  if (w < 0) return std::fabs(w);
  if (w == 0) return 0;
  auto at = [&](real p) { return positionOnPlot(vertical, p, other); };
  if (n == 1) {
    const real first = vertical ? g.firstLabelX : g.firstLabelY;
    const real step = vertical ? g.labelStepX : g.labelStepY;
    const bool logAxis = g.scalingModes[vertical ? 0 : 1] == 1;
    real a = first, b = first + step;
    if (logAxis) {
      a = std::pow(static_cast<real>(10), a);
      b = std::pow(static_cast<real>(10), b);
    }
    return std::fabs(w * (at(b) - at(a)));
  }
  if (g.barWidthMode == 0 || i == 0) return std::fabs(w * (at(pos[1]) - at(pos[0])));
  real space = std::fabs(w * (at(pos[i - 1]) - at(pos[i])));
  if (i < n - 1) space = std::min(space, std::fabs(w * (at(pos[i + 1]) - at(pos[i]))));
  return space;
}

// Replaces the positions by those of the axis labels that do not lie at an
// axis end; returns the number of bars left, 0 after warning 28 when none is.
int positionsAtTicks(bool vertical, real* pos, int n) {
  const VelGlobal& g = VELGLB;
  const real a = vertical ? g.axisStartX : g.axisStartY;
  const real e = vertical ? g.axisEndX : g.axisEndY;
  const real f = vertical ? g.firstLabelX : g.firstLabelY;
  const real s = vertical ? g.labelStepX : g.labelStepY;
  const bool logAxis = g.scalingModes[vertical ? 0 : 1] == 1;
  const real tiny = static_cast<real>(1e-6);
  const int atStart = std::fabs(f - a) < tiny ? 1 : 0;
  long long m = 0;
  if (s != 0) m = truncInt((e - f) / s + tiny);
  const int atEnd = std::fabs(f + static_cast<real>(m) * s - e) < tiny ? 1 : 0;
  const long long labels = m + 1 - atStart - atEnd;
  long long used = n;
  if (labels != n) {
    WARNIN(28);
    used = std::max<long long>(0, std::min<long long>(n, labels));
  }
  for (long long i = 0; i < used; ++i) {
    const real v = f + static_cast<real>(atStart + i) * s;
    pos[i] = logAxis ? std::pow(static_cast<real>(10), v) : v;
  }
  return static_cast<int>(used);
}

void fill(int* x, int* y, int colour, int barColour) {
  if (colour != -1) SETCLR(colour);
  AREAF(x, y, 4);
  if (colour != -1) SETCLR(barColour);
}

// The front face of a bar: AREAF of the rectangle, except that a solid fill
// is cut to the clip rectangle first. Bars stand on the axis line, which lies
// just outside the clip rectangle of the axis system; uncut, every bar would
// be hatched in lines instead of filled by the device. Cutting a rectangle by
// a rectangle leaves the same pixels.
void fillFront(int* x, int* y, int colour, int barColour) {
  const VelGlobal& g = VELGLB;
  if (g.currentPattern != kSolidPattern || g.circleClipOn != 0 || g.internalCoordinatesOn != 1) {
    fill(x, y, colour, barColour);
    return;
  }
  if (colour != -1) SETCLR(colour);
  real px[4], py[4];
  for (int k = 0; k < 4; ++k) px[k] = static_cast<real>(x[k]), py[k] = static_cast<real>(y[k]);
  if (g.areaOutlineOn == 1) AREALX(px, py, 4);
  const long long x0 = std::max<long long>(std::min(x[0], x[2]), 0LL + g.clipXMin - g.originX);
  const long long x1 = std::min<long long>(std::max(x[0], x[2]), 0LL + g.clipXMax - g.originX);
  const long long y0 = std::max<long long>(std::min(y[0], y[2]), 0LL + g.clipYMin - g.originY);
  const long long y1 = std::min<long long>(std::max(y[0], y[2]), 0LL + g.clipYMax - g.originY);
  if (x0 <= x1 && y0 <= y1) {
    const real a = static_cast<real>(x0), b = static_cast<real>(x1);
    const real c = static_cast<real>(y0), d = static_cast<real>(y1);
    real fx[4] = {a, b, b, a}, fy[4] = {c, c, d, d};
    DAREAF(fx, fy, 4);
  }
  if (colour != -1) SETCLR(barColour);
}

// One bar set. Vertical bars stand at user x = pos(i) from y = first(i) to
// second(i); horizontal ones lie at user y = pos(i) from x = first(i) to
// second(i).
void drawBarSet(bool vertical, real* pos, real* first, real* second, int count) {
  VelGlobal& g = VELGLB;
  int& slot = vertical ? verticalGroupSlot : horizontalGroupSlot;
  const int c = slot;
  const int entryColour = g.currentColour;
  g.barSetCount = clampInt(1LL + g.barSetCount);
  g.legendPatternOn = 1;
  const char* name = vertical ? "VBARS" : "HBARS";
  if (JQQLEV(2, 3, name) != 0) return;
  if (count < 1) {
    WARNI1(2, count);
    return;
  }
  const bool threeD = g.barTypeMode == (vertical ? 2 : 3);

  if (g.barsFromAxisOn == 1) {
    const real start = vertical ? g.axisStartY : g.axisStartX;
    const bool logAxis = g.scalingModes[vertical ? 1 : 0] == 1;
    const real b = logAxis ? std::pow(static_cast<real>(10), start) : start;
    std::fill(first, first + count, b);
  }
  int n = count;
  if (g.barsAtTicksOn == 1) {
    n = positionsAtTicks(vertical, pos, count);
    if (n < 1) return;
  }
  if (vertical) {
    if (JQQLOG(pos, first, n) != 0 || JQQLOG(pos, second, n) != 0) return;
  } else {
    if (JQQLOG(first, pos, n) != 0 || JQQLOG(second, pos, n) != 0) return;
  }
  SLEGND(g.barSetCount);
  if (vertical) {
    CHKSCL(pos, first, n);
    CHKSCL(pos, second, n);
  } else {
    CHKSCL(first, pos, n);
    CHKSCL(second, pos, n);
  }

  const int savedInternal = g.internalCoordinatesOn;
  g.internalCoordinatesOn = 1;
  const real other = first[0];
  const bool variable = g.barWidth > 0 && g.barWidthMode == 1;
  Widths widths;
  if (!variable) widths = splitSpace(barSpace(vertical, pos, n, 0, other));
  real angle = g.barViewAngle;
  QQANG1(angle);
  const bool ownDepth = g.barDepth >= g.epsilon;
  const real dx = std::cos(angle), dy = std::sin(angle);
  const int cycle = g.barCycleMode;

  SCLPAX(0);
  for (int i = 0; i < n; ++i) {
    if (cycle == 1 || cycle == 3) SETCLR(cycleEntry(g.colourCycle, i + 1));
    if (cycle == 2 || cycle == 3) SHDPAT(cycleEntry(g.patternCycle, i + 1));
    if (variable) widths = splitSpace(barSpace(vertical, pos, n, i, other));
    const real depth = ownDepth ? g.barDepth : widths.bar;
    auto cx = [&](int x) { return truncInt(static_cast<real>(x) + depth * dx); };
    auto sy = [&](int y) { return truncInt(static_cast<real>(y) - depth * dy); };

    real p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    if (vertical) {
      QQREL2(pos[i], first[i], p1x, p1y);
      QQREL2(pos[i], second[i], p2x, p2y);
    } else {
      QQREL2(first[i], pos[i], p1x, p1y);
      QQREL2(second[i], pos[i], p2x, p2y);
    }
    const real centre = vertical ? p1x : p1y;
    const int lo = nint(centre - widths.space / 2 + static_cast<real>(c) * (widths.bar + widths.gap));
    const int hi = clampInt(static_cast<long long>(lo) + nint(widths.bar));
    int front[2][4], side[2][4], end[2][4];
    int xa, xb, ya, yb;  // front rectangle: x range and y range as the geometry names them
    if (vertical) {
      xa = lo, xb = hi, ya = nint(p1y), yb = nint(p2y);
      const int fx[4] = {xa, xb, xb, xa}, fy[4] = {ya, ya, yb, yb};
      const int sx[4] = {xb, cx(xb), cx(xb), xb}, syy[4] = {ya, sy(ya), sy(yb), yb};
      const int ex[4] = {xa, cx(xa), cx(xb), xb}, ey[4] = {yb, sy(yb), sy(yb), yb};
      std::copy(fx, fx + 4, front[0]), std::copy(fy, fy + 4, front[1]);
      std::copy(sx, sx + 4, side[0]), std::copy(syy, syy + 4, side[1]);
      std::copy(ex, ex + 4, end[0]), std::copy(ey, ey + 4, end[1]);
    } else {
      xa = nint(p1x), xb = nint(p2x), ya = lo, yb = hi;  // xa, xb: first and second value
      const int fx[4] = {xa, xa, xb, xb}, fy[4] = {ya, yb, yb, ya};
      const int sx[4] = {xa, cx(xa), cx(xb), xb}, syy[4] = {ya, sy(ya), sy(ya), ya};
      const int ex[4] = {xb, cx(xb), cx(xb), xb}, ey[4] = {yb, sy(yb), sy(ya), ya};
      std::copy(fx, fx + 4, front[0]), std::copy(fy, fy + 4, front[1]);
      std::copy(sx, sx + 4, side[0]), std::copy(syy, syy + 4, side[1]);
      std::copy(ex, ex + 4, end[0]), std::copy(ey, ey + 4, end[1]);
    }

    BarLabel label;
    const bool labelled = g.barLabelMode != 0;
    if (labelled) {
      const real v = barLabelValue(pos[i], first[i], second[i]);
      label = vertical ? placeVerticalBarLabel(v, xa, xb, ya, yb, threeD, depth, angle)
                       : placeHorizontalBarLabel(v, ya, yb, xa, xb, threeD, depth, angle);
    }
    const bool wantsShield = labelled && barLabelShields(label);
    const int barColour = g.currentColour;
    // Each face of a 3-D bar hides the bars drawn before it, hatched or not.
    // The front is covered before the label's shield exists, so that an
    // inside label stands on a clear box.
    if (threeD) coverWithBackground([&] { fillFront(front[0], front[1], -1, -1); });
    const bool shielded = wantsShield && shieldLabelBox(label.left, label.top, label.width, label.height);
    fillFront(front[0], front[1], g.barColours[0], barColour);
    if (shielded) SHLRES(1);
    if (threeD) {
      coverWithBackground([&] { fill(side[0], side[1], -1, -1); });
      fill(side[0], side[1], g.barColours[1], barColour);
      coverWithBackground([&] { fill(end[0], end[1], -1, -1); });
      fill(end[0], end[1], g.barColours[2], barColour);
    }
    if (threeD || g.barBorderColour != -1) {
      const int savedPattern = g.currentPattern;
      if (g.barBorderColour != -1)
        SETCLR(g.barBorderColour);
      else
        COLOR("FORE");
      SHDPAT(0);
      AREAF(front[0], front[1], 4);
      if (threeD) {
        AREAF(side[0], side[1], 4);
        AREAF(end[0], end[1], 4);
      }
      SETCLR(barColour);
      SHDPAT(savedPattern);
    }
    if (labelled) drawBarLabel(label);
    if (g.autoShieldFlags[kShieldByBars - 1] == 1) {
      g.shieldSource = kShieldByBars;
      SHLREC(std::min(xa, xb), std::min(ya, yb), clampInt(std::llabs(0LL + xb - xa) + 1),
             clampInt(std::llabs(0LL + yb - ya) + 1));
      if (threeD) {
        SHLPOL(side[0], side[1], 4);
        SHLPOL(end[0], end[1], 4);
      }
      g.shieldSource = 0;
    }
  }
  SCLPAX(1);
  g.internalCoordinatesOn = savedInternal;
  const int next = (g.barSetCount + 1) % 30;
  SHDPAT(g.patternCycle[(next == 0 ? 30 : next) - 1]);
  if (cycle == 1 || cycle == 3) SETCLR(entryColour);
  slot = c + 1;
  if (slot >= g.barGroupCount) slot = 0;
}

}  // namespace

void BARS(real* xray, real* y1ray, real* y2ray, int n) {
  VelGlobal& g = VELGLB;
  if (JQQLEV(2, 3, "BARS") != 0) return;
  if (JQQVAL(n, 1, kMaxBars) != 0) return;
  g.internalCoordinatesOn = 1;
  if (g.barTypeMode == 1 || g.barTypeMode == 3)
    HBARS(y1ray, y2ray, xray, n);
  else
    VBARS(xray, y1ray, y2ray, n);
  g.internalCoordinatesOn = 0;
}

void VBARS(real* xray, real* y1ray, real* y2ray, int n) { drawBarSet(true, xray, y1ray, y2ray, n); }

void HBARS(real* y1ray, real* y2ray, real* xray, int n) { drawBarSet(false, xray, y1ray, y2ray, n); }

void BARTYP(FStr ctyp) {
  CHKINI("BARTYP");
  const int i = lookupKeyword("VERT+HORI+3DVE+3DHO", ctyp);
  if (i != 0) VELGLB.barTypeMode = i - 1;
}

void BARWTH(real xf) {
  CHKINI("BARWTH");
  VELGLB.barWidth = xf;
}

void BARMOD(FStr cmode, FStr copt) {
  CHKINI("BARMOD");
  if (keyword4(copt) != "WIDT") {
    WARNC1(2, copt);
    return;
  }
  const int i = lookupKeyword("FIXE+VARI", cmode);
  if (i != 0) VELGLB.barWidthMode = i - 1;
}

void BARGRP(int ngrp, real gap) {
  CHKINI("BARGRP");
  if (JQQVAL(ngrp, 1, 30) != 0) return;
  VELGLB.barGroupCount = ngrp;
  VELGLB.barGroupGap = gap;
}

void BAROPT(real xf, real angle) {
  CHKINI("BAROPT");
  VELGLB.barDepth = xf;
  VELGLB.barViewAngle = angle;
}

void BARCLR(int ic1, int ic2, int ic3) {
  CHKINI("BARCLR");
  if (JQQVAL(ic1, -1, -2) != 0 || JQQVAL(ic2, -1, -2) != 0 || JQQVAL(ic3, -1, -2) != 0) return;
  VELGLB.barColours[0] = ic1;
  VELGLB.barColours[1] = ic2;
  VELGLB.barColours[2] = ic3;
}

void BARBOR(int ic) {
  CHKINI("BARBOR");
  if (JQQVAL(ic, -1, -2) != 0) return;
  VELGLB.barBorderColour = ic;
}

void BARPOS(FStr copt) {
  CHKINI("BARPOS");
  const int i = lookupKeyword("NONE+TICK+AXIS+BOTH", copt);
  if (i == 0) return;
  static constexpr int fromAxis[4] = {0, 0, 1, 1}, atTicks[4] = {0, 1, 0, 1};
  VELGLB.barsFromAxisOn = fromAxis[i - 1];
  VELGLB.barsAtTicksOn = atTicks[i - 1];
}

void CHNBAR(FStr copt) {
  CHKINI("CHNBAR");
  const int i = lookupKeyword("NONE+COLO+PATT+BOTH", copt);
  if (i != 0) VELGLB.barCycleMode = i - 1;
}

}  // namespace vel
