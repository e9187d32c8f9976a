// Formula mode: strings read as TeX-like formulas, parsed twice by the
// string routines, once measuring and once drawing.
#pragma once

#include "control/types.h"

namespace vel {

// Parses the first n characters of the string buffer as a formula: mode 1
// measures (the string routines have switched length mode on), mode 0 draws.
// err is 0 for a sound formula.
void QQPARSE(int mode, int n, int& err);
// The highest point above (top) and the lowest offset below the baseline
// (bottom, 0 or negative) that the last formula pass reached, plot units.
void formulaExtent(real& top, real& bottom);

}  // namespace vel
