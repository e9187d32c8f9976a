#include "text/instructions.h"

namespace vel {

// Commands are collected and consumed, but none acts yet: the command
// interpreter takes this place.
void INSCMD(const char*, int) {}

}  // namespace vel
