// Mesh surfaces in the 3-D axis system, drawn front to back through the
// hidden-line filter, and their settings.
#pragma once

#include "control/types.h"

namespace vel {

// The application's surface function: z of (x, y), both passed by reference.
using SurfaceFunction = real (*)(real* x, real* y);

void SURFCE(real* xray, int ixdim, real* yray, int iydim, real* zmat);
void SURMAT(real* zmat, int ixdim, int iydim, int ixpts, int iypts);
void SURFUN(Routine zfun, int ixpts, real xdel, int iypts, real ydel);
void SUROPT(FStr copt);
void SURVIS(FStr cvis);
void SURCLR(int itop, int ibot);
void SURSZE(real xa, real xe, real ya, real ye);

// The range of the grid that SURMAT, SURFUN and GETMAT span in X (axis 0) or
// Y (axis 1): the SURSZE range when one is set, else the range of the 3-D
// scaling in a GRAF3D system and of the 2-D scaling in others; 10 to the
// power of both ends on a logarithmic axis.
void surfaceGridRange(int axis, real& a, real& e);

}  // namespace vel
