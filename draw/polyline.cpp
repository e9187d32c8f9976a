#include "draw/polyline.h"

#include "control/velglb.h"
#include "draw/stroke.h"

namespace vel {

void QQMOVE(real x, real y) {
  QQSTRK();
  VELGLB.polylineCount = 1;
  VELGLB.polylineX[0] = x;
  VELGLB.polylineY[0] = y;
}

void QQDRAW(real x, real y) {
  VelGlobal& g = VELGLB;
  if (g.polylineCount >= 99) return;
  g.polylineX[g.polylineCount] = x;
  g.polylineY[g.polylineCount] = y;
  ++g.polylineCount;
}

}  // namespace vel
