#include "contour/contour_settings.h"

#include <cstring>

#include "control/velglb.h"

namespace vel {

void resetContourSettings() {
  VelGlobal& g = VELGLB;
  g.contourLabelAngle = 5;
  g.contourLabelMargin = static_cast<real>(0.5);
  g.contourLabelArcRatio = static_cast<real>(1.5);
  g.contourLabelGap = static_cast<real>(0.5);
  g.contourLabelOn = 0;
  g.contourLineCount = 0;
  g.contourColourCount = 0;
  g.contourPenState = 3;
  g.contourPolygonOn = 0;
  g.contourPointCount = 0;
  // The label text survives every reset; it only starts out blank.
  if (g.contourLabelText[0] == '\0') std::memset(g.contourLabelText, ' ', sizeof g.contourLabelText);
}

}  // namespace vel
