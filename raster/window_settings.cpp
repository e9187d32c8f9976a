#include "raster/window_settings.h"

#include "control/level.h"
#include "control/velglb.h"

namespace vel {

// Given after VELINI, which resets them: at level 0 they warn and store all the same.

void WINMOD(FStr cmode) {
  CHKINI("WINMOD");
  const int i = lookupKeyword("FULL+NOER+NONE+NOHO+DELA+NOMB", cmode);
  if (i != 0) VELGLB.windowFinishMode = i - 1;
}

void WINKEY(FStr ckey) {
  CHKINI("WINKEY");
  const int i = lookupKeyword("NONE+RETU+ESCA", ckey);
  if (i != 0) VELGLB.windowKeyMode = i - 1;
}

void WINOPT(int n, FStr copt) {
  CHKINI("WINOPT");
  if (lookupKeyword("DELA", copt) != 0) VELGLB.windowDelay = n;
}

}  // namespace vel
