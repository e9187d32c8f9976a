// The map projections: one routine per family, each converting one point in
// place, as the user-to-plot conversion of map axis systems calls them.
#pragma once

#include "control/types.h"

namespace vel {

// Longitude relative to the central meridian within -180..180. Values up to
// a ten-thousandth of a degree beyond either end are taken as that end, so
// that a point computed on one edge of the map stays on that edge.
double wrapRelativeLongitude(double u);

// Cylindrical projections (codes 0..9): u the longitude relative to the middle
// of the map, v the latitude, both in degrees; projected units on return.
void CYLPRJ(real& u, real& v);
// Pseudo-cylindrical projections (codes 10..19), as CYLPRJ.
void ELLPRJ(real& u, real& v);
// Conical projections (codes 20..29): d the longitude relative to the central
// meridian in degrees, v the latitude; on return d is the polar angle in
// radians and v the radius in projected units. The first call after a map set
// the cone state to 0 computes the cone constants of that map.
void CONPRJ(real& d, real& v);
// Azimuthal projections (codes 30..39): a the longitude and s the latitude in
// degrees; on return a is the azimuth seen from the projection centre and s
// the angular distance from it, both in radians.
void AZIPXY(real& a, real& s);
// Turns the angular distance s (radians) into the projected radius.
void AZIPRJ(real& s);
// The family's routine for the current projection code: the second value of
// an azimuthal point becomes its projected radius; code 100 changes nothing.
void PKTPRJ(real& x, real& y);

// The application's projection: the routine receives the addresses of two
// reals, longitude and latitude in degrees, and overwrites them with x and y
// in plot units from the mapping origin, y upwards.
using UserProjection = void (*)(real* x, real* y);
// Registers the routine when index is 1 (the keyword "MYPR").
void QQWSETCB(Routine routine, int index);
// Calls the registered routine with the addresses of x and y; nothing when
// none is registered.
void QQWPRJCB(real& x, real& y);

}  // namespace vel
