// The whole run of a curve of ten million points, from VELINI to the end of
// VELFIN, in each file format: PostScript, compressed PDF, own metafile.
#include "bench/common.h"

extern "C" void velbench_run(int fortran) {
  constexpr long kPoints = 10000000;
  const struct {
    const char* device;
    const char* name;
  } formats[] = {{"PS", "PostScript"}, {"PDF", "PDF, compressed"}, {"GKSM", "own metafile"}};
  for (const auto& f : formats) {
    const bench::CurveRun c = bench::drawCurve(f.device, kPoints);
    std::printf("curve of %ld points, %s (%s): %.2f s in all (%.2f s of CPU), %.2f (%.2f) million points per "
                "second, file %.1f MB\n",
                kPoints, f.name, bench::processName(fortran), c.whole, c.wholeCpu, kPoints / c.whole / 1e6,
                kPoints / c.wholeCpu / 1e6, c.bytes / 1e6);
  }
}
