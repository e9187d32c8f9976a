// The lower-case libraries' small complex font load (SCMPLX, called through
// libvelaf77_d) and an empty VELINI/VELFIN process of each of the four
// libraries, started as a program of its own, next to a program that links
// none of them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/common.h"
#include "velumo.h"

namespace {

// Mean wall time of one run of `program`, in milliseconds; -1 when a run did
// not end cleanly.
double processMillis(const std::string& program, int runs) {
  double total = 0;
  for (int i = 0; i < runs; ++i) {
    const bench::ProcessRun run = bench::runProcess(program);
    if (!run.ok) return -1;
    total += run.wall;
  }
  return total * 1000 / runs;
}

}  // namespace

int main() {
  // The empty plot programs lie beside this one.
  const std::string dir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  bench::Scratch scratch;

  METAFL("PS", 2);
  VELINI();
  ERRMOD("PROTOCOL", "OFF", 8, 3);
  constexpr int kLoads = 100000;
  scmplx();
  double t0 = bench::seconds();
  for (int i = 0; i < kLoads; ++i) scmplx();
  double t = bench::seconds() - t0;
  VELFIN();
  std::printf("libraries: SCMPLX (libvelaf77_d) %8.2f microseconds per load\n", t * 1e6 / kLoads);

  constexpr int kRuns = 50;
  for (const char* lib : {"none", "velaf90", "velaf90_d", "velaf77", "velaf77_d"}) {
    double ms = processMillis(dir + "/bench_empty_" + lib, kRuns);
    if (ms < 0) {
      std::printf("libraries: %-9s the empty plot program did not run\n", lib);
      return 1;
    }
    std::printf("libraries: %-9s empty VELINI/VELFIN process %8.2f ms\n", lib, ms);
  }
  return 0;
}
