// A colour matrix of z = sin x cos y over [-2 pi, 2 pi]^2, 1000 by 1000
// values (10^6 colour rectangles), painted by CRVMAT into a PNG and into a
// PDF file. Each format runs in a process of its own, started from here with
// an argument vector, and is timed as a whole process (start, plot, file
// written, exit), with its processor time beside.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "axes/graf.h"
#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/colour_bar.h"
#include "graf3d/colour_plots.h"

extern char** environ;

namespace {

using vel::real;

constexpr int kN = 1000;

void plot(const char* format) {
  bench::Scratch scratch;
  std::vector<real> z(static_cast<size_t>(kN) * kN);
  const double pi = 3.14159265358979323846, h = 4 * pi / (kN - 1);
  for (int j = 0; j < kN; ++j)
    for (int i = 0; i < kN; ++i)
      z[static_cast<size_t>(i) + static_cast<size_t>(j) * kN] =
          static_cast<real>(std::sin(-2 * pi + i * h) * std::cos(-2 * pi + j * h));
  vel::METAFL(format);
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::AUTRES(kN, kN);
  const real a = static_cast<real>(-2 * pi), e = static_cast<real>(2 * pi);
  vel::graf3OfValues(a, e, a, static_cast<real>(pi), a, e, a, static_cast<real>(pi), -1, 1, -1, static_cast<real>(0.5));
  const double t0 = bench::seconds();
  vel::CRVMAT(z.data(), kN, kN, 1, 1);
  const double t1 = bench::seconds();
  vel::ENDGRF();
  vel::VELFIN();
  const double t2 = bench::seconds();
  std::string name = std::string("velumo.") + (std::strcmp(format, "PNG") == 0 ? "png" : "pdf");
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::printf("  %s: CRVMAT %.3f s, file written %.3f s (%ju bytes)\n", format, t1 - t0, t2 - t1, scratch.size(name));
}

// Runs this program again for one format; wall and processor seconds.
void timeProcess(const char* self, const char* format) {
  const double t0 = bench::seconds();
  char* argv[] = {const_cast<char*>(self), const_cast<char*>(format), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) {
    std::printf("cannot start %s\n", self);
    return;
  }
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  const double wall = bench::seconds() - t0;
  const double cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                     static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
  std::printf("CRVMAT %d x %d into %s, whole process: %.3f s wall, %.3f s processor\n", kN, kN, format, wall, cpu);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    plot(argv[1]);
    return 0;
  }
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 1;
  for (const char* format : {"PNG", "PDF"}) timeProcess(self, format);
  return 0;
}
