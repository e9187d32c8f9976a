// Throughput of the Tektronix, HP-GL, printer-language and Java writers.
// TEKT: draws of a random walk with short steps straight into the dispatcher
// (each draw is 1 to 4 address bytes). The others: random segments through
// LINE, a move and a draw each.
#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "output/dispatcher.h"

namespace {

void tektronix() {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kDraws = 20000000;
  vel::METAFL("TEKT");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  double x = 1500, y = 1000;
  vel::XJDRAW(static_cast<vel::real>(x), static_cast<vel::real>(y), 3);
  double t0 = bench::seconds();
  for (int i = 0; i < kDraws; ++i) {
    x += (rnd.next() - 0.5) * 40;
    y += (rnd.next() - 0.5) * 40;
    if (x < 0 || x > 2969) x = 1500;
    if (y < 0 || y > 2099) y = 1000;
    vel::XJDRAW(static_cast<vel::real>(x), static_cast<vel::real>(y), 2);
  }
  vel::VELFIN();
  double t = bench::seconds() - t0;
  std::printf("tektronix: %d draws in %.3f s: %.2f million draws per second, %.2f bytes a draw\n", kDraws, t,
              kDraws / t / 1e6, static_cast<double>(scratch.size("velumo.tek")) / kDraws);
}

void segments(const char* device, const char* file, const char* what) {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kSegments = 2000000;
  vel::METAFL(device);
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
  std::printf("%s: %d %s in %.3f s: %.2f million %s per second, file %.1f MB\n", device, kSegments, what, t,
              kSegments / t / 1e6, what, scratch.size(file) / 1e6);
}

}  // namespace

int main() {
  tektronix();
  segments("HPGL", "velumo.hpg", "segments");
  segments("KYOC", "velumo.kyo", "segments");
  segments("JAVA", "velumo.java", "lines");
  return 0;
}
