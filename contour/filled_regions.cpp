#include "contour/filled_regions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <vector>

#include "control/colour.h"
#include "control/velglb.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/svg.h"

namespace vel {

namespace {

// One directed edge of a piece, in plot coordinates with the origin added;
// every piece runs the same way round, so that the edge two touching pieces
// share appears once in each direction.
struct Edge {
  real ax, ay, bx, by;
  int colour;
};

// Edges held before the collected pieces are filled and collecting starts
// afresh: pieces of different colours do not overlap, so filling in parts
// changes nothing but the size of the outlines.
constexpr size_t kMostEdges = size_t{1} << 22;

struct Collector {
  std::vector<Edge> edges;
  std::vector<size_t> order;
  std::vector<unsigned char> used;
  std::vector<real> rx, ry;  // the rings of one area, device units
  std::vector<int> ix, iy;
  std::vector<int> ringStart;
  std::vector<int> colours;  // in the order they first came
  // Work space, kept from one filling to the next.
  std::vector<Edge> summed;
  std::vector<real> cuts, px, py;
  std::vector<int> net, holes, starts;
  int depth = 0;
};

// Collections up to this many edges keep their storage for the next one.
constexpr size_t kKeptEdges = size_t{1} << 16;

Collector collector;

bool before(real ax, real ay, real bx, real by) { return ax != bx ? ax < bx : ay < by; }

bool deviceMerges() {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const bool vector = (code >= 501 && code <= 600) || code == 801;
  // The conditions under which a polygon is filled by the device itself (the
  // callers fill in the solid pattern; boxes are solid anyway).
  return vector && g.shieldCount == 0 && g.projectionCode < 30;
}

// The device coordinates of a plot point (origin added), as the device fill
// of an area converts them, so that a merged outline meets the pieces filled
// one by one exactly.
void toDevice(real x, real y, real& X, real& Y) {
  const VelGlobal& g = VELGLB;
  const real d = g.deviceScale;
  if (g.deviceCode == 801) {
    const bool portrait = g.pageRotationMode == 1;
    X = portrait ? d * y : d * x;
    Y = portrait ? d * (static_cast<real>(g.pageExtentX) - x) : d * y;
    return;
  }
  const bool turned = pageTurnedOnPaper();
  X = turned ? d * y : d * x;
  Y = turned ? d * x : d * (static_cast<real>(g.pageExtentY) - y);
}

// Fills the rings of one colour: points p[ringStart[k]] .. of each ring.
void fillRings(int colour) {
  Collector& c = collector;
  int rings = static_cast<int>(c.ringStart.size()) - 1;
  if (rings <= 0) return;
  QQSTRK();
  const int code = VELGLB.deviceCode;
  if (code != 511 && code != 801) {
    // Lone boxes take the box record of PostScript, colour included, which
    // is shorter than a path; rings that are holes, and boxes with a hole
    // inside, stay in the path.
    auto area = [&](int k) {
      double a = 0;
      for (int i = c.ringStart[k], j = c.ringStart[k + 1] - 1; i < c.ringStart[k + 1]; j = i++)
        a += (static_cast<double>(c.rx[j]) - c.rx[i]) * (static_cast<double>(c.ry[j]) + c.ry[i]);
      return a;
    };
    // The turn of a piece that runs the way every collected piece runs.
    real tx[3], ty[3];
    toDevice(0, 0, tx[0], ty[0]);
    toDevice(0, 1, tx[1], ty[1]);
    toDevice(1, 1, tx[2], ty[2]);
    double ref = 0;
    for (int i = 0, j = 2; i < 3; j = i++) ref += (static_cast<double>(tx[j]) - tx[i]) * (static_cast<double>(ty[j]) + ty[i]);
    ref = -ref;  // (0,0) (0,1) (1,1) runs against the collected pieces
    std::vector<int>& keep = c.ix;  // reused: the rings that stay in the path
    keep.clear();
    std::vector<int>& holes = c.holes;
    holes.clear();
    for (int k = 0; k < rings; ++k)
      if ((area(k) > 0) != (ref > 0)) holes.push_back(k);
    const DeviceColour dc = deviceColourOf(colour);
    for (int k = 0; k < rings; ++k) {
      const int b = c.ringStart[k];
      bool box = c.ringStart[k + 1] - b == 4 && (area(k) > 0) == (ref > 0);
      real x0 = 0, x1 = 0, y0 = 0, y1 = 0;
      if (box) {
        x0 = std::min({c.rx[b], c.rx[b + 1], c.rx[b + 2]});
        x1 = std::max({c.rx[b], c.rx[b + 1], c.rx[b + 2]});
        y0 = std::min({c.ry[b], c.ry[b + 1], c.ry[b + 2]});
        y1 = std::max({c.ry[b], c.ry[b + 1], c.ry[b + 2]});
        for (int i = 0; i < 4 && box; ++i) {
          const int p = b + i, q = b + (i + 1) % 4;
          box = (c.rx[p] == x0 || c.rx[p] == x1) && (c.ry[p] == y0 || c.ry[p] == y1) &&
                (c.rx[p] == c.rx[q] || c.ry[p] == c.ry[q]);
        }
        for (int h : holes) {
          const real hx = c.rx[c.ringStart[h]], hy = c.ry[c.ringStart[h]];
          if (hx >= x0 && hx <= x1 && hy >= y0 && hy <= y1) box = false;
        }
      }
      if (!box) {
        keep.push_back(k);
        continue;
      }
      DRWPSC(0, 0, kPenFlush);
      psBoxRecord(roundHalfUp(x0), roundHalfUp(y0), roundHalfUp(x1), roundHalfUp(y1), dc.r, dc.g, dc.b);
    }
    if (keep.empty()) return;
    // The rings that stay, packed to the front.
    std::vector<real>& px = c.px;
    std::vector<real>& py = c.py;
    std::vector<int>& starts = c.starts;
    px.clear();
    py.clear();
    starts.assign(1, 0);
    for (int k : keep) {
      for (int i = c.ringStart[k]; i < c.ringStart[k + 1]; ++i) {
        px.push_back(c.rx[i]);
        py.push_back(c.ry[i]);
      }
      starts.push_back(static_cast<int>(px.size()));
    }
    c.rx.swap(px);
    c.ry.swap(py);
    c.ringStart.swap(starts);
    rings = static_cast<int>(c.ringStart.size()) - 1;
  }
  changeColour(colour);
  if (code == 511) {
    const DeviceColour dc = deviceColourOf(colour);
    QQPDF3(dc.r, dc.g, dc.b, 1);
    pdfFillRings(c.rx.data(), c.ry.data(), c.ringStart.data(), rings);
  } else if (code == 801) {
    svgFillRings(c.rx.data(), c.ry.data(), c.ringStart.data(), rings);
  } else {
    DRWPSC(0, 0, kPenFlush);
    c.ix.resize(c.rx.size());
    c.iy.resize(c.ry.size());
    for (size_t i = 0; i < c.rx.size(); ++i) {
      c.ix[i] = roundHalfUp(c.rx[i]);
      c.iy[i] = roundHalfUp(c.ry[i]);
    }
    psFillRings(c.ix.data(), c.iy.data(), c.ringStart.data(), rings);
  }
}

// Appends a ring point in device units, leaving out a point that lies on a
// straight horizontal or vertical run between its neighbours.
void addRingPoint(real x, real y) {
  Collector& c = collector;
  const size_t first = static_cast<size_t>(c.ringStart.back());
  real X, Y;
  toDevice(x, y, X, Y);
  const size_t n = c.rx.size() - first;
  if (n >= 2) {
    const real px = c.rx[c.rx.size() - 2], py = c.ry[c.ry.size() - 2];
    const real mx = c.rx.back(), my = c.ry.back();
    if ((px == mx && mx == X) || (py == my && my == Y)) {
      c.rx.back() = X;
      c.ry.back() = Y;
      return;
    }
  }
  c.rx.push_back(X);
  c.ry.push_back(Y);
}

void closeRing() {
  Collector& c = collector;
  const size_t first = static_cast<size_t>(c.ringStart.back());
  // The same test across the closing point and the first point.
  for (int pass = 0; pass < 2 && c.rx.size() - first >= 3; ++pass) {
    const size_t n = c.rx.size();
    const real px = c.rx[n - 1], py = c.ry[n - 1];
    const real mx = c.rx[first], my = c.ry[first];
    const real nx = c.rx[first + 1], ny = c.ry[first + 1];
    if ((px == mx && mx == nx) || (py == my && my == ny)) {
      c.rx.erase(c.rx.begin() + static_cast<std::ptrdiff_t>(first));
      c.ry.erase(c.ry.begin() + static_cast<std::ptrdiff_t>(first));
    }
  }
  if (c.rx.size() - first < 3) {
    c.rx.resize(first);
    c.ry.resize(first);
    return;
  }
  c.ringStart.push_back(static_cast<int>(c.rx.size()));
}

// Horizontal and vertical edges of one colour on one line are cut at each
// other's ends and summed with their directions: touching boxes of different
// lengths (runs of cells merged in a column beside runs in the next) cancel
// where they meet as well.
void sumStraightEdges(std::vector<Edge>& e, bool vertical) {
  Collector& c = collector;
  auto line = [&](const Edge& a) { return vertical ? a.ax : a.ay; };
  auto from = [&](const Edge& a) { return vertical ? a.ay : a.ax; };
  auto to = [&](const Edge& a) { return vertical ? a.by : a.bx; };
  std::vector<size_t>& idx = c.order;
  idx.clear();
  for (size_t i = 0; i < e.size(); ++i)
    if (vertical ? e[i].ax == e[i].bx : e[i].ay == e[i].by) idx.push_back(i);
  if (idx.empty()) return;
  std::sort(idx.begin(), idx.end(), [&](size_t i, size_t j) {
    return e[i].colour != e[j].colour ? e[i].colour < e[j].colour : line(e[i]) < line(e[j]);
  });
  std::vector<Edge>& summed = c.summed;
  std::vector<real>& cuts = c.cuts;
  std::vector<int>& net = c.net;
  summed.clear();
  for (size_t s = 0; s < idx.size();) {
    size_t t = s;
    const int colour = e[idx[s]].colour;
    const real at = line(e[idx[s]]);
    while (t < idx.size() && e[idx[t]].colour == colour && line(e[idx[t]]) == at) ++t;
    cuts.clear();
    for (size_t k = s; k < t; ++k) {
      cuts.push_back(from(e[idx[k]]));
      cuts.push_back(to(e[idx[k]]));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    net.assign(cuts.size(), 0);
    auto place = [&](real v) { return static_cast<size_t>(std::lower_bound(cuts.begin(), cuts.end(), v) - cuts.begin()); };
    for (size_t k = s; k < t; ++k) {
      const real a = from(e[idx[k]]), b = to(e[idx[k]]);
      const int w = a < b ? 1 : -1;
      net[place(std::min(a, b))] += w;
      net[place(std::max(a, b))] -= w;
    }
    int sum = 0;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      sum += net[k];
      for (int m = 0; m < std::abs(sum); ++m) {
        const real a = sum > 0 ? cuts[k] : cuts[k + 1], b = sum > 0 ? cuts[k + 1] : cuts[k];
        summed.push_back(vertical ? Edge{at, a, at, b, colour} : Edge{a, at, b, at, colour});
      }
    }
    s = t;
  }
  // The other edges stay, the straight ones of this direction are replaced.
  size_t kept = 0;
  for (size_t i = 0; i < e.size(); ++i)
    if (!(vertical ? e[i].ax == e[i].bx : e[i].ay == e[i].by)) e[kept++] = e[i];
  e.resize(kept);
  e.insert(e.end(), summed.begin(), summed.end());
}

// Cancels the shared edges and fills the outlines that remain, colour by
// colour; empties the collector.
void flush() {
  Collector& c = collector;
  std::vector<Edge>& e = c.edges;
  if (e.empty()) return;
  sumStraightEdges(e, true);
  sumStraightEdges(e, false);
  // Edges of one colour on one segment side by side, whatever their direction.
  c.order.resize(e.size());
  for (size_t i = 0; i < e.size(); ++i) c.order[i] = i;
  auto lowX = [&](const Edge& a) { return before(a.ax, a.ay, a.bx, a.by) ? a.ax : a.bx; };
  auto lowY = [&](const Edge& a) { return before(a.ax, a.ay, a.bx, a.by) ? a.ay : a.by; };
  auto highX = [&](const Edge& a) { return before(a.ax, a.ay, a.bx, a.by) ? a.bx : a.ax; };
  auto highY = [&](const Edge& a) { return before(a.ax, a.ay, a.bx, a.by) ? a.by : a.ay; };
  std::sort(c.order.begin(), c.order.end(), [&](size_t i, size_t j) {
    const Edge &a = e[i], &b = e[j];
    if (a.colour != b.colour) return a.colour < b.colour;
    if (lowX(a) != lowX(b)) return lowX(a) < lowX(b);
    if (lowY(a) != lowY(b)) return lowY(a) < lowY(b);
    if (highX(a) != highX(b)) return highX(a) < highX(b);
    return highY(a) < highY(b);
  });
  c.used.assign(e.size(), 0);
  for (size_t s = 0; s < c.order.size();) {
    size_t t = s;
    const Edge& a = e[c.order[s]];
    while (t < c.order.size() && e[c.order[t]].colour == a.colour && lowX(e[c.order[t]]) == lowX(a) &&
           lowY(e[c.order[t]]) == lowY(a) && highX(e[c.order[t]]) == highX(a) && highY(e[c.order[t]]) == highY(a))
      ++t;
    // Pairs of opposite directions cancel.
    size_t f = s, b = s;
    for (;;) {
      while (f < t && !before(e[c.order[f]].ax, e[c.order[f]].ay, e[c.order[f]].bx, e[c.order[f]].by)) ++f;
      while (b < t && before(e[c.order[b]].ax, e[c.order[b]].ay, e[c.order[b]].bx, e[c.order[b]].by)) ++b;
      if (f >= t || b >= t) break;
      c.used[c.order[f++]] = 1;
      c.used[c.order[b++]] = 1;
    }
    s = t;
  }
  // The edges left, by colour and start point, walked into rings.
  size_t kept = 0;
  for (size_t i = 0; i < e.size(); ++i)
    if (!c.used[i]) c.order[kept++] = i;
  c.order.resize(kept);
  std::sort(c.order.begin(), c.order.end(), [&](size_t i, size_t j) {
    const Edge &a = e[i], &b = e[j];
    if (a.colour != b.colour) return a.colour < b.colour;
    if (a.ax != b.ax) return a.ax < b.ax;
    return a.ay < b.ay;
  });
  std::fill(c.used.begin(), c.used.end(), 0);
  for (int colour : c.colours) {
    const auto lo = std::lower_bound(c.order.begin(), c.order.end(), colour,
                                     [&](size_t i, int col) { return e[i].colour < col; });
    const auto hi = std::upper_bound(lo, c.order.end(), colour,
                                     [&](int col, size_t i) { return col < e[i].colour; });
    c.rx.clear();
    c.ry.clear();
    c.ringStart.assign(1, 0);
    for (auto it = lo; it != hi; ++it) {
      if (c.used[*it]) continue;
      const Edge& first = e[*it];
      size_t cur = *it;
      // Each step takes an unused edge that starts where the last one ended;
      // the edges round every point come and go in equal numbers, so the
      // walk can end only where it began.
      for (size_t guard = 0; guard <= kept; ++guard) {
        c.used[cur] = 1;
        addRingPoint(e[cur].ax, e[cur].ay);
        const real x = e[cur].bx, y = e[cur].by;
        if (x == first.ax && y == first.ay) break;
        auto at = std::lower_bound(lo, hi, cur, [&](size_t i, size_t) {
          return e[i].ax != x ? e[i].ax < x : e[i].ay < y;
        });
        while (at != hi && e[*at].ax == x && e[*at].ay == y && c.used[*at]) ++at;
        if (at == hi || e[*at].ax != x || e[*at].ay != y) break;
        cur = *at;
      }
      closeRing();
    }
    fillRings(colour);
  }
  e.clear();
  c.colours.clear();
}

}  // namespace

MergedFills::MergedFills() {
  if (collector.depth > 0 || !deviceMerges()) return;
  active_ = true;
  collector.depth = 1;
}

MergedFills::~MergedFills() {
  if (!active_) return;
  try {
    flush();
  } catch (const std::bad_alloc&) {
    collector.edges.clear();
    collector.colours.clear();
  }
  collector.depth = 0;
  if (collector.edges.capacity() > kKeptEdges) collector = Collector{};  // the memory goes back
}

void flushCollectedFills() {
  if (collector.depth == 0) return;
  try {
    flush();
  } catch (const std::bad_alloc&) {
    collector.edges.clear();
    collector.colours.clear();
  }
}

bool collectingFills() { return collector.depth > 0; }

bool collectFill(const real* x, const real* y, int n, int colour) {
  Collector& c = collector;
  if (c.depth == 0 || colour < 0 || n < 3) return false;
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  double area = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const real px = x[i] + ox, py = y[i] + oy;
    if (!(px >= static_cast<real>(g.clipXMin) && px <= static_cast<real>(g.clipXMax) &&
          py >= static_cast<real>(g.clipYMin) && py <= static_cast<real>(g.clipYMax)))
      return false;  // cut by the clipping: filled as it stands
    area += (static_cast<double>(x[j]) - x[i]) * (static_cast<double>(y[j]) + y[i]);
  }
  if (!std::isfinite(area)) return false;
  if (area == 0) return true;  // covers nothing
  try {
    if (c.edges.size() + static_cast<size_t>(n) > kMostEdges) flush();
    if (std::find(c.colours.begin(), c.colours.end(), colour) == c.colours.end()) c.colours.push_back(colour);
    for (int k = 0; k < n; ++k) {
      // Every piece the same way round.
      const int i = area > 0 ? k : n - 1 - k, j = area > 0 ? (k + 1) % n : (2 * n - 2 - k) % n;
      const real ax = x[i] + ox, ay = y[i] + oy, bx = x[j] + ox, by = y[j] + oy;
      if (ax == bx && ay == by) continue;
      c.edges.push_back({ax, ay, bx, by, colour});
    }
  } catch (const std::bad_alloc&) {
    // What is collected is filled; this piece and the rest go one by one.
    flushCollectedFills();
    return false;
  }
  return true;
}

bool collectBox(real x1, real y1, real x2, real y2, int colour) {
  if (collector.depth == 0 || colour < 0) return false;
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  // Cut as DBOX cuts, in the coordinates with the origin added.
  const real l = std::max(x1 + ox, static_cast<real>(g.clipXMin)) - ox;
  const real t = std::max(y1 + oy, static_cast<real>(g.clipYMin)) - oy;
  const real r = std::min(x2 + ox, static_cast<real>(g.clipXMax)) - ox;
  const real b = std::min(y2 + oy, static_cast<real>(g.clipYMax)) - oy;
  if (!(l <= r && t <= b)) return true;  // nothing left to fill
  const real px[4] = {l, r, r, l}, py[4] = {t, t, b, b};
  return collectFill(px, py, 4, colour);
}

}  // namespace vel
