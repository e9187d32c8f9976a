// Bar graphs and pie charts: where the bars of groups stand, the group slot,
// the value-label boxes, the value lines of pie labels, the angles of 3-D
// slices and the settings' checks.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "control/velglb.h"
#include "draw/pattern.h"
#include "draw_support.h"
#include "axes/graf.h"
#include "plots/bars.h"
#include "plots/chart_settings.h"
#include "plots/pie.h"
#include "plots/value_labels.h"
#include "support.h"

using dt::Draw;
using vel::real;
using vel::VELGLB;

namespace {

struct Rect {
  int x0, x1, y0, y1;
  bool operator==(const Rect&) const = default;
};

// The outlines drawn (a move and four draws each) as rectangles.
std::vector<Rect> outlines(const std::vector<Draw>& d) {
  std::vector<Rect> r;
  for (size_t i = 0; i < d.size(); ++i) {
    if (d[i].pen != 3) continue;
    double x0 = d[i].x, x1 = d[i].x, y0 = d[i].y, y1 = d[i].y;
    for (size_t j = i + 1; j < d.size() && d[j].pen != 3; ++j) {
      x0 = std::min(x0, d[j].x), x1 = std::max(x1, d[j].x);
      y0 = std::min(y0, d[j].y), y1 = std::max(y1, d[j].y);
    }
    r.push_back({static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(y0), static_cast<int>(y1)});
  }
  return r;
}

class BarsAndPies : public dt::DrawTest {
 protected:
  // An axis system of 100 plot units per user unit, user (0, 0) at plot
  // (0, 1000); bars drawn as outlines only.
  void SetUp() override {
    dt::DrawTest::SetUp();
    dt::linearAxes(100, 100, 0, 1000);
    vel::resetChartSettings();
    VELGLB.areaOutlineOn = 1;
    vel::SHDPAT(0);
    vt::takeLines();
    dt::takeDraws();
  }
  std::vector<Rect> bars(std::vector<real> x, std::vector<real> y1, std::vector<real> y2) {
    vel::VBARS(x.data(), y1.data(), y2.data(), static_cast<int>(x.size()));
    return outlines(dt::takeDraws());
  }
};

TEST_F(BarsAndPies, WidthsAndGroupsOfBars) {
  struct Case {
    const char* what;
    real width;
    int mode, group;
    real gap;
    std::vector<real> x;
    std::vector<Rect> first, second;  // bars of two successive sets
  };
  const std::vector<Case> cases = {
      // W = 50; two bars of 50 / 2.25 = 22.2 with a gap of 5.6.
      {"group of two", 0.5, 0, 2, 0.25, {1, 2, 3},
       {{75, 97, 0, 1000}, {175, 197, 0, 1000}, {275, 297, 0, 1000}},
       {{103, 125, 0, 1000}, {203, 225, 0, 1000}, {303, 325, 0, 1000}}},
      // A gap in plot units: (50 - 10) / 2 = 20 each.
      {"gap in plot units", 0.5, 0, 2, -10, {1, 2}, {{75, 95, 0, 1000}, {175, 195, 0, 1000}},
       {{105, 125, 0, 1000}, {205, 225, 0, 1000}}},
      // 30 plot units whatever the spacing; no groups: both sets in slot 0.
      {"fixed plot units", -30, 0, 1, 0, {1, 4}, {{85, 115, 0, 1000}, {385, 415, 0, 1000}},
       {{85, 115, 0, 1000}, {385, 415, 0, 1000}}},
      // VARIABLE at 1, 2, 4: spacings 1, min(1, 2), 2 give 75, 75, 150.
      {"variable", 0.75, 1, 1, 0, {1, 2, 4},
       {{63, 138, 0, 1000}, {163, 238, 0, 1000}, {325, 475, 0, 1000}},
       {{63, 138, 0, 1000}, {163, 238, 0, 1000}, {325, 475, 0, 1000}}},
      // BARWTH(0): bars of no width, never an unset one.
      {"zero width", 0, 0, 1, 0, {1, 2}, {{100, 100, 0, 1000}, {200, 200, 0, 1000}},
       {{100, 100, 0, 1000}, {200, 200, 0, 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vel::BARWTH(c.width);
    vel::BARMOD(c.mode == 0 ? "FIXED" : "VARIABLE", "WIDTH");
    vel::BARGRP(c.group, c.gap);
    const std::vector<real> low(c.x.size(), 0), high(c.x.size(), 10);
    EXPECT_EQ(bars(c.x, low, high), c.first);
    EXPECT_EQ(bars(c.x, low, high), c.second);
  }
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(BarsAndPies, RejectedSetsKeepTheGroupSlotAndOrientationsKeepTheirOwn) {
  vel::BARWTH(0.5);
  vel::BARGRP(2, 0.25);
  std::vector<real> x = {1, 2}, low = {0, 0}, high = {10, 10};
  const Rect left{75, 97, 0, 1000}, right{103, 125, 0, 1000};
  EXPECT_EQ(bars(x, low, high)[0], left);
  // A horizontal set between does not move the vertical slot.
  vel::HBARS(low.data(), high.data(), x.data(), 2);
  dt::takeDraws();
  // A call without bars is refused and leaves the slot where it was.
  vel::VBARS(x.data(), low.data(), high.data(), 0);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in VBARS!   (   0)"});
  EXPECT_EQ(bars(x, low, high)[0], right);
  EXPECT_EQ(bars(x, low, high)[0], left);
  // The horizontal slot went on from its own first set.
  vel::HBARS(low.data(), high.data(), x.data(), 2);
  const std::vector<Rect> h = outlines(dt::takeDraws());
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h[0].y0, 1000 - 100 - 25 + 28);  // slot 1: 27.8 below the group's upper edge
}

TEST_F(BarsAndPies, ANewAxisSystemStartsItsGroupsInTheFirstSlot) {
  vel::BARWTH(0.5);
  vel::BARGRP(2, 0.25);
  std::vector<real> x = {1, 2}, low = {0, 0}, high = {10, 10};
  const Rect left{75, 97, 0, 1000};
  // A group left incomplete: one set of two.
  EXPECT_EQ(bars(x, low, high)[0], left);
  vel::HBARS(low.data(), high.data(), x.data(), 2);
  dt::takeDraws();
  vel::ENDGRF();
  dt::linearAxes(100, 100, 0, 1000);
  EXPECT_EQ(bars(x, low, high)[0], left);
  vel::HBARS(low.data(), high.data(), x.data(), 2);
  const std::vector<Rect> h = outlines(dt::takeDraws());
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h[0].y0, 1000 - 100 - 25);  // slot 0: the group's upper edge
  // So does a new plot.
  EXPECT_EQ(bars(x, low, high)[0].x0, 103);
  vel::resetChartSettings();
  vel::BARWTH(0.5);
  vel::BARGRP(2, 0.25);
  EXPECT_EQ(bars(x, low, high)[0], left);
}

TEST_F(BarsAndPies, SetCountLegendPatternAndCycleColours) {
  std::vector<real> x = {1, 2, 3}, low = {0, 0, 0}, high = {1, 2, 3};
  const int before = VELGLB.currentColour;
  vel::CHNBAR("COLOR");
  bars(x, low, high);
  bars(x, low, high);
  EXPECT_EQ(VELGLB.barSetCount, 2);
  EXPECT_EQ(VELGLB.currentColour, before);  // the caller's colour again
  // The pattern after a set is the cycle entry of the next set.
  EXPECT_EQ(VELGLB.currentPattern, VELGLB.patternCycle[2]);
}

TEST_F(BarsAndPies, BarLabelBoxes) {
  VELGLB.characterHeight = 36;  // h: 0.75 h = 27, 1.25 h = 45, 2.25 h = 81
  VELGLB.barLabelMode = 1;
  struct Case {
    int code;
    int ya, yb;                // first and second value along the bar
    int expectLeft, expectTop;  // -1: not checked
  };
  // A bar 100..140 across, values at plot y 1000 (first) and 500 (second).
  const int xa = 100, xb = 140;
  const real value = 5;
  VELGLB.barLabelPositionMode = 12;
  const vel::BarLabel probe = vel::placeVerticalBarLabel(value, xa, xb, 1000, 500, false, 0, 0);
  const int length = probe.width - 18;  // Lw = nint(L + h / 2)
  const std::vector<Case> cases = {
      {12, 1000, 500, -1, 500 - 81},      // OUTS: box ends 0.75 h above the end
      {22, 1000, 500, -1, 500 + 45},      // INSI: 1.25 h inside the end
      {21, 1000, 500, xa - length - 45, 500 + 45},  // LEFT: box ends 0.75 h left of the bar
      {23, 1000, 500, xb + 27, 500 + 45},           // RIGH
      {12, 500, 1000, -1, 1000 + 27},     // hanging bar: OUTS below its lower end
      {22, 500, 1000, -1, 1000 - 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    VELGLB.barLabelPositionMode = c.code;
    const vel::BarLabel l = vel::placeVerticalBarLabel(value, xa, xb, c.ya, c.yb, false, 0, 0);
    EXPECT_EQ(l.code, c.code);
    EXPECT_EQ(l.top, c.expectTop);
    if (c.expectLeft != -1) {
      EXPECT_EQ(l.left, c.expectLeft);
    }
    EXPECT_EQ(l.height, 54);
  }
  // AUTO: inside only when the box is strictly narrower than the bar and
  // lies wholly within it where the inside position puts it (2.75 h = 99
  // from the end of a vertical bar, L + 1.75 h from that of a horizontal
  // one); a box merely shorter than the bar reached past its base.
  VELGLB.barLabelPositionMode = 0;
  EXPECT_EQ(vel::placeVerticalBarLabel(value, 0, probe.width + 1, 1000, 900, false, 0, 0).code, 22);
  EXPECT_EQ(vel::placeVerticalBarLabel(value, 0, probe.width, 1000, 900, false, 0, 0).code, 12);
  for (const int along : {55, 98}) {
    EXPECT_EQ(vel::placeVerticalBarLabel(value, 0, probe.width + 1, 1000, 1000 - along, false, 0, 0).code, 12);
    EXPECT_EQ(vel::placeVerticalBarLabel(value, 0, probe.width + 1, 1000 - along, 1000, false, 0, 0).code, 12);
  }
  for (const auto& [ya, yb] : {std::pair{1000, 901}, std::pair{901, 1000}}) {
    const vel::BarLabel in = vel::placeVerticalBarLabel(value, 0, probe.width + 1, ya, yb, false, 0, 0);
    EXPECT_EQ(in.code, 22);
    EXPECT_GE(in.top, std::min(ya, yb));
    EXPECT_LE(in.top + in.height, std::max(ya, yb));
  }
  const int fitting = length + 63;  // L + 1.75 h, L to within half a unit
  EXPECT_EQ(vel::placeHorizontalBarLabel(value, 200, 260, 100, 100 + fitting - 2, false, 0, 0).code, 12);
  EXPECT_EQ(vel::placeHorizontalBarLabel(value, 200, 260, 100 + fitting - 2, 100, false, 0, 0).code, 12);
  const vel::BarLabel across = vel::placeHorizontalBarLabel(value, 200, 260, 100, 100 + fitting + 1, false, 0, 0);
  EXPECT_EQ(across.code, 22);
  EXPECT_GE(across.left, 100);
  // 3-D bars move an outside label by half the depth across and the depth up.
  VELGLB.barLabelPositionMode = 12;
  const real angle = static_cast<real>(0.78539816);  // 45 degrees
  const vel::BarLabel flat = vel::placeVerticalBarLabel(value, xa, xb, 1000, 500, false, 0, 0);
  const vel::BarLabel deep = vel::placeVerticalBarLabel(value, xa, xb, 1000, 500, true, 40, angle);
  EXPECT_EQ(deep.left, flat.left + 14);  // trunc(40 cos 45 / 2)
  EXPECT_EQ(deep.top, 390);              // trunc(419 - 40 sin 45)
  // Horizontal bars to the right: OUTS 0.75 h beyond the end.
  const vel::BarLabel h = vel::placeHorizontalBarLabel(value, 200, 240, 100, 600, false, 0, 0);
  EXPECT_EQ(h.left, 600 + 27);
}

TEST(PieLabels, ValueLines) {
  char line[90];
  vel::FBuf buf(line, 90);
  vel::BLDSTR(buf, "Left", "kg", static_cast<real>(12.5), 1, 1);
  EXPECT_EQ(std::string(line, 14), "Left 12.5 % kg");
  vel::BLDSTR(buf, "", "", static_cast<real>(12.5), 1, 0);
  EXPECT_EQ(std::string(line, 6), "12.5  ");
  // The longest line, two full texts and a 40-character number, is cut to
  // the caller's buffer and never runs past it.
  const std::string twenty(20, 'x');
  char small[10];
  vel::BLDSTR(vel::FBuf(small, 10), std::string_view(twenty), std::string_view(twenty), static_cast<real>(-1e30), 3, 1);
  EXPECT_EQ(std::string(small, 10), std::string(10, 'x'));
}

TEST(PieLabels, BoxOfBothValueLines) {
  dt::atLevel(1);
  VELGLB.pieLabelMode = 3;
  VELGLB.characterHeight = 36;
  VELGLB.lineSpacingFactor = static_cast<real>(1.5);
  VELGLB.frameThickness = 1;
  vel::PIELAB("Mass", "LEFT");
  int w = 0, h = 0;
  vel::BOXSIZ("", 0, 1, static_cast<real>(12.5), 25, w, h);
  // Two lines: (2 - 0.5) 54 + 36 + 2 = 119 high.
  EXPECT_EQ(h, 119);
  VELGLB.pieLabelMode = 1;
  int w1 = 0, h1 = 0;
  vel::BOXSIZ("", 0, 1, static_cast<real>(12.5), 25, w1, h1);
  EXPECT_EQ(h1, 65);  // one line
  EXPECT_GT(w, 0);
  VELGLB.pieLabelMode = 0;
  vel::BOXSIZ("", 0, 1, 1, 1, w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST(Pies, SliceAnglesOfA3DPieSeenFromAbove) {
  dt::atLevel(1);
  VELGLB.axisLengthX = VELGLB.axisLengthY = 1000;
  VELGLB.pieViewAngle = 90;  // a circle: angles proportional to the values
  const real x[3] = {1, 1, 2};
  real start[3], end[3], key[3], order[3];
  vel::QQPIE3(x, start, end, key, order, 3, 4);
  EXPECT_NEAR(start[0], 315, 0.01);
  EXPECT_NEAR(end[0], 45, 0.01);
  EXPECT_NEAR(start[1], 45, 0.01);
  EXPECT_NEAR(end[1], 135, 0.01);
  EXPECT_NEAR(end[2], 315, 0.01);
  // Drawn from the back to the front: segment 2 (at 90 degrees), segment 1
  // (at 0), segment 3 (at 225).
  EXPECT_EQ(order[0], 2);
  EXPECT_EQ(order[1], 1);
  EXPECT_EQ(order[2], 3);
}

TEST(ChartSettings, RejectedValuesChangeNothing) {
  dt::atLevel(1);
  vel::resetChartSettings();
  vt::takeLines();
  vel::BARCLR(2, 3, 4);
  vel::BARCLR(-5, 3, 4);
  EXPECT_EQ(VELGLB.barColours[0], 2);
  EXPECT_EQ(VELGLB.barColours[1], 3);
  vel::BARGRP(3, 0.5);
  vel::BARGRP(31, 2);
  EXPECT_EQ(VELGLB.barGroupCount, 3);
  EXPECT_EQ(VELGLB.barGroupGap, static_cast<real>(0.5));
  vel::BARMOD("VARI", "WIDE");
  EXPECT_EQ(VELGLB.barWidthMode, 0);
  // PIECLR: a bad pair is skipped, the others stored; count and tail stay.
  int top[3] = {4, -7, 6}, side[3] = {1, 2, 3};
  vel::PIECLR(top, side, 3);
  EXPECT_EQ(VELGLB.pieTopColours[0], 4);
  EXPECT_EQ(VELGLB.pieTopColours[1], -1);
  EXPECT_EQ(VELGLB.pieTopColours[2], 6);
  EXPECT_EQ(VELGLB.pieColourCount, 0);
  top[1] = 5;
  vel::PIECLR(top, side, 3);
  EXPECT_EQ(VELGLB.pieColourCount, 3);
  vel::PIEOPT(0, 30);
  EXPECT_EQ(VELGLB.pieViewAngle, 30);
  EXPECT_EQ(VELGLB.pieHeightFactor, static_cast<real>(0.2));
  EXPECT_EQ(vt::takeWarnings(), (std::vector<std::string>{
                                    " <<<< Warning   2: Incorrect parameter in BARCLR!   (  -5)",
                                    " <<<< Warning   2: Incorrect parameter in BARGRP!   (  31)",
                                    " <<<< Warning   2: Incorrect parameter in BARMOD!   (WIDE)",
                                    " <<<< Warning   2: Incorrect parameter in PIECLR!   (  -7)",
                                    " <<<< Warning   2: Incorrect parameter in PIEOPT!",
                                }));
}

}  // namespace
