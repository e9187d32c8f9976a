// Ending the program at the few conditions that stop it.
#pragma once

namespace vel {

// Registers a function that flushes and closes a writer's own file before the
// program stops (the plot file units are closed anyway).
bool registerStopHook(void (*hook)());

// Flushes and closes everything the library has open, then ends the program
// with the given status.
[[noreturn]] void stopProgram(int status);

}  // namespace vel
