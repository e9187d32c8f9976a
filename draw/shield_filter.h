// The shield filter: moves and draws that leave out the shielded regions.
#pragma once

#include "control/types.h"

namespace vel {

struct ShieldFields {
  int shieldCount;      // entries of the shield list; 0 = nothing is filtered
  int shieldWordCount;  // words of the shield list in use
  int autoShieldFlags[5];  // automatic shielding of texts, symbols, bars, pies and legends
  int shieldSource;        // the kind stamped into new shield entries: 0 the application
};

// Sends the segment from (x1, y1), where the pen stands, to (x2, y2) to the
// dispatcher, leaving out the shielded parts.
void QQBL01(real x1, real y1, real x2, real y2);

// Meeting point of the line through (x1[0], y1[0]), (x1[1], y1[1]) and the line
// through (x2[0], y2[0]), (x2[1], y2[1]); flag 1 when found, 0 for parallel lines.
void QQCUT2(const real* x1, const real* y1, const real* x2, const real* y2, real& xs, real& ys, int& flag);

}  // namespace vel
