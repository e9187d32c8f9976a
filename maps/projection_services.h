// What the user-to-plot conversion of map axis systems uses of the map
// projections: one routine per family, each converting one point in place.
#pragma once

#include "control/types.h"

namespace vel {

// Cylindrical projections (codes 0..9): u the longitude relative to the middle
// of the map, v the latitude, both in degrees; projected units on return.
void CYLPRJ(real& u, real& v);
// Pseudo-cylindrical projections (codes 10..19), as CYLPRJ.
void ELLPRJ(real& u, real& v);
// Conical projections (codes 20..29): d the longitude relative to the central
// meridian in degrees, v the latitude; on return d is the polar angle in
// radians and v the radius in projected units.
void CONPRJ(real& d, real& v);
// Azimuthal projections (codes 30..39): a the longitude and s the latitude in
// degrees; on return a is the azimuth seen from the projection centre and s
// the angular distance from it, both in radians.
void AZIPXY(real& a, real& s);
// Turns the angular distance s (radians) into the projected radius.
void AZIPRJ(real& s);
// The application's projection (code 100): overwrites the longitude x and the
// latitude y with plot-unit offsets from the axis-system origin, y upwards.
void QQWPRJCB(real& x, real& y);

}  // namespace vel
