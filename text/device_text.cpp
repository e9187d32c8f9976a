#include "text/device_text.h"

namespace vel {

// No device font can be selected yet (fontMode stays 0), so the engine never
// takes the device path and these are never reached. The PostScript font
// metrics, the PostScript and PDF character records and the X11 and bitmap
// font drawers replace them.
void PSCHAR(int, real, real, real) {}
void QQCHAR(int, real, real, real) {}
void selectPostScriptFont(std::string_view) {}
std::string_view italicVariantName(int) { return {}; }
void reloadHardwareFont() {}

}  // namespace vel
