// Solid fills handed to the SVG device as polygons: cut to the clipping
// window, placed through the user transformation, and left to scan lines
// while shields filter each line.
#include <cmath>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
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
  EXPECT_TRUE(disc.outlined);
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

TEST(SolidFill, ShieldsLeaveTheFillToScanLines) {
  size_t lines = 0;
  const auto polygons = svgPolygons(
      [] {
        vel::SHLREC(900, 900, 50, 50);
        vel::SECTOR(1000, 1000, 0, 400, 0, 90, 3);
      },
      &lines);
  EXPECT_TRUE(polygons.empty());
  EXPECT_GT(lines, 150u);
}
