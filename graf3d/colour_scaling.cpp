#include "graf3d/colour_scaling.h"

#include <cmath>

#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

void COLRAN(int nca, int nce) {
  CHKINI("COLRAN");  // stores at every level after the level warning
  int bad = JQQVAL(nca, 0, 255);
  bad += JQQVAL(nce, 0, 255);
  if (bad != 0) return;
  // A reversed range would leave the bar without colours.
  if (nca > nce) {
    WARNIN(2);
    return;
  }
  VELGLB.colourRangeFirst = nca;
  VELGLB.colourRangeLast = nce;
}

void GETRAN(int& nca, int& nce) {
  CHKINI("GETRAN");
  nca = VELGLB.colourRangeFirst;
  nce = VELGLB.colourRangeLast;
}

void NOBAR() {
  CHKINI("NOBAR");
  VELGLB.colourBarOn = 0;
}

void NOBGD() {
  CHKINI("NOBGD");
  VELGLB.noBackgroundOn = 1;
}

void WIDBAR(int nzb) {
  CHKINI("WIDBAR");
  if (JQQVAL(nzb, 0, 10000) != 0) return;
  VELGLB.colourBarWidth = nzb;
}

void GETWID(int& nzb) {
  CHKINI("GETWID");
  nzb = VELGLB.colourBarWidth;
}

void VKXBAR(int nv) {
  CHKINI("VKXBAR");
  VELGLB.colourBarShift[0] = nv;
}

void VKYBAR(int nv) {
  CHKINI("VKYBAR");
  VELGLB.colourBarShift[1] = nv;
}

void EXPZLB(FStr copt) {
  CHKINI("EXPZLB");
  const int k = lookupKeyword("NONE+FIRS+BOTH", copt.sv());
  if (k != 0) VELGLB.colourBarEndLabelMode = k - 1;
}

void ZSCALE(real zmin, real zmax) {
  CHKINI("ZSCALE");
  VelGlobal& g = VELGLB;
  // Written so that NaN ends are refused as well.
  if (!(std::fabs(zmin - zmax) >= g.epsilon)) {
    WARNIN(2);
    return;
  }
  g.zScaleRange[0] = zmin;
  g.zScaleRange[1] = zmax;
  g.zScaleRangeOn = 1;
}

void SETZPA(real zmin, real zmax) {
  VelGlobal& g = VELGLB;
  g.colourScaleMin = zmin;
  g.colourScaleMax = zmax;
  const double span = static_cast<double>(zmax) - zmin;
  // One level (all levels equal) has no extent to divide: its value maps to
  // the first colour.
  const bool flat = span == 0 || !std::isfinite(span);
  g.colourScaleFactor = flat ? 0 : static_cast<real>((g.colourRangeLast - g.colourRangeFirst + 1) / span);
  g.zAxisScale = flat ? 0 : static_cast<real>((g.axisLengthZ - 1) / span);
  double lower = zmin, upper = zmax;
  if (g.scalingModes[2] == 1) {
    if (g.autoScalingFlags[2] == 1) {
      lower = g.autoScaleMinima[2];
      upper = g.autoScaleMaxima[2];
    } else {
      lower = std::pow(10.0, static_cast<double>(zmin));
      upper = std::pow(10.0, static_cast<double>(zmax));
    }
  }
  if (lower > upper) std::swap(lower, upper);
  g.colourScaleLower = static_cast<real>(lower);
  g.colourScaleUpper = static_cast<real>(upper);
}

void setLogColourRange(const real* values, int n) {
  double lo = 0, hi = 0;
  bool found = false;
  for (int i = 0; i < n; ++i) {
    const double v = values[i];
    if (!(v > 0) || !std::isfinite(v)) continue;
    if (!found || v < lo) lo = v;
    if (!found || v > hi) hi = v;
    found = true;
  }
  if (!found) return;
  SETZPA(static_cast<real>(std::log10(lo)), static_cast<real>(std::log10(hi)));
  // The ends are the values themselves: 10 to the power of their rounded
  // logarithms may miss them in the last digit and put the end levels out of
  // range.
  VelGlobal& g = VELGLB;
  g.colourScaleLower = static_cast<real>(lo);
  g.colourScaleUpper = static_cast<real>(hi);
}

void SETZSC(real zor, real zstep) {
  VELGLB.zLabelStart = zor;
  VELGLB.zLabelStep = zstep;
}

namespace {

int colourIndex(real z, bool logarithmic) {
  const VelGlobal& g = VELGLB;
  // A single level counts as a rising range, so that values below it take
  // the below-range colour.
  const bool rising = g.colourScaleMax >= g.colourScaleMin;
  if (std::isnan(z)) return g.belowRangeColour;
  if (z < g.colourScaleLower) return rising ? g.belowRangeColour : g.aboveRangeColour;
  if (z > g.colourScaleUpper) return rising ? g.aboveRangeColour : g.belowRangeColour;
  const double t = logarithmic ? std::log10(static_cast<double>(z)) : static_cast<double>(z);
  const int first = g.colourRangeFirst, last = g.colourRangeLast;
  if (std::isnan(t)) return g.belowRangeColour;
  const double position = first + (t - g.colourScaleMin) * static_cast<double>(g.colourScaleFactor);
  int i = truncInt(position);
  if (i == first - 1) i = first;
  if (i == last + 1) i = last;
  // Inside the value range but beyond the exponents (data limits of SETSCL on
  // a logarithmic axis): the nearest end of the range.
  const int lo = first < last ? first : last, hi = first < last ? last : first;
  if (i < lo) i = lo;
  if (i > hi) i = hi;
  return i < 0 ? 0 : (i > 255 ? 255 : i);
}

}  // namespace

int NZPOSN(real z) { return colourIndex(z, VELGLB.scalingModes[2] == 1); }
int NCOLOR(real z) { return colourIndex(z, false); }
int NCOLLG(real z) { return colourIndex(z, true); }

namespace {

// Whole numbers at and beyond 2^52 have no fraction to round.
double floorOf(double v) { return std::fabs(v) >= 4503599627370496.0 || std::isnan(v) ? v : std::floor(v); }
double ceilOf(double v) { return std::fabs(v) >= 4503599627370496.0 || std::isnan(v) ? v : std::ceil(v); }

}  // namespace

void NEWZSC(real& a, real& e, real& orig, int mode) {
  if (mode == 0) return;
  const double tol = 1e-6;
  const double a0 = a, e0 = e;
  const double a1 = a0 <= e0 ? floorOf(a0 + tol) : ceilOf(a0 - tol);
  a = static_cast<real>(a1);
  orig = a;
  if (mode == 2) e = static_cast<real>(a1 <= e0 ? ceilOf(e0 - tol) : floorOf(e0 + tol));
}

}  // namespace vel
