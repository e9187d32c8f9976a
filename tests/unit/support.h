// Test support: every test starts from a freshly loaded library, and what
// the library writes to standard output is captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {

// Everything written to unit 6 since the test started.
std::string& out();
// The captured output as lines, and then forgets it.
std::vector<std::string> takeLines();
// The warning lines among them (the end protocol left out), and then forgets all.
std::vector<std::string> takeWarnings();

// A scratch directory that is the working directory while it lives.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }
  void touch(const std::string& name) const;
  std::string read(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace vt
