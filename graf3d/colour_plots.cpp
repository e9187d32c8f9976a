#include "graf3d/colour_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "graf3d/colour_scaling.h"
#include "output/device_box.h"
#include "output/pdf.h"
#include "text/text_services.h"

namespace vel {

void AUTRES(int ixdim, int iydim) {
  if (JQQLEV(1, 1, "AUTRES") != 0) return;
  int bad = JQQVAL(ixdim, 2, 100000);
  bad += JQQVAL(iydim, 2, 100000);
  if (bad != 0) return;
  VelGlobal& g = VELGLB;
  g.autoResolutionCounts[0] = ixdim;
  g.autoResolutionCounts[1] = iydim;
  g.autoResolutionOn = 1;
}

void SETRES(int npb, int nph) {
  CHKINI("SETRES");  // stores at every level after the level warning
  VelGlobal& g = VELGLB;
  const int size[2] = {npb, nph};
  for (int k = 0; k < 2; ++k) {
    if (size[k] < 0) {
      WARNI1(1, size[k]);
    } else {
      g.colourRectangleSize[k] = size[k];
    }
  }
  g.autoResolutionOn = 0;
}

void GETRES(int& npb, int& nph) {
  CHKINI("GETRES");
  npb = VELGLB.colourRectangleSize[0];
  nph = VELGLB.colourRectangleSize[1];
}

namespace {

int touchingSize(std::int64_t n, std::int64_t length) {
  const std::int64_t steps = n - 1, span = length - 1;
  std::int64_t w = 0;
  if (steps > 0 && span > 0) w = span / steps + (span % steps != 0 ? 1 : 0);
  if (w < 1) w = 1;
  if (w > 1000000) w = 1000000;  // no rectangle is wider than any page
  return static_cast<int>(w);
}

}  // namespace

void GAUTRS(int& nw, int& nh, std::int64_t nx, std::int64_t ny, std::int64_t nlx, std::int64_t nly) {
  nw = touchingSize(nx, nlx);
  nh = touchingSize(ny, nly);
  if (VELGLB.deviceCode > 100) {
    ++nw;
    ++nh;
  }
}

namespace {

bool insideRange(real v, real lo, real hi) { return v >= lo && v <= hi; }

bool reporting() { return VELGLB.checkingOn == 1 && VELGLB.warningUnit != 0; }

}  // namespace

void CKPKT2(real x, real y, int& iflag) {
  const VelGlobal& g = VELGLB;
  iflag = 0;
  if (!insideRange(x, g.valueMinX, g.valueMaxX)) {
    iflag = 1;
  } else if (!insideRange(y, g.valueMinY, g.valueMaxY)) {
    iflag = 2;
  }
  if (iflag != 0 && reporting()) {
    writeWarningRecord(fio::Rec().A(" <<<< (").E(x, 12, 4).A(" /").E(y, 12, 4).A(")  out of axis scaling!"));
  }
}

void CKPKTX(real x, int& iflag) {
  iflag = insideRange(x, VELGLB.valueMinX, VELGLB.valueMaxX) ? 0 : 1;
  if (iflag != 0 && reporting()) {
    writeWarningRecord(fio::Rec().A(" <<<< X-coordinate (").E(x, 12, 4).A(")  out of axis scaling!"));
  }
}

void CKPKTY(real y, int& iflag) {
  iflag = insideRange(y, VELGLB.valueMinY, VELGLB.valueMaxY) ? 0 : 1;
  if (iflag != 0 && reporting()) {
    writeWarningRecord(fio::Rec().A(" <<<< Y-coordinate (").E(y, 12, 4).A(")  out of axis scaling!"));
  }
}

}  // namespace vel

namespace vel {

namespace {

// Which way a colour plot may go on: 0 yes, else it warned already.
int colourPlotRefused(const char* name) {
  if (JQQLEV(3, 3, name) != 0) return 1;
  if (VELGLB.axisSystemKind == 3) {
    WARNIN(35);
    return 1;
  }
  return 0;
}

double plotValue(real v, int mode) { return mode == 1 ? std::log10(static_cast<double>(v)) : static_cast<double>(v); }

// Plot positions far off the page are held where DBOX still sees them as off.
real plotCoordinate(double v) { return static_cast<real>(std::clamp(v, -1.0e7, 1.0e7)); }

// Rectangles of one colour that follow each other in a column and overlap or
// touch, held as one box: on PostScript and PDF each such run is filled as
// one box, so that no seam shows between rectangles of one colour where a
// renderer smooths the edges. The order of painting stays, and with it the
// overlap of each rectangle over the one before.
struct ColumnRun {
  bool open = false;
  real left = 0, right = 0, top = 0, bottom = 0;
  int colour = 0;
  void flush() {
    if (open) DBOX(left, top, right, bottom, colour);
    open = false;
  }
};

ColumnRun* columnRun = nullptr;

// RPOINT without the public name: the hot path of CRVMAT.
void colourRectangle(real x, real y, real z, int nw, int nh) {
  int iflag = 0;
  CKPKT2(x, y, iflag);
  ColumnRun* run = columnRun;
  if (iflag != 0) {
    if (run != nullptr) run->flush();
    return;
  }
  const VelGlobal& g = VELGLB;
  const int c = NZPOSN(z);
  if (g.noBackgroundOn == 1 && c == g.belowRangeColour) {
    if (run != nullptr) run->flush();
    return;
  }
  const double px = g.mappingOriginX + g.axisScaleX * (plotValue(x, g.scalingModes[0]) - g.axisStartX) - nw / 2;
  const double py = g.mappingOriginY - g.axisScaleY * (plotValue(y, g.scalingModes[1]) - g.axisStartY) - nh / 2;
  const real left = plotCoordinate(px), top = plotCoordinate(py);
  const real right = plotCoordinate(px + nw), bottom = plotCoordinate(py + nh);
  if (run == nullptr) {
    DBOX(left, top, right, bottom, c);
    return;
  }
  if (run->open && run->colour == c && run->left == left && run->right == right && top <= run->bottom &&
      bottom >= run->top) {
    run->top = std::min(run->top, top);
    run->bottom = std::max(run->bottom, bottom);
    return;
  }
  run->flush();
  *run = {true, left, right, top, bottom, c};
}

// The loop of CURVE3, CURVX3 and CURVY3 over the points point(i) gives.
template <class Point>
void colourPoints(int n, const char* name, Point point) {
  if (colourPlotRefused(name) != 0) return;
  if (n <= 0) return;
  VelGlobal& g = VELGLB;
  int nw = 0, nh = 0;
  GETRES(nw, nh);
  const int saved = g.currentColour;
  SCLPAX(0);
  for (int i = 0; i < n; ++i) {
    real x, y, z;
    point(i, x, y, z);
    if (g.colourPointMode == 1) {
      SETCLR(NZPOSN(z));
      DSYMBL(g.symbolNumber, NXPOSN(x), NYPOSN(y));
    } else {
      colourRectangle(x, y, z, nw, nh);
    }
  }
  SCLPAX(1);
  changeColour(saved);
}

}  // namespace

void RPOINT(real x, real y, real z, int nw, int nh) { colourRectangle(x, y, z, nw, nh); }

void CURVE3(real* xray, real* yray, real* zray, int n) {
  colourPoints(n, "CURVE3", [&](int i, real& x, real& y, real& z) {
    x = xray[i];
    y = yray[i];
    z = zray[i];
  });
}

void CURVX3(real* xray, real y, real* zray, int n) {
  colourPoints(n, "CURVX3", [&](int i, real& x, real& yi, real& z) {
    x = xray[i];
    yi = y;
    z = zray[i];
  });
}

void CURVY3(real x, real* yray, real* zray, int n) {
  colourPoints(n, "CURVY3", [&](int i, real& xi, real& y, real& z) {
    xi = x;
    y = yray[i];
    z = zray[i];
  });
}

void COLRAY(real* zray, int* nray, int n) {
  if (JQQLEV(3, 3, "COLRAY") != 0) return;
  for (int i = 0; i < n; ++i) nray[i] = NZPOSN(zray[i]);
}

void CRVMAT(real* zmat, int ixdim, int iydim, int ixpts, int iypts) {
  if (colourPlotRefused("CRVMAT") != 0) return;
  if (ixdim < 2 || iydim < 2 || ixpts < 1 || iypts < 1) {
    WARNIN(2);
    return;
  }
  // Rectangles along X and Y, and in all, in 64 bits: each count fits, and so
  // does their product.
  const std::int64_t kMax = 2147483647;
  const std::int64_t nxr = static_cast<std::int64_t>(ixdim - 1) * ixpts + 1;
  const std::int64_t nyr = static_cast<std::int64_t>(iydim - 1) * iypts + 1;
  if (nxr > kMax || nyr > kMax || nxr * nyr > kMax) {
    WARNIN(2);
    return;
  }
  VelGlobal& g = VELGLB;
  const bool sized = g.surfaceRangeOn == 1;
  if (g.autoResolutionOn == 1) {
    std::int64_t lx = g.axisLengthX, ly = g.axisLengthY;
    if (sized) {
      lx = std::abs(static_cast<std::int64_t>(NXPOSN(g.surfaceRangeX[1])) - NXPOSN(g.surfaceRangeX[0])) + 1;
      ly = std::abs(static_cast<std::int64_t>(NYPOSN(g.surfaceRangeY[1])) - NYPOSN(g.surfaceRangeY[0])) + 1;
    }
    const std::int64_t cx = static_cast<std::int64_t>(ixpts) * (g.autoResolutionCounts[0] - 1) + 1;
    const std::int64_t cy = static_cast<std::int64_t>(iypts) * (g.autoResolutionCounts[1] - 1) + 1;
    GAUTRS(g.colourRectangleSize[0], g.colourRectangleSize[1], cx, cy, lx, ly);
  }
  const int nw = g.colourRectangleSize[0], nh = g.colourRectangleSize[1];
  double xa = sized ? g.surfaceRangeX[0] : g.axisStartX, xe = sized ? g.surfaceRangeX[1] : g.axisEndX;
  double ya = sized ? g.surfaceRangeY[0] : g.axisStartY, ye = sized ? g.surfaceRangeY[1] : g.axisEndY;
  if (g.scalingModes[0] == 1) {
    xa = std::pow(10.0, xa);
    xe = std::pow(10.0, xe);
  }
  if (g.scalingModes[1] == 1) {
    ya = std::pow(10.0, ya);
    ye = std::pow(10.0, ye);
  }
  const double dx = (xe - xa) / (ixdim - 1), dy = (ye - ya) / (iydim - 1);
  const auto Z = [&](int i, int j) {
    return static_cast<double>(zmat[static_cast<std::size_t>(i - 1) +
                                    static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ixdim)]);
  };
  const int saved = g.currentColour;
  SCLPAX(0);
  ColumnRun run;
  const int code = g.deviceCode;
  if (code >= 501 && code <= 600) columnRun = &run;
  // Rectangles that overlap their neighbours all round (as those sized by
  // AUTRES do) leave no gap whatever their edges round to.
  if (code == 511) {
    const auto widestStep = [](double a, double e, int n, int pts, double scale, int mode) {
      double widest = 0, last = 0;
      const double step = (e - a) / (n - 1) / pts;
      for (std::int64_t k = 0; k <= static_cast<std::int64_t>(n - 1) * pts; ++k) {
        const double v = scale * plotValue(static_cast<real>(a + static_cast<double>(k) * step), mode);
        if (k > 0) widest = std::max(widest, std::fabs(v - last));
        last = v;
      }
      return widest;
    };
    const double sx = widestStep(xa, xe, ixdim, ixpts, g.axisScaleX, g.scalingModes[0]);
    const double sy = widestStep(ya, ye, iydim, iypts, g.axisScaleY, g.scalingModes[1]);
    pdfCompactBoxes(nw >= sx + 0.5 && nh >= sy + 0.5);
  }
  // One column of rectangles at x: the points of every cell row, then the
  // last row; zAt(j, r) interpolates the column between rows j and j + 1.
  const auto column = [&](double x, auto zAt) {
    const real xr = static_cast<real>(x);
    for (int j = 1; j < iydim; ++j) {
      const double y0 = ya + (j - 1) * dy;
      for (int q = 0; q < iypts; ++q) {
        const double r = static_cast<double>(q) / iypts;
        colourRectangle(xr, static_cast<real>(y0 + q * dy / iypts), static_cast<real>(zAt(j, r)), nw, nh);
      }
    }
    colourRectangle(xr, static_cast<real>(ye), static_cast<real>(zAt(iydim, 0.0)), nw, nh);
    run.flush();
  };
  for (int i = 1; i < ixdim; ++i) {
    const double x0 = xa + (i - 1) * dx;
    for (int p = 0; p < ixpts; ++p) {
      const double s = static_cast<double>(p) / ixpts;
      column(x0 + p * dx / ixpts, [&](int j, double r) {
        if (j == iydim) return (1 - s) * Z(i, j) + s * Z(i + 1, j);
        return (1 - s) * (1 - r) * Z(i, j) + (1 - s) * r * Z(i, j + 1) + s * (1 - r) * Z(i + 1, j) +
               s * r * Z(i + 1, j + 1);
      });
    }
  }
  column(xe, [&](int j, double r) {
    if (j == iydim) return Z(ixdim, j);
    return (1 - r) * Z(ixdim, j) + r * Z(ixdim, j + 1);
  });
  columnRun = nullptr;
  pdfCompactBoxes(false);
  SCLPAX(1);
  changeColour(saved);
}

}  // namespace vel
