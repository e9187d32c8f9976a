#include "contour/level_bands.h"

#include <algorithm>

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

int levelBand(const SortedLevels& sorted, real z) {
  // The number of levels below z.
  return static_cast<int>(std::lower_bound(sorted.level.begin(), sorted.level.end(), z) - sorted.level.begin());
}

int QQCNT4(const SortedLevels& sorted, int band) {
  const VelGlobal& g = VELGLB;
  const int nlev = sorted.count();
  const int fill = g.outerBandFillMode;
  if (band == nlev && (fill == 2 || fill == 3)) return -1;
  if (band == 0 && (fill == 1 || fill == 3)) return -1;
  const int count = g.contourColourCount;
  // The explicit colour of the band that sorted level k starts.
  auto explicitColour = [&](int k) {
    const int orig = sorted.position[static_cast<size_t>(k - 1)];
    return orig >= 1 && orig <= 256 ? g.contourColours[orig - 1] : -1;
  };
  auto lev = [&](int k) { return sorted.level[static_cast<size_t>(k - 1)]; };
  switch (g.bandColourMode) {
    case 2:  // the upper level of the band
      if (count > 0 && count >= band + 1 && band < nlev) return explicitColour(band + 1);
      if (band == nlev) return g.aboveRangeColour;
      return NZPOSN(lev(band + 1));
    case 1:  // the middle of the band
      if (band == 0) return g.belowRangeColour;
      if (count > 0 && count >= band) return explicitColour(band);
      if (band == nlev) return NZPOSN(lev(nlev));
      return NZPOSN((lev(band) + lev(band + 1)) * static_cast<real>(0.5));
    default:  // the lower level of the band
      if (band == 0) return g.belowRangeColour;
      if (count > 0 && count >= band) return explicitColour(band);
      return NZPOSN(lev(band));
  }
}

}  // namespace vel
