// Round figures, arrows and frames: circle points per second into the own
// metafile (each point a sine, a cosine and the line pipeline), filled arrows
// (code 1301, about 36 spans a head) per second into PostScript, and thick
// frames far off the page per second.
#include <string>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/arrows.h"
#include "draw/ellipse.h"
#include "draw/frame.h"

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

// Thick frames around boxes far out beside the page, as text frames of axis
// labels a billion units along give: a frame thinner than its distance to the
// page reaches it with no rectangle, and none is drawn.
void farFrames() {
  bench::Scratch scratch;
  constexpr int kFrames = 20000;
  vel::METAFL("GKSM");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  const double t0 = bench::seconds();
  for (int i = 0; i < kFrames; ++i) vel::DFRAME(1000000000 + 1000 * i, 1000, 200, 40, 500000000, i % 2 ? 0 : 30);
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("GKSM thick frames a billion units out: %d in %.3f s: %.0f per second\n", kFrames, t, kFrames / t);
}

}  // namespace

// With an argument (circles, arrows or frames) only that part runs.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "circles") circles();
  if (only.empty() || only == "arrows") arrows();
  if (only.empty() || only == "frames") farFrames();
  return 0;
}
