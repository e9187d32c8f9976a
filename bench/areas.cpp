// Filled areas: small filled triangles per second into PostScript and into a
// compressed PDF (as filled contours and shaded surfaces send them), hatch
// spans per second of a large polygon into the own metafile, and areas far
// taller than the page per second.
#include <cmath>
#include <string>

#include "bench/common.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "draw/triangle.h"

namespace {

void triangles(const char* device, const char* file) {
  bench::Scratch scratch;
  bench::Random rnd;
  constexpr int kTriangles = 1000000;
  vel::METAFL(device);
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  const double t0 = bench::seconds();
  for (int i = 0; i < kTriangles; ++i) {
    const vel::real x = static_cast<vel::real>(rnd.next() * 2900), y = static_cast<vel::real>(rnd.next() * 2000);
    const vel::real tx[3] = {x, x + 20, x}, ty[3] = {y, y, y + 20};
    vel::QQFTRI(tx, ty, 1 + (i / 64) % 254);
  }
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("%-4s filled triangles: %d in %.3f s: %.2f million per second, file %.1f MB\n", device, kTriangles, t,
              kTriangles / t / 1e6, scratch.size(file) / 1e6);
}

void hatchSpans() {
  bench::Scratch scratch;
  vel::METAFL("GKSM");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  // A star of 200 points over the page, hatched with horizontal lines 0.2 mm
  // apart, again and again.
  constexpr int kPoints = 200, kFills = 60;
  vel::SHDPAT(16);  // hatched: the metafile has no fill of its own
  vel::real x[kPoints], y[kPoints];
  long spans = 0;
  const double t0 = bench::seconds();
  for (int f = 0; f < kFills; ++f) {
    for (int i = 0; i < kPoints; ++i) {
      const double a = 2 * 3.14159265358979 * i / kPoints;
      const double r = i % 2 == 0 ? 1000 : 400 + f;
      x[i] = static_cast<vel::real>(1480 + r * std::cos(a));
      y[i] = static_cast<vel::real>(1050 + r * std::sin(a));
    }
    const int before = vel::VELGLB.vectorCount;
    vel::DAREAF(x, y, kPoints);
    spans += (vel::VELGLB.vectorCount - before) / 2;
  }
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("GKSM hatch spans: %ld in %.3f s: %.2f million per second, file %.1f MB\n", spans, t, spans / t / 1e6,
              scratch.size("velumo.met") / 1e6);
}

// Areas far taller than the page, as bars of values far off the axes give:
// only the hatch lines the page can show are scanned, also beside a page
// origin and under a turning transformation.
void tallAreas() {
  bench::Scratch scratch;
  vel::METAFL("GKSM");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  constexpr int kAreas = 2000;
  vel::MYPAT(30, 4, 0, 0);  // groups of lines one plot unit apart
  long spans = 0;
  const double t0 = bench::seconds();
  for (int i = 0; i < kAreas; ++i) {
    vel::VELGLB.originY = i % 2 == 0 ? 0 : -1000000;
    vel::real x[4] = {500, 900, 900, 500}, y[4] = {-1e6, -1e6, 1e6, 1e6};
    const int before = vel::VELGLB.vectorCount;
    vel::DAREAF(x, y, 4);
    spans += (vel::VELGLB.vectorCount - before) / 2;
  }
  vel::VELGLB.originY = 0;
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("GKSM areas 2e6 plot units high: %d in %.3f s: %.0f per second, %ld spans drawn\n", kAreas, t,
              kAreas / t, spans);
}

}  // namespace

// With an argument (ps, pdf, hatch or tall) only that part runs.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "ps") triangles("PS", "velumo.ps");
  if (only.empty() || only == "pdf") triangles("PDF", "velumo.pdf");
  if (only.empty() || only == "hatch") hatchSpans();
  if (only.empty() || only == "tall") tallAreas();
  return 0;
}
