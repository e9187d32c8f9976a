#include "output/pen_area.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {

// A convex polygon in doubles, cut by half-planes.
struct Convex {
  static constexpr int kMost = kPenAreaCorners + 8;
  int n = 0;
  double x[kMost], y[kMost];

  // Keeps where a x + b y <= c; false when the corners would not fit.
  bool cut(double a, double b, double c) {
    double nx[kMost], ny[kMost];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      const double di = a * x[i] + b * y[i] - c, dj = a * x[j] + b * y[j] - c;
      if (di <= 0) {
        if (m == kMost) return false;
        nx[m] = x[i], ny[m] = y[i], ++m;
      }
      if ((di <= 0) != (dj <= 0)) {
        if (m == kMost) return false;
        const double t = di / (di - dj);
        nx[m] = x[i] + (x[j] - x[i]) * t, ny[m] = y[i] + (y[j] - y[i]) * t, ++m;
      }
    }
    n = m;
    std::copy(nx, nx + m, x);
    std::copy(ny, ny + m, y);
    return true;
  }
};

void setBox(PenArea& a, double x0, double y0, double x1, double y1) {
  a = PenArea{};
  a.circle = false;
  a.x0 = static_cast<real>(x0), a.y0 = static_cast<real>(y0);
  a.x1 = static_cast<real>(x1), a.y1 = static_cast<real>(y1);
}

// The polygon as the area's corners and their box; false when it has more
// corners than the area holds.
bool setPolygon(PenArea& a, const Convex& p) {
  if (p.n > kPenAreaCorners) return false;
  a = PenArea{};
  a.circle = false;
  a.corners = p.n;
  for (int i = 0; i < p.n; ++i) a.px[i] = static_cast<real>(p.x[i]), a.py[i] = static_cast<real>(p.y[i]);
  if (p.n == 0) return true;
  a.x0 = *std::min_element(a.px, a.px + p.n);
  a.x1 = *std::max_element(a.px, a.px + p.n);
  a.y0 = *std::min_element(a.py, a.py + p.n);
  a.y1 = *std::max_element(a.py, a.py + p.n);
  return true;
}

}  // namespace

bool keepNearPage(PenArea& a, double w, double h) {
  if (!(std::isfinite(w) && std::isfinite(h))) return false;
  w = std::fabs(w), h = std::fabs(h);
  const double margin = std::max({w, h, 1.0});
  const double lx = -margin, ly = -margin, hx = w + margin, hy = h + margin;
  auto inside = [&](double x, double y) { return x >= lx && x <= hx && y >= ly && y <= hy; };
  if (a.corners > 0) {
    bool near = true;
    for (int i = 0; i < a.corners && near; ++i) near = inside(a.px[i], a.py[i]);
    if (near) return true;
    Convex p;
    p.n = std::min(a.corners, kPenAreaCorners);
    for (int i = 0; i < p.n; ++i) p.x[i] = a.px[i], p.y[i] = a.py[i];
    if (!(p.cut(-1, 0, -lx) && p.cut(1, 0, hx) && p.cut(0, -1, -ly) && p.cut(0, 1, hy))) return false;
    return setPolygon(a, p);
  }
  if (!a.circle) {
    setBox(a, std::clamp<double>(a.x0, lx, hx), std::clamp<double>(a.y0, ly, hy), std::clamp<double>(a.x1, lx, hx),
           std::clamp<double>(a.y1, ly, hy));
    return true;
  }
  // A circle within some tens of pages of the page is taken as it is.
  const double cx = a.x0, cy = a.y0, r = std::fabs(static_cast<double>(a.x1));
  const double reach = 64 * margin + std::max(w, h);
  if (std::fabs(cx) <= reach && std::fabs(cy) <= reach && r <= reach) return true;
  // How near and how far the box lies from the centre.
  const double nx = std::clamp(cx, lx, hx) - cx, ny = std::clamp(cy, ly, hy) - cy;
  const double fx = std::max(std::fabs(lx - cx), std::fabs(hx - cx)), fy = std::max(std::fabs(ly - cy), std::fabs(hy - cy));
  if (r >= std::hypot(fx, fy)) {  // the circle holds the whole box
    setBox(a, lx, ly, hx, hy);
    return true;
  }
  if (r <= std::hypot(nx, ny)) {  // nothing of it: a corner of the box
    setBox(a, lx, ly, lx, ly);
    return true;
  }
  // The circle crosses the box, and its centre lies tens of pages away. Its
  // part of the box is the box cut by the tangents of the circle at the
  // angles under which the box is seen from the centre, which span a few
  // hundredths of a radian: between two tangents the polygon lies beyond
  // the circle by r (1 / cos(step / 2) - 1), a millionth of a page.
  Convex p;
  p.n = 4;
  const double bx[4] = {lx, hx, hx, lx}, by[4] = {ly, ly, hy, hy};
  for (int i = 0; i < 4; ++i) p.x[i] = bx[i], p.y[i] = by[i];
  const double mid = std::atan2((ly + hy) / 2 - cy, (lx + hx) / 2 - cx);
  double lo = 0, hi = 0;
  for (int i = 0; i < 4; ++i) {
    const double t = std::remainder(std::atan2(by[i] - cy, bx[i] - cx) - mid, 2 * M_PI);
    lo = std::min(lo, t), hi = std::max(hi, t);
  }
  constexpr int kTangents = 48;
  for (int k = 0; k <= kTangents; ++k) {
    const double t = mid + lo + (hi - lo) * k / kTangents;
    const double ux = std::cos(t), uy = std::sin(t);
    if (!p.cut(ux, uy, r + ux * cx + uy * cy)) return false;
  }
  return setPolygon(a, p);
}

}  // namespace vel
