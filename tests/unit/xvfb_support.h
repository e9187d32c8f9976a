// An Xvfb server for the tests that need a display: started on a free
// display number (the server picks it), made the DISPLAY of the process, and
// killed at the end.
#pragma once

#include <sys/types.h>

#include <string>

namespace vt {

class Xvfb {
 public:
  // screen: "WIDTHxHEIGHTxDEPTH"; visualClass: the number of the default
  // visual class (4 TrueColor, 5 DirectColor), or null for the server's
  // choice. A server that does not come up within 60 s (three tries, as
  // servers started at the same moment can race for a display number)
  // leaves ok() false.
  explicit Xvfb(const char* screen, const char* visualClass = nullptr);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }

 private:
  bool start(const char* screen, const char* visualClass);

  pid_t pid_ = -1;
  std::string display_;
  std::string savedDisplay_;
  bool hadDisplay_ = false;
};

// Kills the test process after the given seconds, so that a wait on the
// display that never ends fails the test instead of hanging it.
void watchdog(unsigned seconds);

}  // namespace vt
