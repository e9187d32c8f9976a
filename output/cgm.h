// CGM files.
#pragma once

#include "control/types.h"

namespace vel {

// Collects points into polylines; pen 999 writes the open polyline.
void DRWCGM(real x, real y, int pen);
// 1 begins the metafile and its first picture, 2 ends a picture and begins the next.
void INICGM(int mode);

}  // namespace vel
