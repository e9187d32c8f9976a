#include "draw/line_body.h"

#include <algorithm>
#include <cmath>

#include "control/velglb.h"
#include "draw/clip.h"
#include "draw/shield_filter.h"
#include "output/dispatcher.h"
#include "raster/raster_fields.h"
#include "raster/raster_services.h"
#include "raster/spans.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// Pixel centres this close outside a piece count as inside: a centre on the
// edge that two pieces share belongs to both, whatever the rounding.
constexpr double kSlack = 1e-6;

bool isWindowDevice(int code) { return code < 100; }
bool isRasterFile(int code) { return code >= 601 && code <= 700; }

}  // namespace

bool fillsLineBodies() {
  const VelGlobal& g = VELGLB;
  return (isWindowDevice(g.deviceCode) || isRasterFile(g.deviceCode)) && g.hiddenLineOn != 1;
}

LineBody::LineBody() {
  const VelGlobal& g = VELGLB;
  if (!fillsLineBodies()) return;
  const int code = g.deviceCode;
  window_ = isWindowDevice(code);
  shields_ = g.shieldCount != 0;
  scale_ = g.deviceScale;
  pageX_ = g.pageExtentX;
  portrait_ = g.pageRotationMode == 1;
  if (!(scale_ > 0 && std::isfinite(scale_))) return;
  int width = 0, height = 0;
  depthTargetSize(code, width, height);
  if (width <= 0 || height <= 0) return;
  left_ = 0;
  top_ = 0;
  right_ = width - 1;
  bottom_ = height - 1;
  if (!window_) {
    // The raster stops where its driver stops lines.
    const PixelClipRect& c = pixelClipRect;
    left_ = std::max(left_, 1.0 * c.left);
    top_ = std::max(top_, 1.0 * c.top);
    right_ = std::min(right_, 1.0 * c.right);
    bottom_ = std::min(bottom_, 1.0 * c.bottom);
  }
  plane_ = currentPlaneWindow();
  if (plane_) {
    if (plane_->turn == 0 || plane_->n < 3) return;  // a window seen edge-on shows nothing
  } else if (g.circleClipOn == 1) {
    // Out to the centres of the pixels that a line's points on the circle
    // round to.
    double cx, cy;
    toDevice(g.clipCentreX, g.clipCentreY, cx, cy);
    const double r = std::fabs(static_cast<double>(clipCircleRadius())) * scale_ + 0.5;
    if (!(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r))) return;
    circle_ = true;
    circleX_ = cx;
    circleY_ = cy;
    circleR2_ = r * r;
    left_ = std::max(left_, cx - r);
    right_ = std::min(right_, cx + r);
    top_ = std::max(top_, cy - r);
    bottom_ = std::min(bottom_, cy + r);
  } else {
    // The pixels that a line's points on the rectangle round to.
    double x0, y0, x1, y1;
    toDevice(g.clipXMin, g.clipYMin, x0, y0);
    toDevice(g.clipXMax, g.clipYMax, x1, y1);
    left_ = std::max(left_, 1.0 * roundHalfUp(std::min(x0, x1)));
    right_ = std::min(right_, 1.0 * roundHalfUp(std::max(x0, x1)));
    top_ = std::max(top_, 1.0 * roundHalfUp(std::min(y0, y1)));
    bottom_ = std::min(bottom_, 1.0 * roundHalfUp(std::max(y0, y1)));
  }
  on_ = left_ <= right_ && top_ <= bottom_;
}

void LineBody::toDevice(double x, double y, double& X, double& Y) const {
  if (portrait_) {
    X = scale_ * y;
    Y = scale_ * (pageX_ - x);
  } else {
    X = scale_ * x;
    Y = scale_ * y;
  }
}

void LineBody::toPlot(double X, double Y, double& x, double& y) const {
  if (portrait_) {
    y = X / scale_;
    x = pageX_ - Y / scale_;
  } else {
    x = X / scale_;
    y = Y / scale_;
  }
}

bool LineBody::addWindowBounds(const double* px, const double* py, int n, Bound* bounds, int& count) {
  bool inside = true;
  for (int i = 0; i < n && inside; ++i) inside = surelyInsidePlaneWindow(*plane_, px[i], py[i]);
  if (inside) return true;
  if (planeEdges_ < 0) {
    // The window's edges on the device, half a pixel outside, as far as a
    // line's rounded points reach.
    const PlaneWindow& w = *plane_;
    double X[kPlaneWindowCorners], Y[kPlaneWindowCorners];
    for (int i = 0; i < w.n; ++i) toDevice(w.x[i], w.y[i], X[i], Y[i]);
    double area = 0;
    for (int i = 1; i + 1 < w.n; ++i)
      area += (X[i] - X[0]) * (Y[i + 1] - Y[0]) - (Y[i] - Y[0]) * (X[i + 1] - X[0]);
    const double s = area > 0 ? 1 : -1;
    const double grow = 0.5 + static_cast<double>(kEdgeTolerance) * scale_;
    planeEdges_ = 0;
    for (int i = 0; i < w.n; ++i) {
      const int j = (i + 1) % w.n;
      const double ex = X[j] - X[i], ey = Y[j] - Y[i], len = std::sqrt(ex * ex + ey * ey);
      if (!(len > 0 && std::isfinite(len))) continue;
      planeBounds_[planeEdges_++] = {-s * ey / len, s * ex / len, X[i], Y[i], grow};
    }
  }
  double X[4], Y[4];
  for (int i = 0; i < n; ++i) toDevice(px[i], py[i], X[i], Y[i]);
  for (int k = 0; k < planeEdges_; ++k) {
    const Bound& b = planeBounds_[k];
    int out = 0;
    for (int i = 0; i < n; ++i) out += b.a * (X[i] - b.x) + b.b * (Y[i] - b.y) + b.c < 0 ? 1 : 0;
    if (out == n) return false;  // wholly beyond this edge
    if (out > 0) bounds[count++] = b;
  }
  return true;
}

void LineBody::convex(const real* x, const real* y, int n) {
  if (!on_ || n < 3 || n > 4) return;
  double px[4], py[4], X[4], Y[4];
  for (int i = 0; i < n; ++i) {
    px[i] = x[i];
    py[i] = y[i];
    toDevice(px[i], py[i], X[i], Y[i]);
  }
  double left = X[0], right = X[0], top = Y[0], bottom = Y[0];
  for (int i = 1; i < n; ++i) {
    left = std::min(left, X[i]);
    right = std::max(right, X[i]);
    top = std::min(top, Y[i]);
    bottom = std::max(bottom, Y[i]);
  }
  // Most pieces of a curve of many points are slivers between two pixel
  // centres, or lie where nothing is drawn (and a piece that is not a
  // number lies nowhere).
  if (!(std::floor(std::min(bottom + kSlack, bottom_)) >= std::max(top - kSlack, top_) &&
        std::floor(std::min(right + kSlack, right_)) >= std::max(left - kSlack, left_)))
    return;
  if (!(std::isfinite(right - left) && std::isfinite(bottom - top))) return;
  // The turn of the corners; a piece without area covers no pixel centre.
  double area = 0;
  for (int i = 1; i + 1 < n; ++i) area += (X[i] - X[0]) * (Y[i + 1] - Y[0]) - (Y[i] - Y[0]) * (X[i + 1] - X[0]);
  if (!(area != 0)) return;
  const double s = area > 0 ? 1 : -1;
  Bound bounds[kMaxBounds];
  int count = 0;
  const double midX = (left_ + right_) / 2, midY = (top_ + bottom_) / 2;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double ex = s * (X[j] - X[i]), ey = s * (Y[j] - Y[i]);
    if (ex == 0 && ey == 0) continue;
    const int k = std::fabs(X[j] - midX) + std::fabs(Y[j] - midY) < std::fabs(X[i] - midX) + std::fabs(Y[i] - midY) ? j : i;
    bounds[count++] = {-ey, ex, X[k], Y[k], 0};
  }
  if (plane_ && !addWindowBounds(px, py, n, bounds, count)) return;
  fillRows(bounds, count, top, bottom, false, 0, 0, 0);
}

void LineBody::halfDisc(real cx, real cy, real r, real nx, real ny) {
  if (!on_ || !(r > 0)) return;
  double X, Y, NX, NY;
  toDevice(cx, cy, X, Y);
  // A direction turns as points do: the page's turn on the device is a rotation.
  NX = portrait_ ? ny : nx;
  NY = portrait_ ? -nx : ny;
  const double R = static_cast<double>(r) * scale_;
  if (!(std::isfinite(X) && std::isfinite(Y) && std::isfinite(R) && std::isfinite(NX) && std::isfinite(NY))) return;
  Bound bounds[kMaxBounds];
  int count = 0;
  bounds[count++] = {NX, NY, X, Y, 0};
  if (plane_) {
    // The square about the disc stands for it against the window.
    const double px[4] = {cx - r, cx + r, cx + r, cx - r}, py[4] = {cy - r, cy - r, cy + r, cy + r};
    if (!addWindowBounds(px, py, 4, bounds, count)) return;
  }
  fillRows(bounds, count, Y - R, Y + R, true, X, Y, R * R);
}

void LineBody::fillRows(const Bound* bounds, int count, double top, double bottom, bool disc, double dx, double dy,
                        double r2) {
  double lo = std::max(top - kSlack, top_), hi = std::min(bottom + kSlack, bottom_);
  if (!(lo <= hi)) return;
  const int first = static_cast<int>(std::ceil(lo)), last = static_cast<int>(std::floor(hi));
  for (int y = first; y <= last; ++y) {
    const double Y = y;
    double a = left_, b = right_;
    for (int k = 0; k < count && a <= b; ++k) {
      const Bound& e = bounds[k];
      // The row needs e.a (X - e.x) >= t; (e.a, e.b) need not be a unit vector.
      const double t = -(e.b * (Y - e.y) + e.c) - kSlack * (std::fabs(e.a) + std::fabs(e.b));
      if (e.a > 0) {
        a = std::max(a, e.x + t / e.a);
      } else if (e.a < 0) {
        b = std::min(b, e.x + t / e.a);
      } else if (t > 0) {
        b = a - 1;
      }
    }
    if (circle_ && a <= b) {
      const double v = Y - circleY_, q = circleR2_ - v * v;
      const double w = q >= 0 ? std::sqrt(q) : -1;
      a = std::max(a, circleX_ - w);
      b = std::min(b, circleX_ + w);
    }
    if (disc && a <= b) {
      const double v = Y - dy, q = r2 - v * v;
      const double w = q >= 0 ? std::sqrt(q) + kSlack : -1;
      a = std::max(a, dx - w);
      b = std::min(b, dx + w);
    }
    if (!(a <= b)) continue;
    const int x1 = static_cast<int>(std::ceil(a)), x2 = static_cast<int>(std::floor(b));
    if (x1 <= x2) span(y, x1, x2);
  }
}

void LineBody::span(int y, int x1, int x2) {
  if (shields_) {
    // Through the shield filter as a short line along the row, a little
    // longer than its pixels so that a single pixel is a line too.
    double ax, ay, bx, by;
    toPlot(x1 - 0.25, y, ax, ay);
    toPlot(x2 + 0.25, y, bx, by);
    const real sx = static_cast<real>(ax), sy = static_cast<real>(ay);
    XJDRAW(sx, sy, kPenMove);
    QQBL01(sx, sy, static_cast<real>(bx), static_cast<real>(by));
  } else if (window_) {
    QQWSPN(y, x1, x2);
  } else {
    QQVSPN(y, x1, x2);
  }
}

}  // namespace vel
