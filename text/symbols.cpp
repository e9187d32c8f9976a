/*
 * Draws marker symbols. DSYMBL strokes either the user symbol stored by MYSYMB or one of 24
 * built-in outlines. It scales the symbol by the symbol size, rotates it by the symbol angle,
 * fills it for some numbers and can add a shield square. SYMBOL checks level, symbol number and
 * page before calling DSYMBL, and RLSYMB converts a user point first. HSYMBL and SYMROT set size
 * and angle, and a reset hook clears the stored user points.
 */
#include "text/symbols.h"

#include <cmath>
#include <vector>

#include "axes/axis_services.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/page.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/hatch.h"
#include "draw/polyline.h"
#include "draw/shield_regions.h"
#include "draw/solid_fill.h"
#include "draw/transform.h"
#include "maps/map_paths.h"
#include "text/text_services.h"

namespace vel {

namespace {

// Outline points of the built-in symbols on a grid of -50..50, y down.
constexpr signed char kIX[54] = {-50, -50, 50,  50,  -50, -20, -50, -50, -20, 20,  50,  50,  20,  -20,
                                 -50, 0,   50,  -50, -50, 50,  0,   0,   -50, 50,  50,  -50, 0,   50,
                                 0,   -50, 0,   0,   50,  -50, 0,   49,  49,  42,  27,  9,   -9,  -27,
                                 -42, -49, -49, -49, -42, -27, -9,  9,   27,  42,  49,  49};
constexpr signed char kIY[54] = {-50, 50,  50,  -50, -50, -50, -20, 20,  50,  50,  20,  -20, -50, -50,
                                 -50, 50,  -50, -50, 0,   0,   -50, 50,  -50, 50,  -50, 50,  -50, 0,
                                 50,  0,   -50, -50, 50,  50,  -50, 0,   -9,  -27, -42, -49, -49, -42,
                                 -27, -9,  0,   9,   27,  42,  49,  49,  42,  27,  9,   -9};
// Per symbol: the number of polylines m, then m pairs (first point, count).
constexpr signed char kIK[106] = {
    1, 1,  5, 1,  6,  9, 1, 32, 4,  2,  19, 2,  21, 2,  2,  23, 2,  25, 2,  1,  27, 5, 1,  15, 4,  3,  1,
    5, 23, 2, 25, 2,  4, 19, 2, 21, 2,  23, 2,  25, 2,  3,  27, 5,  19, 2,  21, 2,  3, 6,  9,  19, 2,  21,
    2, 2,  15, 4, 32, 4, 3,  1, 5,  19, 2,  21, 2,  3,  6,  9,  23, 2,  25, 2,  2,  1, 5,  32, 4,  1,  36,
    19, 1, 1,  5, 1,  6, 9,  1, 32, 4,  1,  27, 5,  1,  15, 4,  1,  36, 19, 1,  36, 10, 1, 36, 10};
// kIND[nsym] is the 1-based position in kIK where the entry of symbol nsym starts.
constexpr signed char kIND[24] = {1,  4,  7,  10, 15, 20, 23, 26, 33, 42, 49, 56,
                                  61, 68, 75, 80, 83, 86, 89, 92, 95, 98, 101, 104};

// The user symbol's points (-1..1, y up); they outlive VELFIN and RESALL.
std::vector<real> userX, userY;

// The hook empties both vectors. DSYMBL's userCount is then 0, so the built-in branch is taken
// even while userSymbolPointCount is still set.
[[maybe_unused]] const bool userSymbolResets = registerResetHook([] {
  userX.clear();
  userY.clear();
});

// Symbols 16..21 and 23 are filled; every other number is only stroked.
bool isFilled(int nsym) { return (nsym >= 16 && nsym <= 21) || nsym == 23; }

// Draws n points around (cx, cy), rotated when the symbol is, and fills them.
void strokeSymbolPolyline(real* x, real* y, int n, real cx, real cy, bool rotate, bool fill) {
  VelGlobal& g = VELGLB;
  // Rotation comes before the shift to (cx, cy), while the points are still relative to the symbol
  // centre.
  if (rotate) TRFRO2(x, y, n, g.fillLineSin, g.fillLineCos);
  for (int i = 0; i < n; ++i) {
    x[i] += cx;
    y[i] += cy;
  }
  QQMOVE(x[0], y[0]);
  for (int i = 1; i < n; ++i) QQDRAW(x[i], y[i]);
  if (fill) fillSolid(n, x, y, static_cast<real>(0.75) / g.unitFactor, SolidEdge::Bare);
}

}  // namespace

void DSYMBL(int nsym, int nx, int ny) {
  VelGlobal& g = VELGLB;
  // A centre at the int limit with a page origin lies beyond it: summed in 64 bits.
  const real cx = static_cast<real>(0LL + nx + g.originX);
  const real cy = static_cast<real>(0LL + ny + g.originY);
  // Angles within epsilon of zero skip rotation. Otherwise the shared fillLineCos and fillLineSin
  // are overwritten with the negated angle in radians; for example, 90 degrees gives cos 0 and sin
  // -1.
  const bool rotate = std::fabs(g.symbolAngle) > g.epsilon;
  if (rotate) {
    const double a = -static_cast<double>(g.symbolAngle) * 3.1415927 / 180.0;
    g.fillLineCos = static_cast<real>(std::cos(a));
    g.fillLineSin = static_cast<real>(std::sin(a));
  }
  const real size = static_cast<real>(g.symbolSize);
  const int userCount = static_cast<int>(userX.size());
  // The user symbol takes precedence over a built-in symbol with the same number, but only while
  // MYSYMB has stored points.
  if (g.userSymbolPointCount != 0 && nsym == g.userSymbolNumber && userCount > 0) {
    std::vector<real> x(static_cast<size_t>(userCount)), y(static_cast<size_t>(userCount));
    for (int i = 0; i < userCount; ++i) {
      // User points span -1..1, so half the size maps them onto the symbol box, and y is negated
      // to point down. With size 35, the point (1, 1) becomes (17.5, -17.5).
      x[i] = size / 2 * userX[i];
      y[i] = -(size / 2 * userY[i]);
    }
    strokeSymbolPolyline(x.data(), y.data(), userCount, cx, cy, rotate, g.userSymbolFilled == 1);
  } else if (nsym >= 0 && nsym <= 23) {
    // The grid is 100 units wide, so with size 35 a grid value of 50 becomes 17.5.
    const real scale = size / 100;
    int k = kIND[nsym] - 1;
    const int lines = kIK[k++];
    for (int l = 0; l < lines; ++l) {
      const int first = kIK[k++] - 1;
      int n = kIK[k++];
      // The arrays hold 20 points; the closing point added for symbols 22 and 23 takes one of
      // them.
      real x[20], y[20];
      for (int i = 0; i < n; ++i) {
        x[i] = scale * kIX[first + i];
        y[i] = scale * kIY[first + i];
      }
      // The first point is repeated here so that the outline closes.
      if (nsym == 22 || nsym == 23) {
        x[n] = x[0];
        y[n] = y[0];
        ++n;
      }
      strokeSymbolPolyline(x, y, n, cx, cy, rotate, isFilled(nsym));
    }
  } else {
    // A number outside 0..23 that is not the user symbol draws nothing and sets no shield.
    return;
  }
  // The shield is a square 1.2 times the size, centred on (nx, ny). Size 35 gives a 42-unit square
  // starting at nx - 21.
  if (g.autoShieldFlags[kShieldBySymbol - 1] == 1) {
    // The shield square stands where the symbol was drawn: y is taken as the
    // symbol's own, not converted for the page origin a second time.
    QQSHLD(kShieldBySymbol, ShieldRegion::rectangle(truncInt(nx - 0.6 * g.symbolSize), truncInt(ny - 0.6 * g.symbolSize),
                                                    truncInt(1.2 * g.symbolSize), truncInt(1.2 * g.symbolSize),
                                                    g.symbolAngle));
  }
}

void SYMBOL(int nsym, int nx, int ny) {
  VelGlobal& g = VELGLB;
  if (JQQLEV(1, 3, "SYMBOL") != 0) return;
  // The user symbol's number may exceed maxSymbolNumber, so the range check applies only to other
  // numbers.
  if (!(g.userSymbolPointCount != 0 && nsym == g.userSymbolNumber)) {
    if (JQQVAL(nsym, 0, g.maxSymbolNumber) != 0) return;
  }
  const int y = JQQYVL(ny);
  // As in DSYMBL, the sum is taken in 64 bits. A point off the page only adds a warning and is
  // still drawn with the converted y.
  const long long px = static_cast<long long>(nx) + g.originX;
  const long long py = static_cast<long long>(y) + g.originY;
  if (px < 0 || px > g.pageExtentX || py < 0 || py > g.pageExtentY) {
    ++g.warningCount;
    if (g.warningUnit != 0 && g.warningsOn == 1) {
      writeWarningRecord(fio::Rec().A(" >>>> (").I(px, 8).A("/").I(py, 8).A(") out of page in SYMBOL!"));
    }
  }
  DSYMBL(nsym, nx, y);
}

void RLSYMB(int nsym, real xp, real yp) {
  VelGlobal& g = VELGLB;
  if (JQQLEV(2, 3, "RLSYMB") != 0) return;
  int nx = 999, ny = 999;
  // A point within 0.1 of (999, 999) goes to SYMBOL unconverted.
  if (!(std::fabs(xp - 999) < static_cast<real>(0.1) && std::fabs(yp - 999) < static_cast<real>(0.1))) {
    // A point that JQQLOG rejects, that the map cannot show or that has no place on the page draws
    // nothing. CHKSCL runs before the map checks.
    if (JQQLOG(&xp, &yp, 1) != 0) return;
    CHKSCL(&xp, &yp, 1);
    if (!mapShowsPoint(xp, yp)) return;
    real px = 0, py = 0;
    if (!userPointPlaced(xp, yp, px, py)) return;
    nx = roundHalfUp(px);
    ny = roundHalfUp(py);
  }
  // Both settings hold only for the SYMBOL call and are undone in reverse order.
  g.internalCoordinatesOn = 1;
  SCLPAX(0);
  SYMBOL(nsym, nx, ny);
  SCLPAX(1);
  g.internalCoordinatesOn = 0;
}

void HSYMBL(int nh) {
  CHKINI("HSYMBL");
  // A size outside 1..10000 leaves the old size in place.
  if (JQQVAL(nh, 1, 10000) == 0) VELGLB.symbolSize = nh;
}

void SYMROT(real xang) {
  CHKINI("SYMROT");
  VELGLB.symbolAngle = xang;
}

void MYSYMB(real* xray, real* yray, int n, int isym, int iflag) {
  VelGlobal& g = VELGLB;
  CHKINI("MYSYMB");
  // n above 100 is refused only under kFortran77. Any refusal gives warning 2 and keeps the stored
  // symbol.
  if (n < 1 || (iflag != 0 && iflag != 1) || isym < 0 || (kFortran77 && n > 100) || !xray || !yray) {
    WARNIN(2);
    return;
  }
  // The loop warns once at the first point beyond ±1.00001 and stops checking, but all points are
  // still stored.
  const real lim = static_cast<real>(1.00001);
  for (int i = 0; i < n; ++i) {
    if (xray[i] > lim || xray[i] < -lim || yray[i] > lim || yray[i] < -lim) {
      QQSERR("Values out of range");
      WARNIN(101);
      break;
    }
  }
  // The points are copied, so a later MYSYMB replaces the whole symbol.
  userX.assign(xray, xray + n);
  userY.assign(yray, yray + n);
  g.userSymbolPointCount = n;
  g.userSymbolFilled = iflag;
  g.userSymbolNumber = isym;
}

}  // namespace vel
