// Writes a PostScript file of one million random segments through LINE and
// prints segments per second and the file size.
#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/polyline.h"

int main() {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kSegments = 1000000;
  vel::METAFL("PS");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  double t0 = bench::seconds();
  for (int i = 0; i < kSegments; ++i) {
    int x1 = static_cast<int>(rnd.next() * 2969), y1 = static_cast<int>(rnd.next() * 2099);
    int x2 = static_cast<int>(rnd.next() * 2969), y2 = static_cast<int>(rnd.next() * 2099);
    vel::LINE(x1, y1, x2, y2);
  }
  vel::VELFIN();
  double t = bench::seconds() - t0;
  std::printf("postscript: %d segments in %.3f s: %.2f million segments per second, file %.1f MB\n", kSegments, t,
              kSegments / t / 1e6, scratch.size("velumo.ps") / 1e6);
  return 0;
}
