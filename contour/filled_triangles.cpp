#include "contour/filled_triangles.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "axes/axis_services.h"
#include "contour/filled_regions.h"
#include "contour/triangle_contours.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/triangle.h"
#include "maps/map_paths.h"

namespace vel {

void QQCNT6(real x1, real y1, real x2, real y2, real x3, real y3, int colour) {
  const real ox = static_cast<real>(VELGLB.originX), oy = static_cast<real>(VELGLB.originY);
  real x[3], y[3];
  QQPOS2(x1, y1, x[0], y[0]);
  QQPOS2(x2, y2, x[1], y[1]);
  QQPOS2(x3, y3, x[2], y[2]);
  if (collectFill(x, y, 3, colour)) return;
  for (int k = 0; k < 3; ++k) {
    x[k] += ox;
    y[k] += oy;
  }
  QQFTRI(x, y, colour);
}

void QQCNT5(const real* xt, const real* yt, const real* zt, int bmin, int bmax, const SortedLevels& sorted) {
  const int nlev = sorted.count();
  if (bmin < 0) bmin = 0;
  if (bmax > nlev) bmax = nlev;
  // Band b holds the part of the triangle between level b - 1 and level b
  // (0-based sorted levels; the outer bands are open): a convex polygon of at
  // most five corners, found by walking round the triangle and taking the
  // corners inside the band and the points where its two levels cross the
  // edges. The points come from levelCrossing, as those of CONTRI do, so the
  // contour lines of the same levels run exactly along the band borders, and
  // the triangle across an edge gets the very same points on it.
  for (int b = bmin; b <= bmax; ++b) {
    const int colour = QQCNT4(sorted, b);
    if (colour == -1) continue;
    const bool hasLo = b > 0, hasHi = b < nlev;
    const real lo = hasLo ? sorted.level[static_cast<size_t>(b - 1)] : 0;
    const real hi = hasHi ? sorted.level[static_cast<size_t>(b)] : 0;
    if (hasLo && hasHi && !(lo < hi)) continue;  // between two equal levels: empty
    real px[9], py[9];
    int np = 0;
    auto crossAt = [&](int i, int j, real level) {
      const real zmin = std::min(zt[i], zt[j]), zmax = std::max(zt[i], zt[j]);
      if (zmin < level && level < zmax) {
        levelCrossing(xt[i], yt[i], zt[i], xt[j], yt[j], zt[j], level, px[np], py[np]);
        ++np;
      }
    };
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      if ((!hasLo || zt[i] >= lo) && (!hasHi || zt[i] <= hi)) {
        px[np] = xt[i];
        py[np] = yt[i];
        ++np;
      }
      // The crossings inside the edge, in the order met going from i to j.
      if (zt[i] < zt[j]) {
        if (hasLo) crossAt(i, j, lo);
        if (hasHi) crossAt(i, j, hi);
      } else {
        if (hasHi) crossAt(i, j, hi);
        if (hasLo) crossAt(i, j, lo);
      }
    }
    // A band that only touches the triangle in a corner or along an edge
    // leaves fewer than three points; the rest is filled as a fan.
    for (int k = 1; k + 1 < np; ++k) QQCNT6(px[0], py[0], px[k], py[k], px[k + 1], py[k + 1], colour);
  }
}

void CONFLL(real* x, real* y, real* z, int n, int* i1, int* i2, int* i3, int ntri,
            real* zlev, int nlev) {
  if (JQQLEV(2, 3, "CONFLL") != 0) return;
  if (nlev < 1) {
    WARNI1(2, nlev);
    return;
  }
  VelGlobal& g = VELGLB;
  if (g.contourColourCount > 0 && g.contourColourCount < nlev) {
    QQSERR("More contour levels as defined colours");
    WARNIN(101);
  }
  if (kFortran77 && nlev >= 25001) {
    QQSERR("Too many contour levels");
    WARNIN(101);
    return;
  }
  SortedLevels sorted;
  try {
    sortLevels(zlev, nlev, sorted);
  } catch (const std::bad_alloc&) {
    WARNIN(53);
    return;
  }
  setLevelColourRange(sorted);

  // Cell rules whatever SHDMOD chose for grids; solid fills with scan lines
  // close enough to cover where a device cannot fill a polygon itself.
  const int shadingMode = g.contourShadingMode;
  g.contourShadingMode = 0;
  const int colour = g.currentColour;
  const PatternFields pattern = g;
  g.internalCoordinatesOn = 1;
  selectShadingPattern(kSolidPattern);
  g.hatchDistance = static_cast<real>(g.deviceCode == 221 ? 0.3999 : 0.9999) / g.unitFactor;
  g.legendPatternOn = 1;

  for (int i = 1; i <= nlev; ++i) {
    const int c = QQCNT4(sorted, i);
    if (c == -1) continue;
    changeColour(c);
    registerContourLegendEntry(i);
  }

  // The triangles are pieces of their bands: a wide pen leaves them as the
  // thin one does.
  std::optional<ThinPen> thin(std::in_place);
  SCLPAX(0);
  // The triangles of one band are filled together, as one area.
  std::optional<MergedFills> merged(std::in_place);
  bool badVertex = false;
  int firstBad = 0;
  for (int t = 0; t < ntri; ++t) {
    const int v[3] = {i1[t], i2[t], i3[t]};
    real xt[3], yt[3], zt[3];
    int band[3];
    bool skip = false;
    for (int c = 0; c < 3 && !skip; ++c) {
      if (v[c] < 1 || v[c] > n) {
        if (!badVertex) firstBad = v[c];
        badVertex = true;
        skip = true;
        break;
      }
      xt[c] = x[v[c] - 1];
      yt[c] = y[v[c] - 1];
      zt[c] = z[v[c] - 1];
      if (!std::isfinite(zt[c])) skip = true;  // no band to fill it in
      band[c] = levelBand(sorted, zt[c]);
    }
    if (skip) continue;
    // A triangle across the seam of the map spans the map: filled where it
    // comes, under the areas.
    const FillsAlone alone(acrossSeam(xt, 3));
    const int bmin = std::min({band[0], band[1], band[2]});
    const int bmax = std::max({band[0], band[1], band[2]});
    if (bmin == bmax) {
      const int c = QQCNT4(sorted, bmin);
      if (c != -1) QQCNT6(xt[0], yt[0], xt[1], yt[1], xt[2], yt[2], c);
    } else {
      QQCNT5(xt, yt, zt, bmin, bmax, sorted);
    }
  }
  merged.reset();
  SCLPAX(1);
  thin.reset();
  changeColour(colour);
  static_cast<PatternFields&>(g) = pattern;
  g.internalCoordinatesOn = 0;
  g.contourShadingMode = shadingMode;
  if (badVertex) WARNI1(2, firstBad);
}

}  // namespace vel
