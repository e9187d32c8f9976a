// Throughput of the map projections through the user-to-plot conversion,
// per projection family, and of the map file readers: points of the outline
// files and of the low-resolution coastline file decoded per second (the
// files of the source and build trees, when there).
#include <cmath>
#include <cstdio>
#include <string>

#include "axes/axis_services.h"
#include "common.h"
#include "control/defaults.h"
#include "control/level.h"
#include "control/velglb.h"
#include "maps/map_files.h"

using vel::real;
using vel::VELGLB;

namespace {

// Four million points per family. The coordinate loop below walks a 1000 by 1000 grid of
// longitudes and latitudes, so the grid is covered four times over.
constexpr int kPoints = 4000000;

// Sink for the file decoders. Each move, draw and point call adds its coordinates to sum and
// counts one in n, and n over the elapsed time gives the points per second that readers prints.
// polygon answers true whatever its arguments.
struct Counter {
  double sum = 0;
  long long n = 0;
  void move(real a, real b) { sum += a + b, ++n; }
  void draw(real a, real b) { sum += a - b, ++n; }
  bool polygon(int, int) { return true; }
  void point(real a, real b, bool) { sum += a + b, ++n; }
};

void projections() {
  struct Family {
    const char* name;
    int code;
  };
  // Each code is stored in projectionCode in turn, and the name is only the label printed beside
  // its rate.
  const Family families[] = {{"MERC (cylindrical)", 1}, {"AITO (pseudo-cylindrical)", 11}, {"CONF (conical)", 20},
                             {"ORTH (azimuthal)", 31}, {"MYPR (no routine)", 100}};
  for (const Family& f : families) {
    VELGLB.projectionCode = f.code;
    // The two standard parallels, 67.5 and 42.5 degrees, are stored in radians.
    VELGLB.standardParallels[0] = static_cast<real>(VELGLB.degreesToRadians * 67.5);
    VELGLB.standardParallels[1] = static_cast<real>(VELGLB.degreesToRadians * 42.5);
    VELGLB.conicSetupState = 0;
    VELGLB.projectionCentre[0] = 10;
    VELGLB.projectionCentre[1] = 50;
    bench::Random r;
    double sum = 0;
    const double t0 = bench::seconds();
    for (int i = 0; i < kPoints; ++i) {
      real xp, yp;
      // For example, i = 250500 gives longitude -170 + 340 * 0.5 = 0 and latitude -80 + 160 * 0.25
      // = -40.
      const real lon = static_cast<real>(-170 + 340 * (i % 1000) / 1000.0);
      const real lat = static_cast<real>(-80 + 160 * ((i / 1000) % 1000) / 1000.0);
      vel::QQPOS2(lon, lat, xp, yp);
      sum += xp + yp;
    }
    const double t = bench::seconds() - t0;
    // Only the sign of sum is printed, which keeps every QQPOS2 result in use.
    std::printf("QQPOS2 %-26s %8.1f million points/s   (%g)\n", f.name, kPoints / t / 1e6, sum > 0 ? 1.0 : 0.0);
  }
}

// The outline files come from the source tree and the coastline file from the build tree, and any
// file that fails to open is skipped.
void readers(const std::string& source, const std::string& build) {
  for (int n : {5, 6}) {
    const std::string path = source + "/maps/data/map" + std::to_string(n) + ".dat";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) continue;
    Counter c;
    const double t0 = bench::seconds();
    // Twenty passes over the same file, rewound each time so that a new FileSource starts at its
    // first byte. c keeps counting across all passes, so the rate covers all twenty.
    for (int k = 0; k < 20; ++k) {
      std::rewind(f);
      vel::FileSource src(f);
      vel::decodePenOutline(src, c);
    }
    const double t = bench::seconds() - t0;
    std::fclose(f);
    std::printf("outline file map%d.dat decoded   %8.1f million points/s\n", n, c.n / t / 1e6);
  }
  const std::string path = build + "/map/gshhs_l.b";
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    Counter c;
    const double t0 = bench::seconds();
    for (int k = 0; k < 20; ++k) {
      std::rewind(f);
      vel::FileSource src(f);
      vel::decodeCoastline(src, true, c);
    }
    const double t = bench::seconds() - t0;
    std::fclose(f);
    std::printf("coastline file gshhs_l.b decoded %8.1f million points/s\n", c.n / t / 1e6);
  }
}

}  // namespace

// The source directory is argv[1] (default ".") and the build directory argv[2] (default "build").
// The axis globals are set after DEFVAR and RESALL, before any projection is timed.
int main(int argc, char** argv) {
  vel::JQQLEV(0, 0, "BENCH");
  vel::DEFVAR();
  vel::RESALL();
  VELGLB.axisSystemKind = 2;
  VELGLB.axisScaleY = 300;
  VELGLB.mappingOriginX = 1500;
  VELGLB.mappingOriginY = 1000;
  VELGLB.axisStartX = -180;
  VELGLB.axisEndX = 180;
  projections();
  readers(argc > 1 ? argv[1] : ".", argc > 2 ? argv[2] : "build");
  return 0;
}
