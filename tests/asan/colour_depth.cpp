// The z colour scaling, colour bars and colour plots, and the depth-sort
// buffer under AddressSanitizer and UBSan: their sources are compiled here with the sanitizers, the rest of the
// library comes from the core. Values that are not numbers, infinite or
// huge, one-level scalings, edge colour ranges and empty buffers convert
// nothing undefined, read and write only what they may, and give colour
// indices in 0..255.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "axes/graf.h"
#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "graf3d/colour_bar.h"
#include "control/velglb.h"
#include "graf3d/colour_plots.h"
#include "graf3d/colour_scaling.h"
#include "graf3d/depth_sort.h"
#include "graf3d/shading_options.h"

namespace vel {
// The extern keyword gives this namespace-scope const external linkage, so the library's
// references to vel::kFortran77 resolve to this definition.
extern const bool kFortran77 = false;
}

namespace {

int failures = 0;

// A failed check is printed and counted but does not stop the run, so every later case still runs
// under the sanitizers.
void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

using vel::real;

// Colour systems and colour plots on a PostScript file in a scratch
// directory: NaN points and matrix values, one-level and edge colour ranges,
// huge and degenerate rectangle sizes, counts that cannot be drawn.
void colourPlots() {
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; if it fails,
  // no plot is drawn and the count of systems is never checked.
  char dir[] = "/tmp/colour-asan-XXXXXX";
  if (mkdtemp(dir) == nullptr) return;
  const std::string file = std::string(dir) + "/plot.ps";
  vel::VELGLB.level = 0;
  vel::METAFL("PS");
  vel::SETFIL(file.c_str());
  vel::VELINI();
  vel::VELGLB.warningUnit = 0;
  const int ranges[][2] = {{0, 255}, {10, 10}, {255, 255}, {0, 0}, {11, 10}, {-1, 256}};
  // Each row is passed as the last four arguments of graf3OfValues; only the first three rows are
  // finite, and the NaN and infinite rows must not open a system.
  const real zr[][4] = {{0, 1, 0, 1}, {3, 3, 3, 1}, {1, 0, 1, -1}, {nan, 1, 0, 1}, {-inf, inf, 0, 1}};
  std::vector<real> m(9 * 7);
  // Of the 63 entries, multiples of 4 are NaN and other multiples of 5 are infinite, for example
  // m[20] is NaN, m[5] infinite and m[7] is 7/60.
  for (size_t i = 0; i < m.size(); ++i) m[i] = i % 4 == 0 ? nan : (i % 5 == 0 ? inf : static_cast<real>(i) / 60);
  real px[] = {0, 1, nan, 0.5f, -inf, 1e30f}, pz[] = {0.5f, nan, 0, inf, -1e30f, 1};
  int systems = 0;
  for (const auto& r : ranges) {
    vel::COLRAN(r[0], r[1]);
    for (const auto& z : zr) {
      for (int sized = 0; sized < 3; ++sized) {
        if (sized == 1) vel::SETRES(2147483647, 2147483647);
        if (sized == 2) vel::AUTRES(100000, 2);
        vel::EXPZLB("BOTH");
        vel::graf3OfValues(0, 1, 0, 1, 0, 1, 0, 1, z[0], z[1], z[2], z[3]);
        // The continue also skips ENDGRF and the SETRES(1, 1) reset, so the next pass keeps the
        // resolution set here.
        if (vel::VELGLB.level != 3) continue;
        ++systems;
        vel::CURVE3(px, px, pz, 6);
        if (sized == 2) {  // points as symbols
          vel::SHDMOD("SYMB", "CURVE");
          vel::CURVY3(1e30f, px, pz, 6);
          vel::SHDMOD("RECT", "CURVE");
        }
        vel::CRVMAT(m.data(), 9, 7, 3, 2);
        vel::CRVMAT(m.data(), 2, 2, 2147483647, 2147483647);
        int c[6];
        vel::COLRAY(pz, c, 6);
        // pz holds NaN, an infinity and -1e30, and each of its six colours must still lie in
        // 0..255.
        for (int v : c) check(v >= 0 && v <= 255, "COLRAY gives an index");
        vel::ENDGRF();
        vel::SETRES(1, 1);
      }
    }
  }
  // Six colour ranges times three finite scalings times three resolution settings gives 54
  // systems.
  check(systems == 54, "every finite z scaling opens a colour system");
  vel::ZAXLG(-1.3f, 2.2f, -1.3f, 1, 1400, "Z", 0, 1, 300, 1800);
  vel::ZAXIS(0, 1, 0, 1, 2, "Z", 1, 0, 300, 1800);
  // VELFIN runs before the removal, and rmdir only succeeds once the plot file is gone.
  vel::VELFIN();
  std::remove(file.c_str());
  rmdir(dir);
}

}  // namespace

int main() {
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  const real huge = std::numeric_limits<real>::max();
  vel::JQQLEV(0, 0, "TEST");
  vel::VelGlobal& g = vel::VELGLB;
  g.level = 1;
  g.warningUnit = 0;
  // Colours for values below and above the range are the two ends of 0..255, so clamped values
  // also pass the check below.
  g.belowRangeColour = 0;
  g.aboveRangeColour = 255;

  const int ranges[][2] = {{1, 254}, {0, 255}, {10, 10}, {0, 0}, {255, 255}, {11, 10}, {-1, 300}};
  const real limits[][2] = {{0, 254}, {10, 0}, {3, 3}, {nan, 1}, {-huge, huge}, {0, inf}, {1e-30f, 2e-30f}};
  const real values[] = {0, 1, -1, 3, 254, 1e30f, -1e30f, huge, -huge, inf, -inf, nan, 1e-30f};
  int bad = 0;
  for (const auto& r : ranges) {
    // The range is reset before each COLRAN, so a refused pair such as 11, 10 or -1, 300 leaves
    // 1..254 rather than the previous row's range.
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
            // 7 ranges x 2 scalings x 2 limit modes x 7 limits x 13 values x 3 functions gives
            // 7644 indices, and none may leave 0..255.
            for (int c : {vel::NZPOSN(z), vel::NCOLOR(z), vel::NCOLLG(z)}) bad += (c < 0 || c > 255) ? 1 : 0;
          }
        }
      }
    }
  }
  check(bad == 0, "every colour index in 0..255");
  real a = nan, e = inf, o = 0;
  // The results of NEWZSC are not checked; these calls only have to pass the sanitizers.
  vel::NEWZSC(a, e, o, 2);
  a = -huge;
  e = huge;
  vel::NEWZSC(a, e, o, 2);
  vel::ZSCALE(nan, nan);
  check(g.zScaleRangeOn == 0, "ZSCALE refuses NaN");

  // ierr starts at -1, so the check fails if DBFINI never writes it.
  int ierr = -1;
  vel::qquick(nullptr, nullptr, 0);
  vel::DBFINI(3, 0, ierr);
  check(ierr == 0, "DBFINI(3, 0) succeeds");
  int count = -1;
  // The same 2-then-3 sequence is used after storing polygons, here on a buffer that holds none.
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
  // The buffer is opened for polygons of three points, which the calls with 4 and 0 points below
  // do not match.
  vel::DBFINI(3, 2, ierr);
  const real pts[] = {0, 1, nan, inf, -huge, 1e30f};
  for (real p : pts) {
    const real x[] = {p, 1, 0}, y[] = {0, p, 1}, z[] = {0, 0, p};
    vel::QQDS3D(x, y, z, 3, 1);
    vel::QQDS3D(x, y, z, 4, 1);  // another size than the buffer's
    vel::QQDS3D(x, y, z, 0, 1);
  }
  // With the fourth row holding a 1 on the diagonal, w' becomes 1 and the projection is no longer
  // degenerate.
  g.viewMatrix[3][3] = 1;
  std::vector<real> keys;
  for (int k = 0; k < 5000; ++k) {
    // The first coordinate cycles through the awkward points scaled by k, for example k = 2 gives
    // NaN and k = 4 gives -huge * 4, which overflows to -infinity.
    const real p = pts[k % 6] * static_cast<real>(k);
    const real x[] = {p, 1e30f, -1e30f}, y[] = {0, p, 1}, z[] = {static_cast<real>(k % 7), 0, p};
    vel::QQDS3D(x, y, z, 3, k);
  }
  vel::QQSINI(2, 0, 0, count);
  vel::QQSINI(3, 0, 0, count);
  // Each stored polygon is read back by index, up to the count the sort reported.
  for (int k = 0; k < count; ++k) vel::QQSGET(gx, gy, k, colour, ierr);
  std::printf("%d polygons stored and read back\n", count);
  vel::QQSINI(1, 0, 0, count);

  std::vector<real> odd(3000);
  std::vector<int> idx(3000);
  for (int k = 0; k < 3000; ++k) {
    // Multiples of 5 are NaN, other multiples of 7 are infinite and the rest are k % 13, for
    // example key 35 is NaN, 14 infinite and 16 is 3.
    odd[static_cast<size_t>(k)] = k % 5 == 0 ? nan : (k % 7 == 0 ? inf : static_cast<real>(k % 13));
    idx[static_cast<size_t>(k)] = k;
  }
  vel::qquick(odd.data(), idx.data(), 3000);
  std::vector<int> seen(3000, 0);
  // Indices outside 0..2999 are not counted, so they leave some entry of seen at 0 and the
  // permutation check fails.
  for (int v : idx) {
    if (v >= 0 && v < 3000) ++seen[static_cast<size_t>(v)];
  }
  bool permutation = true;
  for (int s : seen) permutation = permutation && s == 1;
  check(permutation, "qquick keeps a permutation with NaN keys");

  colourPlots();

  // The exit status is 1 if any check failed, which lets a test runner see the failure.
  std::printf(failures == 0 ? "all checks passed\n" : "%d checks failed\n", failures);
  return failures == 0 ? 0 : 1;
}
