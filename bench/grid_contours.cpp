// Speed of contours on grids, each case as a whole process: z = sin x cos y
// over [-2pi, 2pi]^2 on 2000 x 2000 nodes, 20 contour lines (CONTUR) and 20
// filled bands in cell mode (CONSHD), into PDF and into PNG, the bands also
// into PostScript. Without an argument the program starts itself five times
// per case and times each process from start to exit (the median, steadier
// than the best on a busy machine, and the ratio of filled bands into a
// vector file to the PNG); with a case name it runs that case.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "bench/common.h"
#include "contour/filled_grid.h"
#include "contour/grid_contours.h"
#include "control/page.h"

extern char** environ;

namespace {

constexpr int kNodes = 2000;
constexpr int kRuns = 5;

void runCase(const std::string& name) {
  const bool pdf = name.find("pdf") != std::string::npos;
  const bool ps = name.find("-ps") != std::string::npos;
  const bool bands = name.find("bands") != std::string::npos;
  const double pi = 3.14159265358979;
  std::vector<vel::real> x(kNodes), y(kNodes), z(static_cast<size_t>(kNodes) * kNodes);
  for (int i = 0; i < kNodes; ++i) x[i] = y[i] = static_cast<vel::real>(-2 * pi + 4 * pi * i / (kNodes - 1));
  for (int j = 0; j < kNodes; ++j)
    for (int i = 0; i < kNodes; ++i)
      z[static_cast<size_t>(i) + static_cast<size_t>(j) * kNodes] = static_cast<vel::real>(std::sin(x[i]) * std::cos(y[j]));
  std::vector<vel::real> levels(20);
  for (int k = 0; k < 20; ++k) levels[k] = static_cast<vel::real>(-1 + 2 * (k + 0.5) / 20);
  vel::METAFL(pdf ? "PDF" : (ps ? "PS" : "PNG"));
  vel::SETPAG("DA4L");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::AXSPOS(450, 1900);
  vel::AXSLEN(1800, 1800);
  vel::grafOfValues(-7, 7, -6, 2, -7, 7, -6, 2);
  if (bands) {
    vel::CONSHD(x.data(), kNodes, y.data(), kNodes, z.data(), levels.data(), 20);
  } else {
    for (vel::real l : levels) vel::CONTUR(x.data(), kNodes, y.data(), kNodes, z.data(), l);
  }
  vel::VELFIN();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    runCase(argv[1]);
    return 0;
  }
  bench::Scratch scratch;
  std::printf("z = sin x cos y, %d x %d nodes, 20 levels, whole process:\n", kNodes, kNodes);
  double bandsPng = 0;
  std::vector<std::pair<const char*, double>> bands;
  for (const char* name : {"lines-pdf", "lines-png", "bands-pdf", "bands-ps", "bands-png"}) {
    std::vector<double> wall, cpu;
    for (int run = 0; run < kRuns; ++run) {
      char* args[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(name), nullptr};
      const double start = bench::seconds();
      pid_t pid;
      if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) return 1;
      int status = 0;
      rusage usage{};
      wait4(pid, &status, 0, &usage);
      wall.push_back(bench::seconds() - start);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
      cpu.push_back(static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6);
    }
    auto median = [](std::vector<double>& v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    const double w = median(wall), p = median(cpu);
    std::printf("  %-10s %6.3f s wall, %6.3f s processor (medians of %d)\n", name, w, p, kRuns);
    if (std::string(name) == "bands-png")
      bandsPng = p;
    else if (std::string(name).rfind("bands", 0) == 0)
      bands.emplace_back(name, p);
  }
  for (const auto& [name, p] : bands)
    if (bandsPng > 0) std::printf("  %s / bands-png: %.2f (processor)\n", name, p / bandsPng);
  return 0;
}
