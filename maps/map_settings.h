// The map projection and map data settings that every plot starts from.
#pragma once

#include "control/types.h"

namespace vel {

struct MapSettingFields {
  real projectionCentre[2];      // longitude and latitude of the azimuthal centre, degrees (MAPPOL)
  int conicSetupState;           // -1 MAPREF parallels pending, 0 to compute, 1 tangent, 2 secant cone
  real standardParallels[2];     // of conical maps: degrees from MAPREF, polar distances in radians once a map uses them
  real mapClipRadius;            // radius around the centre inside which azimuthal maps are drawn, radians (MAPSPH)
  int azimuthalClipOffOn;        // 1: azimuthal maps are not clipped
  int mapLineMode;               // 0 STRA, 1 INTE (MAPMOD)
  int mapBaseMode;               // data source of WORLD: 0 VELU ... 5 MAPF (MAPBAS)
  int mapLevelMode;              // polygon levels of coastline files: 0 all, 1 land, 2 lakes (MAPLEV)
};

// Restores the map settings of a new plot.
void resetMapSettings();

}  // namespace vel
