/*
 * Restores the curve, bar, pie and label drawing settings held in the shared global state to fixed
 * starting values, so later chart calls begin from known defaults.
 */
#include "plots/chart_settings.h"

#include "control/strings.h"
#include "control/velglb.h"
#include "plots/bars.h"

namespace vel {

// Writes fixed values only, never reading earlier ones, so calling it again at any point gives the
// same settings.
void resetChartSettings() {
  VelGlobal& g = VELGLB;
  g.curveThickness = 1;
  g.curveInterpolationMode = 0;
  g.curveCycleMode = 0;
  g.curvesPerChangeCount = 1;
  g.markerIncrement = 0;
  g.maxSymbolNumber = 23;
  g.curveGapsOn = 0;
  g.legendCurveNumber = 1;
  g.shadedCurveCount = 0;
  g.splineOrder = 3;
  g.splinePointCount = 200;

  g.barTypeMode = 0;
  g.barWidth = static_cast<real>(0.75);
  g.barWidthMode = 0;
  g.barGroupCount = 1;
  g.barViewAngle = 45;
  g.barDepth = -1;
  for (int& c : g.barColours) c = -1;
  g.barBorderColour = -1;
  g.barsFromAxisOn = 0;
  g.barsAtTicksOn = 0;
  g.barCycleMode = 0;
  g.barSetCount = 0;
  // Bar state kept inside the bar code is cleared the same way as at the end of an axis system,
  // after the bar fields above.
  endBarSets();

  g.pieTypeMode = 0;
  g.pieViewAngle = 45;
  g.pieHeightFactor = static_cast<real>(0.2);
  g.pieCycleMode = 2;
  g.pieExplodeAllOn = 0;
  g.pieColourCount = 0;
  for (int& c : g.pieTopColours) c = -1;
  for (int& c : g.pieSideColours) c = -1;
  g.pieBorderColour = -1;
  g.pieVectorMode = 0;
  g.pieVectorPosition = 2301;
  // Each pie label text is emptied through setField rather than by direct assignment.
  for (auto& text : g.pieLabelTexts) setField(text, "");

  g.barLabelMode = 0;
  g.barLabelPositionMode = 0;
  g.barLabelDigits = 1;
  g.barLabelColour = -1;
  g.pieLabelMode = 1;
  g.pieLabelPositionMode = 0;
  g.pieLabelAlignMode = 0;
  g.pieDataDigits = 1;
  g.piePercentDigits = 1;
  g.pieLabelColour = -1;
}

}  // namespace vel
