// The z colour scaling of colour axis systems, filled contours and shaded
// surfaces: z values to colour indices of the colour range, and the settings
// of the colour bar.
#pragma once

#include "control/types.h"

namespace vel {

// Public routines.
void COLRAN(int nca, int nce);
void GETRAN(int& nca, int& nce);
void NOBAR();
void NOBGD();
void WIDBAR(int nzb);
void GETWID(int& nzb);
void VKXBAR(int nv);
void VKYBAR(int nv);
void EXPZLB(FStr copt);
void ZSCALE(real zmin, real zmax);

// Sets the z colour scaling to the range zmin..zmax (exponents on a
// logarithmic z axis); zmax may lie below zmin, and may equal it: every
// value of that one level then takes the first colour of the range.
void SETZPA(real zmin, real zmax);
// Sets the z colour scaling of a logarithmic z axis to span the given values
// (contour levels, data) from the smallest to the largest, held in exponents
// as the axis's own range and ZSCALE are. Values without a logarithm (zero,
// negative, NaN, infinite) cannot lie on the axis and do not count; when none
// is left the scaling stays as it is, the axis system's own unless an earlier
// routine replaced it.
void setLogColourRange(const real* values, int n);
// The first label and the label step of the colour system's z axis.
void SETZSC(real zor, real zstep);
// Colour index of z: logarithmic when the z axis is (NZPOSN), always linear
// (NCOLOR), always logarithmic (NCOLLG). Values outside the range get the
// below- or above-range colour, NaN the below-range colour; the result always
// lies in 0..255.
int NZPOSN(real z);
int NCOLOR(real z);
int NCOLLG(real z);
// Rounds the ends of a logarithmic bar range a..e outward to whole decades:
// mode 1 the start (and the label origin with it), mode 2 both ends.
void NEWZSC(real& a, real& e, real& orig, int mode);

}  // namespace vel
