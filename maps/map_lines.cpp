#include "maps/map_lines.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/line_style.h"
#include "plots/attributes.h"
#include "draw/polyline.h"
#include "maps/map_paths.h"
#include "maps/projection_services.h"
#include "plots/curve.h"
#include "text/text_services.h"

namespace vel {

namespace {

// Interpolated steps are about a degree long; a segment longer than this is
// drawn in one step, so that no argument makes the pen run away.
constexpr double kMaxInterpolated = 1200;
// Projected points are kept within this many plot units of the origin, far
// outside any page, so that later integer conversions stay defined.
constexpr double kPlotLimit = 1e7;

// 1 when the last point could not be projected: the next one starts a line.
bool penBroken = false;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { penBroken = false; });

bool finite(real x, real y) { return std::isfinite(static_cast<double>(x)) && std::isfinite(static_cast<double>(y)); }

real limited(real v) {
  return static_cast<real>(std::fmin(std::fmax(static_cast<double>(v), -kPlotLimit), kPlotLimit));
}

// Starts a line at or draws to a projected point; a point that is not finite
// is skipped and breaks the line.
void startAt(real x, real y) {
  if (!finite(x, y)) {
    penBroken = true;
    return;
  }
  penBroken = false;
  STRTQQ(limited(x), limited(y));
}

void lineTo(real x, real y) {
  if (!finite(x, y)) {
    penBroken = true;
    return;
  }
  if (penBroken) {
    startAt(x, y);
  } else {
    CONNQQ(limited(x), limited(y));
  }
}

// The indices j of an evenly spaced sequence first + j step (j from -down to
// up) within lo..hi; false when there is none or more than limit of them.
bool gridRange(double lo, double hi, double first, double step, int limit, double& down, double& up) {
  if (!std::isfinite(step) || !(step > 0)) return false;
  up = std::floor((hi - first) / step);
  down = std::floor((first - lo) / step);
  if (!std::isfinite(up) || !std::isfinite(down)) return false;
  up = std::fmax(up, -1);
  down = std::fmax(down, 0);
  const double count = up + 1 + down;
  return count >= 1 && count <= std::max(limit, 1);
}

}  // namespace

void AZICLP(real& c0, real& c1, int& flag) {
  const VelGlobal& g = VELGLB;
  flag = 0;
  const real r = g.mapClipRadius;
  if (g.azimuthalClipOffOn == 1 || (c0 <= r && c1 <= r)) return;
  if (c0 > r && c1 > r) {
    flag = -1;
  } else if (c1 > r) {
    c1 = r;
    flag = 1;
  } else if (c0 > r) {
    c0 = r;
    flag = 1;
  }
}

void mapPlotPoint(real x, real y, bool start) {
  if (start) {
    startAt(x, y);
  } else {
    lineTo(x, y);
  }
}

void MOVEMP(real xlon, real ylat) {
  VelGlobal& g = VELGLB;
  g.mapPenPosition[0] = xlon;
  g.mapPenPosition[1] = ylat;
  mapLineStart(xlon, ylat);
}

void PJDRAW(real xlon, real ylat) {
  // The azimuthal step moves the pen; on other maps only MOVEMP and DRAWMP
  // do. The map line steps from its own last point either way, which is the
  // pen's within a line.
  if (family() == Family::kAzimuthal) {
    VelGlobal& g = VELGLB;
    g.mapPenPosition[0] = xlon;
    g.mapPenPosition[1] = ylat;
  }
  mapLineTo(xlon, ylat);
}

void DRAWMP(real xlon, real ylat) {
  VelGlobal& g = VELGLB;
  if (g.projectionCode == 0 || g.mapLineMode == 0) {
    PJDRAW(xlon, ylat);
    return;
  }
  const double lon0 = g.mapPenPosition[0], lat0 = g.mapPenPosition[1];
  // Maps that show the globe round take a step across the date line the
  // short way; plain cylindrical maps keep the longitudes as given.
  double dx = static_cast<double>(xlon) - lon0;
  if (family() != Family::kPlain) dx = std::remainder(dx, 360.0);
  const double dy = static_cast<double>(ylat) - lat0;
  const double length = std::trunc(std::sqrt(dx * dx + dy * dy));
  if (!(length >= 1) || length > kMaxInterpolated) {
    PJDRAW(xlon, ylat);
    g.mapPenPosition[0] = xlon;
    g.mapPenPosition[1] = ylat;
    return;
  }
  const int n = static_cast<int>(length);
  const real stepLon = static_cast<real>(dx / n), stepLat = static_cast<real>(dy / n);
  real lon = static_cast<real>(lon0), lat = static_cast<real>(lat0);
  for (int i = 1; i <= n; ++i) {
    lon += stepLon;
    lat += stepLat;
    PJDRAW(lon, lat);
  }
  g.mapPenPosition[0] = xlon;
  g.mapPenPosition[1] = ylat;
  PJDRAW(xlon, ylat);
}

void GRIDMP(int ixgrid, int iygrid) {
  if (JQQLEV(2, 3, "GRIDMP") != 0) return;
  VelGlobal& g = VELGLB;
  const int code = g.projectionCode;
  // Meridians and parallels stay off the frame and the axis lines, as fills do.
  const int gridLines = g.gridLinesOn;
  g.gridLinesOn = 1;
  SCLPAX(0);
  const bool globe = code >= 10;
  // Maps cut open at the meridian opposite their central one show the globe
  // from seam to seam: the parallels run from edge to edge, and a meridian on
  // the seam is drawn on both edges.
  const double around = projectionFamily(code) == Family::kSeamed ? centralMeridian() : 0;
  const double lonLo = globe ? around - 180 : static_cast<double>(g.axisStartX);
  const double lonHi = globe ? around + 180 : static_cast<double>(g.axisEndX);
  const double latLo = globe ? -90 : static_cast<double>(g.axisStartY);
  const double latHi = globe ? 90 : static_cast<double>(g.axisEndY);
  // One line from (from, at) to (to, at) along the first coordinate, in
  // 1-degree steps unless the map keeps such lines straight.
  auto line = [&](double at, double from, double to, bool meridian) {
    auto point = [&](double along) {
      return meridian ? std::pair{static_cast<real>(at), static_cast<real>(along)}
                      : std::pair{static_cast<real>(along), static_cast<real>(at)};
    };
    auto [x0, y0] = point(from);
    MOVEMP(x0, y0);
    if (!globe) {
      auto [x1, y1] = point(to);
      PJDRAW(x1, y1);
      return;
    }
    for (double v = from; v <= to; v += 1) {
      auto [x, y] = point(v);
      PJDRAW(x, y);
    }
  };
  double down = 0, up = 0;
  if (iygrid > 0) {
    const double step = static_cast<double>(g.labelStepY) / iygrid, first = g.firstLabelY;
    if (gridRange(latLo, latHi, first, step, g.axisLengthY, down, up)) {
      for (double j = 0; j <= up; ++j) line(first + j * step, lonLo, lonHi, false);
      for (double j = 1; j <= down; ++j) line(first - j * step, lonLo, lonHi, false);
    }
  }
  if (ixgrid > 0) {
    const double step = static_cast<double>(g.labelStepX) / ixgrid, first = g.firstLabelX;
    if (gridRange(lonLo, lonHi, first, step, g.axisLengthX, down, up)) {
      for (double j = 0; j <= up; ++j) line(first + j * step, latLo, latHi, true);
      for (double j = 1; j <= down; ++j) line(first - j * step, latLo, latHi, true);
    }
  }
  SCLPAX(1);
  g.gridLinesOn = gridLines;
}

void CURVMP(real* xray, real* yray, int n) {
  VelGlobal& g = VELGLB;
  g.legendPatternOn = 0;
  if (JQQLEV(2, 3, "CURVMP") != 0) return;
  if (n < 1 || !xray || !yray) {
    WARNI1(2, n);
    return;
  }
  if (JQQLOG(xray, yray, n) != 0) return;
  const int savedColour = g.currentColour, savedStyle = g.lineStyle, savedChecking = g.checkingOn;
  applyCurveAttributes();
  CHKSCL(xray, yray, n);
  SCLPAX(0);
  g.checkingOn = 0;
  g.internalCoordinatesOn = 1;

  const int m = g.markerIncrement;
  if (m != 0) {
    const long long s = m == std::numeric_limits<int>::min() ? n : std::abs(m);
    for (long long i = 0; i < n; i += s) {
      if (!mapShowsPoint(xray[i], yray[i])) continue;
      real px = 0, py = 0;
      QQPOS2(xray[i], yray[i], px, py);
      if (!finite(px, py)) continue;
      DSYMBL(g.symbolNumber, nint(px), nint(py));
    }
  }
  if (m >= 0) {
    const int passes = curvePassCount();
    for (int p = 1; p <= passes; ++p) {
      beginCurvePass(p);
      if (g.curveInterpolationMode != 0) WARNIN(14);
      MOVEMP(xray[0], yray[0]);
      for (int i = 1; i < n; ++i) DRAWMP(xray[i], yray[i]);
    }
    endCurvePasses();
  }
  g.internalCoordinatesOn = 0;
  SETCLR(savedColour);
  LINTYP(savedStyle);
  g.checkingOn = savedChecking;
  if (g.sameAttributeCurveCount == g.curvesPerChangeCount) {
    g.sameAttributeCurveCount = 0;
    CHNATT();
  } else {
    ++g.sameAttributeCurveCount;
  }
  SCLPAX(1);
}

void MAPMOD(FStr copt) {
  CHKINI("MAPMOD");  // stored even after the warning, as VELINI resets it
  const int i = lookupKeyword("STRA+INTE", copt);
  if (i > 0) VELGLB.mapLineMode = i - 1;
}

}  // namespace vel
