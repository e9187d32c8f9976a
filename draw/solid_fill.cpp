#include "draw/solid_fill.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "control/process_state.h"
#include "control/velglb.h"
#include "draw/hatch.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw/transform.h"
#include "output/svg.h"

namespace vel {

namespace {

// The polygon being cut, in plot units, and the buffer of each cut.
struct Ring {
  std::vector<double> x, y;
  void clear() {
    x.clear();
    y.clear();
  }
  void add(double px, double py) {
    x.push_back(px);
    y.push_back(py);
  }
  size_t size() const { return x.size(); }
};

// Keeps the part of the polygon where a x + b y <= c (Sutherland and
// Hodgman). Whatever lies beyond is replaced by the stretch of the line
// between where the outline leaves and where it comes back: seen from a point
// inside, the outline winds round it as often as before, so the even-odd
// rule fills the same inside, and nothing outside.
void cut(Ring& ring, Ring& out, double a, double b, double c) {
  out.clear();
  const size_t n = ring.size();
  if (n == 0) return;
  size_t beyond = 0;
  for (size_t i = 0; i < n; ++i) beyond += a * ring.x[i] + b * ring.y[i] > c ? 1 : 0;
  if (beyond == 0) return;  // all of it kept: the ring stays as it is
  if (beyond < n) {
    double px = ring.x[n - 1], py = ring.y[n - 1];
    double dp = a * px + b * py - c;
    for (size_t i = 0; i < n; ++i) {
      const double qx = ring.x[i], qy = ring.y[i];
      const double dq = a * qx + b * qy - c;
      if ((dp <= 0) != (dq <= 0)) {
        const double t = dp / (dp - dq);
        out.add(px + (qx - px) * t, py + (qy - py) * t);
      }
      if (dq <= 0) out.add(qx, qy);
      px = qx, py = qy, dp = dq;
    }
  }
  std::swap(ring, out);
}

// The corners of the clip circle's polygon lie on the circle, so close that
// the chords stay within a twentieth of a plot unit of the arc.
int circleCorners(double r) {
  constexpr double kChordDepth = 0.05;
  if (!(r > kChordDepth)) return 8;
  const double step = std::acos(1 - kChordDepth / r);
  const double n = std::ceil(3.141592653589793 / step);
  return static_cast<int>(std::clamp(n, 8.0, 4096.0));
}

// The polygon cut to the clipping window: the rectangle (edges included) or
// the clip circle. False when the window is not a number.
bool cutToWindow(Ring& ring, Ring& scratch) {
  const VelGlobal& g = VELGLB;
  if (g.circleClipOn != 1) {
    cut(ring, scratch, -1, 0, -static_cast<double>(g.clipXMin));
    cut(ring, scratch, 1, 0, static_cast<double>(g.clipXMax));
    cut(ring, scratch, 0, -1, -static_cast<double>(g.clipYMin));
    cut(ring, scratch, 0, 1, static_cast<double>(g.clipYMax));
    return true;
  }
  const double cx = g.clipCentreX, cy = g.clipCentreY, r = std::fabs(static_cast<double>(g.clipRadius));
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return false;
  const int corners = circleCorners(r);
  const double step = 2 * 3.141592653589793 / corners;
  const double inner = r * std::cos(step / 2);
  // Each side of the circle's polygon is a half-plane through two
  // neighbouring corners; a side that the polygon's box lies wholly within
  // cuts nothing, so that a large polygon is walked only for the sides it
  // crosses.
  double box[4] = {0, 0, 0, 0};
  auto measure = [&] {
    if (ring.size() == 0) return;
    box[0] = *std::min_element(ring.x.begin(), ring.x.end()) - cx;
    box[1] = *std::max_element(ring.x.begin(), ring.x.end()) - cx;
    box[2] = *std::min_element(ring.y.begin(), ring.y.end()) - cy;
    box[3] = *std::max_element(ring.y.begin(), ring.y.end()) - cy;
  };
  measure();
  for (int k = 0; k < corners && ring.size() > 0; ++k) {
    const double t = step * (k + 0.5);
    const double a = std::cos(t), b = std::sin(t);
    const double reach = std::max(a * box[0], a * box[1]) + std::max(b * box[2], b * box[3]);
    if (reach <= inner) continue;
    cut(ring, scratch, a, b, a * cx + b * cy + inner);
    measure();
  }
  return true;
}

// The work lists, kept between fills and given back when the library resets.
Ring ring, scratch;
std::vector<real> deviceX, deviceY;
// A figure placed on the 3-D plane or through the user transformation.
std::vector<real> placedX, placedY;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  ring = Ring();
  scratch = Ring();
  std::vector<real>().swap(deviceX);
  std::vector<real>().swap(deviceY);
  std::vector<real>().swap(placedX);
  std::vector<real>().swap(placedY);
});

}  // namespace

bool fillSolidOnDevice(const real* x, const real* y, int n, real ox, real oy, SolidEdge edge) {
  VelGlobal& g = VELGLB;
  if (g.deviceCode != 801) return false;
  if (n < 3 || drawingOnPlane() || g.hiddenLineOn == 1 || g.shieldCount != 0) return false;
  // A round map drops lines that pass outside its circle at both ends: the
  // scan lines show what it keeps.
  if (g.circleClipOn == 1 && g.projectionCode >= 30 && g.projectionCode <= 39 && g.roundMapOn == 1) return false;
  try {
    ring.clear();
    ring.x.reserve(static_cast<size_t>(n));
    ring.y.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      real px = x[i] + ox, py = y[i] + oy;
      if (g.userTransformOn == 1) BTRF01(px, py);
      if (!std::isfinite(px) || !std::isfinite(py)) return false;
      ring.add(px, py);
    }
    if (!cutToWindow(ring, scratch)) return false;
    const size_t m = ring.size();
    QQSTRK();
    if (m < 3) return true;  // nothing of it lies inside the window
    deviceX.resize(m);
    deviceY.resize(m);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const real d = g.deviceScale;
  const real pageX = static_cast<real>(g.pageExtentX);
  const bool portrait = g.pageRotationMode == 1;
  size_t k = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const real px = static_cast<real>(ring.x[i]), py = static_cast<real>(ring.y[i]);
    const real X = portrait ? d * py : d * px, Y = portrait ? d * (pageX - px) : d * py;
    if (k > 0 && X == deviceX[k - 1] && Y == deviceY[k - 1]) continue;  // a corner twice
    deviceX[k] = X;
    deviceY[k] = Y;
    ++k;
  }
  if (k >= 3) svgPolygon(deviceX.data(), deviceY.data(), static_cast<int>(k), edge == SolidEdge::Outlined);
  return true;
}

namespace {

void fillSolidAsGiven(int n, const real* x, const real* y, real spacing, SolidEdge edge) {
  if (!fillSolidOnDevice(x, y, n, 0, 0, edge)) GKWFA(n, x, y, solidSpacing(spacing), XLINE);
}

}  // namespace

void fillSolid(int n, const real* x, const real* y, real spacing, SolidEdge edge) {
  if (n > 0 && pointsArePlaced()) {
    // Filled where the corners land, in rows as close as on a flat page.
    try {
      placedX.assign(x, x + n);
      placedY.assign(y, y + n);
    } catch (const std::bad_alloc&) {
      return;
    }
    for (size_t i = 0; i < placedX.size(); ++i) {
      placePoint(placedX[i], placedY[i]);
      if (!std::isfinite(placedX[i]) || !std::isfinite(placedY[i])) return;
    }
    PlacementPause pause;
    fillSolidAsGiven(n, placedX.data(), placedY.data(), spacing, edge);
    return;
  }
  fillSolidAsGiven(n, x, y, spacing, edge);
}

real solidSpacing(real spacing) {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const bool pixels = code < 100 || (code >= 601 && code <= 700);
  // A little less than a pixel, so that rounding to rows never skips one.
  const real pixel = static_cast<real>(0.9) / g.deviceScale;
  return pixels && pixel > 0 && pixel < spacing ? pixel : spacing;
}

}  // namespace vel
