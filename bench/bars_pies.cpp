// Bar graphs: bars per second of one bar set of a million bars into
// PostScript, filled solid with outlines: 100 positions 20 plot units wide,
// each drawn 10 000 times at different heights.
#include <vector>

#include "axes/graf.h"
#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/pattern.h"
#include "plots/bars.h"

int main() {
  bench::Scratch scratch;
  constexpr int kBars = 1000000;
  std::vector<vel::real> x(kBars), low(kBars, 0), high(kBars);
  for (int i = 0; i < kBars; ++i) {
    x[i] = static_cast<vel::real>(1 + i % 100);
    high[i] = static_cast<vel::real>(1 + i % 97);
  }
  vel::METAFL("PS");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::grafOfValues(0, 101, 0, 10, 0, 100, 0, 10);
  vel::SHDPAT(16);
  vel::BARWTH(-20);
  const double t0 = bench::seconds();
  vel::BARS(x.data(), low.data(), high.data(), kBars);
  vel::ENDGRF();
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("PS bars: %d in %.3f s: %.0f bars per second, file %.1f MB\n", kBars, t, kBars / t,
              scratch.size("velumo.ps") / 1e6);
  return 0;
}
