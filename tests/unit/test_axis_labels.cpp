// Axis label texts of every label type, the label settings and the queries.
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "axes/axis_labels.h"
#include "axes/axis_queries.h"
#include "axes/axis_swap.h"
#include "axes/axis_system_settings.h"
#include "axes/calendar.h"
#include "axes_support.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

// Fixture for the label tests; every test reads its results back through the label helper below or
// through fields of the shared VELGLB.
class AxisLabels : public ::testing::Test {
 protected:
  // Runs before each test of this fixture; the tests below change VELGLB freely and start from the
  // state that at::atLevel1 sets up.
  void SetUp() override { at::atLevel1(); }
  // The label text without trailing blanks; EXP and RES show as [ and $.
  static std::string label(real x, int axis = 1, int ilog = 0, int ilab = 0) {
    // GLABXY fills the whole fixed-size buffer, padding with blanks, so the text is read as
    // exactly kLabelLength characters.
    char buf[vel::kLabelLength];
    vel::GLABXY(x, ilab, ilog, axis, vel::FBuf(buf, sizeof buf));
    std::string s(buf, sizeof buf);
    // An all-blank buffer gives npos from find_last_not_of, and npos + 1 wraps to 0, so an empty
    // label comes back as "".
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

TEST_F(AxisLabels, NumbersAndLogarithms) {
  struct Case {
    const char* type;
    int digits, ilog;
    double x;
    const char* text;
  };
  // With ilog 1 the value is an exponent: FLOA of 2 prints 10^2 as "100", while LOG keeps it as
  // "10[2$". Rounding 9.96 to one digit gives a mantissa of "10.0" that is not brought back below
  // ten.
  const Case cases[] = {
      {"FLOA", 2, 0, 3.14159, "3.14"}, {"FLOA", -1, 0, 2.6, "3"},       {"FLOA", -1, 1, 2, "100"},
      {"LOG", -1, 1, 2, "10[2$"},      {"CLOG", 1, 1, -1, "10[-1.0$"}, {"ELOG", -1, 1, 2, "2"},
      {"LOG", -1, 0, 2, "2"},          {"EXP", 1, 0, 1500, "1.5*10[3$"}, {"FEXP", 1, 0, 1500, "1.5E3"},
      {"EXP", 1, 0, 0, "0.0"},         {"EXP", 1, 0, 9.96, "10.0*10[0$"}, {"FEXP", 2, 1, 3, "1.00E3"},
      {"FEXP", 1, 0, -0.025, "-2.5E-2"},
  };
  // Each case sets both the type and the digit count, so no setting carries over from the case
  // before.
  for (const Case& c : cases) {
    vel::LABELS(c.type, "X");
    vel::LABDIG(c.digits, "X");
    EXPECT_EQ(label(static_cast<real>(c.x), 1, c.ilog), c.text) << c.type << " " << c.x;
  }
}

// Seconds are rounded to whole minutes for TIME. 34170 s is 9:29:30 and shows "0930", and 86370 s
// (23:59:30) rounds up past midnight to "0000". Negative times wrap into the day before: -3600
// gives "2300".
TEST_F(AxisLabels, Times) {
  struct Case {
    const char* type;
    bool option;
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {"TIME", false, 34200, "0930"},   {"TIME", true, 34200, "09:30"},   {"TIME", false, 34170, "0930"},
      {"TIME", false, -3600, "2300"},   {"TIME", false, 86370, "0000"},   {"TIME", false, 1e9, "0147"},
      {"TIME", false, -1e9, "2213"},    {"TIME", false, 1e-9, "0000"},    {"HOUR", false, 34200, "10"},
      {"HOUR", false, 3600, "1"},       {"SECO", false, 3725, "010205"}, {"SECO", true, 3725, "01:02:05"},
  };
  for (const Case& c : cases) {
    vel::LABELS(c.type, "Y");
    // The option is set per case because it decides whether colons separate the fields, as "09:30"
    // against "0930" shows.
    VELGLB.timeOptionOn = c.option ? 1 : 0;
    EXPECT_EQ(label(static_cast<real>(c.seconds), 2), c.text) << c.type << " " << c.seconds;
  }
  // Whole days of any size drop out; what is not a number is midnight.
  EXPECT_EQ(label(static_cast<real>(3e38), 2).size(), 8u);
  // The last case left SECO with the option on, so this NaN and the 3e38 above are written as
  // eight characters, hh:mm:ss.
  EXPECT_EQ(label(std::numeric_limits<real>::quiet_NaN(), 2), "00:00:00");
}

TEST_F(AxisLabels, MapDegrees) {
  // The digit count is set before the type; both apply to the X and Y axes at once.
  vel::LABDIG(-1, "XY");
  vel::LABELS("MAP", "XY");
  EXPECT_EQ(label(-30, 1), "30[o$ W");
  EXPECT_EQ(label(45, 2), "45[o$ N");
  EXPECT_EQ(label(0, 1), "0[o$");
  EXPECT_EQ(label(0, 2), "0[o$  $");
  vel::LABELS("LMAP", "X");
  EXPECT_EQ(label(30, 1), "30[o$ e");
  vel::LABELS("DMAP", "X");
  EXPECT_EQ(label(-30, 1), "-30[o$");
  // Many digits: the number is cut to 20 characters and the letter still fits.
  vel::LABELS("MAP", "X");
  // 100 digits is accepted here, and the text "30.00000000000000000" is exactly 20 characters
  // before the degree sign and letter.
  vel::LABDIG(100, "X");
  EXPECT_EQ(label(-30, 1), "30.00000000000000000[o$ W");
}

TEST_F(AxisLabels, Dates) {
  // Day 0 becomes 1 Jan 2000, so -1 is the day before. In 59.4 the fraction is dropped, giving day
  // 59: 31 January days plus 28 February days reach 29 Feb.
  vel::BASDAT(1, 1, 2000);
  vel::LABELS("DATE", "X");
  EXPECT_EQ(label(0), "1-Jan-2000");
  EXPECT_EQ(label(-1), "31-Dec-1999");
  EXPECT_EQ(label(59.4f), "29-Feb-2000");
  // INCDAT gives the day number of a date counted from the base date, so these can be passed
  // straight to the label helper.
  const real mar1 = static_cast<real>(vel::INCDAT(1, 3, 2004));
  const real sat = static_cast<real>(vel::INCDAT(6, 3, 2004));
  EXPECT_EQ(label(mar1), "1-Mar-2004");
  vel::LABMOD("LANG", "GERM", "X");
  vel::LABMOD("MONTH", "FULL", "X");
  EXPECT_EQ(label(mar1), "1-M!arz-2004");
  vel::LABMOD("MON", "NAME", "X");
  EXPECT_EQ(label(mar1), "1-M!ar-2004");
  vel::LABMOD("DAY", "NAME", "X");
  vel::LABMOD("MON", "TINY", "X");
  vel::LABMOD("YEAR", "NONE", "X");
  // Day name, tiny month and no year leave only "Sa-M"; the settings of the lines above stay in
  // force until changed.
  EXPECT_EQ(label(sat), "Sa-M");
  vel::LABMOD("LANG", "ENGL", "X");
  vel::LABMOD("CASE", "UPPE", "X");
  EXPECT_EQ(label(sat), "SAT-M");
  vel::LABMOD("DAY", "FULL", "X");
  vel::LABMOD("CASE", "NONE", "X");
  vel::LABMOD("MON", "LONG", "X");
  vel::LABMOD("YEAR", "SHOR", "X");
  vel::LABMOD("FORM", "YMD", "X");
  vel::LABMOD("SEP", "/", "X");
  // In YMD order with a two-digit year, the full day name takes the place of the day.
  EXPECT_EQ(label(sat), "04/03/Saturday");
  vel::LABMOD("DAY", "NONE", "X");
  vel::LABMOD("MON", "NONE", "X");
  vel::LABMOD("YEAR", "NONE", "X");
  // With day, month and year all off, nothing is left and the label is empty.
  EXPECT_EQ(label(sat), "");
  vel::LABMOD("WHAT", "NONE", "X");
  // An unknown keyword is rejected with warning 2, which names the keyword.
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in LABMOD!   (WHAT)"});
  // Far day numbers and no base date.
  vel::LABMOD("YEAR", "FULL", "X");
  EXPECT_EQ(label(3e38f).size() > 0, true);
  // Without a base date, DATE labels are empty.
  VELGLB.baseDateSetOn = 0;
  EXPECT_EQ(label(5), "");
}

TEST_F(AxisLabels, UserLabels) {
  vel::LABELS("MYLAB", "X");
  vel::MYLAB("third", 3, "X");
  // The tick index is zero-based, so the text given for tick 3 appears only at ilab 2; indexes
  // outside the stored range, -1 included, give "".
  EXPECT_EQ(label(0, 1, 0, 0), "");
  EXPECT_EQ(label(0, 1, 0, 1), "");
  EXPECT_EQ(label(0, 1, 0, 2), "third");
  EXPECT_EQ(label(0, 1, 0, 3), "");
  EXPECT_EQ(label(0, 1, 0, -1), "");
  vel::MYLAB("again", 3, "X");
  vel::MYLAB("bad", 21, "X");
  VELGLB.userLabelCounts[0] = -3;  // the 3-D axes hand them out from the other end
  // A second MYLAB for the same tick replaces the text and warns, and tick 21 is refused with
  // warning 2.
  EXPECT_EQ(label(0, 1, 0, 2), "again");
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   6: Same tick number as in a call before in MYLAB!   (   3)",
                                                        " <<<< Warning   2: Incorrect parameter in MYLAB!   (  21)"}));
}

TEST_F(AxisLabels, SettersOfOtherLabels) {
  vel::LABELS("POSI", "BARS");
  vel::LABELS("DATA", "PIE");
  vel::LABELS("CONL", "CON");
  EXPECT_EQ(VELGLB.barLabelMode, 6);
  EXPECT_EQ(VELGLB.pieLabelMode, 2);
  // The sum of 2 checks that the mode and the user-label switch are each set to one.
  EXPECT_EQ(VELGLB.contourLabelMode + VELGLB.contourUserLabelsOn, 2);
  vel::LABELS("XXXX", "CON");  // the mode stays, the user texts go
  EXPECT_EQ(VELGLB.contourLabelMode, 1);
  EXPECT_EQ(VELGLB.contourUserLabelsOn, 0);
  vel::LABELS("NONE", "CON");
  EXPECT_EQ(VELGLB.contourLabelMode, 0);
  vel::LABELS("SECO", "XZ");
  // SECO on "XZ" changes the X type and the Z class but leaves the Y type at 1.
  EXPECT_EQ(VELGLB.labelTypes[0], 11);
  EXPECT_EQ(VELGLB.labelClasses[2], 1);
  EXPECT_EQ(VELGLB.labelTypes[1], 1);
  vel::LABELS("CLOG", "Y");
  // Multiplying by ten checks both fields at once: CLOG sets each of them to one.
  EXPECT_EQ(VELGLB.exponentLabelFlags[1] * 10 + VELGLB.logLabelForms[1], 11);

  vel::LABDIG(3, "BAR");
  vel::LABDIG(2, "PIE");
  vel::LABDIG(0, "DATA");
  vel::DIGITS(-1, "CON");
  EXPECT_EQ(VELGLB.barLabelDigits, 3);
  // The "DATA" key sets the pie data digits, while "PIE" sets the percent digits.
  EXPECT_EQ(VELGLB.pieDataDigits, 0);
  EXPECT_EQ(VELGLB.piePercentDigits, 2);
  EXPECT_EQ(VELGLB.contourLabelDigits, -1);
  vel::LABDIG(101, "X");
  // The out-of-range 101 is refused and the X digits keep their earlier value of 1.
  EXPECT_EQ(VELGLB.labelDigits[0], 1);
  // After INTAX the three axis digit counts sum to -3, so each is -1.
  vel::INTAX();
  EXPECT_EQ(VELGLB.labelDigits[0] + VELGLB.labelDigits[1] + VELGLB.labelDigits[2], -3);
  vel::LABTYP("VERT", "Y");
  vel::LABTYP("OUTW", "PIE");
  EXPECT_EQ(VELGLB.labelDirectionModes[1], 1);
  EXPECT_EQ(VELGLB.pieLabelAlignMode, 4);
  vel::RGTLAB();
  vel::TIMOPT();
  vel::SETBAS(0.5f);
  vel::SETEXP(0.7f);
  EXPECT_EQ(VELGLB.rightJustifiedLabelsOn + VELGLB.timeOptionOn, 2);
  EXPECT_FLOAT_EQ(VELGLB.scriptShiftFactor, 0.5f);
  EXPECT_FLOAT_EQ(VELGLB.scriptSizeFactor, 0.7f);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in LABELS!   (XXXX)",
                                                        " <<<< Warning   2: Incorrect parameter in LABDIG!   ( 101)"}));
}

TEST_F(AxisLabels, Queries) {
  int a = -9, b = -9, c = -9;
  vel::GETAXC(a);
  EXPECT_EQ(a, 0);
  vel::CENTER();
  vel::GETAXC(a);
  EXPECT_EQ(a, 1);
  vel::GETLEN(a, b, c);
  EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({1980, 1400, 1400}));
  vel::GETPOS(a, b);
  EXPECT_EQ(b, 1799);
  // With this origin mode, y is measured from the other page edge: 2099 - 1799.
  VELGLB.pageOriginMode = 1;
  vel::GETPOS(a, b);
  EXPECT_EQ(a, 494);
  EXPECT_EQ(b, 2099 - 1799);
  vel::GETTCL(a, b);
  // Both results are packed into one number: 24 and 16.
  EXPECT_EQ(a * 100 + b, 2416);
  vel::GETTIC(a, b, c);
  vel::GETSP1(a, b, c);
  EXPECT_EQ(c, 24);
  vel::GETSP2(a, b, c);
  EXPECT_EQ(c, 30);
  vel::GETHNM(a);
  EXPECT_EQ(a, 36);
  vel::GETGRC(a);
  EXPECT_EQ(a, -1);
  vel::SCALE("LOG", "Y");
  vel::GETSCL(a, b, c);
  EXPECT_EQ(b, 1);
  vel::GETDIG(a, b, c);
  EXPECT_EQ(a, 1);
  vel::GETCEN(a);
  vel::GETVK(a, b, c);
  EXPECT_TRUE(vt::out().empty());

  char cx[8], cy[8], cz[3];
  vel::LABELS("SECO", "X");
  vel::LABELS("MYLAB", "Z");
  // GETLAB writes blank-padded names cut to each buffer's size, so the three-character Z buffer
  // holds only "MYL".
  vel::GETLAB(vel::FBuf(cx, 8), vel::FBuf(cy, 8), vel::FBuf(cz, 3));
  EXPECT_EQ(std::string(cx, 8), "SECONDS ");
  EXPECT_EQ(std::string(cy, 8), "FLOA    ");
  EXPECT_EQ(std::string(cz, 3), "MYL");

  real s[4] = {-1, -1, -1, -1};
  // GETGRF reads the X fields at level 2 and accepts a lower-case axis letter. "Z" at that level
  // draws the level warning, and "Q" draws the parameter warning.
  VELGLB.level = 2;
  VELGLB.axisStartX = 1;
  VELGLB.axisEndX = 2;
  VELGLB.firstLabelX = 3;
  VELGLB.labelStepX = 4;
  vel::GETGRF(s[0], s[1], s[2], s[3], "x");
  EXPECT_EQ(std::vector<real>(s, s + 4), std::vector<real>({1, 2, 3, 4}));
  vel::GETGRF(s[0], s[1], s[2], s[3], "Z");
  vel::GETGRF(s[0], s[1], s[2], s[3], "Q");
  VELGLB.level = 3;
  VELGLB.axisSystemKind = 3;
  // At level 3 with axis system kind 3, the Z start is read from element 8 of axisScaling3D.
  VELGLB.axisScaling3D[8] = 9;
  vel::GETGRF(s[0], s[1], s[2], s[3], "z");
  EXPECT_EQ(s[0], 9);
  VELGLB.level = 0;
  vel::GETGRC(a);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   3: Incorrect level in GETGRF!   (   2)",
                                                        " <<<< Warning   2: Incorrect parameter in GETGRF!   (Q)",
                                                        " <<<< Warning   3: Incorrect level in GETGRC!   (   0)"}));
}

}  // namespace

// Every per-axis setting that drawing one axis with another's settings
// needs is exchanged, and a second exchange restores all of them.
TEST_F(AxisLabels, SwapExchangesEveryPerAxisSetting) {
  // Checks that swapping two axes exchanges all of their per-axis settings and that a second swap
  // undoes the first.
  vel::VelGlobal& g = VELGLB;
  // Field texts are fixed 32-character arrays; trimmed drops the padding so they compare as plain
  // strings.
  auto text = [](const char (&field)[32]) { return std::string(vel::trimmed(std::string_view(field, sizeof field))); };
  int* fields[] = {g.labelClasses,      g.axisLineSwitches,  g.labelTypes,         g.labelDistances,
                   g.nameDistances,     g.labelDigits,       g.tickCounts,         g.scalingModes,
                   g.logLabelForms,     g.exponentLabelFlags, g.userLabelCounts,   g.tickPositionModes,
                   g.labelPositionModes, g.labelDirectionModes, g.nameJustModes,   g.labelJustModes,
                   g.axisEndModes};
  // Each of the 17 arrays gets its own hundreds digit plus the axis index, so any moved value
  // shows where it came from.
  int k = 0;
  for (int* f : fields) {
    for (int axis = 0; axis < 3; ++axis) f[axis] = 100 * k + axis;
    ++k;
  }
  // The counts are then overwritten with a positive, a negative and a zero count, so the swap is
  // seen to move the sign as well.
  g.userLabelCounts[0] = 2;
  g.userLabelCounts[1] = -3;  // a reversed 3-D box axis
  g.userLabelCounts[2] = 0;
  vel::setField(g.userLabels[0][0], "x1");
  vel::setField(g.userLabels[1][2], "y3");
  vel::setField(g.userLabels[2][0], "z1");
  for (int i = 0; i < 4; ++i) {
    g.axisColoursX[i] = 10 + i;
    g.axisColoursY[i] = 20 + i;
    g.axisColoursZ[i] = 30 + i;
  }
  // A full copy taken before any swap; every round trip below is compared against it.
  const auto saved = std::make_unique<vel::VelGlobal>(g);
  const vel::VelGlobal& before = *saved;
  auto sameAsBefore = [&] {
    for (int* f : fields) {
      // Each array's byte offset in g locates the same array in the copy, so one list of pointers
      // serves both.
      const std::ptrdiff_t at = reinterpret_cast<char*>(f) - reinterpret_cast<char*>(&g);
      const int* old = reinterpret_cast<const int*>(reinterpret_cast<const char*>(&before) + at);
      for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(f[axis], old[axis]) << at;
    }
    EXPECT_EQ(0, std::memcmp(g.userLabels, before.userLabels, sizeof g.userLabels));
    EXPECT_EQ(0, std::memcmp(g.axisColoursY, before.axisColoursY, sizeof g.axisColoursY));
  };

  // Swapping X and Y moves their label types, user texts and colours, while Z keeps its own.
  vel::SWAPXY(1, 2);
  EXPECT_EQ(g.labelTypes[0], before.labelTypes[1]);
  EXPECT_EQ(g.axisEndModes[1], before.axisEndModes[0]);
  EXPECT_EQ(g.labelTypes[2], before.labelTypes[2]);
  EXPECT_EQ(text(g.userLabels[0][2]), "y3");
  EXPECT_EQ(text(g.userLabels[1][0]), "x1");
  EXPECT_EQ(g.axisColoursX[3], 23);
  EXPECT_EQ(g.axisColoursY[0], 10);
  EXPECT_EQ(g.axisColoursZ[0], 30);
  vel::SWAPXY(2, 1);
  sameAsBefore();

  // Swapping Z and Y twice must also return to the saved state.
  vel::SWAPXY(3, 2);
  EXPECT_EQ(g.axisColoursY[0], 30);
  EXPECT_EQ(text(g.userLabels[1][0]), "z1");
  vel::SWAPXY(3, 2);
  sameAsBefore();

  // Arguments naming the same axis twice, or an axis outside 1 to 3, must leave everything
  // unchanged. INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an int
  // literal.
  for (auto [ia, ib] : {std::pair{1, 1}, {0, 2}, {1, 4}, {-2147483647 - 1, 3}}) vel::SWAPXY(ia, ib);
  sameAsBefore();
}
