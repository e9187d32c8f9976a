/*
 * Sets the map fields of the global state back to new-plot values: projection code 0 (CYLI),
 * centre 0/0, cone constants still to compute.
 */
#include "maps/map_settings.h"

#include "control/velglb.h"

namespace vel {

void resetMapSettings() {
  VelGlobal& g = VELGLB;
  g.projectionCode = 0;
  g.projectionCentre[0] = 0;
  g.projectionCentre[1] = 0;
  g.conicSetupState = 0;
  g.mapClipRadius = static_cast<real>(1.57079635);
  g.azimuthalClipOffOn = 0;
  g.mapLineMode = 1;
  g.mapBaseMode = 0;
  g.mapLevelMode = 0;
  g.mapFileFormat = 0;
}

}  // namespace vel
