// Whole-process times of small Fortran programs: (a) an empty program, (b)
// the same linked to each of the four libraries and calling nothing, (c) a
// framed axis system with labels into PostScript and (d) the same into a
// window under Xvfb. The programs run in turns, so that a slow moment of the
// machine falls on all of them; the medians and minima of the wall times
// are printed, with (b) to (d) against (a), and the median processor time
// (user and system) of each, which a busy machine disturbs less.
//
//   bench_startup [runs]     (default 200)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/unit/xvfb_support.h"

extern char** environ;

namespace {

double nowMillis() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double millis(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// One run of the program with its output discarded; the wall time in
// milliseconds, or -1 when it did not end cleanly, and the processor time.
double runOnce(const std::string& program, double& cpu) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const double t0 = nowMillis();
  pid_t pid;
  int status = 0;
  const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
  rusage usage{};
  if (started) wait4(pid, &status, 0, &usage);
  const double t = nowMillis() - t0;
  cpu = millis(usage.ru_utime) + millis(usage.ru_stime);
  posix_spawn_file_actions_destroy(&actions);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1;
}

struct Program {
  const char* label;
  std::string path;
  std::vector<double> times, cpuTimes;
  bool failed = false;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const std::string dir = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  std::vector<Program> programs = {
      {"(a) empty Fortran program", dir + "bench_startup_empty", {}, {}},
      {"(b) linked to libvelaf90", dir + "bench_startup_velaf90", {}, {}},
      {"(b) linked to libvelaf90_d", dir + "bench_startup_velaf90_d", {}, {}},
      {"(b) linked to libvelaf77", dir + "bench_startup_velaf77", {}, {}},
      {"(b) linked to libvelaf77_d", dir + "bench_startup_velaf77_d", {}, {}},
      {"(c) axis system into PostScript", dir + "bench_startup_postscript", {}, {}},
      {"(d) axis system into a window", dir + "bench_startup_window", {}, {}},
  };

  vt::watchdog(static_cast<unsigned>(600 + runs));
  vt::Xvfb server("1280x1024x24");
  if (!server.ok()) std::printf("startup: Xvfb did not start; (d) is left out\n");
  char tmpl[] = "/tmp/velumo-startup-XXXXXX";
  const std::string scratch = mkdtemp(tmpl);
  std::filesystem::current_path(scratch);

  for (int round = 0; round < runs; ++round) {
    for (Program& p : programs) {
      if (p.failed || (!server.ok() && p.path.ends_with("_window"))) continue;
      double cpu = 0;
      const double t = runOnce(p.path, cpu);
      if (t < 0) {
        p.failed = true;
      } else {
        p.times.push_back(t);
        p.cpuTimes.push_back(cpu);
      }
    }
  }
  std::filesystem::current_path("/");
  std::filesystem::remove_all(scratch);

  std::printf("startup: whole-process times of %d runs in turns, milliseconds\n", runs);
  std::printf("startup: %-33s %8s %8s %8s %8s\n", "program", "median", "min", "vs (a)", "cpu");
  const double base = programs[0].times.empty() ? 0 : median(programs[0].times);
  for (const Program& p : programs) {
    if (p.failed) {
      std::printf("startup: %-33s did not run cleanly\n", p.label);
    } else if (!p.times.empty()) {
      const double m = median(p.times);
      std::printf("startup: %-33s %8.2f %8.2f %+8.2f %8.2f\n", p.label, m,
                  *std::min_element(p.times.begin(), p.times.end()), m - base, median(p.cpuTimes));
    }
  }
  return 0;
}
