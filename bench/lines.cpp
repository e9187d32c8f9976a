// Throughput of the line pipeline: one million random segments through LINE,
// once into a dispatcher that only counts and once into a real own metafile,
// each without clipping and with a clipping window that cuts about half of
// the segments.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/draw_defaults.h"
#include "draw/line_routines.h"
#include "draw/polyline.h"
#include "draw/stroke.h"

namespace vel {
extern const bool kFortran77 = false;
}

extern "C" void velbench_run(int fortran);

namespace {

constexpr int kSegments = 1000000;
// The left half of the page: about half of the segments cross its edge.
constexpr int kHalfPage = 1485;

struct Segment {
  int x1, y1, x2, y2;
};

double seconds(const std::vector<Segment>& segments) {
  const auto start = std::chrono::steady_clock::now();
  for (const auto& s : segments) vel::LINE(s.x1, s.y1, s.x2, s.y2);
  vel::QQSTRK();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count();
}

void report(const char* what, double s, const char* extra) {
  std::printf("%-34s %10.0f segments/s%s\n", what, kSegments / s, extra);
}

}  // namespace

extern "C" void velbench_run(int fortran) {
  using vel::VELGLB;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> px(0, 2969), py(0, 2099);
  std::vector<Segment> segments(kSegments);
  int crossing = 0;
  for (auto& s : segments) {
    s = {px(rng), py(rng), px(rng), py(rng)};
    crossing += (s.x1 < kHalfPage) != (s.x2 < kHalfPage) ? 1 : 0;
  }
  std::printf("%d segments, %.0f%% of them cut by the clipping window (%s)\n", kSegments,
              100.0 * crossing / kSegments, fortran ? "gfortran process" : "C++ process");

  // Level 1 on the default page, as after the start of a plot, without a
  // file, and a device code that no driver serves: the dispatcher only counts.
  vel::JQQLEV(0, 0, "BENCH");
  VELGLB.level = 1;
  VELGLB.pageExtentX = 2969;
  VELGLB.pageExtentY = 2099;
  VELGLB.deviceCode = 750;
  VELGLB.deviceScale = 1;
  vel::resetDrawDefaults();
  char extra[64];
  VELGLB.vectorCount = 0;
  double s = seconds(segments);
  std::snprintf(extra, sizeof extra, " (%d dispatcher calls)", VELGLB.vectorCount);
  report("dispatcher only, no clipping:", s, extra);
  vel::CLPWIN(0, 0, kHalfPage, 2100);
  VELGLB.vectorCount = 0;
  s = seconds(segments);
  std::snprintf(extra, sizeof extra, " (%d dispatcher calls)", VELGLB.vectorCount);
  report("dispatcher only, clipping window:", s, extra);

  // The same into the own metafile, in a scratch directory.
  VELGLB.level = 0;
  vel::METAFL("GKSM");
  char dir[] = "/tmp/velumo-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return;
  for (bool clip : {false, true}) {
    vel::VELINI();
    VELGLB.protocolOn = 0;
    vel::resetDrawDefaults();
    if (clip) vel::CLPWIN(0, 0, kHalfPage, 2100);
    s = seconds(segments);
    vel::VELFIN();
    std::snprintf(extra, sizeof extra, " (%.0f MB)",
                  static_cast<double>(std::filesystem::file_size(clip ? "velumo_1.met" : "velumo.met")) / 1e6);
    report(clip ? "own metafile, clipping window:" : "own metafile, no clipping:", s, extra);
  }
  std::filesystem::remove_all(dir);
}
