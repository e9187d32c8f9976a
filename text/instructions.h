// The instruction alphabet: text between its shift characters is read as
// commands that act on the string being drawn or measured.
#pragma once

namespace vel {

// Executes the command collected in cmd (len characters, at most 20): a
// letter, then nothing, "X" or a value.
void INSCMD(const char* cmd, int len);

}  // namespace vel
