// Advance widths of the standard PostScript fonts: 25 width tables (the font
// list names the table of each font), each with the widths of the codes
// 32..133 in 1/140 of the font size. Codes 127..133 are the German letters
// that the PostScript prolog's re-encoding gives those codes.
#pragma once

#include <cstdint>

namespace vel {

constexpr int kPostScriptWidthTables = 25;
constexpr int kPostScriptWidthCodes = 102;  // codes 32..133

// kPostScriptWidths[t - 1][code - 32] is the width of code in table t.
extern const uint8_t kPostScriptWidths[kPostScriptWidthTables][kPostScriptWidthCodes];

}  // namespace vel
