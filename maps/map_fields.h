// Fields of the current map projection and map files that other subsystems read.
#pragma once

#include "control/types.h"

namespace vel {

struct MapFields {
  int projectionCode;      // 0..9 cylindrical ... 30..39 azimuthal, 100 the application's
  int roundMapOn;          // 1 when the map has no rectangular frame
  char mapFileName[256];   // MAPFIL
  int mapFileFormat;       // 1 GSHH
  int mapRecordNumber;     // last record read by the map readers
  real conicCentreY;       // projected y of the cone's centre of conical maps
  int southernConicOn;     // 1 when the projected y of conical maps is negated
  real coneConstants[8];   // A1, B1, A2, B2, A3, B3, D0, D1 of the current conical map
  real mapPenPosition[2];  // longitude and latitude of the map pen, degrees: where the next map line step starts
};

}  // namespace vel
