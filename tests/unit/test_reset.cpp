// RESET: each keyword restores its group, and only the keywords of the
// library's build are known.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "control/colour_table.h"
#include "control/defaults.h"
#include "control/level.h"
#include "control/page.h"
#include "control/reset.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "support.h"

using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

using Values = std::vector<double>;

template <class T>
Values values(const T& v) {
  return {static_cast<double>(v)};
}
template <class T, size_t N>
Values values(const T (&a)[N]) {
  Values v;
  for (const T& x : a) v.push_back(static_cast<double>(x));
  return v;
}

// A plot at level 1 with every default in place.
void startPlot(const char* units = nullptr) {
  // The level is cleared first so that JQQLEV is called at level 0; DEFVAR and RESALL then lay
  // down the defaults, and the level is raised to 1 last, so later RESET calls run at level 1 and
  // give no level warning, unlike the level 0 case at the end of the file.
  VELGLB.level = 0;
  vel::JQQLEV(0, 0, "TEST");
  // The unit is set before DEFVAR, so defaults taken afterwards follow it, as the INCH case below
  // checks with 10 becoming 10 / 2.54.
  if (units) vel::UNITS(units);
  vel::DEFVAR();
  vel::RESALL();
  VELGLB.level = 1;
}

// One keyword and field pair: spoil overwrites the field, actual reads it back as doubles, and
// expected holds the values RESET must leave, one per element.
struct Row {
  const char* key;
  const char* field;
  std::function<void()> spoil;
  std::function<Values()> actual;
  Values expected;
};

// The field filled with garbage before the reset, so that a value the
// keyword forgets shows up even where the default is 0.
#define ROW(key, name, ...)                                                   \
  {key, #name, [] { std::memset(&VELGLB.name, 0x5a, sizeof VELGLB.name); }, \
   [] { return values(VELGLB.name); }, Values{__VA_ARGS__}}

// Each row is spoiled and reset on its own, so a keyword listed on several rows is checked field
// by field. The tolerance is relative: 1.5 allows 1.5e-6, while an expected 0 must come back
// exactly. A size mismatch is an ASSERT, so it returns from check and skips the remaining rows.
void check(const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    r.spoil();
    vel::RESET(r.key);
    const Values got = r.actual();
    ASSERT_EQ(got.size(), r.expected.size()) << r.key << " " << r.field;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], r.expected[i], 1e-6 * std::fabs(r.expected[i])) << r.key << " " << r.field << "[" << i << "]";
  }
}

}  // namespace

TEST(Reset, RestoresEachGroup) {
  startPlot();
  // The unit-dependent sizes are read after startPlot, so the expected values match whatever unit
  // this plot uses.
  const double u24 = vel::JQQUNI(24), u30 = vel::JQQUNI(30), u36 = vel::JQQUNI(36);
  // AXSP, AXSL and AX3L are expected to restore these defaults as they stand in the record, not
  // fixed numbers.
  const double px = VELGLB.defaultAxisPosition[0], py = VELGLB.defaultAxisPosition[1];
  const double lx = VELGLB.defaultAxisLengths[0], ly = VELGLB.defaultAxisLengths[1], lz = VELGLB.defaultAxisLengths[2];
  const double pageX = VELGLB.pageExtentX, pageY = VELGLB.pageExtentY;
  // "tick" in lower case and the five-letter "TICKS" both restore tick counts to 2, 2, 2, so the
  // keyword is matched without regard to case.
  check({
      ROW("ORIG", originX, 0), ROW("ORIG", originY, 0),
      ROW("AXSP", userOriginSetOn, 0), ROW("AXSP", axisPositionX, px), ROW("AXSP", axisPositionY, py),
      ROW("AXSL", axisLengthX, lx), ROW("AXSL", axisLengthY, ly),
      ROW("AX3L", axisLengthX, lx), ROW("AX3L", axisLengthZ, lz),
      ROW("tick", tickCounts, 2, 2, 2), ROW("TICKS", tickCounts, 2, 2, 2),
      ROW("DIGI", labelDigits, 1, 1, 1), ROW("DIGI", barLabelDigits, 1), ROW("DIGI", piePercentDigits, 1),
      ROW("DIGI", contourLabelDigits, 1), ROW("INTA", labelDigits, 1, 1, 1),
      ROW("LABE", labelTypes, 1, 1, 1), ROW("LABE", logLabelForms, 2, 2, 2), ROW("LABE", pieLabelMode, 1),
      ROW("LABE", contourUserLabelsOn, 0), ROW("NOLI", axisLineSwitches, 1, 1, 1),
      ROW("SETG", axisSideModes, 4, 2, 2, 4), ROW("TICL", majorTickLength, u24), ROW("TICL", minorTickLength, 16),
      ROW("LABD", labelDistances, u24, u24, u24), ROW("LABD", contourLabelDistance, 500),
      ROW("NAMD", nameDistances, u30, u30, u30), ROW("LABP", barLabelPositionMode, 0),
      ROW("LABT", pieLabelAlignMode, 0), ROW("LABJ", labelJustModes, 0, 0, 0), ROW("MIXA", controlCharactersOn, 0),
      ROW("SETR", colourRectangleSize, 1, 1), ROW("SCAL", scalingModes, 0, 0, 0), ROW("MYLA", userLabelCounts, 0, 0, 0),
      ROW("NOCH", checkingOn, 1), ROW("HEIG", characterHeight, u36), ROW("KZLC", logoCornerOn, 1),
      ROW("KZLS", logoSize, 300), ROW("KZLA", logoAngle, 0), ROW("NOFI", logoFillOn, 1), ROW("COLK", logoColourOn, 0),
      ROW("HNAM", nameHeight, u36), ROW("SETB", scriptShiftFactor, 0.8), ROW("SETE", scriptSizeFactor, 1.0),
      ROW("UNIT", warningUnit, 6), ROW("VKXB", colourBarShift[0], 0), ROW("VKYB", colourBarShift[1], 0),
      ROW("WIDB", colourBarWidth, 85), ROW("ANGL", textAngle, 0), ROW("ANGL", textAngleCos, 1),
      ROW("AXEN", axisEndModes, 0, 0, 0), ROW("GRAC", graceMargin, -1), ROW("FRAM", frameThickness, 1),
      ROW("LINS", lineSpacingFactor, 1.5), ROW("IANG", italicShear, 3.732), ROW("BASA", baseAlphabet, 1),
      ROW("SMXA", mixedAlphabets, 0, 0, 0, 0, 0, 0), ROW("MXAL", mixedAlphabetsOn, 0), ROW("BARW", barWidth, 0.75),
      ROW("SHDP", currentPattern, 0), ROW("NOAR", areaOutlineOn, 1), ROW("THKC", curveThickness, 1),
      ROW("BARG", barGroupCount, 1), ROW("PIEV", pieVectorPosition, 2301), ROW("CHNP", pieCycleMode, 2),
      ROW("LINC", lineStyleCycle[7], 7), ROW("LINC", lineStyleCycle[8], 0), ROW("PATC", patternCycle[17], 17),
      ROW("NOHI", noHideOn, 0), ROW("SHLS", hiddenLineOn, 0), ROW("AXIS", boxLengths, 2, 2, 2),
      ROW("PROJ", projectionCode, 0), ROW("MAPP", projectionCentre, 0, 0), ROW("MAPR", conicSetupState, 0),
      ROW("MAPM", mapLineMode, 1), ROW("MAPS", mapClipRadius, 1.57079635), ROW("NOCL", clipMode, 0),
      ROW("CLPB", clipXMax, pageX), ROW("CLPW", clipYMax, pageY),
      ROW("CLPW", circleClipOn, 0), ROW("VIEW", viewpointMode, 0), ROW("CHAW", characterWidthFactor, 1),
      ROW("MDFM", gridSearchCells, 2, 2), ROW("MDFM", gridWeightExponent, 2), ROW("FLAB", boxAxisEndsOn, 1),
      ROW("AXCL", axisColoursY, -1, -1, -1, -1), ROW("SHIE", shieldCount, 0), ROW("SHIE", shieldWordCount, 0),
      ROW("SHIE", autoShieldFlags, 0, 0, 0, 0, 0), ROW("CIRC", circleSpacing, 10), ROW("SPLM", splinePointCount, 200),
      ROW("MIXC", shiftCharactersOn, 0), ROW("CONM", contourLabelArcRatio, 1.5), ROW("CONG", contourLabelGap, 0.5),
      ROW("LABC", pieLabelColour, -1), ROW("FILB", fileBoxOn, 0), ROW("FILC", includeColourMode, 0),
      ROW("WINS", windowGeometryMode, 0), ROW("WINM", windowFinishMode, 0), ROW("GAPC", curveGapsOn, 0),
  });
  // None of these keywords is expected to write a warning.
  EXPECT_EQ(vt::takeLines(), Lines{});

  // Texts go blank.
  vel::setField(VELGLB.axisNames[1], "Y axis");
  vel::setField(VELGLB.titleLines[3], "title");
  vel::setField(VELGLB.userLabels[2][4], "label");
  vel::setField(VELGLB.numberModeCharacters, ",  1");
  vel::setField(VELGLB.controlCharacters, "^_%/\\");
  // One RESET call per keyword, with no check in between, so the assertions below see the combined
  // result.
  for (const char* key : {"NAME", "TITL", "MYLA", "NUMO", "NEWM"}) vel::RESET(key);
  EXPECT_EQ(vel::fieldTrimmed(VELGLB.axisNames[1]), "");
  EXPECT_EQ(vel::fieldTrimmed(VELGLB.titleLines[3]), "");
  EXPECT_EQ(vel::fieldTrimmed(VELGLB.userLabels[2][4]), "");
  // NUMO does not blank its field but restores ".000".
  EXPECT_EQ(vel::fieldTrimmed(VELGLB.numberModeCharacters), ".000");
  // NEWM restores the five control characters, compared over their full width rather than trimmed.
  EXPECT_EQ(std::string(VELGLB.controlCharacters, 5), "[]$/\\");
}

// The values that depend on the unit and the colour table, and the ones that
// differ from those of a new plot.
TEST(Reset, ValuesOfTheCurrentPlot) {
  // With INCH, CIRC gives 10 / 2.54, about 3.937, and LABD gives a contour label distance of 500 /
  // 2.54, about 196.85.
  startPlot("INCH");
  VELGLB.circleSpacing = 1;
  vel::RESET("CIRC");
  EXPECT_NEAR(VELGLB.circleSpacing, 10 / 2.54, 1e-5);
  vel::RESET("LABD");
  EXPECT_NEAR(VELGLB.contourLabelDistance, 500 / 2.54, 1e-3);

  startPlot();
  // COLR takes its range from the loaded colour table, so after SMAL the last colour is 8 rather
  // than a fixed value.
  vel::SETVLT("SMAL");
  VELGLB.colourRangeFirst = 3;
  VELGLB.colourRangeLast = 5;
  vel::RESET("COLR");
  EXPECT_EQ(VELGLB.colourRangeFirst, 1);
  EXPECT_EQ(VELGLB.colourRangeLast, 8);

  // A new plot starts with 0.6 and 0.8, RESET gives 0.8 and 1.0.
  EXPECT_FLOAT_EQ(VELGLB.scriptShiftFactor, 0.6f);
  // SETB and SETE are reset one after the other, so both factors are changed before either is
  // checked.
  vel::RESET("SETB");
  vel::RESET("SETE");
  EXPECT_FLOAT_EQ(VELGLB.scriptShiftFactor, 0.8f);
  EXPECT_FLOAT_EQ(VELGLB.scriptSizeFactor, 1.0f);

  // The whole record comes back with ALL.
  VELGLB.originX = 40;
  VELGLB.tickCounts[1] = 9;
  // Lower-case "all" restores the whole record, and scriptShiftFactor returns to the new-plot 0.6,
  // not the 0.8 that SETB gives.
  vel::RESET("all");
  EXPECT_EQ(VELGLB.originX, 0);
  EXPECT_EQ(VELGLB.tickCounts[1], 2);
  EXPECT_FLOAT_EQ(VELGLB.scriptShiftFactor, 0.6f);
  EXPECT_EQ(vt::takeLines(), Lines{});
}

TEST(Reset, UnknownKeywordsAndLevelZero) {
  // The count with false and the count with true are both fixed, so a keyword added to or dropped
  // from either set fails here.
  EXPECT_EQ(vel::resetKeywordCount(false), 132);
  EXPECT_EQ(vel::resetKeywordCount(true), 201);

  startPlot();
  VELGLB.axisNames[0][0] = 'X';
  VELGLB.tickCounts[0] = 5;
  vel::RESET("XNAM");  // a keyword of the Fortran-77 libraries only
  // The keyword is upper-cased in the warning, so "zzzz" is shown as ZZZZ, and the empty keyword
  // shows as "()".
  vel::RESET("zzzz");
  vel::RESET("");
  // A rejected keyword changes nothing: the name set just before is still in place.
  EXPECT_EQ(VELGLB.axisNames[0][0], 'X');
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in RESET!   (XNAM)",
                                    " <<<< Warning   2: Incorrect parameter in RESET!   (ZZZZ)",
                                    " <<<< Warning   2: Incorrect parameter in RESET!   ()"}));

  // Level 0: the warning, and the group is reset all the same.
  VELGLB.level = 0;
  // At level 0, RESET still resets the group but also warns, printing the level right-aligned in
  // four places.
  vel::RESET("tick");
  EXPECT_EQ(VELGLB.tickCounts[0], 2);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   3: Incorrect level in RESET!   (   0)"});
}
