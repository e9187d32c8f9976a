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

// How many times smaller a plot unit of the current plot is on the output
// than one of the default page at scale factor 1 on the same device: about
// 1000 for a page of 1000 times the plot units brought to the same paper by
// the page fit or SCLFAC, 1 for the default page and for pages whose units
// are larger. The window and raster devices, which have nothing finer than
// their pixels, give 1.
real plotUnitShrink();
// The size of a plot unit of the current plot on the output, as a multiple
// of one of the default page at scale factor 1 on the same device, larger
// units included: 0.001 for a page of 1000 times the plot units brought to
// the same paper, 10 for a page of a tenth of them. 1 on the window and
// raster devices.
real plotUnitSize();

}  // namespace vel
