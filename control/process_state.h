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

// Registers a function that runs when the program exits (a return from
// main, exit or quick_exit, Fortran's STOP, END or CALL EXIT) before the
// library closes the files it has open: what the program left open, the
// plot without its VELFIN, is ended there into its file. Registered while
// the library is loaded; the hooks run in the order registered.
bool registerExitHook(void (*hook)());

// Makes sure that the exit hooks and the close of every file run when the
// process exits; called by whatever opens something that must be ended (a
// plot, a file). Cheap after its first call.
void armExitHandler();

namespace testing {
// Zero the global record and restore every module's private state, as if the
// library had just been loaded.
void resetProcessState();
}  // namespace testing

}  // namespace vel
