// Colour axis systems and colour plots on a PostScript page: the colours of
// z values, the bar boxes and the colour rectangles, counted in the file
// written, and the refusals with their warnings.
#include "graf3d/colour_plots.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include "regex_support.h"
#include <string>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/reset.h"
#include "control/velglb.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/colour_bar.h"
#include "graf3d/colour_scaling.h"
#include "support.h"

using vel::real;
using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

// A PostScript page at level 1 in a scratch directory.
class ColourPlots : public ::testing::Test {
 protected:
  void SetUp() override {
    vel::METAFL("PS");
    vel::VELINI();
    vt::takeLines();
  }
  void TearDown() override {
    if (VELGLB.level != 0) vel::VELFIN();
  }
  // The filled boxes of the finished page.
  int boxes() {
    vel::VELFIN();
    const std::string ps = dir_.read("velumo.ps");
    const std::regex box(R"((-?\d+\s+){7}e\s)");
    return static_cast<int>(std::distance(std::sregex_iterator(ps.begin(), ps.end(), box), std::sregex_iterator()));
  }
  void graf3(real za, real ze, real zor, real zstep) {
    vel::graf3OfValues(0, 10, 0, 2, 0, 10, 0, 2, za, ze, zor, zstep);
  }
  std::vector<int> colours(std::vector<real> z) {
    std::vector<int> c(z.size(), -1);
    vel::COLRAY(z.data(), c.data(), static_cast<int>(z.size()));
    return c;
  }

  vt::ScratchDir dir_;
};

const real kNaN = std::numeric_limits<real>::quiet_NaN();

}  // namespace

TEST_F(ColourPlots, ColoursAndBarsOfColourSystems) {
  graf3(0, 254, 0, 50);
  EXPECT_EQ(VELGLB.level, 3);
  // The outside colours of a white page: 255 below the range, 0 above.
  const int below = VELGLB.belowRangeColour, above = VELGLB.aboveRangeColour;
  EXPECT_EQ(colours({0, static_cast<real>(253.9), 254, static_cast<real>(254.1), static_cast<real>(-0.1)}),
            (std::vector<int>{1, 254, 254, above, below}));
  vel::ENDGRF();
  graf3(10, 0, 10, -2);
  EXPECT_EQ(colours({10, 0, 11}), (std::vector<int>{1, 254, below}));
  vel::ENDGRF();
  vel::COLRAN(10, 10);
  graf3(0, 1, 0, static_cast<real>(0.5));
  EXPECT_EQ(colours({0, static_cast<real>(0.5), 1}), (std::vector<int>{10, 10, 10}));
  vel::ENDGRF();
  EXPECT_TRUE(vt::takeWarnings().empty());
  // 254 boxes in each of the first two bars, one in the third.
  EXPECT_EQ(boxes(), 254 + 254 + 1);
}

TEST_F(ColourPlots, RefusedScalingsDrawNoBar) {
  graf3(5, 5, 5, 1);  // the z scaling
  EXPECT_EQ(VELGLB.level, 1);
  vel::graf3OfValues(3, 3, 3, 1, 0, 10, 0, 2, 0, 1, 0, 1);  // the X scaling, refused by GRAF
  EXPECT_EQ(VELGLB.level, 1);
  EXPECT_EQ(VELGLB.colourBarSystemOn, 0);
  const Lines w = vt::takeWarnings();
  EXPECT_EQ(w, (Lines{" <<<< Warning  10: Begin and end of scaling are equal in GRAF3!",
                      " <<<< Warning  50: Incorrect sign for step in GRAF3!",
                      " <<<< Warning  10: Begin and end of scaling are equal in GRAF!",
                      " <<<< Warning  50: Incorrect sign for step in GRAF!"}));
  // NOBAR and NOGRAF keep the scaling and draw no bar.
  vel::NOBAR();
  graf3(0, 1, 0, 1);
  EXPECT_EQ(colours({1}), std::vector<int>{254});
  vel::ENDGRF();
  vel::RESET("NOBAR");
  vel::NOGRAF();
  graf3(0, 1, 0, 1);
  EXPECT_EQ(VELGLB.level, 3);
  EXPECT_EQ(colours({0}), std::vector<int>{1});
  EXPECT_EQ(boxes(), 0);
}

TEST_F(ColourPlots, AutomaticRectangleSize) {
  vel::AUTRES(10, 10);
  vel::AXSLEN(1000, 1000);
  graf3(0, 1, 0, 1);
  int w = 0, h = 0;
  vel::GETRES(w, h);
  EXPECT_EQ(w, 112);
  EXPECT_EQ(h, 112);
}

TEST_F(ColourPlots, MatricesAndPoints) {
  vel::NOBAR();
  vel::SETRES(10, 10);  // so that the rectangles on the far edges reach inside the clipped frame
  graf3(0, 1, 0, static_cast<real>(0.5));
  real z[9] = {0, static_cast<real>(0.5), 1, 0, static_cast<real>(0.5), 1, 0, static_cast<real>(0.5), 1};
  vel::CRVMAT(z, 3, 3, 1, 1);  // 4 cell corners, 2 + 2 on the last row and column, the far corner
  // Inside, on the axis end, just beyond it (reported, not painted), NaN
  // (the below-range colour).
  real x[] = {5, 10, 11, 5}, y[] = {5, 5, 5, 5}, zp[] = {static_cast<real>(0.5), 1, static_cast<real>(0.5), kNaN};
  vel::CURVE3(x, y, zp, 4);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< (  0.1100E+02 /  0.5000E+01)  out of axis scaling!"});
  // Below the range: a hole under NOBGD.
  vel::NOBGD();
  real xb[] = {2}, zb[] = {-1};
  vel::CURVX3(xb, 3, zb, 1);
  vel::CURVY3(2, xb, zb, 1);
  // Counts that cannot be drawn.
  vel::CRVMAT(z, 1, 3, 1, 1);
  vel::CRVMAT(z, 3, 3, 0, 1);
  vel::CRVMAT(z, 2, 2, std::numeric_limits<int>::max(), 1);
  vel::CRVMAT(z, 2, 2, 46341, 46341);  // each count fits, the product does not
  const Lines w = vt::takeWarnings();
  ASSERT_EQ(w.size(), 4u);
  for (const std::string& line : w) EXPECT_NE(line.find("Warning   2"), std::string::npos) << line;
  EXPECT_EQ(boxes(), 9 + 3);
}

TEST_F(ColourPlots, TouchingRectanglesOfOneColourAreOneBoxDownAColumn) {
  // Sized by AUTRES the rectangles overlap their neighbours; each column of
  // one value is one box, the column of two values two.
  vel::NOBAR();
  vel::AUTRES(3, 3);
  graf3(0, 1, 0, static_cast<real>(0.5));
  real z[9] = {0, static_cast<real>(0.5), 1, 0, static_cast<real>(0.5), 1, 0, static_cast<real>(0.5), 0};
  vel::CRVMAT(z, 3, 3, 1, 1);
  EXPECT_EQ(boxes(), 4);
}

TEST_F(ColourPlots, ColourPlotsRefuseThreeDimensionalSystems) {
  real s[12] = {-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1};
  vel::GRAF3D(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11]);
  real x[] = {0}, z[9] = {};
  vel::CURVE3(x, x, x, 1);
  vel::CRVMAT(z, 3, 3, 1, 1);
  const Lines w = vt::takeWarnings();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NE(w[0].find("Confusion of GRAF3D and GRAF3"), std::string::npos) << w[0];
  vel::ENDGRF();
  EXPECT_EQ(boxes(), 0);
}

TEST_F(ColourPlots, StandAloneBars) {
  // Horizontal, 1000 units from x = 300: the end boxes reach half a unit
  // beyond the middles of the bar's end units, as every box does.
  vel::ZAXIS(0, 1, 0, static_cast<real>(0.5), 1000, "Z", 0, 1, 300, 1800);
  const double d = VELGLB.deviceScale, ox = VELGLB.originX;
  // A bar too short for its axis draws nothing.
  vel::ZAXLG(0, 1, 0, 1, 1, "Z", 0, 0, 300, 1800);
  EXPECT_EQ(vt::takeWarnings().size(), 1u);
  // A vertical logarithmic bar from a level of its own.
  vel::EXPZLB("FIRST");
  vel::ZAXLG(static_cast<real>(-1.3), static_cast<real>(2.2), static_cast<real>(-1.3), 1, 1400, "Z", 1, 0, 300,
             1800);
  EXPECT_TRUE(vt::takeWarnings().empty());
  vel::VELFIN();
  const std::string ps = dir_.read("velumo.ps");
  const std::regex box(R"((-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(?:-?\d+\s+){3}e\s)");
  std::vector<std::smatch> boxes(std::sregex_iterator(ps.begin(), ps.end(), box), std::sregex_iterator());
  ASSERT_EQ(boxes.size(), 2u * 254u);
  // The landscape page lies turned on the paper: plot x runs up the paper.
  double left = 1e9, right = -1e9;
  for (size_t k = 0; k < 254; ++k) {
    left = std::min(left, std::stod(boxes[k][2]));
    right = std::max(right, std::stod(boxes[k][4]));
  }
  EXPECT_NEAR(left, (300 + ox - 0.5) * d, 1);
  EXPECT_NEAR(right, (300 + 999 + ox + 0.5) * d, 1);
}
