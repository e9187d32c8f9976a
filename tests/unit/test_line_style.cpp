/*
 * Checks the line styles. Each predefined style routine sets a style number and a dash list whose
 * fixed lengths are divided by the unit factor and rounded, and it restarts the dash state. MYLINE
 * installs a list as given and keeps the style number, and bad arguments leave the old pattern.
 * LINCYC, the cap, join and miter settings, and the reset of the draw and chart defaults are
 * checked through VELGLB.
 */
#include "draw/line_style.h"

#include "control/velglb.h"
#include "draw/draw_defaults.h"
#include "draw_support.h"
#include "plots/chart_settings.h"
#include "support.h"

using vel::VELGLB;

namespace {
class LineStyle : public dt::DrawTest {};

// Copies only the first dashCount entries, the part of the dash list in use, so entries past it do
// not count.
std::vector<int> dashes() { return {VELGLB.dashLengths, VELGLB.dashLengths + VELGLB.dashCount}; }
}  // namespace

TEST_F(LineStyle, PredefinedStylesAreFixedOnThePage) {
  struct Case {
    double unitFactor;
    void (*select)();
    int style;
    std::vector<int> lengths;
  };
  const Case cases[] = {
      {1, vel::SOLID, 0, {1}},
      {1, vel::DOT, 1, {1, 10}},
      {1, vel::DASH, 2, {10, 10}},
      {1, vel::CHNDSH, 3, {30, 15, 10, 15}},
      {1, vel::CHNDOT, 4, {1, 15, 15, 15}},
      {1, vel::DASHM, 5, {20, 15}},
      {1, vel::DOTL, 6, {1, 20}},
      {1, vel::DASHL, 7, {30, 20}},
      {2.54, vel::DASH, 2, {4, 4}},  // 10 / 2.54 + 0.5 = 4.44
      {20, vel::DOT, 1, {1, 1}},     // 1 / 20 rounds to 0, taken as 1
  };
  for (const auto& c : cases) {
    VELGLB.unitFactor = static_cast<vel::real>(c.unitFactor);
    // Set before each call so that the check after select shows the style routine clearing it.
    VELGLB.dashPenUp = 1;
    c.select();
    EXPECT_EQ(VELGLB.lineStyle, c.style);
    EXPECT_EQ(dashes(), c.lengths) << c.style << " at " << c.unitFactor;
    EXPECT_EQ(VELGLB.dashIndex, 1);
    EXPECT_EQ(VELGLB.dashPenUp, 0);
    // A new pattern starts at its first entry with that entry's full length still to go.
    EXPECT_EQ(VELGLB.dashRemaining, c.lengths[0]);
    int n = -1;
    vel::GETTYP(n);
    EXPECT_EQ(n, c.style);
  }
  EXPECT_TRUE(vt::out().empty());
}

TEST_F(LineStyle, BadStylesKeepTheOldPattern) {
  // Style 3 installs the pattern that the three refused calls below must leave in place.
  vel::LINTYP(3);
  vel::LINTYP(8);
  int zero[] = {5, 0, 5};
  vel::MYLINE(zero, 3);
  int eleven[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  vel::MYLINE(eleven, 11);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in LINTYP!   (   8)",
                                                        " <<<< Warning   2: Incorrect parameter in MYLINE!   (   0)",
                                                        " <<<< Warning   2: Incorrect parameter in MYLINE!   (  11)"}));
  EXPECT_EQ(VELGLB.lineStyle, 3);
  EXPECT_EQ(dashes(), (std::vector<int>{30, 15, 10, 15}));

  // An own pattern is in plot units, unconverted, and keeps the style number.
  VELGLB.unitFactor = 2.54f;
  int own[] = {7, 3, 2};
  vel::MYLINE(own, 3);
  EXPECT_EQ(dashes(), (std::vector<int>{7, 3, 2}));
  EXPECT_EQ(VELGLB.dashRemaining, 7);
  EXPECT_EQ(VELGLB.lineStyle, 3);

  // At level 0 a style routine only warns and keeps the current style.
  VELGLB.level = 0;
  vel::DASHL();
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in DASHL!   (   0)"});
  EXPECT_EQ(VELGLB.lineStyle, 3);
}

TEST_F(LineStyle, StyleCycleAndDefaults) {
  // The default cycle repeats styles 0..7 across its 30 entries, so entry 9 holds 0 again.
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(VELGLB.lineStyleCycle[i - 1], (i - 1) % 8) << i;
  vel::LINCYC(30, 7);
  EXPECT_EQ(VELGLB.lineStyleCycle[29], 7);
  // Entry 31 lies past the cycle and style 8 past the styles, so both calls are refused and entry
  // 1 keeps 0.
  vel::LINCYC(31, 1);
  vel::LINCYC(1, 8);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in LINCYC!   (  31)",
                                                        " <<<< Warning   2: Incorrect parameter in LINCYC!   (   8)"}));
  EXPECT_EQ(VELGLB.lineStyleCycle[0], 0);

  vel::LINTYP(5);
  vel::LINWID(4);
  vel::LNCAP("cut");
  vel::LNJOIN("Round");
  vel::LNMLT(3);
  EXPECT_EQ(VELGLB.lineCapMode, 0);
  EXPECT_EQ(VELGLB.lineJoinMode, 1);
  EXPECT_EQ(VELGLB.miterLimit, 3);
  EXPECT_EQ(VELGLB.lineWidth, 4);
  // The reset restores the dash list, style, width, cap, join and miter limit, and returns the
  // clipping window to the page, 2969 by 2099.
  vel::resetDrawDefaults();
  EXPECT_EQ(VELGLB.dashCount, 1);
  EXPECT_EQ(VELGLB.lineStyle, 0);
  EXPECT_EQ(VELGLB.lineWidth, 1);
  EXPECT_EQ(VELGLB.lineCapMode, 2);
  EXPECT_EQ(VELGLB.lineJoinMode, 2);
  EXPECT_EQ(VELGLB.miterLimit, 2);
  EXPECT_EQ(VELGLB.clipXMax, 2969);
  EXPECT_EQ(VELGLB.clipYMax, 2099);
  VELGLB.curveThickness = 4;
  vel::resetChartSettings();  // the curve settings own the thickness of THKLIN
  EXPECT_EQ(VELGLB.curveThickness, 1);
}
