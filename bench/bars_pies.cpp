// Bar graphs: bars per second of one bar set of a million bars into
// PostScript, filled solid with outlines: 100 positions 20 plot units wide,
// each drawn 10 000 times at different heights. Then the same as 3-D bars,
// which are put in order from the back to the front; and ten 3-D sets of
// 10 000 bars in groups of ten on a page 900 000 plot units wide, where
// each set draws again the nearer blocks of the sets before that it paints
// over: with the default depth, one bar's width, none (the file holds each
// bar once); with a depth of 40 plot units, deeper than the gap between
// groups, each set draws again the blocks of the earlier sets in the group
// to its right.
#include <vector>

#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "bench/common.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/pattern.h"
#include "plots/bars.h"

namespace {

void oneSet(const char* type) {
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
  vel::BARTYP(type);
  const double t0 = bench::seconds();
  vel::BARS(x.data(), low.data(), high.data(), kBars);
  vel::ENDGRF();
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("PS bars (%s): %d in %.3f s: %.0f bars per second, file %.1f MB\n", type, kBars, t, kBars / t,
              scratch.size("velumo.ps") / 1e6);
}

void groups(vel::real depth) {
  bench::Scratch scratch;
  constexpr int kBars = 10000, kSets = 10;
  std::vector<vel::real> x(kBars), low(kBars, 0), high(kBars);
  vel::METAFL("PS");
  vel::PAGE(900000, 3000);
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::AXSPOS(500, 2500);
  vel::AXSLEN(899000, 2000);
  vel::grafOfValues(0, kBars + 1, 0, 1000, 0, 100, 0, 10);
  vel::BARTYP("3DVERT");
  vel::BARGRP(kSets, 0);
  vel::BAROPT(depth, 45);
  const double t0 = bench::seconds();
  for (int s = 0; s < kSets; ++s) {
    for (int i = 0; i < kBars; ++i) {
      x[i] = static_cast<vel::real>(1 + i);
      high[i] = static_cast<vel::real>(1 + (i * 7 + s * 13) % 97);
    }
    vel::SHDPAT(16);
    vel::BARS(x.data(), low.data(), high.data(), kBars);
  }
  vel::ENDGRF();
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("PS 3-D bar groups, depth %g: %d sets of %d in %.3f s: %.0f bars per second, file %.1f MB\n",
              static_cast<double>(depth), kSets, kBars, t, kSets * kBars / t, scratch.size("velumo.ps") / 1e6);
}

}  // namespace

int main() {
  oneSet("VERT");
  oneSet("3DVERT");
  groups(-1);
  groups(40);
  return 0;
}
