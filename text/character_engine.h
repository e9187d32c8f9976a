// The character engine: draws one character at the text position and
// advances the position along the text direction (in length mode it only
// advances). Everything that writes text ends here. Per character it
// resolves mixed-alphabet switches and code conversions, chooses between a
// device font and the stroke font of the font store, and draws the glyph's
// strokes through the move/draw buffer, or for outline fonts its contours,
// optionally filled.
#pragma once

#include "control/types.h"

namespace vel {

// Draws the character of code (a string byte, 0..255) and advances.
void ALFCHA(int code);
// Prepares the alphabet cache (scaling, gap, first record and point) for
// alphabet alph and switches PostScript substitute fonts.
void SALFPA(int alph);

// The gap the alphabet cache holds: the space after the last character.
real cachedGap();

}  // namespace vel
