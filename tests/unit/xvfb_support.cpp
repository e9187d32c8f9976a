/*
 * Starts a private Xvfb server in a child process for the tests, learns the display number the
 * server picks through a pipe, and points DISPLAY at it. Start-up is retried, and the destructor
 * kills the server and puts back the DISPLAY value found at construction, or unsets it. The
 * watchdog ends the whole test process when a wait on the display hangs.
 */
#include "xvfb_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vt {

Xvfb::Xvfb(const char* screen, const char* visualClass) {
  // Up to three attempts. After a failed start, any child is killed and reaped, then the loop
  // sleeps 200 ms before trying again.
  for (int attempt = 0; attempt < 3 && !start(screen, visualClass); ++attempt) {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    usleep(200000);
  }
  // When every attempt fails, display_ stays empty and DISPLAY is left as it was.
  if (display_.empty()) return;
  if (const char* d = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    savedDisplay_ = d;
  }
  setenv("DISPLAY", display_.c_str(), 1);
}

bool Xvfb::start(const char* screen, const char* visualClass) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The server ends with the test, also when a sanitizer or the watchdog
    // ends the test without running its destructors.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may die before prctl takes effect; then the death signal would never come, so the
    // child exits at once.
    if (getppid() != parent) _exit(127);
    close(fds[0]);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    std::string fd = std::to_string(fds[1]);
    // With -displayfd the server writes its display number and a newline to that descriptor.
    if (visualClass)
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0", screen, "-cc",
             visualClass, static_cast<char*>(nullptr));
    else
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0", screen,
             static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  // Reads until the newline; each poll waits up to 20 s. A timeout or end of file ends the loop,
  // so "1\n" gives ":1" and anything else fails.
  while (pid_ > 0 && (number.empty() || number.back() != '\n')) {
    pollfd p{fds[0], POLLIN, 0};
    char buf[16];
    if (poll(&p, 1, 20000) <= 0) break;
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') return false;
  number.pop_back();
  display_ = ":" + number;
  return true;
}

Xvfb::~Xvfb() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (hadDisplay_)
    setenv("DISPLAY", savedDisplay_.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

void watchdog(unsigned seconds) {
  if (seconds == 0) {
    alarm(0);
    return;
  }
  // The handler only calls write and _exit, which may be used inside a signal handler; exit status
  // 3.
  signal(SIGALRM, [](int) {
    static const char text[] = "watchdog: a wait on the display did not end\n";
    (void)!write(2, text, sizeof text - 1);
    _exit(3);
  });
  alarm(seconds);
}

}  // namespace vt
