// Settings of the text routines that other subsystems read.
#pragma once

#include "control/types.h"

namespace vel {

struct TextFields {
  int postScriptOriginOn;     // 1 after HWORIG
  int postScriptOrigin[2];    // HWORIG origin in plot units
  int userSymbolPointCount;
  int hardwareFontSystem;     // 2: the X11 font interface
};

}  // namespace vel
