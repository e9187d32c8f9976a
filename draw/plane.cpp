#include "draw/plane.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "control/velglb.h"
#include "draw/polyline.h"

namespace vel {

namespace {

// The placed point and the w' of its image; w' <= 0 lies at or behind the viewer.
real project(real& x, real& y) {
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX);
  const real oy = static_cast<real>(g.originY);
  // Position in the axis frame: u left to right, v bottom to top, 0..1.
  const real u = (x - static_cast<real>(g.axisPositionX) - ox) / static_cast<real>(g.axisLengthX - 1);
  const real v = (oy + static_cast<real>(g.axisPositionY) - y) / static_cast<real>(g.axisLengthY - 1);
  real q[4];
  for (int k = 0; k < 3; ++k) q[k] = g.planeOrigin[k] + u * g.planeEdges[0][k] + v * g.planeEdges[1][k];
  q[3] = 1;
  auto row = [&](int r) {
    real s = 0;
    for (int k = 0; k < 4; ++k) s += g.viewMatrix[r][k] * q[k];
    return s;
  };
  const real w = row(3);
  x = ox + g.projectionCentreX + g.projectionRadius * row(0) / w;
  y = oy + g.projectionCentreY - g.projectionRadius * row(1) / w;
  return w;
}

// Everything the window depends on, and the window made of it last.
constexpr int kKeySize = 4 + 6 + 9 + 16 + 3;
std::array<double, kKeySize> windowKey() {
  const VelGlobal& g = VELGLB;
  std::array<double, kKeySize> k{};
  int i = 0;
  for (int v : {g.clipXMin, g.clipYMin, g.clipXMax, g.clipYMax}) k[i++] = v;
  for (int v : {g.originX, g.originY, g.axisPositionX, g.axisPositionY, g.axisLengthX, g.axisLengthY}) k[i++] = v;
  for (real v : g.planeOrigin) k[i++] = v;
  for (const auto& e : g.planeEdges)
    for (real v : e) k[i++] = v;
  for (const auto& r : g.viewMatrix)
    for (real v : r) k[i++] = v;
  for (real v : {g.projectionRadius, g.projectionCentreX, g.projectionCentreY}) k[i++] = v;
  return k;
}

struct Window {
  bool known = false;
  std::array<double, kKeySize> key{};
  int n = 0;
  real x[kPlaneWindowCorners] = {}, y[kPlaneWindowCorners] = {};
};
Window window;

// Keeps the part of the convex polygon where a x + b y <= c.
void cutWindow(Window& w, double a, double b, double c) {
  real x[kPlaneWindowCorners], y[kPlaneWindowCorners];
  int m = 0;
  for (int i = 0; i < w.n; ++i) {
    const int j = (i + 1) % w.n;
    const double di = a * w.x[i] + b * w.y[i] - c, dj = a * w.x[j] + b * w.y[j] - c;
    if (di <= 0 && m < kPlaneWindowCorners) {
      x[m] = w.x[i];
      y[m++] = w.y[i];
    }
    if ((di <= 0) != (dj <= 0) && m < kPlaneWindowCorners) {
      const double t = di / (di - dj);
      x[m] = static_cast<real>(w.x[i] + t * (w.x[j] - w.x[i]));
      y[m++] = static_cast<real>(w.y[i] + t * (w.y[j] - w.y[i]));
    }
  }
  w.n = m;
  std::copy(x, x + m, w.x);
  std::copy(y, y + m, w.y);
}

void makeWindow(Window& w) {
  const VelGlobal& g = VELGLB;
  w.n = 0;
  // The page is the page: a clipping rectangle that covers it clips where
  // the points land, as before.
  if (g.clipXMin <= 0 && g.clipYMin <= 0 && g.clipXMax >= g.pageExtentX && g.clipYMax >= g.pageExtentY) return;
  const real xs[4] = {static_cast<real>(g.clipXMin), static_cast<real>(g.clipXMax), static_cast<real>(g.clipXMax),
                      static_cast<real>(g.clipXMin)};
  const real ys[4] = {static_cast<real>(g.clipYMin), static_cast<real>(g.clipYMin), static_cast<real>(g.clipYMax),
                      static_cast<real>(g.clipYMax)};
  for (int i = 0; i < 4; ++i) {
    w.x[i] = xs[i];
    w.y[i] = ys[i];
    const real depth = project(w.x[i], w.y[i]);
    if (!(depth > 0) || !std::isfinite(w.x[i]) || !std::isfinite(w.y[i])) return;
  }
  w.n = 4;
  // And no farther than the page.
  cutWindow(w, -1, 0, 0);
  cutWindow(w, 1, 0, g.pageExtentX);
  cutWindow(w, 0, -1, 0);
  cutWindow(w, 0, 1, g.pageExtentY);
  if (w.n < 3) w.n = 3, w.x[0] = w.x[1] = w.x[2] = -1, w.y[0] = w.y[1] = w.y[2] = -1;  // nothing of it on the page
}

}  // namespace

int planeWindow(real* qx, real* qy) {
  const VelGlobal& g = VELGLB;
  if (!drawingOnPlane() || g.circleClipOn == 1) return 0;
  const std::array<double, kKeySize> key = windowKey();
  if (!window.known || key != window.key) {
    window.known = true;
    window.key = key;
    makeWindow(window);
  }
  std::copy(window.x, window.x + window.n, qx);
  std::copy(window.y, window.y + window.n, qy);
  return window.n;
}

bool insidePlaneWindow(const real* qx, const real* qy, int n, real x, real y) {
  // On the same side of every edge (either turn), a little slack outside,
  // as for the flat rectangle.
  int sign = 0;
  bool edges = false;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double ex = static_cast<double>(qx[j]) - qx[i], ey = static_cast<double>(qy[j]) - qy[i];
    const double length = std::hypot(ex, ey);
    if (!(length > 0)) continue;
    edges = true;
    const double side = (ex * (static_cast<double>(y) - qy[i]) - ey * (static_cast<double>(x) - qx[i])) / length;
    if (!(std::fabs(side) > 0.001)) continue;
    const int s = side > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return edges;
}

void PROJ3D(real& x, real& y) { project(x, y); }

bool landsBeforeViewer(real x, real y) { return project(x, y) > 0; }

}  // namespace vel
