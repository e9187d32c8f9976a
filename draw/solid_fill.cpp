#include "draw/solid_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "control/colour.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "contour/filled_regions.h"
#include "draw/area.h"
#include "draw/fill_shape.h"
#include "draw/fill_window.h"
#include "draw/hatch.h"
#include "draw/line_style.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw/transform.h"
#include "output/dispatcher.h"
#include "output/driver_start.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/svg.h"

namespace vel {

namespace {

// The polygon being cut, in plot units, and the buffer of each cut. `rim`
// tells for each corner whether the edge to the next corner runs along the
// rim of the window: it is the window's, not the polygon's.
struct Ring {
  std::vector<double> x, y;
  std::vector<char> rim;
  void clear() {
    x.clear();
    y.clear();
    rim.clear();
  }
  void add(double px, double py, bool onRim = false) {
    x.push_back(px);
    y.push_back(py);
    rim.push_back(onRim ? 1 : 0);
  }
  size_t size() const { return x.size(); }
};

// The work lists of a cut by a half-plane: the pieces of outline inside it,
// each from where the outline comes in across the line to where it leaves,
// and those crossings.
struct CutWork {
  struct Crossing {
    double along;  // the place on the line
    size_t chain;
    bool exit;     // where the chain leaves (its last point), else where it comes in
  };
  Ring chains;
  std::vector<size_t> chainStart;  // chain k from chainStart[k] to chainStart[k + 1]
  std::vector<Crossing> crossings;
  std::vector<size_t> partner;     // for each crossing, by its place in `crossings`
  std::vector<size_t> crossingOf;  // the entry (2k) and the exit (2k + 1) of chain k in `crossings`
  std::vector<char> used;
};

// Crossings at one place along the window's edge, in the order of the sort,
// may pair two exits: the walk then runs a piece of outline backwards. The
// area the even-odd rule fills is the same whichever way they pair, but a
// ring that ran one way round, a hole inside it the other (joined by a
// bridge there and back that the edge cuts), would come out running partly
// the wrong way, and a fill by the nonzero rule of it (the merged fills)
// would fill the hole. Among the crossings of [first, last) that lie at one
// place (`same`), exits and entries (`isExit`) are put to alternate with the
// crossings before and after, as they do elsewhere along the edge when the
// outline runs one way round; each kind keeps its order.
template <class It, class Same, class Exit>
void alternateCoincidentCrossings(It first, It last, Same same, Exit isExit) {
  for (It s = first; s != last;) {
    It e = s + 1;
    while (e != last && same(*e, *s)) ++e;
    if (e - s > 1) {
      const auto exits = std::count_if(s, e, isExit), entries = (e - s) - exits;
      // The kind the group starts with: the one there are more of, else the
      // other kind than the crossing before, else the kind after it.
      bool want = exits != entries ? exits > entries : s != first ? !isExit(*(s - 1)) : e != last ? isExit(*e) : true;
      for (It k = s; k != e; ++k, want = !want) {
        It j = k;
        while (j != e && isExit(*j) != want) ++j;
        if (j == e) break;  // the rest are of one kind
        std::rotate(k, j, j + 1);
      }
    }
    s = e;
  }
}

// Keeps the part of the rings (ring k from starts[k] to starts[k + 1]) where
// a x + b y <= c. The pieces of outline inside are joined along the line so
// that the even-odd rule fills what it filled inside, and nothing beyond: the
// crossings, in their order along the line, pair off into the stretches of
// line that bound the inside (the first and the second, the third and the
// fourth ...), since each of them turns the side of the line next to it
// from empty to filled or back. Joining each leaving piece to the next piece
// of the same ring instead (Sutherland and Hodgman) keeps the filled inside
// too, but runs there and back along the line where the outline winds round
// nothing, and renderers paint such a stretch as a line of pixels.
void cut(Ring& ring, std::vector<size_t>& starts, Ring& out, std::vector<size_t>& outStarts, CutWork& w, double a,
         double b, double c) {
  const size_t total = ring.size();
  bool beyond = false;
  for (size_t i = 0; i < total && !beyond; ++i) beyond = a * ring.x[i] + b * ring.y[i] > c;
  if (!beyond) return;  // all of it kept: the rings stay as they are
  out.clear();
  outStarts.clear();
  w.chains.clear();
  w.chainStart.clear();
  w.crossings.clear();
  auto along = [a, b](double x, double y) { return a * y - b * x; };
  for (size_t r = 0; r + 1 < starts.size(); ++r) {
    const size_t s0 = starts[r], n = starts[r + 1] - s0;
    if (n == 0) continue;
    auto d = [&](size_t i) { return a * ring.x[s0 + i] + b * ring.y[s0 + i] - c; };
    size_t first = n;
    for (size_t i = 0; i < n && first == n; ++i)
      if (!(d(i) <= 0)) first = i;
    if (first == n) {
      // Wholly inside: the ring as it is.
      outStarts.push_back(out.size());
      for (size_t i = 0; i < n; ++i) out.add(ring.x[s0 + i], ring.y[s0 + i], ring.rim[s0 + i]);
      continue;
    }
    // From a corner beyond the line, every piece inside is met whole.
    for (size_t k = 0; k < n; ++k) {
      const size_t i = (first + k) % n, j = (first + k + 1) % n;
      const double px = ring.x[s0 + i], py = ring.y[s0 + i], qx = ring.x[s0 + j], qy = ring.y[s0 + j];
      const double dp = d(i), dq = d(j);
      const bool pRim = ring.rim[s0 + i];
      if ((dp <= 0) != (dq <= 0)) {
        // Worked out from the inner end, so that an edge run there and back
        // (the bridge of a hole) crosses the line at one point both ways.
        const double t = dp <= 0 ? dp / (dp - dq) : dq / (dq - dp);
        const double xx = dp <= 0 ? px + (qx - px) * t : qx + (px - qx) * t;
        const double yy = dp <= 0 ? py + (qy - py) * t : qy + (py - qy) * t;
        if (dp <= 0) {
          // Leaving: the piece ends here, and a stretch of the line follows.
          w.chains.add(xx, yy, true);
          w.crossings.push_back({along(xx, yy), w.chainStart.size() - 1, true});
        } else {
          // Coming in: a piece begins, on the rest of the edge.
          w.chainStart.push_back(w.chains.size());
          w.crossings.push_back({along(xx, yy), w.chainStart.size() - 1, false});
          w.chains.add(xx, yy, pRim);
        }
      }
      if (dq <= 0) w.chains.add(qx, qy, ring.rim[s0 + j]);
    }
  }
  const size_t chains = w.chainStart.size();
  w.chainStart.push_back(w.chains.size());
  if (chains > 0) {
    // Each chain has one entry and one exit, so the crossings pair off.
    std::sort(w.crossings.begin(), w.crossings.end(), [](const CutWork::Crossing& p, const CutWork::Crossing& q) {
      if (p.along != q.along) return p.along < q.along;
      return p.chain != q.chain ? p.chain < q.chain : p.exit < q.exit;
    });
    const size_t m = w.crossings.size();
    alternateCoincidentCrossings(
        w.crossings.begin(), w.crossings.end(),
        [](const CutWork::Crossing& p, const CutWork::Crossing& q) { return p.along == q.along; },
        [](const CutWork::Crossing& k) { return k.exit; });
    w.partner.resize(m);
    w.crossingOf.assign(2 * chains, 0);
    for (size_t i = 0; i < m; ++i) {
      w.partner[i] = i ^ 1;
      w.crossingOf[2 * w.crossings[i].chain + (w.crossings[i].exit ? 1 : 0)] = i;
    }
    w.used.assign(chains, 0);
    for (size_t c0 = 0; c0 < chains; ++c0) {
      if (w.used[c0]) continue;
      outStarts.push_back(out.size());
      size_t chain = c0;
      bool forward = true;
      while (!w.used[chain]) {
        w.used[chain] = 1;
        const size_t b0 = w.chainStart[chain], e0 = w.chainStart[chain + 1];
        if (forward) {
          for (size_t i = b0; i < e0; ++i) out.add(w.chains.x[i], w.chains.y[i], i + 1 == e0 || w.chains.rim[i]);
        } else {
          // Walked back, the edge from a point is the one that ended there.
          for (size_t i = e0; i-- > b0;) out.add(w.chains.x[i], w.chains.y[i], i == b0 || w.chains.rim[i - 1]);
        }
        // The stretch of line from where this chain ends to its partner.
        const size_t at = w.crossingOf[2 * chain + (forward ? 1 : 0)];
        const CutWork::Crossing& next = w.crossings[w.partner[at]];
        chain = next.chain;
        forward = !next.exit;
      }
    }
  }
  outStarts.push_back(out.size());
  std::swap(ring, out);
  std::swap(starts, outStarts);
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

// A crossing of the polygon's outline with the clip circle: where it lies
// and its angle round the centre.
struct Crossing {
  double x, y, angle;
};

// The work lists of the cut by the circle.
struct DiscWork {
  std::vector<Crossing> crossings;
  std::vector<size_t> byAngle;     // crossings in the order of their angles
  std::vector<size_t> place;       // the place of each crossing in byAngle
  std::vector<size_t> pieceStart;  // where each piece begins and ends in `points`
  Ring points;                     // the pieces of outline inside the circle, crossings included
  std::vector<char> used;
  void clear() {
    crossings.clear();
    byAngle.clear();
    place.clear();
    pieceStart.clear();
    points.clear();
    used.clear();
  }
};

// Whether (px, py) lies inside the polygon by the even-odd rule.
bool insideByEvenOdd(const Ring& p, double px, double py) {
  bool in = false;
  const size_t n = p.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    if ((p.y[i] > py) != (p.y[j] > py) &&
        px < p.x[j] + (p.x[i] - p.x[j]) * (py - p.y[j]) / (p.y[i] - p.y[j]))
      in = !in;
  }
  return in;
}

// The polygon in `ring` cut to the circle (cx, cy, r), as closed rings in
// `out` (ring k from starts[k] to starts[k + 1]) that the even-odd rule fills
// as the polygon is filled within the circle. The outline of the cut area is
// the outline's pieces inside the circle and the arcs of the circle inside
// the polygon; every crossing ends one piece and one such arc, so that
// walking them in turn closes the rings. A cut by half-planes would leave
// edges running there and back along the circle, which renderers that smooth
// edges, and outlines, show as lines.
void cutToDisc(const Ring& ring, double cx, double cy, double r, DiscWork& w, Ring& out,
               std::vector<size_t>& starts) {
  out.clear();
  starts.clear();
  w.clear();
  const size_t n = ring.size();
  if (n < 3) return;
  const double r2 = r * r;
  auto inside = [&](size_t i) {
    const double dx = ring.x[i] - cx, dy = ring.y[i] - cy;
    return dx * dx + dy * dy <= r2;
  };
  auto cross = [&](double px, double py) {
    w.crossings.push_back({px, py, std::atan2(py - cy, px - cx)});
  };
  // Start the walk at a corner outside, so that every piece is met whole.
  size_t first = n;
  for (size_t i = 0; i < n && first == n; ++i)
    if (!inside(i)) first = i;
  if (first == n) {
    out = ring;
    starts = {0, n};
    return;
  }
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (first + k) % n, j = (i + 1) % n;
    // Worked out from the corner that comes first by x, then y, so that an
    // edge run there and back (the bridge of a hole) meets the circle at
    // the same points both ways; `entry` and `leave` are the fractions
    // along that way where it comes in and goes out.
    const bool back = ring.x[j] < ring.x[i] || (ring.x[j] == ring.x[i] && ring.y[j] < ring.y[i]);
    const size_t s0 = back ? j : i, s1 = back ? i : j;
    const double px = ring.x[s0], py = ring.y[s0], dx = ring.x[s1] - px, dy = ring.y[s1] - py;
    const double a = dx * dx + dy * dy, b = 2 * ((px - cx) * dx + (py - cy) * dy);
    const double c = (px - cx) * (px - cx) + (py - cy) * (py - cy) - r2;
    const double disc = b * b - 4 * a * c;
    const double root = disc > 0 ? std::sqrt(disc) : 0;
    const double entry = a > 0 ? (-b - root) / (2 * a) : 0, leave = a > 0 ? (-b + root) / (2 * a) : 1;
    // Walked from corner i to corner j, the edge comes in where it leaves
    // the other way.
    const double in = back ? leave : entry, out = back ? entry : leave;
    auto at = [&](double t) {
      const double tt = std::clamp(t, 0.0, 1.0);
      return std::pair<double, double>{px + tt * dx, py + tt * dy};
    };
    const bool inI = inside(i), inJ = inside(j);
    if (inI && inJ) {
      w.points.add(ring.x[j], ring.y[j]);
    } else if (inI) {  // leaves the circle
      const auto [xx, yy] = at(a > 0 ? out : (back ? 1.0 : 0.0));
      w.points.add(xx, yy);
      cross(xx, yy);
      w.pieceStart.push_back(w.points.size());
    } else if (inJ) {  // enters it
      const auto [xx, yy] = at(a > 0 ? in : (back ? 0.0 : 1.0));
      w.pieceStart.push_back(w.points.size());
      cross(xx, yy);
      w.points.add(xx, yy);
      w.points.add(ring.x[j], ring.y[j]);
    } else if (a > 0 && disc > 0 && entry > 0 && leave < 1) {  // both corners outside: a chord may pass through
      const auto [x1, y1] = at(in);
      const auto [x2, y2] = at(out);
      w.pieceStart.push_back(w.points.size());
      cross(x1, y1);
      w.points.add(x1, y1);
      w.points.add(x2, y2);
      cross(x2, y2);
      w.pieceStart.push_back(w.points.size());
    }
  }
  // pieceStart holds the start and the end of each piece: piece p runs from
  // pieceStart[2p] to pieceStart[2p + 1]; crossing 2p begins it, 2p + 1 ends it.
  const size_t pieces = w.pieceStart.size() / 2;
  const int corners = circleCorners(r);
  const double step = 2 * 3.141592653589793 / corners;
  if (pieces == 0) {
    // The outline stays outside: the circle is wholly inside the polygon or
    // wholly outside it.
    if (!insideByEvenOdd(ring, cx, cy)) return;
    for (int k = 0; k < corners; ++k) out.add(cx + r * std::cos(step * k), cy + r * std::sin(step * k), true);
    starts = {0, out.size()};
    return;
  }
  const size_t m = w.crossings.size();
  w.byAngle.resize(m);
  w.place.resize(m);
  for (size_t i = 0; i < m; ++i) w.byAngle[i] = i;
  std::stable_sort(w.byAngle.begin(), w.byAngle.end(),
                   [&](size_t p, size_t q) { return w.crossings[p].angle < w.crossings[q].angle; });
  // Among crossings at one angle, entries (even) and exits (odd) alternate
  // with those before and after, as in the cut by a line.
  alternateCoincidentCrossings(
      w.byAngle.begin(), w.byAngle.end(),
      [&](size_t p, size_t q) { return w.crossings[p].angle == w.crossings[q].angle; },
      [](size_t k) { return k % 2 == 1; });
  for (size_t i = 0; i < m; ++i) w.place[w.byAngle[i]] = i;
  // Whether the arc from byAngle[i] to byAngle[i + 1] lies inside the
  // polygon: the longest arc is tested, the others alternate.
  auto span = [&](size_t i) {
    const double a0 = w.crossings[w.byAngle[i]].angle, a1 = w.crossings[w.byAngle[(i + 1) % m]].angle;
    return i + 1 < m ? a1 - a0 : a1 - a0 + 2 * 3.141592653589793;
  };
  size_t longest = 0;
  for (size_t i = 1; i < m; ++i)
    if (span(i) > span(longest)) longest = i;
  const double mid = w.crossings[w.byAngle[longest]].angle + span(longest) / 2;
  const bool longestInside = insideByEvenOdd(ring, cx + r * std::cos(mid), cy + r * std::sin(mid));
  auto arcInside = [&](size_t i) { return ((i + m - longest) % 2 == 0) == longestInside; };
  // The arc from crossing p to its neighbour along an inside arc, without
  // its ends; returns that neighbour.
  auto addArc = [&](size_t p) {
    const size_t i = w.place[p];
    const bool forward = arcInside(i);
    const size_t q = w.byAngle[forward ? (i + 1) % m : (i + m - 1) % m];
    const double a0 = w.crossings[p].angle;
    double a1 = w.crossings[q].angle;
    if (forward && a1 < a0) a1 += 2 * 3.141592653589793;
    if (!forward && a1 > a0) a1 -= 2 * 3.141592653589793;
    const double sweep = a1 - a0;
    const int steps = static_cast<int>(std::ceil(std::fabs(sweep) / step));
    for (int k = 1; k < steps; ++k) {
      const double t = a0 + sweep * k / steps;
      out.add(cx + r * std::cos(t), cy + r * std::sin(t), true);
    }
    return q;
  };
  w.used.assign(pieces, 0);
  for (size_t p0 = 0; p0 < pieces; ++p0) {
    if (w.used[p0]) continue;
    starts.push_back(out.size());
    size_t at = 2 * p0;  // the crossing the walk stands at
    while (true) {
      const size_t piece = at / 2;
      if (w.used[piece]) break;
      w.used[piece] = 1;
      // The edges of a piece are the polygon's; from its last corner on,
      // whichever way it is walked, the outline follows an arc.
      const size_t b = w.pieceStart[2 * piece], e = w.pieceStart[2 * piece + 1];
      if (at % 2 == 0) {
        for (size_t i = b; i < e; ++i) out.add(w.points.x[i], w.points.y[i], i + 1 == e);
      } else {
        for (size_t i = e; i-- > b;) out.add(w.points.x[i], w.points.y[i], i == b);
      }
      at = addArc(at % 2 == 0 ? at + 1 : at - 1);
    }
  }
  starts.push_back(out.size());
}

// The work lists of the cuts by half-planes.
Ring cutOut;
std::vector<size_t> cutOutStarts;
CutWork cutWork;

// The polygon cut to the clipping window: the rectangle (edges included) or
// the clip circle, or, while a figure placed on a 3-D plane is filled, the
// window where that rectangle or circle lies on the plane; as rings in
// `ring` (ring k from starts[k] to starts[k + 1]). False when the window is
// not a number or is seen edge-on. The polygon may be of several rings
// filled together by the even-odd rule (`given` of them, ring k from
// corner from[k] - from[0]); the clip circle cuts one ring only.
bool cutToWindow(Ring& ring, Ring& scratch, DiscWork& work, std::vector<size_t>& starts, const int* from = nullptr,
                 int given = 1) {
  const VelGlobal& g = VELGLB;
  starts = {0, ring.size()};
  if (from != nullptr && given > 1) {
    starts.resize(static_cast<size_t>(given) + 1);
    for (int k = 0; k <= given; ++k) starts[static_cast<size_t>(k)] = static_cast<size_t>(from[k] - from[0]);
  }
  // Corners still flat on a plane (collected to be placed later) are cut to
  // the flat window; placed corners to where it lies on the plane.
  if (const PlaneWindow* w = g.planeOn == 1 ? nullptr : currentPlaneWindow()) {
    // A convex polygon: the inside of each edge is the side its corners turn to.
    if (w->turn == 0) return false;
    for (int i = 0; i < w->n; ++i) {
      const int j = (i + 1) % w->n;
      const double xi = w->x[i], yi = w->y[i];
      const double ex = static_cast<double>(w->x[j]) - xi, ey = static_cast<double>(w->y[j]) - yi;
      if (!std::isfinite(ex) || !std::isfinite(ey)) return false;
      if (ex == 0 && ey == 0) continue;
      cut(ring, starts, cutOut, cutOutStarts, cutWork, w->turn * ey, -w->turn * ex, w->turn * (ey * xi - ex * yi));
    }
    return true;
  }
  // The clip rectangle; the clip circle stands within it (the page, or the
  // window of CLPWIN), as the lines' clipping has it.
  if (g.circleClipOn == 1) {
    if (starts.size() > 2) return false;
    const double cx = g.clipCentreX, cy = g.clipCentreY, r = std::fabs(static_cast<double>(g.clipRadius));
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) return false;
    cutToDisc(ring, cx, cy, r, work, scratch, starts);
    std::swap(ring, scratch);
  }
  double lo[2], hi[2];
  fillRectangle(lo[0], lo[1], hi[0], hi[1]);
  cut(ring, starts, cutOut, cutOutStarts, cutWork, -1, 0, -lo[0]);
  cut(ring, starts, cutOut, cutOutStarts, cutWork, 1, 0, hi[0]);
  cut(ring, starts, cutOut, cutOutStarts, cutWork, 0, -1, -lo[1]);
  cut(ring, starts, cutOut, cutOutStarts, cutWork, 0, 1, hi[1]);
  return true;
}

// Whether the edge from (x0, y0) to (x1, y1), plot units of the page,
// runs along the rim of the clipping window: a side of the rectangle, or
// of its image on a 3-D plane while a figure placed there is filled.
bool edgeAlongRim(double x0, double y0, double x1, double y1) {
  const VelGlobal& g = VELGLB;
  // Up to the rounding of the corners' coordinates.
  constexpr double kRounding = std::max(1e-9, 16.0 * std::numeric_limits<real>::epsilon());
  if (const PlaneWindow* w = g.planeOn == 1 ? nullptr : currentPlaneWindow()) {
    const double size = std::max({1.0, std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)});
    for (int c = 0; c < w->n; ++c) {
      const int d = (c + 1) % w->n;
      const double ex = static_cast<double>(w->x[d]) - w->x[c], ey = static_cast<double>(w->y[d]) - w->y[c];
      const double tol = kRounding * size * std::hypot(ex, ey);
      if (tol > 0 && std::fabs(ex * (y0 - w->y[c]) - ey * (x0 - w->x[c])) <= tol &&
          std::fabs(ex * (y1 - w->y[c]) - ey * (x1 - w->x[c])) <= tol)
        return true;
    }
    return false;
  }
  auto on = [](double a, double b, double side) {
    const double tol = kRounding * std::max(1.0, std::fabs(side));
    return std::fabs(a - side) <= tol && std::fabs(b - side) <= tol;
  };
  double left, top, right, bottom;
  fillRectangle(left, top, right, bottom);
  return on(x0, x1, left) || on(x0, x1, right) || on(y0, y1, top) || on(y0, y1, bottom);
}

// Marks with 2 the edges of the rings that run along the rim of the window
// where the window cut nothing: a figure cut to the clipping rectangle
// before it came here, as a bar standing on its axis is. Such an edge
// bounds the area as the rim does.
void markEdgesAlongRim(Ring& r, const std::vector<size_t>& starts) {
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    const size_t b = starts[k], e = starts[k + 1];
    for (size_t i = b; i < e; ++i) {
      const size_t j = i + 1 < e ? i + 1 : b;
      if (!r.rim[i] && edgeAlongRim(r.x[i], r.y[i], r.x[j], r.y[j])) r.rim[i] = 2;
    }
  }
}

// The work lists, kept between fills and given back when the library resets.
Ring ring, scratch;
DiscWork discWork;
std::vector<size_t> ringStarts;
// The corners of the area cut to the window, in device units, and whether
// the edge from each runs along the window's rim.
std::vector<real> deviceX, deviceY;
std::vector<int> deviceStarts;
std::vector<char> deviceRim;
std::vector<int> ringIX, ringIY;  // the corners in whole PostScript units
// A figure placed on the 3-D plane or through the user transformation.
std::vector<real> placedX, placedY;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  ring = Ring();
  scratch = Ring();
  cutOut = Ring();
  std::vector<size_t>().swap(cutOutStarts);
  cutWork = CutWork();
  discWork = DiscWork();
  std::vector<size_t>().swap(ringStarts);
  std::vector<real>().swap(deviceX);
  std::vector<real>().swap(deviceY);
  std::vector<int>().swap(deviceStarts);
  std::vector<char>().swap(deviceRim);
  std::vector<int>().swap(ringIX);
  std::vector<int>().swap(ringIY);
  std::vector<real>().swap(placedX);
  std::vector<real>().swap(placedY);
});

// A plot point (origin added) in the units of PostScript and PDF, or of SVG.
void devicePoint(bool paper, real px, real py, real& X, real& Y) {
  const VelGlobal& g = VELGLB;
  if (paper) {
    plotToPostScript(px, py, X, Y);
    return;
  }
  const real d = g.deviceScale;
  const bool portrait = g.pageRotationMode == 1;
  X = portrait ? d * py : d * px;
  Y = portrait ? d * (static_cast<real>(g.pageExtentX) - px) : d * py;
}

// The rings of the cut in the device's units (deviceX, deviceY, deviceRim,
// ring r from deviceStarts[r] to deviceStarts[r + 1]); a corner that lands
// on the one before it is left out. Returns the number of rings. The lists
// are sized by the caller.
int toDevice(bool paper) {
  size_t k = 0;
  for (size_t r = 0; r + 1 < ringStarts.size(); ++r) {
    deviceStarts[r] = static_cast<int>(k);
    for (size_t i = ringStarts[r]; i < ringStarts[r + 1]; ++i) {
      const real px = static_cast<real>(ring.x[i]), py = static_cast<real>(ring.y[i]);
      real X, Y;
      devicePoint(paper, px, py, X, Y);
      if (k > static_cast<size_t>(deviceStarts[r]) && X == deviceX[k - 1] && Y == deviceY[k - 1]) {
        deviceRim[k - 1] = ring.rim[i];  // a corner twice: the edge after it goes on from the first
        continue;
      }
      deviceX[k] = X;
      deviceY[k] = Y;
      deviceRim[k] = ring.rim[i];
      ++k;
    }
    // Nor a last corner that lands on the first: the closing edge would
    // have no length, and a stroke would take its direction for the join.
    const size_t first = static_cast<size_t>(deviceStarts[r]);
    while (k > first + 1 && deviceX[k - 1] == deviceX[first] && deviceY[k - 1] == deviceY[first]) --k;
  }
  const int rings = static_cast<int>(ringStarts.size()) - 1;
  deviceStarts[static_cast<size_t>(rings)] = static_cast<int>(k);
  return rings;
}

// An edge of the cut area, its ends in order, and its place in the ring.
struct EdgeKey {
  double x0, y0, x1, y1;
  size_t at;
  bool operator<(const EdgeKey& o) const {
    if (x0 != o.x0) return x0 < o.x0;
    if (y0 != o.y0) return y0 < o.y0;
    if (x1 != o.x1) return x1 < o.x1;
    return y1 < o.y1;
  }
  bool same(const EdgeKey& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};
std::vector<EdgeKey> edgeKeys;

[[maybe_unused]] const bool edgesResetRegistered =
    registerResetHook([] { std::vector<EdgeKey>().swap(edgeKeys); });

// The edge from (ax, ay) to (bx, by), at place `at`, with its ends in order:
// the same key whichever way the outline runs along it.
EdgeKey edgeKey(double ax, double ay, double bx, double by, size_t at) {
  const bool forward = ax < bx || (ax == bx && ay <= by);
  return forward ? EdgeKey{ax, ay, bx, by, at} : EdgeKey{bx, by, ax, ay, at};
}

// Sorts edgeKeys and calls mark(at) for each edge that the outline runs
// along an even number of times, and for all but one of an odd number:
// they bound nothing by the even-odd rule, as a polygon wound twice is
// empty. True when it marked one.
template <class Mark>
bool markEvenRuns(Mark mark) {
  std::sort(edgeKeys.begin(), edgeKeys.end());
  bool any = false;
  for (size_t i = 0; i < edgeKeys.size();) {
    size_t j = i + 1;
    while (j < edgeKeys.size() && edgeKeys[j].same(edgeKeys[i])) ++j;
    for (size_t k = i + (j - i) % 2; k < j; ++k) mark(edgeKeys[k].at), any = true;
    i = j;
  }
  return any;
}

// Marks as rim, not to be stroked, the edges of the cut area that the
// outline runs along twice (or an even number of times): they bound nothing
// by the even-odd rule, as a polygon wound twice is empty. False when the
// memory is not there.
bool markDoubledEdges() {
  try {
    edgeKeys.clear();
    for (size_t r = 0; r + 1 < ringStarts.size(); ++r) {
      const size_t b = ringStarts[r], e = ringStarts[r + 1];
      for (size_t i = b; i < e; ++i) {
        if (ring.rim[i]) continue;
        const size_t j = i + 1 < e ? i + 1 : b;
        edgeKeys.push_back(edgeKey(ring.x[i], ring.y[i], ring.x[j], ring.y[j], i));
      }
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  markEvenRuns([](size_t at) { ring.rim[at] = 1; });
  return true;
}

// The edges of the area that are the polygon's, not the window's rim,
// stroked with the pen: the scan lines reached half a line width beyond the
// polygon, as its outline does, so that touching areas (the countries of a
// map, filled one by one) overlap by that much instead of meeting edge to
// edge, where a renderer that smooths edges shows a seam. The rim is not
// stroked: the area ends at the window, and where the outline winds round
// nothing along it, it has no edge there at all.
void strokeOwnEdges(int code, int rings) {
  auto point = [code](size_t i, int pen) {
    if (code == 511)
      QQPDF2(deviceX[i], deviceY[i], pen);
    else if (code == 801)
      QQSVG2(deviceX[i], deviceY[i], pen);
    else
      DRWPSC(deviceX[i], deviceY[i], pen);
  };
  for (int r = 0; r < rings; ++r) {
    const size_t b = static_cast<size_t>(deviceStarts[static_cast<size_t>(r)]);
    const size_t m = static_cast<size_t>(deviceStarts[static_cast<size_t>(r) + 1]) - b;
    if (m < 2) continue;
    // The walk starts after an edge of the rim, so that no stroke is
    // broken where it begins.
    size_t first = 0;
    for (size_t i = 0; i < m; ++i)
      if (deviceRim[b + i]) {
        first = (i + 1) % m;
        break;
      }
    bool drawing = false;
    for (size_t step = 0; step < m; ++step) {
      const size_t i = b + (first + step) % m, j = b + (first + step + 1) % m;
      if (deviceRim[i]) {
        drawing = false;
        continue;
      }
      if (!drawing) point(i, kPenMove);
      point(j, kPenDraw);
      drawing = true;
    }
  }
  if (code == 801)
    QQSVG2(0, 0, 9);
  else if (code != 511)
    DRWPSC(0, 0, kPenFlush);
}

// The corners of an outline whose reach is stroked, kept between fills.
std::vector<real> reachX, reachY;

// Whether two corners are one up to the rounding of their coordinates and
// of the figures they were worked out for (the closing corner of an
// ellipse lies a ten millionth of a unit off its first): nothing any
// device shows tells them apart.
bool nearlySame(real ax, real ay, real bx, real by) {
  const double size = std::max({1.0, std::fabs(static_cast<double>(ax)), std::fabs(static_cast<double>(ay))});
  const double near = std::max(64 * static_cast<double>(std::numeric_limits<real>::epsilon()), 1e-6) * size;
  return std::fabs(static_cast<double>(ax) - bx) <= near && std::fabs(static_cast<double>(ay) - by) <= near;
}

// Which edges of an outline to stroke for the pen's reach: edge i, from
// corner i to the next, is left out where the outline runs along it an
// even number of times. Kept between fills.
std::vector<char> edgeLeftOut;

[[maybe_unused]] const bool outlineResetRegistered = registerResetHook([] {
  std::vector<char>().swap(edgeLeftOut);
  std::vector<real>().swap(reachX);
  std::vector<real>().swap(reachY);
});

// Marks the doubled edges of the outline (plot units, offset added) in
// edgeLeftOut; true when there is one. False also when the memory is not
// there: every edge is stroked then.
bool markBridges(const real* x, const real* y, int n, real ox, real oy) {
  try {
    edgeKeys.clear();
    edgeLeftOut.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
      const int j = i + 1 < n ? i + 1 : 0;
      const double xi = static_cast<double>(x[i] + ox), yi = static_cast<double>(y[i] + oy);
      const double xj = static_cast<double>(x[j] + ox), yj = static_cast<double>(y[j] + oy);
      if (xi == xj && yi == yj) continue;
      edgeKeys.push_back(edgeKey(xi, yi, xj, yj, static_cast<size_t>(i)));
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return markEvenRuns([](size_t at) { edgeLeftOut[at] = 1; });
}

}  // namespace

void strokeFillReach(const real* x0, const real* y0, int n0, real ox, real oy) {
  // Corners that repeat the one before, up to the rounding of their
  // coordinates, and the last ones where they repeat the first, are left
  // out: the direction of a segment of no length, which a join takes, is
  // anyone's guess (the closing corner of an ellipse made the end of a thin
  // one flat on the raster and the start of it flat in PDF).
  try {
    reachX.clear();
    reachY.clear();
    for (int i = 0; i < n0; ++i) {
      const real px = x0[i], py = y0[i];
      if (!reachX.empty() && nearlySame(reachX.back(), reachY.back(), px, py)) continue;
      reachX.push_back(px);
      reachY.push_back(py);
    }
    while (reachX.size() > 1 && nearlySame(reachX.front(), reachY.front(), reachX.back(), reachY.back())) {
      reachX.pop_back();
      reachY.pop_back();
    }
  } catch (const std::bad_alloc&) {
    return;
  }
  const real* x = reachX.data();
  const real* y = reachY.data();
  const int n = static_cast<int>(reachX.size());
  if (n < 2) return;
  VelGlobal& g = VELGLB;
  QQSTRK();
  // The reach is solid and lies on the outline: no dashes, no offset.
  const int dashes = g.dashCount;
  const real offset = g.parallelOffset;
  g.dashCount = 1;
  g.parallelOffset = 0;
  if (!markBridges(x, y, n, ox, oy)) {
    // One closed line: joined at every corner, its first included.
    QQMOVE(x[0] + ox, y[0] + oy);
    for (int i = 1; i < n; ++i) QQDRAW(x[i] + ox, y[i] + oy);
    QQDRAW(x[0] + ox, y[0] + oy);
  } else {
    // Lines between the bridges, from the end of one.
    int first = 0;
    while (!edgeLeftOut[static_cast<size_t>(first)]) ++first;
    bool drawing = false;
    for (int step = 1; step <= n; ++step) {
      const int i = (first + step) % n, j = i + 1 < n ? i + 1 : 0;
      if (edgeLeftOut[static_cast<size_t>(i)]) {
        drawing = false;
        continue;
      }
      if (!drawing) QQMOVE(x[i] + ox, y[i] + oy);
      QQDRAW(x[j] + ox, y[j] + oy);
      drawing = true;
    }
  }
  QQSTRK();
  g.dashCount = dashes;
  g.parallelOffset = offset;
}

namespace {

// fillSolidOnDevice of the `given` rings of one area (ring k from corner
// start[k] to start[k + 1] of x, y), filled together by the even-odd rule; the
// reach of a wide pen (`Reaching`) only for an area of one ring.
bool fillOnDevice(const real* x, const real* y, const int* start, int given, real ox, real oy, SolidEdge edge) {
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const bool svg = code == 801, paper = code >= 501 && code <= 600;
  if (!svg && !paper) return false;
  if (given < 1 || (given > 1 && edge == SolidEdge::Reaching)) return false;
  const int n = start[given] - start[0];
  // On a 3-D plane the corners are placed first and the figure is filled
  // where they land (PlacementPause); corners not placed yet ask for lines.
  if (n < 3 || g.planeOn == 1 || g.shieldCount != 0) return false;
  // A round map drops lines that pass outside its circle at both ends: the
  // scan lines show what it keeps.
  if (g.circleClipOn == 1 && g.projectionCode >= 30 && g.projectionCode <= 39 && g.roundMapOn == 1) return false;
  // A piece of a merged contour band that the window cuts stays lines: they
  // reach over the edges it shares with the band's area, where an area of
  // its own would meet that area edge to edge, and a renderer that smooths
  // edges would show the seam.
  if (paper && collectingFills()) return false;
  FillBox outlineBox{};
  try {
    ring.clear();
    ring.x.reserve(static_cast<size_t>(n));
    ring.y.reserve(static_cast<size_t>(n));
    for (int i = start[0]; i < start[given]; ++i) {
      real px = x[i] + ox, py = y[i] + oy;
      if (g.userTransformOn == 1) BTRF01(px, py);
      if (!std::isfinite(px) || !std::isfinite(py)) return false;
      ring.add(px, py);
    }
    outlineBox = boxOf(ring.x.data(), ring.y.data(), ring.size(), 0, 0);
    if (!cutToWindow(ring, scratch, discWork, ringStarts, start, given)) return false;
    markEdgesAlongRim(ring, ringStarts);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The pen reaches into the window from the whole outline, a part beyond
  // the window included: its strokes are cut where the window cuts them.
  const bool reaching = edge == SolidEdge::Reaching;
  std::optional<FillPenArea> reach;
  if (reaching) reach.emplace(&outlineBox);
  const size_t m = ring.size();
  QQSTRK();
  if (m < 3 || ringStarts.size() < 2) {  // nothing of it lies inside the window
    if (reaching) strokeFillReach(x, y, n, ox, oy);
    return true;
  }
  try {
    // Own edges are stroked in SVG, and on maps in PostScript and PDF; an
    // area that takes its pen's reach in one path has no edge to leave out.
    if (((edge == SolidEdge::Outlined && (svg || g.projectionCode != 0)) || reaching) && !markDoubledEdges())
      return false;
    if (m > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    deviceX.resize(m);
    deviceY.resize(m);
    deviceRim.resize(m);
    deviceStarts.resize(ringStarts.size());
    if (paper && code != 511) {
      ringIX.resize(m);
      ringIY.resize(m);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int rings = toDevice(paper);
  const size_t k = static_cast<size_t>(deviceStarts[static_cast<size_t>(rings)]);
  // The strokes of its edges end at the window, as the scan lines did.
  const FillBox box = boxOf(ring.x.data(), ring.y.data(), ring.size(), 0, 0);
  FillPenArea area(&box);
  const bool outlined = edge == SolidEdge::Outlined;
  // The window left the area whole (no edge of its rim) and its outline has
  // no bridge there and back: the stroke of its outline is its pen's reach,
  // in the same path. A wide pen reaches well beyond the rim where an edge
  // runs along it, and the clip cuts it there.
  const bool whole = std::none_of(deviceRim.begin(), deviceRim.begin() + static_cast<std::ptrdiff_t>(k),
                                  [](char c) { return c == 1; });
  const bool alongRim = std::any_of(deviceRim.begin(), deviceRim.begin() + static_cast<std::ptrdiff_t>(k),
                                    [](char c) { return c == 2; });
  const bool onePath = reaching && whole;
  if (paper) {
    // One path of every ring, filled by the even-odd rule as the device
    // fills a polygon inside the window.
    if (code == 511) {
      const DeviceColour c = deviceColourOf(g.currentColour);
      QQPDF3(c.r, c.g, c.b, 1);
      pdfFillRings(deviceX.data(), deviceY.data(), deviceStarts.data(), rings, true, onePath);
    } else {
      for (size_t i = 0; i < k; ++i) {
        ringIX[i] = roundHalfUp(deviceX[i]);
        ringIY[i] = roundHalfUp(deviceY[i]);
      }
      DRWPSC(0, 0, kPenFlush);
      psFillRings(ringIX.data(), ringIY.data(), deviceStarts.data(), rings, true, onePath);
    }
    // The countries and coasts of a map touch each other edge to edge.
    if (outlined && g.projectionCode != 0) strokeOwnEdges(code, rings);
    if (reaching && !onePath) strokeFillReach(x, y, n, ox, oy);
    return true;
  }
  // SVG outlines a polygon that the window left whole as it fills it; one
  // that the window cut, or that has an edge along the rim, gets the strokes
  // of its own edges alone: a thin pen's stroke along the rim would reach
  // less than a pixel beyond it, where renderers leave out a clip path that
  // cuts only within the pixels of its edge, and paint over the axis line a
  // bar stands on. A sliver flat to within a plot unit (a sector of a tiny
  // angle, lying along the axis it stands on) is filled alone: the outline
  // of a thin pen would be a line of the pen's width where the scan lines of
  // the raster draw a row.
  const bool stroked = onePath || (outlined && !withinStrip(ring.x.data(), ring.y.data(), ring.size(), 1));
  const bool ownEdges = outlined && stroked && (!whole || alongRim);
  if (rings == 1) {
    if (k >= 3) svgPolygon(deviceX.data(), deviceY.data(), static_cast<int>(k), stroked && !ownEdges && whole);
  } else if (rings > 1) {
    svgRings(deviceX.data(), deviceY.data(), deviceStarts.data(), rings, stroked && !ownEdges && whole);
  }
  if (ownEdges) strokeOwnEdges(code, rings);
  if (reaching && !onePath) strokeFillReach(x, y, n, ox, oy);
  return true;
}

}  // namespace

bool fillSolidOnDevice(const real* x, const real* y, int n, real ox, real oy, SolidEdge edge) {
  const int start[2] = {0, n};
  return fillOnDevice(x, y, start, 1, ox, oy, edge);
}

bool fillRingsOnDevice(const real* x, const real* y, const int* start, int rings, real ox, real oy) {
  return fillOnDevice(x, y, start, rings, ox, oy, SolidEdge::Bare);
}

bool alongWindowRim(const real* x, const real* y, int n, real ox, real oy) {
  for (int i = 0; i < n; ++i) {
    const int j = i + 1 < n ? i + 1 : 0;
    if (edgeAlongRim(static_cast<double>(x[i]) + ox, static_cast<double>(y[i]) + oy,
                     static_cast<double>(x[j]) + ox, static_cast<double>(y[j]) + oy))
      return true;
  }
  return false;
}

bool insideClipCircle(const real* x, const real* y, int n, real ox, real oy) {
  const VelGlobal& g = VELGLB;
  if (g.circleClipOn != 1) return true;
  const double xc = g.clipCentreX, yc = g.clipCentreY, r = std::fabs(static_cast<double>(g.clipRadius));
  for (int i = 0; i < n; ++i) {
    const double dx = static_cast<double>(x[i]) + ox - xc, dy = static_cast<double>(y[i]) + oy - yc;
    if (!(dx * dx + dy * dy <= r * r)) return false;
  }
  return true;
}

bool cutToClipCircle(const real* x, const real* y, int n, real ox, real oy, const real*& cx, const real*& cy,
                     const int*& start, int& rings) {
  rings = 0;
  try {
    ring.clear();
    for (int i = 0; i < n; ++i) ring.add(static_cast<double>(x[i]) + ox, static_cast<double>(y[i]) + oy);
    if (!cutToWindow(ring, scratch, discWork, ringStarts)) return true;  // a circle not a number shows nothing
    if (ringStarts.size() < 2 || ring.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return true;
    deviceX.resize(ring.size());
    deviceY.resize(ring.size());
    deviceStarts.resize(ringStarts.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t i = 0; i < ring.size(); ++i) {
    deviceX[i] = static_cast<real>(ring.x[i] - ox);
    deviceY[i] = static_cast<real>(ring.y[i] - oy);
  }
  for (size_t k = 0; k < ringStarts.size(); ++k) deviceStarts[k] = static_cast<int>(ringStarts[k]);
  cx = deviceX.data();
  cy = deviceY.data();
  start = deviceStarts.data();
  rings = static_cast<int>(ringStarts.size()) - 1;
  return true;
}

namespace {

bool outlineOver = false;  // an UnderOutline is alive
UnderOutline* brokenScope = nullptr;  // the innermost one under a broken border

[[maybe_unused]] const bool underOutlineResetRegistered = registerResetHook([] {
  outlineOver = false;
  brokenScope = nullptr;
});

}  // namespace

UnderOutline::UnderOutline() : was_(outlineOver) {
  VelGlobal& g = VELGLB;
  // Only PostScript, EPS, PDF and SVG, which renderers smooth, show the
  // edges between the dashes; elsewhere the area is filled alone as under
  // a solid pen, and pictures stay as they were. A hatch is its lines, drawn
  // with the pen in force as under no border: an outline of its own would
  // be a line of the fill's colour between the dashes.
  outlineOver = !strokesWidths(g.deviceCode) || (g.dashCount == 1 && g.parallelOffset == 0) ||
                g.currentPattern != kSolidPattern;
  if (outlineOver) return;
  // The outline of its own is half as wide as the border, and never wider
  // than half the thin pen: within a dash it stays inside the dash's paint,
  // a light one too, and between two dashes it reaches no farther than a
  // dash would.
  const real edge = std::min(penInForceUnits(), static_cast<real>(kThinPenUnits)) / 2;
  QQSTRK();  // the lines before keep their style
  broken_ = true;
  dashCount_ = g.dashCount;
  dashIndex_ = g.dashIndex;
  dashPenUp_ = g.dashPenUp;
  dashRemaining_ = g.dashRemaining;
  parallelOffset_ = g.parallelOffset;
  outer_ = brokenScope;
  brokenScope = this;
  g.dashCount = 1;
  g.parallelOffset = 0;
  thin_.emplace(edge);
}

UnderOutline::~UnderOutline() {
  outlineOver = was_;
  if (!broken_) return;
  brokenScope = outer_;
  thin_.reset();
  QQSTRK();
  VelGlobal& g = VELGLB;
  // The border goes on with the dash where it left off, as where the
  // areas are filled alone: the solid outlines moved the pattern on.
  g.dashCount = dashCount_;
  g.dashIndex = dashIndex_;
  g.dashPenUp = dashPenUp_;
  g.dashRemaining = dashRemaining_;
  g.parallelOffset = parallelOffset_;
}

bool underOutline() { return outlineOver; }

real ownOutlineHalfWidth() { return std::min(penHalfWidth(), thinPenHalfWidth()) / 2; }

void restartDashes() {
  INITYP();
  if (UnderOutline* u = brokenScope) u->restarted();
}

void UnderOutline::restarted() {
  dashIndex_ = 1;
  dashPenUp_ = 0;
  dashRemaining_ = static_cast<real>(VELGLB.dashLengths[0]);
}

namespace {

// The bands of the SolidSpans in force, plot units of the page: half their
// width and their reach beyond a line's ends; 0 while none is.
double bandHalf = 0, bandReach = 0;

[[maybe_unused]] const bool spanBandsResetRegistered = registerResetHook([] { bandHalf = bandReach = 0; });

}  // namespace

bool spanBandsInForce(double& half, double& reach) {
  if (!(bandHalf > 0)) return false;
  half = bandHalf;
  reach = bandReach;
  return true;
}

SolidSpans::SolidSpans(real spacing) {
  VelGlobal& g = VELGLB;
  if (g.hiddenLineOn == 1) {
    QQSTRK();  // the lines before the area are filtered still
    g.hiddenLineOn = 0;
    hiddenLines_ = true;
  }
  // A wide pen's reach round the area is the stroke of its outline, and an
  // outline drawn over the area is its edge: the lines of the area are
  // drawn with the thin pen.
  const bool thin = scanLinesReachBeyondEdges() || outlineOver;
  if (thin && g.lineWidth > 1) {
    QQSTRK();
    width_ = g.lineWidth;
    g.lineWidth = 1;
  }
  const int code = g.deviceCode;
  const bool svg = code == 801, pdf = code == 511, postScript = code >= 501 && code <= 600 && !pdf;
  // Lines of corners not yet placed on a plane are not parallel on the page.
  if ((!svg && !postScript && !pdf) || g.planeOn == 1) return;
  // The lines' distance on the page: a user transformation moves parallel
  // lines apart by its determinant over the stretch along them.
  double across = static_cast<double>(spacing) * g.deviceScale;
  if (g.userTransformOn == 1) {
    const real* m = g.userTransform;
    const double det = 1.0 * m[0] * m[4] - 1.0 * m[1] * m[3], along = std::hypot(1.0 * m[0], 1.0 * m[3]);
    if (std::isfinite(det) && along > 0 && std::isfinite(along)) across *= std::fabs(det) / along;
  }
  const double pen = thin   ? 2 * static_cast<double>(thinPenHalfWidth()) * g.deviceScale
                     : svg  ? static_cast<double>(g.svgLineWidth)
                     : pdf  ? pdfPenWidth()
                            : psPenWidth();
  // As wide as the lines were, at least, and as long as their square caps;
  // under an outline drawn next the bands end where the area does, at its
  // edges, and meet each other.
  const double width = outlineOver ? across : std::max(across, pen);
  const double reach = outlineOver || g.lineCapMode == 0 ? 0 : pen / 2;
  if (!std::isfinite(width) || !std::isfinite(reach) || !(width > 0)) return;
  QQSTRK();
  outerHalf_ = bandHalf;
  outerReach_ = bandReach;
  bandHalf = width / 2 / g.deviceScale;
  bandReach = reach / g.deviceScale;
  if (svg) {
    svgSpansBegin(static_cast<real>(width), static_cast<real>(reach));
  } else if (pdf) {
    // The bands are filled: the fill colour is the one the lines had.
    const DeviceColour c = deviceColourOf(g.currentColour);
    QQPDF3(c.r, c.g, c.b, 1);
    pdfSpansBegin(static_cast<real>(width), static_cast<real>(reach));
  } else {
    psSpansBegin(static_cast<real>(width), static_cast<real>(reach));
  }
  on_ = true;
  device_ = code;
}

SolidSpans::~SolidSpans() {
  if (on_) {
    QQSTRK();
    bandHalf = outerHalf_;
    bandReach = outerReach_;
    if (device_ == 801)
      svgSpansEnd();
    else if (device_ == 511)
      pdfSpansEnd();
    else
      psSpansEnd();
  }
  if (hiddenLines_) {
    QQSTRK();
    VELGLB.hiddenLineOn = 1;
  }
  if (width_ != 0) {
    QQSTRK();
    VELGLB.lineWidth = width_;
  }
}

namespace {

void fillSolidAsGiven(int n, const real* x, const real* y, real spacing, SolidEdge edge) {
  if (outlineOver) edge = SolidEdge::Bare;
  const bool reach = edge == SolidEdge::Outlined && scanLinesReachBeyondEdges();
  if (fillSolidOnDevice(x, y, n, 0, 0, reach ? SolidEdge::Reaching : edge)) return;
  // The lines stop at the window, as on the raster; within an axis system
  // they reach its frame there too.
  FillBox box;
  const bool axisLines = VELGLB.lineClipOn == 1;
  if (!axisLines) QQSTRK();  // lines drawn before keep their window
  std::optional<FillPenArea> area;
  if (!axisLines) area.emplace(polygonBox(x, y, n, 0, 0, box));
  {
    const real s = solidSpacing(spacing);
    SolidSpans spans(s);
    fillInRows(n, x, y, s, XLINE);
  }
  if (reach) strokeFillReach(x, y, n, 0, 0);
}

}  // namespace

void fillSolid(int n, const real* x, const real* y, real spacing, SolidEdge edge) {
  if (n < 1 || enclosesNoArea(x, y, static_cast<size_t>(n))) return;
  if (pointsArePlaced()) {
    // Filled where the corners land, in rows as close as on a flat page.
    const int m = placePolygon(x, y, n, 0, 0, placedX, placedY);
    if (m < 1) return;
    PlacementPause pause;
    fillSolidAsGiven(m, placedX.data(), placedY.data(), spacing, edge);
    return;
  }
  fillSolidAsGiven(n, x, y, spacing, edge);
}

bool scanLinesReachBeyondEdges() {
  const VelGlobal& g = VELGLB;
  const real uf = g.unitFactor > 0 ? g.unitFactor : 1;
  // Half a millimetre on the output, measured as the pen is: on a page of
  // many more plot units brought to the same paper, the thin pen of SVG is
  // many plot units wide.
  const int code = g.deviceCode;
  const double limit = code >= 501 && code <= 600
                           ? static_cast<double>(penHalfWidthOnPaper(0, 2 * kThinPenUnits))
                           : 2.5 / static_cast<double>(uf) / static_cast<double>(plotUnitSize());
  return static_cast<double>(penHalfWidth()) > limit;
}

real solidSpacing(real spacing) {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const bool pixels = code < 100 || (code >= 601 && code <= 700);
  if (pixels) {
    // A little less than a pixel, so that rounding to rows never skips one.
    const real pixel = static_cast<real>(0.9) / g.deviceScale;
    return pixel > 0 && pixel < spacing ? pixel : spacing;
  }
  // The files lay the lines as far apart on the output as on the default
  // page: on a page of many more plot units brought to the same paper, lines
  // a few plot units apart were thousands of times closer than anything the
  // output shows, and its file grew by as much. The distance grows by as
  // much as the plot unit shrank, so that the same picture on pages of any
  // number of units has its lines at the same places; pages of less than
  // twice the default's units keep their lines. The own metafile, whose
  // lines are drawn again with the thin pen wherever INCFIL includes it,
  // lays them as close on a page of fewer units too (its plot unit is a
  // part of the page, whatever the scale factor): on PAGE(1486, 1051)
  // included at SCLFAC(2), lines two plot units apart were 0.4 mm apart on
  // the paper, and a solid area came back as stripes.
  if (code == 201) {
    const double size = plotUnitSize();
    if (size > 1.001) return static_cast<real>(static_cast<double>(spacing) / size);
  }
  const double shrink = plotUnitShrink();
  if (!(shrink >= 2)) return spacing;
  const double wider = static_cast<double>(spacing) * shrink;
  return std::isfinite(wider) && wider <= std::numeric_limits<real>::max() ? static_cast<real>(wider) : spacing;
}

}  // namespace vel
