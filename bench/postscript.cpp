// PostScript throughput: a curve of one million points through XMOVE and
// XDRAW, and one million random separate segments through LINE.
#include "bench/common.h"

extern "C" void velbench_run(int fortran) {
  constexpr long kPoints = 1000000;
  const bench::CurveRun c = bench::drawCurve("PS", kPoints);
  // A curve of kPoints points has kPoints - 1 segments, so a million points count as 999999
  // segments.
  std::printf("postscript (%s): curve of %ld points in %.3f s (%.3f s of CPU): %.2f (%.2f) million segments per "
              "second, file %.1f MB\n",
              bench::processName(fortran), kPoints, c.drawing, c.drawingCpu, (kPoints - 1) / c.drawing / 1e6,
              (kPoints - 1) / c.drawingCpu / 1e6, c.bytes / 1e6);

  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kSegments = 1000000;
  vel::METAFL("PS");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  // Four ints per segment (x1, y1, x2, y2), x scaled to 2969 and y to 2099. They are filled before
  // the timer starts, so the random numbers stay out of the measurement.
  std::vector<int> c4(4 * kSegments);
  for (int i = 0; i < kSegments; ++i) {
    c4[4 * i] = static_cast<int>(rnd.next() * 2969);
    c4[4 * i + 1] = static_cast<int>(rnd.next() * 2099);
    c4[4 * i + 2] = static_cast<int>(rnd.next() * 2969);
    c4[4 * i + 3] = static_cast<int>(rnd.next() * 2099);
  }
  // The timer spans every LINE call and VELFIN, so finishing the PostScript file is counted as
  // well.
  const bench::Timer timer;
  for (int i = 0; i < kSegments; ++i) vel::LINE(c4[4 * i], c4[4 * i + 1], c4[4 * i + 2], c4[4 * i + 3]);
  vel::VELFIN();
  const double t = timer.wall(), cpu = timer.cpu();
  // The file size is read after VELFIN, once the file is complete.
  std::printf("postscript (%s): %d separate segments in %.3f s (%.3f s of CPU): %.2f (%.2f) million segments per "
              "second, file %.1f MB\n",
              bench::processName(fortran), kSegments, t, cpu, kSegments / t / 1e6, kSegments / cpu / 1e6,
              scratch.size("velumo.ps") / 1e6);
}
