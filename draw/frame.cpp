#include "draw/frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "control/colour.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "draw/stroke.h"

namespace vel {

namespace {

// The rectangle numbers k (offset d = k / unitFactor, outwards for sign 1)
// at which a side of a frame can touch the page, as sorted ranges. Side i
// lies on the line n . (p - centre) = e + sign d; it can be seen only while
// e + sign d lies between the projections of the page's corners onto n. No
// ranges (false) on a 3-D plane or under a user transformation that cannot
// be inverted: then every rectangle is drawn.
bool visibleOffsets(real x0, real y0, real w, real h, real s, real c, int sign,
                    std::vector<std::pair<long long, long long>>& ranges) {
  const VelGlobal& g = VELGLB;
  if (g.planeOn == 1) return false;
  double cx[4] = {std::min(0.0, 1.0 * g.clipXMin), std::max(1.0 * g.pageExtentX, 1.0 * g.clipXMax), 0, 0};
  double cy[4] = {std::min(0.0, 1.0 * g.clipYMin), 0, 0, std::max(1.0 * g.pageExtentY, 1.0 * g.clipYMax)};
  cx[2] = cx[1];
  cx[3] = cx[0];
  cy[1] = cy[0];
  cy[2] = cy[3];
  if (g.userTransformOn == 1) {
    // The page in the coordinates the transformation receives. One that is
    // not finite leaves no point a number: nothing can be seen.
    const real* t = g.userTransform;
    if (!std::all_of(t, t + 6, [](real v) { return std::isfinite(v); })) {
      ranges.clear();
      return true;
    }
    const double det = 1.0 * t[0] * t[4] - 1.0 * t[1] * t[3];
    if (!(std::isfinite(det) && std::fabs(det) > 1e-12)) return false;
    for (int j = 0; j < 4; ++j) {
      const double a = cx[j] - t[2], b = cy[j] - t[5];
      cx[j] = (t[4] * a - t[1] * b) / det;
      cy[j] = (-t[3] * a + t[0] * b) / det;
    }
  }
  // Side directions of the turned rectangle (the u and v axes of DFRAME).
  const double ax = c, ay = -s, bx = s, by = c;
  const double centreX = x0 + (ax * w + bx * h) / 2, centreY = y0 + (ay * w + by * h) / 2;
  const double margin = strokeReach(true) + 2;
  const double normals[4][3] = {{-ax, -ay, w / 2.0}, {ax, ay, w / 2.0}, {-bx, -by, h / 2.0}, {bx, by, h / 2.0}};
  const double uf = g.unitFactor;
  for (const auto& n : normals) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int j = 0; j < 4; ++j) {
      const double p = n[0] * (cx[j] - centreX) + n[1] * (cy[j] - centreY);
      lo = std::min(lo, p);
      hi = std::max(hi, p);
    }
    double dlo = (lo - margin - n[2]) * sign, dhi = (hi + margin - n[2]) * sign;
    if (dlo > dhi) std::swap(dlo, dhi);
    if (!(std::isfinite(dlo) && std::isfinite(dhi))) return false;
    dlo = std::floor(dlo * uf) - 1;
    dhi = std::ceil(dhi * uf) + 1;
    if (dhi < 0) continue;
    ranges.emplace_back(static_cast<long long>(std::max(dlo, -1.0)), static_cast<long long>(std::min(dhi, 4.0e18)));
  }
  // A side's line may cross the page far from the side itself: no rectangle
  // reaches the page before its offset covers the gap between the box and
  // the page's bounding box in the frame's own axes (inwards, none at all
  // when the box keeps that gap). Labels a billion units along an axis drew
  // thousands of rectangles each.
  double ulo = HUGE_VAL, uhi = -HUGE_VAL, vlo = HUGE_VAL, vhi = -HUGE_VAL;
  for (int j = 0; j < 4; ++j) {
    const double px = cx[j] - x0, py = cy[j] - y0;
    const double u = c * px - s * py, v = s * px + c * py;
    ulo = std::min(ulo, u), uhi = std::max(uhi, u), vlo = std::min(vlo, v), vhi = std::max(vhi, v);
  }
  const double w0 = std::min<double>(0, w), w1 = std::max<double>(0, w);
  const double h0 = std::min<double>(0, h), h1 = std::max<double>(0, h);
  const double gap = std::max({0.0, ulo - w1, w0 - uhi, vlo - h1, h0 - vhi}) - margin;
  if (gap > 0) {
    if (sign < 0) {
      ranges.clear();
      return std::isfinite(gap);
    }
    const double first = std::floor(gap * uf) - 1;
    if (!std::isfinite(first)) return false;
    std::vector<std::pair<long long, long long>> cut;
    for (auto [lo, hi] : ranges) {
      lo = std::max<long long>(lo, static_cast<long long>(std::min(first, 4.0e18)));
      if (lo <= hi) cut.emplace_back(lo, hi);
    }
    ranges.swap(cut);
  }
  std::sort(ranges.begin(), ranges.end());
  return true;
}

}  // namespace

void DFRAME(int nx, int ny, int nw, int nh, int nthick, real angle) {
  if (!std::isfinite(angle)) return;
  VelGlobal& g = VELGLB;
  const int remembered = g.currentColour;
  const bool ownColour = g.frameColour != -1;
  if (ownColour) changeColour(g.frameColour);

  const real x0 = static_cast<real>(nx) + static_cast<real>(g.originX);
  const real y0 = static_cast<real>(ny) + static_cast<real>(g.originY);
  const bool turned = std::fabs(angle) > static_cast<real>(0.001);
  const real s = turned ? std::sin(angle * g.degreesToRadians) : 0;
  const real c = turned ? std::cos(angle * g.degreesToRadians) : 1;
  const real uf = g.unitFactor;

  // One rectangle per tenth of a millimetre; beyond the distance at which
  // every rectangle lies off the page
  // no more are drawn, so that no thickness keeps the loop going.
  const double thick = std::fabs(static_cast<double>(nthick));
  long long m = static_cast<long long>(thick * uf + 0.5);
  if (nthick != 0 && m == 0) m = 1;
  const double reach = std::fabs(static_cast<double>(x0)) + std::fabs(static_cast<double>(y0)) + std::fabs(1.0 * nw) +
                       std::fabs(1.0 * nh) + g.pageExtentX + g.pageExtentY;
  m = std::min<long long>(m, static_cast<long long>(std::min(reach * uf, 2.0e9)) + 2);

  const real w = static_cast<real>(nw) - 1, h = static_cast<real>(nh) - 1;
  // Inwards, the rectangles end where they meet in the middle of the box: a
  // thicker frame went on crossed over, growing outside the box again.
  if (g.frameThickness < 0 && w >= 0 && h >= 0) {
    m = std::min<long long>(m, static_cast<long long>(std::floor(std::min(w, h) / 2.0 * uf)) + 1);
  }
  auto rectangle = [&](long long k) {
    real d = static_cast<real>(k) / uf;
    if (g.frameThickness < 0) d = -d;
    real u[5] = {-d, w + d, w + d, -d, -d};
    real v[5] = {-d, -d, h + d, h + d, -d};
    for (int i = 0; i < 5; ++i) {
      const real pu = c * u[i] + s * v[i], pv = -s * u[i] + c * v[i];
      if (i == 0)
        QQMOVE(x0 + pu, y0 + pv);
      else
        QQDRAW(x0 + pu, y0 + pv);
    }
  };
  // At most kMostFrameRings rectangles, the innermost of those that can be seen.
  long long budget = kMostFrameRings;
  std::vector<std::pair<long long, long long>> ranges;
  if (m > 64 && visibleOffsets(x0, y0, w, h, s, c, g.frameThickness < 0 ? -1 : 1, ranges)) {
    // Only the rectangles of which a side can reach the page: a thick
    // frame around a rectangle far off the page costs what can be seen.
    long long next = 0;
    for (auto [lo, hi] : ranges) {
      const long long first = std::max({lo, next, 0LL});
      const long long last = std::min({hi, m - 1, first + budget - 1});
      for (long long k = first; k <= last; ++k) rectangle(k);
      if (last >= first) budget -= last - first + 1;
      next = std::max(next, last + 1);
    }
  } else {
    for (long long k = 0; k < std::min(m, budget); ++k) rectangle(k);
  }
  if (ownColour) changeColour(remembered);
}

}  // namespace vel
