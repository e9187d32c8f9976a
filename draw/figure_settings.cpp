#include "draw/figure_settings.h"

#include "control/page.h"
#include "control/velglb.h"

namespace vel {

void resetFigureSettings() {
  VelGlobal& g = VELGLB;
  g.areaOutlineOn = 1;
  g.circleSpacing = static_cast<real>(10) / g.unitFactor;
  g.frameThickness = 1;
  g.logoSize = JQQUNI(300);
  g.logoAngle = 0;
  g.logoCornerOn = 1;
  g.logoColourOn = 0;
  g.logoFillOn = 1;
}

}  // namespace vel
