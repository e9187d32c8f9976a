/*
 * Draws shaded surfaces in the 3-D axis system from a grid of z values (SURSHD), a parametric
 * function (SURFCP) or a triangle list (SURTRI), and also draws a 2-D triangle list coloured by z
 * (CRVTRI) and stores the mesh options. Each 3-D routine runs shadeAllowed and
 * setSurfaceColourRange, then uses a ShadeFrame in the order save, open, cell or triangle for each
 * polygon, and finish. That order puts back the colour, pattern, material and clipping the routine
 * changed. Corner colours come from z through NZPOSN or, with lighting on, from litVertex. Flat
 * shading passes one colour per polygon and smooth shading one colour per corner.
 */
#include "graf3d/shaded_surfaces.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/colour_table.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/pattern.h"
#include "draw/triangle.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/colour_scaling.h"
#include "graf3d/depth_sort.h"
#include "graf3d/lighting.h"
#include "graf3d/zbuffer.h"
#include "raster/pixel_routines.h"

namespace vel {

namespace {

// Polygons the depth-sort buffer is first sized for; it grows beyond.
constexpr long long kInitialPolygons = 4000000;
// Cells of a parametric surface: more would not end in reasonable time.
constexpr double kMaxParameterCells = 1e7;

void copy3(real* dst, const real* src) {
  for (int k = 0; k < 3; ++k) dst[k] = src[k];
}

void toAbsolute(real x, real y, real z, real* a) { POS3PT(x, y, z, a[0], a[1], a[2]); }

// The lit colour of a vertex whose z colour becomes the material's diffuse colour.
void litVertex(const real* a, const real* nrm, real z, real* rgb) {
  // QQGRGB must run before QQGLIT because the lighting reads the diffuse colour it stores. This
  // overwrites materialDiffuse, which ShadeFrame::save copies and finish restores.
  VelGlobal& g = VELGLB;
  QQGRGB(NZPOSN(z), g.materialDiffuse[0], g.materialDiffuse[1], g.materialDiffuse[2]);
  QQGLIT(a[0], a[1], a[2], nrm[0], nrm[1], nrm[2], rgb[0], rgb[1], rgb[2]);
}

// The orientation flag of grid and triangle surfaces: 1 when the eye lies
// below the bottom of the box.
int orientationFlag() {
  const VelGlobal& g = VELGLB;
  // Example: with a box 2 units high, an eye at z -1.5 gives 1 and an eye at -0.5 gives 0. The
  // flag reverses the normals QQGNVC builds.
  return g.viewpoint[2] < -g.boxLengths[2] / 2 ? 1 : 0;
}

// The lighting normal of a cell or triangle: that of its first triangle,
// turned to the side the viewpoint sees.
void cellNormal(const real (*c)[3], int iflag, real* nrm) {
  // Only c[0], c[1] and c[2] are used, so a grid cell's normal is that of its triangle c1 c2 c3.
  QQGNVC(c[0][0], c[0][1], c[0][2], c[1][0], c[1][1], c[1][2], c[2][0], c[2][1], c[2][2], nrm[0], nrm[1], nrm[2],
         iflag);
  turnToViewer(c[0], nrm, nrm);
}

}  // namespace

// -- shared frame -------------------------------------------------------------

bool shadeAllowed(const char* name) {
  if (JQQLEV(3, 3, name) != 0) return false;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return false;
  }
  // Smooth shading draws through the z-buffer and so needs a device with pixels; flat shading
  // skips this check.
  if (VELGLB.surfaceShadingMode == 1 && !hasDepthPixels(VELGLB.deviceCode)) {
    WARNIN(40);
    return false;
  }
  return true;
}

void setSurfaceColourRange() {
  const VelGlobal& g = VELGLB;
  if (g.zScaleRangeOn == 1)
    SETZPA(g.zScaleRange[0], g.zScaleRange[1]);
  else
    SETZPA(scale3DStart(2), scale3DEnd(2));
}

void setSolidHatchDistance() {
  VelGlobal& g = VELGLB;
  g.hatchDistance = (g.deviceCode == 221 ? static_cast<real>(0.3999) : static_cast<real>(1.0)) / g.unitFactor;
}

void userVectorToAbsolute(const real* p, real* v, bool inverse) {
  const VelGlobal& g = VELGLB;
  for (int k = 0; k < 3; ++k) {
    // f is absolute units per user unit: a box length of 2 over an axis from 0 to 10 gives 0.2, so
    // a component of 5 becomes 1. On a logarithmic axis f is further divided by p ln 10, the slope
    // of log10 at p.
    double f = static_cast<double>(g.boxLengths[k]) /
               (static_cast<double>(scale3DEnd(k)) - static_cast<double>(scale3DStart(k)));
    if (g.scalingModes[k] == 1) f /= static_cast<double>(p[k]) * std::log(10.0);
    v[k] = static_cast<real>(inverse ? v[k] / f : v[k] * f);
  }
}

void quadNormal(const real (*c)[3], real* n) {
  double d1[3], d2[3];
  for (int k = 0; k < 3; ++k) {
    d1[k] = static_cast<double>(c[2][k]) - c[0][k];
    d2[k] = static_cast<double>(c[3][k]) - c[1][k];
  }
  n[0] = static_cast<real>(d1[1] * d2[2] - d1[2] * d2[1]);
  n[1] = static_cast<real>(d1[2] * d2[0] - d1[0] * d2[2]);
  n[2] = static_cast<real>(d1[0] * d2[1] - d1[1] * d2[0]);
}

void normalise(real* v, double tiny) {
  const double len = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                               static_cast<double>(v[2]) * v[2]);
  // A zero, tiny or non-finite length leaves v unchanged instead of dividing by it.
  if (len > tiny && std::isfinite(len))
    for (int k = 0; k < 3; ++k) v[k] = static_cast<real>(v[k] / len);
}

void ShadeFrame::save() {
  VelGlobal& g = VELGLB;
  smooth = g.surfaceShadingMode == 1;
  meshMode = g.surfaceMeshMode;
  copy3(savedDiffuse, g.materialDiffuse);
  savedColour = g.currentColour;
  savedPattern = g.currentPattern;
  // A mesh colour of -1 follows the current colour.
  meshColour = g.meshColour == -1 ? g.currentColour : g.meshColour;
  SHDPAT(16);
  setSolidHatchDistance();
}

bool ShadeFrame::open(int nv, long long nmax) {
  nvert = nv;
  // SCLPAX(0) starts the clipping to the axis system, and SCLPAX(1) ends it, either here on
  // failure or in finish.
  SCLPAX(0);
  int ierr = 0;
  if (smooth) {
    // The buffer a smooth surface before this one opened is shared.
    if (zBufferHeldBySurfaces()) {
      ownsZBuffer = true;
    } else if (zBufferOn() != 1) {
      ZBFINI(ierr);
      ownsZBuffer = ierr == 0;
    }
  } else {
    // The requested polygon count is clamped into 1..4000000 for the first size.
    openSharedDepthSort(nv, static_cast<int>(std::clamp<long long>(nmax, 1, kInitialPolygons)), ierr);
    depthSorted = ierr == 0;
  }
  // The colour has not been changed yet, so only the pattern, material and clipping need
  // restoring. Callers return without calling finish.
  if (ierr != 0) {
    SCLPAX(1);
    SHDPAT(savedPattern);
    copy3(VELGLB.materialDiffuse, savedDiffuse);
    return false;
  }
  return true;
}

int ShadeFrame::backgroundFill() const {
  const VelGlobal& g = VELGLB;
  int c = g.backgroundColour;
  // The z-buffer's span writers exchange black and white while lighting is
  // on: the exchange here cancels it.
  if (smooth && g.activeScreenMode == 2 && g.lightingOn == 1) c = c == 0 ? 255 : c == 255 ? 0 : c;
  return c;
}

// Flat: the four corners go to the depth-sort buffer as one polygon. Smooth: the cell splits along
// the diagonal c1-c3, and the mesh lines trace only its four outer edges, never the diagonal. In
// flat mode no lines are drawn here; the mesh colour is handed over in finish.
void ShadeFrame::cell(const real (*c)[3], int flatColour, const int* k) const {
  if (!smooth) {
    const real x[4] = {c[0][0], c[1][0], c[2][0], c[3][0]};
    const real y[4] = {c[0][1], c[1][1], c[2][1], c[3][1]};
    const real z[4] = {c[0][2], c[1][2], c[2][2], c[3][2]};
    QQDS3D(x, y, z, 4, flatColour);
    return;
  }
  auto line = [&](int a, int b) { QQLN3D(c[a][0], c[a][1], c[a][2], c[b][0], c[b][1], c[b][2], meshColour); };
  const real x1[3] = {c[0][0], c[1][0], c[2][0]}, y1[3] = {c[0][1], c[1][1], c[2][1]},
             z1[3] = {c[0][2], c[1][2], c[2][2]};
  const int k1[3] = {k[0], k[1], k[2]};
  QQTR3D(x1, y1, z1, k1);
  if (meshMode != 0) {
    line(0, 1);
    line(1, 2);
  }
  const real x2[3] = {c[0][0], c[3][0], c[2][0]}, y2[3] = {c[0][1], c[3][1], c[2][1]},
             z2[3] = {c[0][2], c[3][2], c[2][2]};
  const int k2[3] = {k[0], k[3], k[2]};
  QQTR3D(x2, y2, z2, k2);
  if (meshMode != 0) {
    line(0, 3);
    line(3, 2);
  }
}

void ShadeFrame::triangle(const real (*p)[3], int flatColour, const int* k) const {
  const real x[3] = {p[0][0], p[1][0], p[2][0]}, y[3] = {p[0][1], p[1][1], p[2][1]},
             z[3] = {p[0][2], p[1][2], p[2][2]};
  if (!smooth) {
    QQDS3D(x, y, z, 3, flatColour);
    return;
  }
  QQTR3D(x, y, z, k);
  if (meshMode != 0)
    for (int a = 0; a < 3; ++a) {
      const int b = (a + 1) % 3;
      QQLN3D(p[a][0], p[a][1], p[a][2], p[b][0], p[b][1], p[b][2], meshColour);
    }
}

void ShadeFrame::finish() {
  // The faces wait for those of later surfaces of the axis system.
  if (depthSorted) keepDepthSorted(meshMode != 0 ? meshColour : -1);
  // The smooth surfaces of the axis system after this one draw into the
  // same buffer.
  if (ownsZBuffer) holdZBufferForSurfaces();
  // Clipping, colour, pattern and diffuse colour go back to the values save recorded, whatever the
  // routine set in between.
  SCLPAX(1);
  SETCLR(savedColour);
  SHDPAT(savedPattern);
  copy3(VELGLB.materialDiffuse, savedDiffuse);
}

// Example: p1 (0,0,0), p2 (1,0,0) and p3 (1,1,0) give a = (1,0,0), b = (0,1,0) and n = (0,0,1).
// With iflag set, a is negated and n becomes (0,0,-1). Normalising is done in double before
// narrowing to real.
void QQGNVC(real x1, real y1, real z1, real x2, real y2, real z2, real x3, real y3, real z3, real& nx, real& ny,
            real& nz, int iflag) {
  double a[3] = {static_cast<double>(x2) - x1, static_cast<double>(y2) - y1, static_cast<double>(z2) - z1};
  double b[3] = {static_cast<double>(x3) - x2, static_cast<double>(y3) - y2, static_cast<double>(z3) - z2};
  if (iflag != 0)
    for (double& v : a) v = -v;
  double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (len > 1e-35)
    for (double& v : n) v /= len;
  nx = static_cast<real>(n[0]);
  ny = static_cast<real>(n[1]);
  nz = static_cast<real>(n[2]);
}

// -- SURSHD -----------------------------------------------------------------

void SURSHD(real* x, int n, real* y, int m, real* zmat) {
  // The SharedDepthSortCall is built before any check, so it spans every return of the routine.
  SharedDepthSortCall shared(VELGLB.surfaceShadingMode == 1);
  if (!shadeAllowed("SURSHD")) return;
  // Fewer than two points in either direction leave no cell to draw.
  if (n < 2 || m < 2) {
    WARNIN(2);
    return;
  }
  const VelGlobal& g = VELGLB;
  const size_t nn = static_cast<size_t>(n), mm = static_cast<size_t>(m);
  // Each grid point is converted once.
  std::vector<real> abs;
  std::vector<int> litCorner;  // smooth and lit: each grid point's colour, -1 until known
  try {
    // Point (i, j) lies at 3*(i + j*n), with the x index fastest, matching zmat's layout of n
    // values per column.
    abs.resize(3 * nn * mm);
    // Only smooth lit drawing, with mesh mode not ONLY, reads the cache.
    if (g.lightingOn == 1 && g.surfaceMeshMode != 2 && g.surfaceShadingMode == 1) litCorner.assign(nn * mm, -1);
  } catch (const std::bad_alloc&) {
    WARNIN(53);
    return;
  }
  setSurfaceColourRange();
  ShadeFrame f;
  f.save();
  // n*m polygons is the first buffer size; the grid has (n-1)*(m-1) cells.
  if (!f.open(4, static_cast<long long>(n) * m)) return;
  for (size_t j = 0; j < mm; ++j)
    for (size_t i = 0; i < nn; ++i) toAbsolute(x[i], y[j], zmat[i + j * nn], &abs[3 * (i + j * nn)]);
  auto at = [&](size_t i, size_t j) { return &abs[3 * (i + j * nn)]; };
  auto zAt = [&](size_t i, size_t j) { return zmat[i + j * nn]; };
  const bool only = f.meshMode == 2;
  const bool lit = g.lightingOn == 1 && !only;
  const int iflag = orientationFlag();
  const int fill = f.backgroundFill();
  // The corners of cell (i, j) in the order c1..c4.
  const size_t di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
  // Example: cell (2, 5) has c1 at point (2, 5), c2 at (3, 5), c3 at (3, 6) and c4 at (2, 6).
  auto corners = [&](size_t i, size_t j, real (*c)[3]) {
    for (int v = 0; v < 4; ++v) copy3(c[v], at(i + di[v], j + dj[v]));
  };
  auto normalOf = [&](size_t i, size_t j, real* nrm) {
    real c[4][3];
    corners(i, j, c);
    cellNormal(c, iflag, nrm);
  };
  // Smooth and lit: each grid point's colour is the mean of its colours lit
  // with the normals of the cells around it, computed once.
  auto cornerColour = [&](size_t a, size_t b) {
    int& cached = litCorner[a + b * nn];
    if (cached != -1) return cached;
    real mean[3] = {0, 0, 0};
    int count = 0;
    // The four cells touching point (a, b) are (a-1, b), (a-1, b-1), (a, b-1) and (a, b), and
    // off-grid ones are skipped. A corner point such as (0, 0) keeps only cell (0, 0), while an
    // inner point keeps all four. Since n and m are at least 2, every point has one cell, so count
    // is never 0.
    const long long around[4][2] = {{-1, 0}, {-1, -1}, {0, -1}, {0, 0}};
    for (const auto& d : around) {
      const long long ci = static_cast<long long>(a) + d[0], cj = static_cast<long long>(b) + d[1];
      if (ci < 0 || cj < 0 || ci + 1 >= n || cj + 1 >= m) continue;
      real nrm[3], rgb[3];
      normalOf(static_cast<size_t>(ci), static_cast<size_t>(cj), nrm);
      litVertex(at(a, b), nrm, zAt(a, b), rgb);
      for (int q = 0; q < 3; ++q) mean[q] += rgb[q];
      ++count;
    }
    // The mean is taken over the lit rgb values before litColour turns it into one colour index.
    cached = litColour(mean[0] / count, mean[1] / count, mean[2] / count);
    return cached;
  };
  for (size_t i = 0; i + 1 < nn; ++i) {
    for (size_t j = 0; j + 1 < mm; ++j) {
      real c[4][3];
      corners(i, j, c);
      int k[4] = {fill, fill, fill, fill};
      int flat = fill;
      // There are four cases. Mesh ONLY keeps the background fill. Unlit takes z colours, per
      // corner when smooth, else one colour from the mean z. Lit flat lights each corner with the
      // single cell normal and averages. Lit smooth uses the cached corner colours, so
      // neighbouring cells agree at shared corners.
      if (!only && !lit) {
        if (f.smooth) {
          for (int v = 0; v < 4; ++v) k[v] = NZPOSN(zAt(i + di[v], j + dj[v]));
        } else {
          real s = 0;
          for (int v = 0; v < 4; ++v) s += zAt(i + di[v], j + dj[v]);
          // Example: corner z values of 1, 2, 3 and 4 give NZPOSN(2.5).
          flat = NZPOSN(s * static_cast<real>(0.25));
        }
      } else if (lit && !f.smooth) {
        real nrm[3], mean[3] = {0, 0, 0};
        cellNormal(c, iflag, nrm);
        for (int v = 0; v < 4; ++v) {
          real rgb[3];
          litVertex(c[v], nrm, zAt(i + di[v], j + dj[v]), rgb);
          for (int q = 0; q < 3; ++q) mean[q] += rgb[q] / 4;
        }
        flat = litColour(mean[0], mean[1], mean[2]);
      } else if (lit) {
        for (int v = 0; v < 4; ++v) k[v] = cornerColour(i + di[v], j + dj[v]);
      }
      f.cell(c, flat, k);
    }
  }
  f.finish();
}

// -- SURFCP -----------------------------------------------------------------

namespace {

// The parameter walk of one direction: lower end, step and number of cells.
struct ParameterWalk {
  double lo = 0, step = 0;
  long long cells = 0;
  bool set(real a, real e, real stp) {
    // du is the step signed toward e, so a rising range needs a positive stp. When e is not above
    // a, stp must be negative; anything else fails.
    const double du = e > a ? stp : -static_cast<double>(stp);
    if (!std::isfinite(static_cast<double>(a)) || !std::isfinite(static_cast<double>(e)) || !(du > 0) ||
        !std::isfinite(du))
      return false;
    // The walk always runs upward from the lower end, whichever way the range was given.
    lo = std::min<double>(a, e);
    const double hi = std::max<double>(a, e);
    step = du;
    // The cells of "u from lo while u <= hi - du/2".
    const double count = std::floor((hi - lo) / du + 0.5);
    if (count > kMaxParameterCells) return false;
    cells = static_cast<long long>(count);
    return true;
  }
};

}  // namespace

void SURFCP(Routine zfun, real xa, real xe, real xstp, real ya, real ye, real ystp) {
  SharedDepthSortCall shared(VELGLB.surfaceShadingMode == 1);
  if (!shadeAllowed("SURFCP")) return;
  ParameterWalk wu, wv;
  if (!wu.set(xa, xe, xstp) || !wv.set(ya, ye, ystp) ||
      static_cast<double>(wu.cells) * static_cast<double>(wv.cells) > kMaxParameterCells || !zfun) {
    WARNIN(2);
    return;
  }
  const VelGlobal& g = VELGLB;
  const auto fn = reinterpret_cast<ParametricFunction>(zfun);
  // The function gets copies: it may change its arguments.
  auto eval = [&](double u, double v, int k) {
    real a = static_cast<real>(u), b = static_cast<real>(v);
    int kk = k;
    return fn(&a, &b, &kk);
  };
  setSurfaceColourRange();
  ShadeFrame f;
  f.save();
  // nu and nv only size the buffer: 0 to 1 in steps of 0.25 gives trunc(5.5) = 5 points.
  const long long nu = static_cast<long long>(std::trunc((xe - xa) / static_cast<double>(xstp) + 1.5));
  const long long nv = static_cast<long long>(std::trunc((ye - ya) / static_cast<double>(ystp) + 1.5));
  if (!f.open(4, nu * nv)) return;
  const bool only = f.meshMode == 2;
  const bool lit = g.lightingOn == 1 && !only;
  const int fill = f.backgroundFill();
  // Tangents are taken by central differences over a hundredth of each step.
  const double hu = static_cast<double>(xstp) / 100, hv = static_cast<double>(ystp) / 100;
  const double du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
  for (long long iu = 0; iu < wu.cells; ++iu) {
    const double u = wu.lo + static_cast<double>(iu) * wu.step;
    for (long long iv = 0; iv < wv.cells; ++iv) {
      const double v = wv.lo + static_cast<double>(iv) * wv.step;
      real c[4][3], user[4][3];
      for (int q = 0; q < 4; ++q) {
        const double cu = u + du[q] * wu.step, cv = v + dv[q] * wv.step;
        for (int k = 0; k < 3; ++k) user[q][k] = eval(cu, cv, k + 1);
        toAbsolute(user[q][0], user[q][1], user[q][2], c[q]);
      }
      int k[4] = {fill, fill, fill, fill};
      int flat = fill;
      if (!only && !lit) {
        if (f.smooth) {
          for (int q = 0; q < 4; ++q) k[q] = NZPOSN(user[q][2]);
        } else {
          flat = NZPOSN((user[0][2] + user[1][2] + user[2][2] + user[3][2]) * static_cast<real>(0.25));
        }
      } else if (lit) {
        real mean[3] = {0, 0, 0};
        real face[3];
        // The face normal only orients each corner normal: turnToViewer receives it together with
        // the corner's normal.
        quadNormal(c, face);
        for (int q = 0; q < 4; ++q) {
          const double cu = u + du[q] * wu.step, cv = v + dv[q] * wv.step;
          real tu[3], tv[3];
          for (int kk = 0; kk < 3; ++kk) {
            // Example: x = u*u at u 1 with step 0.5 gives hu 0.005 and (1.010025 - 0.990025) /
            // 0.01 = 2.
            tu[kk] = static_cast<real>((eval(cu + hu, cv, kk + 1) - eval(cu - hu, cv, kk + 1)) / (2 * hu));
            tv[kk] = static_cast<real>((eval(cu, cv + hv, kk + 1) - eval(cu, cv - hv, kk + 1)) / (2 * hv));
          }
          // Tangents are converted to absolute units at the corner's user point, so their cross
          // product is a normal in box space, where lighting works.
          userVectorToAbsolute(user[q], tu, false);
          userVectorToAbsolute(user[q], tv, false);
          real nrm[3] = {tu[1] * tv[2] - tu[2] * tv[1], tu[2] * tv[0] - tu[0] * tv[2], tu[0] * tv[1] - tu[1] * tv[0]};
          normalise(nrm, 1e-30);
          turnToViewer(c[q], face, nrm);
          real rgb[3];
          litVertex(c[q], nrm, user[q][2], rgb);
          // Both the per-corner colours and their mean are kept; cell uses the per-corner colours
          // when smooth and the mean when flat.
          k[q] = litColour(rgb[0], rgb[1], rgb[2]);
          for (int p = 0; p < 3; ++p) mean[p] += rgb[p] / 4;
        }
        flat = litColour(mean[0], mean[1], mean[2]);
      }
      f.cell(c, flat, k);
    }
  }
  f.finish();
}

// -- SURTRI, CRVTRI -----------------------------------------------------------

namespace {

// False (with one warning 2 per call) for a triangle naming a vertex outside 1..n.
bool verticesOk(int a, int b, int c, int n, bool& warned) {
  // Indices are 1-based: with n = 5, 1 through 5 pass while 0 and 6 fail.
  if (a >= 1 && a <= n && b >= 1 && b <= n && c >= 1 && c <= n) return true;
  if (!warned) WARNIN(2);
  warned = true;
  return false;
}

}  // namespace

void SURTRI(real* xray, real* yray, real* zray, int n, int* i1ray, int* i2ray,
            int* i3ray, int ntri) {
  SharedDepthSortCall shared(VELGLB.surfaceShadingMode == 1);
  if (!shadeAllowed("SURTRI")) return;
  // An empty list returns without a warning and without touching the state.
  if (ntri < 1) return;
  const VelGlobal& g = VELGLB;
  setSurfaceColourRange();
  ShadeFrame f;
  f.save();
  if (!f.open(3, ntri)) return;
  const bool only = f.meshMode == 2;
  const bool lit = g.lightingOn == 1 && !only;
  const int iflag = orientationFlag();
  const int fill = f.backgroundFill();
  bool warned = false;
  for (int t = 0; t < ntri; ++t) {
    const int idx[3] = {i1ray[t], i2ray[t], i3ray[t]};
    if (!verticesOk(idx[0], idx[1], idx[2], n, warned)) continue;
    real p[3][3], z[3];
    for (int v = 0; v < 3; ++v) {
      const int q = idx[v] - 1;
      z[v] = zray[q];
      toAbsolute(xray[q], yray[q], zray[q], p[v]);
    }
    int k[3] = {fill, fill, fill};
    int flat = fill;
    if (!only && !lit) {
      if (f.smooth)
        for (int v = 0; v < 3; ++v) k[v] = NZPOSN(z[v]);
      else
        flat = NZPOSN((z[0] + z[1] + z[2]) / 3);
    } else if (lit) {
      real nrm[3], mean[3] = {0, 0, 0};
      cellNormal(p, iflag, nrm);
      for (int v = 0; v < 3; ++v) {
        real rgb[3];
        litVertex(p[v], nrm, z[v], rgb);
        k[v] = litColour(rgb[0], rgb[1], rgb[2]);
        for (int q = 0; q < 3; ++q) mean[q] += rgb[q] / 3;
      }
      flat = litColour(mean[0], mean[1], mean[2]);
    }
    f.triangle(p, flat, k);
  }
  f.finish();
}

// Works in a 2-D axis system: it refuses a GRAF3D system, maps x and y through QQPOS2, and colours
// by z with no lighting.
void CRVTRI(real* xray, real* yray, real* zray, int n, int* i1ray, int* i2ray,
            int* i3ray, int ntri) {
  if (JQQLEV(3, 3, "CRVTRI") != 0) return;
  VelGlobal& g = VELGLB;
  if (inGraf3DSystem()) {
    WARNIN(35);
    return;
  }
  const bool smooth = g.surfaceShadingMode == 1;
  if (smooth && !hasDepthPixels(g.deviceCode)) {
    WARNIN(40);
    return;
  }
  // A failed openPixelAccess returns before any state is changed.
  if (smooth && !openPixelAccess()) return;
  // internalCoordinatesOn is set only for the duration of the drawing and is reset at the end,
  // along with colour, pattern and clipping.
  g.internalCoordinatesOn = 1;
  const int savedColour = g.currentColour, savedPattern = g.currentPattern;
  SHDPAT(16);
  setSolidHatchDistance();
  SCLPAX(0);
  bool warned = false;
  for (int t = 0; t < ntri; ++t) {
    const int idx[3] = {i1ray[t], i2ray[t], i3ray[t]};
    if (!verticesOk(idx[0], idx[1], idx[2], n, warned)) continue;
    real x[3], y[3], z[3];
    for (int v = 0; v < 3; ++v) {
      const int q = idx[v] - 1;
      QQPOS2(xray[q], yray[q], x[v], y[v]);
      z[v] = zray[q];
    }
    if (smooth) {
      const int k[3] = {NZPOSN(z[0]), NZPOSN(z[1]), NZPOSN(z[2])};
      QQTR2D(x, y, k);
    } else {
      QQFTRI(x, y, NZPOSN((z[0] + z[1] + z[2]) / 3));
    }
  }
  SCLPAX(1);
  if (smooth) closePixelAccess();
  SETCLR(savedColour);
  SHDPAT(savedPattern);
  g.internalCoordinatesOn = 0;
}

// -- options ------------------------------------------------------------------

void SURMSH(FStr cmode) {
  if (CHKINI("SURMSH") != 0) return;
  // Entries match by their own characters, so "ON" would take "ONLY":
  // ONLY is looked for first.
  static constexpr int kMode[] = {0, 0, 2, 1};
  // k is 1 for OFF, 2 for ONLY, 3 for ON and 0 on no match, which leaves the mode unchanged. kMode
  // turns k into the stored 0, 2 or 1.
  const int k = lookupKeyword("OFF +ONLY+ON  ", cmode.sv());
  if (k != 0) VELGLB.surfaceMeshMode = kMode[k];
}

void MSHCLR(int nclr) {
  if (CHKINI("MSHCLR") != 0) return;
  // -1 is allowed: it makes the mesh follow the current colour, read when a frame's save runs.
  if (nclr < -1) {
    WARNI1(2, nclr);
    return;
  }
  VELGLB.meshColour = nclr;
}

void SHLSUR() {
  if (CHKINI("SHLSUR") != 0) return;
  VELGLB.keepHiddenLinesOn = 1;
}

}  // namespace vel
