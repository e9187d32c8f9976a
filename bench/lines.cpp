// Throughput of the line pipeline: one million random segments through LINE
// into a dispatcher that does nothing, without clipping and with a clipping
// window that cuts about half of them.
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "control/level.h"
#include "control/velglb.h"
#include "draw/draw_defaults.h"
#include "draw/line_routines.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

long drawn = 0;
void count(vel::real, vel::real, int pen) { drawn += pen == 2 ? 1 : 0; }

struct Segment {
  int x1, y1, x2, y2;
};

double run(const std::vector<Segment>& segments) {
  drawn = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const auto& s : segments) vel::LINE(s.x1, s.y1, s.x2, s.y2);
  vel::QQSTRK();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main() {
  using vel::VELGLB;
  // Level 1 on the default page, as after the start of a plot.
  vel::JQQLEV(0, 0, "BENCH");
  VELGLB.level = 1;
  VELGLB.pageExtentX = 2969;
  VELGLB.pageExtentY = 2099;
  VELGLB.deviceCode = 201;
  VELGLB.deviceScale = 1;
  vel::resetDrawDefaults();
  vel::testing::observeDraws(count);

  constexpr int kSegments = 1000000;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> px(0, 2969), py(0, 2099);
  std::vector<Segment> segments(kSegments);
  for (auto& s : segments) s = {px(rng), py(rng), px(rng), py(rng)};

  const double open = run(segments);
  std::printf("no clipping:         %10.0f segments/s (%ld draws)\n", kSegments / open, drawn);

  // The left half of the page: about half of the segments cross its edge.
  vel::CLPWIN(0, 0, 1485, 2100);
  const double clipped = run(segments);
  int crossing = 0;
  for (const auto& s : segments) crossing += (s.x1 < 1485) != (s.x2 < 1485) ? 1 : 0;
  std::printf("clipping window:     %10.0f segments/s (%ld draws, %.0f%% of the segments cut)\n",
              kSegments / clipped, drawn, 100.0 * crossing / kSegments);
  return 0;
}
