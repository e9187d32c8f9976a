// The choice of the map projection and its parameters, made before a map
// axis system is opened.
#pragma once

#include "control/types.h"

namespace vel {

void PROJCT(FStr cproj);
void MAPPOL(real xpol, real ypol);
void MAPREF(real ylower, real yupper);
void MAPSPH(real radius);
// Registers an application routine; the keyword "MYPR" makes it the user
// projection, called with the addresses of two reals.
void SETCBK(Routine routine, FStr copt);

}  // namespace vel
