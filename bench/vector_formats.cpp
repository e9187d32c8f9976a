// Writes SVG, CGM and WMF files of random connected segments through the
// device dispatcher (a move every 100 points, as the stroker sends them) and
// prints segments per second and the file size of each writer.
#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "output/dispatcher.h"

namespace {

void run(const char* device, const char* file, int segments) {
  bench::Scratch scratch;
  bench::Random rnd;
  vel::METAFL(device);
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  double t0 = bench::seconds();
  for (int i = 0; i < segments; ++i) {
    const auto x = static_cast<vel::real>(rnd.next() * 2969), y = static_cast<vel::real>(rnd.next() * 2099);
    vel::XJDRAW(x, y, i % 100 == 0 ? 3 : 2);
  }
  vel::VELFIN();
  double t = bench::seconds() - t0;
  std::printf("%-4s %d segments in %.3f s: %.2f million segments per second, file %.1f MB\n", device, segments, t,
              segments / t / 1e6, scratch.size(file) / 1e6);
}

}  // namespace

int main() {
  run("SVG", "velumo.svg", 2000000);
  run("CGM", "velumo.cgm", 5000000);
  run("WMF", "velumo.wmf", 5000000);
  return 0;
}
