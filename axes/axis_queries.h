// Read-back of the axis-system settings.
#pragma once

#include "control/types.h"

namespace vel {

// Each routine writes current settings into its reference arguments; triples are ordered X, Y, Z.
void GETAXC(int& icen);
void GETCEN(int& ijus);
void GETDIG(int& nx, int& ny, int& nz);
void GETGRC(int& ngra);
void GETHNM(int& nhname);
void GETLEN(int& nx, int& ny, int& nz);
void GETPOS(int& nx, int& ny);
void GETSCL(int& ix, int& iy, int& iz);
void GETSP1(int& nx, int& ny, int& nz);
void GETSP2(int& nx, int& ny, int& nz);
void GETTCL(int& nmaj, int& nmin);
void GETTIC(int& nx, int& ny, int& nz);
void GETVK(int& nytit, int& nxbar, int& nybar);
void GETLAB(FBuf cx, FBuf cy, FBuf cz);
// The first letter of cax selects the axis; the outputs are start, end, first label and step.
void GETGRF(real& a, real& e, real& or_, real& step, FStr cax);

}  // namespace vel
