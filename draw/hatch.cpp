#include "draw/hatch.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/clip.h"
#include "draw/polyline.h"
#include "draw/transform.h"

namespace vel {

namespace {

constexpr int kMaxCrossings = 100;
// Entries of a link list behind the n + 1 that GKSORT uses as scratch.
constexpr int kSortScratch = 30;
// Scan lines a pass visits one by one. A polygon spanning more (which only
// coordinates off the page give) is filled over the band that can be seen,
// so that no input keeps the filler busy for hours: a thousand bars a
// million plot units high scanned a billion lines.
constexpr double kScanLinesInFull = 1 << 12;
// And never more than these, whatever the page and the origin.
constexpr double kScanLinesAtMost = 1 << 24;

// The vertex list of the filler, kept between fills and grown for larger
// polygons. A fill started from inside a span callback gets a list of its own.
std::vector<int> vertexLinks;
bool vertexLinksInUse = false;

// DLINEF: the y of the last new line it saw. Kept across fills.
real lastLineY = -1;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  std::vector<int>().swap(vertexLinks);
  vertexLinksInUse = false;
  lastLineY = -1;
});

// Merges two sorted lists of the same link array; equal values keep the
// first list first.
int mergeLists(const real* v, int* links, int a, int b) {
  int head = 0;
  int* tail = &head;
  while (a != 0 && b != 0) {
    if (v[b - 1] < v[a - 1]) {
      *tail = b;
      tail = &links[b - 1];
      b = links[b - 1];
    } else {
      *tail = a;
      tail = &links[a - 1];
      a = links[a - 1];
    }
  }
  *tail = a != 0 ? a : b;
  return head;
}

// How the spans of a fill reach the page, when the span routine says so:
// hatch lines (DLINEF) are turned back by the hatch angle and shifted by the
// page origin, outline-font spans (FFLLIN) are turned back by the text angle,
// solid spans (XLINE) are drawn as they are.
struct SpanFrame {
  bool known = false;
  double s = 0, c = 1;
  bool addsOrigin = false;
};

SpanFrame frameOf(SpanCallback span) {
  const VelGlobal& g = VELGLB;
  SpanFrame f;
  if (g.planeOn == 1) return f;
  if (span == DLINEF) {
    f.known = f.addsOrigin = true;
    if (g.hatchAngle != 0) f.s = g.fillLineSin, f.c = g.fillLineCos;
  } else if (span == FFLLIN) {
    f.known = true;
    f.s = g.fillLineSin, f.c = g.fillLineCos;
  } else if (span == XLINE) {
    f.known = true;
  }
  return f;
}

// The band of lines of a known frame in which anything can be seen: the
// page, the clipping rectangle and the clip circle's square, taken back
// through the user transformation (and the page origin where the spans get
// it) and turned into the filler's frame. False when the transformation
// cannot be inverted.
bool framedBand(const SpanFrame& f, real spacing, double& lo, double& hi) {
  const VelGlobal& g = VELGLB;
  double inv[4] = {1, 0, 0, 1}, tx = 0, ty = 0;
  if (g.userTransformOn == 1) {
    const real* m = g.userTransform;
    if (!std::all_of(m, m + 6, [](real v) { return std::isfinite(v); })) {
      lo = 1, hi = 0;  // no point stays a number: nothing can be seen
      return true;
    }
    const double det = 1.0 * m[0] * m[4] - 1.0 * m[1] * m[3];
    if (!(std::isfinite(det) && std::fabs(det) > 1e-12)) return false;
    inv[0] = m[4] / det, inv[1] = -m[1] / det, inv[2] = -m[3] / det, inv[3] = m[0] / det;
    tx = m[2], ty = m[5];
  }
  double boxes[3][4];
  const int n = visibleBoxes(boxes);
  lo = HUGE_VAL, hi = -HUGE_VAL;
  for (int b = 0; b < n; ++b) {
    for (int corner = 0; corner < 4; ++corner) {
      const double px = boxes[b][corner % 2] - tx, py = boxes[b][2 + corner / 2] - ty;
      const double ox = f.addsOrigin ? g.originX : 0, oy = f.addsOrigin ? g.originY : 0;
      const double x = inv[0] * px + inv[1] * py - ox, y = inv[2] * px + inv[3] * py - oy;
      const double q = f.s * x + f.c * y;
      lo = std::min(lo, q);
      hi = std::max(hi, q);
    }
  }
  if (!std::isfinite(lo) || !std::isfinite(hi)) return false;
  lo -= 2.0 * spacing;
  hi += 2.0 * spacing;
  return true;
}

// The band of scan lines (in the filler's frame) in which anything can be
// seen: spans are turned about the plot origin and shifted by the page
// origin, so whatever lies farther from it than every corner of the page, the
// clipping window and the clip circle is off the page. A user transformation
// maps the page back through its inverse; unknown while a 3-D plane or a
// transformation that cannot be inverted can move points anywhere.
bool visibleBand(const SpanFrame& f, real spacing, double& lo, double& hi) {
  const VelGlobal& g = VELGLB;
  if (g.planeOn == 1) return false;
  if (f.known) return framedBand(f, spacing, lo, hi);
  const double ox = g.originX, oy = g.originY;
  double r = 0;
  auto reach = [&](double px, double py, double extra) {
    r = std::max({r, std::hypot(px, py) + extra, std::hypot(px - ox, py - oy) + extra});
  };
  const double xs[4] = {0, static_cast<double>(g.pageExtentX), static_cast<double>(g.clipXMin),
                        static_cast<double>(g.clipXMax)};
  const double ys[4] = {0, static_cast<double>(g.pageExtentY), static_cast<double>(g.clipYMin),
                        static_cast<double>(g.clipYMax)};
  for (double px : xs)
    for (double py : ys) reach(px, py, 0);
  if (g.circleClipOn == 1) reach(g.clipCentreX, g.clipCentreY, std::fabs(static_cast<double>(g.clipRadius)));
  if (g.userTransformOn == 1) {
    // A point p is seen where m p + t is: |p| <= |m^-1| (r + |t|), with the
    // Frobenius norm bounding that of the inverse; then the page origin.
    const real* m = g.userTransform;
    const double det = 1.0 * m[0] * m[4] - 1.0 * m[1] * m[3];
    if (!(std::isfinite(det) && std::fabs(det) > 1e-12)) return false;
    const double inverse = std::hypot(std::hypot(1.0 * m[0], 1.0 * m[1]), std::hypot(1.0 * m[3], 1.0 * m[4])) /
                           std::fabs(det);
    r = inverse * (r + std::hypot(1.0 * m[2], 1.0 * m[5])) + std::hypot(ox, oy);
  }
  if (!std::isfinite(r)) return false;
  lo = -r - 2.0 * spacing;
  hi = r + 2.0 * spacing;
  return true;
}

// The least distance from the plot origin at which anything can be seen, in
// the filler's frame (turning about the origin keeps distances), or 0 when
// unknown: a fill lying wholly nearer is off the page. A user transformation
// that shifts far moves the page away from the origin: a point p is seen
// where m p + t is, so |p| >= dist(t, page) / |m|, the page origin taken
// both ways.
double nearestVisible() {
  const VelGlobal& g = VELGLB;
  if (g.planeOn == 1 || g.userTransformOn != 1) return 0;
  const real* m = g.userTransform;
  const double norm = std::hypot(std::hypot(1.0 * m[0], 1.0 * m[1]), std::hypot(1.0 * m[3], 1.0 * m[4]));
  if (!(std::isfinite(norm) && norm > 0)) return 0;
  const double tx = m[2], ty = m[5], ox = g.originX, oy = g.originY;
  double boxes[3][4];
  const int n = visibleBoxes(boxes);
  double least = HUGE_VAL;
  for (int b = 0; b < n; ++b) {
    for (int sign = -1; sign <= 1; ++sign) {
      const double x0 = boxes[b][0] + sign * ox, x1 = boxes[b][1] + sign * ox;
      const double y0 = boxes[b][2] + sign * oy, y1 = boxes[b][3] + sign * oy;
      const double dx = tx < x0 ? x0 - tx : tx > x1 ? tx - x1 : 0;
      const double dy = ty < y0 ? y0 - ty : ty > y1 ? ty - y1 : 0;
      least = std::min(least, std::hypot(dx, dy));
    }
  }
  const double inner = least / norm - std::hypot(ox, oy);
  return std::isfinite(inner) && inner > 0 ? inner : 0;
}

struct ListGuard {
  bool owned;
  ~ListGuard() {
    if (owned) vertexLinksInUse = false;
  }
};

// The span turned back by the angle of the fill (VELGLB.fillLineSin, fillLineCos).
void turnedBack(const real* x, const real* y, real& x1, real& y1, real& x2, real& y2) {
  real xs[2] = {x[0], x[1]};
  real ys[2] = {y[0], y[1]};
  TRFRO2(xs, ys, 2, -VELGLB.fillLineSin, VELGLB.fillLineCos);
  x1 = xs[0];
  y1 = ys[0];
  x2 = xs[1];
  y2 = ys[1];
}

// One hatch line in the current style, with the origin and the clipping.
void drawHatchSpan(const real* x, const real* y) {
  real x1 = x[0], y1 = y[0], x2 = x[1], y2 = y[1];
  if (VELGLB.hatchAngle != 0) turnedBack(x, y, x1, y1, x2, y2);
  STRTQQ(x1, y1);
  CONNQQ(x2, y2);
}

}  // namespace

int visibleBoxes(double boxes[3][4]) {
  const VelGlobal& g = VELGLB;
  const double r = std::fabs(static_cast<double>(g.clipRadius));
  const double all[3][4] = {{0, static_cast<double>(g.pageExtentX), 0, static_cast<double>(g.pageExtentY)},
                            {1.0 * g.clipXMin, 1.0 * g.clipXMax, 1.0 * g.clipYMin, 1.0 * g.clipYMax},
                            {g.clipCentreX - r, g.clipCentreX + r, g.clipCentreY - r, g.clipCentreY + r}};
  const int n = g.circleClipOn == 1 ? 3 : 2;
  for (int b = 0; b < n; ++b) {
    boxes[b][0] = std::min(all[b][0], all[b][1]), boxes[b][1] = std::max(all[b][0], all[b][1]);
    boxes[b][2] = std::min(all[b][2], all[b][3]), boxes[b][3] = std::max(all[b][2], all[b][3]);
  }
  return n;
}

void GKSORT(const real* v, int n, int* links) {
  if (n < 2) {
    links[0] = 0;
    links[1] = 1;
    return;
  }
  if (n == 2) {
    if (v[0] > v[1]) {
      links[2] = 2;
      links[1] = 1;
      links[0] = 0;
    } else {
      links[2] = 1;
      links[0] = 2;
      links[1] = 0;
    }
    return;
  }
  // A binary counter of sorted lists: bin k (entry n + 2 + k) holds 2^k
  // values; the last bin takes whatever does not fit the ones before.
  int* bins = links + n + 1;
  constexpr int kBins = kSortScratch - 1;
  int used = 0;
  for (int i = 1; i <= n; ++i) {
    links[i - 1] = 0;
    int carry = i;
    int k = 0;
    while (k < used && bins[k] != 0) {
      carry = mergeLists(v, links, bins[k], carry);
      bins[k] = 0;
      if (k == kBins - 1) break;
      ++k;
    }
    if (k >= used) used = k + 1;
    bins[k] = carry;
  }
  int head = 0;
  for (int k = 0; k < used; ++k) {
    if (bins[k] != 0) head = head == 0 ? bins[k] : mergeLists(v, links, bins[k], head);
  }
  links[n] = head;
}

void GKWFA(int n, const real* x, const real* y, real spacing, SpanCallback span) {
  if (n < 2 || !(spacing > 0) || !std::isfinite(spacing) || span == nullptr) return;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return;
  }
  std::vector<int> own;
  const bool shared = !vertexLinksInUse;
  std::vector<int>& list = shared ? vertexLinks : own;
  const size_t need = static_cast<size_t>(n) + kSortScratch;
  if (list.size() < need) {
    try {
      list.resize(need);
    } catch (const std::bad_alloc&) {
      WARNIN(53);
      return;
    }
  }
  if (shared) vertexLinksInUse = true;
  ListGuard guard{shared};
  int* links = list.data();

  const real eps = VELGLB.epsilon;
  real cross[kMaxCrossings];
  real sorted[kMaxCrossings];
  int crossLinks[kMaxCrossings + kSortScratch];
  int maxCrossings = 0;

  const real ymax = *std::max_element(y, y + n);
  const SpanFrame frame = frameOf(span);
  const AreaScanLines lines;
  for (int pass = 1; pass <= 5; ++pass) {
    GKSORT(y, n, links);
    const real ymin = y[links[n] - 1];
    real q = ymin / spacing - static_cast<real>(0.5);
    if (std::fabs(q) < static_cast<real>(4503599627370496.0)) q = std::trunc(q);
    const real y0 = q * spacing;
    const real ylimit = ymax + static_cast<real>(0.5) * spacing;

    // Scan lines lie at y0 + j * spacing for j = 0, 1, ... up to ylimit; the
    // range is taken in doubles and counted in 64 bits.
    const double s = spacing;
    const double lines = std::floor((static_cast<double>(ylimit) - static_cast<double>(y0)) / s);
    double jFirst = 0, jLast = lines >= 0 ? lines : -1;
    if (jLast + 1 > kScanLinesInFull) {
      // Wholly nearer to the origin than the page seen through a far
      // shifting transformation: nothing of it can be seen.
      if (pass == 1) {
        double far = 0;
        for (int i = 0; i < n; ++i) far = std::max(far, std::hypot(1.0 * x[i], 1.0 * y[i]));
        if (far + 2.0 * spacing < nearestVisible()) return;
      }
      double lo, hi;
      if (visibleBand(frame, spacing, lo, hi)) {
        jFirst = std::max(jFirst, std::ceil((lo - static_cast<double>(y0)) / s));
        jLast = std::min(jLast, std::floor((hi - static_cast<double>(y0)) / s));
      }
      jLast = std::min(jLast, jFirst + kScanLinesAtMost - 1);
    }
    if (!(jLast >= jFirst)) jLast = jFirst - 1;
    const long long count = static_cast<long long>(jLast - jFirst + 1);
    const double base = static_cast<double>(y0) + jFirst * s;
    const long long parity = std::fmod(jFirst, 2.0) == 0 ? 0 : 1;

    for (long long j = 0; j < count; ++j) {
      const real ys = static_cast<real>(base + static_cast<double>(j) * s);
      if (ys > ylimit) break;
      const bool backward = ((j + parity) % 2) == 1 && pass <= 4;

      // The edges crossing this line, from the vertices at or below it.
      int count = 0;
      int* slot = &links[n];
      for (int i = *slot; i != 0 && y[i - 1] <= ys; i = *slot) {
        const int next = i == n ? 1 : i + 1;
        const int prev = i == 1 ? n : i - 1;
        const bool nextAbove = y[next - 1] > ys;
        const bool prevAbove = y[prev - 1] > ys;
        if (!nextAbove && !prevAbove) {
          *slot = links[i - 1];  // both its edges lie below: done with it for this pass
          continue;
        }
        for (int nb : {nextAbove ? next : 0, prevAbove ? prev : 0}) {
          if (nb == 0) continue;
          if (count == kMaxCrossings) {
            WARNI1(26, kMaxCrossings + 1);
            return;
          }
          const real xi = x[i - 1], yi = y[i - 1];
          cross[count++] = xi + (x[nb - 1] - xi) * ((ys - yi) / (y[nb - 1] - yi));
        }
        slot = &links[i - 1];
      }
      if (count == 0) continue;

      // Sorted, without pairs of equal crossings (touching points).
      GKSORT(cross, count, crossLinks);
      for (bool removed = true; removed;) {
        removed = false;
        int* s = &crossLinks[count];
        for (int a = *s; a != 0;) {
          const int b = crossLinks[a - 1];
          if (b == 0) break;
          if (std::fabs(cross[a - 1] - cross[b - 1]) < eps) {
            *s = crossLinks[b - 1];
            a = *s;
            removed = true;
          } else {
            s = &crossLinks[a - 1];
            a = b;
          }
        }
      }
      int m = 0;
      for (int a = crossLinks[count]; a != 0; a = crossLinks[a - 1]) sorted[m++] = cross[a - 1];
      if (m == 0) continue;
      maxCrossings = std::max(maxCrossings, m);

      // Pass p = 1..4 hands out the p-th pair, pass 5 every pair after.
      const int firstPair = pass <= 4 ? pass : 5;
      const int lastPair = pass <= 4 ? pass : m / 2;
      for (int p = firstPair; p <= lastPair && 2 * p <= m; ++p) {
        const real a = sorted[2 * p - 2], b = sorted[2 * p - 1];
        const real xs[2] = {backward ? b : a, backward ? a : b};
        const real yv[2] = {ys, ys};
        span(xs, yv);
      }
    }
    if (2 * pass >= maxCrossings) break;
  }
}

void fillInRows(int n, const real* x, const real* y, real spacing, SpanCallback span) {
  if (n < 3 || !(spacing > 0) || !std::isfinite(spacing) || span == nullptr) return;
  double lo = HUGE_VAL, hi = -HUGE_VAL, left = HUGE_VAL, right = -HUGE_VAL;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return;
    lo = std::min(lo, static_cast<double>(y[i]));
    hi = std::max(hi, static_cast<double>(y[i]));
    left = std::min(left, static_cast<double>(x[i]));
    right = std::max(right, static_cast<double>(x[i]));
  }
  // The scan lines lie at the multiples of the spacing: one lies within
  // the height of a polygon not as high as their distance, or none, and
  // where it crosses decides what shows of it. A polygon as small as that
  // both ways (a cell of a fine grid, among others that the lines cross)
  // is left to the lines: its neighbours' lines cover it.
  const double s = spacing;
  if (!(lo < hi) || !(hi - lo < s) || !(right - left >= s)) {
    GKWFA(n, x, y, spacing, span);
    return;
  }
  // The polygon seen along the line through the middle of its height, as
  // all the lines within its height would show it.
  const real xs[2] = {static_cast<real>(left), static_cast<real>(right)};
  const real ym = static_cast<real>((lo + hi) / 2), yv[2] = {ym, ym};
  const AreaScanLines lines;
  span(xs, yv);
}

void DLINEF(const real* x, const real* y) {
  VelGlobal& g = VELGLB;
  const int type = g.patternType;
  if (type < 2 || type > 4) {
    drawHatchSpan(x, y);
    return;
  }
  const bool newLine = !(std::fabs(y[0] - lastLineY) < g.epsilon);
  if (newLine) lastLineY = y[0];
  if (g.hatchSkipping == 1) {
    if (newLine && ++g.hatchLinesSkipped == g.hatchGroupGap) {
      g.hatchSkipping = 0;
      g.hatchLinesSkipped = 0;
    }
    return;
  }
  drawHatchSpan(x, y);
  if (newLine && ++g.hatchLinesDrawn == g.hatchGroupLines) {
    g.hatchSkipping = 1;
    g.hatchLinesDrawn = 0;
  }
}

void FFLLIN(const real* x, const real* y) {
  real x1, y1, x2, y2;
  turnedBack(x, y, x1, y1, x2, y2);
  QQMOVE(x1, y1);
  QQDRAW(x2, y2);
}

}  // namespace vel
