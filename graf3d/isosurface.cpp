/*
 * Draws the surface where a function given on a rectilinear 3-D grid equals a level. SURISO checks
 * the level, the axis system and that each coordinate array is monotonic, then visits every grid
 * cell with x varying fastest. For each cell, isoCase classifies the corners against the level,
 * QQCUB0 cuts the cell to the axis scaling range, and QQCUB1 builds its triangles from edge points
 * found by QQCUB2, with lit colours taken from the corner gradients of QQGNGR. Smooth shading
 * sends the triangles to the z-buffer; flat shading puts them in the shared depth-sort buffer,
 * which JQQCU0 sizes beforehand by counting triangles. SURISO changes global drawing state for the
 * walk and puts it back at the end.
 */
#include "graf3d/isosurface.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/pattern.h"
#include "draw/triangle.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/depth_sort.h"
#include "graf3d/iso_cases.h"
#include "graf3d/lighting.h"
#include "graf3d/shaded_surfaces.h"
#include "graf3d/zbuffer.h"

namespace vel {

namespace {

// Corners (0-based) joined by edges 1..12.
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Grid offsets (i, j, k) of corners 1..8.
constexpr int kCornerOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// Per axis, the four edges along it as (corner at the cell's first grid
// line, corner at the second).
constexpr int kAxisEdges[3][4][2] = {{{0, 1}, {3, 2}, {4, 5}, {7, 6}},
                                     {{0, 3}, {1, 2}, {4, 7}, {5, 6}},
                                     {{0, 4}, {1, 5}, {2, 6}, {3, 7}}};

// A view of the caller's arrays. The values w are stored with x varying fastest: for nx = 3 and ny
// = 2, point (1, 1, 1) is at 1 + 3 * (1 + 2 * 1) = 10.
struct Grid {
  const real* x;
  int nx;
  const real* y;
  int ny;
  const real* z;
  int nz;
  const real* w;
  real at(long long i, long long j, long long k) const {
    // ny is widened to long long, so the whole index is computed in 64 bits and cannot overflow
    // int on large grids.
    return w[static_cast<size_t>(i + nx * (j + static_cast<long long>(ny) * k))];
  }
};

// One component of the gradient at grid line n of an axis with coordinates c.
double difference(const real* c, int count, long long n, real wPrev, real wHere, real wNext) {
  // An axis with one grid line has no spacing, so its gradient component is 0.
  if (count < 2) return 0;
  // The ends use one-sided differences and inner lines use central ones. For c = {0, 1, 3}, w =
  // {2, 4, 10} and n = 1: (10 - 2) / (3 - 0) = 8/3.
  if (n == 0) return (static_cast<double>(wNext) - wHere) / (static_cast<double>(c[1]) - c[0]);
  if (n == count - 1) return (static_cast<double>(wHere) - wPrev) / (static_cast<double>(c[n]) - c[n - 1]);
  return (static_cast<double>(wNext) - wPrev) / (static_cast<double>(c[n + 1]) - c[n - 1]);
}

// Where a neighbour would fall outside the grid, the value at the point itself is passed instead;
// difference never reads it in that case.
void gradientAt(const Grid& G, long long i, long long j, long long k, real* g) {
  const real here = G.at(i, j, k);
  g[0] = static_cast<real>(difference(G.x, G.nx, i, i > 0 ? G.at(i - 1, j, k) : here, here,
                                      i + 1 < G.nx ? G.at(i + 1, j, k) : here));
  g[1] = static_cast<real>(difference(G.y, G.ny, j, j > 0 ? G.at(i, j - 1, k) : here, here,
                                      j + 1 < G.ny ? G.at(i, j + 1, k) : here));
  g[2] = static_cast<real>(difference(G.z, G.nz, k, k > 0 ? G.at(i, j, k - 1) : here, here,
                                      k + 1 < G.nz ? G.at(i, j, k + 1) : here));
}

// The gradients at the eight corners of cell (i, j, k); the lower x face
// comes from the cell before it when prev is set.
void QQGNGR(const Grid& G, long long i, long long j, long long k, bool prev, real (*g8)[3]) {
  // The corners with x offset 0 (0, 3, 4, 7) of cell i are the corners with offset 1 (1, 2, 5, 6)
  // of cell i - 1. They are copied, so only four gradients are new. This requires the previous
  // call to have been for (i - 1, j, k).
  if (prev) {
    for (int q = 0; q < 3; ++q) {
      g8[0][q] = g8[1][q];
      g8[3][q] = g8[2][q];
      g8[4][q] = g8[5][q];
      g8[7][q] = g8[6][q];
    }
  }
  for (int c = 0; c < 8; ++c) {
    if (prev && kCornerOffset[c][0] == 0) continue;
    gradientAt(G, i + kCornerOffset[c][0], j + kCornerOffset[c][1], k + kCornerOffset[c][2], g8[c]);
  }
}

// The first entry of the case row is the case class. A class outside 0..14 counts as no triangles.
int triangleCount(int f) {
  const int cls = isoCaseRow(f)[0];
  return cls >= 0 && cls < 15 ? NTRRAY[cls] : 0;
}

}  // namespace

// The direction is taken from the first and last elements, and each neighbouring pair must step
// strictly that way. Comparisons with NaN are false, so NaN fails, and {1, 1} fails as well. A
// single value need only be finite; n <= 0 passes.
int JQQCMO(const real* a, int n) {
  if (n >= 2) {
    const bool rising = a[n - 1] > a[0];
    for (int i = 0; i + 1 < n; ++i) {
      if (rising ? !(a[i + 1] > a[i]) : !(a[i + 1] < a[i])) {
        QQSERR("Arrays must be monoton");
        WARNIN(101);
        return 1;
      }
    }
  } else if (n == 1 && !std::isfinite(static_cast<double>(a[0]))) {
    QQSERR("Arrays must be monoton");
    WARNIN(101);
    return 1;
  }
  return 0;
}

// Example: with only corners 1 and 8 below the level, f = 1 | 128 = 129, which becomes 255 - 129 =
// 126. A cell wholly above or wholly below the level gives 0.
int isoCase(const real* w8, real wlev) {
  int f = 0;
  for (int m = 0; m < 8; ++m)
    if (w8[m] < wlev) f |= 1 << m;
  return (f & 128) ? 255 - f : f;
}

// Counts the triangles of every cell before any cutting to the axis box, so the count is at least
// the number SURISO draws. It is used only to size the depth-sort buffer.
long long JQQCU0(const real* xray, int nx, const real* yray, int ny, const real* zray, int nz, const real* wmat,
                 real wlev) {
  const Grid G{xray, nx, yray, ny, zray, nz, wmat};
  long long n = 0;
  for (long long k = 0; k + 1 < nz; ++k)
    for (long long j = 0; j + 1 < ny; ++j)
      for (long long i = 0; i + 1 < nx; ++i) {
        real w8[8];
        for (int c = 0; c < 8; ++c)
          w8[c] = G.at(i + kCornerOffset[c][0], j + kCornerOffset[c][1], k + kCornerOffset[c][2]);
        n += triangleCount(isoCase(w8, wlev));
      }
  return n;
}

// Works axis by axis on the scaling range, taken in user values (10^s for logarithmic axes).
// Because the cell is rectilinear, the four edges along one axis share the same two coordinates,
// so edge 0 stands for all of them. Low corners are moved to s, and high corners to e, with values
// interpolated linearly. Example: a = 0, b = 10, s = 2, e = 5 gives t = 0.2 at the low end, then a
// = 2 and t = (5 - 2) / (10 - 2) = 0.375 at the high end.
void QQCUB0(real* x8, real* y8, real* z8, real* w8, int& iout) {
  const VelGlobal& g = VELGLB;
  real* coords[3] = {x8, y8, z8};
  iout = 0;
  for (int ax = 0; ax < 3; ++ax) {
    real* c = coords[ax];
    double s = scale3DStart(ax), e = scale3DEnd(ax);
    if (g.scalingModes[ax] == 1) {
      s = std::pow(10.0, s);
      e = std::pow(10.0, e);
    }
    if (s > e) std::swap(s, e);
    const auto& edges = kAxisEdges[ax];
    // Which end of each edge is the lower coordinate.
    const int lowSide = c[edges[0][0]] <= c[edges[0][1]] ? 0 : 1;
    double a = c[edges[0][lowSide]], b = c[edges[0][1 - lowSide]];
    // A cell that touches the range only at its boundary is kept.
    if (b < s || a > e) {
      iout = 1;
      return;
    }
    if (a < s) {
      const double t = (s - a) / (b - a);
      for (const auto& ed : edges) {
        const int lo = ed[lowSide], hi = ed[1 - lowSide];
        // The new low value is computed from the old low value and the high value. Each edge's two
        // corners are distinct, so updating lo does not affect hi within the same edge.
        w8[lo] = static_cast<real>(w8[lo] + t * (static_cast<double>(w8[hi]) - w8[lo]));
        c[lo] = static_cast<real>(s);
      }
      a = s;
    }
    if (b > e) {
      const double t = (e - a) / (b - a);
      for (const auto& ed : edges) {
        const int lo = ed[lowSide], hi = ed[1 - lowSide];
        // This uses a (already raised to s, if the low end was cut) and w8[lo] (already updated),
        // so the second cut interpolates along the shortened edge.
        w8[hi] = static_cast<real>(w8[lo] + t * (static_cast<double>(w8[hi]) - w8[lo]));
        c[hi] = static_cast<real>(e);
      }
    }
  }
}

void QQCUB2(real x1, real y1, real z1, real w1, real x2, real y2, real z2, real w2, real wlev, real& x, real& y,
            real& z) {
  // If the level equals w1, or both ends have the same value (within 1e-35), the first end is
  // returned. This avoids dividing by a zero value difference.
  if (std::fabs(static_cast<double>(wlev) - w1) < 1e-35 || std::fabs(static_cast<double>(w2) - w1) < 1e-35) {
    x = x1, y = y1, z = z1;
    return;
  }
  if (std::fabs(static_cast<double>(wlev) - w2) < 1e-35) {
    x = x2, y = y2, z = z2;
    return;
  }
  // Linear interpolation: w1 = 1, w2 = 3, wlev = 2 gives t = 0.5, the midpoint of the edge.
  const double t = (static_cast<double>(wlev) - w1) / (static_cast<double>(w2) - w1);
  x = static_cast<real>(x1 + t * (static_cast<double>(x2) - x1));
  y = static_cast<real>(y1 + t * (static_cast<double>(y2) - y1));
  z = static_cast<real>(z1 + t * (static_cast<double>(z2) - z1));
}

// The case row holds the class, then three 1-based edge numbers per triangle. The value test is
// repeated here because QQCUB0 may have changed the corner values. The done flags make each edge's
// point, normal and absolute point computed once, however many triangles share the edge.
void QQCUB1(const real* x8, const real* y8, const real* z8, const real* w8, real wlev, bool countOnly,
            const real (*g8)[3], bool lit, real* xt, real* yt, real* zt, real* rt, real* gt, real* bt, int& ntri) {
  const int f = isoCase(w8, wlev);
  ntri = f == 0 ? 0 : triangleCount(f);
  if (countOnly || ntri == 0) return;
  const std::int8_t* row = isoCaseRow(f);
  // Lighting needs corner gradients; without them only the positions are produced.
  lit = lit && g8;
  // Each edge point, with its absolute point and normal, once per cell.
  real ep[12][3], ap[12][3], an[12][3];
  int edge[12];
  bool done[12] = {};
  for (int v = 0; v < 3 * ntri; ++v) {
    const int e = row[1 + v] - 1;
    if (e < 0 || e > 11) {  // a damaged row: the triangles before it only
      // Only whole triangles before the bad entry are kept.
      ntri = v / 3;
      break;
    }
    edge[v] = e;
    if (!done[e]) {
      done[e] = true;
      const int p = kEdgeCorners[e][0], q = kEdgeCorners[e][1];
      QQCUB2(x8[p], y8[p], z8[p], w8[p], x8[q], y8[q], z8[q], w8[q], wlev, ep[e][0], ep[e][1], ep[e][2]);
      if (lit) {
        real* n = an[e];
        // The normal is interpolated between the corner gradients with the same level parameter as
        // the point, by passing the gradient components as coordinates to QQCUB2.
        QQCUB2(g8[p][0], g8[p][1], g8[p][2], w8[p], g8[q][0], g8[q][1], g8[q][2], w8[q], wlev, n[0], n[1], n[2]);
        userVectorToAbsolute(ep[e], n, true);
        normalise(n, 1e-35);
        POS3PT(ep[e][0], ep[e][1], ep[e][2], ap[e][0], ap[e][1], ap[e][2]);
      }
    }
    xt[v] = ep[e][0];
    yt[v] = ep[e][1];
    zt[v] = ep[e][2];
  }
  if (!lit) return;
  // The gradient points to higher values, outwards or inwards as the field
  // has it: each triangle is lit on the side the viewpoint sees, so an edge
  // point may need its colour for either direction of its normal.
  real rgb[12][2][3];
  bool have[12][2] = {};
  // The face normal (b - a) x (c - a) is taken in absolute coordinates. n is a copy, so a flip for
  // one triangle leaves an[e] unchanged for the next. Colours are cached per edge and per side, so
  // a shared vertex is lit at most twice.
  for (int t = 0; t < ntri; ++t) {
    const real* a = ap[edge[3 * t]];
    const real* b = ap[edge[3 * t + 1]];
    const real* c = ap[edge[3 * t + 2]];
    const double u[3] = {static_cast<double>(b[0]) - a[0], static_cast<double>(b[1]) - a[1],
                         static_cast<double>(b[2]) - a[2]};
    const double w[3] = {static_cast<double>(c[0]) - a[0], static_cast<double>(c[1]) - a[1],
                         static_cast<double>(c[2]) - a[2]};
    const real face[3] = {static_cast<real>(u[1] * w[2] - u[2] * w[1]), static_cast<real>(u[2] * w[0] - u[0] * w[2]),
                          static_cast<real>(u[0] * w[1] - u[1] * w[0])};
    for (int v = 3 * t; v < 3 * t + 3; ++v) {
      const int e = edge[v];
      real n[3] = {an[e][0], an[e][1], an[e][2]};
      const int side = turnToViewer(ap[e], face, n) ? 1 : 0;
      if (!have[e][side]) {
        have[e][side] = true;
        QQGLIT(ap[e][0], ap[e][1], ap[e][2], n[0], n[1], n[2], rgb[e][side][0], rgb[e][side][1], rgb[e][side][2]);
      }
      rt[v] = rgb[e][side][0];
      gt[v] = rgb[e][side][1];
      bt[v] = rgb[e][side][2];
    }
  }
}

void SURISO(real* xray, int nx, real* yray, int ny, real* zray, int nz, real* wmat,
            real wlev) {
  SharedDepthSortCall shared(VELGLB.surfaceShadingMode == 1);
  if (JQQLEV(3, 3, "SURISO") != 0) return;
  VelGlobal& g = VELGLB;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return;
  }
  const bool smooth = g.surfaceShadingMode == 1;
  // Smooth shading needs a device with depth pixels; otherwise warning 40 is given and nothing is
  // drawn.
  if (smooth && !hasDepthPixels(g.deviceCode)) {
    WARNIN(40);
    return;
  }
  if (JQQCMO(xray, nx) != 0 || JQQCMO(yray, ny) != 0 || JQQCMO(zray, nz) != 0) return;
  const Grid G{xray, nx, yray, ny, zray, nz, wmat};
  const int meshMode = g.surfaceMeshMode;
  const bool lightingOn = g.lightingOn == 1;
  // Flat, the triangles wait in the depth-sort buffer with the faces of the
  // other flat surfaces of the axis system, even those of one colour
  // without outlines (the plain silhouette).
  const bool sorted = !smooth;
  const bool plain = !lightingOn && meshMode == 0;
  if (sorted) {
    // The count is clamped to 1..2e9 so the buffer size fits an int and is never zero.
    const long long n = JQQCU0(xray, nx, yray, ny, zray, nz, wmat, wlev);
    int ierr = 0;
    openSharedDepthSort(3, static_cast<int>(std::clamp<long long>(n, 1, 2000000000)), ierr);
    if (ierr != 0) return;
  }
  const int savedColour = g.currentColour, savedPattern = g.currentPattern;
  // A mesh colour of -1 means the current colour.
  const int meshColour = g.meshColour == -1 ? savedColour : g.meshColour;
  g.internalCoordinatesOn = 1;
  SHDPAT(16);
  setSolidHatchDistance();
  // The plain silhouette is not clipped to the box, as the lit surface.
  const bool clipChanged = (lightingOn || (plain && !smooth)) && g.clipMode3D == 0;
  // Clip mode 0 is set to -1 only for the duration of the walk. It is put back on the z-buffer
  // failure path and at the end.
  if (clipChanged) g.clipMode3D = -1;
  // The z-buffer is handed back to the surfaces afterwards if they held it before, or if it is
  // started here.
  bool ownsZBuffer = smooth && zBufferHeldBySurfaces();
  if (smooth && zBufferOn() != 1) {
    int ierr = 0;
    ZBFINI(ierr);
    // The colour has not been changed yet, so restoring the pattern, internal coordinates and clip
    // mode undoes everything done so far.
    if (ierr != 0) {
      SHDPAT(savedPattern);
      g.internalCoordinatesOn = 0;
      if (clipChanged) g.clipMode3D = 0;
      return;
    }
    ownsZBuffer = true;
  }
  SCLPAX(0);
  // Mesh mode 2 fills triangles with the background colour, so no lighting is needed.
  const bool lit = lightingOn && meshMode != 2;
  const int background = g.backgroundColour;
  // With screen mode 2 and lighting on, background colours 0 and 255 are swapped for the smooth
  // fill; any other background is used as it is.
  const int smoothBackground =
      (g.activeScreenMode == 2 && lightingOn) ? (background == 0 ? 255 : background == 255 ? 0 : background)
                                              : background;

  real g8[8][3] = {};
  for (long long k = 0; k + 1 < nz; ++k) {
    for (long long j = 0; j + 1 < ny; ++j) {
      for (long long i = 0; i + 1 < nx; ++i) {
        // The gradients are computed before any of the skips below, so g8 always holds the
        // previous cell's gradients when the next cell reuses them.
        if (lit) QQGNGR(G, i, j, k, i > 0, g8);
        real x8[8], y8[8], z8[8], w8[8];
        for (int c = 0; c < 8; ++c) {
          const long long a = i + kCornerOffset[c][0], b = j + kCornerOffset[c][1], d = k + kCornerOffset[c][2];
          x8[c] = xray[a];
          y8[c] = yray[b];
          z8[c] = zray[d];
          w8[c] = G.at(a, b, d);
        }
        const int f0 = isoCase(w8, wlev);
        // The case is found again in QQCUB1 after the cut, which may change the corner values.
        if (f0 == 0) continue;  // uncut cells without a crossing need no cut
        int iout = 0;
        QQCUB0(x8, y8, z8, w8, iout);
        if (iout) continue;
        real xt[12], yt[12], zt[12], rt[12], gt[12], bt[12];
        int ntri = 0;
        QQCUB1(x8, y8, z8, w8, wlev, false, g8, lit, xt, yt, zt, rt, gt, bt, ntri);
        for (int t = 0; t < ntri; ++t) {
          const int v0 = 3 * t;
          real p[3][3];
          bool finite = true;
          for (int v = 0; v < 3; ++v) {
            // A triangle with any non-finite absolute coordinate is skipped whole.
            POS3PT(xt[v0 + v], yt[v0 + v], zt[v0 + v], p[v][0], p[v][1], p[v][2]);
            for (real c : p[v]) finite = finite && std::isfinite(static_cast<double>(c));
          }
          if (!finite) continue;
          const real px[3] = {p[0][0], p[1][0], p[2][0]}, py[3] = {p[0][1], p[1][1], p[2][1]},
                     pz[3] = {p[0][2], p[1][2], p[2][2]};
          // Smooth shading passes one colour per vertex to the z-buffer and strokes the three
          // edges when a mesh is wanted. Flat shading passes one colour, averaged from the three
          // vertex colours, to the depth-sort buffer.
          if (smooth) {
            int kc[3];
            for (int v = 0; v < 3; ++v)
              kc[v] = meshMode == 2 ? smoothBackground
                      : lit         ? litColour(rt[v0 + v], gt[v0 + v], bt[v0 + v])
                                    : savedColour;
            QQTR3D(px, py, pz, kc);
            if (meshMode != 0)
              for (int v = 0; v < 3; ++v) {
                const int w = (v + 1) % 3;
                QQLN3D(px[v], py[v], pz[v], px[w], py[w], pz[w], meshColour);
              }
          } else {
            int colour = savedColour;
            if (meshMode == 2) {
              colour = background;
            } else if (lit) {
              colour = litColour((rt[v0] + rt[v0 + 1] + rt[v0 + 2]) / 3, (gt[v0] + gt[v0 + 1] + gt[v0 + 2]) / 3,
                                 (bt[v0] + bt[v0 + 1] + bt[v0 + 2]) / 3);
            }
            QQDS3D(px, py, pz, 3, colour);
          }
        }
      }
    }
  }
  // The mesh colour is passed only when a mesh is drawn, otherwise -1.
  if (sorted) keepDepthSorted(meshMode != 0 ? meshColour : -1);
  if (ownsZBuffer) holdZBufferForSurfaces();
  if (clipChanged) g.clipMode3D = 0;
  SCLPAX(1);
  SETCLR(savedColour);
  SHDPAT(savedPattern);
  g.internalCoordinatesOn = 0;
}

}  // namespace vel
