// The emblems: the vector emblem drawn in a square, and the bitmap emblem
// included from the installation's kzt/ directory.
#pragma once

#include "control/types.h"

namespace vel {

// The vector emblem at page corner ncor (1 lower left .. 4 upper left), or
// at the KZLPOS position.
void ZOBRPL(int ncor);
// Background and figure colour of the emblem.
void KZLCLR(int nclr1, int nclr2);
void COLKZL(int nclr1, int nclr2);
void KZLANG(real angle);
void KZLPOS(int nx, int ny);
void KZLCOR(int nx, int ny);
void KZLSIZ(int n);
void NOFILL();
// The emblem with the upper left corner of its square at (nx, ny), plot units.
void DZOBR(int nx, int ny, int nfig, int nback, int nsize, int nfill, real angle);
// The bitmap emblem of size nsize ("NOTE" plain, "TEXT" with the name).
void KZTLOGO(int nx, int ny, int nsize, FStr copt);

}  // namespace vel
