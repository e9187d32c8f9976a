// The pen areas of PostScript, PDF and SVG on a page: an area of numbers far
// beyond the page (a window moved there by a huge origin) is cut to the
// page's neighbourhood, where it keeps on the page what it kept.
#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "output/pen_area.h"

namespace {

// Whether (x, y) lies in the area, as the writers' clip paths take it.
bool holds(const vel::PenArea& a, double x, double y) {
  if (a.corners > 0) {
    bool in = false;
    for (int i = 0, j = a.corners - 1; i < a.corners; j = i++) {
      const double xi = a.px[i], yi = a.py[i], xj = a.px[j], yj = a.py[j];
      if ((yi > y) != (yj > y) && x < xj + (xi - xj) * (y - yj) / (yi - yj)) in = !in;
    }
    return in;
  }
  if (a.circle) return std::hypot(x - a.x0, y - a.y0) <= a.x1;
  return x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1;
}

bool small(const vel::PenArea& a) {
  const double bound = 1e5;
  for (double v : {a.x0, a.y0, a.x1, a.y1})
    if (!(std::fabs(v) <= bound)) return false;
  for (int i = 0; i < a.corners; ++i)
    if (!(std::fabs(a.px[i]) <= bound && std::fabs(a.py[i]) <= bound)) return false;
  return true;
}

}  // namespace

TEST(PenArea, AreasFarBeyondThePageAreCutToItsNeighbourhood) {
  // A page of 5000 by 4000 device units; the areas as the dispatcher
  // converts them. `near` areas stay as they are.
  const double w = 5000, h = 4000;
  struct Case {
    const char* what;
    vel::PenArea area;
    bool near;
  };
  vel::PenArea far{};
  far.circle = false, far.x0 = -5e8, far.y0 = 100, far.x1 = 2500, far.y1 = 3e9;
  vel::PenArea window{};
  window.circle = false, window.x0 = 400, window.y0 = 300, window.x1 = 4500, window.y1 = 3700;
  // Circles: round the page, far off it, beyond it holding it, and crossing
  // it from 6e8 units away.
  vel::PenArea polar{};
  polar.circle = true, polar.x0 = 2500, polar.y0 = 2000, polar.x1 = 1800;
  vel::PenArea away{};
  away.circle = true, away.x0 = -5.6e8, away.y0 = 2000, away.x1 = 1e6;
  vel::PenArea holding{};
  holding.circle = true, holding.x0 = -5.6e8, holding.y0 = 2000, holding.x1 = 6e8;
  vel::PenArea crossing{};
  crossing.circle = true, crossing.x0 = -6e8 + 2600, crossing.y0 = 2000, crossing.x1 = 6e8;
  // A window on a 3-D plane reaching far beyond the page.
  vel::PenArea plane{};
  plane.circle = false, plane.corners = 4;
  const double px[4] = {1000, 3e7, 3e7, 1000}, py[4] = {500, 500, 3500, 3500};
  for (int i = 0; i < 4; ++i) plane.px[i] = static_cast<vel::real>(px[i]), plane.py[i] = static_cast<vel::real>(py[i]);
  plane.x0 = 1000, plane.x1 = 3e7, plane.y0 = 500, plane.y1 = 3500;
  for (const Case& c : {Case{"rectangle far", far, false}, Case{"window", window, true}, Case{"polar", polar, true},
                        Case{"circle away", away, false}, Case{"circle holding", holding, false},
                        Case{"circle crossing", crossing, false}, Case{"plane", plane, false}}) {
    SCOPED_TRACE(c.what);
    vel::PenArea a = c.area;
    ASSERT_TRUE(vel::keepNearPage(a, w, h));
    if (c.near) {
      EXPECT_TRUE(a == c.area);
      continue;
    }
    EXPECT_TRUE(small(a));
    // On the page and a margin round it the area holds what it held, but
    // within a unit of its edge.
    int wrong = 0;
    for (double y = -300.5; y < h + 300; y += 37) {
      for (double x = -300.5; x < w + 300; x += 41) {
        const vel::PenArea& b = c.area;
        double edge = 2;
        if (b.circle) edge = std::fabs(std::hypot(x - b.x0, y - b.y0) - b.x1);
        if (edge < 1) continue;
        wrong += holds(a, x, y) != holds(b, x, y);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}
