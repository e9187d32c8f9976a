/*
 * Sets the figure settings of a new plot and derives the length of arc pieces from the circle
 * spacing and the page's unit shrink.
 */
#include "draw/figure_settings.h"

#include <cmath>

#include "control/page.h"
#include "control/velglb.h"
#include "output/driver_start.h"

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

real arcPieceLength() {
  const real spacing = VELGLB.circleSpacing;
  const real longer = spacing * plotUnitShrink();
  // A product that is not finite falls back to the spacing itself.
  return std::isfinite(longer) ? longer : spacing;
}

}  // namespace vel
