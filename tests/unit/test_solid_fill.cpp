// Solid fills handed to the SVG device as polygons: cut to the clipping
// window, placed through the user transformation, and left to scan lines
// while shields filter each line.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "draw/sector.h"
#include "draw/shield_regions.h"
#include "draw/solid_fill.h"
#include "draw/transform.h"
#include "support.h"

using vel::real;
using vel::VelGlobal;
using vel::VELGLB;

namespace {

struct Polygon {
  bool outlined;
  std::vector<double> x, y;  // plot units
};

// The polygons of the SVG file that the drawing writes, taken back to plot
// units, and the number of line elements.
std::vector<Polygon> svgPolygons(const std::function<void()>& draw, size_t* lines = nullptr) {
  vt::ScratchDir dir;
  vel::METAFL("SVG");
  vel::VELINI();
  draw();
  const double s = VELGLB.deviceScale;
  vel::VELFIN();
  const std::string text = dir.read("velumo.svg");
  std::vector<Polygon> found;
  const std::regex element(R"re(<polygon fill="#\w+" fill-rule="evenodd"( stroke="none")? points="([^"]*)"/>)re");
  const std::regex point(R"re((-?[0-9.]+),(-?[0-9.]+))re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
    Polygon p{!(*it)[1].matched, {}, {}};
    const std::string points = (*it)[2].str();
    for (auto q = std::sregex_iterator(points.begin(), points.end(), point); q != std::sregex_iterator(); ++q) {
      p.x.push_back(std::stod((*q)[1].str()) / s);
      p.y.push_back(std::stod((*q)[2].str()) / s);
    }
    found.push_back(p);
  }
  const std::regex line("<line ");
  if (lines)
    *lines = static_cast<size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
  return found;
}

double area(const Polygon& p) {
  double a = 0;
  for (size_t i = 0, j = p.x.size() - 1; i < p.x.size(); j = i++) a += p.x[j] * p.y[i] - p.x[i] * p.y[j];
  return std::fabs(a) / 2;
}

// The rings that cutToClipCircle leaves of the polygon of n plot points,
// copied: ring k from corner start[k] to start[k + 1] of (x, y).
struct CutRings {
  bool ok = false;
  std::vector<double> x, y;
  std::vector<int> start{0};
  int rings() const { return static_cast<int>(start.size()) - 1; }
};

CutRings cutRings(const real* px, const real* py, int n) {
  const real* cx = nullptr;
  const real* cy = nullptr;
  const int* start = nullptr;
  int rings = 0;
  CutRings c;
  c.ok = vel::cutToClipCircle(px, py, n, 0, 0, cx, cy, start, rings);
  if (c.ok && rings > 0) {
    c.x.assign(cx, cx + start[rings]);
    c.y.assign(cy, cy + start[rings]);
    c.start.assign(start, start + rings + 1);
  }
  return c;
}

}  // namespace

TEST(SolidFill, CutToTheClipCircleWhateverSurroundsIt) {
  const auto polygons = svgPolygons([] {
    VelGlobal& g = VELGLB;
    g.circleClipOn = 1;
    g.clipCentreX = 1000;
    g.clipCentreY = 1000;
    g.clipRadius = 300;
    // A square round the whole circle: all its corners lie outside.
    const real bx[4] = {400, 1600, 1600, 400}, by[4] = {400, 400, 1600, 1600};
    vel::fillSolid(4, bx, by, 2, vel::SolidEdge::Outlined);
    // A square inside: kept as it is.
    const real ix[4] = {950, 1050, 1050, 950}, iy[4] = {950, 950, 1050, 1050};
    vel::fillSolid(4, ix, iy, 2, vel::SolidEdge::Bare);
    // A square beside the circle within its box: nothing.
    const real ox[4] = {1250, 1300, 1300, 1250}, oy[4] = {1250, 1250, 1300, 1300};
    vel::fillSolid(4, ox, oy, 2, vel::SolidEdge::Outlined);
    g.circleClipOn = 0;
  });
  ASSERT_EQ(polygons.size(), 2u);
  const Polygon& disc = polygons[0];
  EXPECT_FALSE(disc.outlined);  // all its edges are the circle's: the area ends there
  ASSERT_GT(disc.x.size(), 100u);
  for (size_t i = 0; i < disc.x.size(); ++i) EXPECT_NEAR(std::hypot(disc.x[i] - 1000, disc.y[i] - 1000), 300, 0.1);
  EXPECT_NEAR(area(disc), M_PI * 300 * 300, 0.001 * M_PI * 300 * 300);
  const Polygon& inner = polygons[1];
  EXPECT_FALSE(inner.outlined);
  ASSERT_EQ(inner.x.size(), 4u);
  EXPECT_NEAR(area(inner), 100 * 100, 1);
}

TEST(SolidFill, SectorsAreTurnedByTheUserTransformation) {
  // The quarter from 0 to 90 degrees (up and right of its centre), turned by
  // 90 degrees about the centre, lies up and left of it.
  const auto polygons = svgPolygons([] {
    vel::TRFROT(90, 1000, 1000);
    vel::SECTOR(1000, 1000, 0, 400, 0, 90, 3);
    vel::TRFRES();
  });
  ASSERT_EQ(polygons.size(), 1u);
  const Polygon& p = polygons[0];
  for (size_t i = 0; i < p.x.size(); ++i) {
    EXPECT_LE(p.x[i], 1000.01);
    EXPECT_LE(p.y[i], 1000.01);
  }
  EXPECT_NEAR(area(p), M_PI * 400 * 400 / 4, 0.01 * M_PI * 400 * 400 / 4);
}

// The bands of the path elements of an SVG file, in plot units: each band
// is a subpath of four corners.
std::vector<Polygon> svgBands(const std::function<void()>& draw, size_t* lines) {
  vt::ScratchDir dir;
  vel::METAFL("SVG");
  vel::VELINI();
  draw();
  const double s = VELGLB.deviceScale;
  vel::VELFIN();
  const std::string text = dir.read("velumo.svg");
  std::vector<Polygon> bands;
  const std::regex element(R"re(<path fill="#\w+" fill-rule="nonzero" stroke="none" d="([^"]*)"/>)re");
  const std::string number = R"re((-?[0-9.]+),(-?[0-9.]+))re";
  const std::regex band("M" + number + " " + number + " " + number + " " + number + "Z");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
    const std::string d = (*it)[1].str();
    for (auto q = std::sregex_iterator(d.begin(), d.end(), band); q != std::sregex_iterator(); ++q) {
      Polygon p{false, {}, {}};
      for (int k = 0; k < 4; ++k) {
        p.x.push_back(std::stod((*q)[1 + 2 * k].str()) / s);
        p.y.push_back(std::stod((*q)[2 + 2 * k].str()) / s);
      }
      bands.push_back(p);
    }
  }
  const std::regex line("<line ");
  *lines = static_cast<size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
  return bands;
}

TEST(SolidFill, ShieldsLeaveTheFillToScanLinesWrittenAsBandsThatMeet) {
  size_t lines = 0;
  const auto polygons = svgPolygons([] {
    vel::SHLREC(900, 900, 50, 50);
    vel::SECTOR(1000, 1000, 0, 400, 0, 90, 3);
  });
  EXPECT_TRUE(polygons.empty());
  const auto bands = svgBands(
      [] {
        vel::SHLREC(900, 900, 50, 50);
        vel::SECTOR(1000, 1000, 0, 400, 0, 90, 3);
      },
      &lines);
  EXPECT_EQ(lines, 0u);
  ASSERT_GT(bands.size(), 150u);
  // No band enters the shield (the bands along its edges reach into it by
  // less than half the distance of the lines and the pen's width).
  for (const Polygon& b : bands) {
    const double top = std::min({b.y[0], b.y[1], b.y[2], b.y[3]});
    const double bottom = std::max({b.y[0], b.y[1], b.y[2], b.y[3]});
    const double left = std::min({b.x[0], b.x[1], b.x[2], b.x[3]});
    const double right = std::max({b.x[0], b.x[1], b.x[2], b.x[3]});
    EXPECT_GE(bottom - top, 2 - 0.02);  // bands as high as the lines are apart meet
    EXPECT_FALSE(right > 902 && left < 948 && bottom > 902 && top < 948)
        << left << " " << right << " " << top << " " << bottom;
  }
  // Every point of the quarter but the shield and the edges lies in a band.
  for (double y = 612; y < 998; y += 7) {
    for (double x = 1002; x < 1400; x += 7) {
      if (std::hypot(x - 1000, y - 1000) > 397 || (x > 897 && x < 953 && y > 897 && y < 953)) continue;
      const bool covered = std::any_of(bands.begin(), bands.end(), [&](const Polygon& b) {
        return x >= std::min({b.x[0], b.x[1], b.x[2], b.x[3]}) && x <= std::max({b.x[0], b.x[1], b.x[2], b.x[3]}) &&
               y >= std::min({b.y[0], b.y[1], b.y[2], b.y[3]}) && y <= std::max({b.y[0], b.y[1], b.y[2], b.y[3]});
      });
      EXPECT_TRUE(covered) << x << " " << y;
    }
  }
}

namespace {

// The even-odd area of closed rings (ring k from start[k] to start[k + 1]),
// sampled on a grid of `step` plot units.
double evenOddArea(const std::vector<double>& x, const std::vector<double>& y, const std::vector<int>& start,
                   double step) {
  const double x0 = *std::min_element(x.begin(), x.end()), x1 = *std::max_element(x.begin(), x.end());
  const double y0 = *std::min_element(y.begin(), y.end()), y1 = *std::max_element(y.begin(), y.end());
  double a = 0;
  for (double py = y0 + step / 2; py < y1; py += step) {
    for (double px = x0 + step / 2; px < x1; px += step) {
      bool in = false;
      for (size_t k = 0; k + 1 < start.size(); ++k) {
        const size_t b = static_cast<size_t>(start[k]), e = static_cast<size_t>(start[k + 1]);
        for (size_t i = b, j = e - 1; i < e; j = i++)
          if ((y[i] > py) != (y[j] > py) && px < x[j] + (x[i] - x[j]) * (py - y[j]) / (y[i] - y[j])) in = !in;
      }
      a += in ? step * step : 0;
    }
  }
  return a;
}

// The area within the circle of radius r round the origin between x = a and
// x = b (0 <= a < b <= r) and below the centre.
double armArea(double a, double b, double r) {
  auto f = [r](double x) { return (x * std::sqrt(r * r - x * x) + r * r * std::asin(x / r)) / 2; };
  return f(b) - f(a);
}

}  // namespace

TEST(SolidFill, TheCircleCutsAnAreaIntoPiecesWithoutEdgesAlongIt) {
  // A U whose bottom lies outside the circle of radius 300 round
  // (1000, 1000): its two arms reach in from below, two pieces.
  const real ux[8] = {900, 900, 950, 950, 1050, 1050, 1100, 1100};
  const real uy[8] = {1400, 1000, 1000, 1350, 1350, 1000, 1000, 1400};
  const double arms = 2 * armArea(50, 100, 300);
  VelGlobal& g = VELGLB;
  auto circle = [&g] {
    g.circleClipOn = 1;
    g.clipCentreX = 1000;
    g.clipCentreY = 1000;
    g.clipRadius = 300;
  };

  // SVG: one path element of two rings, every corner inside the circle.
  vt::ScratchDir dir;
  vel::METAFL("SVG");
  vel::VELINI();
  circle();
  vel::fillSolid(8, ux, uy, 2, vel::SolidEdge::Outlined);
  g.circleClipOn = 0;
  const double s = VELGLB.deviceScale;
  vel::VELFIN();
  const std::string text = dir.read("velumo.svg");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"re(<path fill="#\w+" fill-rule="evenodd" stroke="none" d="([^"]*)"/>)re")));
  const std::string d = m[1].str();
  EXPECT_EQ(std::count(d.begin(), d.end(), 'M'), 2);
  EXPECT_EQ(std::count(d.begin(), d.end(), 'Z'), 2);
  std::vector<double> px, py;
  std::vector<int> rings;
  const std::regex point(R"re((M?)(-?[0-9.]+),(-?[0-9.]+))re");
  for (auto q = std::sregex_iterator(d.begin(), d.end(), point); q != std::sregex_iterator(); ++q) {
    if ((*q)[1].matched && (*q)[1].length() > 0) rings.push_back(static_cast<int>(px.size()));
    px.push_back(std::stod((*q)[2].str()) / s);
    py.push_back(std::stod((*q)[3].str()) / s);
    EXPECT_LE(std::hypot(px.back() - 1000, py.back() - 1000), 300.05);
  }
  rings.push_back(static_cast<int>(px.size()));
  EXPECT_NEAR(evenOddArea(px, py, rings, 1), arms, 0.01 * arms);

  // The other devices: the same two rings, to be filled in one.
  vel::METAFL("PS");
  vel::VELINI();
  circle();
  const CutRings cut = cutRings(ux, uy, 8);
  g.circleClipOn = 0;
  vel::VELFIN();
  ASSERT_TRUE(cut.ok);
  ASSERT_EQ(cut.rings(), 2);
  for (size_t i = 0; i < cut.x.size(); ++i) EXPECT_LE(std::hypot(cut.x[i] - 1000, cut.y[i] - 1000), 300.05);
  EXPECT_NEAR(evenOddArea(cut.x, cut.y, cut.start, 1), arms, 0.01 * arms);
}

TEST(SolidFill, TheCutByTheCircleCoversWhatThePolygonCoversInsideIt) {
  // Polygons of random corners round the circle, many crossing themselves:
  // a point of a grid lies in the cut by the even-odd rule where it lies in
  // the polygon and within the circle, but for points within the chord depth
  // of the circle.
  VelGlobal& g = VELGLB;
  vt::ScratchDir dir;
  vel::METAFL("PS");
  vel::VELINI();
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % 10000) / 10000;
  };
  for (int trial = 0; trial < 40; ++trial) {
    const int n = 3 + static_cast<int>(next() * 10);
    std::vector<real> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      x[static_cast<size_t>(i)] = static_cast<real>(600 + 800 * next());
      y[static_cast<size_t>(i)] = static_cast<real>(600 + 800 * next());
    }
    g.circleClipOn = 1;
    g.clipCentreX = 1000;
    g.clipCentreY = 1000;
    g.clipRadius = 300;
    const CutRings cut = cutRings(x.data(), y.data(), n);
    g.circleClipOn = 0;
    ASSERT_TRUE(cut.ok);
    const int rings = cut.rings();
    std::vector<double> px(x.begin(), x.end()), py(y.begin(), y.end());
    auto evenOdd = [](const std::vector<double>& ex, const std::vector<double>& ey, const std::vector<int>& es,
                      double qx, double qy) {
      bool in = false;
      for (size_t k = 0; k + 1 < es.size(); ++k) {
        const size_t b = static_cast<size_t>(es[k]), e = static_cast<size_t>(es[k + 1]);
        for (size_t i = b, j = e - 1; i < e; j = i++)
          if ((ey[i] > qy) != (ey[j] > qy) && qx < ex[j] + (ex[i] - ex[j]) * (qy - ey[j]) / (ey[i] - ey[j])) in = !in;
      }
      return in;
    };
    int wrong = 0;
    for (double qy = 701.3; qy < 1300; qy += 6) {
      for (double qx = 700.7; qx < 1300; qx += 6) {
        const double d = std::hypot(qx - 1000, qy - 1000);
        if (std::fabs(d - 300) < 0.1) continue;
        const bool want = d < 300 && evenOdd(px, py, {0, n}, qx, qy);
        const bool got = rings > 0 && evenOdd(cut.x, cut.y, cut.start, qx, qy);
        wrong += want != got;
      }
    }
    EXPECT_EQ(wrong, 0) << "trial " << trial << ", " << n << " corners, " << rings << " rings";
  }
  vel::VELFIN();
}

TEST(SolidFill, AHoleWhoseBridgeTheWindowCutsStaysAHoleByTheNonzeroRule) {
  // A square with a lake joined to its upper side by a bridge there and
  // back, upright or slanted; the outline runs one way round, the lake the
  // other. The window (the clipping rectangle's upper edge, or a circle)
  // cuts the bridge. The rings of the cut, each as it runs, must fill by the
  // nonzero rule (as the merged fills of PostScript and PDF do) what they
  // fill by the even-odd rule: the lake stays open. The two crossings of the
  // bridge lie at one place, and were taken in an order that paired two
  // entries, so that the lake came out running the outline's way.
  VelGlobal& g = VELGLB;
  vt::ScratchDir dir;
  vel::METAFL("PS");
  vel::VELINI();
  for (const real top : {500.0f, 480.0f}) {
    const real ux[12] = {0, 0, 1000, 1000, top, 500, 600, 600, 400, 400, 500, top};
    const real uy[12] = {0, 1000, 1000, 0, 0, 500, 500, 700, 700, 500, 500, 0};
    for (const bool circle : {false, true}) {
      SCOPED_TRACE(std::string(circle ? "circle" : "rectangle") + (top == 500 ? ", upright" : ", slanted"));
      g.clipXMin = 0, g.clipXMax = 2969, g.clipYMin = 300, g.clipYMax = 2099;
      g.circleClipOn = circle ? 1 : 0;
      g.clipCentreX = 500, g.clipCentreY = 1000, g.clipRadius = 720;
      const CutRings cut = cutRings(ux, uy, 12);
      g.circleClipOn = 0;
      ASSERT_TRUE(cut.ok);
      ASSERT_GT(cut.rings(), 0);
      int wrong = 0, lake = 0;
      for (double qy = 3.1; qy < 1000; qy += 10) {
        for (double qx = 2.7; qx < 1000; qx += 10) {
          int winding = 0;
          bool evenOdd = false;
          for (int k = 0; k < cut.rings(); ++k) {
            const size_t b = static_cast<size_t>(cut.start[static_cast<size_t>(k)]);
            const size_t e = static_cast<size_t>(cut.start[static_cast<size_t>(k) + 1]);
            for (size_t i = b, j = e - 1; i < e; j = i++) {
              const double xi = cut.x[i], yi = cut.y[i], xj = cut.x[j], yj = cut.y[j];
              if ((yi > qy) == (yj > qy)) continue;
              if (qx < xj + (xi - xj) * (qy - yj) / (yi - yj)) {
                evenOdd = !evenOdd;
                winding += yi > yj ? 1 : -1;
              }
            }
          }
          wrong += evenOdd != (winding != 0);
          lake += qx > 400 && qx < 600 && qy > 500 && qy < 700 && winding == 0;
        }
      }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(lake, 400);  // every point of the lake
    }
  }
  vel::VELFIN();
}

TEST(SolidFill, AFillOfNoAreaWritesNothing) {
  // A bar of height 0, collinear points and a ring of no width: nothing
  // of the fill in the file, where the raster's scan lines draw nothing;
  // a thin bar beside them is written.
  size_t lines = 0;
  const auto polygons = svgPolygons(
      [] {
        vel::NOARLN();
        vel::SHDPAT(16);
        int fx[] = {100, 600, 600, 100}, fy[] = {500, 500, 500, 500};
        vel::AREAF(fx, fy, 4);
        int cx[] = {100, 400, 250}, cy[] = {800, 1100, 950};
        vel::AREAF(cx, cy, 3);
        vel::SECTOR(1500, 1000, 200, 200, 0, 180, 1);
        int tx[] = {100, 600, 600, 100}, ty[] = {1500, 1500, 1501, 1501};
        vel::AREAF(tx, ty, 4);
      },
      &lines);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_NEAR(polygons[0].y[0], 1500, 1);
  EXPECT_EQ(lines, 0u);
}
