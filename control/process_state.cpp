#include "control/process_state.h"

#include <cstring>
#include <vector>

#include "control/velglb.h"

namespace vel {

namespace {
std::vector<void (*)()>& hooks() {
  static std::vector<void (*)()> h;
  return h;
}
}  // namespace

bool registerResetHook(void (*hook)()) {
  hooks().push_back(hook);
  return true;
}

namespace testing {
void resetProcessState() {
  std::memset(static_cast<void*>(&VELGLB), 0, sizeof VELGLB);
  for (auto* h : hooks()) h();
}
}  // namespace testing

}  // namespace vel
