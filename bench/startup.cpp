// Whole-process times of small Fortran programs: (a) an empty program, (b)
// the same linked to each of the four libraries and calling nothing, (c) a
// framed axis system with labels into PostScript and (d) the same into a
// window under Xvfb. The programs run in turns, so that a slow moment of the
// machine falls on all of them; the medians and minima of the wall times
// are printed, with (b) to (d) against (a), and the median processor time
// (user and system) of each, which a busy machine disturbs less.
//
//   bench_startup [runs]     (default 200)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common.h"
#include "tests/unit/xvfb_support.h"

namespace {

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
  {
    const bench::Scratch scratch;
    for (int round = 0; round < runs; ++round) {
      for (Program& p : programs) {
        if (p.failed || (!server.ok() && p.path.ends_with("_window"))) continue;
        const bench::ProcessRun run = bench::runProcess(p.path);
        if (!run.ok) {
          p.failed = true;
        } else {
          p.times.push_back(run.wall * 1e3);
          p.cpuTimes.push_back(run.cpu * 1e3);
        }
      }
    }
  }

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
