// Helpers of the benchmark programs: a scratch directory and a clock.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "control/types.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace bench {

// Runs the benchmark inside a scratch directory that is removed afterwards.
class Scratch {
 public:
  Scratch() {
    char tmpl[] = "/tmp/velumo-bench-XXXXXX";
    dir_ = mkdtemp(tmpl);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~Scratch() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  std::uintmax_t size(const std::string& name) const { return std::filesystem::file_size(std::filesystem::path(dir_) / name); }

 private:
  std::string dir_, previous_;
};

inline double seconds() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// A small deterministic generator, so that runs are comparable.
struct Random {
  unsigned long long state = 88172645463325252ULL;
  double next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

}  // namespace bench
