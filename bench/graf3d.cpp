// 3-D graphics: a hidden-line mesh of z = sin x cos y on 500 x 500 nodes into
// a PDF file, and GETMAT of a million scattered points onto 1000 x 1000 nodes.
#include <cmath>
#include <string>
#include <vector>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/gridding.h"
#include "graf3d/surfaces.h"

namespace {

constexpr double kPi = 3.14159265358979;

// Times the whole job, from the first sample to the end of VELFIN. z is stored with i fastest, so
// node i = 1, j = 2 sits at 1 + 2 * 500 = 1001.
void mesh() {
  bench::Scratch scratch;
  constexpr int n = 500;
  const double t0 = bench::seconds();
  std::vector<vel::real> z(static_cast<size_t>(n) * n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // Both axes span -2pi to 2pi inclusive: i = 0 gives -2pi, and i = n - 1 = 499 gives 2pi.
      const double x = -2 * kPi + 4 * kPi * i / (n - 1), y = -2 * kPi + 4 * kPi * j / (n - 1);
      z[static_cast<size_t>(i) + static_cast<size_t>(j) * n] = std::sin(x) * std::cos(y);
    }
  }
  vel::METAFL("PDF");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  // The x and y ranges given to GRAF3D match the grid's -2pi to 2pi span.
  vel::real v[12] = {-2 * kPi, 2 * kPi, -6, 2, -2 * kPi, 2 * kPi, -6, 2, -1, 1, -1, 0.5};
  vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  vel::SURMAT(z.data(), n, n, 1, 1);
  vel::VELFIN();
  // The time includes SURMAT and the writing of the PDF file in VELFIN.
  const double t = bench::seconds() - t0;
  std::printf("SURMAT hidden-line mesh %d x %d into PDF: %.3f s, file %.1f MB\n", n, n, t,
              scratch.size("velumo.pdf") / 1e6);
}

// Only GETMAT is timed. The Random generator gives the same million points in [0, 10) squared on
// every run.
void gridding() {
  bench::Scratch scratch;
  constexpr int kPoints = 1000000, n = 1000;
  bench::Random rnd;
  std::vector<vel::real> x(kPoints), y(kPoints), z(kPoints);
  for (int k = 0; k < kPoints; ++k) {
    x[k] = rnd.next() * 10;
    y[k] = rnd.next() * 10;
    z[k] = std::sin(x[k]) * std::cos(y[k]);
  }
  // One entry per node, 1000 * 1000 = 1,000,000 each.
  std::vector<vel::real> zmat(static_cast<size_t>(n) * n), wmat(zmat.size());
  std::vector<int> imat(zmat.size());
  vel::METAFL("PDF");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::real v[12] = {0, 10, 0, 2, 0, 10, 0, 2, -1, 1, -1, 0.5};
  vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  const double t0 = bench::seconds();
  vel::GETMAT(x.data(), y.data(), z.data(), kPoints, zmat.data(), n, n, -1, imat.data(), wmat.data());
  const double t = bench::seconds() - t0;
  vel::VELFIN();
  std::printf("GETMAT %d points onto %d x %d nodes: %.3f s\n", kPoints, n, n, t);
}

}  // namespace

// With an argument (mesh or getmat) only that part runs.
int main(int argc, char** argv) {
  // An unknown argument runs neither part.
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "mesh") mesh();
  if (only.empty() || only == "getmat") gridding();
  return 0;
}
