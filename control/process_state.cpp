#include "control/process_state.h"

#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "control/fortran_io.h"
#include "control/stop.h"
#include "control/velglb.h"

namespace vel {

namespace {

using HookList = std::vector<void (*)()>;

HookList& resetHooks() {
  static HookList h;
  return h;
}

HookList& stopHooks() {
  static HookList h;
  return h;
}

// The fork hooks in storage that is never destroyed: a fork made while the
// program exits still finds them.
constexpr int kMostForkHooks = 16;
void (*forkHooks[kMostForkHooks])() = {};
int forkHookCount = 0;

void runForkHooks() {
  for (int i = 0; i < forkHookCount; ++i) forkHooks[i]();
}

// The exit hooks, in storage that is never destroyed, like the fork hooks.
constexpr int kMostExitHooks = 4;
void (*exitHooks[kMostExitHooks])() = {};
int exitHookCount = 0;
bool exitArmed = false;
bool exitHooksRan = false;

// Ends what the program left open. Once only: a stop of the program runs
// it before exit, which would run it again; and a stop met while it ends
// the plot (a raster file name that may not be taken) exits from within.
void runExitHooks() {
  if (exitHooksRan) return;
  exitHooksRan = true;
  for (int i = 0; i < exitHookCount; ++i) exitHooks[i]();
}

// What atexit calls. It is registered while the program runs (at the first
// plot or file), so it runs before the library is unloaded: every object
// of the library that lives in static storage is still there (those made
// when the library is loaded are destroyed after it, the few made on first
// use are never destroyed), the threads that compress PDF streams are still
// there to be joined, and nothing is left to the destructors, whose order
// against the program's own libraries (the Fortran run-time) is not ours.
void endAtExit() {
  runExitHooks();
  fio::closeAllUnits();
}

}  // namespace

bool registerResetHook(void (*hook)()) {
  resetHooks().push_back(hook);
  return true;
}

bool registerStopHook(void (*hook)()) {
  stopHooks().push_back(hook);
  return true;
}

bool registerForkHook(void (*hook)()) {
  if (forkHookCount == kMostForkHooks) return false;
  if (forkHookCount == 0) pthread_atfork(nullptr, nullptr, runForkHooks);
  forkHooks[forkHookCount++] = hook;
  return true;
}

bool registerExitHook(void (*hook)()) {
  if (exitHookCount == kMostExitHooks) return false;
  exitHooks[exitHookCount++] = hook;
  return true;
}

void armExitHandler() {
  if (exitArmed) return;
  exitArmed = std::atexit(endAtExit) == 0;
  if (exitArmed) std::at_quick_exit(endAtExit);  // which skips the destructors too
}

void stopProgram(int status) {
  // An open plot is ended as at any exit; the stop hooks then close with
  // what they hold the files that a stop left half begun.
  runExitHooks();
  for (auto* h : stopHooks()) h();
  fio::closeAllUnits();
  std::exit(status);
}

namespace testing {
void resetProcessState() {
  std::memset(static_cast<void*>(&VELGLB), 0, sizeof VELGLB);
  for (auto* h : resetHooks()) h();
}
}  // namespace testing

}  // namespace vel
