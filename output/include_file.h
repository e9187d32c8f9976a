// Placing a file into the page: the library's own metafiles and CGM files are
// replayed through the device dispatcher, BMP and GIF images are handed to
// the image routines; other plot formats are recognised and refused.
#pragma once

#include "control/types.h"

namespace vel {

// Includes the file into the box of FILBOX, or into the whole page. Levels 1..3.
void INCFIL(FStr cfil);

}  // namespace vel
