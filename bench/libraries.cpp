// The lower-case libraries' small complex font load (SCMPLX, called through
// libvelaf77_d) and an empty VELINI/VELFIN process of each of the four
// libraries, started as a program of its own, next to a program that links
// none of them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/common.h"
#include "velumo.h"

extern char** environ;

namespace {

// Mean wall time of one run of `program`, in milliseconds.
double processMillis(const std::string& program, int runs) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  double t0 = bench::seconds();
  for (int i = 0; i < runs; ++i) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return (bench::seconds() - t0) * 1000 / runs;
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
