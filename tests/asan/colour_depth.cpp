// The z colour scaling and the depth-sort buffer under AddressSanitizer and
// UBSan: their sources are compiled here with the sanitizers, the rest of the
// library comes from the core. Values that are not numbers, infinite or
// huge, one-level scalings, edge colour ranges and empty buffers convert
// nothing undefined, read and write only what they may, and give colour
// indices in 0..255.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "control/level.h"
#include "control/velglb.h"
#include "graf3d/colour_scaling.h"
#include "graf3d/depth_sort.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

using vel::real;

}  // namespace

int main() {
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  const real huge = std::numeric_limits<real>::max();
  vel::JQQLEV(0, 0, "TEST");
  vel::VelGlobal& g = vel::VELGLB;
  g.level = 1;
  g.warningUnit = 0;
  g.belowRangeColour = 0;
  g.aboveRangeColour = 255;

  const int ranges[][2] = {{1, 254}, {0, 255}, {10, 10}, {0, 0}, {255, 255}, {11, 10}, {-1, 300}};
  const real limits[][2] = {{0, 254}, {10, 0}, {3, 3}, {nan, 1}, {-huge, huge}, {0, inf}, {1e-30f, 2e-30f}};
  const real values[] = {0, 1, -1, 3, 254, 1e30f, -1e30f, huge, -huge, inf, -inf, nan, 1e-30f};
  int bad = 0;
  for (const auto& r : ranges) {
    g.colourRangeFirst = 1;
    g.colourRangeLast = 254;
    vel::COLRAN(r[0], r[1]);
    for (int logAxis = 0; logAxis < 2; ++logAxis) {
      g.scalingModes[2] = logAxis;
      for (int dataLimits = 0; dataLimits < 2; ++dataLimits) {
        g.autoScalingFlags[2] = dataLimits;
        g.autoScaleMinima[2] = 0;
        g.autoScaleMaxima[2] = huge;
        for (const auto& l : limits) {
          vel::SETZPA(l[0], l[1]);
          for (real z : values) {
            for (int c : {vel::NZPOSN(z), vel::NCOLOR(z), vel::NCOLLG(z)}) bad += (c < 0 || c > 255) ? 1 : 0;
          }
        }
      }
    }
  }
  check(bad == 0, "every colour index in 0..255");
  real a = nan, e = inf, o = 0;
  vel::NEWZSC(a, e, o, 2);
  a = -huge;
  e = huge;
  vel::NEWZSC(a, e, o, 2);
  vel::ZSCALE(nan, nan);
  check(g.zScaleRangeOn == 0, "ZSCALE refuses NaN");

  int ierr = -1;
  vel::qquick(nullptr, nullptr, 0);
  vel::DBFINI(3, 0, ierr);
  check(ierr == 0, "DBFINI(3, 0) succeeds");
  int count = -1;
  vel::QQSINI(2, 0, 0, count);
  vel::QQSINI(3, 0, 0, count);
  check(count == 0, "an empty buffer sorts to nothing");
  real gx[4], gy[4];
  int colour = 0;
  vel::QQSGET(gx, gy, 0, colour, ierr);
  check(ierr == 1, "nothing to get");

  // Projection with a degenerate view (w' = 0 everywhere) and awkward points.
  for (auto& row : g.viewMatrix)
    for (real& v : row) v = 0;
  g.viewMatrix[0][0] = 1;
  g.viewMatrix[1][1] = 1;
  g.projectionRadius = 100;
  g.clipMode3D = -1;
  vel::DBFINI(3, 2, ierr);
  const real pts[] = {0, 1, nan, inf, -huge, 1e30f};
  for (real p : pts) {
    const real x[] = {p, 1, 0}, y[] = {0, p, 1}, z[] = {0, 0, p};
    vel::QQDS3D(x, y, z, 3, 1);
    vel::QQDS3D(x, y, z, 4, 1);  // another size than the buffer's
    vel::QQDS3D(x, y, z, 0, 1);
  }
  g.viewMatrix[3][3] = 1;
  std::vector<real> keys;
  for (int k = 0; k < 5000; ++k) {
    const real p = pts[k % 6] * static_cast<real>(k);
    const real x[] = {p, 1e30f, -1e30f}, y[] = {0, p, 1}, z[] = {static_cast<real>(k % 7), 0, p};
    vel::QQDS3D(x, y, z, 3, k);
  }
  vel::QQSINI(2, 0, 0, count);
  vel::QQSINI(3, 0, 0, count);
  for (int k = 0; k < count; ++k) vel::QQSGET(gx, gy, k, colour, ierr);
  std::printf("%d polygons stored and read back\n", count);
  vel::QQSINI(1, 0, 0, count);

  std::vector<real> odd(3000);
  std::vector<int> idx(3000);
  for (int k = 0; k < 3000; ++k) {
    odd[static_cast<size_t>(k)] = k % 5 == 0 ? nan : (k % 7 == 0 ? inf : static_cast<real>(k % 13));
    idx[static_cast<size_t>(k)] = k;
  }
  vel::qquick(odd.data(), idx.data(), 3000);
  std::vector<int> seen(3000, 0);
  for (int v : idx) {
    if (v >= 0 && v < 3000) ++seen[static_cast<size_t>(v)];
  }
  bool permutation = true;
  for (int s : seen) permutation = permutation && s == 1;
  check(permutation, "qquick keeps a permutation with NaN keys");

  std::printf(failures == 0 ? "all checks passed\n" : "%d checks failed\n", failures);
  return failures == 0 ? 0 : 1;
}
