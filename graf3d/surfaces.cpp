#include "graf3d/surfaces.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/hidden_lines.h"
#include "graf3d/lines3d.h"

namespace vel {

namespace {

// The most points one surface may draw; beyond it the call is refused.
constexpr double kMaxSurfacePoints = 2147483647.0;

// The common checks of the surface routines: level 3 in a GRAF3D system.
bool surfaceAllowed(std::string_view name) {
  if (JQQLEV(3, 3, name) != 0) return false;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return false;
  }
  return true;
}

// What every surface routine does around its lines: clipping to the axis
// system, the filter switched on, the colours of the sides; and back.
void beginSurface() {
  VelGlobal& g = VELGLB;
  SCLPAX(0);
  if (g.noHideOn != 1) g.hiddenLineOn = 1;
  g.surfaceSideColour = 0;
  g.surfaceSavedColour = g.currentColour;
}

// Whether the lines of the surface about to begin pass the filter.
bool filterWillBeOn() { return VELGLB.noHideOn != 1 || VELGLB.hiddenLineOn == 1; }

void endSurface() {
  VelGlobal& g = VELGLB;
  QQSTRK();
  SCLPAX(1);
  g.horizonMode = 0;
  if (g.keepHiddenLinesOn != 1) g.hiddenLineOn = 0;
  if (g.surfaceColoursOn == 1) changeColour(g.surfaceSavedColour);
}

// The lines pending so far reach the filter with the current horizon mode
// before the horizons or the mode change.
void setHorizonMode(int mode) {
  QQSTRK();
  VELGLB.horizonMode = mode;
}

void resetHorizons() {
  QQSTRK();
  DHLINE(0, 0, 0);
}

// A user point as the start or the next point of a 3-D line.
inline void startAt(real x, real y, real z) {
  real a, b, c;
  POS3PT(x, y, z, a, b, c);
  STRT3D(a, b, c);
}

inline void lineTo(real x, real y, real z) {
  real a, b, c;
  POS3PT(x, y, z, a, b, c);
  CONN3D(a, b, c);
}

// +1 when an index runs from the first to the last value, -1 when it runs
// back: lines are drawn from the side of the box nearest the eye.
int orderOf(real eye, real b) { return (eye < 0 && b > 0) || (eye > 0 && b < 0) ? 1 : -1; }

// The count of a walk from first towards end in steps of step (signed):
// first, first + step, ... as long as they do not pass the end. Values
// within a millionth of a step beyond the end still count, so that a range
// that is a whole number of steps keeps its last value despite rounding.
double walkCount(double first, double end, double step) {
  const double q = (end - first + step) / step;
  if (!(q >= 1)) return 0;
  return std::floor(q + 1e-6 * (q > 1 ? q : 1));
}

// -- SURFCE ------------------------------------------------------------------

struct MatrixSurface {
  const real* x;
  const real* y;
  const real* z;
  long long nx;
  real at(long long i, long long j) const { return z[i + j * nx]; }
};

void drawBar(const real (&p)[7][3]) {
  static constexpr int kLine[9] = {0, 1, 2, 3, 0, 4, 5, 6, 2};
  startAt(p[kLine[0]][0], p[kLine[0]][1], p[kLine[0]][2]);
  for (int k = 1; k < 9; ++k) lineTo(p[kLine[k]][0], p[kLine[k]][1], p[kLine[k]][2]);
  startAt(p[5][0], p[5][1], p[5][2]);
  lineTo(p[3][0], p[3][1], p[3][2]);
}

void surfaceBars(const MatrixSurface& s, int ixdim, int iydim, int si, int sj) {
  const VelGlobal& g = VELGLB;
  const real hx = static_cast<real>(0.5) * g.barWidth * static_cast<real>(si) * (s.x[1] - s.x[0]);
  const real hy = static_cast<real>(0.5) * g.barWidth * static_cast<real>(sj) * (s.y[1] - s.y[0]);
  real zb = scale3DStart(2);
  if (g.scalingModes[2] == 1) zb = static_cast<real>(std::pow(10.0, static_cast<double>(zb)));
  const real zmin = g.check3DMinima[2];
  const int i0 = si > 0 ? 0 : ixdim - 1, j0 = sj > 0 ? 0 : iydim - 1;
  for (int a = 0; a < ixdim; ++a) {
    const int i = i0 + si * a;
    for (int b = 0; b < iydim; ++b) {
      const int j = j0 + sj * b;
      const real x = s.x[i], y = s.y[j], z = s.at(i, j);
      if (!(z >= zmin)) continue;
      const real p[7][3] = {{x + hx, y - hy, z},  {x + hx, y + hy, z},  {x - hx, y + hy, z}, {x - hx, y - hy, z},
                            {x + hx, y - hy, zb}, {x - hx, y - hy, zb}, {x - hx, y + hy, zb}};
      // Drawn against the horizons, then once more only to raise them.
      setHorizonMode(0);
      drawBar(p);
      setHorizonMode(2);
      drawBar(p);
    }
  }
  setHorizonMode(0);
}

void surfaceMesh(const MatrixSurface& s, int ixdim, int iydim, int si, int sj) {
  const VelGlobal& g = VELGLB;
  const int i0 = si > 0 ? 0 : ixdim - 1, j0 = sj > 0 ? 0 : iydim - 1;
  auto I = [&](int a) { return i0 + si * a; };
  auto J = [&](int b) { return j0 + sj * b; };
  auto point = [&](int i, int j, bool start) {
    if (start) {
      startAt(s.x[i], s.y[j], s.at(i, j));
    } else {
      lineTo(s.x[i], s.y[j], s.at(i, j));
    }
  };
  auto lineAlongX = [&](int j) {
    for (int a = 0; a < ixdim; ++a) point(I(a), j, a == 0);
  };
  auto lineAlongY = [&](int i) {
    for (int b = 0; b < iydim; ++b) point(i, J(b), b == 0);
  };
  setHorizonMode(1);
  if (g.surfaceLineMode == 1) {
    for (int b = 0; b < iydim; ++b) lineAlongX(J(b));
  } else if (g.surfaceLineMode == 2) {
    for (int a = 0; a < ixdim; ++a) lineAlongY(I(a));
  } else {
    // The mesh closed cell by cell from the front corner.
    lineAlongX(J(0));
    lineAlongY(I(0));
    for (int b = 1; b < iydim; ++b) {
      for (int a = 1; a < ixdim; ++a) {
        point(I(a), J(b - 1), true);
        point(I(a), J(b), false);
        point(I(a - 1), J(b), false);
      }
    }
  }
}

// -- SURMAT ------------------------------------------------------------------

// The positions along one axis of a SURMAT grid, in the order from the front:
// the grid lines that carry lines (every |n|-th for a negative count, and the
// last one, so that the mesh reaches the edges of its data), each cell
// between two of them divided into sub steps for a positive count.
struct GridAxis {
  long long dim;       // grid lines of the matrix
  long long k;         // grid steps between two lines in use
  long long top;       // index of the last multiple of k (0-based)
  long long extra;     // 1 when the last grid line is not such a multiple
  long long nodes;     // grid lines in use
  long long sub;       // sub steps per cell
  int order;           // +1 from the first grid line, -1 from the last
  double start, step;  // user value of grid line 0 and the grid step

  GridAxis(long long n, int count, int ord, double a, double e) : dim(n), order(ord), start(a) {
    k = count < 0 ? -static_cast<long long>(count) : 1;
    top = k * ((n - 1) / k);
    extra = top < n - 1 ? 1 : 0;
    nodes = (n - 1) / k + 1 + extra;
    sub = count > 0 ? count : 1;
    step = (e - a) / static_cast<double>(n - 1);
  }
  long long samples() const { return (nodes - 1) * sub + 1; }
  // Grid line c in use: 0, k, 2k, ..., and the last one (a shorter cell).
  long long node(long long c) const {
    if (order > 0) return std::min(c * k, dim - 1);
    return c == 0 ? dim - 1 : top - (c - extra) * k;
  }
  // Sample s: the grid lines of its cell and the fraction across it.
  void locate(long long s, long long& ia, long long& ib, double& f) const {
    const long long c = s / sub;
    ia = node(c);
    if (c >= nodes - 1) {
      ib = ia;
      f = 0;
    } else {
      ib = node(c + 1);
      f = static_cast<double>(s - c * sub) / static_cast<double>(sub);
    }
  }
  double value(long long i) const { return start + static_cast<double>(i) * step; }
};

struct MatSampler {
  const real* z;
  long long nx;
  const GridAxis& ax;
  const GridAxis& ay;
  // The user point of sample (sx, sy), z interpolated in its cell.
  void point(long long sx, long long sy, real& x, real& y, real& zv) const {
    long long ia, ib, ja, jb;
    double fx, fy;
    ax.locate(sx, ia, ib, fx);
    ay.locate(sy, ja, jb, fy);
    x = static_cast<real>(ax.value(ia) + fx * (ax.value(ib) - ax.value(ia)));
    y = static_cast<real>(ay.value(ja) + fy * (ay.value(jb) - ay.value(ja)));
    const double z00 = z[ia + ja * nx], z10 = z[ib + ja * nx], z01 = z[ia + jb * nx], z11 = z[ib + jb * nx];
    zv = static_cast<real>((1 - fx) * (1 - fy) * z00 + fx * (1 - fy) * z10 + (1 - fx) * fy * z01 + fx * fy * z11);
  }
  void start(long long sx, long long sy) const {
    real x, y, zv;
    point(sx, sy, x, y, zv);
    startAt(x, y, zv);
  }
  void to(long long sx, long long sy) const {
    real x, y, zv;
    point(sx, sy, x, y, zv);
    lineTo(x, y, zv);
  }
};

// -- SURFUN ------------------------------------------------------------------

struct FunctionSampler {
  SurfaceFunction f;
  // The function gets copies: it may change its arguments.
  real z(double x, double y) const {
    real a = static_cast<real>(x), b = static_cast<real>(y);
    return f(&a, &b);
  }
  void start(double x, double y) const { startAt(static_cast<real>(x), static_cast<real>(y), z(x, y)); }
  void to(double x, double y) const { lineTo(static_cast<real>(x), static_cast<real>(y), z(x, y)); }
};

// A counted walk over one axis of SURFUN, ordered from the front.
struct FunctionWalk {
  double first, end, step;
  long long count;
  FunctionWalk(double a, double e, double del, real eye) {
    first = eye < 0 ? a : e;
    end = eye < 0 ? e : a;
    step = end >= first ? del : -del;
    const double n = walkCount(first, end, step);
    count = n > kMaxSurfacePoints ? -1 : static_cast<long long>(n);
  }
  double at(long long i) const { return first + static_cast<double>(i) * step; }
};

}  // namespace

void surfaceGridRange(int axis, real& a, real& e) {
  const VelGlobal& g = VELGLB;
  if (g.surfaceRangeOn == 1) {
    a = axis == 0 ? g.surfaceRangeX[0] : g.surfaceRangeY[0];
    e = axis == 0 ? g.surfaceRangeX[1] : g.surfaceRangeY[1];
  } else if (inGraf3DSystem()) {
    a = scale3DStart(axis);
    e = scale3DEnd(axis);
  } else {
    a = axis == 0 ? g.axisStartX : g.axisStartY;
    e = axis == 0 ? g.axisEndX : g.axisEndY;
  }
  if (g.scalingModes[axis] == 1) {
    a = static_cast<real>(std::pow(10.0, static_cast<double>(a)));
    e = static_cast<real>(std::pow(10.0, static_cast<double>(e)));
  }
}

void SURFCE(real* xray, int ixdim, real* yray, int iydim, real* zmat) {
  if (!surfaceAllowed("SURFCE")) return;
  if (ixdim < 2 || iydim < 2) {
    WARNIN(2);
    return;
  }
  const VelGlobal& g = VELGLB;
  const real bx = (xray[0] - xray[ixdim - 1]) / (scale3DStart(0) - scale3DEnd(0));
  const real by = (yray[0] - yray[iydim - 1]) / (scale3DStart(1) - scale3DEnd(1));
  const int si = orderOf(g.viewpoint[0], bx);
  const int sj = orderOf(g.viewpoint[1], by);
  const MatrixSurface s{xray, yray, zmat, ixdim};
  beginSurface();
  resetHorizons();
  if (g.curveInterpolationMode == 2) {
    surfaceBars(s, ixdim, iydim, si, sj);
  } else {
    surfaceMesh(s, ixdim, iydim, si, sj);
  }
  endSurface();
}

void SURMAT(real* zmat, int ixdim, int iydim, int ixpts, int iypts) {
  if (!surfaceAllowed("SURMAT")) return;
  if (ixdim < 2 || iydim < 2) {
    WARNIN(2);
    return;
  }
  if (ixpts == 0 && iypts == 0) return;
  const VelGlobal& g = VELGLB;
  real xa, xe, ya, ye;
  surfaceGridRange(0, xa, xe);
  surfaceGridRange(1, ya, ye);
  const GridAxis ax(ixdim, ixpts, g.viewpoint[0] < 0 ? 1 : -1, xa, xe);
  const GridAxis ay(iydim, iypts, g.viewpoint[1] < 0 ? 1 : -1, ya, ye);
  const MatSampler m{zmat, ixdim, ax, ay};
  const long long sx = ax.samples(), sy = ay.samples();

  const bool interleaved = filterWillBeOn() && ixpts != 0 && iypts != 0;
  double points = 0;
  if (interleaved) {
    points = static_cast<double>(sx) * static_cast<double>(sy) * 3;
  } else {
    if (ixpts != 0) points += static_cast<double>(sx) * static_cast<double>(ay.nodes);
    if (iypts != 0) points += static_cast<double>(sy) * static_cast<double>(ax.nodes);
  }
  if (points > kMaxSurfacePoints) {
    WARNIN(2);
    return;
  }

  beginSurface();
  setHorizonMode(1);
  if (interleaved) {
    resetHorizons();
    for (long long i = 0; i + 1 < sx; ++i) {
      m.start(i, 0);
      for (long long j = 1; j < sy; ++j) m.to(i, j);
      for (long long j = 0; j < sy; ++j) {
        m.start(i, j);
        m.to(i + 1, j);
      }
    }
    m.start(sx - 1, 0);
    for (long long j = 1; j < sy; ++j) m.to(sx - 1, j);
  } else {
    if (ixpts != 0) {
      resetHorizons();
      for (long long i = 0; i < sx; ++i) {
        m.start(i, 0);
        for (long long c = 1; c < ay.nodes; ++c) m.to(i, c * ay.sub);
      }
    }
    if (iypts != 0) {
      resetHorizons();
      for (long long j = 0; j < sy; ++j) {
        m.start(0, j);
        for (long long c = 1; c < ax.nodes; ++c) m.to(c * ax.sub, j);
      }
    }
  }
  endSurface();
}

void SURFUN(Routine zfun, int ixpts, real xdel, int iypts, real ydel) {
  if (!surfaceAllowed("SURFUN")) return;
  if (!(xdel > 0 && ydel > 0) || ixpts < 0 || iypts < 0) {
    WARNIN(2);
    return;
  }
  if (ixpts == 0 && iypts == 0) return;
  const VelGlobal& g = VELGLB;
  real xa, xe, ya, ye;
  surfaceGridRange(0, xa, xe);
  surfaceGridRange(1, ya, ye);
  // The walk limits stay here: the 2-D scaling is left as it was.
  const FunctionWalk wx(xa, xe, xdel, g.viewpoint[0]);
  const FunctionWalk wy(ya, ye, ydel, g.viewpoint[1]);
  const FunctionSampler f{reinterpret_cast<SurfaceFunction>(zfun)};
  const double ySub = iypts > 0 ? wy.step / iypts : 0;
  const double xSub = ixpts > 0 ? wx.step / ixpts : 0;
  // Points of a line along Y over the whole range, along X over one step,
  // and along X over the whole range.
  const double yLine = iypts > 0 ? walkCount(wy.first, wy.end, ySub) : 0;
  const double xCell = ixpts > 0 ? walkCount(0, wx.step, xSub) : 0;
  const double xLine = ixpts > 0 ? walkCount(wx.first, wx.end, xSub) : 0;

  const bool interleaved = filterWillBeOn() && ixpts != 0 && iypts != 0;
  double points = 0;
  if (wx.count < 0 || wy.count < 0) {
    points = kMaxSurfacePoints + 1;
  } else if (interleaved) {
    points = static_cast<double>(wx.count) * yLine + static_cast<double>(wx.count) * static_cast<double>(wy.count) * xCell;
  } else {
    if (iypts > 0) points += static_cast<double>(wx.count) * yLine;
    if (ixpts > 0) points += static_cast<double>(wy.count) * xLine;
  }
  if (points > kMaxSurfacePoints) {
    WARNIN(2);
    return;
  }
  const long long nYLine = static_cast<long long>(yLine), nXCell = static_cast<long long>(xCell);
  const long long nXLine = static_cast<long long>(xLine);

  beginSurface();
  setHorizonMode(1);
  auto lineAlongY = [&](double x) {
    for (long long j = 0; j < nYLine; ++j) {
      const double y = wy.first + static_cast<double>(j) * ySub;
      if (j == 0) {
        f.start(x, y);
      } else {
        f.to(x, y);
      }
    }
  };
  if (interleaved) {
    resetHorizons();
    for (long long i = 0; i < wx.count; ++i) {
      const double x = wx.at(i);
      lineAlongY(x);
      if (i + 1 >= wx.count) continue;
      for (long long j = 0; j < wy.count; ++j) {
        const double y = wy.at(j);
        f.start(x, y);
        for (long long p = 1; p < nXCell; ++p) f.to(x + static_cast<double>(p) * xSub, y);
      }
    }
  } else {
    if (iypts > 0) {
      resetHorizons();
      for (long long i = 0; i < wx.count; ++i) lineAlongY(wx.at(i));
    }
    if (ixpts > 0) {
      resetHorizons();
      for (long long j = 0; j < wy.count; ++j) {
        const double y = wy.at(j);
        f.start(wx.first, y);
        for (long long p = 1; p < nXLine; ++p) f.to(wx.first + static_cast<double>(p) * xSub, y);
      }
    }
  }
  endSurface();
}

void SUROPT(FStr copt) {
  CHKINI("SUROPT");
  const int i = lookupKeyword("BOTH+XISO+YISO", copt);
  if (i != 0) VELGLB.surfaceLineMode = i - 1;
}

void SURVIS(FStr cvis) {
  CHKINI("SURVIS");
  const int i = lookupKeyword("BOTH+TOP +BOTT", cvis);
  if (i != 0) VELGLB.surfaceSideMode = i - 1;
}

void SURCLR(int itop, int ibot) {
  CHKINI("SURCLR");
  if (JQQVAL(itop, -1, -2) != 0 || JQQVAL(ibot, -1, -2) != 0) return;
  VelGlobal& g = VELGLB;
  g.surfaceTopColour = itop;
  g.surfaceBottomColour = ibot;
  g.surfaceColoursOn = 1;
}

void SURSZE(real xa, real xe, real ya, real ye) {
  CHKINI("SURSZE");
  VelGlobal& g = VELGLB;
  if (!(std::fabs(xa - xe) >= g.epsilon && std::fabs(ya - ye) >= g.epsilon)) {
    WARNIN(10);
    return;
  }
  g.surfaceRangeX[0] = xa;
  g.surfaceRangeX[1] = xe;
  g.surfaceRangeY[0] = ya;
  g.surfaceRangeY[1] = ye;
  g.surfaceRangeOn = 1;
}

}  // namespace vel
