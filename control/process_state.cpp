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

void stopProgram(int status) {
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
