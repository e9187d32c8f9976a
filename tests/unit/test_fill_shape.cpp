// The shape tests that decide what a fill may show: a polygon that encloses
// no area draws nothing, a sliver no outline.
#include "draw/fill_shape.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

struct Case {
  std::string name;
  std::vector<double> x, y;
  bool empty;
};

}  // namespace

TEST(FillShape, PolygonsThatEncloseNoArea) {
  const double h = 0.3;
  const std::vector<Case> cases = {
      {"bar of height 0", {10, 60, 60, 10}, {5, 5, 5, 5}, true},
      {"bar of width 0", {7, 7, 7, 7}, {0, 0, 40, 40}, true},
      {"collinear points, slanted", {0, 30, 10, 20}, {0, 15, 5, 10}, true},
      {"equal curves, one back", {0, 1, 2, 3, 3, 2, 1, 0}, {0, h, 0.5, 0, 0, 0.5, h, 0}, true},
      {"an arc there and back", {0, 1, 2, 1}, {0, 1, 0, 1}, true},
      {"two points", {0, 5}, {0, 5}, true},
      {"a sliver", {0, 60, 60, 0}, {5, 5, 5.2, 5.2}, false},
      {"a triangle", {0, 10, 5}, {0, 0, 8}, false},
      {"a figure of eight", {0, 10, 10, 0}, {0, 10, 0, 10}, false},
      {"a curve and a spike back along part of it", {0, 1, 2, 3, 2, 1}, {0, 1, 0, 1, 0, 1.5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vel::enclosesNoArea(c.x.data(), c.y.data(), c.x.size()), c.empty);
  }
  // Collinear up to the rounding of single precision far from the origin.
  const std::vector<float> fx{3000.0f, 3000.1f, 3000.2f}, fy{2000.0f, 2000.05f, 2000.1f};
  EXPECT_TRUE(vel::enclosesNoArea(fx.data(), fy.data(), fx.size()));
}

TEST(FillShape, SliversLieWithinAStrip) {
  const std::vector<double> x{0, 60, 60, 0}, y{5, 5, 5.4, 5.4};
  EXPECT_TRUE(vel::withinStrip(x.data(), y.data(), x.size(), 1));
  EXPECT_FALSE(vel::withinStrip(x.data(), y.data(), x.size(), 0.5));
  const std::vector<double> tx{0, 10, 5}, ty{0, 0, 8};
  EXPECT_FALSE(vel::withinStrip(tx.data(), ty.data(), tx.size(), 1));
}
