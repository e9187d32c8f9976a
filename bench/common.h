// Helpers of the benchmark programs: a scratch directory, a clock, a started
// process and a curve.
//
// Every benchmark defines velbench_run. It is built twice: with main.cpp as a
// C++ program, and with fortran_main.f90 as a gfortran-linked program, whose
// runtime loads libquadmath (which once made every printf call slow).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/plot.h"
#include "control/types.h"
#include "control/velglb.h"
#include "draw/line_routines.h"
#include "output/pdf.h"

extern char** environ;

namespace vel {
extern const bool kFortran77 = false;
}

// fortran is 1 when called from the gfortran-linked program.
extern "C" void velbench_run(int fortran);

namespace bench {

inline const char* processName(int fortran) { return fortran ? "gfortran process" : "C++ process"; }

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

// Processor time of the process: on a busy machine a steadier measure than
// the wall clock.
inline double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and processor time of a stretch of work.
struct Timer {
  double wall0 = seconds(), cpu0 = cpuSeconds();
  double wall() const { return seconds() - wall0; }
  double cpu() const { return cpuSeconds() - cpu0; }
};

// One run of a program with no arguments and its output discarded: whether
// it ended cleanly (exit status 0), its wall time and its processor time
// (user and system), in seconds.
struct ProcessRun {
  bool ok;
  double wall, cpu;
};

inline ProcessRun runProcess(const std::string& program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const double t0 = seconds();
  pid_t pid;
  int status = 0;
  const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
  rusage usage{};
  if (started) wait4(pid, &status, 0, &usage);
  const double wall = seconds() - t0;
  posix_spawn_file_actions_destroy(&actions);
  const auto time = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return {started && WIFEXITED(status) && WEXITSTATUS(status) == 0, wall, time(usage.ru_utime) + time(usage.ru_stime)};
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

struct CurveRun {
  double drawing, drawingCpu;  // seconds of the XMOVE/XDRAW calls
  double whole, wholeCpu;      // seconds from VELINI to the end of VELFIN
  double bytes;                // size of the plot file
};

// A curve of n points across the page, through XMOVE and XDRAW, in the plot
// file of the device keyword ("PS", "PDF", "GKSM"): a wave with noise, as
// measured data gives it.
inline CurveRun drawCurve(const char* device, long n, bool compressed = true) {
  Scratch scratch;
  Random rnd;
  vel::METAFL(device);
  vel::PDFMOD(compressed ? "ON" : "OFF", "COMP");
  // The curve's points first, so that only the library is timed.
  std::vector<vel::real> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    xs[static_cast<size_t>(i)] = static_cast<vel::real>(100 + 2700 * t);
    ys[static_cast<size_t>(i)] = static_cast<vel::real>(i == 0 ? 1050 : 1050 + 700 * std::sin(t * 60) + 100 * (rnd.next() - 0.5));
  }
  const Timer whole;
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  const Timer drawing;
  vel::XMOVE(xs[0], ys[0]);
  for (size_t i = 1; i < xs.size(); ++i) vel::XDRAW(xs[i], ys[i]);
  const double drawn = drawing.wall(), drawnCpu = drawing.cpu();
  vel::VELFIN();
  const std::string ext = device[1] == 'D' ? "pdf" : (device[0] == 'P' ? "ps" : "met");
  vel::PDFMOD("ON", "COMP");
  return {drawn, drawnCpu, whole.wall(), whole.cpu(), static_cast<double>(scratch.size("velumo." + ext))};
}

}  // namespace bench
