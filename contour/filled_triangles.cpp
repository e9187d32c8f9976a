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
#include "draw/pattern.h"
#include "draw/triangle.h"
#include "graf3d/colour_scaling.h"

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

void QQCNT5(const real* xt, const real* yt, const real* zt, int k, const SortedLevels& sorted) {
  const real level = sorted.level[static_cast<size_t>(k)];  // the level between band k and k + 1
  int below[3], above[3], at[3];
  int nb = 0, na = 0, ne = 0;
  for (int c = 0; c < 3; ++c) {
    if (zt[c] < level)
      below[nb++] = c;
    else if (zt[c] > level)
      above[na++] = c;
    else
      at[ne++] = c;
  }
  const int lower = QQCNT4(sorted, k), upper = QQCNT4(sorted, k + 1);
  // The point on the edge between corners a and b at the level, computed from
  // the corner first in x (then y): the triangle on the other side of the edge
  // gets the very same point, and no sliver of background opens between them.
  auto cross = [&](int a, int b, real& px, real& py) {
    if (xt[b] < xt[a] || (xt[b] == xt[a] && yt[b] < yt[a])) std::swap(a, b);
    const real t = (zt[a] - level) / (zt[a] - zt[b]);
    px = xt[a] - t * (xt[a] - xt[b]);
    py = yt[a] - t * (yt[a] - yt[b]);
  };
  auto whole = [&](int colour) {
    if (colour != -1) QQCNT6(xt[0], yt[0], xt[1], yt[1], xt[2], yt[2], colour);
  };
  auto piece = [&](real ax, real ay, real bx, real by, real cx, real cy, int colour) {
    if (colour != -1) QQCNT6(ax, ay, bx, by, cx, cy, colour);
  };
  if (na == 0) {
    whole(lower);
  } else if (nb == 0) {
    whole(upper);
  } else if (nb == 1 && na == 2) {
    const int b = below[0], a1 = above[0], a2 = above[1];
    real px, py, qx, qy;
    cross(b, a1, px, py);
    cross(b, a2, qx, qy);
    piece(xt[b], yt[b], px, py, qx, qy, lower);
    piece(px, py, xt[a1], yt[a1], xt[a2], yt[a2], upper);
    piece(px, py, qx, qy, xt[a2], yt[a2], upper);
  } else if (na == 1 && nb == 2) {
    const int a = above[0], b1 = below[0], b2 = below[1];
    real px, py, qx, qy;
    cross(a, b1, px, py);
    cross(a, b2, qx, qy);
    piece(xt[a], yt[a], px, py, qx, qy, upper);
    piece(px, py, xt[b1], yt[b1], xt[b2], yt[b2], lower);
    piece(px, py, qx, qy, xt[b2], yt[b2], lower);
  } else {  // one below, one above, one on the level
    const int b = below[0], a = above[0], e = at[0];
    real px, py;
    cross(a, b, px, py);
    piece(xt[e], yt[e], xt[b], yt[b], px, py, lower);
    piece(xt[e], yt[e], xt[a], yt[a], px, py, upper);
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
  if (g.zScaleRangeOn == 1)
    SETZPA(g.zScaleRange[0], g.zScaleRange[1]);
  else
    SETZPA(sorted.level.front(), sorted.level.back());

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
    const int bmin = std::min({band[0], band[1], band[2]});
    const int bmax = std::max({band[0], band[1], band[2]});
    if (bmin == bmax) {
      const int c = QQCNT4(sorted, bmin);
      if (c != -1) QQCNT6(xt[0], yt[0], xt[1], yt[1], xt[2], yt[2], c);
    } else {
      QQCNT5(xt, yt, zt, (bmin + bmax) / 2, sorted);
    }
  }
  merged.reset();
  SCLPAX(1);
  changeColour(colour);
  static_cast<PatternFields&>(g) = pattern;
  g.internalCoordinatesOn = 0;
  g.contourShadingMode = shadingMode;
  if (badVertex) WARNI1(2, firstBad);
}

}  // namespace vel
