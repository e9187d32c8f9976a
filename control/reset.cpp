// RESET: one group of settings back to its default in the middle of a plot.
//
// Each keyword is one row of the table below: its name, whether only the
// Fortran-77 libraries know it, the axes it concerns (for the per-axis
// groups) and what it restores. A subsystem that gains a setting adds its row
// here; the restored values are those of RESALL unless the row says otherwise.
#include "control/reset.h"

#include <string>
#include <string_view>

#include "control/colour.h"
#include "control/defaults.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/stroke.h"
#include "text/text_settings.h"

namespace vel {

namespace {

// The axes a row concerns: all three, or X, Y or Z alone.
enum Axes { kAll = -1, kX = 0, kY = 1, kZ = 2 };

using Action = void (*)(VelGlobal& g, int axis);

// One RESET keyword: the row's action receives the global record together with the row's own axes
// value, so one action can serve both a group row (kAll) and the single-axis rows (0 to 2).
struct ResetRow {
  char key[5];  // four characters, blank-padded
  // True for keywords that findRow ignores unless the library is built for Fortran-77.
  bool fortran77Only;
  // kAll for a whole group, or the index 0, 1 or 2 that the action writes in the per-axis arrays.
  int axes;
  // A plain function pointer, which the capture-less lambdas made by ROW convert to.
  Action apply;
};

// T is deduced from both the array and the value, so the value must have exactly the element type;
// that is why boxLengths is filled with static_cast<real>(2) and not with a plain 2.
template <class T, size_t N>
void fill(T (&a)[N], T v) {
  for (T& x : a) x = v;
}

// Sets entry axis of a per-axis field, or all three entries for kAll.
template <class T>
void perAxis(T (&a)[3], int axis, T v) {
  // axis must be kAll (-1) or from 0 to 2: labelDistances(g, kY) sets labelDistances[1] only,
  // while kAll sets all three entries.
  if (axis == kAll) {
    fill(a, v);
  } else {
    a[axis] = v;
  }
}

// The pending polyline is drawn with the settings it was made under.
void strokePending(const VelGlobal& g) {
  // QQSTRK is called only while a plot is open (level not 0), so that the polyline still held is
  // drawn before its settings change.
  if (g.level != 0) QQSTRK();
}

// The axis names and the user labels of one axis or all.
void blankAxisNames(VelGlobal& g, int axis) {
  // For kAll the names of all three axes are blanked; for 0, 1 or 2 only that axis is touched.
  for (int a = 0; a < 3; ++a)
    if (axis == kAll || axis == a) setField(g.axisNames[a], "");
}

// The label texts of the chosen axes are blanked and their counts set to 0, so that no stale label
// is counted.
void blankUserLabels(VelGlobal& g, int axis) {
  for (int a = 0; a < 3; ++a) {
    if (axis != kAll && axis != a) continue;
    for (auto& label : g.userLabels[a]) setField(label, "");
    g.userLabelCounts[a] = 0;
  }
}

// Titles do not depend on an axis, so the axis argument is ignored and every title line is
// blanked.
void blankTitles(VelGlobal& g, int) {
  for (auto& line : g.titleLines) setField(line, "");
}

// Each distance comes from JQQUNI, and the axis argument picks one entry of the array or all
// three.
void labelDistances(VelGlobal& g, int axis) { perAxis(g.labelDistances, axis, JQQUNI(24)); }
void nameDistances(VelGlobal& g, int axis) { perAxis(g.nameDistances, axis, JQQUNI(30)); }
// X and Y are both restored from defaultAxisPosition whatever axis is passed.
void axisPosition(VelGlobal& g, int) {
  g.axisPositionX = g.defaultAxisPosition[0];
  g.axisPositionY = g.defaultAxisPosition[1];
}
// Only the X and Y lengths are restored here; the AX3L row restores Z as well.
void axisLengths(VelGlobal& g, int) {
  g.axisLengthX = g.defaultAxisLengths[0];
  g.axisLengthY = g.defaultAxisLengths[1];
}
void clipMode(VelGlobal& g, int) { g.clipMode = 0; }
void viewpointMode(VelGlobal& g, int) { g.viewpointMode = 0; }
void boxLengths(VelGlobal& g, int) { fill(g.boxLengths, static_cast<real>(2)); }
// The pending line is stroked first so that it keeps its old colour, and then the foreground
// colour is set again through QQSCLR.
void foregroundColour(VelGlobal& g, int) {
  strokePending(g);
  QQSCLR(g.foregroundColour);
}
void controlCharacters(VelGlobal& g, int) { setField(g.controlCharacters, "[]$/\\"); }
void mixedAlphabets(VelGlobal& g, int) {
  g.mixedAlphabetsOn = 0;
  fill(g.mixedAlphabets, 0);
}
void shiftCharacters(VelGlobal& g, int) { g.shiftCharactersOn = 0; }
// The clip window becomes the whole page, from (0, 0) to the page extents, with circle clipping
// and the border mode off; the pending line is drawn under the old window first.
void clipToPage(VelGlobal& g, int) {
  strokePending(g);
  g.circleClipOn = 0;
  g.clipBorderMode = 0;
  g.clipXMin = 0;
  g.fillInset = 0;
  g.clipYMin = 0;
  g.clipXMax = g.pageExtentX;
  g.clipYMax = g.pageExtentY;
}
void windowGeometry(VelGlobal& g, int) { g.windowGeometryMode = 0; }

// body is pasted into a capture-less lambda, and maybe_unused covers bodies that ignore g or axis.
// Because body is a macro argument, a comma at its top level would split it: every body here keeps
// its commas inside parentheses, and an empty body gives an action that does nothing.
#define ROW(key, f77, axes, body) {key, f77, axes, []([[maybe_unused]] VelGlobal& g, [[maybe_unused]] int axis) { body; }}
#define ALL_BUILDS(key, body) ROW(key, false, kAll, body)
// F77 rows carry their own axes value, so the X, Y and Z forms of one setting share a single body
// that indexes with axis.
#define F77(key, axes, body) ROW(key, true, axes, body)

// findRow takes the first row whose key matches, so a key entered twice acts only through its
// earlier row. In COLR the smaller of the two out-of-range colours is taken first: with 0 and 255,
// in either order, the range becomes 1 to 254.
const ResetRow kRows[] = {
    ALL_BUILDS("ALL ", RESALL()),
    ALL_BUILDS("ORIG", g.originX = 0; g.originY = 0),
    ALL_BUILDS("AXSP", g.userOriginSetOn = 0; axisPosition(g, axis)),
    ALL_BUILDS("AXSL", axisLengths(g, axis)),
    ALL_BUILDS("AX3L", axisLengths(g, axis); g.axisLengthZ = g.defaultAxisLengths[2]),
    ALL_BUILDS("NAME", blankAxisNames(g, axis)),
    ALL_BUILDS("TICK", fill(g.tickCounts, 2)),
    ALL_BUILDS("DIGI", fill(g.labelDigits, 1); g.barLabelDigits = 1; g.contourLabelDigits = 1;
               g.pieDataDigits = 1; g.piePercentDigits = 1),
    ALL_BUILDS("INTA", fill(g.labelDigits, 1)),
    ALL_BUILDS("LABE", fill(g.labelTypes, 1); fill(g.logLabelForms, 2); fill(g.exponentLabelFlags, 0);
               fill(g.labelClasses, 0); g.pieLabelMode = 1; g.barLabelMode = 0; g.contourLabelMode = 0;
               g.contourUserLabelsOn = 0),
    ALL_BUILDS("NOLI", fill(g.axisLineSwitches, 1)),
    ALL_BUILDS("SETG", g.axisSideModes[0] = 4; g.axisSideModes[1] = 2; g.axisSideModes[2] = 2;
               g.axisSideModes[3] = 4),
    ALL_BUILDS("TICL", g.majorTickLength = JQQUNI(24); g.minorTickLength = JQQUNI(16)),
    ALL_BUILDS("LABD", labelDistances(g, axis); g.contourLabelDistance = static_cast<real>(500) / g.unitFactor),
    ALL_BUILDS("NAMD", nameDistances(g, axis)),
    ALL_BUILDS("LABP", fill(g.labelPositionModes, 0); g.pieLabelPositionMode = 0; g.barLabelPositionMode = 0),
    ALL_BUILDS("LABT", fill(g.labelDirectionModes, 0); g.pieLabelAlignMode = 0),
    ALL_BUILDS("LABJ", fill(g.labelJustModes, 0)),
    ALL_BUILDS("RVYN", g.reversedYNameOn = 0),
    ALL_BUILDS("MIXA", g.controlCharactersOn = 0),
    // One plot unit each, whatever the unit (RESALL gives 0.1 mm).
    ALL_BUILDS("SETR", g.colourRectangleSize[0] = 1; g.colourRectangleSize[1] = 1),
    // The range between the out-of-range colours of the current table.
    ALL_BUILDS("COLR", {
      const int a = g.belowRangeColour < g.aboveRangeColour ? g.belowRangeColour : g.aboveRangeColour;
      const int b = g.belowRangeColour < g.aboveRangeColour ? g.aboveRangeColour : g.belowRangeColour;
      g.colourRangeFirst = a + 1;
      g.colourRangeLast = b - 1;
    }),
    ALL_BUILDS("SCAL", fill(g.scalingModes, 0)),
    ALL_BUILDS("LFTT", g.titleJustifyMode = 0),
    ALL_BUILDS("VKYT", g.titleShift = 0),
    ALL_BUILDS("IMGC", g.imageClipOn = 0),
    ALL_BUILDS("MYLA", blankUserLabels(g, axis)),
    ALL_BUILDS("NOCH", g.checkingOn = 1),
    ALL_BUILDS("HEIG", setCharacterHeight(JQQUNI(36))),
    ALL_BUILDS("KZLC", g.logoCornerOn = 1),
    ALL_BUILDS("KZLS", g.logoSize = JQQUNI(300)),
    ALL_BUILDS("KZLA", g.logoAngle = 0),
    ALL_BUILDS("NOFI", g.logoFillOn = 1),
    ALL_BUILDS("COLK", g.logoColourOn = 0),
    ALL_BUILDS("RGTL", g.rightJustifiedLabelsOn = 0),
    ALL_BUILDS("TITL", blankTitles(g, axis)),
    ALL_BUILDS("HNAM", g.nameHeight = JQQUNI(36)),
    // Not the 0.6 a new plot starts with.
    ALL_BUILDS("SETB", g.scriptShiftFactor = static_cast<real>(0.8)),
    ALL_BUILDS("SETC", foregroundColour(g, axis)),
    ALL_BUILDS("COLO", foregroundColour(g, axis)),
    ALL_BUILDS("UNIT", g.warningUnit = plotWarningUnit()),
    ALL_BUILDS("VKXB", g.colourBarShift[0] = 0),
    ALL_BUILDS("VKYB", g.colourBarShift[1] = 0),
    ALL_BUILDS("WIDB", g.colourBarWidth = JQQUNI(85)),
    ALL_BUILDS("NOBA", g.colourBarOn = 1),
    ALL_BUILDS("CENT", g.centringState = 0),
    ALL_BUILDS("TIMO", g.timeOptionOn = 0),
    ALL_BUILDS("ANGL", setTextAngle(0)),
    ALL_BUILDS("AXEN", fill(g.axisEndModes, 0)),
    ALL_BUILDS("TICP", fill(g.tickPositionModes, 0)),
    ALL_BUILDS("GRAC", g.graceMargin = -1),
    ALL_BUILDS("FRAM", g.frameThickness = 1),
    ALL_BUILDS("LINS", g.lineSpacingFactor = static_cast<real>(1.5)),
    ALL_BUILDS("CHNC", g.curveCycleMode = 0),
    ALL_BUILDS("HTIT", g.titleHeight = 0),
    ALL_BUILDS("IANG", g.italicShear = static_cast<real>(3.732)),
    ALL_BUILDS("BASA", g.italicShearOn = 0; g.currentAlphabet = 1; g.baseAlphabet = 1),
    ALL_BUILDS("MXAL", mixedAlphabets(g, axis)),
    ALL_BUILDS("SMXA", mixedAlphabets(g, axis)),
    ALL_BUILDS("EXPZ", g.colourBarEndLabelMode = 0),
    ALL_BUILDS("SETS", fill(g.autoScalingFlags, 0)),
    ALL_BUILDS("POLC", g.curveInterpolationMode = 0),
    ALL_BUILDS("BARW", g.barWidth = static_cast<real>(0.75)),
    ALL_BUILDS("SHDP", selectShadingPattern(0)),
    ALL_BUILDS("NOAR", g.areaOutlineOn = 1),
    ALL_BUILDS("CHAB", g.characterBoxOn = 0),
    // Not the 0.8 a new plot starts with.
    ALL_BUILDS("SETE", g.scriptSizeFactor = 1),
    ALL_BUILDS("SETM", controlCharacters(g, axis)),
    ALL_BUILDS("NEWM", controlCharacters(g, axis)),
    ALL_BUILDS("THKC", g.curveThickness = 1),
    ALL_BUILDS("BARP", g.barsFromAxisOn = 0; g.barsAtTicksOn = 0),
    ALL_BUILDS("BARG", g.barGroupCount = 1),
    ALL_BUILDS("BARD", g.barLabelMode = 0),
    ALL_BUILDS("BART", g.barTypeMode = 0),
    ALL_BUILDS("NOGR", g.noAxesOn = 0),
    ALL_BUILDS("PIEE", g.pieExplodeAllOn = 0),
    ALL_BUILDS("PIEL", for (auto& text : g.pieLabelTexts) setField(text, "")),
    ALL_BUILDS("PIEV", g.pieVectorMode = 0; g.pieVectorPosition = 2301),
    ALL_BUILDS("CHNP", g.pieCycleMode = 2),
    ALL_BUILDS("LINC", for (int i = 1; i <= kStyleCycleLength; ++i) g.lineStyleCycle[i - 1] = defaultCycleStyle(i)),
    ALL_BUILDS("CLRC", fillColourCycle()),
    ALL_BUILDS("PATC", fillPatternCycle()),
    ALL_BUILDS("NOHI", strokePending(g); g.noHideOn = 0),
    ALL_BUILDS("SURV", g.surfaceSideMode = 0),
    ALL_BUILDS("SHLS", strokePending(g); g.keepHiddenLinesOn = 0; g.hiddenLineOn = 0),
    ALL_BUILDS("AXIS", boxLengths(g, axis)),
    ALL_BUILDS("PROJ", g.projectionCode = 0),
    ALL_BUILDS("MAPP", g.projectionCentre[0] = 0; g.projectionCentre[1] = 0),
    ALL_BUILDS("MAPR", g.conicSetupState = 0),
    ALL_BUILDS("MAPM", g.mapLineMode = 1),
    ALL_BUILDS("MAPS", g.mapClipRadius = kHalfPi),
    ALL_BUILDS("NOCL", clipMode(g, axis)),
    ALL_BUILDS("CLPM", clipMode(g, axis)),
    ALL_BUILDS("CLPB", clipToPage(g, axis)),
    ALL_BUILDS("CLPW", clipToPage(g, axis)),
    ALL_BUILDS("VIEW", viewpointMode(g, axis)),
    ALL_BUILDS("CHAW", g.characterWidthFactor = 1),
    ALL_BUILDS("CHAS", g.characterSpacing = 0),
    ALL_BUILDS("NUMO", setField(g.numberModeCharacters, ".000")),
    ALL_BUILDS("SHDC", g.characterFillOn = 0),
    ALL_BUILDS("MDFM", g.gridSearchCells[0] = 2; g.gridSearchCells[1] = 2; g.gridWeightExponent = 2),
    ALL_BUILDS("CHAA", g.characterSlant = 0),
    ALL_BUILDS("FIXS", g.fixedSpacingOn = 0),
    ALL_BUILDS("SYMR", g.symbolAngle = 0),
    ALL_BUILDS("AUTR", g.autoResolutionOn = 0),
    ALL_BUILDS("SURS", g.surfaceRangeOn = 0),
    ALL_BUILDS("SURC", g.surfaceColoursOn = 0),
    ALL_BUILDS("ZSCA", g.zScaleRangeOn = 0),
    ALL_BUILDS("LEGC", g.legendColourOn = 0),
    ALL_BUILDS("MIXL", g.multiLineLegendOn = 0),
    ALL_BUILDS("FLAB", g.boxAxisEndsOn = 1),
    ALL_BUILDS("AXCL", fill(g.axisColoursX, -1); fill(g.axisColoursY, -1); fill(g.axisColoursZ, -1)),
    ALL_BUILDS("NUMF", g.numberFormatMode = 0),
    // The held lines are drawn through the shields they were made under.
    ALL_BUILDS("SHIE", strokePending(g); g.shieldWordCount = 0; g.shieldCount = 0; g.shieldUserCount = 0;
               fill(g.autoShieldFlags, 0)),
    ALL_BUILDS("FRME", g.messageFrameThickness = 0),
    ALL_BUILDS("CIRC", g.circleSpacing = static_cast<real>(10) / g.unitFactor),
    ALL_BUILDS("SPLM", g.splineOrder = 3; g.splinePointCount = 200),
    ALL_BUILDS("EUSH", shiftCharacters(g, axis)),
    ALL_BUILDS("MIXC", shiftCharacters(g, axis)),
    ALL_BUILDS("CONC", g.contourColourCount = 0),
    ALL_BUILDS("CONM", g.contourLabelMargin = static_cast<real>(0.5); g.contourLabelArcRatio = static_cast<real>(1.5)),
    ALL_BUILDS("CONG", g.contourLabelGap = static_cast<real>(0.5)),
    ALL_BUILDS("NOBG", g.noBackgroundOn = 0),
    ALL_BUILDS("NEGL", g.negativeLogOn = 0),
    ALL_BUILDS("LOGT", g.logTickMode = 0),
    ALL_BUILDS("LABC", g.barLabelColour = -1; g.contourLabelColour = -1; g.pieLabelColour = -1),
    ALL_BUILDS("FILB", g.fileBoxOn = 0),
    ALL_BUILDS("FILC", g.includeColourMode = 0),
    ALL_BUILDS("WIND", windowGeometry(g, axis)),
    ALL_BUILDS("WINS", windowGeometry(g, axis)),
    ALL_BUILDS("WINM", g.windowFinishMode = 0),
    ALL_BUILDS("GAPC", g.curveGapsOn = 0),

    // The Fortran-77 libraries: mostly one axis of a per-axis group.
    F77("VFOC", kAll, g.focusMode = 0),
    F77("PHYS", kAll, axisPosition(g, axis)),
    F77("AX2L", kAll, axisLengths(g, axis)),
    F77("XNAM", kX, blankAxisNames(g, axis)),
    F77("YNAM", kY, blankAxisNames(g, axis)),
    F77("ZNAM", kZ, blankAxisNames(g, axis)),
    F77("XTIC", kX, g.tickCounts[axis] = 2),
    F77("YTIC", kY, g.tickCounts[axis] = 2),
    F77("ZTIC", kZ, g.tickCounts[axis] = 2),
    F77("XDEZ", kX, g.labelDigits[axis] = 1),
    F77("YDEZ", kY, g.labelDigits[axis] = 1),
    F77("ZDEZ", kZ, g.labelDigits[axis] = 1),
    F77("XNON", kX, g.labelTypes[axis] = 1),
    F77("YNON", kY, g.labelTypes[axis] = 1),
    F77("ZNON", kZ, g.labelTypes[axis] = 1),
    F77("XNOA", kX, g.axisLineSwitches[axis] = 1),
    F77("YNOA", kY, g.axisLineSwitches[axis] = 1),
    F77("ZNOA", kZ, g.axisLineSwitches[axis] = 1),
    F77("TIC1", kAll, g.majorTickLength = JQQUNI(24)),
    F77("TIC2", kAll, g.minorTickLength = JQQUNI(16)),
    F77("NUMS", kAll, labelDistances(g, axis)),
    F77("NAMS", kAll, nameDistances(g, axis)),
    F77("NUMX", kX, labelDistances(g, axis)),
    F77("NUMY", kY, labelDistances(g, axis)),
    F77("NUMZ", kZ, labelDistances(g, axis)),
    F77("NAMX", kX, nameDistances(g, axis)),
    F77("NAMY", kY, nameDistances(g, axis)),
    F77("NAMZ", kZ, nameDistances(g, axis)),
    F77("XLGC", kX, g.exponentLabelFlags[axis] = 0),
    F77("YLGC", kY, g.exponentLabelFlags[axis] = 0),
    F77("ZLGC", kZ, g.exponentLabelFlags[axis] = 0),
    F77("XLOG", kX, g.scalingModes[axis] = 0),
    F77("YLOG", kY, g.scalingModes[axis] = 0),
    F77("ZLOG", kZ, g.scalingModes[axis] = 0),
    F77("XLGN", kX, g.logLabelForms[axis] = 2),
    F77("XLGL", kX, g.logLabelForms[axis] = 2),
    F77("YLGN", kY, g.logLabelForms[axis] = 2),
    F77("YLGL", kY, g.logLabelForms[axis] = 2),
    F77("ZLGN", kZ, g.logLabelForms[axis] = 2),
    F77("ZLGL", kZ, g.logLabelForms[axis] = 2),
    // The labels in use go, and the axis gets number labels unless it has none.
    F77("MYXL", kX, blankUserLabels(g, axis); if (g.labelTypes[axis] != 0) g.labelTypes[axis] = 1),
    F77("MYYL", kY, blankUserLabels(g, axis); if (g.labelTypes[axis] != 0) g.labelTypes[axis] = 1),
    F77("MYZL", kZ, blankUserLabels(g, axis); if (g.labelTypes[axis] != 0) g.labelTypes[axis] = 1),
    F77("XAXT", kX, g.labelClasses[axis] = 0),
    F77("YAXT", kY, g.labelClasses[axis] = 0),
    F77("ZAXT", kZ, g.labelClasses[axis] = 0),
    F77("HEAD", kAll, blankTitles(g, axis)),
    F77("TIML", kAll, g.timeLabelForm = 0),
    F77("XAXE", kX, g.axisEndModes[axis] = 0),
    F77("YAXE", kY, g.axisEndModes[axis] = 0),
    F77("ZAXE", kZ, g.axisEndModes[axis] = 0),
    // No routine sets a reversed axis: accepted, and nothing to restore.
    F77("XREV", kX, ),
    F77("YREV", kY, ),
    F77("ZREV", kZ, ),
    F77("AX2G", kAll, g.twoAxesOnlyOn = 0),
    F77("CENB", kAll, g.barsAtTicksOn = 0),
    F77("BASB", kAll, g.barsFromAxisOn = 0),
    F77("CLUS", kAll, g.barGroupCount = 1),
    F77("PIEP", kAll, g.pieLabelPositionMode = 0),
    F77("PIED", kAll, g.pieDataDigits = 1; g.piePercentDigits = 1; g.pieLabelMode = 1),
    F77("PIEJ", kAll, g.pieLabelAlignMode = 0),
    F77("BLSU", kAll, g.hiddenLineOn = 0; g.keepHiddenLinesOn = 0),
    F77("VOLM", kAll, boxLengths(g, axis)),
    F77("NOPM", kAll, clipMode(g, axis)),
    F77("MAPL", kAll, g.labelClasses[0] = 0; g.labelClasses[1] = 0; g.mapLabelForm = 0),
    F77("CONA", kAll, g.contourLabelAngle = 5),
    F77("COND", kAll, g.contourLabelDigits = 1),
    F77("CONL", kAll, g.contourLabelMode = 0),
    F77("VUAB", kAll, viewpointMode(g, axis)),
};

#undef F77
#undef ALL_BUILDS
#undef ROW

// The comparison is between whole strings, so a key matches only a row spelled with the same four
// characters, trailing blanks included, as in "ALL ".
const ResetRow* findRow(std::string_view key) {
  for (const ResetRow& row : kRows) {
    // In builds that are not Fortran-77 these rows are skipped as though they were absent, so
    // their keys get the unknown-keyword warning.
    if (row.fortran77Only && !kFortran77) continue;
    if (key == row.key) return &row;
  }
  return nullptr;
}

}  // namespace

// Counts the rows that a build of the given kind offers: every row when fortran77 is true, and
// otherwise only the rows without the Fortran-77 flag; it depends only on its argument, not on
// kFortran77.
int resetKeywordCount(bool fortran77) {
  int n = 0;
  for (const ResetRow& row : kRows)
    if (fortran77 || !row.fortran77Only) ++n;
  return n;
}

void RESET(FStr ckey) {
  // Acts at every level after the level warning: at level 0 a group that a
  // new plot restores anyway is simply set twice.
  JQQLEV(1, 3, "RESET");
  const std::string key = keyword4(ckey);
  const ResetRow* row = findRow(key);
  // An unknown keyword raises warning 2 with the key and changes nothing.
  if (row == nullptr) {
    WARNC1(2, key);
    return;
  }
  // The row's own axes value is passed on: kAll for group rows, or the fixed index of the axis for
  // the X, Y and Z rows.
  row->apply(VELGLB, row->axes);
}

}  // namespace vel
