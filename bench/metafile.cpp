// Writes an own metafile of one million moves and draws straight through the
// device dispatcher and prints the points per second.
#include "bench/common.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "output/dispatcher.h"

int main() {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kPoints = 1000000;
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  double t0 = bench::seconds();
  for (int i = 0; i < kPoints; ++i) {
    vel::real x = static_cast<vel::real>(rnd.next() * 2969), y = static_cast<vel::real>(rnd.next() * 2099);
    vel::XJDRAW(x, y, (i % 2) ? 2 : 3);
  }
  vel::VELFIN();
  double t = bench::seconds() - t0;
  std::printf("metafile: %d points in %.3f s: %.2f million points per second, file %.1f MB\n", kPoints, t,
              kPoints / t / 1e6, scratch.size("velumo.met") / 1e6);
  return 0;
}
