#include <cstdint>
#include <new>

#include "contour/grid_tracer.h"
#include "control/level.h"
#include "control/warnings.h"

namespace vel {

namespace {

// Stores the crossing points of the traced lines one after another, with
// the number of points of each line.
struct PointListSink {
  real level;
  real* xpts;
  real* ypts;
  int maxpts;
  int* iray;
  int maxray;
  int& nlines;
  long long offered = 0;
  bool tooManyLines = false;
  bool tooManyPoints = false;

  void startLine() {
    if (nlines < maxray) {
      iray[nlines++] = 0;
    } else {
      // The points of further lines are counted in the last entry.
      tooManyLines = true;
    }
  }
  void point(real x1, real y1, real z1, real x2, real y2, real z2) {
    const real dz = z1 - z2;
    const real t = std::fabs(dz) < static_cast<real>(1e-35) ? 0 : (z1 - level) / dz;
    if (nlines < 1) return;  // no entry to count the point in
    const long long k = ++offered;
    if (k > maxpts) {
      tooManyPoints = true;
      return;
    }
    ++iray[nlines - 1];
    xpts[k - 1] = x1 - t * (x1 - x2);
    ypts[k - 1] = y1 - t * (y1 - y2);
  }
};

}  // namespace

void CONPTS(real* x, int n, real* y, int m, real* z, real zlev, real* xpts, real* ypts, int maxpts, int* iray,
            int maxray, int& nlines) {
  if (JQQLEV(0, 3, "CONPTS") != 0) return;
  const long long nodes = static_cast<long long>(n) * m;
  if (kFortran77 && n > 0 && m > 0 && nodes > 256000) {
    WARNI1(30, nodes > INT32_MAX ? INT32_MAX : static_cast<int>(nodes));
    return;
  }
  nlines = 0;
  PointListSink sink{zlev, xpts, ypts, maxpts, iray, maxray, nlines};
  try {
    VisitedEdgeMask mask;
    traceGridLevel(x, n, y, m, z, zlev, mask, sink);
  } catch (const std::bad_alloc&) {
    WARNIN(53);
    return;
  }
  if (sink.tooManyLines) {
    QQSERR("Overflow - Too many contour lines");
    WARNIN(101);
  }
  if (sink.tooManyPoints) {
    QQSERR("Overflow - Too many contour points");
    WARNIN(101);
  }
}

}  // namespace vel
