#include "draw/shield_regions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "control/level.h"
#include "control/page.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/angles.h"
#include "draw/ellipse.h"
#include "draw/frame.h"
#include "draw/hatch.h"
#include "draw/polyline.h"
#include "draw/shield_filter.h"
#include "draw/stroke.h"

namespace vel {

namespace {

// QQANG2's full turn.
constexpr real kTurn = static_cast<real>(6.2831854);
// Radii of circles and pies, corners of polygons.
constexpr int kMaxRadius = 100000;
constexpr int kMaxCorners = 2000;

// The identifier of the entry added last; restarts when the list was empty.
int identifierCounter = 0;
// What QQBL09 switched off for a frame.
int savedTransformOn = 0;
int savedPlaneOn = 0;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  identifierCounter = 0;
  savedTransformOn = 0;
  savedPlaneOn = 0;
});

int headerSource(int32_t header) { return header / 10 % 10; }

// Warning 2 with a value that cannot be used.
void warnValue(double v) {
  if (std::isnan(v)) {
    WARNC1(2, "NaN");
  } else if (std::isinf(v)) {
    WARNC1(2, v > 0 ? "Infinity" : "-Infinity");
  } else {
    char text[400];
    std::snprintf(text, sizeof text, "%4.0f", v);
    WARNC1(2, text);
  }
}

// True when every value rounds to a number that one word of the list holds
// (16 bits in the Fortran-77 libraries, unless the entry takes whole words);
// else warning 2 with the first that does not. Values are refused, never
// wrapped.
bool storable(const double* v, int n, bool wholeWords = false) {
  const bool narrow = kFortran77 && !wholeWords;
  const double lo = narrow ? -32768.0 : static_cast<double>(std::numeric_limits<int32_t>::min());
  const double hi = narrow ? 32767.0 : static_cast<double>(std::numeric_limits<int32_t>::max());
  for (int i = 0; i < n; ++i) {
    const double r = std::round(v[i]);
    if (!(r >= lo && r <= hi)) {
      warnValue(r);
      return false;
    }
  }
  return true;
}

bool finiteAngle(real a) {
  if (std::isfinite(a)) return true;
  warnValue(static_cast<double>(a));
  return false;
}

// Degrees to radians in 0..2 pi.
real radians(real degrees) {
  real a = degrees;
  QQANG1(a);
  QQANG2(a);
  return a;
}

// Frames are drawn around the application's own regions only.
bool frameWanted(bool allowed) {
  return allowed && VELGLB.frameThickness != 0 && VELGLB.shieldSource == 0;
}

// Rings of a round frame: |thickness| of them (at most kMostFrameRings), 1
// plot unit apart, outwards or inwards by the sign of the frame setting.
long long ringCount() { return std::min(std::llabs(static_cast<long long>(VELGLB.frameThickness)), kMostFrameRings); }
long long ringStep() { return VELGLB.frameThickness > 0 ? 1 : -1; }

// The largest distance from (x, y) to a point that can be seen: a corner of
// the page, the clipping rectangle or the clipping circle's square. Frame
// rings farther out than this lie wholly outside and end the ring loops, so
// that no frame setting makes a region routine run away.
double visibleReach(double x, double y) {
  const VelGlobal& g = VELGLB;
  const double r = g.clipRadius;
  const double x0 = std::min({0.0, static_cast<double>(g.clipXMin), g.clipCentreX - r});
  const double x1 = std::max({static_cast<double>(g.pageExtentX), static_cast<double>(g.clipXMax), g.clipCentreX + r});
  const double y0 = std::min({0.0, static_cast<double>(g.clipYMin), g.clipCentreY - r});
  const double y1 = std::max({static_cast<double>(g.pageExtentY), static_cast<double>(g.clipYMax), g.clipCentreY + r});
  const double dx = std::max(std::fabs(x - x0), std::fabs(x - x1));
  const double dy = std::max(std::fabs(y - y0), std::fabs(y - y1));
  return std::hypot(dx, dy) + 1;
}

// The least distance from (x, y), a point of the page with the origin added,
// at which anything can be seen: rings of a frame (drawn without the user
// transformation and the 3-D plane) that stay nearer to their centre lie
// wholly off the page and the clipping window.
double visibleNear(double x, double y) {
  double boxes[3][4];
  const int n = visibleBoxes(boxes);
  double least = HUGE_VAL;
  for (int b = 0; b < n; ++b) {
    const double x0 = boxes[b][0], x1 = boxes[b][1], y0 = boxes[b][2], y1 = boxes[b][3];
    const double dx = x < x0 ? x0 - x : x > x1 ? x - x1 : 0;
    const double dy = y < y0 ? y0 - y : y > y1 ? y - y1 : 0;
    least = std::min(least, std::hypot(dx, dy));
  }
  return std::isfinite(least) ? least : 0;
}

// The corners of a region (origin added) placed where the lines land, cut
// on a 3-D plane to the part that drawing reaches. False when nothing is left.
bool placeCorners(std::vector<double>& x, std::vector<double>& y) {
  const size_t n = x.size();
  if (n < 3 || n > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  std::vector<real> rx(n), ry(n), px, py;
  for (size_t i = 0; i < n; ++i) {
    rx[i] = static_cast<real>(x[i]);
    ry[i] = static_cast<real>(y[i]);
  }
  const int m = placePolygon(rx.data(), ry.data(), static_cast<int>(n), 0, 0, px, py);
  if (m < 3) return false;
  x.assign(px.begin(), px.end());
  y.assign(py.begin(), py.end());
  return true;
}

// The stored centre of a round region.
void centre(int nx, int ny, double* v) {
  v[0] = static_cast<double>(nx) + VELGLB.originX;
  v[1] = static_cast<double>(wideYValue(ny)) + VELGLB.originY;
}

// Stores a region of type 1..5 (its values as QQBL07 takes them). On a 3-D
// plane or through the user transformation the filter meets the lines where
// they land: the region is stored as the polygon of its outline, placed
// corner by corner, round outlines in short chords drawn a little outside.
void storeRegion(int type, const double* v, int n) {
  if (!pointsArePlaced()) {
    QQBL07(type, v, nullptr, n);
    return;
  }
  constexpr int kRoundCorners = 48;
  constexpr double kPi = 3.141592653589793;
  double x[kRoundCorners + 2], y[kRoundCorners + 2];
  int m = 0;
  // A point of the region's own frame (u, t), turned by the angle a as the
  // filter turns it, about (cx, cy).
  auto add = [&](double cx, double cy, double u, double t, double a) {
    const double s = std::sin(a), c = std::cos(a);
    x[m] = cx + c * u + s * t;
    y[m] = cy - s * u + c * t;
    ++m;
  };
  const double out = 1 / std::cos(kPi / kRoundCorners);
  switch (type) {
    case kShieldRectangle:
    case kShieldTurnedRectangle: {
      const double w = v[2] - v[0], h = v[3] - v[1], a = type == kShieldRectangle ? 0 : v[4] / 1000;
      add(v[0], v[1], 0, 0, a);
      add(v[0], v[1], w, 0, a);
      add(v[0], v[1], w, h, a);
      add(v[0], v[1], 0, h, a);
      break;
    }
    case kShieldCircle:
    case kShieldEllipse: {
      const double ra = v[2] * out, rb = (type == kShieldCircle ? v[2] : v[3]) * out;
      const double a = type == kShieldCircle ? 0 : v[4] / 1000;
      for (int k = 0; k < kRoundCorners; ++k) {
        const double t = 2 * kPi * k / kRoundCorners;
        add(v[0], v[1], ra * std::cos(t), rb * std::sin(t), a);
      }
      break;
    }
    case kShieldPie: {
      const double s = v[3] / 1000, e = v[4] / 1000, r = v[2] * out;
      add(v[0], v[1], 0, 0, 0);
      for (int k = 0; k <= kRoundCorners; ++k) {
        const double t = s + (e - s) * k / kRoundCorners;
        add(v[0], v[1], r * std::cos(t), -r * std::sin(t), 0);
      }
      break;
    }
    default:
      return;
  }
  std::vector<double> px(x, x + m), py(y, y + m);
  if (!placeCorners(px, py)) return;
  m = static_cast<int>(px.size());
  if (!storable(px.data(), m) || !storable(py.data(), m)) return;
  QQBL07(kShieldPolygon, px.data(), py.data(), m);
}

// SHLRCT, and SHLREC with the angle 0: a turn below 0.001 degrees stores a
// plain rectangle. True when the entry was added.
bool addRectangle(int nx, int ny, int nw, int nh, real angle, bool frames, bool wholeWords = false) {
  if (nw < 1 || nh < 1) {
    WARNI1(2, std::min(nw, nh));
    return false;
  }
  if (!finiteAngle(angle)) return false;
  const bool turned = std::fabs(angle) >= static_cast<real>(0.001);
  const VelGlobal& g = VELGLB;
  const double x1 = static_cast<double>(nx) + g.originX;
  const double y1 = static_cast<double>(ny) + g.originY;
  double v[5] = {x1, y1, x1 + nw - 1, y1 + nh - 1, 0};
  if (!storable(v, 4, wholeWords)) return false;
  QQSTRK();
  // Frames are placed as the region is (storeRegion), and drawn before it
  // is stored.
  if (frameWanted(frames)) {
    DFRAME(nx, ny, nw, nh, g.frameThickness, turned ? angle : 0);
    QQSTRK();
  }
  const int before = g.shieldCount;
  if (turned) {
    v[4] = static_cast<double>(radians(angle) * 1000);
    storeRegion(kShieldTurnedRectangle, v, 5);
  } else {
    storeRegion(kShieldRectangle, v, 4);
  }
  return g.shieldCount != before;
}

// The frame of a circle or an ellipse: |thickness| rings 1 plot unit apart,
// outwards or inwards, drawn by the ellipse routine about the stored centre c.
void roundFrame(int nx, int ny, int na, int nb, real angle, const double* c) {
  const int y = JQQYVL(ny);
  const double reach = visibleReach(c[0], c[1]), near = visibleNear(c[0], c[1]);
  for (long long k = 0, n = ringCount(); k < n; ++k) {
    const long long a = na + k * ringStep(), b = nb + k * ringStep();
    if (std::min(a, b) > reach) break;
    if (std::max(a, b) + 1.0 + std::abs(static_cast<double>(VELGLB.lineWidth)) < near) {
      if (ringStep() < 0) break;  // inwards the rings only shrink further
      continue;
    }
    ELPSLN(nx, y, static_cast<int>(a), static_cast<int>(b), 0, 360, angle, 0, 0);
    if (a < 1 || b < 1) break;  // refused by the ellipse routine; the next ones are smaller still
  }
  QQSTRK();
}

void addCircle(int nx, int ny, int nr, bool frames) {
  if (JQQVAL(nr, 1, kMaxRadius) != 0) return;
  double v[3];
  centre(nx, ny, v);
  v[2] = nr;
  if (!storable(v, 3)) return;
  QQSTRK();
  if (frameWanted(frames)) roundFrame(nx, ny, nr, nr, 0, v);
  storeRegion(kShieldCircle, v, 3);
}

void addEllipse(int nx, int ny, int na, int nb, real angle, bool frames) {
  if (na < 1 || nb < 1) {
    WARNI1(2, std::min(na, nb));
    return;
  }
  if (!finiteAngle(angle)) return;
  double v[5];
  centre(nx, ny, v);
  v[2] = na;
  v[3] = nb;
  if (!storable(v, 4)) return;
  QQSTRK();
  if (frameWanted(frames)) roundFrame(nx, ny, na, nb, angle, v);
  v[4] = static_cast<double>(radians(angle) * 1000);
  storeRegion(kShieldEllipse, v, 5);
}

// The frame of a pie: an arc and the two edges through the apex, each ring
// moved outwards (or inwards) by the same distance all round.
void pieFrame(int nx, int ny, int nr, real a1, real a2, real s, real e, real xm, real ym) {
  const real pi = VELGLB.pi;
  const int y = JQQYVL(ny);
  const double reach = visibleReach(xm, ym);
  for (long long k = 0, n = ringCount(); k < n; ++k) {
    const long long d = k * ringStep();
    const long long w = nr + d;
    if (w > reach) break;
    const real arc = static_cast<real>(d) * 180 / (pi * static_cast<real>(nr));  // degrees of an arc d long
    ELPSLN(nx, y, static_cast<int>(w), static_cast<int>(w), a1 - arc, a2 + arc, 0, 0, 0);
    if (w < 1) break;  // refused by the ellipse routine; the next ones are smaller still
    const real t = arc * pi / 180;
    const real r = static_cast<real>(w);
    const real p1x = xm + r * std::cos(s - t), p1y = ym - r * std::sin(s - t);
    const real p2x = xm + r * std::cos(e + t), p2y = ym - r * std::sin(e + t);
    real ax = (p1x + p2x) * static_cast<real>(0.5), ay = (p1y + p2y) * static_cast<real>(0.5);
    // Edges (nearly) opposite meet far away or not at all: the outline then
    // closes through the midpoint of the arc's ends.
    if (std::fabs(e - s - pi) >= static_cast<real>(0.001)) {
      real cx, cy;
      int flag = 0;
      QQCUT1(p1x, p1y, p2x, p2y, s, e, cx, cy, flag);
      if (flag == 1) {
        ax = cx;
        ay = cy;
      }
    }
    QQDRAW(ax, ay);
    QQDRAW(p1x, p1y);
  }
}

void addPie(int nx, int ny, int nr, real a1, real a2, bool frames) {
  if (JQQVAL(nr, 1, kMaxRadius) != 0) return;
  if (!finiteAngle(a1) || !finiteAngle(a2)) return;
  if (std::fabs(a1 - a2) > static_cast<real>(359.999)) {
    addCircle(nx, ny, nr, frames);
    return;
  }
  double v[5];
  centre(nx, ny, v);
  v[2] = nr;
  if (!storable(v, 3)) return;
  QQSTRK();
  const real s = radians(a1);
  real e = radians(a2);
  if (s > e) e += kTurn;
  if (frameWanted(frames)) {
    pieFrame(nx, ny, nr, a1, a2, s, e, static_cast<real>(v[0]), static_cast<real>(v[1]));
    QQSTRK();
  }
  v[3] = static_cast<double>(s * 1000);
  v[4] = static_cast<double>(e * 1000);
  storeRegion(kShieldPie, v, 5);
}

void addPolygon(const int* nx, const int* ny, int n, bool frames) {
  if (JQQVAL(n, 3, kMaxCorners) != 0) return;
  VelGlobal& g = VELGLB;
  std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  auto take = [&](int m, int i) {
    x[static_cast<size_t>(m)] = static_cast<double>(nx[i]) + g.originX;
    y[static_cast<size_t>(m)] = static_cast<double>(wideYValue(ny[i])) + g.originY;
  };
  int m = 0;
  take(m++, 0);
  for (int i = 1; i < n; ++i) {
    if (nx[i] != nx[i - 1] || ny[i] != ny[i - 1]) take(m++, i);
  }
  if (std::fabs(x[static_cast<size_t>(m - 1)] - x[0]) < 0.1 && std::fabs(y[static_cast<size_t>(m - 1)] - y[0]) < 0.1) --m;
  if (m < 3) {
    WARNI1(30, m);
    return;
  }
  if (!storable(x.data(), m) || !storable(y.data(), m)) return;
  QQSTRK();
  std::vector<real> rx(x.begin(), x.begin() + m), ry(y.begin(), y.begin() + m);
  if (frameWanted(frames)) {
    double reach = 0;
    for (int i = 0; i < m; ++i) reach = std::max(reach, visibleReach(x[static_cast<size_t>(i)], y[static_cast<size_t>(i)]));
    // Rings of a long outline count by their points: at most 2^22 of them.
    const long long count = std::min(ringCount(), std::max(1LL, (1LL << 22) / m));
    for (long long k = 0; k < count && k <= reach; ++k) {
      QQBL08(rx.data(), ry.data(), m, static_cast<real>(k * ringStep()));
    }
    QQSTRK();
  }
  if (pointsArePlaced()) {
    x.resize(static_cast<size_t>(m));
    y.resize(static_cast<size_t>(m));
    if (!placeCorners(x, y)) return;
    m = static_cast<int>(x.size());
    if (!storable(x.data(), m) || !storable(y.data(), m)) return;
  }
  QQBL07(kShieldPolygon, x.data(), y.data(), m);
}

void addRegion(const ShieldRegion& r, bool frames) {
  switch (r.kind) {
    case ShieldRegion::Rectangle: addRectangle(r.nx, r.ny, r.nw, r.nh, r.angle, frames); break;
    case ShieldRegion::Circle: addCircle(r.nx, r.ny, r.nw, frames); break;
    case ShieldRegion::Ellipse: addEllipse(r.nx, r.ny, r.nw, r.nh, r.angle, frames); break;
    case ShieldRegion::Pie: addPie(r.nx, r.ny, r.nw, r.angle, r.angle2, frames); break;
    case ShieldRegion::Polygon:
      if (r.xs && r.ys) addPolygon(r.xs, r.ys, r.n, frames);
      break;
  }
}

// Visits the entries in list order: f(header&, identifier).
template <class F>
void forEachEntry(F f) {
  VelGlobal& g = VELGLB;
  for (int p = 0, size; (size = shieldEntrySize(g.shieldWords, p, g.shieldWordCount)) != 0; p += size) {
    f(g.shieldWords[p], g.shieldWords[p + 1]);
  }
}

// Removes the entries for which drop(header, identifier) holds; the others
// move down in their order and keep their identifiers.
template <class F>
void removeEntries(F drop) {
  VelGlobal& g = VELGLB;
  int32_t* w = g.shieldWords;
  int kept = 0, keptWords = 0;
  for (int p = 0, size; (size = shieldEntrySize(w, p, g.shieldWordCount)) != 0; p += size) {
    if (drop(w[p], w[p + 1])) continue;
    std::copy(w + p, w + p + size, w + keptWords);
    keptWords += size;
    ++kept;
  }
  g.shieldWordCount = keptWords;
  g.shieldCount = kept;
}

void setOff(int32_t& header, int off) { header = header - header % 10 + off; }

}  // namespace

void QQBL07(int type, const double* v, const double* w, int n) {
  VelGlobal& g = VELGLB;
  int size = 0;
  if (type >= kShieldRectangle && type < kShieldPolygon) {
    static constexpr int kSizes[5] = {6, 7, 5, 7, 7};
    size = kSizes[type - 1];
  } else if (type == kShieldPolygon && n >= 3 && n <= kMaxCorners) {
    size = 2 * n + 3;
  }
  if (size == 0) return;
  if (g.shieldWordCount + size > kShieldListWords) {
    WARNIN(47);
    return;
  }
  if (g.shieldCount == 0) {
    g.shieldWordCount = 0;
    g.shieldUserCount = 0;
    identifierCounter = 0;
  }
  int32_t* out = g.shieldWords + g.shieldWordCount;
  out[0] = type * 100 + g.shieldSource * 10;
  out[1] = ++identifierCounter;
  ++g.shieldCount;
  if (g.shieldSource == 0) ++g.shieldUserCount;
  if (type == kShieldPolygon) {
    out[2] = n;
    for (int i = 0; i < n; ++i) {
      out[3 + 2 * i] = nint(v[i]);
      out[4 + 2 * i] = nint(w[i]);
    }
  } else {
    for (int i = 0; i < n; ++i) out[2 + i] = nint(v[i]);
  }
  g.shieldWordCount += size;
}

void QQBL08(const real* x, const real* y, int n, real d) {
  if (n < 2) return;
  const real quarter = static_cast<real>(1.57079635);
  const real pi = static_cast<real>(3.1415927);
  const real full = static_cast<real>(6.2831854);
  real firstX = 0, firstY = 0;
  for (int i = 0; i < n; ++i) {
    const int p = i == 0 ? n - 1 : i - 1;
    const int q = i == n - 1 ? 0 : i + 1;
    const real a1 = std::atan2(y[p] - y[i], x[i] - x[p]);
    const real a2 = std::atan2(y[i] - y[q], x[q] - x[i]);
    const real s1 = std::cos(quarter - a1), c1 = std::sin(quarter - a1);
    const real s2 = std::cos(quarter - a2), c2 = std::sin(quarter - a2);
    // The turn at the corner, taken across the direction -x as well: edges
    // just above and just below it run straight on, not back.
    real turn = std::fabs(a1 - a2);
    if (turn > pi) turn = full - turn;
    real cx, cy;
    if (turn < static_cast<real>(0.001)) {
      cx = x[i] - d * s1;
      cy = y[i] - d * c1;
    } else if (std::fabs(turn - pi) < static_cast<real>(0.001)) {
      cx = x[i];
      cy = y[i];
    } else {
      const real ex1[2] = {x[p] - d * s1, x[i] - d * s1}, ey1[2] = {y[p] - d * c1, y[i] - d * c1};
      const real ex2[2] = {x[i] - d * s2, x[q] - d * s2}, ey2[2] = {y[i] - d * c2, y[q] - d * c2};
      int flag = 0;
      QQCUT2(ex1, ey1, ex2, ey2, cx, cy, flag);
      if (flag != 1) return;  // the outline ends here
    }
    if (i == 0) {
      firstX = cx;
      firstY = cy;
      QQMOVE(cx, cy);
    } else {
      QQDRAW(cx, cy);
    }
  }
  QQDRAW(firstX, firstY);
}

void QQBL09(int mode) {
  VelGlobal& g = VELGLB;
  QQSTRK();
  if (mode == 1) {
    savedTransformOn = g.userTransformOn;
    savedPlaneOn = g.planeOn;
    g.userTransformOn = 0;
    g.planeOn = 0;
  } else {
    g.userTransformOn = savedTransformOn;
    g.planeOn = savedPlaneOn;
  }
}

void QQCUT1(real x1, real y1, real x2, real y2, real a1, real a2, real& xs, real& ys, int& flag) {
  flag = 0;
  if (std::fabs(a1 - a2) < VELGLB.epsilon) return;
  const bool vertical1 = std::fabs(std::cos(a1)) <= static_cast<real>(0.001);
  const bool vertical2 = std::fabs(std::cos(a2)) <= static_cast<real>(0.001);
  if (vertical1 && vertical2) return;
  if (vertical1) {
    xs = x1;
    ys = y2 - std::tan(a2) * (x1 - x2);
  } else if (vertical2) {
    xs = x2;
    ys = y1 - std::tan(a1) * (x2 - x1);
  } else {
    const real m1 = -std::tan(a1), m2 = -std::tan(a2);
    if (std::fabs(m2 - m1) <= VELGLB.epsilon) return;  // the same direction
    const real b1 = y1 - m1 * x1, b2 = y2 - m2 * x2;
    xs = (b1 - b2) / (m2 - m1);
    ys = (m2 * b1 - m1 * b2) / (m2 - m1);
  }
  flag = 1;
}

void QQSHLD(int source, const ShieldRegion& region) {
  if (source < kShieldByApplication || source > kShieldByLegend) return;
  VelGlobal& g = VELGLB;
  const int previous = g.shieldSource;
  g.shieldSource = source;
  addRegion(region, /*frames=*/false);
  g.shieldSource = previous;
}

ShieldsSetAside::ShieldsSetAside(int source) {
  VelGlobal& g = VELGLB;
  bool any = false;
  forEachEntry([&](int32_t& header, int32_t) { any = any || headerSource(header) == source; });
  if (!any) return;
  QQSTRK();
  active_ = true;
  count_ = g.shieldCount;
  wordCount_ = g.shieldWordCount;
  userCount_ = g.shieldUserCount;
  std::copy(g.shieldWords, g.shieldWords + wordCount_, words_);
  removeEntries([source](int32_t header, int32_t) { return headerSource(header) == source; });
  // An entry added meanwhile to a list left empty must not restart the
  // identifiers of the entries that come back.
  identifier_ = identifierCounter;
  if (g.shieldCount == 0) {
    g.shieldWordCount = 0;
    g.shieldUserCount = 0;
  }
}

ShieldsSetAside::~ShieldsSetAside() {
  if (!active_) return;
  VelGlobal& g = VELGLB;
  QQSTRK();
  std::copy(words_, words_ + wordCount_, g.shieldWords);
  g.shieldCount = count_;
  g.shieldWordCount = wordCount_;
  g.shieldUserCount = userCount_;
  identifierCounter = std::max(identifierCounter, identifier_);
}

ChartCuts::~ChartCuts() {
  if (first_ == 0) return;
  QQSTRK();
  // The list is not empty while these entries are in it, so the identifiers
  // do not restart: every entry there before has a smaller one.
  const int first = first_;
  removeEntries([first](int32_t header, int32_t identifier) {
    return headerSource(header) == kShieldByBars && identifier >= first;
  });
}

bool ChartCuts::add(const int* nx, const int* ny, int n) {
  VelGlobal& g = VELGLB;
  if (n < 3 || n > kMostCorners || g.shieldWordCount + 2 * n + 3 > kShieldListWords) return false;
  double x[kMostCorners], y[kMostCorners];
  for (int i = 0; i < n; ++i) {
    x[i] = static_cast<double>(nx[i]) + g.originX;
    y[i] = static_cast<double>(wideYValue(ny[i])) + g.originY;
    if (!(std::fabs(x[i]) < 2e9 && std::fabs(y[i]) < 2e9)) return false;
  }
  QQSTRK();
  const int previous = g.shieldSource;
  g.shieldSource = kShieldByBars;
  QQBL07(kShieldPolygon, x, y, n);
  g.shieldSource = previous;
  if (first_ == 0) first_ = identifierCounter;
  return true;
}

void SHLREC(int nx, int ny, int nw, int nh) {
  if (JQQLEV(1, 3, "SHLREC") != 0) return;
  addRectangle(nx, ny, nw, nh, 0, true);
}

bool shieldLabelBox(int nx, int ny, int nw, int nh) {
  if (JQQLEV(1, 3, "SHLREC") != 0) return false;
  return addRectangle(nx, ny, nw, nh, 0, true, /*wholeWords=*/true);
}

void SHLRCT(int nx, int ny, int nw, int nh, real angle) {
  if (JQQLEV(1, 3, "SHLRCT") != 0) return;
  addRectangle(nx, ny, nw, nh, angle, true);
}

void SHLCIR(int nx, int ny, int nr) {
  if (JQQLEV(1, 3, "SHLCIR") != 0) return;
  addCircle(nx, ny, nr, true);
}

void SHLELL(int nx, int ny, int na, int nb, real angle) {
  if (JQQLEV(1, 3, "SHLELL") != 0) return;
  addEllipse(nx, ny, na, nb, angle, true);
}

void SHLPIE(int nx, int ny, int nr, real a1, real a2) {
  if (JQQLEV(1, 3, "SHLPIE") != 0) return;
  addPie(nx, ny, nr, a1, a2, true);
}

void SHLPOL(int* nx, int* ny, int n) {
  if (JQQLEV(1, 3, "SHLPOL") != 0) return;
  addPolygon(nx, ny, n, true);
}

// The routines below act at level 0 too, after the level warning: the list
// outlives the plot until the next one starts.

void SHLDEL(int id) {
  CHKINI("SHLDEL");
  if (id < 0) {
    WARNI1(2, id);
    return;
  }
  QQSTRK();
  removeEntries([id](int32_t header, int32_t identifier) {
    return id == 0 ? headerSource(header) == kShieldByApplication : identifier == id;
  });
}

void SHLRES(int n) {
  CHKINI("SHLRES");
  if (n < 1) {
    WARNI1(2, n);
    return;
  }
  QQSTRK();
  VelGlobal& g = VELGLB;
  // The last n of the application's entries, as counted by shieldUserCount.
  const long long first = static_cast<long long>(g.shieldUserCount) - n;
  long long l = 0;
  int removed = 0;
  removeEntries([&](int32_t header, int32_t) {
    if (headerSource(header) != kShieldByApplication) return false;
    if (++l <= first) return false;
    ++removed;
    return true;
  });
  g.shieldUserCount -= removed;
}

void SHLVIS(int id, FStr cmode) {
  CHKINI("SHLVIS");
  const int mode = lookupKeyword("ON  +OFF ", cmode);
  if (mode == 0) return;
  QQSTRK();
  forEachEntry([&](int32_t& header, int32_t identifier) {
    if (id == 0 || identifier == id) setOff(header, mode - 1);
  });
}

void SHLIND(int& n) {
  CHKINI("SHLIND");
  n = VELGLB.shieldCount;
}

void SHIELD(FStr cwhat, FStr cmode) {
  CHKINI("SHIELD");
  const int kind = lookupKeyword("MESS+SYMB+BARS+PIE +LEGE", cwhat);
  const int mode = lookupKeyword("ON  +OFF +VIS +NOVI+DELE+RESE", cmode);
  if (kind == 0 || mode == 0) return;
  QQSTRK();
  VelGlobal& g = VELGLB;
  auto ofKind = [kind](int32_t header, int32_t) { return headerSource(header) == kind; };
  switch (mode) {
    case 1: g.autoShieldFlags[kind - 1] = 1; break;
    case 2: g.autoShieldFlags[kind - 1] = 0; break;
    case 3:
    case 4:
      forEachEntry([&](int32_t& header, int32_t) {
        if (headerSource(header) == kind) setOff(header, mode == 4 ? 1 : 0);
      });
      break;
    case 5: removeEntries(ofKind); break;
    case 6:
      g.autoShieldFlags[kind - 1] = 0;
      removeEntries(ofKind);
      break;
    default: break;
  }
}

}  // namespace vel
