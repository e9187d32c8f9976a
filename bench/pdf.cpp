// Writes a PDF of one million line segments straight through the device
// dispatcher, compressed and uncompressed, and prints the segments per second
// and the file sizes.
#include <cmath>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "output/dispatcher.h"
#include "output/pdf.h"

namespace {

void run(bool compressed) {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kSegments = 1000000;
  vel::METAFL("PDF");
  if (!compressed) vel::PDFMOD("OFF", "COMP");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  double t0 = bench::seconds();
  // Short strokes scattered over the page, each its own path (move, draw),
  // as hatching, symbols and dashed curves give them.
  for (int i = 0; i < kSegments; ++i) {
    vel::real x = static_cast<vel::real>(rnd.next() * 2900), y = static_cast<vel::real>(rnd.next() * 2000);
    vel::XJDRAW(x, y, 3);
    vel::XJDRAW(x + static_cast<vel::real>(rnd.next() * 60), y + static_cast<vel::real>(rnd.next() * 60), 2);
  }
  vel::VELFIN();
  double t = bench::seconds() - t0;
  std::printf("pdf, %s: %d segments in %.3f s: %.2f million segments per second, file %.1f MB\n",
              compressed ? "compressed" : "uncompressed", kSegments, t, kSegments / t / 1e6,
              scratch.size("velumo.pdf") / 1e6);
  if (!compressed) vel::PDFMOD("ON", "COMP");
}

}  // namespace

int main() {
  run(true);
  run(false);
  return 0;
}
