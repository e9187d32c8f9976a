// Lines and outlines on maps: CURVMP points per second into the own
// metafile, outline points of MAP("ALL", "ALL") and coastline points of
// WORLD with GSHL read, projected and written per second (also on a Hammer
// map cut open at 90 degrees west and on an orthographic one, where lines
// are cut at the seam or the horizon), the time of SHDMAP("ALL") shading
// every country on such maps, and the whole
// process of a WORLD map with the default source into compressed PDF (start
// to exit, median of 20 runs of bench_world_plot). Arguments: the source
// tree and the build tree (for the map files the build makes).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/warnings.h"
#include "draw/pattern.h"
#include "maps/map_axes.h"
#include "maps/map_data.h"
#include "maps/map_lines.h"
#include "maps/projection_settings.h"

using vel::real;
using vel::VELGLB;

extern char** environ;

namespace {

// Counts the points that reach the dispatcher.
long long plotted() { return static_cast<long long>(VELGLB.vectorCount); }

void begin(const char* device, const char* projection) {
  vel::METAFL(device);
  vel::VELINI();
  vel::ERRMOD("PROTOCOL", "OFF");
  vel::ERRMOD("ALL", "OFF");
  vel::PROJCT(projection);
  if (projection[0] == 'H') {
    vel::grafmpOfValues(0, 180, 0, 60, -90, 90, -90, 30);  // central meridian 90
  } else if (projection[0] == 'O') {
    vel::MAPPOL(-150, 40);
    vel::grafmpOfValues(-180, 180, -180, 60, -90, 90, -90, 30);
  } else {
    vel::grafmpOfValues(-180, 180, -180, 60, -80, 80, -80, 20);
  }
}

void curves() {
  constexpr int kN = 2000000;
  std::vector<real> x(kN), y(kN);
  for (int i = 0; i < kN; ++i) {
    x[i] = static_cast<real>(-170 + 340.0 * (i % 10000) / 10000);
    y[i] = static_cast<real>(-60 + 120.0 * ((i / 10000) % 200) / 200);
  }
  for (const char* mode : {"STRA", "INTE"}) {
    bench::Scratch scratch;
    begin("GKSM", "MERC");
    vel::MAPMOD(mode);
    int n = mode[0] == 'S' ? kN : kN / 20;
    const double t0 = bench::seconds();
    vel::CURVMP(x.data(), y.data(), n);
    vel::ENDGRF();
    vel::VELFIN();
    const double t = bench::seconds() - t0;
    std::printf("CURVMP %s on MERC into the own metafile  %8.2f million points/s\n", mode, n / t / 1e6);
  }
}

void outlines() {
  {
    bench::Scratch scratch;
    begin("GKSM", "CYLI");
    const long long v0 = plotted();
    const double t0 = bench::seconds();
    for (int k = 0; k < 5; ++k) vel::MAP("ALL", "ALL");
    const double t = bench::seconds() - t0;
    const long long points = plotted() - v0;
    vel::ENDGRF();
    vel::VELFIN();
    std::printf("MAP ALL ALL on CYLI into the own metafile %8.2f million points/s (%lld points)\n", points / t / 1e6,
                points / 5);
  }
  for (const char* projection : {"CYLI", "HAMM", "ORTH"}) {
    bench::Scratch scratch;
    begin("GKSM", projection);
    vel::MAPBAS("GSHL");
    const long long v0 = plotted();
    const double t0 = bench::seconds();
    for (int k = 0; k < 5; ++k) vel::WORLD();
    const double t = bench::seconds() - t0;
    const long long points = plotted() - v0;
    vel::ENDGRF();
    vel::VELFIN();
    if (points == 0) {
      std::printf("WORLD GSHL: no map/gshhs_l.b in the build tree\n");
      break;
    }
    std::printf("WORLD GSHL on %s into the own metafile  %8.2f million points/s (%lld points)\n", projection,
                points / t / 1e6, points / 5);
  }
  for (const char* projection : {"CYLI", "HAMM", "ORTH"}) {
    bench::Scratch scratch;
    begin("GKSM", projection);
    vel::SHDPAT(16);
    const double t0 = bench::seconds();
    for (int k = 0; k < 5; ++k) vel::SHDMAP("ALL");
    const double t = bench::seconds() - t0;
    vel::ENDGRF();
    vel::VELFIN();
    std::printf("SHDMAP ALL solid on %s into the own metafile %8.2f ms per map\n", projection, t / 5 * 1000);
  }
}

// Median wall time of one run of `program`, in milliseconds.
double processMillis(const std::string& program, int runs) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid;
    const double t0 = bench::seconds();
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    t.push_back((bench::seconds() - t0) * 1000);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string source = std::filesystem::absolute(argc > 1 ? argv[1] : ".").string();
  const std::string build = std::filesystem::absolute(argc > 2 ? argv[2] : "build").string();
  const std::string self = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  // An installation directory of the map files as they are installed: those
  // the build makes (the coastlines, and the country files with the lakes
  // cut out), and the others of the source tree.
  char tmpl[] = "/tmp/velumo-bench-map-XXXXXX";
  const std::string home = mkdtemp(tmpl);
  namespace fs = std::filesystem;
  fs::create_directories(home + "/map");
  for (const std::string& dir : {build + "/map", source + "/maps/data"}) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string link = home + "/map/" + e.path().filename().string();
      if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(e.path(), link);
    }
  }
  setenv("VELUMO", home.c_str(), 1);

  curves();
  outlines();
  const double ms = processMillis(self + "/bench_world_plot", 20);
  if (ms < 0) {
    std::printf("WORLD process: bench_world_plot did not run\n");
  } else {
    std::printf("WORLD VELU on CYLI into compressed PDF, whole process %8.2f ms (median of 20)\n", ms);
  }
  fs::remove_all(home);
  return 0;
}
