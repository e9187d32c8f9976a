#include "graf3d/colour_bar.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_drawing.h"
#include "axes/axis_swap.h"
#include "axes/axis_system.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "graf3d/colour_plots.h"
#include "graf3d/colour_scaling.h"
#include "output/device_box.h"

namespace vel {

void COLBAR(real a, real e, real orig, real step, int nl, int ilog, int ihor, FStr cname, int iside, int nx, int ny) {
  VelGlobal& g = VELGLB;
  real a1 = a, e1 = e, or1 = orig;
  double offset = 0, coloured = static_cast<double>(nl) - 1;
  if (ilog == 1 && g.colourBarEndLabelMode != 0) {
    NEWZSC(a1, e1, or1, g.colourBarEndLabelMode);
    const double span = static_cast<double>(e1) - a1;
    // Widened ends that meet (a bar of one value) leave the boxes as they are.
    if (span != 0 && std::isfinite(span)) {
      offset = nint(static_cast<double>(nl - 1) * (static_cast<double>(a) - a1) / span);
      coloured = static_cast<double>(nl) * (static_cast<double>(e) - a) / span - 1;
    }
  }

  const int ncol = g.colourRangeLast - g.colourRangeFirst + 1;
  const int saved = g.currentColour;
  if (ncol >= 1 && coloured >= 0) {
    const double h = coloured / ncol;
    // The boxes reach no further than the bar: every device box covers its
    // last plot unit whole, as the raster's pixels do, so the bar covers the
    // same units in every format and its ends meet the axis ticks.
    const double w = g.colourBarWidth;
    // On PostScript and PDF each box but the last reaches over the next one,
    // which is painted over it: a renderer that smooths edges then shows only
    // the edge of the later box, not a light seam where two edges meet.
    const bool overlap = g.deviceCode >= 501 && g.deviceCode <= 600;
    for (int k = 1; k <= ncol; ++k) {
      const double trail = k < ncol && overlap ? h : 0;
      const int colour = g.colourRangeFirst + k - 1;
      if (ihor == 0) {
        const double y0 = static_cast<double>(ny) - offset;
        const double lower = y0 - (k - 1) * h, upper = y0 - k * h - trail;
        DBOX(static_cast<real>(nx), static_cast<real>(upper), static_cast<real>(nx + w - 1), static_cast<real>(lower),
             colour);
      } else {
        const double x0 = static_cast<double>(nx) + offset;
        const double left = x0 + (k - 1) * h, right = x0 + k * h + trail;
        DBOX(static_cast<real>(left), static_cast<real>(ny - w + 1), static_cast<real>(right), static_cast<real>(ny),
             colour);
      }
    }
    changeColour(saved);
  }

  // The bar's axis takes the z settings through the slot of the axis it is
  // drawn as.
  const int slot = ihor == 0 ? 2 : 1;
  SWAPXY(3, slot);
  int ax = nx, ay = ny;
  const long long edge = static_cast<long long>(g.colourBarWidth) - 1;
  if (ihor == 0) {
    if (iside == 0) ax = static_cast<int>(std::clamp<long long>(nx + edge, -2147483647LL, 2147483647LL));
  } else if (iside == 1) {
    ay = static_cast<int>(std::clamp<long long>(ny - edge, -2147483647LL, 2147483647LL));
  }
  DAXIS(a1, e1, or1, step, nl, cname, iside, ax, ay, ilog == 1 ? 1 : 0, slot);
  SWAPXY(3, slot);
}

void GRAF3(real& xa, real& xe, real& xor_, real& xstep, real& ya, real& ye, real& yor, real& ystep, real& cza,
           real& cze, real& czor, real& czstep) {
  if (JQQLEV(1, 1, "GRAF3") != 0) return;
  VelGlobal& g = VELGLB;
  if (g.autoResolutionOn == 1) {
    GAUTRS(g.colourRectangleSize[0], g.colourRectangleSize[1], g.autoResolutionCounts[0],
           g.autoResolutionCounts[1], g.axisLengthX, g.axisLengthY);
  }
  AxisValues z{cza, cze, czor, czstep};
  scaleAxis(z, 3);
  const real za = z.a, ze = z.e, zor = z.o, zstep = z.step;
  int ierr = 0;
  ERRAXS(za, ze, zor, zstep, 2, clampInt(1LL - g.originX), clampInt(1LL - g.originY), ierr);
  if (ierr == 1) {
    handBackScaling(z, 3, cza, cze, czor, czstep);
    return;
  }
  SETZPA(za, ze);
  SETZSC(zor, zstep);
  g.colourBarSystemOn = 1;

  GRAF(xa, xe, xor_, xstep, ya, ye, yor, ystep);
  // Only now that GRAF has read X and Y: a caller may pass one set of
  // variables for all three axes.
  handBackScaling(z, 3, cza, cze, czor, czstep);
  // A refused X or Y scaling leaves no axis system to put the bar beside.
  if (g.level != 2) {
    g.colourBarSystemOn = 0;
    return;
  }
  if (g.colourBarOn == 1 && g.noAxesOn == 0) {
    const long long bx = static_cast<long long>(g.axisPositionX) + g.axisLengthX + g.colourBarShift[0] + g.colourBarGap;
    const long long by = static_cast<long long>(g.axisPositionY) - g.colourBarShift[1];
    const auto toInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -2147483647LL, 2147483647LL)); };
    COLBAR(za, ze, zor, zstep, g.axisLengthZ, g.scalingModes[2] == 1 ? 1 : 0, 0, fieldView(g.axisNames[2]), 0,
           toInt(bx), toInt(by));
  }
  g.level = 3;
}

namespace {

void standAloneBar(real a, real e, real orig, real step, int nl, FStr cstr, int it, int ndir, int nx, int ny,
                   int ilog, const char* name) {
  if (JQQLEV(1, 3, name) != 0) return;
  const int y = JQQYVL(ny);
  int ierr = 0;
  ERRAXS(a, e, orig, step, nl, nx, y, ierr);
  if (ierr == 1) return;
  COLBAR(a, e, orig, step, nl, ilog, ndir == 1 ? 1 : 0, cstr, it, nx, y);
}

}  // namespace

void ZAXIS(real a, real e, real orig, real step, int nl, FStr cstr, int it, int ndir, int nx, int ny) {
  standAloneBar(a, e, orig, step, nl, cstr, it, ndir, nx, ny, 0, "ZAXIS");
}

void ZAXLG(real a, real e, real orig, real step, int nl, FStr cstr, int it, int ndir, int nx, int ny) {
  standAloneBar(a, e, orig, step, nl, cstr, it, ndir, nx, ny, 1, "ZAXLG");
}

}  // namespace vel
