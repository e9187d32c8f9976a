#include "contour/level_bands.h"

#include <algorithm>
#include <cmath>

#include "control/utilities.h"
#include "control/velglb.h"
#include "graf3d/colour_scaling.h"

namespace vel {

void sortLevels(const real* zlev, int nlev, SortedLevels& sorted) {
  const size_t n = nlev > 0 ? static_cast<size_t>(nlev) : 0;
  sorted.level.assign(zlev, zlev + n);
  WorkArray<real> position(n);
  for (size_t k = 0; k < n; ++k) position[k] = static_cast<real>(k + 1);
  sortReals(sorted.level.data(), position.data(), static_cast<int>(n), 1);
  sorted.position.resize(n);
  for (size_t k = 0; k < n; ++k) sorted.position[k] = truncInt(position[k] + static_cast<real>(0.5));
}

void setLevelColourRange(const SortedLevels& sorted) {
  const VelGlobal& g = VELGLB;
  if (g.zScaleRangeOn == 1)
    SETZPA(g.zScaleRange[0], g.zScaleRange[1]);
  else if (g.scalingModes[2] == 1)
    setLogColourRange(sorted.level.data(), sorted.count());
  else
    SETZPA(sorted.level.front(), sorted.level.back());
}

int levelBand(const SortedLevels& sorted, real z) {
  // The number of levels below z.
  return static_cast<int>(std::lower_bound(sorted.level.begin(), sorted.level.end(), z) - sorted.level.begin());
}

namespace {

// The middle of the band between two levels, where the colour bar shows it:
// halfway between them on a linear z axis, and on a logarithmic one 10 to the
// mean of their exponents. A level without a logarithm (zero, negative, not
// finite) has no place on that axis and does not count, so the other level
// stands for the band.
real bandMiddle(real lo, real hi) {
  if (VELGLB.scalingModes[2] != 1) return (lo + hi) * static_cast<real>(0.5);
  const bool loOnAxis = lo > 0 && std::isfinite(lo), hiOnAxis = hi > 0 && std::isfinite(hi);
  // The product of the roots, which neither overflows nor underflows where
  // the product of the levels would.
  if (loOnAxis && hiOnAxis)
    return static_cast<real>(std::sqrt(static_cast<double>(lo)) * std::sqrt(static_cast<double>(hi)));
  if (loOnAxis) return lo;
  if (hiOnAxis) return hi;
  return (lo + hi) * static_cast<real>(0.5);
}

}  // namespace

int QQCNT4(const SortedLevels& sorted, int band) {
  const VelGlobal& g = VELGLB;
  const int nlev = sorted.count();
  const int fill = g.outerBandFillMode;
  if (band == nlev && (fill == 2 || fill == 3)) return -1;
  if (band == 0 && (fill == 1 || fill == 3)) return -1;
  // The explicit colour of the caller's level that sorted level k stands
  // for (the place after the last level stands for NLEV + 1); false when the
  // list holds none for it, so that the z scaling decides.
  auto explicitColour = [&](int k, int& colour) {
    const int count = g.contourColourCount;
    if (k < 1 || k > count) return false;
    const int orig = k > nlev ? nlev + 1 : sorted.position[static_cast<size_t>(k - 1)];
    if (orig < 1 || orig > count || orig > 256) return false;
    colour = g.contourColours[orig - 1];
    return true;
  };
  auto lev = [&](int k) { return sorted.level[static_cast<size_t>(k - 1)]; };
  int colour = -1;
  switch (g.bandColourMode) {
    case 2:  // the upper level of the band
      if (explicitColour(band + 1, colour)) return colour;
      if (band == nlev) return g.aboveRangeColour;
      return NZPOSN(lev(band + 1));
    case 1:  // the middle of the band
      if (band == 0) return g.belowRangeColour;
      if (explicitColour(band, colour)) return colour;
      if (band == nlev) return NZPOSN(lev(nlev));
      return NZPOSN(bandMiddle(lev(band), lev(band + 1)));
    default:  // the lower level of the band
      if (band == 0) return g.belowRangeColour;
      if (explicitColour(band, colour)) return colour;
      return NZPOSN(lev(band));
  }
}

int levelColour(const real* zlev, int nlev, int i) {
  const VelGlobal& g = VELGLB;
  if (i < 1 || i > nlev) return -1;
  if (i <= g.contourColourCount && i <= 256) return g.contourColours[i - 1];
  return NZPOSN(zlev[i - 1]);
}

}  // namespace vel
