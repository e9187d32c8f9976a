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

HookList& forkHooks() {
  static HookList h;
  return h;
}

void runForkHooks() {
  for (auto* h : forkHooks()) h();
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
  HookList& hooks = forkHooks();
  if (hooks.empty()) pthread_atfork(nullptr, nullptr, runForkHooks);
  hooks.push_back(hook);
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
