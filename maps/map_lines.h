// Lines on maps: the map pen that moves and draws in degrees, interpolating
// along the projection, the curves and the grid of meridians and parallels.
#pragma once

#include "control/types.h"

namespace vel {

void CURVMP(real* xray, real* yray, int n);
void GRIDMP(int ixgrid, int iygrid);
void MAPMOD(FStr copt);

// The map pen: MOVEMP starts a line at a point, DRAWMP draws to one
// (interpolated in steps of about a degree under MAPMOD INTE), PJDRAW draws
// one step. A point that cannot be projected is skipped; the next one starts
// a new line.
void MOVEMP(real xlon, real ylat);
void DRAWMP(real xlon, real ylat);
void PJDRAW(real xlon, real ylat);
// Clips a step between the angular distances c0 and c1 (radians) of an
// azimuthal map to the MAPSPH radius: flag -1 nothing to draw, 1 the line
// restarts at the shortened start, 0 unchanged.
void AZICLP(real& c0, real& c1, int& flag);

// A projected point (plot units) into the line pipeline: start 1 starts a
// line there, else the line goes on to it. A point that is not finite is
// skipped and the next one starts a new line.
void mapPlotPoint(real x, real y, bool start);

}  // namespace vel
