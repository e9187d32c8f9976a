// Throughput of the shield filter: random segments across the page through
// QQBL01 into the dispatcher of a device without a driver, which only counts, once with 10 rectangle entries
// and once with 100 mixed entries (rectangles, turned rectangles, circles,
// ellipses, pies and one polygon of 50 corners).
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/common.h"
#include "control/level.h"
#include "control/velglb.h"
#include "draw/draw_defaults.h"
#include "draw/shield_filter.h"
#include "draw/shield_regions.h"
#include "output/dispatcher.h"

namespace {

constexpr int kSegments = 2000000;


struct Segment {
  vel::real x1, y1, x2, y2;
};

void run(const char* what, const std::vector<Segment>& segments) {
  vel::VELGLB.vectorCount = 0;
  const double start = bench::seconds();
  for (const auto& s : segments) vel::QQBL01(s.x1, s.y1, s.x2, s.y2);
  const double t = bench::seconds() - start;
  std::printf("%-40s %10.0f segments/s (%d entries, %d moves and draws)\n", what, segments.size() / t,
              vel::VELGLB.shieldCount, vel::VELGLB.vectorCount);
}

int coordinate(bench::Random& r, int range) { return static_cast<int>(r.next() * range); }

}  // namespace

int main() {
  using vel::VELGLB;
  bench::Random rnd;
  std::vector<Segment> segments(kSegments);
  for (auto& s : segments) {
    // Segments of up to about 300 plot units anywhere on the page.
    const double x = rnd.next() * 2969, y = rnd.next() * 2099;
    s = {static_cast<vel::real>(x), static_cast<vel::real>(y), static_cast<vel::real>(x + (rnd.next() - 0.5) * 400),
         static_cast<vel::real>(y + (rnd.next() - 0.5) * 400)};
  }

  // Level 1 on the default page without a file, and a device code that no
  // driver serves: the dispatcher only counts.
  vel::JQQLEV(0, 0, "BENCH");
  VELGLB.level = 1;
  VELGLB.pageExtentX = 2969;
  VELGLB.pageExtentY = 2099;
  VELGLB.deviceCode = 750;
  VELGLB.deviceScale = 1;
  vel::resetDrawDefaults();

  for (int i = 0; i < 10; ++i) vel::SHLREC(coordinate(rnd, 2800), coordinate(rnd, 1900), 50 + coordinate(rnd, 150), 50 + coordinate(rnd, 150));
  run("10 rectangles:", segments);

  vel::SHLDEL(0);
  std::vector<int> px(50), py(50);
  for (int i = 0; i < 50; ++i) {
    const double a = 2 * M_PI * i / 50, r = i % 2 == 0 ? 150 : 90;  // a star
    px[i] = static_cast<int>(1500 + r * std::cos(a));
    py[i] = static_cast<int>(1000 + r * std::sin(a));
  }
  vel::SHLPOL(px.data(), py.data(), 50);
  for (int i = 1; i < 100; ++i) {
    const int x = 100 + coordinate(rnd, 2700), y = 100 + coordinate(rnd, 1900), a = 20 + coordinate(rnd, 60);
    const auto angle = static_cast<vel::real>(rnd.next() * 360);
    switch (i % 5) {
      case 0: vel::SHLREC(x, y, a, a / 2); break;
      case 1: vel::SHLRCT(x, y, a, a / 2, angle); break;
      case 2: vel::SHLCIR(x, y, a); break;
      case 3: vel::SHLELL(x, y, a, a / 2, angle); break;
      case 4: vel::SHLPIE(x, y, a, angle, angle + 100); break;
    }
  }
  run("100 mixed entries with a 50-corner polygon:", segments);
  std::printf("(VELGLB.shieldWordCount %d)\n", VELGLB.shieldWordCount);
  return 0;
}
