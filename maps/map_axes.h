// The map axis system: longitudes along X and latitudes along Y in degrees,
// projected with the current projection, with the frame axes whose ticks and
// labels sit where meridians and parallels cross them.
#pragma once

#include "control/types.h"

namespace vel {

// Opens the map axis system; while SETSCL stored a data range for an axis,
// its automatic scaling is handed back to the caller's variables.
void GRAFMP(real& xa, real& xe, real& xor_, real& xstp, real& ya, real& ye, real& yor, real& ystp);
// GRAFMP of a scaling given by value.
inline void grafmpOfValues(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp) {
  GRAFMP(xa, xe, xor_, xstp, ya, ye, yor, ystp);
}
// One more longitude axis at plot y ny (it 0 labels below, 1 above) and one
// more latitude axis at plot x nx (it 1 labels left, 0 right).
void XAXMAP(real a, real e, real or_, real stp, FStr cstr, int it, int ny);
void YAXMAP(real a, real e, real or_, real stp, FStr cstr, int it, int nx);

// The per-map constants: scale, mapping origin, round outline, cone set-up.
// false when the map cannot be drawn (scale or cone constants not finite and
// positive).
bool SETXYP(real xa, real xe, real xor_, real xstp, real ya, real ye, real yor, real ystp);
// The range check of a map: ierr 1 after one warning 2 when the ranges are
// empty or outside what the projection can show.
void ERRMAP(real xa, real xe, real ya, real ye, int& ierr);
// One map axis (iax 1 longitudes, 2 latitudes) of length nl from (nx, ny).
void DAXMAP(int iax, real a, real e, real or_, real stp, FStr cstr, int it, int nl, int nx, int ny);
void MRKXMP(int iax, real a, real e, real or_, real stp, int nl, int nx, int ny);
// Draws the labels and returns their extent across the axis in extent.
void LABXMP(int iax, real a, real e, real or_, real stp, int it, int nl, int nx, int ny, int& extent);
// Where the meridian of longitude xlon crosses the line y = ny (found 1), and
// where the parallel of latitude ylat crosses the line x = nx.
void XCUTMP(real xlon, int ny, int& nx, int& found);
void YCUTMP(real ylat, int nx, int& ny, int& found);
// The circular outline of round azimuthal maps.
void FRAMMP();

}  // namespace vel
