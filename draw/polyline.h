// The polyline buffer and the current point.
#pragma once

#include "control/types.h"

namespace vel {

struct PolylineFields {
  real polylineX[100];  // the pending polyline, plot units, everything applied
  real polylineY[100];
  int polylineCount;    // points held, 0..99 between calls
};

// Starts a new polyline at (x, y), stroking the pending one.
void QQMOVE(real x, real y);
// Appends (x, y) to the pending polyline.
void QQDRAW(real x, real y);

}  // namespace vel
