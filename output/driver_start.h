// The driver start of a plot: the device scale and the format headers.
#pragma once

#include "control/types.h"

namespace vel {

struct DriverStartFields {
  real deviceScale;  // device units per plot unit
  int colourBits;    // 8, or 24 on true-colour devices
};

}  // namespace vel

namespace vel {

// Computes the device scale of the current device and starts its output.
void VELI03();

}  // namespace vel
