#include "draw/rectangles.h"

#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "output/device_box.h"

namespace vel {

void RECFLL(int nx, int ny, int nw, int nh, int colour) {
  if (JQQLEV(1, 3, "RECFLL") != 0) return;
  const int remembered = VELGLB.currentColour;
  const real x = static_cast<real>(nx);
  const real y = static_cast<real>(pageYValue(ny));
  DBOX(x, y, x + static_cast<real>(nw) - 1, y + static_cast<real>(nh) - 1, colour);
  SETCLR(remembered);
}

}  // namespace vel
