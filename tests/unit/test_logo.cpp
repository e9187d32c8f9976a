// The emblems: where ZOBRPL puts the square, what its settings change, and
// the checks of KZTLOGO.
#include <algorithm>
#include <string>
#include <vector>

#include "control/colour_table.h"
#include "control/velglb.h"
#include "draw/figure_settings.h"
#include "draw/logo.h"
#include "draw_support.h"
#include "support.h"

using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

// The drawing tests' level 1, with the emblem defaults and the rainbow table.
class Logo : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    vel::resetFigureSettings();
    vel::SETVLT("RAIN");
    dt::takeDraws();
  }
};

struct Extent {
  double xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
};

Extent extentOf(const std::vector<dt::Draw>& d) {
  Extent e;
  for (const dt::Draw& p : d) {
    e.xmin = std::min(e.xmin, p.x);
    e.ymin = std::min(e.ymin, p.y);
    e.xmax = std::max(e.xmax, p.x);
    e.ymax = std::max(e.ymax, p.y);
  }
  return e;
}

}  // namespace

TEST_F(Logo, CornersAndPosition) {
  const int colour = VELGLB.currentColour;
  vel::ZOBRPL(2);  // lower right, the default size 300
  std::vector<dt::Draw> d = dt::takeDraws();
  ASSERT_FALSE(d.empty());
  Extent e = extentOf(d);
  EXPECT_DOUBLE_EQ(e.xmin, 2670);
  EXPECT_DOUBLE_EQ(e.ymin, 1800);
  EXPECT_LE(e.xmax, 2970);
  EXPECT_LE(e.ymax, 2100);
  EXPECT_EQ(VELGLB.currentColour, colour);

  vel::ZOBRPL(4);
  e = extentOf(dt::takeDraws());
  EXPECT_DOUBLE_EQ(e.xmin, 0);
  EXPECT_DOUBLE_EQ(e.ymin, 0);
  EXPECT_NEAR(e.xmax, 300, 1e-3);

  // After KZLPOS the corner argument is ignored and the origin counts.
  VELGLB.originX = 10;
  vel::KZLPOS(100, 200);
  vel::KZLSIZ(52);
  vel::ZOBRPL(5);
  e = extentOf(dt::takeDraws());
  EXPECT_DOUBLE_EQ(e.xmin, 110);
  EXPECT_DOUBLE_EQ(e.ymin, 200);
  EXPECT_DOUBLE_EQ(e.xmax, 162);
  EXPECT_DOUBLE_EQ(e.ymax, 252);
  EXPECT_EQ(vt::takeLines(), Lines{});
}

TEST_F(Logo, SettingsChangeTheDrawing) {
  vel::KZLPOS(0, 0);
  vel::ZOBRPL(1);
  const size_t full = dt::takeDraws().size();

  // Without background only the figure and the outlines are drawn.
  vel::KZLCLR(0, 4);
  vel::ZOBRPL(1);
  std::vector<dt::Draw> d = dt::takeDraws();
  EXPECT_LT(d.size(), full);

  // NOFILL leaves the background and the outlines.
  vel::KZLCLR(3, 4);
  vel::NOFILL();
  vel::ZOBRPL(1);
  const size_t unfilled = dt::takeDraws().size();
  EXPECT_LT(unfilled, full);

  // Turned by 90 degrees about its centre: the arrow of the X axis points up.
  vel::KZLANG(90);
  vel::ZOBRPL(1);
  d = dt::takeDraws();
  Extent e = extentOf(d);
  EXPECT_NEAR(e.xmin, 0, 1e-3);
  EXPECT_NEAR(e.ymax, 300, 1e-3);
  // The arrow tip, grid (51, 45), goes to (45, 1) on the turned grid.
  const double tipX = 45 * 300.0 / 52, tipY = 1 * 300.0 / 52;
  EXPECT_TRUE(std::any_of(d.begin(), d.end(), [&](const dt::Draw& p) {
    return std::abs(p.x - tipX) < 0.01 && std::abs(p.y - tipY) < 0.01;
  })) << dt::show(d);
  EXPECT_EQ(vt::takeLines(), Lines{});
}

TEST_F(Logo, BadArguments) {
  vel::KZLCLR(7, 3);
  vel::KZLCLR(7, 256);
  EXPECT_EQ(VELGLB.logoColours[1], 3);
  vel::KZLSIZ(0);
  vel::KZLSIZ(10001);
  EXPECT_EQ(VELGLB.logoSize, 300);
  vel::ZOBRPL(5);
  EXPECT_TRUE(dt::takeDraws().empty());
  vel::KZTLOGO(0, 0, 150, "NOTE");  // a metafile cannot take an image
  VELGLB.deviceCode = 511;
  vel::KZTLOGO(0, 0, 150, "SIGN");
  vel::KZTLOGO(0, 0, 120, "TEXT");
  EXPECT_EQ(vt::takeLines(), (Lines{
                                 " <<<< Warning   2: Incorrect parameter in KZLCLR!   ( 256)",
                                 " <<<< Warning   2: Incorrect parameter in KZLSIZ!   (   0)",
                                 " <<<< Warning   2: Incorrect parameter in KZLSIZ!   (****)",
                                 " <<<< Warning   2: Incorrect parameter in ZOBRPL!   (   5)",
                                 " <<<< Warning  40: Fileformat and output device are incompatible in KZTLOGO!",
                                 " <<<< Warning   2: Incorrect parameter in KZTLOGO!   (SIGN)",
                                 " <<<< Warning 101: Bad size for KZT logo in KZTLOGO!",
                             }));
}
