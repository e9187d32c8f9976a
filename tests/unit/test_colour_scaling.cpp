// The z colour scaling and the settings of colour bars, colour plots and
// shading, through the routines that the plotting routines and the
// application call.
#include "graf3d/colour_scaling.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/level.h"
#include "control/velglb.h"
#include "graf3d/colour_plots.h"
#include "graf3d/shading_options.h"
#include "support.h"

using vel::real;
using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

// Level 1 with the default colour range 1..254 between colours 0 and 255.
class ColourScaling : public ::testing::Test {
 protected:
  // JQQLEV runs first and the fields are set after it, so each test starts at level 1 on device
  // 201 with colours 1..254, 0 below and 255 above; zAxisScale is checked against the axis length
  // 1001.
  void SetUp() override {
    vel::JQQLEV(0, 0, "TEST");
    VELGLB.level = 1;
    VELGLB.deviceCode = 201;
    VELGLB.colourRangeFirst = 1;
    VELGLB.colourRangeLast = 254;
    VELGLB.belowRangeColour = 0;
    VELGLB.aboveRangeColour = 255;
    VELGLB.axisLengthZ = 1001;
  }
};

// NaN takes the below-range colour, and each infinity falls outside the range on its own side.
const real kNaN = std::numeric_limits<real>::quiet_NaN();
const real kInf = std::numeric_limits<real>::infinity();

}  // namespace

TEST_F(ColourScaling, ValuesToColours) {
  struct Case {
    real zmin, zmax, z;
    int colour;
  };
  // Worked rising case: 0..254 over 254 colours gives a factor of 1, so z 0 maps to colour 1 and z
  // 254 stays at 254; only a value past the end, such as 254.1, takes 255.
  const Case cases[] = {
      // Rising range: the end pulled back into the range, outside colours beyond.
      {0, 254, 0, 1},       {0, 254, static_cast<real>(253.9), 254}, {0, 254, 254, 254},
      {0, 254, static_cast<real>(254.1), 255}, {0, 254, static_cast<real>(-0.1), 0},
      {0, 254, kNaN, 0},    {0, 254, kInf, 255},  {0, 254, -kInf, 0},
      // Falling range: the colours run backwards, and the outside ones swap.
      {10, 0, 10, 1},       {10, 0, 0, 254},      {10, 0, 11, 0},    {10, 0, -1, 255},
      // One level: its value takes the first colour; nothing divides by zero.
      {3, 3, 3, 1},         {3, 3, 2, 0},         {3, 3, 4, 255},
  };
  for (const Case& c : cases) {
    vel::SETZPA(c.zmin, c.zmax);
    EXPECT_EQ(vel::NZPOSN(c.z), c.colour) << c.zmin << ".." << c.zmax << " z " << c.z;
    EXPECT_EQ(vel::NCOLOR(c.z), c.colour) << c.zmin << ".." << c.zmax << " z " << c.z;
  }
  vel::SETZPA(0, 254);
  EXPECT_FLOAT_EQ(VELGLB.colourScaleFactor, 1);
  // With the axis length 1001 and a span of 254 the z axis scale is 1000 / 254; the one-level
  // range leaves both factors at 0.
  EXPECT_FLOAT_EQ(VELGLB.zAxisScale, 1000.0f / 254);
  vel::SETZPA(3, 3);
  EXPECT_EQ(VELGLB.colourScaleFactor, 0);
  EXPECT_EQ(VELGLB.zAxisScale, 0);
}

TEST_F(ColourScaling, OneColourRange) {
  // With a range of the single colour 10, every value in 0..5, both ends included, takes colour 10
  // and no warning is written.
  vel::COLRAN(10, 10);
  vel::SETZPA(0, 5);
  for (real z : {0.0f, 2.5f, 4.99f, 5.0f}) EXPECT_EQ(vel::NZPOSN(z), 10) << z;
  EXPECT_EQ(vel::NZPOSN(-1), 0);
  EXPECT_EQ(vel::NZPOSN(6), 255);
  EXPECT_TRUE(vt::takeLines().empty());
}

TEST_F(ColourScaling, LogarithmicAxis) {
  // scalingModes[2] = 1 selects the logarithmic z axis, where SETZPA takes exponents of ten.
  VELGLB.scalingModes[2] = 1;
  vel::SETZPA(-1, 2);  // 0.1 .. 100
  EXPECT_FLOAT_EQ(VELGLB.colourScaleLower, 0.1f);
  EXPECT_FLOAT_EQ(VELGLB.colourScaleUpper, 100);
  // log10(1) = 0 lies a third of the way along -1..2, so 254 / 3 = 84 colours past the first gives
  // 85.
  EXPECT_EQ(vel::NZPOSN(1), 1 + 254 / 3);
  EXPECT_EQ(vel::NZPOSN(100), 254);
  EXPECT_EQ(vel::NZPOSN(0), 0);
  EXPECT_EQ(vel::NZPOSN(-5), 0);
  EXPECT_EQ(vel::NCOLOR(50), 254);  // linear whatever the axis: 50 lies in -1..2 only as a value
  EXPECT_EQ(vel::NCOLLG(10), vel::NZPOSN(10));

  // Data limits of SETSCL wider than the exponents, one of them not
  // positive: every value inside them still gets an index of the range.
  VELGLB.autoScalingFlags[2] = 1;
  VELGLB.autoScaleMinima[2] = 0;
  VELGLB.autoScaleMaxima[2] = static_cast<real>(1e6);
  // The scale is set again after the automatic limits change, and the checks below rely on this
  // second call.
  vel::SETZPA(-1, 2);
  for (real z : {0.0f, 1e-30f, 0.01f, 1.0f, 1e3f, 1e6f}) {
    const int c = vel::NZPOSN(z);
    EXPECT_GE(c, 1) << z;
    EXPECT_LE(c, 254) << z;
  }
  // Above the data maximum the above-range colour returns, and NaN still takes the below-range
  // one.
  EXPECT_EQ(vel::NZPOSN(2e6), 255);
  EXPECT_EQ(vel::NZPOSN(kNaN), 0);
}

TEST_F(ColourScaling, LogarithmicRangeOfValues) {
  VELGLB.scalingModes[2] = 1;
  // Values without a logarithm do not count; the range is held in exponents.
  const real levels[] = {0, -1, kNaN, 1, 10, 1000, 10000, kInf, -kInf};
  // Of the nine values only 1, 10, 1000 and 10000 have finite logarithms, giving exponents 0..4
  // and values 1..10000.
  vel::setLogColourRange(levels, 9);
  EXPECT_EQ(VELGLB.colourScaleMin, 0);
  EXPECT_EQ(VELGLB.colourScaleMax, 4);
  EXPECT_EQ(VELGLB.colourScaleLower, 1);
  EXPECT_EQ(VELGLB.colourScaleUpper, 10000);
  EXPECT_EQ(vel::NZPOSN(1), 1);
  // log10(100) = 2 is half of 0..4, so 254 / 2 = 127 colours past the first.
  EXPECT_EQ(vel::NZPOSN(100), 1 + 127);
  EXPECT_EQ(vel::NZPOSN(10000), 254);
  EXPECT_EQ(vel::NZPOSN(0), 0);
  EXPECT_EQ(vel::NZPOSN(-1), 0);

  // The end values themselves lie inside the range, whatever their
  // logarithms round to.
  for (int k = -30; k <= 30; ++k) {
    // Sixty-one end values, each offset by 0.013 in the exponent so that none is an exact power of
    // ten; each must map to 1 as a lower end and to 254 as an upper end.
    const real v = static_cast<real>(std::pow(10.0, 0.1 * k + 0.013));
    const real low[] = {v, v * 7};
    vel::setLogColourRange(low, 2);
    EXPECT_EQ(vel::NZPOSN(v), 1) << v;
    const real high[] = {v / 7, v};
    vel::setLogColourRange(high, 2);
    EXPECT_EQ(vel::NZPOSN(v), 254) << v;
  }

  // Nothing with a logarithm: the scaling stays as it was.
  vel::SETZPA(-1, 2);
  const real none[] = {0, -2, kNaN};
  vel::setLogColourRange(none, 3);
  // Neither values without a usable logarithm nor an empty count may change the scale that
  // SETZPA(-1, 2) set.
  vel::setLogColourRange(none, 0);
  EXPECT_EQ(VELGLB.colourScaleMin, -1);
  EXPECT_EQ(VELGLB.colourScaleMax, 2);
  EXPECT_FLOAT_EQ(VELGLB.colourScaleLower, 0.1f);
  EXPECT_EQ(VELGLB.colourScaleUpper, 100);
}

TEST_F(ColourScaling, NewScaleRoundsLogarithmicEnds) {
  struct Case {
    real a, e;
    int mode;
    real a2, e2;
  };
  // Mode 2 rounds both ends outward to whole exponents (-1.3 to -2, 2.2 to 3, also for a falling
  // pair), mode 1 only the first end, mode 0 neither; whole exponents and 1e30 stay as given.
  const Case cases[] = {
      {-1.3f, 2.2f, 2, -2, 3}, {-1.3f, 2.2f, 1, -2, 2.2f}, {-1.3f, 2.2f, 0, -1.3f, 2.2f},
      {2.2f, -1.3f, 2, 3, -2}, {-2, 3, 2, -2, 3},           {1e30f, 2e30f, 2, 1e30f, 2e30f},
  };
  for (const Case& c : cases) {
    real a = c.a, e = c.e, o = 99;
    vel::NEWZSC(a, e, o, c.mode);
    EXPECT_FLOAT_EQ(a, c.a2) << c.a << " " << c.e << " mode " << c.mode;
    EXPECT_FLOAT_EQ(e, c.e2) << c.a << " " << c.e << " mode " << c.mode;
    // The third argument starts at 99 and must return as the new first end in modes 1 and 2,
    // untouched in mode 0.
    EXPECT_FLOAT_EQ(o, c.mode == 0 ? 99 : c.a2);
  }
}

TEST_F(ColourScaling, SettersAndTheirWarnings) {
  // Each call below breaks one rule: a width past four digits, equal or NaN ZSCALE ends, a falling
  // or negative colour range, or an unknown EXPZLB keyword.
  vel::WIDBAR(10001);
  vel::ZSCALE(1, 1);
  vel::ZSCALE(kNaN, 1);
  vel::COLRAN(11, 10);
  vel::COLRAN(-1, 10);
  vel::EXPZLB("SOME");
  EXPECT_EQ(vt::takeLines(), (Lines{
                                 " <<<< Warning   2: Incorrect parameter in WIDBAR!   (****)",  // the value overflows its I4 field
                                 " <<<< Warning   2: Incorrect parameter in ZSCALE!",
                                 " <<<< Warning   2: Incorrect parameter in ZSCALE!",
                                 " <<<< Warning   2: Incorrect parameter in COLRAN!",
                                 " <<<< Warning   2: Incorrect parameter in COLRAN!   (  -1)",
                                 " <<<< Warning   2: Incorrect parameter in EXPZLB!   (SOME)",
                             }));
  // None of the rejected calls may have changed anything: the range stays 1..254, ZSCALE stays off
  // and the end labels stay at mode 0.
  int a = 0, e = 0, w = 0;
  vel::GETRAN(a, e);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(e, 254);
  EXPECT_EQ(VELGLB.zScaleRangeOn, 0);
  EXPECT_EQ(VELGLB.colourBarEndLabelMode, 0);

  vel::WIDBAR(0);
  vel::GETWID(w);
  EXPECT_EQ(w, 0);
  // The full range 0..255 and a falling ZSCALE range 5..-5 are accepted, and EXPZLB keywords are
  // read without regard to case.
  vel::COLRAN(0, 255);
  vel::GETRAN(a, e);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(e, 255);
  vel::ZSCALE(5, -5);
  EXPECT_EQ(VELGLB.zScaleRangeOn, 1);
  EXPECT_EQ(VELGLB.zScaleRange[0], 5);
  EXPECT_EQ(VELGLB.zScaleRange[1], -5);
  vel::EXPZLB("BOTH");
  EXPECT_EQ(VELGLB.colourBarEndLabelMode, 2);
  vel::EXPZLB("first");
  EXPECT_EQ(VELGLB.colourBarEndLabelMode, 1);
  vel::NOBAR();
  vel::NOBGD();
  vel::VKXBAR(-40);
  vel::VKYBAR(25);
  EXPECT_EQ(VELGLB.colourBarOn, 0);
  EXPECT_EQ(VELGLB.noBackgroundOn, 1);
  EXPECT_EQ(VELGLB.colourBarShift[0], -40);
  EXPECT_EQ(VELGLB.colourBarShift[1], 25);
  EXPECT_TRUE(vt::takeLines().empty());

  // At level 0 the setters warn and store all the same.
  VELGLB.level = 0;
  vel::WIDBAR(50);
  vel::GETWID(w);
  EXPECT_EQ(w, 50);
  // Two warning lines are written at level 0, yet the width 50 was stored.
  EXPECT_EQ(vt::takeLines().size(), 2u);
}

TEST_F(ColourScaling, RectangleSizes) {
  int w = 0, h = 0;
  // A negative width draws warning 1 and is not stored, while the height 7 is.
  vel::SETRES(-3, 7);
  vel::GETRES(w, h);
  EXPECT_EQ(h, 7);
  EXPECT_NE(w, -3);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   1: Negative parameter in SETRES!   (  -3)"});

  vel::AUTRES(1, 10);
  vel::AUTRES(10, 100001);
  // Both AUTRES calls above are rejected, with one warning each, and leave automatic resolution
  // off.
  EXPECT_EQ(VELGLB.autoResolutionOn, 0);
  EXPECT_EQ(vt::takeLines().size(), 2u);
  vel::AUTRES(10, 20);
  EXPECT_EQ(VELGLB.autoResolutionOn, 1);
  EXPECT_EQ(VELGLB.autoResolutionCounts[1], 20);
  vel::SETRES(3, 4);
  EXPECT_EQ(VELGLB.autoResolutionOn, 0);
  VELGLB.level = 2;
  vel::AUTRES(10, 20);  // only between plots
  EXPECT_EQ(VELGLB.autoResolutionOn, 0);
  EXPECT_EQ(vt::takeLines().size(), 1u);

  struct Case {
    int device;
    long long n, length;
    int size;
  };
  // Cases vary the device code and the count against the length, and include a count beyond the
  // 32-bit int range that must still give a size of 2.
  const Case cases[] = {
      {70, 10, 1000, 111},  {201, 10, 1000, 112}, {70, 2000, 1000, 1}, {511, 2000, 1000, 2},
      {70, 1000, 1000, 1},  {70, 101, 1001, 10},  {201, 4000000001LL, 1000, 2},
  };
  for (const Case& c : cases) {
    VELGLB.deviceCode = c.device;
    vel::GAUTRS(w, h, c.n, 10, c.length, 1000);
    EXPECT_EQ(w, c.size) << c.device << " " << c.n << " " << c.length;
  }
}

TEST_F(ColourScaling, ShadingModes) {
  struct Case {
    const char* mode;
    const char* group;
    int* field;
    int value;
  };
  // Mode keywords are matched by their leading letters without regard to case, and the group picks
  // the field that receives the value.
  const Case cases[] = {
      {"POLY", "CONT", &VELGLB.contourShadingMode, 1}, {"SMOOTH", "SURFACE", &VELGLB.surfaceShadingMode, 1},
      {"symb", "CURVE", &VELGLB.colourPointMode, 1},   {"NONE", "CELL", &VELGLB.outerBandFillMode, 3},
      {"LOWER", "CELL", &VELGLB.outerBandFillMode, 2}, {"MIDD", "COLOUR", &VELGLB.bandColourMode, 1},
      {"FLAT", "SURF", &VELGLB.surfaceShadingMode, 0},
  };
  for (const Case& c : cases) {
    vel::SHDMOD(c.mode, c.group);
    EXPECT_EQ(*c.field, c.value) << c.mode << " " << c.group;
  }
  EXPECT_TRUE(vt::takeLines().empty());
  // A mode of another group and an unknown group each warn with the offending word and leave the
  // fields as the cases above set them.
  vel::SHDMOD("SMOO", "CONT");  // a mode of another group
  vel::SHDMOD("POLY", "SOME");
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in SHDMOD!   (SMOO)",
                                    " <<<< Warning   2: Incorrect parameter in SHDMOD!   (SOME)"}));
  EXPECT_EQ(VELGLB.contourShadingMode, 1);
  EXPECT_EQ(VELGLB.surfaceShadingMode, 0);
}

TEST_F(ColourScaling, PointsAgainstTheAxisScaling) {
  VELGLB.valueMinX = 0;
  VELGLB.valueMaxX = 10;
  VELGLB.valueMinY = 0;
  VELGLB.valueMaxY = 5;
  VELGLB.checkingOn = 1;
  struct Case {
    real x, y;
    int flag;
  };
  // Flag 0 means inside, 1 an x outside and 2 a y outside; x is checked first, so (11, 9) gives 1,
  // the axis ends count as inside, and a NaN coordinate counts as outside.
  const Case cases[] = {{0, 0, 0}, {10, 5, 0}, {11, 5, 1}, {11, 9, 1}, {3, -1, 2}, {kNaN, 1, 1}, {1, kNaN, 2}};
  int flag = -1;
  for (const Case& c : cases) {
    vel::CKPKT2(c.x, c.y, flag);
    EXPECT_EQ(flag, c.flag) << c.x << " " << c.y;
  }
  Lines lines = vt::takeLines();
  // Each of the five points outside is reported, with both coordinates in E format.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], " <<<< (  0.1100E+02 /  0.5000E+01)  out of axis scaling!");
  vel::CKPKTX(-0.5, flag);
  EXPECT_EQ(flag, 1);
  vel::CKPKTY(5, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< X-coordinate ( -0.5000E+00)  out of axis scaling!"});

  // Reports are not counted as warnings and stop with checking off.
  const int count = VELGLB.warningCount;
  VELGLB.checkingOn = 0;
  // With checking off the flag is still set, but nothing is reported and the warning count stays
  // the same.
  vel::CKPKT2(20, 20, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(vt::takeLines().empty());
  EXPECT_EQ(VELGLB.warningCount, count);
}
