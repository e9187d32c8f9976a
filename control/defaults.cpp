#include "control/defaults.h"

#include <algorithm>
#include <limits>

#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "draw/draw_defaults.h"
#include "draw/figure_settings.h"
#include "draw/pattern.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "text/font_store.h"

namespace vel {

void DEFVAR() {
  VelGlobal& g = VELGLB;
  const real u = g.unitFactor;
  // A page of the largest size PAGE accepts has the extents 2147483646; in
  // single precision its width rounds up beyond that, and is brought back,
  // so that every "extent + 1" stays an int.
  constexpr int kLargestExtent = std::numeric_limits<int>::max() - 1;
  g.pageExtentX = std::min(truncInt(g.pageWidth / u + static_cast<real>(0.5)), kLargestExtent);
  g.pageExtentY = std::min(truncInt(g.pageHeight / u + static_cast<real>(0.5)), kLargestExtent);
  g.defaultAxisLengths[0] = nint(2.0 * (g.pageExtentX + 1) / 3.0);
  g.defaultAxisLengths[1] = nint(2.0 * (g.pageExtentY + 1) / 3.0);
  g.defaultAxisLengths[2] = g.defaultAxisLengths[1];
  g.defaultAxisPosition[0] = (g.pageExtentX - g.defaultAxisLengths[0]) / 2;
  g.defaultAxisPosition[1] = g.pageExtentY - JQQUNI(300);
}

namespace {

// Where warnings go during a plot: to the error file when the program is a
// windowed one, when the application asked for it, or when the plot itself
// is written to the console.
int plotWarningUnit() {
  const VelGlobal& g = VELGLB;
  return (g.applicationMode == 1 || g.errorDeviceMode == 1 || g.plotUnit == kStandardOutputUnit) ? kErrorUnit
                                                                                                  : kStandardOutputUnit;
}

}  // namespace

void RESALL() {
  VelGlobal& g = VELGLB;
  // Called by the application between plots: the first call of the process
  // installs the level-0 defaults the settings below are derived from.
  if (g.level == 0) JQQLEV(0, 0, "RESALL");
  // Solid lines first (the dash state), then the colour table of the device:
  // loading it makes its foreground the current colour, which reaches the device.
  resetDrawDefaults();
  resetColourDefaults();
  g.warningUnit = plotWarningUnit();

  // Control and global state.
  g.originX = 0;
  g.originY = 0;
  g.checkingOn = 1;
  g.warningsOn = 1;
  g.pageOriginMode = 0;
  g.protocolOn = 1;

  resetFigureSettings();

  // Vector output drivers.
  g.metafileOffsetX = 0;

  // Text: the height and angle are set as HEIGHT and ANGLE set them.
  resetTextSettings();
  setCharacterHeight(JQQUNI(36));
  setTextAngle(0);

  resetAxisSettings();
  resetChartSettings();
  resetImageSettings();
  resetContourSettings();
  resetGraf3dSettings();
  resetMapSettings();

  resetPatternDefaults();

  // Last, every plot starts with the default stroke font.
  loadDefaultFont();
}

}  // namespace vel
