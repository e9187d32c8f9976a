/*
 * Draws the contour lines of one level of a grid matrix and stores the settings of the labels
 * along them. CONTUR checks the level and grid size and sizes the edge mask. It then traces the
 * level once per pass through CONTU1, which feeds each crossing through ContourPenSink to the
 * contour pen and flushes it. CONMAT builds evenly spaced axes from the surface grid range and
 * calls CONTUR. The setters check their values and store them in the shared globals.
 */
#include "contour/grid_contours.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "contour/contour_label_pen.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "graf3d/surfaces.h"
#include "text/text_settings.h"

namespace vel {

void ContourPenSink::startLine() { VELGLB.contourPenState = 3; }

void ContourPenSink::point(real x1, real y1, real z1, real x2, real y2, real z2) { CONTU3(x1, y1, z1, x2, y2, z2); }

void CONTU1(const real* x, int n, const real* y, int m, const real* z, real zlev, VisitedEdgeMask& mask) {
  prepareContourLevel(zlev);
  ContourPenSink sink;
  traceGridLevel(x, n, y, m, z, zlev, mask, sink);
  VELGLB.contourPenState = 4;
  CONTU4(0, 0);
}

namespace {

// The Fortran-77 builds keep the mask in a fixed array of this many nodes.
constexpr long long kFortran77Nodes = 256000;

}  // namespace

void CONTUR(real* x, int n, real* y, int m, real* z, real zlev) {
  if (JQQLEV(2, 3, "CONTUR") != 0) return;
  VelGlobal& g = VELGLB;
  const long long nodes = static_cast<long long>(n) * m;
  if (kFortran77 && nodes > kFortran77Nodes) {
    WARNI1(30, nodes > INT32_MAX ? INT32_MAX : static_cast<int>(nodes));
    return;
  }
  if (n > 0 && JQQLGX(x, n, 1) != 0) return;
  if (m > 0 && JQQLGX(y, m, 2) != 0) return;
  VisitedEdgeMask mask;
  try {
    // Sizing the mask here lets a failed allocation return before any global state is changed;
    // traceGridLevel resets it again on each pass.
    if (n >= 2 && m >= 2) mask.reset(n, m);
  } catch (const std::bad_alloc&) {
    WARNIN(53);
    return;
  }
  // The marker increment is zeroed while tracing and restored at the end.
  const int markerIncrement = g.markerIncrement;
  g.contourPolygonOn = 0;
  g.markerIncrement = 0;
  g.legendPatternOn = 0;
  ++g.contourLineCount;
  SLEGND(g.contourLineCount);
  // The number of passes is the curve thickness in plot units, rounded and at least 1.
  int passes = truncInt(static_cast<real>(g.curveThickness) * g.unitFactor + static_cast<real>(0.5));
  if (passes < 1) passes = 1;
  const int labelMode = g.contourLabelMode;
  SCLPAX(0);
  for (int k = 1; k <= passes; ++k) {
    // Later passes cut the same gaps but write no text again.
    if (k > 1 && labelMode == 1) g.contourLabelMode = 3;
    // The offsets alternate about the centre line: k = 1, 2, 3, 4 give s = 0, 1, -1, 2.
    const int s = k % 2 == 0 ? k / 2 : -(k / 2);
    g.parallelOffset = static_cast<real>(s) / g.unitFactor;
    CONTU1(x, n, y, m, z, zlev, mask);
  }
  g.parallelOffset = 0;
  SCLPAX(1);
  g.contourLabelMode = labelMode;
  ANGLE(0);
  g.markerIncrement = markerIncrement;
}

void CONMAT(real* zmat, int n, int m, real zlev) {
  if (JQQLEV(2, 3, "CONMAT") != 0) return;
  // JQQVAL keeps n and m at least 2, so the spacing below never divides by zero.
  const int most = kFortran77 ? 1000 : 1000000;
  const bool badN = JQQVAL(n, 2, most) != 0;
  const bool badM = JQQVAL(m, 2, most) != 0;
  if (badN || badM) return;
  real xa, xe, ya, ye;
  surfaceGridRange(0, xa, xe);
  surfaceGridRange(1, ya, ye);
  WorkArray<real> x, y;
  try {
    x.resize(static_cast<size_t>(n));
    y.resize(static_cast<size_t>(m));
  } catch (const std::bad_alloc&) {
    WARNIN(53);
    return;
  }
  // For example, n = 3, xa = 0 and xe = 10 give 0, 5, 10.
  for (int i = 0; i < n; ++i) x[static_cast<size_t>(i)] = xa + static_cast<real>(i) * (xe - xa) / static_cast<real>(n - 1);
  for (int j = 0; j < m; ++j) y[static_cast<size_t>(j)] = ya + static_cast<real>(j) * (ye - ya) / static_cast<real>(m - 1);
  CONTUR(x.data(), n, y.data(), m, zmat, zlev);
}

void CONANG(real xang) {
  CHKINI("CONANG");
  if (!(xang >= 0 && xang <= 360)) {
    WARNIN(2);
    return;
  }
  VELGLB.contourLabelAngle = xang;
}

void CONGAP(real xfac) {
  CHKINI("CONGAP");
  if (!(xfac >= 0)) {
    WARNIN(2);
    return;
  }
  VELGLB.contourLabelGap = xfac;
}

void CONMOD(real xfac, real xquot) {
  CHKINI("CONMOD");
  if (!(xfac >= 0 && xquot > 1)) {
    WARNIN(2);
    return;
  }
  VELGLB.contourLabelMargin = xfac;
  VELGLB.contourLabelArcRatio = xquot;
}

void CONLAB(FStr cstr) {
  CHKINI("CONLAB");
  char* t = VELGLB.contourLabelText;
  std::memset(t, ' ', sizeof VELGLB.contourLabelText);
  // At most 20 characters are copied; the rest stays blank-padded with no terminator.
  const int n = cstr.n < 20 ? cstr.n : 20;
  if (n > 0) std::memcpy(t, cstr.p, static_cast<size_t>(n));
}

}  // namespace vel
