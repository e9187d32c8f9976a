// The hook of the level check.
#pragma once

#include <string_view>

namespace vel {

// Sets the function that every level check runs first, with the name of the
// routine: work held back for a later picture (the faces of flat surfaces
// that wait for their common depth order) is drawn before other routines.
void setLevelCheckHook(void (*hook)(std::string_view name));

}  // namespace vel
