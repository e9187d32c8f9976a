// PDF throughput, compressed and uncompressed: a curve of one million points
// through XMOVE and XDRAW, and one million short strokes straight through the
// device dispatcher.
#include "bench/common.h"
#include "output/dispatcher.h"

namespace {

void strokes(int fortran, bool compressed) {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kSegments = 1000000;
  vel::METAFL("PDF");
  if (!compressed) vel::PDFMOD("OFF", "COMP");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  // Short strokes scattered over the page, each its own path (move, draw),
  // as hatching, symbols and dashed curves give them.
  std::vector<vel::real> p(4 * kSegments);
  for (int i = 0; i < kSegments; ++i) {
    p[4 * i] = static_cast<vel::real>(rnd.next() * 2900);
    p[4 * i + 1] = static_cast<vel::real>(rnd.next() * 2000);
    p[4 * i + 2] = p[4 * i] + static_cast<vel::real>(rnd.next() * 60);
    p[4 * i + 3] = p[4 * i + 1] + static_cast<vel::real>(rnd.next() * 60);
  }
  const bench::Timer timer;
  for (int i = 0; i < kSegments; ++i) {
    vel::XJDRAW(p[4 * i], p[4 * i + 1], 3);
    vel::XJDRAW(p[4 * i + 2], p[4 * i + 3], 2);
  }
  vel::VELFIN();
  const double t = timer.wall(), cpu = timer.cpu();
  std::printf("pdf, %s (%s): %d separate strokes in %.3f s (%.3f s of CPU): %.2f (%.2f) million segments per "
              "second, file %.1f MB\n",
              compressed ? "compressed" : "uncompressed", bench::processName(fortran), kSegments, t, cpu,
              kSegments / t / 1e6, kSegments / cpu / 1e6, scratch.size("velumo.pdf") / 1e6);
  if (!compressed) vel::PDFMOD("ON", "COMP");
}

}  // namespace

extern "C" void velbench_run(int fortran) {
  constexpr long kPoints = 1000000;
  for (bool compressed : {true, false}) {
    const bench::CurveRun c = bench::drawCurve("PDF", kPoints, compressed);
    std::printf("pdf, %s (%s): curve of %ld points in %.3f s to the end of VELFIN (%.3f s of CPU): %.2f (%.2f) "
                "million segments per second, file %.2f MB\n",
                compressed ? "compressed" : "uncompressed", bench::processName(fortran), kPoints, c.whole, c.wholeCpu,
                (kPoints - 1) / c.whole / 1e6, (kPoints - 1) / c.wholeCpu / 1e6, c.bytes / 1e6);
  }
  strokes(fortran, true);
  strokes(fortran, false);
}
