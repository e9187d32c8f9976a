// The settings that every plot starts from: RESALL must store each of them,
// whatever an earlier plot left behind.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "control/defaults.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "support.h"
#include "text/text_settings.h"

using vel::VELGLB;

namespace {

using Values = std::vector<double>;

// Turns a scalar setting into a one-element list, so every table row compares the same way
// whatever the field's type.
template <class T>
Values values(const T& v) {
  // The cast to double lets integer, flag and floating-point fields share one expected-value type.
  return {static_cast<double>(v)};
}
// For built-in arrays this overload is picked over the scalar one, giving one entry per element;
// for example `tickCounts` with three elements yields {2, 2, 2} after the reset.
template <class T, size_t N>
Values values(const T (&a)[N]) {
  Values v;
  for (const T& x : a) v.push_back(static_cast<double>(x));
  return v;
}

// Fills every setting with garbage, so that a default RESALL forgets to store
// shows up even where the default is 0.
template <class Fields>
void spoil() {
  // The cast reaches the `Fields` base part of VELGLB, so `sizeof(Fields)` bytes of that one group
  // are overwritten and nothing else is. Every byte becomes 0x5a, so any field the reset leaves
  // alone reads as nonzero. This relies on each group being plain data that can be byte-filled.
  std::memset(static_cast<Fields*>(&VELGLB), 0x5a, sizeof(Fields));
}

// Runs the reset under test on spoiled settings. The order matters. The level call comes first.
// `UNITS` runs before the spoiling and the reset, so the unit is in place when RESALL derives
// lengths from it. The garbage goes in before DEFVAR and RESALL, so the tables see only what those
// two stored.
void startPlot(const char* units = nullptr) {
  vel::JQQLEV(0, 0, "TEST");
  if (units) vel::UNITS(units);
  spoil<vel::TextSettingFields>();
  spoil<vel::AxisSettingFields>();
  spoil<vel::ChartSettingFields>();
  spoil<vel::ImageSettingFields>();
  spoil<vel::ContourSettingFields>();
  spoil<vel::Graf3dSettingFields>();
  spoil<vel::MapSettingFields>();
  // Settings of older field groups that the same reset restores.
  VELGLB.axisPositionX = VELGLB.axisLengthZ = VELGLB.negativeLogOn = 7;
  // The value 7 is not a default for any of these fields in the table below, so leaving one
  // unstored fails its row.
  VELGLB.windowFinishMode = VELGLB.windowKeyMode = VELGLB.windowDelay = 7;
  VELGLB.projectionCode = VELGLB.mapFileFormat = 7;
  // Both calls run, DEFVAR before RESALL. The tables check the state left after the pair, not
  // after RESALL alone.
  vel::DEFVAR();
  vel::RESALL();
}

// One table row: a name for failure messages, a reader for the live value, and the expected values
// in element order.
struct Default {
  const char* field;
  // Deferred as a callable so each field is read only when `check` runs. It also hides whether the
  // field is a scalar, an array or a light-slot part.
  std::function<Values()> actual;
  // Must hold as many entries as the reader returns, or the size assertion in `check` stops the
  // table.
  Values expected;
};

// Expands to the first two initializers of a `Default`, so `{FIELD(textAngle), {0}}` becomes the
// name "textAngle", a lambda returning `values(VELGLB.textAngle)`, and the expected list {0}.
#define FIELD(name) #name, [] { return values(VELGLB.name); }

// Checks every row in order. A size mismatch is an ASSERT, which returns from `check` at once and
// leaves the later rows unchecked.
void check(const std::vector<Default>& table) {
  for (const Default& d : table) {
    const Values got = d.actual();
    ASSERT_EQ(got.size(), d.expected.size()) << d.field;
    // The tolerance is relative to the expected value. For 3.732 it is about 3.7e-6, while an
    // expected 0 needs an exact 0, which the spoiled bytes never give.
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], d.expected[i], 1e-6 * std::fabs(d.expected[i])) << d.field << "[" << i << "]";
  }
}

// Applies `part` to each light slot in storage order, giving one number per slot. The light rows
// expect eight numbers, so they also check the slot count.
Values lights(std::function<double(const vel::LightSourceSlot&)> part) {
  Values v;
  // Iterates the whole `lightSources` container, not a count field, so slots beyond any active
  // light are checked too.
  for (const auto& l : VELGLB.lightSources) v.push_back(part(l));
  return v;
}

}  // namespace

TEST(Settings, DefaultsOnTheDefaultPage) {
  // No unit is given, so the default page's lengths are compared unscaled.
  startPlot();
  // Shorthands for the eight-slot light rows whose value is the same in every slot.
  const Values one8(8, 1), zero8(8, 0);
  check({
      // Text, fonts and formulas.
      {FIELD(characterHeight), {36}},
      {FIELD(textAngle), {0}},
      {FIELD(textAngleCos), {1}},
      {FIELD(textAngleSin), {0}},
      {FIELD(characterSlant), {0}},
      {FIELD(characterSpacing), {0}},
      {FIELD(characterWidthFactor), {1}},
      {FIELD(fixedSpacingOn), {0}},
      {FIELD(italicShear), {3.732}},
      {FIELD(lineSpacingFactor), {1.5}},
      {FIELD(textJustificationMode), {0}},
      {FIELD(messageFrameThickness), {0}},
      {FIELD(characterFillOn), {0}},
      {FIELD(characterBoxOn), {0}},
      {FIELD(italicShearOn), {0}},
      {FIELD(substituteFontOn), {0}},
      {FIELD(controlCharactersOn), {0}},
      {FIELD(shiftCharactersOn), {0}},
      {FIELD(baseAlphabet), {1}},
      {FIELD(currentAlphabet), {1}},
      {FIELD(mixedAlphabets), {0, 0, 0, 0, 0, 0}},
      {FIELD(mixedAlphabetsOn), {0}},
      {FIELD(strokeFontKind), {1}},
      {FIELD(fontMode), {0}},
      {FIELD(postScriptMode), {0}},
      {FIELD(texModeOn), {0}},
      {FIELD(texLimitsOn), {1}},
      {FIELD(texItalicOn), {1}},
      {FIELD(numberFormatMode), {0}},
      {FIELD(symbolSize), {36}},
      {FIELD(symbolAngle), {0}},
      {FIELD(userSymbolNumber), {0}},
      // Two-dimensional axis systems.
      {FIELD(axisPositionX), {494}},
      {FIELD(axisPositionY), {1799}},
      {FIELD(axisLengthX), {1980}},
      {FIELD(axisLengthY), {1400}},
      {FIELD(axisLengthZ), {1400}},
      {FIELD(scalingModes), {0, 0, 0}},
      {FIELD(autoScalingFlags), {0, 0, 0}},
      {FIELD(tickCounts), {2, 2, 2}},
      {FIELD(tickPositionModes), {0, 0, 0}},
      {FIELD(axisLineSwitches), {1, 1, 1}},
      {FIELD(labelTypes), {1, 1, 1}},
      {FIELD(labelClasses), {0, 0, 0}},
      {FIELD(exponentLabelFlags), {0, 0, 0}},
      {FIELD(logLabelForms), {2, 2, 2}},
      {FIELD(labelDigits), {1, 1, 1}},
      {FIELD(labelDistances), {24, 24, 24}},
      {FIELD(labelPositionModes), {0, 0, 0}},
      {FIELD(labelDirectionModes), {0, 0, 0}},
      {FIELD(labelJustModes), {0, 0, 0}},
      {FIELD(axisEndModes), {0, 0, 0}},
      {FIELD(nameDistances), {30, 30, 30}},
      {FIELD(nameJustModes), {0, 0, 0}},
      {FIELD(userLabelCounts), {0, 0, 0}},
      {FIELD(axisColoursX), {-1, -1, -1, -1}},
      {FIELD(axisColoursY), {-1, -1, -1, -1}},
      {FIELD(axisColoursZ), {-1, -1, -1, -1}},
      {FIELD(dateDayForms), {1, 1, 1}},
      {FIELD(dateMonthForms), {0, 0, 0}},
      {FIELD(dateYearForms), {0, 0, 0}},
      {FIELD(dateOrderForms), {0, 0, 0}},
      {FIELD(dateLanguages), {0, 0, 0}},
      {FIELD(dateCaseModes), {0, 0, 0}},
      {FIELD(dateSeparators), {45, 45, 45}},
      {FIELD(dateLabelStepModes), {0, 0, 0}},
      {FIELD(dateTickModes), {0, 0, 0}},
      {FIELD(majorTickLength), {24}},
      {FIELD(minorTickLength), {16}},
      {FIELD(logTickMode), {0}},
      {FIELD(negativeLogOn), {0}},
      {FIELD(nameHeight), {36}},
      {FIELD(reversedYNameOn), {0}},
      {FIELD(rightJustifiedLabelsOn), {0}},
      {FIELD(timeOptionOn), {0}},
      {FIELD(timeLabelForm), {0}},
      {FIELD(mapLabelForm), {0}},
      {FIELD(polarLabelOption), {0}},
      {FIELD(scriptShiftFactor), {0.6}},
      {FIELD(scriptSizeFactor), {0.8}},
      {FIELD(axisTypeMode), {0}},
      {FIELD(userOriginSetOn), {0}},
      {FIELD(centringState), {0}},
      {FIELD(noAxesOn), {0}},
      {FIELD(twoAxesOnlyOn), {0}},
      {FIELD(axisSideModes), {4, 2, 2, 4}},
      {FIELD(graceMargin), {-1}},
      {FIELD(axisBackgroundColour), {-1}},
      {FIELD(frameColour), {-1}},
      {FIELD(polarZeroMode), {0}},
      {FIELD(polarDirectionMode), {0}},
      {FIELD(titleHeight), {0}},
      {FIELD(titleJustifyMode), {0}},
      {FIELD(titlePositionMode), {0}},
      {FIELD(titleShift), {0}},
      {FIELD(legendEntryCount), {0}},
      {FIELD(legendColourOn), {0}},
      {FIELD(multiLineLegendOn), {0}},
      {FIELD(contourLabelMode), {0}},
      {FIELD(contourUserLabelsOn), {0}},
      {FIELD(contourLabelDigits), {1}},
      {FIELD(contourLabelDistance), {500}},
      {FIELD(contourLabelColour), {-1}},
      // Curves and charts.
      {FIELD(curveInterpolationMode), {0}},
      {FIELD(curveCycleMode), {0}},
      {FIELD(curvesPerChangeCount), {1}},
      {FIELD(markerIncrement), {0}},
      {FIELD(maxSymbolNumber), {23}},
      {FIELD(curveGapsOn), {0}},
      {FIELD(legendCurveNumber), {1}},
      {FIELD(shadedCurveCount), {0}},
      {FIELD(splineOrder), {3}},
      {FIELD(splinePointCount), {200}},
      {FIELD(barTypeMode), {0}},
      {FIELD(barWidth), {0.75}},
      {FIELD(barWidthMode), {0}},
      {FIELD(barGroupCount), {1}},
      {FIELD(barViewAngle), {45}},
      {FIELD(barDepth), {-1}},
      {FIELD(barColours), {-1, -1, -1}},
      {FIELD(barBorderColour), {-1}},
      {FIELD(barsFromAxisOn), {0}},
      {FIELD(barsAtTicksOn), {0}},
      {FIELD(barCycleMode), {0}},
      {FIELD(barSetCount), {0}},
      {FIELD(pieTypeMode), {0}},
      {FIELD(pieViewAngle), {45}},
      {FIELD(pieHeightFactor), {0.2}},
      {FIELD(pieCycleMode), {2}},
      {FIELD(pieExplodeAllOn), {0}},
      {FIELD(pieColourCount), {0}},
      {FIELD(pieBorderColour), {-1}},
      {FIELD(pieVectorMode), {0}},
      {FIELD(pieVectorPosition), {2301}},
      {FIELD(barLabelMode), {0}},
      {FIELD(barLabelPositionMode), {0}},
      {FIELD(barLabelDigits), {1}},
      {FIELD(barLabelColour), {-1}},
      {FIELD(pieLabelMode), {1}},
      {FIELD(pieLabelPositionMode), {0}},
      {FIELD(pieLabelAlignMode), {0}},
      {FIELD(pieDataDigits), {1}},
      {FIELD(piePercentDigits), {1}},
      {FIELD(pieLabelColour), {-1}},
      // Window, raster and image output.
      {FIELD(cursorUnitMode), {0}},
      {FIELD(cursorShapeMode), {1}},
      {FIELD(cursorPositionMode), {0}},
      {FIELD(windowFinishMode), {0}},
      {FIELD(windowKeyMode), {0}},
      {FIELD(windowDelay), {10}},
      {FIELD(imageAccessOn), {0}},
      {FIELD(imagePixelMode), {0}},
      {FIELD(imageBoxOn), {0}},
      {FIELD(imageSizeOn), {0}},
      {FIELD(imageClipOn), {0}},
      {FIELD(fileBoxOn), {0}},
      {FIELD(includeColourMode), {0}},
      {FIELD(tiffOrigin), {0, 0}},
      {FIELD(tiffWindowOn), {0}},
      // Contours.
      {FIELD(contourLabelAngle), {5}},
      {FIELD(contourLabelMargin), {0.5}},
      {FIELD(contourLabelArcRatio), {1.5}},
      {FIELD(contourLabelGap), {0.5}},
      {FIELD(contourLabelOn), {0}},
      {FIELD(contourLineCount), {0}},
      {FIELD(contourColourCount), {0}},
      // Three-dimensional and colour graphics.
      {FIELD(boxLengths), {2, 2, 2}},
      {FIELD(viewpointMode), {0}},
      {FIELD(focusMode), {0}},
      {FIELD(viewHalfAngle), {0.2449787}},
      {FIELD(frontClipDistance), {1}},
      {FIELD(backClipDistance), {-1}},
      {FIELD(clipMode3D), {0}},
      {FIELD(label3DMode), {0}},
      {FIELD(boxAxisEndsOn), {1}},
      {FIELD(noHideOn), {0}},
      {FIELD(keepHiddenLinesOn), {0}},
      {FIELD(surfaceLineMode), {0}},
      {FIELD(surfaceSideMode), {0}},
      {FIELD(surfaceColoursOn), {0}},
      {FIELD(surfaceRangeOn), {0}},
      {FIELD(surfaceShadingMode), {0}},
      {FIELD(meshColour), {-1}},
      {FIELD(contourShadingMode), {0}},
      {FIELD(colourPointMode), {0}},
      {FIELD(outerBandFillMode), {0}},
      {FIELD(bandColourMode), {0}},
      {FIELD(gridSearchCells), {2, 2}},
      {FIELD(gridWeightExponent), {2}},
      {FIELD(colourBarOn), {1}},
      {FIELD(colourBarSystemOn), {0}},
      {FIELD(colourBarWidth), {85}},
      {FIELD(colourBarGap), {85}},
      {FIELD(colourBarShift), {0, 0}},
      {FIELD(colourBarEndLabelMode), {0}},
      {FIELD(noBackgroundOn), {0}},
      {FIELD(zScaleRangeOn), {0}},
      {FIELD(colourRectangleSize), {1, 1}},
      {FIELD(autoResolutionOn), {0}},
      {FIELD(lightingOn), {0}},
      {FIELD(materialAmbient), {0.2, 0.2, 0.2}},
      {FIELD(materialDiffuse), {0.8, 0.8, 0.8}},
      {FIELD(materialSpecular), {0, 0, 0}},
      {FIELD(materialExponent), {0}},
      {FIELD(globalAmbient), {0.2, 0.2, 0.2}},
      {"light on", [] { return lights([](auto& l) { return l.on; }); }, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"light position mode", [] { return lights([](auto& l) { return l.positionMode; }); }, one8},
      {"light x", [] { return lights([](auto& l) { return l.position[0]; }); }, Values(8, 4)},
      {"light y", [] { return lights([](auto& l) { return l.position[1]; }); }, Values(8, -5)},
      {"light z", [] { return lights([](auto& l) { return l.position[2]; }); }, Values(8, 4)},
      {"light ambient", [] { return lights([](auto& l) { return l.ambient[0] + l.ambient[1] + l.ambient[2]; }); }, zero8},
      {"light diffuse", [] { return lights([](auto& l) { return l.diffuse[0] * l.diffuse[1] * l.diffuse[2]; }); }, one8},
      {"light specular", [] { return lights([](auto& l) { return l.specular[0] * l.specular[1] * l.specular[2]; }); }, one8},
      {"light constant", [] { return lights([](auto& l) { return l.constantAttenuation; }); }, one8},
      {"light linear", [] { return lights([](auto& l) { return l.linearAttenuation; }); }, zero8},
      {"light quadratic", [] { return lights([](auto& l) { return l.quadraticAttenuation; }); }, zero8},
      // Map projections and map data.
      {FIELD(projectionCode), {0}},
      {FIELD(projectionCentre), {0, 0}},
      {FIELD(conicSetupState), {0}},
      {FIELD(mapClipRadius), {1.57079635}},
      {FIELD(azimuthalClipOffOn), {0}},
      {FIELD(mapLineMode), {1}},
      {FIELD(mapBaseMode), {0}},
      {FIELD(mapLevelMode), {0}},
      {FIELD(mapFileFormat), {0}},
  });

  // The character settings, compared as text.
  struct Text {
    // Used only in failure messages.
    const char* field;
    // A view into VELGLB's own storage, not a copy, so the comparison sees the bytes exactly as
    // RESALL left them. It is valid only while VELGLB is unchanged.
    std::string_view actual;
    // Built with the same byte length as the field, so trailing padding must be blanks too.
    std::string expected;
  };
  // A string of spaces as long as the whole field in bytes. For an array of fixed-width strings
  // this spans every element.
  auto blank = [](const auto& f) { return std::string(sizeof f, ' '); };
  // Views the field's raw bytes, including any bytes past a terminator, so a single leftover
  // spoiled byte makes the strings differ.
  auto all = [](const auto& f) { return std::string_view(reinterpret_cast<const char*>(&f), sizeof f); };
  const Text texts[] = {
      {"controlCharacters", vel::fieldView(VELGLB.controlCharacters), "[]$/\\"},
      {"numberModeCharacters", vel::fieldView(VELGLB.numberModeCharacters), ".000"},
      {"axisNames", all(VELGLB.axisNames), blank(VELGLB.axisNames)},
      {"userLabels", all(VELGLB.userLabels), blank(VELGLB.userLabels)},
      {"titleLines", all(VELGLB.titleLines), blank(VELGLB.titleLines)},
      {"pieLabelTexts", all(VELGLB.pieLabelTexts), blank(VELGLB.pieLabelTexts)},
  };
  // Compares the full lengths. A view shorter or longer than expected fails even when its leading
  // characters match.
  for (const Text& t : texts) EXPECT_EQ(t.actual, t.expected) << t.field;
}

TEST(Settings, LengthsFollowTheUnit) {
  // Worked examples: 24 gives 9.95, stored as 9; 16 gives 6.80, stored as 6; 36 gives 14.67,
  // stored as 14; 30 gives 12.31, stored as 12; 85 gives 33.96, stored as 33.
  startPlot("INCH");  // JQQUNI(n) = trunc(n / 2.54 + 0.5)
  // Only lengths are listed; other settings were checked in the default-page test.
  check({
      {FIELD(majorTickLength), {9}},
      {FIELD(minorTickLength), {6}},
      {FIELD(labelDistances), {9, 9, 9}},
      {FIELD(nameDistances), {12, 12, 12}},
      {FIELD(nameHeight), {14}},
      {FIELD(characterHeight), {14}},
      {FIELD(symbolSize), {14}},
      {FIELD(colourBarWidth), {33}},
      {FIELD(colourBarGap), {33}},
      {FIELD(colourRectangleSize), {1, 1}},  // 0.1 mm rounds to 0 plot units
      {FIELD(contourLabelDistance), {500 / 2.54}},
  });
}

// These fields are set after the level call and outside every spoiled group. They must come
// through DEFVAR and RESALL unchanged.
TEST(Settings, LevelZeroOptionsCarryOver) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.imageFormatMode = 1;
  VELGLB.tiffResolution = 300;
  VELGLB.windowGeometryMode = 2;
  // The same DEFVAR-then-RESALL order as `startPlot`, so the carry-over holds for the sequence
  // every plot starts with.
  vel::DEFVAR();
  vel::RESALL();
  EXPECT_EQ(VELGLB.imageFormatMode, 1);
  EXPECT_EQ(VELGLB.tiffResolution, 300);
  EXPECT_EQ(VELGLB.windowGeometryMode, 2);
}

// The angle's cosine and sine are kept beside it, so setting the angle must refresh both.
TEST(Settings, TextAngleKeepsItsCosineAndSine) {
  vel::JQQLEV(0, 0, "TEST");
  // At 90 degrees the cosine is 0 and the sine is 1, each within 1e-6 because the conversion goes
  // through radians.
  vel::setTextAngle(90);
  EXPECT_EQ(VELGLB.textAngle, 90);
  EXPECT_NEAR(VELGLB.textAngleCos, 0, 1e-6);
  EXPECT_NEAR(VELGLB.textAngleSin, 1, 1e-6);
  // For -30 degrees, cos is sqrt(3)/2 ≈ 0.866 and sin is -0.5. A negative angle must give a
  // negative sine, not a mirrored one.
  vel::setTextAngle(-30);
  EXPECT_NEAR(VELGLB.textAngleCos, std::sqrt(3.0) / 2, 1e-6);
  EXPECT_NEAR(VELGLB.textAngleSin, -0.5, 1e-6);
}
