// Replays an own metafile and a CGM file of two million points each with
// INCFIL and prints the replayed points per second. The replay goes to the
// virtual raster without a file, so that reading the file is what is timed.
#include <algorithm>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "output/dispatcher.h"
#include "output/include_file.h"

namespace {

constexpr int kPoints = 2000000;

// A random walk of short segments, in polylines of 50 points.
void writeFile(const char* device, const char* name) {
  bench::Random rnd;
  vel::METAFL(device);
  vel::SETFIL(name);
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  double x = 1500, y = 1000;
  for (int i = 0; i < kPoints; ++i) {
    x = std::min(2900.0, std::max(50.0, x + 20 * (rnd.next() - 0.5)));
    y = std::min(2050.0, std::max(50.0, y + 20 * (rnd.next() - 0.5)));
    vel::XJDRAW(static_cast<vel::real>(x), static_cast<vel::real>(y), i % 50 == 0 ? 3 : 2);
  }
  vel::VELFIN();
}

void replay(const char* label, const char* name) {
  vel::METAFL("VIRT");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  const int before = vel::VELGLB.vectorCount;
  const double t0 = bench::seconds();
  vel::INCFIL(name);
  const double t = bench::seconds() - t0;
  const int points = vel::VELGLB.vectorCount - before;
  vel::VELFIN();
  std::printf("%s: %d points replayed in %.3f s: %.2f million points per second\n", label, points, t,
              points / t / 1e6);
}

}  // namespace

int main() {
  bench::Scratch scratch;
  writeFile("GKSM", "walk.met");
  writeFile("CGM", "walk.cgm");
  std::printf("files: metafile %.1f MB, CGM %.1f MB\n", scratch.size("walk.met") / 1e6, scratch.size("walk.cgm") / 1e6);
  replay("metafile", "walk.met");
  replay("CGM", "walk.cgm");
  return 0;
}
