// Shaded 3-D into PNG: SURSHD of z = sin x cos y on 500 x 500 nodes (flat,
// flat and lit, smooth and lit) and SURISO of a 128^3 volume (flat and lit),
// each timed as a whole plot from VELINI to the written file.
#include <cmath>
#include <string>
#include <vector>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/isosurface.h"
#include "graf3d/lighting.h"
#include "graf3d/shaded_surfaces.h"
#include "graf3d/shading_options.h"

namespace {

constexpr double kPi = 3.14159265358979;

void surface(const char* shading, bool lit) {
  bench::Scratch scratch;
  constexpr int n = 500;
  const double t0 = bench::seconds();
  std::vector<vel::real> x(n), z(static_cast<size_t>(n) * n);
  for (int i = 0; i < n; ++i) x[i] = static_cast<vel::real>(-2 * kPi + 4 * kPi * i / (n - 1));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) z[static_cast<size_t>(i) + static_cast<size_t>(j) * n] = std::sin(x[i]) * std::cos(x[j]);
  vel::METAFL("PNG");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::SHDMOD(shading, "SURF");
  if (lit) vel::LIGHT("ON");
  vel::real v[12] = {-2 * kPi, 2 * kPi, -6, 2, -2 * kPi, 2 * kPi, -6, 2, -1, 1, -1, 0.5};
  vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  vel::SURSHD(x.data(), n, x.data(), n, z.data());
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("SURSHD %d x %d into PNG, %s%s: %.3f s\n", n, n, shading, lit ? ", lit" : "", t);
}

void isosurface(bool lit) {
  bench::Scratch scratch;
  constexpr int n = 128;
  const double t0 = bench::seconds();
  std::vector<vel::real> a(n), w(static_cast<size_t>(n) * n * n);
  for (int i = 0; i < n; ++i) a[i] = static_cast<vel::real>(-1.5 + 3.0 * i / (n - 1));
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        w[static_cast<size_t>(i) + n * (static_cast<size_t>(j) + static_cast<size_t>(n) * k)] =
            a[i] * a[i] + a[j] * a[j] + a[k] * a[k];
  vel::METAFL("PNG");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  if (lit) vel::LIGHT("ON");
  vel::real v[12] = {-1.5, 1.5, -1.5, 0.5, -1.5, 1.5, -1.5, 0.5, -1.5, 1.5, -1.5, 0.5};
  vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  vel::SURISO(a.data(), n, a.data(), n, a.data(), n, w.data(), 1);
  vel::VELFIN();
  const double t = bench::seconds() - t0;
  std::printf("SURISO %d^3 into PNG, flat%s: %.3f s\n", n, lit ? " and lit" : "", t);
}

}  // namespace

// With an argument (surface or iso) only that part runs.
int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "surface") {
    surface("FLAT", false);
    surface("FLAT", true);
    surface("SMOOTH", true);
  }
  if (only.empty() || only == "iso") {
    isosurface(false);
    isosurface(true);
  }
  return 0;
}
