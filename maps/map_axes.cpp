/*
 * Builds the map axis system and draws its frame axes. GRAFMP scales both axes, checks the ranges
 * with ERRMAP and ERRAXS, and runs SETXYP to store the scale, mapping origin and cone constants in
 * VELGLB before drawing up to four sides through DAXMAP. DAXMAP draws one axis line, then its
 * ticks (MRKXMP), labels (LABXMP) and name, each in its own part colour. Outside plain cylindrical
 * maps, ticks and labels are placed where XCUTMP or YCUTMP finds a meridian or parallel crossing
 * the axis line. Round maps get the circular outline from FRAMMP instead of axes.
 */
#include "maps/map_axes.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_services.h"
#include "axes/axis_system.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/ellipse.h"
#include "draw/frame.h"
#include "draw/polyline.h"
#include "maps/map_paths.h"
#include "maps/projection_services.h"
#include "text/messages.h"

namespace vel {

namespace {

// Values of the per-axis settings in VELGLB, indexed 0 for X and 1 for Y, as the drawing code
// below compares them.
enum { kLabelNone = 0, kLabelExp = 2, kLabelMyLab = 12 };
enum { kJustAuto = 0, kJustLeft = 1, kJustRight = 2, kJustOutwards = 3, kJustInwards = 4 };
enum { kTicksLabelSide = 0, kTicksReversed = 1, kTicksCentred = 2 };
enum { kLabelsAtTicks = 0, kLabelsCentred = 1, kLabelsShifted = 2 };

bool conical(int code) { return code >= 20 && code <= 29; }
// Azimuthal maps, and code 100, become a round disc only when the latitude range spans more than
// 90 degrees: for example -90..90 gives 180.
bool isDisc(int code, double ya, double ye) {
  return (projectionFamily(code) == Family::kAzimuthal || code == 100) && ye - ya > 90;
}

// The index range of an evenly spaced sequence from first every step that
// stays within a..e: k from -lo to hi. False when the step is zero, not
// finite, or there are more entries than the axis has plot units.
bool spacedRange(double a, double e, double first, double step, int length, double& lo, double& hi) {
  // The 0.0001 keeps an end value that rounding lands just short of: 2.99999 steps still count as
  // 3. Example: a 0, e 10, first 2, step 3 gives lo 0 and hi 2, so the values are 2, 5 and 8.
  if (!std::isfinite(step) || step == 0) return false;
  lo = std::trunc((first - a) / step + 0.0001);
  hi = std::trunc((e - first) / step + 0.0001);
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  // A step that leads away from the range draws nothing in that direction.
  lo = std::max(lo, -1.0);
  hi = std::max(hi, -1.0);
  // The count check stops a tiny step from producing more ticks than the axis has plot units.
  return lo + hi + 1 <= std::max(length, 1);
}

// The plot position along the axis of value v: linear for plain cylindrical
// maps, else where the meridian or parallel crosses the axis line.
bool alongAxis(int iax, double v, double a, double e, int nl, int nx, int ny, int& p) {
  int found = 0;
  // f is plot units per degree: nl 101 over 0..100 gives f 1, so v 30 lands 30 units from the
  // start. The 0.5 rounds, and plot y grows downward, so the Y axis subtracts.
  if (VELGLB.projectionCode == 0) {
    const double f = static_cast<double>(nl - 1) / (e - a);
    p = iax == 1 ? truncInt(nx + 0.5 + f * (v - a)) : truncInt(ny + 0.5 - f * (v - a));
    return true;
  }
  if (iax == 1) {
    XCUTMP(static_cast<real>(v), ny, p, found);
  } else {
    YCUTMP(static_cast<real>(v), nx, p, found);
  }
  return found == 1;
}

// Where a segment from (x0, y0) to (x1, y1) meets the line at level c of
// its second (y) coordinate; returns the first coordinate there.
double crossing(double x0, double y0, double x1, double y1, double c) {
  // A horizontal segment would divide by zero, so its start is taken instead. Example: (0,0) to
  // (10,20) at c 5 gives 2.5.
  if (y1 == y0) return x0;
  return x0 + (x1 - x0) * (c - y0) / (y1 - y0);
}

bool finiteValues(const real* v, int n) {
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(static_cast<double>(v[i]))) return false;
  }
  return true;
}

}  // namespace

void ERRMAP(real xa, real xe, real ya, real ye, int& ierr) {
  ierr = 0;
  const double a = xa, e = xe, b = ya, f = ye;
  // The negated comparisons also reject NaN limits, which fail every comparison.
  if (!(a < e) || !(b < f) || !std::isfinite(a) || !std::isfinite(e) || !std::isfinite(b) || !std::isfinite(f)) {
    ierr = 1;
    WARNIN(2);
    return;
  }
  const int code = VELGLB.projectionCode;
  // The limits in the build's precision: a range given as 180.1 meets the
  // limit 180.1 in the 4-byte library too.
  auto limit = [](double v) { return static_cast<double>(static_cast<real>(v)); };
  auto limits = [&](double lon, double lat) {
    if (a < -limit(lon) || e > limit(lon) || b < -limit(lat) || f > limit(lat)) ierr = 1;
  };
  // Each projection family has its own bounds. Plain maps may repeat longitudes to ±540. Conical
  // maps must also not reach more than 0.1 degree on both sides of the equator. Other codes with a
  // latitude span of at most 90 need a centre latitude within ±90.1 and a longitude span of at
  // most 180.1. Wider spans of those codes pass unchecked, because they are drawn as a disc.
  if (code == 0) {
    limits(540.1, 180.1);
  } else if (code == 1) {
    limits(540.1, 85.1);
  } else if (code < 10) {
    limits(540.1, 90.1);
  } else if (code < 20) {
    limits(180.1, 90.1);
  } else if (code < 30) {
    limits(180.1, 90.1);
    if (b < -limit(0.1) && f > limit(0.1)) ierr = 1;
  } else if (!(f - b > 90)) {
    limits(180.1, 180.1);
    if (std::fabs((b + f) / 2) > limit(90.1) || e - a > limit(180.1)) ierr = 1;
  }
  if (ierr == 1) WARNIN(2);
}

bool SETXYP(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp) {
  VelGlobal& g = VELGLB;
  const int code = g.projectionCode;
  // roundMapOn is reset on every call, so a previous map's round outline never carries over.
  g.roundMapOn = 0;
  SXYSCL(xa, xe, xor_, xstp, ya, ye, yor, ystp);
  // Codes 0 and 100 need only the linear scaling of SXYSCL.
  if (code == 0 || code == 100) return true;
  const double nxl = g.axisLengthX, nyl = g.axisLengthY;
  // The mapping origin moves by half the X axis length, and for codes 10 and above also by half
  // the Y length.
  g.mappingOriginX = static_cast<real>(g.mappingOriginX + nxl / 2);
  if (code >= 10) g.mappingOriginY = static_cast<real>(g.mappingOriginY - nyl / 2);
  if (code >= 10 && code <= 19) g.roundMapOn = 1;
  const double k = g.degreesToRadians;
  if (projectionFamily(code) == Family::kAzimuthal) {
    if (isDisc(code, ya, ye)) {
      g.roundMapOn = 1;
      const double r = g.mapClipRadius;
      double m = 1;
      switch (code) {
        // m is the projected diameter of the clip radius for a unit sphere. Code 30 is capped at
        // 85 degrees because tan grows without bound. Example: code 33 with r = π/2 gives m = π,
        // so a 1001-unit axis gives s ≈ 318.3.
        case 30: m = 2 * std::tan(std::min(r, 85 * k)); break;
        case 31: m = 2 * std::sin(r); break;
        case 32: m = 4 * std::tan(r / 2); break;
        case 33: m = 2 * r; break;
        default: m = 4 * std::sin(r / 2); break;
      }
      const double s = (std::min(nxl, nyl) - 1) / m;
      g.axisScaleY = static_cast<real>(s);
      return std::isfinite(s) && s > 0;
    }
    // A non-disc azimuthal map is centred on the middle of both ranges.
    g.projectionCentre[0] = (xa + xe) / 2;
    g.projectionCentre[1] = (ya + ye) / 2;
  }
  if (conical(code)) {
    // Conic state -1 keeps the standard parallels the caller set. Otherwise they go to a quarter
    // and three quarters of the latitude range: 20..60 gives 30 and 50.
    if (g.conicSetupState != -1) {
      g.standardParallels[0] = ya + (ye - ya) / 4;
      g.standardParallels[1] = ya + 3 * (ye - ya) / 4;
    }
    g.conicSetupState = 0;
    g.southernConicOn = (ya + ye) / 2 < 0 ? 1 : 0;
    for (real& p : g.standardParallels) {
      // The parallels are stored as radians from the nearer pole: 30 on a northern cone becomes 60
      // degrees, about 1.047.
      p = static_cast<real>(g.southernConicOn == 1 ? (p + 90) * k : (90 - p) * k);
    }
  }
  // Projecting the middle longitude at both latitude limits gives the map's height in projected
  // units, and the scale maps that height onto nyl-1 plot units.
  const real m = (xa + xe) / 2;
  real u1 = m, y1 = ya, u2 = m, y2 = ye;
  PKTPRJ(u1, y1);
  PKTPRJ(u2, y2);
  const double d1 = y1, d2 = y2;
  double s = 0;
  if (conical(code)) {
    // Conical and azimuthal ranges can lie on either side of the projected centre, hence the
    // absolute values. Other maps need d2 above d1, or the scale turns negative and the map is
    // refused.
    s = (nyl - 1) / std::fabs(d2 - d1);
    g.conicCentreY = static_cast<real>((d1 + d2) / 2);
  } else if (projectionFamily(code) == Family::kAzimuthal) {
    s = (nyl - 1) / (std::fabs(d1) + std::fabs(d2));
  } else {
    s = (nyl - 1) / (d2 - d1);
  }
  g.axisScaleY = static_cast<real>(s);
  // For cylindrical codes 1..9 the origin moves by s·d1, the scaled projected y of the lower
  // latitude limit.
  if (code >= 1 && code <= 9) g.mappingOriginY = static_cast<real>(g.mappingOriginY + s * d1);
  if (!std::isfinite(s) || !(s > 0) || !std::isfinite(static_cast<double>(g.mappingOriginY))) return false;
  if (conical(code)) {
    // A cone that degenerates to a plane or a cylinder, or parallels at a
    // pole, give constants that no point could be placed with.
    const real* c = g.coneConstants;
    // State 2 marks a secant cone.
    const bool secant = g.conicSetupState == 2;
    // A tangent cone computes all constants but A3, D0 and D1.
    if (!finiteValues(c, secant ? 8 : 4) || (!secant && !finiteValues(c + 5, 1)) ||
        !std::isfinite(static_cast<double>(g.conicCentreY))) {
      return false;
    }
    const double cone = g.conicSetupState == 2 ? (code == 20 ? c[4] : c[0]) : c[0];
    // The cone constant must exceed 1e-6 for every conical code except 22, and code 21 also needs
    // c[2] above that.
    if (code != 22 && !(cone > 1e-6)) return false;
    if (code == 21 && !(c[2] > 1e-6)) return false;
  }
  return true;
}

void XCUTMP(real xlon, int ny, int& nx, int& found) {
  const VelGlobal& g = VELGLB;
  found = 0;
  real xp = 0, yp = 0;
  if (g.projectionCode < 10) {
    QQPOS2(xlon, g.axisStartY, xp, yp);
    const int x = nint(xp);
    if (std::isfinite(static_cast<double>(xp)) && x >= g.axisPositionX && x <= g.axisRightX) {
      nx = x;
      found = 1;
    }
    return;
  }
  real x0 = 0, y0 = 0;
  QQPOS2(xlon, -90, x0, y0);
  for (int lat = -89; lat <= 90; ++lat) {
    QQPOS2(xlon, static_cast<real>(lat), xp, yp);
    if (yp <= ny && ny <= y0) {
      const double c = crossing(x0, y0, xp, yp, ny);
      if (std::isfinite(c) && c >= g.axisPositionX && c <= g.axisRightX) {
        nx = nint(c);
        found = 1;
      }
      return;
    }
    x0 = xp;
    y0 = yp;
  }
}

void YCUTMP(real ylat, int nx, int& ny, int& found) {
  const VelGlobal& g = VELGLB;
  found = 0;
  real xp = 0, yp = 0;
  if (g.projectionCode < 10) {
    QQPOS2(g.axisStartX, ylat, xp, yp);
    const int y = nint(yp);
    if (std::isfinite(static_cast<double>(yp)) && y >= g.axisTopY && y <= g.axisPositionY) {
      ny = y;
      found = 1;
    }
    return;
  }
  real x0 = 0, y0 = 0;
  QQPOS2(-180, ylat, x0, y0);
  for (int lon = -179; lon <= 180; ++lon) {
    QQPOS2(static_cast<real>(lon), ylat, xp, yp);
    if (x0 <= nx && nx <= xp) {
      const double c = crossing(y0, x0, yp, xp, nx);
      if (std::isfinite(c) && c >= g.axisTopY && c <= g.axisPositionY) {
        ny = nint(c);
        found = 1;
      }
      return;
    }
    x0 = xp;
    y0 = yp;
  }
}

void MRKXMP(int iax, real a, real e, real or_, real stp, int nl, int nx, int ny) {
  const VelGlobal& g = VELGLB;
  const int ax = iax == 1 ? 0 : 1;
  const int n = g.tickCounts[ax];
  if (n <= 0) return;
  // With n ticks per step, d is the minor spacing. Example: stp 30 and n 3 give ticks every 10
  // degrees, and those at k multiples of 3 are major.
  const double d = static_cast<double>(stp) / n;
  double lo = 0, hi = 0;
  if (!spacedRange(a, e, or_, d, nl, lo, hi)) return;
  // The axis line may lie at either int limit: centred ticks start in 64 bits.
  long long f = iax == 1 ? ny : nx;
  // Centred ticks start half a major length back, so they straddle the axis line.
  if (g.tickPositionModes[ax] == kTicksCentred) f -= g.majorTickLength / 2;
  const int from = clampInt(f);
  // k is a double to match lo and hi. Ticks whose meridian or parallel misses the axis line are
  // skipped.
  for (double k = -lo; k <= hi; ++k) {
    int p = 0;
    if (!alongAxis(iax, or_ + k * d, a, e, nl, nx, ny, p)) continue;
    // fmod of a negative multiple gives -0, which equals 0, so major ticks also fall on the far
    // side of the origin.
    const int len = std::fmod(k, n) == 0 ? g.majorTickLength : g.minorTickLength;
    const int to = clampInt(f + len);
    if (iax == 1) {
      RVLINE(p, from, p, to);
    } else {
      RVLINE(from, p, to, p);
    }
  }
}

void LABXMP(int iax, real a, real e, real or_, real stp, int it, int nl, int nx, int ny, int& extent) {
  VelGlobal& g = VELGLB;
  extent = 0;
  const int ax = iax == 1 ? 0 : 1;
  const int type = g.labelTypes[ax];
  if (type == kLabelNone) return;
  // TeX mode and control characters are saved here and restored at the end, since class 2 and
  // exponent labels need control characters without TeX.
  const int savedTex = g.texModeOn, savedControl = g.controlCharactersOn;
  if (g.labelClasses[ax] == 2 || type == kLabelExp) {
    g.texModeOn = 0;
    g.controlCharactersOn = 1;
  }
  int just = g.labelJustModes[ax];
  if (type == kLabelMyLab) {
    if (just == kJustAuto) just = kJustLeft;
    if (g.rightJustifiedLabelsOn == 1) just = kJustRight;
  }
  // b is the label baseline across the axis: the axis position plus the label distance, plus a
  // full major tick when ticks lie on the label side or half of one when centred. It is kept in 64
  // bits to avoid overflow.
  long long b = static_cast<long long>(iax == 1 ? ny : nx) + g.labelDistances[ax];
  if (g.tickCounts[ax] != 0) {
    if (g.tickPositionModes[ax] == kTicksLabelSide) b += g.majorTickLength;
    if (g.tickPositionModes[ax] == kTicksCentred) b += g.majorTickLength / 2;
  }
  const bool centred = g.labelPositionModes[ax] == kLabelsCentred;
  // Example: -180..180 every 60 gives count 6, so seven labels with indexes 0..6. Centred labels
  // sit between ticks, so there is one fewer.
  double count = std::trunc((static_cast<double>(e) - or_) / stp + 0.0001);
  if (centred) count -= 1;
  // More labels than the axis has plot units, or a step that gives no count,
  // draw none.
  if (std::isfinite(count) && count >= 0 && count + 1 <= std::max(nl, 1) && stp != 0) {
    int i1 = 0, i2 = 0, istep = 1;
    // ENDPAR gives the first and last label index and the step from the count and the axis end
    // mode.
    ENDPAR(static_cast<int>(count), g.axisEndModes[ax], i1, i2, istep);
    const int h = g.characterHeight;
    const int direction = g.labelDirectionModes[ax];
    int angle = 0;
    int W = 0;
    // W, the widest number, is needed only when labels stand with their length across the axis:
    // vertical labels on X, or horizontal labels on Y.
    if ((iax == 1 && direction != 0) || (iax != 1 && direction == 0)) {
      MAXNUY(e, or_, stp, iax == 1 ? 1 : 2, W);
    }
    if (iax == 1) {
      extent = direction == 0 ? h : W;
      if (direction != 0) angle = 90;
    } else if (direction == 0) {
      extent = W;
    } else {
      extent = h;
      angle = (it == 1 || g.reversedYNameOn == 1) ? 90 : 270;
    }
    for (long long i = i1; istep > 0 ? i <= i2 : i >= i2; i += istep) {
      // A zero step would never leave the loop.
      if (istep == 0) break;
      // The text is made from the tick value; centring moves only the position, by half a step.
      double v = static_cast<double>(or_) + static_cast<double>(i) * stp;
      char buffer[kLabelLength];
      GLABXY(static_cast<real>(v), static_cast<int>(i), 0, iax == 1 ? 1 : 2, FBuf(buffer, kLabelLength));
      const std::string_view text = trimmed(std::string_view(buffer, kLabelLength));
      if (centred) v += static_cast<double>(stp) / 2;
      int at = 0;
      if (!alongAxis(iax, v, a, e, nl, nx, ny, at)) continue;
      // A label far off a tiny range stands at the int limit and is centred
      // from there, in 64 bits.
      const long long p = at;
      const int w = NLMESS(text);
      long long x = 0, y = 0;
      int along = 0;  // the label's extent along the axis
      // X labels are centred on their position, below or above the baseline by it. Vertical and
      // Y-axis labels use the justification mode to decide whether the baseline or the width W
      // bounds them.
      if (iax == 1 && direction == 0) {
        y = it == 0 ? b : b - h;
        x = p - w / 2;
        along = w;
      } else if (iax == 1) {
        if (it == 0) {
          y = (just == kJustLeft || just == kJustOutwards) ? b + W : b + w;
        } else {
          y = (just == kJustLeft || just == kJustInwards) ? b : b - W + w;
        }
        x = p - h / 2;
        along = h;
      } else if (direction == 0) {
        if (it == 1) {
          x = (just == kJustLeft || just == kJustOutwards) ? b - W : b - w;
        } else {
          x = (just == kJustLeft || just == kJustInwards) ? b : b + W - w;
        }
        y = p - h / 2;
        along = h;
      } else {
        x = it == 1 ? b - h : (angle == 90 ? b : b + h);
        y = angle == 90 ? p + w / 2 : p - w / 2;
        along = w;
      }
      // Shifted labels are pushed back inside the axis, so the end labels do not overhang it. On
      // X, x stays within nx..nx+nl-along.
      if (g.labelPositionModes[ax] == kLabelsShifted) {
        if (iax == 1) {
          x = std::max<long long>(x, nx);
          x = std::min<long long>(x, static_cast<long long>(nx) + nl - along);
        } else if (angle == 90) {
          y = std::min<long long>(y, ny);
          y = std::max<long long>(y, static_cast<long long>(ny) - nl + along);
        } else {
          y = std::min<long long>(y, static_cast<long long>(ny) - along);
          y = std::max<long long>(y, static_cast<long long>(ny) - nl);
        }
      }
      DTEXT(text, clampInt(x), clampInt(y), angle, h);
    }
  }
  g.texModeOn = savedTex;
  g.controlCharactersOn = savedControl;
}

void DAXMAP(int iax, real a, real e, real or_, real stp, FStr cstr, int it, int nl, int nx, int ny) {
  VelGlobal& g = VELGLB;
  const int ax = iax == 1 ? 0 : 1;
  const int* colours = iax == 1 ? g.axisColoursX : g.axisColoursY;
  // The tick side is set for this axis only and reset to 0 after the name.
  SETTIC(it, g.tickPositionModes[ax]);
  // Round maps get no straight axis line, since FRAMMP draws their outline.
  if (g.axisLineSwitches[ax] != 0 && g.roundMapOn != 1) {
    PartColour colour(colours[0]);
    // The end point is computed in 64 bits and then clamped, so a long axis near the int limit
    // cannot overflow.
    const long long last = static_cast<long long>(nl) - 1;
    if (iax == 1) {
      LINEQQ(nx, ny, clampInt(nx + last), ny);
    } else {
      LINEQQ(nx, ny, nx, clampInt(ny - last));
    }
  }
  {
    PartColour colour(colours[1]);
    MRKXMP(iax, a, e, or_, stp, nl, nx, ny);
  }
  int extent = 0;
  {
    PartColour colour(colours[2]);
    LABXMP(iax, a, e, or_, stp, it, nl, nx, ny, extent);
  }
  {
    PartColour colour(colours[3]);
    // extent from LABXMP lets the name clear the labels.
    NAMEX(cstr, nl, it, nx, ny, extent, iax == 1 ? 1 : 2);
  }
  SETTIC(0, 0);
}

void FRAMMP() {
  VelGlobal& g = VELGLB;
  if (projectionFamily(g.projectionCode) != Family::kAzimuthal || g.frameThickness == 0) return;
  const int cx = nint(g.mappingOriginX), cy = nint(g.mappingOriginY);
  const int r = std::min(g.axisLengthX, g.axisLengthY) / 2;
  const int savedPattern = g.patternType;
  g.patternType = 0;
  const int t = g.frameThickness;
  // The magnitude of INT_MIN would overflow, so it is taken as INT_MAX.
  const int n = t == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(t);
  const int step = t > 0 ? 1 : -1;
  // Rings beyond the page or below radius 0 add nothing.
  const int limit = std::min(n, t > 0 ? std::max(g.pageExtentX, g.pageExtentY) : r + 1);
  for (int i = 0; i < limit; ++i) {
    ELPSLN(cx, cy, r + step * i, r + step * i, 0, 360, 0, 0, 0);
  }
  g.patternType = savedPattern;
  // The flag records that the edge is a circle rather than straight sides.
  g.axisEdgeLines |= kEdgeCircle;
}

void GRAFMP(real& cxa, real& cxe, real& cxor, real& cxstp, real& cya, real& cye, real& cyor, real& cystp) {
  if (JQQLEV(1, 1, "GRAFMP") != 0) return;
  VelGlobal& g = VELGLB;
  AxisValues x{cxa, cxe, cxor, cxstp}, y{cya, cye, cyor, cystp};
  // Scaling that SETSCL requested is applied here and written back to the caller's variables
  // before the ranges are checked.
  scaleAxis(x, 1);
  scaleAxis(y, 2);
  handBackScaling(x, 1, cxa, cxe, cxor, cxstp);
  handBackScaling(y, 2, cya, cye, cyor, cystp);
  const real xa = x.a, xe = x.e, xor_ = x.o, xstp = x.step;
  const real ya = y.a, ye = y.e, yor = y.o, ystp = y.step;
  int ierr = 0;
  ERRMAP(xa, xe, ya, ye, ierr);
  if (ierr == 1) return;
  int errx = 0, erry = 0;
  ERRAXS(xa, xe, xor_, xstp, 2, clampInt(1LL - g.originX), clampInt(1LL - g.originY), errx);
  ERRAXS(ya, ye, yor, ystp, 2, clampInt(1LL - g.originX), clampInt(1LL - g.originY), erry);
  if (errx == 1 || erry == 1) return;
  g.internalCoordinatesOn = 1;
  g.axisSystemKind = 2;
  // The level and coordinate state are set before SETXYP. If SETXYP refuses the map, they are
  // rolled back to level 1 with warning 2.
  g.level = 2;
  if (!SETXYP(xa, xe, xor_, xstp, ya, ye, yor, ystp)) {
    g.internalCoordinatesOn = 0;
    g.axisSystemKind = 0;
    g.level = 1;
    WARNIN(2);
    return;
  }
  const int round = g.roundMapOn;
  const int savedNoAxes = g.noAxesOn;
  // Round maps suppress the straight axes; the saved noAxesOn is restored after FRAMMP.
  if (round == 1) g.noAxesOn = 1;
  // The origin is recentred once, except in plane mode, and state 2 keeps it from repeating.
  if (g.centringState == 1 && g.planeOn != 1) {
    NEWORI();
    g.centringState = 2;
  }
  SETCLP();
  if (g.noAxesOn == 0) {
    const int x0 = g.axisPositionX, y0 = g.axisPositionY;
    const int top = clampInt(static_cast<long long>(y0) - g.axisLengthY + 1);
    const int right = clampInt(static_cast<long long>(x0) + g.axisLengthX - 1);
    // Each side s sets bit s-1 of axisEdgeLines when it draws a line, and SGRAFP brackets the
    // drawing of the side.
    auto side = [&](int s, int iax, int it, int pos) {
      SGRAFP(s, 0);
      if (g.axisLineSwitches[iax - 1] != 0 && g.roundMapOn != 1) g.axisEdgeLines |= 1 << (s - 1);
      if (iax == 1) {
        DAXMAP(1, xa, xe, xor_, xstp, fieldView(g.axisNames[0]), it, g.axisLengthX, x0, pos);
      } else {
        DAXMAP(2, ya, ye, yor, ystp, fieldView(g.axisNames[1]), it, g.axisLengthY, pos, y0);
      }
      SGRAFP(s, 1);
    };
    // The bottom X axis labels below and the left Y axis labels to the left. The top and right
    // sides are skipped when only two axes are wanted.
    side(1, 1, 0, y0);
    side(4, 2, 1, x0);
    if (g.twoAxesOnlyOn != 1) {
      side(3, 1, 1, top);
      side(2, 2, 0, right);
    }
    if (g.frameThickness != 0) {
      DFRAME(x0, top, g.axisLengthX, g.axisLengthY, g.frameThickness, 0);
      g.axisEdgeLines |= kEdgeSides;
    }
  }
  if (round == 1) {
    FRAMMP();
    g.noAxesOn = savedNoAxes;
  }
  g.internalCoordinatesOn = 0;
}

void XAXMAP(real a, real e, real or_, real stp, FStr cstr, int it, int ny) {
  if (JQQLEV(2, 3, "XAXMAP") != 0) return;
  VelGlobal& g = VELGLB;
  int ierr = 0;
  // The extra longitude axis is checked against the current latitude range of the map.
  ERRMAP(a, e, g.axisStartY, g.axisEndY, ierr);
  if (ierr == 1) return;
  ERRAXS(a, e, or_, stp, g.axisLengthX, clampInt(1LL - g.originX), clampInt(1LL - g.originY), ierr);
  if (ierr == 1) return;
  DAXMAP(1, a, e, or_, stp, cstr, it, g.axisLengthX, g.axisPositionX, JQQYVL(ny));
}

void YAXMAP(real a, real e, real or_, real stp, FStr cstr, int it, int nx) {
  if (JQQLEV(2, 3, "YAXMAP") != 0) return;
  VelGlobal& g = VELGLB;
  int ierr = 0;
  // The extra latitude axis is checked against the current longitude range, then checked for its
  // own length.
  ERRMAP(g.axisStartX, g.axisEndX, a, e, ierr);
  if (ierr == 1) return;
  ERRAXS(a, e, or_, stp, g.axisLengthY, clampInt(1LL - g.originX), clampInt(1LL - g.originY), ierr);
  if (ierr == 1) return;
  DAXMAP(2, a, e, or_, stp, cstr, it, g.axisLengthY, nx, g.axisPositionY);
}

}  // namespace vel
