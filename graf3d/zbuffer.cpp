/*
 * Keeps one float depth buffer sized to the current window or raster, and draws depth-tested
 * triangles and lines into it. ZBFINI allocates the buffer through QQZBUF and opens pixel access;
 * ZBFLIN and ZBFTRI work only while the file-wide zb is on; ZBFFIN or releaseZBuffer frees it
 * again. A corner goes through POS3PT, cornerVisible and toPixel, then QQZTRI or QQZLIN. Those
 * walk the pixel rows or columns and hand each span or pixel to a writer chosen by device code. A
 * registered reset hook clears the buffer and the on flag.
 */
#include "graf3d/zbuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "control/level.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/lines3d.h"
#include "raster/pixel_routines.h"
#include "raster/raster_fields.h"
#include "raster/spans.h"
#include "raster/window_services.h"
#include "raster/window_state.h"

namespace vel {

namespace {

struct ZBuffer {
  // Cells start at 2.0 and a smaller depth is nearer: a write keeps the value only when it is not
  // greater than the stored one, within a small tolerance.
  std::vector<float> zbuff;  // pixel (x, y) at x + y * width
  int izbuff = 0;            // 1 while allocated
  int width = 0, height = 0; // the window or raster it was allocated for
  // izbuff tracks allocation and on tracks the ZBFINI/ZBFFIN session. QQZBUF sets izbuff alone, so
  // a buffer can exist while on is still 0.
  int on = 0;                // VELGLB's zBufferOn: 1 between ZBFINI and ZBFFIN
  bool heldBySurfaces = false;  // opened by a smooth surface, kept for those after it
  void release() {
    // Swapping with an empty vector returns the memory, where clear() would keep the capacity.
    std::vector<float>().swap(zbuff);
    izbuff = 0;
    width = height = 0;
    heldBySurfaces = false;
  }
};

ZBuffer zb;
// The hook runs on a reset of the process state, so a later ZBFINI starts with no buffer and no
// session.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  zb.release();
  zb.on = 0;
});

// The buffer, when it covers the current window or raster; nullptr else.
float* depthsFor(int idev, int& width, int& height) {
  if (zb.izbuff != 1) return nullptr;
  // The target size is read again on each call. If the window or raster was resized after
  // allocation, this returns nullptr and drawing silently does nothing.
  depthTargetSize(idev, width, height);
  if (width != zb.width || height != zb.height) return nullptr;
  return zb.zbuff.data();
}

bool cornerVisible(real x, real y, real z) {
  const int mode = VELGLB.clipMode3D;
  // Mode 0 tests the point against the 3-D axis box (nout counts the coordinates outside). Mode 1
  // clips in homogeneous coordinates. Any other mode accepts every point.
  if (mode == 0) {
    int ix, iy, iz, nout;
    CHKVL3(x, y, z, ix, iy, iz, nout);
    return nout == 0;
  }
  if (mode == 1) {
    real h[4];
    QQGSC3(x, y, z, h[0], h[1], h[2], h[3]);
    return QQCSC3(h[0], h[1], h[2], h[3]) == 0;
  }
  return true;
}

// Real pixel coordinates and depth of an absolute point.
void toPixel(real x, real y, real z, double& px, double& py, double& depth) {
  const VelGlobal& g = VELGLB;
  real h[4];
  QQGSC3(x, y, z, h[0], h[1], h[2], h[3]);
  const double w = h[3];
  // Perspective divide by w, then scaling by the projection radius about its centre; y is
  // subtracted, so it grows downwards in pixels.
  const double xp = g.projectionCentreX + static_cast<double>(g.projectionRadius) * h[0] / w;
  const double yp = g.projectionCentreY - static_cast<double>(g.projectionRadius) * h[1] / w;
  const double s = g.deviceScale;
  // With a rotated page the axes swap: x of the page becomes the pixel row counted back from
  // pageExtentX.
  if (g.pageRotationMode == 1) {
    px = s * yp;
    py = s * (g.pageExtentX - xp);
  } else {
    px = s * xp;
    py = s * yp;
  }
  depth = h[2] / w;
}

// truncate(v + 0.5), kept in 64 bits and bounded far outside any raster.
long long rowOf(double v) {
  // Rounds half up for positive values, e.g. 2.5 gives 3. For negatives the truncation goes
  // towards zero, so -0.7 gives 0. The clamp keeps the cast to 64 bits defined for huge or
  // projected-to-infinity values.
  const double t = std::trunc(v + 0.5);
  return t < -1e15 ? -1000000000000000LL : t > 1e15 ? 1000000000000000LL : static_cast<long long>(t);
}

// A vertex of the rasteriser: position, depth and colour.
struct Vtx {
  double x, y, z, c[3];
};

using SpanWriter = void (*)(const Vtx&, const Vtx&, int, float*);

void spanWindow(const Vtx& a, const Vtx& b, int row, float* depth) {
  qqwhln(static_cast<real>(a.x), static_cast<real>(b.x), row, a.c, b.c, static_cast<real>(a.z),
         static_cast<real>(b.z), depth);
}
void spanRaster(const Vtx& a, const Vtx& b, int row, float* depth) {
  qqvhln(static_cast<real>(a.x), static_cast<real>(b.x), row, a.c, b.c, static_cast<real>(a.z),
         static_cast<real>(b.z), depth);
}
// Depth only: used for device codes below 1, where no pixel is written.
void spanDepth(const Vtx& a, const Vtx& b, int row, float*) { qqzhln(a.x, b.x, row, a.z, b.z); }

// The value of an edge from P to Q at row r.
Vtx along(const Vtx& p, const Vtx& q, double r) {
  const double t = (r - p.y) / (q.y - p.y);
  Vtx v;
  v.y = r;
  v.x = p.x + t * (q.x - p.x);
  v.z = p.z + t * (q.z - p.z);
  for (int k = 0; k < 3; ++k) v.c[k] = p.c[k] + t * (q.c[k] - p.c[k]);
  return v;
}

void span(SpanWriter put, const Vtx& a, const Vtx& b, long long row, float* depth) {
  // The writers expect the left end first, so the ends are swapped when a lies to the right.
  if (a.x > b.x)
    put(b, a, static_cast<int>(row), depth);
  else
    put(a, b, static_cast<int>(row), depth);
}

}  // namespace

int zBufferOn() { return zb.on; }

void holdZBufferForSurfaces() {
  if (zb.on == 1) zb.heldBySurfaces = true;
}

bool zBufferHeldBySurfaces() { return zb.on == 1 && zb.heldBySurfaces; }

void closeSurfacesZBuffer() {
  if (zBufferHeldBySurfaces()) releaseZBuffer();
}

// Device codes up to 100 are windows or depth-only targets, and 601 to 700 are rasters. All other
// devices refuse a z-buffer with warning 40.
bool hasDepthPixels(int deviceCode) { return deviceCode <= 100 || (deviceCode > 600 && deviceCode <= 700); }

void releaseZBuffer() {
  // Pixel access is closed only while a session is on, since it was opened by ZBFINI.
  if (zb.on == 1 && VELGLB.imageAccessOn == 1) closePixelAccess();
  zb.on = 0;
  zb.release();
}

void QQZBUF(int iop, int& ierr) {
  if (iop == 0) {
    // ierr 2 means a buffer already exists for iop 0, and no buffer to free for any other iop.
    // ierr 1 is a failed allocation, after which nothing is kept.
    if (zb.izbuff == 1) {
      ierr = 2;
      return;
    }
    int w = 0, h = 0;
    depthTargetSize(VELGLB.deviceCode, w, h);
    // Negative sizes count as 0. The product is taken in 64 bits, so e.g. 40000 by 60000 pixels
    // does not overflow int before allocation.
    const std::int64_t n = static_cast<std::int64_t>(std::max(w, 0)) * std::max(h, 0);
    try {
      zb.zbuff.assign(static_cast<size_t>(n), 2.0f);
    } catch (const std::bad_alloc&) {
      zb.release();
      ierr = 1;
      return;
    }
    zb.width = w;
    zb.height = h;
    zb.izbuff = 1;
    ierr = 0;
    return;
  }
  if (zb.izbuff != 1) {
    ierr = 2;
    return;
  }
  zb.release();
  ierr = 0;
}

void ZBFINI(int& iray) {
  // iray stays 1 on any early return, so callers see failure unless the buffer and pixel access
  // both come up.
  iray = 1;
  if (JQQLEV(1, 3, "ZBFINI") != 0) return;
  if (!hasDepthPixels(VELGLB.deviceCode)) {
    WARNIN(40);
    return;
  }
  QQZBUF(0, iray);
  if (iray == 1) {
    WARNIN(53);
  } else if (iray == 2) {
    QQSERR("Z-buffer is already in use");
    WARNIN(101);
  } else if (openPixelAccess()) {
    zb.on = 1;
  } else {
    int ierr = 0;
    // Pixel access could not be opened, so the fresh buffer is freed again rather than left
    // allocated with on still 0.
    QQZBUF(1, ierr);
    iray = 1;
  }
}

void ZBFFIN() {
  if (JQQLEV(1, 3, "ZBFFIN") != 0) return;
  if (!hasDepthPixels(VELGLB.deviceCode)) {
    WARNIN(40);
    return;
  }
  int ierr = 0;
  QQZBUF(1, ierr);
  if (ierr == 2) {
    QQSERR("No initialization of Z-buffer");
    WARNIN(101);
    return;
  }
  // on is cleared even when imageAccessOn was already 0. ZBFFIN does not clear heldBySurfaces;
  // only release() does.
  if (VELGLB.imageAccessOn == 1) closePixelAccess();
  zb.on = 0;
}

namespace {

// The checks of ZBFLIN and ZBFTRI.
bool userBufferReady(const char* name) {
  if (JQQLEV(3, 3, name) != 0) return false;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return false;
  }
  if (zb.on != 1) {
    QQSERR("No initialization of Z-Buffer");
    WARNIN(101);
    return false;
  }
  return true;
}

}  // namespace

void ZBFLIN(real x1, real y1, real z1, real x2, real y2, real z2) {
  if (!userBufferReady("ZBFLIN")) return;
  real a[3], b[3];
  POS3PT(x1, y1, z1, a[0], a[1], a[2]);
  POS3PT(x2, y2, z2, b[0], b[1], b[2]);
  // The line is bracketed by QQWEXT calls 17 and 18, and drawn in the current colour.
  QQWEXT(17, 0);
  QQLN3D(a[0], a[1], a[2], b[0], b[1], b[2], VELGLB.currentColour);
  QQWEXT(18, 0);
}

void ZBFTRI(real* xray, real* yray, real* zray, int* icray) {
  if (!userBufferReady("ZBFTRI")) return;
  real x[3], y[3], z[3];
  for (int i = 0; i < 3; ++i) POS3PT(xray[i], yray[i], zray[i], x[i], y[i], z[i]);
  QQTR3D(x, y, z, icray);
}

void QQTR3D(const real* x, const real* y, const real* z, const int* iclr) {
  // One corner outside the clipping drops the whole triangle; nothing is cut at the edge.
  for (int i = 0; i < 3; ++i)
    if (!cornerVisible(x[i], y[i], z[i])) return;
  double px[3], py[3], pz[3];
  for (int i = 0; i < 3; ++i) toPixel(x[i], y[i], z[i], px[i], py[i], pz[i]);
  QQZTRI(px, py, iclr, pz, VELGLB.deviceCode);
}

void QQLN3D(real x1, real y1, real z1, real x2, real y2, real z2, int iclr) {
  if (!cornerVisible(x1, y1, z1) || !cornerVisible(x2, y2, z2)) return;
  double px[2], py[2], pz[2];
  toPixel(x1, y1, z1, px[0], py[0], pz[0]);
  toPixel(x2, y2, z2, px[1], py[1], pz[1]);
  for (int i = 0; i < 2; ++i)
    if (!std::isfinite(px[i]) || !std::isfinite(py[i]) || !std::isfinite(pz[i])) return;
  // Pixel ends are rounded to integers here, while triangles keep real coordinates down to the
  // span writers.
  const int ix[2] = {roundHalfUp(px[0]), roundHalfUp(px[1])};
  const int iy[2] = {roundHalfUp(py[0]), roundHalfUp(py[1])};
  QQZLIN(ix, iy, iclr, pz, VELGLB.deviceCode);
}

void QQTR2D(const real* x, const real* y, const int* iclr) {
  const VelGlobal& g = VELGLB;
  const real s = g.deviceScale;
  int ix[3], iy[3];
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return;
    if (g.pageRotationMode == 1) {
      ix[i] = roundHalfUp(s * y[i]);
      iy[i] = roundHalfUp(s * (static_cast<real>(g.pageExtentX) - x[i]));
    } else {
      ix[i] = roundHalfUp(s * x[i]);
      iy[i] = roundHalfUp(s * y[i]);
    }
  }
  QQDTRI(ix, iy, iclr, g.deviceCode);
}

// Returns the indices of the three values in ascending order. E.g. {3, 1, 2} gives imin 1, imid 2,
// imax 0.
void qqtri2(const double* v, int& imin, int& imid, int& imax) {
  const double a = v[0], b = v[1], c = v[2];
  int o[3];
  if (a < b) {
    if (c <= a) {
      o[0] = 2, o[1] = 0, o[2] = 1;
    } else if (c < b) {
      o[0] = 0, o[1] = 2, o[2] = 1;
    } else {
      o[0] = 0, o[1] = 1, o[2] = 2;
    }
  } else {
    if (c <= b) {
      o[0] = 2, o[1] = 1, o[2] = 0;
    } else if (c < a) {
      o[0] = 1, o[1] = 2, o[2] = 0;
    } else {
      o[0] = 1, o[1] = 0, o[2] = 2;
    }
  }
  imin = o[0];
  imid = o[1];
  imax = o[2];
}

void qqrgbf(int iclr, double* rgb) {
  // A top byte of 1 marks an explicit colour with red in the low byte, e.g. 0x01FF8000 gives red
  // 0, green 128, blue 255. Otherwise the low byte indexes the raster colour table.
  if ((static_cast<unsigned>(iclr) >> 24) == 1) {
    rgb[0] = iclr & 0xFF;
    rgb[1] = (iclr >> 8) & 0xFF;
    rgb[2] = (iclr >> 16) & 0xFF;
    return;
  }
  const int k = iclr & 0xFF;
  rgb[0] = rasterColourTable.red[k];
  rgb[1] = rasterColourTable.green[k];
  rgb[2] = rasterColourTable.blue[k];
}

void qqzhln(double xa, double xb, int iy, double za, double zb) {
  int width = 0, height = 0;
  float* depth = depthsFor(VELGLB.deviceCode, width, height);
  if (!depth || iy < 0 || iy >= height) return;
  const int ia = roundHalfUp(xa), ib = roundHalfUp(xb);
  if (ia >= width || ib < 0) return;
  // Outside the real ends the depth is held at the end values, so columns reached only by rounding
  // take za or zb rather than an extrapolated depth.
  const double slope = ia == ib ? 0.0 : (za - zb) / (xa - xb);
  float* row = depth + static_cast<size_t>(iy) * static_cast<size_t>(width);
  for (int t = std::max(ia, 0), last = std::min(ib, width - 1); t <= last; ++t) {
    const double z = t < xa ? za : t > xb ? zb : za + (t - xa) * slope;
    if (z - 1e-6 <= row[t]) row[t] = static_cast<float>(z);
  }
}

void QQZTRI(const double* x, const double* y, const int* iclr, const double* z, int idev) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || !std::isfinite(z[i])) return;
  int width = 0, height = 0;
  float* depth = depthsFor(idev, width, height);
  if (!depth || width <= 0 || height <= 0) return;
  // Above 100 the span goes to the raster, from 1 to 100 to the window, and below 1 only into the
  // depth buffer.
  const SpanWriter put = idev > 100 ? spanRaster : idev >= 1 ? spanWindow : spanDepth;

  int ia, ib, ic;
  // A is the corner with the smallest pixel y (top), C the largest. Each row is then a span
  // between the long edge A-C and one of the short edges.
  qqtri2(y, ia, ib, ic);
  auto vertex = [&](int i) {
    Vtx v{x[i], y[i], z[i], {0, 0, 0}};
    qqrgbf(iclr[i], v.c);
    return v;
  };
  const Vtx A = vertex(ia), B = vertex(ib), C = vertex(ic);
  const long long lastRow = height - 1;

  // All corners within a tenth of a row: the triangle is drawn as one row, from the leftmost
  // corner via the middle to the rightmost.
  if (std::fabs(A.y - B.y) < 0.1 && std::fabs(B.y - C.y) < 0.1) {
    const long long r = rowOf(A.y);
    if (r < 0 || r > lastRow) return;
    const double xs[3] = {x[0], x[1], x[2]};
    int il, im, ir;
    qqtri2(xs, il, im, ir);
    const Vtx L = vertex(il), M = vertex(im), R = vertex(ir);
    span(put, L, M, r, depth);
    span(put, M, R, r, depth);
    return;
  }
  // Rows first..last, clamped to the raster before the loop.
  auto rows = [&](long long first, long long last, auto&& draw) {
    // Rows are clamped to 0..height-1 before the loop, so far-off corners cost no iterations.
    for (long long r = std::max(first, 0LL), e = std::min(last, lastRow); r <= e; ++r) draw(r);
  };
  // Lower part: from the long edge A-C to the short edge (start)-C.
  auto lower = [&](long long first, const Vtx& start) {
    // Rows that rounding places above start.y or below C.y get a span to the start corner or a
    // single-point span at C, avoiding an edge evaluated outside its ends.
    rows(first, rowOf(C.y), [&](long long r) {
      const double rr = static_cast<double>(r);
      if (rr < start.y)
        span(put, along(A, C, rr), start, r, depth);
      else if (rr > C.y)
        span(put, C, C, r, depth);
      else
        span(put, along(A, C, rr), along(start, C, rr), r, depth);
    });
  };
  // A flat top needs no upper part, and the lower part begins at B's row.
  if (std::fabs(A.y - B.y) < 0.1) {
    lower(rowOf(B.y), B);
    return;
  }
  rows(rowOf(A.y), rowOf(B.y), [&](long long r) {
    const double rr = static_cast<double>(r);
    if (rr < A.y)
      span(put, A, A, r, depth);
    else if (rr > B.y)
      span(put, B, along(A, C, rr), r, depth);
    else
      span(put, along(A, C, rr), along(A, B, rr), r, depth);
  });
  if (std::fabs(C.y - B.y) < 0.1) return;
  // The upper part already drew B's row, so the lower part starts one row later. A flat bottom
  // needs no lower part.
  lower(rowOf(B.y) + 1, B);
}

void QQZLIN(const int* ix, const int* iy, int iclr, const double* z, int idev) {
  int width = 0, height = 0;
  float* depth = depthsFor(idev, width, height);
  if (!depth || width <= 0 || height <= 0) return;
  if (!std::isfinite(z[0]) || !std::isfinite(z[1])) return;
  double c[3];
  qqrgbf(iclr, c);
  const unsigned char rgb[3] = {static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                                static_cast<unsigned char>(c[2])};
  // The line tolerance comes from the window driver, so lines lying on a surface of equal depth
  // still win.
  const double eps = windowDriver.zBufferLineTolerance;
  auto plot = [&](long long px, long long py, double zv) {
    if (px < 0 || py < 0 || px >= width || py >= height) return;
    float& d = depth[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)];
    if (zv - eps > d) return;
    d = static_cast<float>(zv);
    // Device 0 only updates depths; other devices also get the pixel in the converted colour.
    if (idev != 0) qqzpix(static_cast<int>(px), static_cast<int>(py), rgb, idev);
  };
  const long long x1 = ix[0], y1 = iy[0], x2 = ix[1], y2 = iy[1];
  const long long dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) {
    plot(x1, y1, z[0]);
    return;
  }
  // Stepping only over the columns (rows) inside the raster keeps the loop
  // bounded by its size, however far the ends lie.
  if (std::llabs(dy) < std::llabs(dx)) {
    const bool ltr = x1 < x2;
    const long long xa = ltr ? x1 : x2, xb = ltr ? x2 : x1;
    const double ya = static_cast<double>(ltr ? y1 : y2), za = ltr ? z[0] : z[1], zb2 = ltr ? z[1] : z[0];
    const double span = static_cast<double>(xb - xa);
    const double slope = static_cast<double>(ltr ? dy : -dy) / span;
    for (long long t = std::max(xa, 0LL), e = std::min(xb, static_cast<long long>(width) - 1); t <= e; ++t) {
      const double f = static_cast<double>(t - xa);
      plot(t, rowOf(ya + f * slope), za + f / span * (zb2 - za));
    }
  } else {
    const bool ttb = y1 < y2;
    const long long ya = ttb ? y1 : y2, yb = ttb ? y2 : y1;
    const double xa = static_cast<double>(ttb ? x1 : x2), za = ttb ? z[0] : z[1], zb2 = ttb ? z[1] : z[0];
    const double span = static_cast<double>(yb - ya);
    const double slope = static_cast<double>(ttb ? dx : -dx) / span;
    for (long long t = std::max(ya, 0LL), e = std::min(yb, static_cast<long long>(height) - 1); t <= e; ++t) {
      const double f = static_cast<double>(t - ya);
      plot(rowOf(xa + f * slope), t, za + f / span * (zb2 - za));
    }
  }
}

}  // namespace vel
