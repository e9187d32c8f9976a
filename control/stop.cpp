/*
 * Keeps a process-wide list of hooks; stopProgram runs them in registration order, closes every
 * Fortran unit, then exits with the status.
 */
#include "control/stop.h"

#include <cstdlib>
#include <vector>

#include "control/fortran_io.h"

namespace vel {

namespace {
std::vector<void (*)()>& hooks() {
  static std::vector<void (*)()> h;
  return h;
}
}  // namespace

bool registerStopHook(void (*hook)()) {
  hooks().push_back(hook);
  return true;
}

void stopProgram(int status) {
  for (auto* h : hooks()) h();
  fio::closeAllUnits();
  std::exit(status);
}

}  // namespace vel
