/*
 * Restores the axis, title, legend and contour-label fields of VELGLB to their defaults. Position
 * and lengths are copied from the page defaults, and every per-axis array is filled with one value
 * through fill. Text fields are emptied with setField. Some lengths pass through JQQUNI or are
 * divided by unitFactor, so the page defaults and unitFactor must already be set before the reset
 * runs. FRAME and FRMCLR store the frame thickness and colour after CHKINI.
 */
#include "axes/axis_settings.h"

#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"

namespace vel {

namespace {

// N is deduced from the array, so every element is set whatever the axis count; char arguments
// such as '-' are stored as their character code.
template <size_t N>
void fill(int (&a)[N], int v) {
  for (int& x : a) x = v;
}

}  // namespace

void resetAxisSettings() {
  VelGlobal& g = VELGLB;

  // The axis system starts at the page's default position and lengths.
  g.axisPositionX = g.defaultAxisPosition[0];
  g.axisPositionY = g.defaultAxisPosition[1];
  g.axisLengthX = g.defaultAxisLengths[0];
  g.axisLengthY = g.defaultAxisLengths[1];
  g.axisLengthZ = g.defaultAxisLengths[2];

  fill(g.scalingModes, 0);
  fill(g.autoScalingFlags, 0);
  fill(g.tickCounts, 2);
  fill(g.tickPositionModes, 0);
  fill(g.axisLineSwitches, 1);
  fill(g.labelTypes, 1);
  fill(g.labelClasses, 0);
  fill(g.exponentLabelFlags, 0);
  fill(g.logLabelForms, 2);
  fill(g.labelDigits, 1);
  // Distance and tick-length defaults (24, 30, 16, 36) pass through JQQUNI rather than being
  // stored raw.
  fill(g.labelDistances, JQQUNI(24));
  fill(g.labelPositionModes, 0);
  fill(g.labelDirectionModes, 0);
  fill(g.labelJustModes, 0);
  fill(g.axisEndModes, 0);
  fill(g.nameDistances, JQQUNI(30));
  fill(g.nameJustModes, 0);
  for (auto& name : g.axisNames) setField(name, "");
  for (auto& axis : g.userLabels)
    for (auto& label : axis) setField(label, "");
  fill(g.userLabelCounts, 0);
  fill(g.axisColoursX, -1);
  fill(g.axisColoursY, -1);
  fill(g.axisColoursZ, -1);

  fill(g.dateDayForms, 1);
  fill(g.dateMonthForms, 0);
  fill(g.dateYearForms, 0);
  fill(g.dateOrderForms, 0);
  fill(g.dateLanguages, 0);
  fill(g.dateCaseModes, 0);
  fill(g.dateSeparators, '-');
  fill(g.dateLabelStepModes, 0);
  fill(g.dateTickModes, 0);

  g.majorTickLength = JQQUNI(24);
  g.minorTickLength = JQQUNI(16);
  g.logTickMode = 0;
  g.negativeLogOn = 0;
  g.nameHeight = JQQUNI(36);
  g.reversedYNameOn = 0;
  g.rightJustifiedLabelsOn = 0;
  g.timeOptionOn = 0;
  g.timeLabelForm = 0;
  g.mapLabelForm = 0;
  g.polarLabelOption = 0;
  g.scriptShiftFactor = static_cast<real>(0.6);
  g.scriptSizeFactor = static_cast<real>(0.8);

  g.axisTypeMode = 0;
  g.userOriginSetOn = 0;
  g.centringState = 0;
  g.noAxesOn = 0;
  g.twoAxesOnlyOn = 0;
  g.axisSideModes[0] = 4;  // bottom: everything
  g.axisSideModes[1] = 2;  // right: line and ticks
  g.axisSideModes[2] = 2;  // top: line and ticks
  g.axisSideModes[3] = 4;  // left: everything
  g.graceMargin = -1;
  g.axisBackgroundColour = -1;
  g.frameColour = -1;
  g.polarZeroMode = 0;
  g.polarDirectionMode = 0;

  for (auto& line : g.titleLines) setField(line, "");
  // The underline flags hold the character '0', not the integer zero.
  for (char& flag : g.titleUnderlineFlags) flag = '0';
  g.titleHeight = 0;
  g.titleJustifyMode = 0;
  g.titlePositionMode = 0;
  g.titleShift = 0;

  g.legendEntryCount = 0;
  g.legendColourOn = 0;
  g.multiLineLegendOn = 0;

  g.contourLabelMode = 0;
  g.contourUserLabelsOn = 0;
  g.contourLabelDigits = 1;
  // The default distance is 500 divided by unitFactor, so it depends on the unit setting at the
  // time of the reset.
  g.contourLabelDistance = static_cast<real>(500) / g.unitFactor;
  g.contourLabelColour = -1;
}

void FRAME(int n) {
  CHKINI("FRAME");  // acts at every level after the level warning
  VELGLB.frameThickness = n;
}

void FRMCLR(int colour) {
  CHKINI("FRMCLR");  // acts at every level after the level warning
  // If JQQVAL, called with -1 and -2, rejects the colour, the call returns and frameColour keeps
  // its previous value.
  if (JQQVAL(colour, -1, -2) != 0) return;
  VELGLB.frameColour = colour;
}

}  // namespace vel
