// Own metafile throughput: a curve of one million points through XMOVE and
// XDRAW, and one million moves and draws straight through the dispatcher.
#include "bench/common.h"
#include "output/dispatcher.h"

extern "C" void velbench_run(int fortran) {
  constexpr long kCurve = 1000000;
  // drawing and drawingCpu are the wall and CPU seconds of the curve, and bytes is the size of the
  // file it wrote.
  const bench::CurveRun c = bench::drawCurve("GKSM", kCurve);
  std::printf("metafile (%s): curve of %ld points in %.3f s (%.3f s of CPU): %.2f (%.2f) million points per second, "
              "file %.1f MB\n",
              bench::processName(fortran), kCurve, c.drawing, c.drawingCpu, kCurve / c.drawing / 1e6,
              kCurve / c.drawingCpu / 1e6, c.bytes / 1e6);

  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kPoints = 1000000;
  vel::METAFL("GKSM");
  vel::VELINI();
  // Set after VELINI, ahead of the timed loop.
  vel::VELGLB.protocolOn = 0;
  std::vector<vel::real> xy(2 * kPoints);
  for (auto& v : xy) v = static_cast<vel::real>(rnd.next() * 2099);
  const bench::Timer timer;
  // Even i gives code 3 and odd i gives code 2, so points 0 and 1 become a move and a draw.
  // Coordinates lie between 0 and 2099 on both axes.
  for (int i = 0; i < kPoints; ++i) vel::XJDRAW(xy[2 * i], xy[2 * i + 1], (i % 2) ? 2 : 3);
  vel::VELFIN();
  // The times include VELFIN, so closing the metafile is counted with the drawing.
  const double t = timer.wall(), cpu = timer.cpu();
  std::printf("metafile (%s): %d moves and draws in %.3f s (%.3f s of CPU): %.2f (%.2f) million points per second, "
              "file %.1f MB\n",
              bench::processName(fortran), kPoints, t, cpu, kPoints / t / 1e6, kPoints / cpu / 1e6,
              scratch.size("velumo.met") / 1e6);
}
