// Process-wide state that tests need to start from scratch.
#pragma once

namespace vel {

// Registers a function that restores a module's private state to its value at
// load time. Used by resetProcessState only.
bool registerResetHook(void (*hook)());

// Registers a function that runs in the child process of a fork, before
// fork returns there: what the library holds for the parent (the bytes its
// files have buffered, its threads) is not the child's, and a child that
// exits must neither write it nor wait for it.
bool registerForkHook(void (*hook)());

namespace testing {
// Zero the global record and restore every module's private state, as if the
// library had just been loaded.
void resetProcessState();
}  // namespace testing

}  // namespace vel
