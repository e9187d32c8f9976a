// Outlines from the map data files on an open map: coastlines and borders of
// the numbered outline files, the coastline databases, the application's
// map file and the library's own country polygons, shaded or outlined.
#pragma once

#include "control/types.h"

namespace vel {

void MAP(FStr cregion, FStr ctype);
void WORLD();
void MAPBAS(FStr copt);
void MAPFIL(FStr cfil, FStr copt);
void MAPLEV(FStr copt);
// Draws the outline file number n with the map pen, once for each
// repetition of a wide cylindrical map.
void MAPDTA(int n);
void SHDMAP(FStr copt);
// The countries inray(i) of Europe, the USA or Africa in pattern ipray(i)
// and colour icray(i), one legend entry each.
void SHDEUR(int* inray, int* ipray, int* icray, int n);
void SHDUSA(int* inray, int* ipray, int* icray, int n);
void SHDAFR(int* inray, int* ipray, int* icray, int n);

}  // namespace vel
