#include "axes/polar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_services.h"
#include "axes/axis_swap.h"
#include "axes/axis_system.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/ellipse.h"
#include "draw/pattern.h"
#include "text/messages.h"

namespace vel {

namespace {

constexpr int kPolarSystem = 1;
constexpr int kMapLabels = 2;
// Part colours of an axis: line, ticks, labels, name.
enum { kLineColour, kTickColour, kLabelColour, kNameColour };

// The plot direction of an angle in degrees, in degrees and in radians.
struct Direction {
  double degrees, radians;
};

Direction directionOf(double v) {
  const VelGlobal& g = VELGLB;
  const int zero = g.polarZeroMode;
  if (g.polarDirectionMode == 1)
    return {90.0 * zero + 360 - v, zero * static_cast<double>(g.pi) / 2 + 2 * static_cast<double>(g.pi) -
                                       v * static_cast<double>(g.degreesToRadians)};
  return {90.0 * zero + v, zero * static_cast<double>(g.pi) / 2 + v * static_cast<double>(g.degreesToRadians)};
}

// The tick part on the far side of the circle: the major tick length for
// LABE, half of it for CENT, 0 for REVE or without ticks.
long long outerTick(const VelGlobal& g) {
  if (g.tickCounts[1] == 0) return 0;
  const long long t = std::abs(static_cast<long long>(g.majorTickLength));
  if (g.tickPositionModes[1] == 0) return t;
  if (g.tickPositionModes[1] == 2) return t / 2;
  return 0;
}

// The band of plot y that the angle labels of the polar system in force
// cover, so that titles keep clear of them.
struct LabelBand {
  bool drawn = false;
  double top = 0, bottom = 0;
  void add(double x, double y, int angle, int w, double h) {
    const double a = angle * static_cast<double>(VELGLB.degreesToRadians);
    const double run = -w * std::sin(a), down = h * std::cos(a);
    for (double v : {y, y + run, y + down, y + run + down}) {
      top = drawn ? std::min(top, v) : v;
      bottom = drawn ? std::max(bottom, v) : v;
      drawn = true;
    }
  }
};
LabelBand labelBand;

[[maybe_unused]] const bool bandResetRegistered = registerResetHook([] { labelBand = LabelBand{}; });

// At most this many ticks on either side of the first label: a step too small
// to tell ticks apart is limited by the ticks a circle can show.
constexpr long long kIndexLimit = 100000;

// The whole numbers i, lo <= i <= hi, for which from + i * step lies between
// a and b (either may be the larger, the step of either sign). Beyond
// kIndexLimit on either side of from the indices are held at the limit: so
// far out a step below the precision of a far first label gives from itself
// again, which is then drawn once. lo > hi when there is none.
struct IndexRange {
  long long lo, hi;
};

IndexRange indicesBetween(double a, double b, double from, double step, double eps) {
  if (!std::isfinite(from) || !std::isfinite(step) || step == 0) return {1, 0};
  double first = (a - from) / step, last = (b - from) / step;
  if (first > last) std::swap(first, last);
  // The bounds round inwards.
  const double lo = -std::floor(eps - first), hi = std::floor(last + eps);
  if (!(lo <= hi)) return {1, 0};
  const double limit = static_cast<double>(kIndexLimit);
  return {static_cast<long long>(std::clamp(lo, -limit, limit)),
          static_cast<long long>(std::clamp(hi, -limit, limit))};
}

// Floor and ceiling of a / n for n > 0.
long long floorDiv(long long a, long long n) { return a >= 0 ? a / n : -((-a + n - 1) / n); }
long long ceilDiv(long long a, long long n) { return -floorDiv(-a, n); }

}  // namespace

void QQYPAX(real ya, real ye, real yor, real ystep, int cx, int cy, int r, FStr name) {
  VelGlobal& g = VELGLB;
  const double eps = g.epsilon;
  if (g.axisLineSwitches[1] != 0) {
    PartColour colour(g.axisColoursY[kLineColour]);
    ELPSLN(cx, cy, r, r, 0, 360, 0, 0, 0);
  }
  // Ticks run over every value yor + i * d between ya and ye, below the
  // first label as well as above it; the major ones (i a multiple of NT) are
  // the places of the labels.
  const int nt = g.tickCounts[1];
  const bool ticked = nt > 0 && ystep != 0;
  const double d = ticked ? static_cast<double>(ystep) / nt : 0;
  const IndexRange ticks = indicesBetween(ya, ye, yor, d, eps);
  if (ticked) {
    PartColour colour(g.axisColoursY[kTickColour]);
    // A step below the precision of a far first label gives the same angle
    // again and again: that tick is drawn once.
    double previous = std::numeric_limits<double>::quiet_NaN();
    for (long long i = ticks.lo; i <= ticks.hi; ++i) {
      const double at = yor + static_cast<double>(i) * d;
      if (at == previous) continue;
      previous = at;
      const Direction dir = directionOf(at);
      const double len = std::abs(static_cast<double>(i % nt == 0 ? g.majorTickLength : g.minorTickLength));
      // LABE outwards from the circle, REVE inwards, CENT across it.
      const int mode = g.tickPositionModes[1];
      const double half = std::trunc(len / 2);
      const double r1 = mode == 1 ? r - len : mode == 2 ? r - half : r;
      const double r2 = mode == 1 ? r : mode == 2 ? r + half : r + len;
      const double c = std::cos(dir.radians), s = std::sin(dir.radians);
      RVLINE(truncInt(cx + r1 * c + 0.5), truncInt(cy - r1 * s + 0.5), truncInt(cx + r2 * c + 0.5),
             truncInt(cy - r2 * s + 0.5));
    }
  }
  const double h = g.characterHeight;
  int extent = 0;
  const bool labelled = g.labelTypes[1] != 0;
  if (labelled && ystep != 0) {
    PartColour colour(g.axisColoursY[kLabelColour]);
    const int tex = g.texModeOn, control = g.controlCharactersOn;
    if (g.labelClasses[1] == kMapLabels || g.exponentLabelFlags[1] == 1) {
      g.texModeOn = 0;
      g.controlCharactersOn = 1;
    }
    const double rl = static_cast<double>(r) + g.labelDistances[1] + outerTick(g);
    // Label k, of the value yor + k * ystep, stands at every major tick, and
    // without ticks at every such value between ya and ye.
    const IndexRange k = ticked ? IndexRange{ceilDiv(ticks.lo, nt), floorDiv(ticks.hi, nt)}
                                : indicesBetween(ya, ye, yor, ystep, eps);
    auto valueOf = [&](long long i) { return static_cast<double>(yor) + static_cast<double>(i) * ystep; };
    // When the labels span a full turn their two ends fall on one place: the
    // end farther from the first label is measured but not drawn, and of two
    // as far the one a full turn up (360 beside 0). The tolerance covers the
    // rounding of steps such as 7.2 that divide 360 in decimals only.
    long long hidden = k.hi + 1;
    const double turn = 360 - 64 * 360 * static_cast<double>(std::numeric_limits<real>::epsilon());
    if (k.lo < k.hi && std::fabs(valueOf(k.hi) - valueOf(k.lo)) + eps >= turn) {
      const long long below = -k.lo, above = k.hi;  // distances from the first label
      const bool dropLow = below > above || (below == above && valueOf(k.lo) > valueOf(k.hi));
      hidden = dropLow ? k.lo : k.hi;
    }
    // The labels are drawn and numbered (for MYLAB) from the first label on
    // in the direction of the step, and those before it after them, as
    // though the count went on round the circle.
    const long long before = k.lo < 0 ? std::min(k.hi, -1LL) - k.lo + 1 : 0;
    const long long after = k.hi >= 0 ? k.hi - std::max(k.lo, 0LL) + 1 : 0;
    double previous = std::numeric_limits<double>::quiet_NaN();
    int number = 0;
    for (long long n = 0; n < before + after; ++n) {
      const long long i = n < after ? std::max(k.lo, 0LL) + n : k.lo + (n - after);
      const double v = valueOf(i);
      // Likewise a label of the same value would be written over itself (a
      // hundred thousand times from a first label of 1e38 with a step of 0.5).
      if (v == previous) continue;
      previous = v;
      char buffer[kLabelLength];
      GLABXY(static_cast<real>(v), number, 0, 2, FBuf(buffer, kLabelLength));
      const std::string_view text = trimmed(std::string_view(buffer, kLabelLength));
      const int w = NLMESS(text);
      extent = std::max(extent, w);
      if (i == hidden) continue;
      ++number;
      const Direction dir = directionOf(v);
      const double c = std::cos(dir.radians), s = std::sin(dir.radians);
      int x = 0, y = 0, angle = 0;
      if (g.labelDirectionModes[1] == 0) {
        // The half is told by the direction within one turn: a zero at the
        // bottom or on the left gives directions beyond 360 degrees, whose
        // labels on the left half would otherwise read upside down.
        double turned = std::fmod(dir.degrees, 360.0);
        if (turned < 0) turned += 360;
        if (turned <= 90.001 || turned > 270.001) {
          angle = truncInt(dir.degrees);
          x = truncInt(cx + rl * c - 0.5 * h * s);
          y = truncInt(cy - rl * s - 0.5 * h * c);
        } else {
          angle = truncInt(dir.degrees - 180);
          x = truncInt(cx + (rl + w) * c + 0.5 * h * s);
          y = truncInt(cy - (rl + w) * s + 0.5 * h * c);
        }
      } else {
        angle = truncInt(dir.degrees - 90);
        x = truncInt(cx + (rl + h) * c - 0.5 * w * s);
        y = truncInt(cy - (rl + h) * s - 0.5 * w * c);
      }
      DTEXT(text, x, y, angle, g.characterHeight);
      labelBand.add(x, y, angle, w, h);
    }
    g.texModeOn = tex;
    g.controlCharactersOn = control;
  }
  if (!trimmed(name.sv()).empty()) {
    PartColour colour(g.axisColoursY[kNameColour]);
    long long y = static_cast<long long>(cy) + r + outerTick(g) + g.nameDistances[1];
    if (labelled) {
      y += g.labelDirectionModes[1] == 0 ? static_cast<long long>(extent) + g.labelDistances[1]
                                         : static_cast<long long>(g.characterHeight) + g.labelDistances[1];
    }
    const long long x = static_cast<long long>(cx) - NLMESS(name) / 2;
    DTEXT(name, clampInt(x), clampInt(y), 0, g.characterHeight);
  }
}

void POLAR(real& cxe, real& cxor, real& cxstep, real& cyor, real& cystep) {
  if (JQQLEV(1, 1, "POLAR") != 0) return;
  VelGlobal& g = VELGLB;
  labelBand = LabelBand{};
  g.axisSystemKind = kPolarSystem;
  g.level = 2;
  if (g.scalingModes[0] == 1 || g.scalingModes[1] == 1) {
    QQSERR("Polar axis systems must have linear scaling");
    WARNIN(101);
    g.level = 1;
    return;
  }
  // The radius axis runs from 0, the angle axis round the full circle.
  AxisValues x{0, cxe, cxor, cxstep}, y{0, 360, cyor, cystep};
  if (g.autoScalingFlags[0] == 1) {
    const real minimum = g.autoScaleMinima[0];
    g.autoScaleMinima[0] = 0;
    scaleAxis(x, 1);
    g.autoScaleMinima[0] = minimum;
  }
  if (g.autoScalingFlags[1] == 1) {
    y.o = 0;
    y.step = 30;
    g.labelDigits[1] = -1;
  }
  real unused = 0;
  handBackScaling(x, 1, unused, cxe, cxor, cxstep);
  handBackScaling(y, 2, unused, unused, cyor, cystep);
  const real xe = x.e, xor_ = x.o, xstep = x.step, yor = y.o, ystep = y.step;
  int errx = 0, erry = 0;
  ERRAXS(0, xe, xor_, xstep, 2, clampInt(1LL - g.originX), clampInt(1LL - g.originY), errx);
  ERRAXS(0, 360, yor, ystep, 2, clampInt(1LL - g.originX), clampInt(1LL - g.originY), erry);
  if (errx == 1 || erry == 1) {
    g.level = 1;
    return;
  }
  const int lx0 = g.axisLengthX, ly0 = g.axisLengthY;
  const int l = std::min(lx0, ly0);
  g.axisLengthX = g.axisLengthY = l;
  SXYSCL(-xe, xe, xor_, xstep, 0, 360, yor, ystep);
  if (g.userOriginSetOn == 1) {
    g.axisPositionX = clampInt(static_cast<long long>(g.userOriginX) - lx0 / 2);
    g.axisPositionY = clampInt(static_cast<long long>(g.userOriginY) + ly0 / 2);
  } else {
    g.userOriginX = clampInt(static_cast<long long>(g.axisPositionX) + lx0 / 2);
    g.userOriginY = clampInt(static_cast<long long>(g.axisPositionY) - ly0 / 2);
  }
  const int qx = clampInt(static_cast<long long>(g.axisPositionX) + (static_cast<long long>(lx0) - l) / 2);
  const int qy = clampInt(static_cast<long long>(g.axisPositionY) - (static_cast<long long>(ly0) - l) / 2);
  g.mappingOriginX = static_cast<real>(qx);
  g.mappingOriginY = static_cast<real>(qy);
  if (g.centringState == 1 && g.planeOn != 1) {
    NEWORI();
    g.centringState = 2;
  }
  SETCLP();
  // The clipping circle lies around the pole, also in a rectangle that is not square.
  g.clipCentreX = static_cast<real>(static_cast<long long>(g.originX) + g.userOriginX);
  g.clipCentreY = static_cast<real>(static_cast<long long>(g.originY) + g.userOriginY);
  if (g.noAxesOn != 0) {
    g.axisLengthX = lx0;
    g.axisLengthY = ly0;
    return;
  }
  int pattern = 0;
  GETPAT(pattern);
  const int half = l / 2;
  if (g.axisBackgroundColour != -1) {
    const int saved = g.currentColour;
    changeColour(g.axisBackgroundColour);
    SHDPAT(kSolidPattern);
    ELPSLN(g.userOriginX, g.userOriginY, half, half, 0, 360, 0, 1, 0);
    changeColour(saved);
  }
  const std::string_view xName = fieldView(g.axisNames[0]);
  SGRAFP(1, 0);
  DAXIS(-xe, xe, xor_, xstep, l, xName, 0, qx, g.userOriginY, g.scalingModes[0], 1);
  SGRAFP(1, 1);
  SGRAFP(3, 0);
  SWAPXY(1, 2);
  DAXIS(-xe, xe, xor_, xstep, l, xName, 1, g.userOriginX, qy, g.scalingModes[1], 2);
  SWAPXY(1, 2);
  SGRAFP(3, 1);
  SHDPAT(0);
  QQYPAX(0, 360, yor, ystep, g.userOriginX, g.userOriginY, half, fieldView(g.axisNames[1]));
  const int thickness = g.frameThickness;
  if (g.axisLineSwitches[1] != 0 || thickness != 0) g.axisEdgeLines |= kEdgeCircle;
  const int t = thickness < 0 ? (thickness < -100000 ? 100000 : -thickness) : std::min(thickness, 100000);
  if (t >= 2 || (t == 1 && g.axisLineSwitches[1] == 0)) {
    PartColour colour(g.frameColour);
    g.internalCoordinatesOn = 1;
    for (int k = 0; k < t; ++k) {
      const int radius = thickness < 0 ? half - k : half + k;
      if (radius > 0) CIRCLE(g.userOriginX, g.userOriginY, radius);
    }
    g.internalCoordinatesOn = 0;
  }
  SHDPAT(pattern);
  g.axisLengthX = lx0;
  g.axisLengthY = ly0;
}

bool polarLabelBand(double& top, double& bottom) {
  top = labelBand.top;
  bottom = labelBand.bottom;
  return labelBand.drawn;
}

void POLMOD(FStr czero, FStr cdir) {
  CHKINI("POLMOD");
  const int zero = lookupKeyword("RIGH+TOP +LEFT+BOTT", czero);
  if (zero != 0) VELGLB.polarZeroMode = zero - 1;
  const int dir = lookupKeyword("ANTI+CLOC", cdir);
  if (dir != 0) VELGLB.polarDirectionMode = dir - 1;
}

}  // namespace vel
