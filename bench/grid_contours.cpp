// Speed of contours on grids, each case as a whole process: z = sin x cos y
// over [-2pi, 2pi]^2 on 2000 x 2000 nodes, 20 contour lines (CONTUR) and 20
// filled bands in cell mode (CONSHD), into PDF and into PNG, the bands also
// into PostScript; and the same bands over the globe on a Mollweide map,
// 1441 x 721 nodes a quarter degree apart, whose cells the vector formats
// collect into one area per band. Without an argument the program starts itself five times
// per case and times each process from start to exit (the median, steadier
// than the best on a busy machine, and the ratio of filled bands into a
// vector file to the PNG); with a case name it runs that case. The bands
// once more on polar axes (2000 x 2000 nodes over the disc), whose cells
// are sectors of rings, into PDF, PostScript, PNG and SVG.
//
// Then filled bands on a map, with and without the user transformation
// (TRFSHF(0, 2)), in every vector format and PNG: a grid of 3 x 16 nodes
// whose cells reach far beyond a map of 0.1 degrees square, with values and
// 251 levels that include NaN, the infinities and +-1e38 (the cells across
// the extremes are filled in up to 2000 x 2000 sub-cells each), and the same
// grid with ordinary values. Each case runs once as a process: wall seconds
// and the bytes of the file.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes/polar.h"
#include "bench/common.h"
#include "contour/filled_grid.h"
#include "contour/grid_contours.h"
#include "control/page.h"
#include "draw/transform.h"
#include "maps/map_axes.h"
#include "maps/projection_settings.h"

extern char** environ;

namespace {

constexpr int kNodes = 2000;
constexpr int kRuns = 5;

// "map-FORMAT-extreme|normal-plain|shifted"
void runMapCase(const std::string& name) {
  const size_t a = name.find('-', 4), b = name.find('-', a + 1);
  const std::string format = name.substr(4, a - 4), data = name.substr(a + 1, b - a - 1);
  const bool shifted = name.substr(b + 1) == "shifted";
  const double special[] = {1e38, -1e38, NAN, INFINITY, -INFINITY, 0, 1, 2, 0.5, -1e30};
  const double levelSpecial[] = {1e38, -1e38, NAN, INFINITY, 0, 1, 2, 0.5, -1e30, 3};
  vel::real x[3], y[16], z[48], lev[251];
  for (int i = 0; i < 3; ++i) x[i] = static_cast<vel::real>(i);
  for (int j = 0; j < 16; ++j) y[j] = static_cast<vel::real>(j);
  for (int k = 0; k < 48; ++k)
    z[k] = static_cast<vel::real>(data == "extreme" ? special[(k * 7) % 10] : std::sin(k * 0.3));
  for (int k = 0; k < 251; ++k)
    lev[k] = static_cast<vel::real>(data == "extreme" && k % 25 == 3 ? levelSpecial[(k / 25) % 10] : -1 + 2.0 * k / 250);
  if (data == "extreme") {
    lev[0] = static_cast<vel::real>(-1e38);
    lev[250] = static_cast<vel::real>(1e38);
  }
  vel::METAFL(format.c_str());
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::VELGLB.warningsOn = 0;
  vel::real xa = 0, xe = static_cast<vel::real>(0.1), xo = 0, xs = static_cast<vel::real>(0.05);
  vel::real ya = xa, ye = xe, yo = xo, ys = xs;
  vel::GRAFMP(xa, xe, xo, xs, ya, ye, yo, ys);
  if (shifted) vel::TRFSHF(0, 2);
  vel::CONSHD(x, 3, y, 16, z, lev, 251);
  vel::VELFIN();
}

void runCase(const std::string& name) {
  if (name.rfind("map-", 0) == 0) {
    runMapCase(name);
    return;
  }
  const bool pdf = name.find("pdf") != std::string::npos;
  const bool ps = name.find("-ps") != std::string::npos;
  const bool bands = name.find("bands") != std::string::npos;
  const bool globe = name.rfind("moll-", 0) == 0;
  // On polar axes: radii 0..1, angles round the circle, the same waves.
  const bool polar = name.rfind("polar-", 0) == 0;
  const double pi = 3.14159265358979;
  const int nx = globe ? 1441 : kNodes, ny = globe ? 721 : kNodes;
  std::vector<vel::real> x(nx), y(ny), z(static_cast<size_t>(nx) * ny);
  for (int i = 0; i < nx; ++i)
    x[i] = static_cast<vel::real>(globe ? -180 + 0.25 * i : (polar ? 1.0 * i / (nx - 1) : -2 * pi + 4 * pi * i / (nx - 1)));
  for (int j = 0; j < ny; ++j)
    y[j] = static_cast<vel::real>(globe ? -90 + 0.25 * j : (polar ? 2 * pi * j / (ny - 1) : -2 * pi + 4 * pi * j / (ny - 1)));
  // Over the globe two waves round it, one from pole to pole; on polar
  // axes four waves out from the pole, two round it.
  const double k = globe ? pi / 90 : 1;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      z[static_cast<size_t>(i) + static_cast<size_t>(j) * nx] = static_cast<vel::real>(
          polar ? std::sin(8 * pi * x[i]) * std::cos(2 * y[j]) : std::sin(k * x[i]) * std::cos(k * y[j]));
  std::vector<vel::real> levels(20);
  for (int l = 0; l < 20; ++l) levels[l] = static_cast<vel::real>(-1 + 2 * (l + 0.5) / 20);
  vel::METAFL(pdf ? "PDF" : (ps ? "PS" : (name.find("-svg") != std::string::npos ? "SVG" : "PNG")));
  vel::SETPAG("DA4L");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  if (polar) {
    vel::AXSPOS(685, 1850);
    vel::AXSLEN(1600, 1600);
    vel::real xe = 1, xo = 0, xs = static_cast<vel::real>(0.25), yo = 0, ys = 30;
    vel::POLAR(xe, xo, xs, yo, ys);
  } else if (globe) {
    vel::AXSPOS(300, 1750);
    vel::AXSLEN(2400, 1050);
    vel::PROJCT("MOLL");
    vel::real xa = -180, xe = 180, xo = -180, xs = 90, ya = -90, ye = 90, yo = -90, ys = 30;
    vel::GRAFMP(xa, xe, xo, xs, ya, ye, yo, ys);
  } else {
    vel::AXSPOS(450, 1900);
    vel::AXSLEN(1800, 1800);
    vel::grafOfValues(-7, 7, -6, 2, -7, 7, -6, 2);
  }
  if (bands) {
    vel::CONSHD(x.data(), nx, y.data(), ny, z.data(), levels.data(), 20);
  } else {
    for (vel::real l : levels) vel::CONTUR(x.data(), nx, y.data(), ny, z.data(), l);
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
  double bandsPng = 0, mollPng = 0, polarPng = 0;
  std::vector<std::pair<const char*, double>> bands, moll, polar;
  for (const char* name :
       {"lines-pdf", "lines-png", "bands-pdf", "bands-ps", "bands-png", "moll-bands-pdf", "moll-bands-ps", "moll-bands-png",
        "bands-svg", "polar-bands-pdf", "polar-bands-ps", "polar-bands-png", "polar-bands-svg"}) {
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
    if (std::string(name) == "moll-bands-png") mollPng = p;
    else if (std::string(name).rfind("moll-bands", 0) == 0) moll.emplace_back(name, p);
    if (std::string(name) == "polar-bands-png") polarPng = p;
    else if (std::string(name).rfind("polar-bands", 0) == 0) polar.emplace_back(name, p);
  }
  for (const auto& [name, p] : bands)
    if (bandsPng > 0) std::printf("  %s / bands-png: %.2f (processor)\n", name, p / bandsPng);
  for (const auto& [name, p] : moll)
    if (mollPng > 0) std::printf("  %s / moll-bands-png: %.2f (processor)\n", name, p / mollPng);
  for (const auto& [name, p] : polar)
    if (polarPng > 0) std::printf("  %s / polar-bands-png: %.2f (processor)\n", name, p / polarPng);

  std::printf("CONSHD of 3 x 16 nodes on a map of 0.1 degrees, 251 levels, without and with TRFSHF(0, 2):\n");
  for (const char* data : {"extreme", "normal"}) {
    for (const char* format : {"PS", "PDF", "SVG", "WMF", "CGM", "HPGL", "GKSM", "PNG"}) {
      std::printf("  %-8s %-5s", data, format);
      for (const char* shift : {"plain", "shifted"}) {
        for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove(entry.path());
        const std::string name = std::string("map-") + format + "-" + data + "-" + shift;
        char* args[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(name.c_str()), nullptr};
        const double start = bench::seconds();
        pid_t pid;
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) return 1;
        int status = 0;
        waitpid(pid, &status, 0);
        const double wall = bench::seconds() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(".")) bytes += entry.file_size();
        std::printf("  %s %7.3f s %11ju bytes", shift, wall, bytes);
      }
      std::printf("\n");
    }
  }
  return 0;
}
