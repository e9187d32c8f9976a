#include "draw/plane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "control/process_state.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "raster/pixel_edges.h"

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

// The rows of the view matrix applied to the placed point of the plot point
// (x, y) (origin added), as linear forms: row r is f[r][0] x + f[r][1] y +
// f[r][2]. False when the axis frame has no extent to map.
bool rowForms(double (&f)[4][3]) {
  const VelGlobal& g = VELGLB;
  const double lx = static_cast<double>(g.axisLengthX) - 1, ly = static_cast<double>(g.axisLengthY) - 1;
  if (lx == 0 || ly == 0) return false;
  // u = (x - x0) / lx, v = (y0 - y) / ly.
  const double x0 = static_cast<double>(g.axisPositionX) + g.originX;
  const double y0 = static_cast<double>(g.axisPositionY) + g.originY;
  for (int r = 0; r < 4; ++r) {
    double a = g.viewMatrix[r][3], b = 0, c = 0;
    for (int k = 0; k < 3; ++k) {
      a += static_cast<double>(g.viewMatrix[r][k]) * g.planeOrigin[k];
      b += static_cast<double>(g.viewMatrix[r][k]) * g.planeEdges[0][k];
      c += static_cast<double>(g.viewMatrix[r][k]) * g.planeEdges[1][k];
    }
    f[r][0] = b / lx;
    f[r][1] = -c / ly;
    f[r][2] = a - b * x0 / lx + c * y0 / ly;
  }
  for (const auto& row : f)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

// Whether every corner of the clipping rectangle lands in front of the
// viewer, where its image bounds the window.
bool clipCornersInFront() {
  const VelGlobal& g = VELGLB;
  const real xs[4] = {static_cast<real>(g.clipXMin), static_cast<real>(g.clipXMax), static_cast<real>(g.clipXMax),
                      static_cast<real>(g.clipXMin)};
  const real ys[4] = {static_cast<real>(g.clipYMin), static_cast<real>(g.clipYMin), static_cast<real>(g.clipYMax),
                      static_cast<real>(g.clipYMax)};
  for (int i = 0; i < 4; ++i) {
    real x = xs[i], y = ys[i];
    const real depth = project(x, y);
    if (!(depth > 0) || !std::isfinite(x) || !std::isfinite(y)) return false;
  }
  return true;
}

bool clipCoversPage() {
  const VelGlobal& g = VELGLB;
  return g.clipXMin <= 0 && g.clipYMin <= 0 && g.clipXMax >= g.pageExtentX && g.clipYMax >= g.pageExtentY;
}

// Everything the window depends on, and the window made of it last. The
// values are visited in place: they are checked for every point drawn on a
// plane, and copying them out each time cost more than placing the point.
constexpr int kKeySize = 4 + 4 + 7 + 1 + 4 + 6 + 9 + 16 + 3;
template <class F>
void visitWindowKey(const VelGlobal& g, F&& f) {
  for (int v : {g.clipXMin, g.clipYMin, g.clipXMax, g.clipYMax}) f(v);
  for (int v : {g.axisClipXMin, g.axisClipYMin, g.axisClipXMax, g.axisClipYMax}) f(v);
  for (int v : {g.lineClipOn, g.graceMargin, g.deviceCode, g.pageRotationMode, g.pageExtentX}) f(v);
  for (int v : {pixelClipEdges.sides, pixelClipEdges.left}) f(v);
  f(g.deviceScale);
  f(g.circleClipOn);
  for (real v : {g.clipCentreX, g.clipCentreY, g.clipRadius}) f(v);
  for (int v : {g.originX, g.originY, g.axisPositionX, g.axisPositionY, g.axisLengthX, g.axisLengthY}) f(v);
  for (real v : g.planeOrigin) f(v);
  for (const auto& e : g.planeEdges)
    for (real v : e) f(v);
  for (const auto& r : g.viewMatrix)
    for (real v : r) f(v);
  for (real v : {g.projectionRadius, g.projectionCentreX, g.projectionCentreY}) f(v);
}

// Whether the values that visit gives differ from the key, or no key is
// known yet; if so, they become the key.
template <size_t N, class Visit>
bool refreshKey(std::array<double, N>& key, bool& known, Visit&& visit) {
  if (known) {
    size_t i = 0;
    bool same = true;
    visit([&](double v) { same &= key[i++] == v; });
    if (same) return false;
  }
  size_t i = 0;
  visit([&](double v) { key[i++] = v; });
  known = true;
  return true;
}

struct Window : PlaneWindow {
  bool known = false;
  std::array<double, kKeySize> key{};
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

// Cuts the placed polygon to the page: no farther than the page. A polygon
// with nothing on the page becomes a point off it, which holds nothing.
void cutToPage(Window& w) {
  const VelGlobal& g = VELGLB;
  cutWindow(w, -1, 0, 0);
  cutWindow(w, 1, 0, g.pageExtentX);
  cutWindow(w, 0, -1, 0);
  cutWindow(w, 0, 1, g.pageExtentY);
  if (w.n < 3) w.n = 3, w.x[0] = w.x[1] = w.x[2] = -1, w.y[0] = w.y[1] = w.y[2] = -1;
}

// The image of the rectangle x0..x1 by y0..y1 of plot points (origin
// added), cut to the page, into w; no corners when a corner of it does not
// land in front of the viewer, where its image runs off to no place.
void placeRectangle(Window& w, real x0, real y0, real x1, real y1) {
  w.n = 0;
  const real xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  for (int i = 0; i < 4; ++i) {
    w.x[i] = xs[i];
    w.y[i] = ys[i];
    const real depth = project(w.x[i], w.y[i]);
    if (!(depth > 0) || !std::isfinite(w.x[i]) || !std::isfinite(w.y[i])) return;
  }
  w.n = 4;
  cutToPage(w);
}

// The corner k of the polygon about the circle of radius r about (cx, cy)
// that the circle touches at the middle of each side (plot points, origin
// added): the circle's image lies within the image of the polygon.
void circleCorner(real cx, real cy, real r, int k, real& x, real& y) {
  constexpr double kPi = 3.14159265358979323846;
  const double reach = std::fabs(static_cast<double>(r)) / std::cos(kPi / kCircleCorners);
  const double a = 2 * kPi * k / kCircleCorners;
  x = static_cast<real>(cx + reach * std::cos(a));
  y = static_cast<real>(cy + reach * std::sin(a));
}

// Whether every corner of that polygon lands in front of the viewer.
bool circleCornersInFront(real cx, real cy, real r) {
  for (int k = 0; k < kCircleCorners; ++k) {
    real x, y;
    circleCorner(cx, cy, r, k, x, y);
    const real depth = project(x, y);
    if (!(depth > 0) || !std::isfinite(x) || !std::isfinite(y)) return false;
  }
  return true;
}

// The image of that polygon, cut to the page, into w; no corners when a
// corner does not land in front of the viewer.
void placeCircle(Window& w, real cx, real cy, real r) {
  w.n = 0;
  for (int k = 0; k < kCircleCorners; ++k) {
    circleCorner(cx, cy, r, k, w.x[k], w.y[k]);
    const real depth = project(w.x[k], w.y[k]);
    if (!(depth > 0) || !std::isfinite(w.x[k]) || !std::isfinite(w.y[k])) return;
  }
  w.n = kCircleCorners;
  cutToPage(w);
}

// The window of the page, where the clipping figure clips before the points
// are placed.
void pageWindow(Window& w) {
  const VelGlobal& g = VELGLB;
  const real px = static_cast<real>(g.pageExtentX), py = static_cast<real>(g.pageExtentY);
  const real xs[4] = {0, px, px, 0}, ys[4] = {0, 0, py, py};
  std::copy(xs, xs + 4, w.x);
  std::copy(ys, ys + 4, w.y);
  w.n = 4;
}

// The turn of the window's corners and the disc about their mean that lies
// inside every edge, a little smaller for the rounding of the tests.
void measureWindow(Window& w) {
  double area = 0, mx = 0, my = 0;
  for (int i = 0; i < w.n; ++i) {
    const int j = (i + 1) % w.n;
    area += static_cast<double>(w.x[i]) * w.y[j] - static_cast<double>(w.x[j]) * w.y[i];
    mx += w.x[i];
    my += w.y[i];
  }
  w.turn = area > 0 ? 1 : area < 0 ? -1 : 0;
  w.discR2 = -1;
  if (w.turn == 0) return;
  mx /= w.n;
  my /= w.n;
  double r = INFINITY;
  for (int i = 0; i < w.n; ++i) {
    const int j = (i + 1) % w.n;
    const double ex = static_cast<double>(w.x[j]) - w.x[i], ey = static_cast<double>(w.y[j]) - w.y[i];
    const double length = std::hypot(ex, ey);
    if (!(length > 0)) continue;
    r = std::min(r, w.turn * (ex * (my - w.y[i]) - ey * (mx - w.x[i])) / length);
  }
  if (!(r > 0) || !std::isfinite(r)) return;
  r *= 0.999;
  w.discX = mx;
  w.discY = my;
  w.discR2 = r * r;
}

bool isRasterFile(int code) { return code >= 601 && code <= 700; }

// The image of the clipping rectangle: its corners placed, in the order
// top left, top right, bottom right, bottom left (side k runs from corner k
// to corner k + 1: the top, the right, the bottom and the left side), and
// the device pixels they round to as the dispatcher rounds a raster file's
// points. `pixels` is false where those are not known or lie so far off
// that the edges of the driver would leave 64 bits.
struct FrameImage {
  double x[4] = {}, y[4] = {};
  long long px[4] = {}, py[4] = {};
  bool placed = false, pixels = false;
};
constexpr int kSideEdges[4] = {kEdgeTop, kEdgeRight, kEdgeBottom, kEdgeLeft};

FrameImage frameImage(int x0, int y0, int x1, int y1) {
  const VelGlobal& g = VELGLB;
  FrameImage f;
  const real xs[4] = {static_cast<real>(x0), static_cast<real>(x1), static_cast<real>(x1), static_cast<real>(x0)};
  const real ys[4] = {static_cast<real>(y0), static_cast<real>(y0), static_cast<real>(y1), static_cast<real>(y1)};
  const real d = g.deviceScale, page = static_cast<real>(g.pageExtentX);
  const bool portrait = g.pageRotationMode == 1;
  constexpr real kFar = 16777216;
  f.placed = f.pixels = true;
  for (int k = 0; k < 4; ++k) {
    real x = xs[k], y = ys[k];
    if (!(project(x, y) > 0) || !std::isfinite(x) || !std::isfinite(y)) return FrameImage{};
    f.x[k] = x;
    f.y[k] = y;
    const real X = portrait ? d * y : d * x, Y = portrait ? d * (page - x) : d * y;
    if (!(std::fabs(X) < kFar && std::fabs(Y) < kFar)) {
      f.pixels = false;
      continue;
    }
    f.px[k] = roundHalfUp(X);
    f.py[k] = roundHalfUp(Y);
  }
  return f;
}

FrameImage clipImage() {
  const VelGlobal& g = VELGLB;
  return frameImage(g.clipXMin, g.clipYMin, g.clipXMax, g.clipYMax);
}

// The image of the axis system's clipping rectangle, whose sides are those
// of the frame on a raster file: the lines along them ran between its
// corners.
FrameImage axisImage() {
  const VelGlobal& g = VELGLB;
  return frameImage(g.axisClipXMin, g.axisClipYMin, g.axisClipXMax, g.axisClipYMax);
}

// Which way the inside of the pixel quadrilateral lies from side k: 1 to
// the left of its direction on the device, -1 to the right, 0 where the
// side is a point or the quadrilateral has no inside there.
int insideOfSide(const FrameImage& f, int k) {
  const int j = (k + 1) % 4;
  const long long dx = f.px[j] - f.px[k], dy = f.py[j] - f.py[k];
  if (dx == 0 && dy == 0) return 0;
  double cx = 0, cy = 0;
  for (int i = 0; i < 4; ++i) cx += static_cast<double>(f.px[i]) / 4, cy += static_cast<double>(f.py[i]) / 4;
  const double side = (cx - static_cast<double>(f.px[k])) * static_cast<double>(dy) -
                      (cy - static_cast<double>(f.py[k])) * static_cast<double>(dx);
  return side > 0 ? 1 : side < 0 ? -1 : 0;
}

// Of the sides asked for, those whose image the driver of a raster file can
// draw on: its pixels are known and it is not a point.
int pixelSides(int sides, const FrameImage& f) {
  if (!f.pixels) return 0;
  for (int k = 0; k < 4; ++k)
    if (insideOfSide(f, k) == 0) sides &= ~kSideEdges[k];
  return sides;
}

// The window of fills on a raster file, where the sides in `outward` are the
// axis system's and its driver keeps fills off the pixels of their image:
// those sides reach a pixel and a half beyond the frame, so that the scan
// lines of fills reach every pixel that the driver leaves them.
bool placeFrameForFills(Window& w, int outward) {
  const VelGlobal& g = VELGLB;
  const FrameImage f = clipImage();
  if (!f.placed) return false;
  double turn = 0;
  for (int k = 0; k < 4; ++k) turn += f.x[k] * f.y[(k + 1) % 4] - f.x[(k + 1) % 4] * f.y[k];
  const double reach = 1.5 / static_cast<double>(g.deviceScale);
  if (!(turn != 0) || !std::isfinite(turn) || !(reach > 0) || !std::isfinite(reach)) return false;
  const double t = turn > 0 ? 1 : -1;
  // Each side as a point and a direction, moved.
  double sx[4], sy[4], ex[4], ey[4];
  for (int k = 0; k < 4; ++k) {
    const int j = (k + 1) % 4;
    ex[k] = f.x[j] - f.x[k];
    ey[k] = f.y[j] - f.y[k];
    sx[k] = f.x[k];
    sy[k] = f.y[k];
    const double length = std::hypot(ex[k], ey[k]);
    if (!(length > 0) || (outward & kSideEdges[k]) == 0) continue;
    sx[k] += reach * t * ey[k] / length;
    sy[k] -= reach * t * ex[k] / length;
  }
  // The corners where the moved sides meet.
  for (int k = 0; k < 4; ++k) {
    const int i = (k + 3) % 4;
    const double cross = ex[i] * ey[k] - ey[i] * ex[k];
    double cx = sx[k], cy = sy[k];
    if (cross != 0) {
      const double u = ((sx[k] - sx[i]) * ey[k] - (sy[k] - sy[i]) * ex[k]) / cross;
      cx = sx[i] + u * ex[i];
      cy = sy[i] + u * ey[i];
    }
    w.x[k] = static_cast<real>(cx);
    w.y[k] = static_cast<real>(cy);
    if (!std::isfinite(w.x[k]) || !std::isfinite(w.y[k])) return false;
  }
  w.n = 4;
  cutToPage(w);
  return true;
}

// The sides of frames that fills on a plane kept off, where no line of
// their axis system ran: their ends in device pixels, and
// which way the inside lay. Two planes that meet there (the walls of a 3-D
// box) would leave the pixels between them to neither: the later one
// takes them.
struct LeftSide {
  long long x0, y0, x1, y1;
  int inside;
};
constexpr int kLeftSides = 32;
LeftSide leftSides[kLeftSides];
int leftCount = 0, leftNext = 0;

[[maybe_unused]] const bool leftResetRegistered = registerResetHook([] { leftCount = leftNext = 0; });

// The side from (x0, y0) to (x1, y1), either way round, with its inside
// where `inside` says: whether it was left before.
bool wasLeft(long long x0, long long y0, long long x1, long long y1, int inside) {
  if (x1 < x0 || (x1 == x0 && y1 < y0)) std::swap(x0, x1), std::swap(y0, y1), inside = -inside;
  for (int i = 0; i < leftCount; ++i) {
    const LeftSide& l = leftSides[i];
    if (l.x0 == x0 && l.y0 == y0 && l.x1 == x1 && l.y1 == y1 && l.inside == inside) return true;
  }
  return false;
}

void noteLeft(long long x0, long long y0, long long x1, long long y1, int inside) {
  if (wasLeft(x0, y0, x1, y1, inside)) return;
  if (x1 < x0 || (x1 == x0 && y1 < y0)) std::swap(x0, x1), std::swap(y0, y1), inside = -inside;
  leftSides[leftNext] = {x0, y0, x1, y1, inside};
  leftNext = (leftNext + 1) % kLeftSides;
  leftCount = std::min(leftCount + 1, kLeftSides);
}

void makeWindowCorners(Window& w) {
  const VelGlobal& g = VELGLB;
  w.n = 0;
  if (g.circleClipOn == 1) {
    // The clip circle lands as an ellipse: the image of a polygon about it.
    if (circleCornersInFront(g.clipCentreX, g.clipCentreY, g.clipRadius))
      placeCircle(w, g.clipCentreX, g.clipCentreY, g.clipRadius);
    else
      pageWindow(w);
    return;
  }
  // The page is the page: a clipping rectangle that covers it clips where
  // the points land, as before.
  if (clipCoversPage()) return;
  if (!clipCornersInFront()) {
    // The rectangle's image runs off to no place: the points are cut to the
    // rectangle before they are placed (planeReach), and what lands is
    // clipped to the page.
    pageWindow(w);
    return;
  }
  // A raster file clips an axis system at its frame and leaves the last
  // pixel to its driver, which stops a pixel inside the frame so that fills
  // leave the frame's lines alone (SCLPAX). On a plane the frame lands
  // slanted, and the driver keeps fills off the pixels of its image
  // (keepOffFrame): there the window of fills reaches beyond the frame, to
  // every pixel the driver leaves them. Lines (lineClipOn) reach the frame.
  if (isRasterFile(g.deviceCode) && g.graceMargin == -1 && g.lineClipOn != 1) {
    const int sides = (g.clipYMin == g.axisClipYMin ? kEdgeTop : 0) | (g.clipXMax == g.axisClipXMax ? kEdgeRight : 0) |
                      (g.clipYMax == g.axisClipYMax ? kEdgeBottom : 0) | (g.clipXMin == g.axisClipXMin ? kEdgeLeft : 0);
    const int outward = sides & pixelClipEdges.sides;
    if (outward != 0 && placeFrameForFills(w, outward)) {
      // The sides this fill keeps off where no line runs: a plane that
      // meets them later takes their pixels.
      const FrameImage f = axisImage();
      for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        if ((outward & pixelClipEdges.left & kSideEdges[k]) != 0)
          noteLeft(f.px[k], f.py[k], f.px[j], f.py[j], insideOfSide(f, k));
      }
      return;
    }
  }
  placeRectangle(w, static_cast<real>(g.clipXMin), static_cast<real>(g.clipYMin), static_cast<real>(g.clipXMax),
                 static_cast<real>(g.clipYMax));
}

void makeWindow(Window& w) {
  makeWindowCorners(w);
  measureWindow(w);
}

// The part of the plane that drawing on it can reach, as half-planes
// a x + b y <= c of the plot points before they are placed (origin added).
constexpr int kReachEdges = 5 + std::max(4, kCircleCorners);
struct Reach {
  bool known = false;
  std::array<double, kKeySize + 11> key{};
  int n = 0;
  double a[kReachEdges] = {}, b[kReachEdges] = {}, c[kReachEdges] = {};
  void add(double pa, double pb, double pc) {
    a[n] = pa;
    b[n] = pb;
    c[n] = pc;
    ++n;
  }
};
Reach reach;

template <class F>
void visitReachKey(const VelGlobal& g, F&& f) {
  visitWindowKey(g, f);
  for (int v : {g.planeOn, g.pageExtentX, g.pageExtentY, g.userTransformOn, g.circleClipOn}) f(v);
  for (real v : g.userTransform) f(v);
}

// A page beyond the page on every side: what lands farther off is cut away
// before it is placed.
void makeReach(Reach& r) {
  const VelGlobal& g = VELGLB;
  r.n = 0;
  double f[4][3];
  if (g.planeOn != 1 || !rowForms(f)) return;
  // kw w + k0 x' + k1 y' <= 0, with w, x', y' the rows' values.
  auto combine = [&](double kw, double k0, double k1) {
    r.add(kw * f[3][0] + k0 * f[0][0] + k1 * f[1][0], kw * f[3][1] + k0 * f[0][1] + k1 * f[1][1],
          -(kw * f[3][2] + k0 * f[0][2] + k1 * f[1][2]));
  };
  // In front of the viewer, by a millionth of the depth of the axis frame.
  const double x0 = static_cast<double>(g.axisPositionX) + g.originX, x1 = x0 + g.axisLengthX - 1;
  const double y0 = static_cast<double>(g.axisPositionY) + g.originY, y1 = y0 - (g.axisLengthY - 1);
  double depth = 0;
  for (double x : {x0, x1})
    for (double y : {y0, y1}) depth = std::max(depth, std::fabs(f[3][0] * x + f[3][1] * y + f[3][2]));
  combine(-1, 0, 0);
  r.c[r.n - 1] -= depth * 1e-6;
  // The image: x = ox + cx + R x' / w, y = oy + cy - R y' / w, within
  // [xl, xh] x [yl, yh]; through the user transformation, what it takes
  // there.
  const double m = std::max(g.pageExtentX, g.pageExtentY);
  double xl = -m, xh = g.pageExtentX + m, yl = -m, yh = g.pageExtentY + m;
  if (g.userTransformOn == 1) {
    const real* t = g.userTransform;
    const double det = static_cast<double>(t[0]) * t[4] - static_cast<double>(t[1]) * t[3];
    if (!(det != 0) || !std::isfinite(det)) return;
    bool first = true;
    for (double x : {xl, xh})
      for (double y : {yl, yh}) {
        const double dx = x - t[2], dy = y - t[5];
        const double u = (t[4] * dx - t[1] * dy) / det, v = (t[0] * dy - t[3] * dx) / det;
        if (!std::isfinite(u) || !std::isfinite(v)) return;
        if (first) {
          xl = xh = u;
          yl = yh = v;
          first = false;
        }
        xl = std::min(xl, u), xh = std::max(xh, u), yl = std::min(yl, v), yh = std::max(yh, v);
      }
  }
  const double rad = g.projectionRadius;
  const double cx = g.originX + static_cast<double>(g.projectionCentreX);
  const double cy = g.originY + static_cast<double>(g.projectionCentreY);
  combine(xl - cx, -rad, 0);
  combine(cx - xh, rad, 0);
  combine(yl - cy, 0, rad);
  combine(cy - yh, 0, -rad);
  // A clip circle whose polygon's image runs off to no place clips here,
  // by that polygon.
  if (g.circleClipOn == 1 && !circleCornersInFront(g.clipCentreX, g.clipCentreY, g.clipRadius)) {
    for (int k = 0; k < kCircleCorners; ++k) {
      real x0, y0, x1, y1;
      circleCorner(g.clipCentreX, g.clipCentreY, g.clipRadius, k, x0, y0);
      circleCorner(g.clipCentreX, g.clipCentreY, g.clipRadius, (k + 1) % kCircleCorners, x1, y1);
      // Inside on the left of the edge, which runs counter-clockwise.
      const double ex = static_cast<double>(x1) - x0, ey = static_cast<double>(y1) - y0;
      r.add(ey, -ex, ey * x0 - ex * y0);
    }
  }
  // A clipping rectangle whose image runs off to no place clips here.
  if (g.circleClipOn != 1 && !clipCoversPage() && !clipCornersInFront()) {
    r.add(-1, 0, -static_cast<double>(g.clipXMin));
    r.add(1, 0, g.clipXMax);
    r.add(0, -1, -static_cast<double>(g.clipYMin));
    r.add(0, 1, g.clipYMax);
  }
  for (int i = 0; i < r.n; ++i)
    if (!std::isfinite(r.a[i]) || !std::isfinite(r.b[i]) || !std::isfinite(r.c[i])) r.n = 0;
}

const Reach& currentReach() {
  if (VELGLB.planeOn != 1) {
    static const Reach none;
    return none;
  }
  const VelGlobal& g = VELGLB;
  if (refreshKey(reach.key, reach.known, [&](auto f) { visitReachKey(g, f); })) makeReach(reach);
  return reach;
}

// Work lists of the polygon cut, kept between cuts.
std::vector<double> cutX, cutY;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  std::vector<double>().swap(cutX);
  std::vector<double>().swap(cutY);
});

}  // namespace

bool withinPlaneReach(real x, real y) {
  const Reach& r = currentReach();
  for (int i = 0; i < r.n; ++i)
    if (!(r.a[i] * x + r.b[i] * y <= r.c[i])) return false;
  return true;
}

bool segmentInPlaneReach(real x1, real y1, real x2, real y2, double& t0, double& t1) {
  const Reach& r = currentReach();
  t0 = 0;
  t1 = 1;
  for (int i = 0; i < r.n; ++i) {
    // d(t) = d1 + t (d2 - d1) <= 0
    const double d1 = r.a[i] * x1 + r.b[i] * y1 - r.c[i], d2 = r.a[i] * x2 + r.b[i] * y2 - r.c[i];
    if (!std::isfinite(d1) || !std::isfinite(d2)) return false;
    if (d1 > 0 && d2 > 0) return false;
    if (d1 > 0) t0 = std::max(t0, d1 / (d1 - d2));
    if (d2 > 0) t1 = std::min(t1, d1 / (d1 - d2));
    if (t0 > t1) return false;
  }
  return true;
}

bool cutToPlaneReach(std::vector<double>& x, std::vector<double>& y) {
  const Reach& r = currentReach();
  try {
    for (int k = 0; k < r.n && !x.empty(); ++k) {
      const size_t n = x.size();
      auto d = [&](size_t i) { return r.a[k] * x[i] + r.b[k] * y[i] - r.c[k]; };
      bool beyond = false;
      for (size_t i = 0; i < n && !beyond; ++i) beyond = !(d(i) <= 0);
      if (!beyond) continue;
      // Sutherland and Hodgman: what lies beyond is replaced by the stretch
      // of the edge between where the outline leaves and where it comes
      // back, so the even-odd rule fills the same inside.
      cutX.clear();
      cutY.clear();
      double dp = d(n - 1);
      for (size_t i = 0, p = n - 1; i < n; p = i++) {
        const double dq = d(i);
        if ((dp <= 0) != (dq <= 0)) {
          const double t = dp / (dp - dq);
          cutX.push_back(x[p] + (x[i] - x[p]) * t);
          cutY.push_back(y[p] + (y[i] - y[p]) * t);
        }
        if (dq <= 0) {
          cutX.push_back(x[i]);
          cutY.push_back(y[i]);
        }
        dp = dq;
      }
      std::swap(x, cutX);
      std::swap(y, cutY);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

const PlaneWindow* currentPlaneWindow() {
  const VelGlobal& g = VELGLB;
  if (!drawingOnPlane()) return nullptr;
  if (refreshKey(window.key, window.known, [&](auto f) { visitWindowKey(g, f); })) makeWindow(window);
  return window.n ? &window : nullptr;
}

bool surelyInsidePlaneWindow(const PlaneWindow& w, double x, double y) {
  const double u = x - w.discX, v = y - w.discY;
  if (u * u + v * v < w.discR2) return true;
  if (w.turn == 0 || w.n < 3) return false;
  const double x0 = w.x[0], y0 = w.y[0];
  // Which side of the ray from the first corner through corner i the point
  // lies on, positive in the turn of the corners.
  const auto side = [&](int i) { return w.turn * ((w.x[i] - x0) * (y - y0) - (w.y[i] - y0) * (x - x0)); };
  int lo = 1, hi = w.n - 1;
  if (!(side(lo) > 0) || !(side(hi) < 0)) return false;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (side(mid) > 0)
      lo = mid;
    else
      hi = mid;
  }
  // Between the rays through corners lo and lo + 1: inside the triangle
  // they make with the first corner where it lies inside their edge.
  const double ex = static_cast<double>(w.x[hi]) - w.x[lo], ey = static_cast<double>(w.y[hi]) - w.y[lo];
  return w.turn * (ex * (y - w.y[lo]) - ey * (x - w.x[lo])) > 0;
}

namespace {

int copyCorners(const Window& w, real* qx, real* qy) {
  std::copy(w.x, w.x + w.n, qx);
  std::copy(w.y, w.y + w.n, qy);
  return w.n;
}

}  // namespace

int placedCircle(real cx, real cy, real r, real* qx, real* qy) {
  if (VELGLB.planeOn != 1) return 0;
  Window w;
  placeCircle(w, cx, cy, r);
  return copyCorners(w, qx, qy);
}

int placedRectangle(real x0, real y0, real x1, real y1, real* qx, real* qy) {
  if (VELGLB.planeOn != 1) return 0;
  Window w;
  placeRectangle(w, x0, y0, x1, y1);
  return copyCorners(w, qx, qy);
}

bool insidePlaneWindow(const PlaneWindow& w, real x, real y) {
  if (surelyInsidePlaneWindow(w, x, y)) return true;
  // On the same side of every edge (either turn), a little slack outside.
  const real *qx = w.x, *qy = w.y;
  const int n = w.n;
  int sign = 0;
  bool edges = false;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double ex = static_cast<double>(qx[j]) - qx[i], ey = static_cast<double>(qy[j]) - qy[i];
    if (!(std::fabs(ex) + std::fabs(ey) > 0)) continue;
    edges = true;
    const double cross = ex * (static_cast<double>(y) - qy[i]) - ey * (static_cast<double>(x) - qx[i]);
    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    // On the side already found, or on the edge: nothing to decide, and no
    // root to take (the window of a clip circle has many edges).
    if (s == 0 || s == sign) continue;
    if (!(std::fabs(cross / std::hypot(ex, ey)) > 0.001)) continue;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return edges;
}

void keepOffFrame(int sides) {
  const VelGlobal& g = VELGLB;
  PixelClipEdges& d = pixelClipEdges;
  d.n = d.sides = d.left = 0;
  if (!isRasterFile(g.deviceCode) || g.circleClipOn == 1 || clipCoversPage()) return;
  const FrameImage f = axisImage();
  sides = pixelSides(sides, f);
  for (int k = 0; k < 4; ++k) {
    if ((sides & kSideEdges[k]) == 0) continue;
    const int j = (k + 1) % 4;
    const int inside = insideOfSide(f, k);
    const long long s = inside, dx = f.px[j] - f.px[k], dy = f.py[j] - f.py[k];
    const long long band = std::max(std::llabs(dx), std::llabs(dy));
    // The pixels that a line along the side rounds to lie less than half a
    // pixel from it across its run (down in each column of a side that runs
    // more across than down, else across in each row): those where
    // 2 s ((x - px) dy - (y - py) dx) lies within -band .. band. Fills keep
    // beyond them. Where no line of the axis system runs there and a fill
    // of another plane kept off them before, from the other side, they take
    // them: their rows reach across them.
    const bool lined = (g.axisEdgeLines & kSideEdges[k]) != 0;
    const bool take = !lined && wasLeft(f.px[k], f.py[k], f.px[j], f.py[j], -inside);
    const long long across = 2 * s * (f.px[k] * dy - f.py[k] * dx);
    d.edge[d.n++] = take ? PixelClipEdge{2 * s * dy, -2 * s * dx, across - band - 1, 2 * band + 1}
                         : PixelClipEdge{2 * s * dy, -2 * s * dx, across + band, 0};
    d.sides |= kSideEdges[k];
    if (!lined && !take) d.left |= kSideEdges[k];
  }
}

void PROJ3D(real& x, real& y) { project(x, y); }

bool landsBeforeViewer(real x, real y) { return project(x, y) > 0; }

}  // namespace vel
