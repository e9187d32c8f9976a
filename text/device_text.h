// What the character engine and the text settings need of the device fonts:
// PostScript fonts in PostScript, EPS, PDF and SVG output, X11 fonts in
// windows and bitmap fonts in raster output. The engine decides per
// character whether the device font or the stroke font draws it; these
// routines do the device side.
#pragma once

#include <string_view>

#include "control/types.h"

namespace vel {

// One character of a PostScript font in PostScript, EPS or PDF output at the
// baseline point (x, y) (plot units), advancing by `advance` plot units.
void PSCHAR(int code, real x, real y, real advance);
// One character of an X11 or bitmap font, as PSCHAR.
void QQCHAR(int code, real x, real y, real advance);
// Selects the PostScript font of that name (a substitute for an alphabet, or
// the base font again).
void selectPostScriptFont(std::string_view name);
// Name of the italic variant of PostScript font `number` (0-based), empty
// when it has none.
std::string_view italicVariantName(int number);
// Writes "(name) size font " for the selected PostScript font at the
// current character height into a PostScript file.
void writePostScriptFontSelection();
// The size of the selected PostScript font at the current character height,
// in plot units: the size for which its width table gives the advances of
// the character engine; PostScript and PDF draw the font at this size.
real postScriptFontSize();
// The advance in plot units of a character of PostScript-font width w
// (1/140 of the font size) at the current character height.
real postScriptAdvance(real w);
// Loads the X11 or bitmap font again after a change of height or angle.
void reloadHardwareFont();

// The public device-font routines.
void PSFONT(FStr cfont);
void PSMODE(FStr cmode);
void HWFONT();
void HWORIG(int nx, int ny);
void X11FNT(FStr cfont, FStr copt);
void BMPFNT(FStr cfont);
void WINFNT(FStr cfont);

}  // namespace vel
