// Automatic scaling from SETSCL data and the settings of the axis system.
#include <cmath>
#include <string>
#include <vector>

#include "axes/axis_labels.h"
#include "axes/axis_system_settings.h"
#include "axes/calendar.h"
#include "axes/graf.h"
#include "axes_support.h"
#include "control/velglb.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

// What GSCALE hands back for one axis: the start and end, the first label and the label step. On a
// logarithmic axis the ends are exponents, so 0.5 comes back as -0.30103.
struct Scaling {
  double a, e, or_, step;
};

// SetUp brings the library to level 1 before each test; at level 2 SETSCL only warns, as
// SetsclSelectsAxes shows.
class AutoScaling : public ::testing::Test {
 protected:
  void SetUp() override { at::atLevel1(); }
  // SETSCL over the two values for the axis, then GSCALE.
  Scaling scale(const char* cax, int axis, double lo, double hi) {
    // The data are passed highest first, so the expected ends show that the scaling takes the
    // minimum and maximum rather than the values in order.
    real data[] = {static_cast<real>(hi), static_cast<real>(lo)};
    vel::SETSCL(data, 2, cax);
    // Each output starts at -99, so a value GSCALE leaves unset shows up as a failure.
    real a = -99, e = -99, o = -99, s = -99;
    vel::GSCALE(a, e, o, s, axis);
    return {a, e, o, s};
  }
};

TEST_F(AutoScaling, NumberAxes) {
  struct Case {
    const char* axes;
    int axis, length;
    double lo, hi;
    double first, step;
    int digits;
  };
  // Longer axes get finer steps: 0..1.5 steps by 0.2 on 1980 units but by 0.5 on 500. The first
  // label is the first multiple of the step inside the range, so -0.35..0.1 starts at -0.3 and
  // 120..980 starts at 200.
  const Case cases[] = {
      {"X", 1, 1980, 3.2, 7.9, 4, 1, -1},     {"X", 1, 1980, 0, 1.5, 0, 0.2, 1},  {"X", 1, 500, 0, 1.5, 0, 0.5, 1},
      {"Y", 2, 500, 0, 90, 0, 20, -1},         {"Y", 2, 1400, 0, 30, 0, 5, -1},    {"X", 1, 1980, -0.35, 0.1, -0.3, 0.1, 1},
      {"Y", 2, 1400, 0.25, 0.75, 0.3, 0.1, 1}, {"X", 1, 1980, 120, 980, 200, 100, -1},
  };
  for (const Case& c : cases) {
    VELGLB.axisLengthX = VELGLB.axisLengthY = c.length;
    Scaling s = scale(c.axes, c.axis, c.lo, c.hi);
    // The tolerance grows with the range: 0.0086 for 120..980, but 0.000015 for 0..1.5.
    const double tol = 1e-5 * std::fabs(c.hi - c.lo);
    // The axis ends stay at the data minimum and maximum; only the first label and the step are
    // rounded.
    EXPECT_NEAR(s.a, c.lo, tol) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s.e, c.hi, tol) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s.or_, c.first, tol) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s.step, c.step, tol) << c.lo << ".." << c.hi;
    EXPECT_EQ(VELGLB.labelDigits[c.axis - 1], c.digits) << c.lo << ".." << c.hi;
  }
}

TEST_F(AutoScaling, GrafHandsBackOnlyTheScaledAxis) {
  vel::NOGRAF();
  real data[] = {-7.5, 40, 12};
  vel::SETSCL(data, 3, "X");
  // The same variables for both axes: Y takes what the caller passed, X
  // hands its automatic scaling back, with a first label of +0.
  real a = 0, e = 1, o = 0, s = 0.5;
  vel::GRAF(a, e, o, s, a, e, o, s);
  // After GRAF the library is at level 2.
  EXPECT_EQ(VELGLB.level, 2);
  EXPECT_EQ((std::vector<double>{a, e, o, s}), (std::vector<double>{-7.5, 40, 0, 10}));
  // A negative zero would pass the equality check above, so the sign is checked on its own.
  EXPECT_FALSE(std::signbit(o));
  // Y's stored settings keep the caller's values, which were read before X wrote its scaling into
  // the shared variables.
  EXPECT_EQ((std::vector<double>{VELGLB.axisStartY, VELGLB.axisEndY, VELGLB.firstLabelY, VELGLB.labelStepY}),
            (std::vector<double>{0, 1, 0, 0.5}));
}

TEST_F(AutoScaling, ExponentLabelsCountTheDigitsOfTheFirstLabel) {
  vel::LABELS("EXP", "X");
  Scaling s = scale("X", 1, 0, 70);  // n 7: the step doubles for exponent labels
  EXPECT_EQ(s.step, 20);
  EXPECT_EQ(VELGLB.labelDigits[0], 1);
  s = scale("X", 1, 45, 95);  // first label index 5
  EXPECT_EQ(s.or_, 50);
  // The digit count follows the first label: 50 has two digits, and 0 has one.
  EXPECT_EQ(VELGLB.labelDigits[0], 2);
}

TEST_F(AutoScaling, LogarithmicAxes) {
  vel::SCALE("LOG", "X");
  Scaling s = scale("X", 1, 0.5, 700);
  // These are log10 0.5 and log10 700; the labels start at 10^0 and step one decade at a time.
  EXPECT_NEAR(s.a, -0.30103, 1e-5);
  EXPECT_NEAR(s.e, 2.845098, 1e-5);
  EXPECT_EQ(s.or_, 0);
  EXPECT_EQ(s.step, 1);
  EXPECT_EQ(VELGLB.logLabelForms[0], 1);
  // Zeros and numbers that are not numbers in the data.
  real data[] = {0, std::nanf(""), 0, 50};
  vel::SETSCL(data, 4, "X");
  real a, e, o, st;
  vel::GSCALE(a, e, o, st, 1);
  // The zeros are replaced by the minimum 0.1, with a warning, so the start is log10 0.1 = -1; the
  // NaN does not disturb the end, which is log10 50.
  EXPECT_EQ(a, -1);
  EXPECT_NEAR(e, std::log10(50.0), 1e-5);
  EXPECT_FLOAT_EQ(VELGLB.autoScaleMinima[0], 0.1f);
  real zeros[] = {0, -3};
  vel::SETSCL(zeros, 2, "X");
  vel::GSCALE(a, e, o, st, 1);
  // With no positive value at all, both ends are replaced, by 0.1 and 1.0, giving -1 and 0 and two
  // warnings.
  EXPECT_EQ(a, -1);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{" <<<< Warning  23: Non positive minimum for log scaling (set to 0.1) in SETSCL!",
                                      " <<<< Warning  23: Non positive minimum for log scaling (set to 0.1) in SETSCL!",
                                      " <<<< Warning  24: Non positive maximum for log scaling (set to 1.0) in SETSCL!"}));
}

TEST_F(AutoScaling, TimeAxes) {
  vel::LABELS("TIME", "X");
  struct Case {
    double lo, hi, first, step;
  };
  // Steps are whole time spans: 0..7200 seconds steps by 1800 and 0..86400 by 14400. With
  // 100..7300, the first label is 1800, the first multiple of the step at or above 100.
  const Case cases[] = {{0, 90, 0, 20},         {0, 7200, 0, 1800},         {0, 86400, 0, 14400},
                        {0, 172800, 0, 43200}, {100, 7300, 1800, 1800},    {0, 5, 0, 1},
                        {-1e9, 1e9, -4.32e8, 4.32e8},  {0, 3e6, 0, 60 * 60000 * 1.2 / 5}};
  for (const Case& c : cases) {
    Scaling s = scale("X", 1, c.lo, c.hi);
    EXPECT_NEAR(s.or_, c.first, 1e-6 * std::fabs(c.hi - c.lo)) << c.hi;
    EXPECT_NEAR(s.step, c.step, 1e-6 * c.step) << c.hi;
    EXPECT_GT(s.step, 0);
  }
  // Times on a logarithmic axis scale as numbers.
  vel::SCALE("LOG", "X");
  Scaling s = scale("X", 1, 1, 1000);
  EXPECT_EQ(s.step, 1);
}

TEST_F(AutoScaling, DateAxes) {
  vel::BASDAT(1, 1, 2000);
  vel::LABELS("DATE", "X");
  // With a base date, 0..20 days steps by 7.
  Scaling s = scale("X", 1, 0, 20);
  EXPECT_EQ(s.step, 7);
  EXPECT_EQ(s.or_, 0);
  // 100 days from 15 March: the first label on 1 April, monthly labels.
  const int mar15 = vel::INCDAT(15, 3, 2000);
  VELGLB.dateTickModes[0] = 3;
  // After this scaling the tick mode reads 0, the label-step mode reads 1 and the step is 1.
  s = scale("X", 1, mar15, mar15 + 100);
  EXPECT_EQ(s.or_, vel::INCDAT(1, 4, 2000));
  EXPECT_EQ(s.step, 1);
  EXPECT_EQ(VELGLB.dateLabelStepModes[0], 1);
  EXPECT_EQ(VELGLB.dateTickModes[0], 0);
  struct Case {
    int days, mode;
    int day, month, year;
  };
  // Longer spans give label-step modes 2, 3 and 4. The first label moves to the first day of a
  // later month or year: 1 July for 700 days, and 1 January 2001 for 2000 days.
  const Case cases[] = {{300, 2, 1, 4, 2000}, {700, 3, 1, 7, 2000}, {2000, 4, 1, 1, 2001}};
  for (const Case& c : cases) {
    s = scale("X", 1, mar15, mar15 + c.days);
    EXPECT_EQ(VELGLB.dateLabelStepModes[0], c.mode) << c.days;
    EXPECT_EQ(s.or_, vel::INCDAT(c.day, c.month, c.year)) << c.days;
  }
  // A range starting on 20 December puts its first label on 1 January of the next year.
  s = scale("X", 1, vel::INCDAT(20, 12, 2000), vel::INCDAT(20, 12, 2000) + 100);
  EXPECT_EQ(s.or_, vel::INCDAT(1, 1, 2001));
}

TEST_F(AutoScaling, SetsclSelectsAxes) {
  real data[] = {1, 2};
  vel::SETSCL(data, 2, "YAX");  // exactly Y, although it holds an X
  EXPECT_EQ(VELGLB.autoScalingFlags[0], 0);
  EXPECT_EQ(VELGLB.autoScalingFlags[1], 1);
  // Lower case is accepted: "xz" selects both X and Z.
  vel::SETSCL(data, 2, "xz");
  EXPECT_EQ(VELGLB.autoScalingFlags[0], 1);
  EXPECT_EQ(VELGLB.autoScalingFlags[2], 1);
  vel::SETSCL(data, 2, "YRESET");
  EXPECT_EQ(VELGLB.autoScalingFlags[1], 0);
  // RESET with no values clears the remaining flags without a warning, unlike the plain Y call
  // with no values below.
  vel::SETSCL(data, 0, "RESET");
  EXPECT_EQ(VELGLB.autoScalingFlags[0] + VELGLB.autoScalingFlags[2], 0);
  // No values: a warning, nothing stored. One value: the range is widened.
  VELGLB.autoScaleMinima[1] = 42;
  vel::SETSCL(data, 0, "Y");
  EXPECT_EQ(VELGLB.autoScalingFlags[1], 0);
  EXPECT_EQ(VELGLB.autoScaleMinima[1], 42);
  vel::SETSCL(data, 1, "Y");
  // The single value 1 is widened by -1 and +1 to the range 0..2.
  EXPECT_EQ(VELGLB.autoScaleMinima[1], 0);
  EXPECT_EQ(VELGLB.autoScaleMaxima[1], 2);
  // At level 2, SETSCL gives warning 3 and its level.
  VELGLB.level = 2;
  vel::SETSCL(data, 2, "X");
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning   2: Incorrect parameter in SETSCL!   (   0)",
                                 " <<<< Warning  25: Minimum equal maximum (added -1 and +1) in SETSCL!",
                                 " <<<< Warning   3: Incorrect level in SETSCL!   (   2)"}));
}

TEST_F(AutoScaling, AxisSystemSettings) {
  // The Y length 3000 is refused with a warning, and X keeps 1980.
  vel::AXSLEN(1000, 3000);
  EXPECT_EQ(VELGLB.axisLengthX, 1980);
  vel::AXSLEN(1000, 800);
  EXPECT_EQ(VELGLB.axisLengthX, 1000);
  EXPECT_EQ(VELGLB.axisLengthY, 800);
  // With page origin mode 1, Y counts from the top edge: 200 is stored as 2099 - 200 = 1899.
  VELGLB.pageOriginMode = 1;
  vel::AXSPOS(300, 200);
  EXPECT_EQ(VELGLB.axisPositionY, 2099 - 200);
  vel::AXSORG(500, 500);
  EXPECT_EQ(VELGLB.userOriginY, 2099 - 500);
  EXPECT_EQ(VELGLB.userOriginSetOn, 1);
  // A later AXSPOS clears the flag that AXSORG set.
  vel::AXSPOS(300, 200);
  EXPECT_EQ(VELGLB.userOriginSetOn, 0);
  vel::AXSTYP("cross");
  EXPECT_EQ(VELGLB.axisTypeMode, 1);
  vel::CENTER();
  VELGLB.centringState = 2;
  vel::CENTER();
  EXPECT_EQ(VELGLB.centringState, 2);
  vel::SETGRF("NONE", "line", "XXXX", "NAME");
  // NONE, line and NAME give 0, 4 and 1; the unknown XXXX warns, and that side reads 2.
  EXPECT_EQ(std::vector<int>(VELGLB.axisSideModes, VELGLB.axisSideModes + 4), (std::vector<int>{0, 4, 2, 1}));
  vel::GRACE(5);
  vel::NOGRAF();
  vel::AX2GRF();
  // 7 is the grace margin of 5 plus the two flags set by NOGRAF and AX2GRF.
  EXPECT_EQ(VELGLB.graceMargin + VELGLB.noAxesOn + VELGLB.twoAxesOnlyOn, 7);
  vel::AXSSCL("LOG", "ZY");
  // Naming Z and Y in either order makes both logarithmic, while X stays linear.
  EXPECT_EQ(std::vector<int>(VELGLB.scalingModes, VELGLB.scalingModes + 3), (std::vector<int>{0, 1, 1}));
  // Level-1 setters refuse other levels; the others warn and store at level 0.
  VELGLB.level = 2;
  vel::AXSLEN(500, 500);
  EXPECT_EQ(VELGLB.axisLengthX, 1000);
  VELGLB.level = 0;
  vel::GRACE(-3);
  EXPECT_EQ(VELGLB.graceMargin, -3);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning   2: Incorrect parameter in AXSLEN!   (3000)",
                                 " <<<< Warning   2: Incorrect parameter in SETGRF!   (XXXX)",
                                 " <<<< Warning   3: Incorrect level in AXSLEN!   (   2)",
                                 " <<<< Warning   3: Incorrect level in GRACE!   (   0)"}));
}

}  // namespace
