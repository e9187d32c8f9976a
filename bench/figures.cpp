// Round figures and arrows: circle points per second into the own metafile
// (each point a sine, a cosine and the line pipeline) and filled arrows
// (code 1301, about 36 spans a head) per second into PostScript.
#include <string>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/arrows.h"
#include "draw/ellipse.h"

namespace {

void circles() {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kCircles = 20000;
  vel::METAFL("GKSM");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  const int before = vel::VELGLB.vectorCount;
  const double t0 = bench::seconds();
  for (int i = 0; i < kCircles; ++i) {
    const int x = static_cast<int>(rnd.next() * 2969), y = static_cast<int>(rnd.next() * 2099);
    vel::CIRCLE(x, y, 100 + static_cast<int>(rnd.next() * 400));
  }
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  const double points = vel::VELGLB.vectorCount - before;
  std::printf("GKSM circle points: %.0f in %.3f s: %.2f million per second, file %.1f MB\n", points, t,
              points / t / 1e6, scratch.size("velumo.met") / 1e6);
}

void arrows() {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kArrows = 200000;
  vel::METAFL("PS");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  const double t0 = bench::seconds();
  for (int i = 0; i < kArrows; ++i) {
    const int x = static_cast<int>(rnd.next() * 2700), y = static_cast<int>(rnd.next() * 2000);
    vel::VECTOR(x, y, x + 100 + static_cast<int>(rnd.next() * 150), y + static_cast<int>(rnd.next() * 90), 1301);
  }
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("PS filled arrows (1301): %d in %.3f s: %.0f per second, file %.1f MB\n", kArrows, t, kArrows / t,
              scratch.size("velumo.ps") / 1e6);
}

}  // namespace

// With an argument (circles or arrows) only that part runs.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "circles") circles();
  if (only.empty() || only == "arrows") arrows();
  return 0;
}
