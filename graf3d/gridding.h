// Matrices for the matrix routines: scattered points gridded by inverse
// distance weighting, and a matrix resampled to another size.
#pragma once

#include "control/types.h"

namespace vel {

void GETMAT(real* xray, real* yray, real* zray, int n, real* zmat, int nx, int ny, real zval,
            int* imat, real* wmat);
void MDFMAT(int ixs, int iys, real w);
void TRFMAT(real* zmat, int nx, int ny, real* zmat2, int nx2, int ny2);

}  // namespace vel
