#include "contour/filled_regions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "contour/work_storage.h"
#include "control/colour.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/fill_window.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/pdf.h"
#include "output/postscript.h"

namespace vel {

namespace {

// One directed edge of a piece, in plot coordinates with the origin added;
// every piece runs the same way round, so that the edge two touching pieces
// share appears once in each direction. Single precision halves the storage;
// points closer than that are one point of the outline.
using Coord = float;
struct Edge {
  Coord ax, ay, bx, by;
  int colour;
};
// Millions of edges on huge pages: the store is faulted in a few times
// instead of thousands.
using EdgeStore = WorkArray<Edge>;

// Edges held before the collected pieces are filled and collecting starts
// afresh: pieces of different colours do not overlap, so filling in parts
// changes nothing but the size of the outlines.
constexpr size_t kMostEdges = size_t{1} << 22;

// Edges collected before the first cancellation: cancelling is a sort of
// all of them, worth it only once they take some room.
constexpr size_t kFirstCompaction = size_t{1} << 21;

// Pieces that are not collected column by column (triangles, the cells of
// a map, countries) cancel their shared edges once the open edges have
// grown to twice what the last cancellation left, and at least to this
// many: the collection stays about as large as the outlines, not as the
// pieces, at a cost of sorting each edge a few times.
constexpr size_t kLeastOpenCompaction = size_t{1} << 16;

struct Collector {
  // The edges collected. From `open` on they may still cancel: all of them,
  // or, while a grid is collected column by column, those of the current
  // column and those on the line it shares with the column before. Before
  // `open` lie the edges that cancel no further, in blocks (one per grid
  // column), each block by colour and start point: block k holds
  // edges[blockStart[k]] .. edges[blockStart[k + 1] - 1].
  EdgeStore edges;
  size_t open = 0;
  std::vector<size_t> blockStart;
  // The colours in each block: runs[runStart[k]] .. runs[runStart[k + 1] - 1]
  // for block k.
  struct Run {
    int colour;
    size_t index;  // in colours
    size_t from, to;
  };
  std::vector<Run> runs;
  std::vector<size_t> runStart;
  // While walking: the edges by colour, and where those of each colour lie
  // in each block, (colour index * blocks + block) * 2.
  EdgeStore grouped;
  std::vector<size_t> ranges, cursor;
  int columns = 0;  // grid columns collected
  // Collected column by column: slanted edges then lie inside one cell,
  // between its pieces, which differ in colour, and never cancel.
  bool byColumns = false;
  // Collected row by row of a grid on polar axes: what is finished cancels
  // no further, and the open edges are cancelled only when a row ends.
  bool byRows = false;
  size_t compactAt = kLeastOpenCompaction;  // open edges that are cancelled, not collected column by column
  std::vector<unsigned char> used;
  std::vector<real> rx, ry;  // the rings of one area: plot units, then device units
  std::vector<int> ix, iy;
  std::vector<int> ringStart;
  std::vector<int> colours;  // in the order they first came
  // Work space, kept from one filling to the next.
  EdgeStore summed;
  std::vector<uint32_t> slots;  // a hash table of open edges
  std::vector<std::pair<Coord, int>> events;
  std::vector<real> px, py;
  std::vector<int> holes, starts;
  std::vector<std::pair<real, real>> holePoints;  // first points, by x
  std::vector<real> cutX, cutY;  // a piece cut to the clipping window
  std::vector<int> cutStart;
  int depth = 0;
  int alone = 0;  // FillsAlone in force: pieces are filled one by one
  // The pieces land on a 3-D plane or pass the user transformation: they
  // are collected flat and placed when they are filled.
  bool placed = false;
};

// Colours times blocks up to which the edges are grouped by colour for the
// walk into outlines.
constexpr size_t kMostRanges = size_t{1} << 20;

// The marks of an empty and of a freed slot in the table of open edges.
constexpr uint32_t kEmptySlot = UINT32_MAX, kGoneSlot = UINT32_MAX - 1;

// Grid columns collected before the room for the whole grid is taken.
constexpr int kColumnsMeasured = 8;

// Collections up to this many edges keep their storage for the next one.
constexpr size_t kKeptEdges = size_t{1} << 16;

Collector collector;

bool before(Coord ax, Coord ay, Coord bx, Coord by) { return ax != bx ? ax < bx : ay < by; }

bool deviceMerges() {
  const VelGlobal& g = VELGLB;
  // SVG draws every polygon with an outline in its own colour and every box
  // a unit larger: its fills overlap already. The callers fill in the solid
  // pattern; boxes are solid anyway. Shields act on the scan lines of each
  // piece. Azimuthal maps merge as well: a piece lies inside the clipping
  // window, or is cut to it, before it is collected.
  return g.deviceCode >= 501 && g.deviceCode <= 600 && g.shieldCount == 0;
}

// The ring points, in plot coordinates with the origin added, in the units
// of PostScript and PDF: placed first on the 3-D plane and through the user
// transformation where those are in force. The pieces were collected, and
// their shared edges cancelled, as they lie flat; the placement takes
// straight edges to straight edges, so the outlines of the flat pieces land
// on the outlines of the placed ones.
void ringsToDevice() {
  Collector& c = collector;
  for (size_t i = 0; i < c.rx.size(); ++i) {
    real x = c.rx[i], y = c.ry[i];
    if (c.placed) placePoint(x, y);
    plotToPostScript(x, y, c.rx[i], c.ry[i]);
  }
}

// Fills the rings of one colour: points p[ringStart[k]] .. of each ring.
void fillRings(int colour) {
  Collector& c = collector;
  int rings = static_cast<int>(c.ringStart.size()) - 1;
  if (rings <= 0) return;
  QQSTRK();
  const int code = VELGLB.deviceCode;
  // Every piece was collected running the same way round: its area as
  // summed here is positive. The outline round a hole runs the other way.
  // Told while the rings lie flat: the placement may mirror them.
  std::vector<int>& holes = c.holes;
  holes.clear();
  if (code != 511) {
    for (int k = 0; k < rings; ++k) {
      double a = 0;
      for (int i = c.ringStart[k], j = c.ringStart[k + 1] - 1; i < c.ringStart[k + 1]; j = i++)
        a += (static_cast<double>(c.rx[j]) - c.rx[i]) * (static_cast<double>(c.ry[j]) + c.ry[i]);
      if (!(a > 0)) holes.push_back(k);
    }
  }
  ringsToDevice();
  // With a wide pen an area reaches as far beyond its edges as the stroke
  // of its outline with the pen: the merged area is stroked round in the
  // same path, cut at the window as every fill's reach.
  const bool reach = scanLinesReachBeyondEdges();
  if (code != 511 && !reach) {
    // Lone boxes take the box record of PostScript, colour included, which
    // is shorter than a path; rings that are holes, and boxes with a hole
    // inside, stay in the path.
    std::vector<int>& keep = c.ix;  // reused: the rings that stay in the path
    keep.clear();
    // A box with a hole's first point inside holds that hole: the first
    // points by x, searched over the box's width.
    std::vector<std::pair<real, real>>& hp = c.holePoints;
    hp.clear();
    for (int h : holes) hp.emplace_back(c.rx[c.ringStart[h]], c.ry[c.ringStart[h]]);
    std::sort(hp.begin(), hp.end());
    const DeviceColour dc = deviceColourOf(colour);
    size_t nextHole = 0;  // holes are in ring order
    for (int k = 0; k < rings; ++k) {
      const int b = c.ringStart[k];
      const bool hole = nextHole < holes.size() && holes[nextHole] == k;
      if (hole) ++nextHole;
      bool box = c.ringStart[k + 1] - b == 4 && !hole;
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
        auto h = std::lower_bound(hp.begin(), hp.end(), x0,
                                  [](const std::pair<real, real>& a, real v) { return a.first < v; });
        for (; box && h != hp.end() && h->first <= x1; ++h)
          if (h->second >= y0 && h->second <= y1) box = false;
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
  std::optional<FillPenArea> area;
  if (reach) area.emplace(nullptr);
  if (code == 511) {
    const DeviceColour dc = deviceColourOf(colour);
    QQPDF3(dc.r, dc.g, dc.b, 1);
    pdfFillRings(c.rx.data(), c.ry.data(), c.ringStart.data(), rings, false, reach);
  } else {
    DRWPSC(0, 0, kPenFlush);
    c.ix.resize(c.rx.size());
    c.iy.resize(c.ry.size());
    for (size_t i = 0; i < c.rx.size(); ++i) {
      c.ix[i] = roundHalfUp(c.rx[i]);
      c.iy[i] = roundHalfUp(c.ry[i]);
    }
    psFillRings(c.ix.data(), c.iy.data(), c.ringStart.data(), rings, false, reach);
  }
}

// Appends a ring point in plot coordinates (the origin added), leaving out a
// point that lies on a straight horizontal or vertical run between its
// neighbours. The points are converted as the device fill of an area
// converts them when the rings are filled, so that a merged outline meets
// the pieces filled one by one exactly.
void addRingPoint(real X, real Y) {
  Collector& c = collector;
  const size_t first = static_cast<size_t>(c.ringStart.back());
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

bool startsBefore(const Edge& p, const Edge& q) {
  if (p.colour != q.colour) return p.colour < q.colour;
  if (p.ax != q.ax) return p.ax < q.ax;
  return p.ay < q.ay;
}

// Horizontal and vertical edges of one colour on one line are cut at each
// other's ends and summed with their directions: touching boxes of different
// lengths (runs of cells merged in a column beside runs in the next) cancel
// where they meet as well as boxes of equal ones. The sums go to `out`.
void sumStraight(EdgeStore::iterator first, EdgeStore::iterator last, bool vertical,
                 EdgeStore& out) {
  auto line = [vertical](const Edge& a) { return vertical ? a.ax : a.ay; };
  std::sort(first, last, [&](const Edge& p, const Edge& q) {
    return p.colour != q.colour ? p.colour < q.colour : line(p) < line(q);
  });
  std::vector<std::pair<Coord, int>>& ev = collector.events;
  for (auto i = first; i != last;) {
    auto j = i;
    const int colour = i->colour;
    const Coord at = line(*i);
    // Each edge adds its direction from its lower end to its upper end.
    ev.clear();
    for (; j != last && j->colour == colour && line(*j) == at; ++j) {
      const Coord a = vertical ? j->ay : j->ax, b = vertical ? j->by : j->bx;
      const int w = a < b ? 1 : -1;
      ev.emplace_back(std::min(a, b), w);
      ev.emplace_back(std::max(a, b), -w);
    }
    std::sort(ev.begin(), ev.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    int sum = 0;
    for (size_t k = 0; k < ev.size();) {
      const Coord pos = ev[k].first;
      while (k < ev.size() && ev[k].first == pos) sum += ev[k++].second;
      if (sum == 0 || k == ev.size()) continue;
      const Coord next = ev[k].first;
      const Coord from = sum > 0 ? pos : next, to = sum > 0 ? next : pos;
      for (int m = 0; m < std::abs(sum); ++m)
        out.push_back(vertical ? Edge{at, from, at, to, colour} : Edge{from, at, to, at, colour});
    }
    i = j;
  }
}

uint32_t bitsOf(Coord v) {
  v += 0;  // -0 as +0
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Removes the straight open edges (with slanted: all open edges) that meet
// their exact reverse in the same colour, pair by pair: in a grid collected
// column by column most shared edges are such pairs (the sides of cells cut
// alike from both sides), and the summing then sorts only the rest; row by
// row on polar axes every shared edge is one.
void cancelPairs(bool slanted) {
  Collector& c = collector;
  EdgeStore& e = c.edges;
  const size_t n = e.size() - c.open;
  if (n < 2 || n >= kEmptySlot) return;
  size_t size = 64;
  while (size < 2 * n) size <<= 1;
  std::vector<uint32_t>& slot = c.slots;
  slot.assign(size, kEmptySlot);
  // The same for both directions of an edge.
  auto hash = [](const Edge& a) {
    const uint32_t p = bitsOf(a.ax) * 0x9E3779B1u ^ bitsOf(a.ay) * 0x85EBCA77u;
    const uint32_t q = bitsOf(a.bx) * 0x9E3779B1u ^ bitsOf(a.by) * 0x85EBCA77u;
    const uint64_t h = ((static_cast<uint64_t>(p + q) << 32) ^ (p ^ q) ^ static_cast<uint32_t>(a.colour) * 0xC2B2AE3Du) *
                       0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32);
  };
  bool any = false;
  for (size_t i = c.open; i < e.size(); ++i) {
    Edge& a = e[i];
    if (!slanted && a.ax != a.bx && a.ay != a.by) continue;
    for (size_t s = hash(a) & (size - 1);; s = (s + 1) & (size - 1)) {
      const uint32_t k = slot[s];
      if (k == kEmptySlot) {
        slot[s] = static_cast<uint32_t>(i - c.open);
        break;
      }
      if (k == kGoneSlot) continue;
      Edge& b = e[c.open + k];
      if (b.colour == a.colour && b.ax == a.bx && b.ay == a.by && b.bx == a.ax && b.by == a.ay) {
        a.colour = b.colour = -1;
        slot[s] = kGoneSlot;
        any = true;
        break;
      }
    }
  }
  if (any)
    e.erase(std::remove_if(e.begin() + static_cast<std::ptrdiff_t>(c.open), e.end(),
                           [](const Edge& a) { return a.colour < 0; }),
            e.end());
}

// Cancels the shared edges: afterwards the collector holds only the edges of
// the outlines.
void compact() {
  Collector& c = collector;
  if (c.byColumns || c.byRows) cancelPairs(c.byRows);
  EdgeStore& e = c.edges;
  const auto first = e.begin() + static_cast<std::ptrdiff_t>(c.open);
  const auto straightEnd = std::partition(first, e.end(), [](const Edge& a) { return a.ax == a.bx; });
  const auto slantedStart =
      std::partition(straightEnd, e.end(), [](const Edge& a) { return a.ay == a.by; });
  EdgeStore& out = c.summed;
  out.clear();
  // Room for as many sums as edges: mostly there are far fewer.
  if (out.capacity() < e.size() - c.open) out.reserve(e.size() - c.open);
  sumStraight(first, straightEnd, true, out);
  sumStraight(straightEnd, slantedStart, false, out);
  if (c.byColumns || c.byRows) {
    out.insert(out.end(), slantedStart, e.end());
    e.resize(c.open);
    e.insert(e.end(), out.begin(), out.end());
    return;
  }
  // Slanted edges with their ends in one order, the way they ran kept in the
  // lowest bit of the colour: the same segment in both directions cancels,
  // pair by pair.
  for (auto it = slantedStart; it != e.end(); ++it) {
    const bool forward = before(it->ax, it->ay, it->bx, it->by);
    if (!forward) {
      std::swap(it->ax, it->bx);
      std::swap(it->ay, it->by);
    }
    it->colour = 2 * it->colour + (forward ? 0 : 1);
  }
  std::sort(slantedStart, e.end(), [](const Edge& p, const Edge& q) {
    if ((p.colour >> 1) != (q.colour >> 1)) return (p.colour >> 1) < (q.colour >> 1);
    if (p.ax != q.ax) return p.ax < q.ax;
    if (p.ay != q.ay) return p.ay < q.ay;
    if (p.bx != q.bx) return p.bx < q.bx;
    return p.by < q.by;
  });
  for (auto i = slantedStart; i != e.end();) {
    auto j = i;
    int forward = 0, backward = 0;
    for (; j != e.end() && (j->colour >> 1) == (i->colour >> 1) && j->ax == i->ax && j->ay == i->ay &&
           j->bx == i->bx && j->by == i->by;
         ++j)
      ((j->colour & 1) == 0 ? forward : backward)++;
    const int colour = i->colour >> 1;
    for (int m = 0; m < std::abs(forward - backward); ++m)
      out.push_back(forward > backward ? Edge{i->ax, i->ay, i->bx, i->by, colour}
                                       : Edge{i->bx, i->by, i->ax, i->ay, colour});
    i = j;
  }
  if (c.open == 0) {
    e.swap(out);
  } else {
    e.resize(c.open);
    e.insert(e.end(), out.begin(), out.end());
  }
}

// The open edges up to `to` become a new block of finished edges, in the
// order of the walk.
void finishBlock(EdgeStore::iterator to) {
  Collector& c = collector;
  if (c.blockStart.empty()) c.blockStart.push_back(0);
  if (c.runStart.empty()) c.runStart.push_back(0);
  // A lambda, not the function's address: the comparison is inlined.
  std::sort(c.edges.begin() + static_cast<std::ptrdiff_t>(c.open), to,
            [](const Edge& p, const Edge& q) { return startsBefore(p, q); });
  // The colours of the block, while it is at hand.
  const size_t end = static_cast<size_t>(to - c.edges.begin());
  for (size_t i = c.open; i < end;) {
    const int colour = c.edges[i].colour;
    const size_t from = i;
    while (i < end && c.edges[i].colour == colour) ++i;
    const size_t index = static_cast<size_t>(std::find(c.colours.begin(), c.colours.end(), colour) - c.colours.begin());
    if (index == c.colours.size()) c.colours.push_back(colour);
    c.runs.push_back({colour, index, from, i});
  }
  c.runStart.push_back(c.runs.size());
  c.open = end;
  c.blockStart.push_back(c.open);
}

// The first unused edge that starts at (x, y) among the edges of one colour
// in block b, which are edges[range[2b]] .. edges[range[2b + 1] - 1]; or
// SIZE_MAX.
size_t startingAt(const Edge* edges, const size_t* range, size_t b, Coord x, Coord y) {
  const Edge* hi = edges + range[2 * b + 1];
  const Edge* at = std::lower_bound(edges + range[2 * b], hi, std::make_pair(x, y),
                                    [](const Edge& e, const std::pair<Coord, Coord>& p) {
                                      return e.ax != p.first ? e.ax < p.first : e.ay < p.second;
                                    });
  for (; at != hi && at->ax == x && at->ay == y; ++at) {
    const size_t k = static_cast<size_t>(at - edges);
    if (!collector.used[k]) return k;
  }
  return SIZE_MAX;
}

// Empties the collector's edges and what is kept of their blocks.
void clearEdges() {
  Collector& c = collector;
  c.edges.clear();
  c.open = 0;
  c.blockStart.clear();
  c.runs.clear();
  c.runStart.clear();
  c.colours.clear();
  c.columns = 0;
  c.byColumns = false;
  c.byRows = false;
  c.compactAt = kLeastOpenCompaction;
}

// Cancels the shared edges and fills the outlines that remain, colour by
// colour; empties the collector.
void flush() {
  Collector& c = collector;
  if (c.edges.size() > c.open) {
    compact();
    finishBlock(c.edges.end());
  }
  if (c.edges.empty()) {
    clearEdges();
    return;
  }
  const size_t blocks = c.blockStart.size() - 1;
  const size_t colours = c.colours.size();
  c.used.assign(c.edges.size(), 0);
  // The edges of each colour together, block after block: a ring walked
  // across the columns then stays in a small stretch of memory.
  const bool grouped = colours * blocks <= kMostRanges;
  if (grouped) {
    c.cursor.assign(colours + 1, 0);
    for (const Collector::Run& r : c.runs) c.cursor[r.index + 1] += r.to - r.from;
    for (size_t k = 0; k < colours; ++k) c.cursor[k + 1] += c.cursor[k];
    c.grouped.resize(c.edges.size());
    c.ranges.assign(2 * colours * blocks, 0);
    for (size_t b = 0; b < blocks; ++b)
      for (size_t k = c.runStart[b]; k < c.runStart[b + 1]; ++k) {
        const Collector::Run& r = c.runs[k];
        size_t& at = c.cursor[r.index];
        std::copy(c.edges.begin() + static_cast<std::ptrdiff_t>(r.from), c.edges.begin() + static_cast<std::ptrdiff_t>(r.to),
                  c.grouped.begin() + static_cast<std::ptrdiff_t>(at));
        c.ranges[2 * (r.index * blocks + b)] = at;
        at += r.to - r.from;
        c.ranges[2 * (r.index * blocks + b) + 1] = at;
      }
  } else {
    c.ranges.resize(2 * blocks);
  }
  const EdgeStore& out = grouped ? c.grouped : c.edges;
  const Edge* edges = out.data();
  const size_t* range = c.ranges.data();
  // The next edge of a ring starts in the block of the edge before it or in
  // a neighbouring one (a grid column touches only the columns beside it);
  // the others are searched only when those fail.
  auto next = [&](size_t b, Coord x, Coord y, size_t& nb) {
    for (size_t d : {size_t{0}, size_t{1}, size_t{2}}) {
      if (d == 1 && b == 0) continue;
      const size_t k = d == 0 ? b : (d == 1 ? b - 1 : b + 1);
      if (k >= blocks) continue;
      const size_t e = startingAt(edges, range, k, x, y);
      if (e != SIZE_MAX) {
        nb = k;
        return e;
      }
    }
    for (size_t k = 0; k < blocks; ++k) {
      if (k + 1 >= b && k <= b + 1) continue;
      const size_t e = startingAt(edges, range, k, x, y);
      if (e != SIZE_MAX) {
        nb = k;
        return e;
      }
    }
    return SIZE_MAX;
  };
  for (size_t ci = 0; ci < colours; ++ci) {
    const int colour = c.colours[ci];
    c.rx.clear();
    c.ry.clear();
    c.ringStart.assign(1, 0);
    if (grouped) {
      range = c.ranges.data() + 2 * ci * blocks;
    } else {
      // The edges of the colour in each block.
      for (size_t b = 0; b < blocks; ++b) {
        c.ranges[2 * b] = c.ranges[2 * b + 1] = 0;
        for (size_t k = c.runStart[b]; k < c.runStart[b + 1]; ++k)
          if (c.runs[k].index == ci) {
            c.ranges[2 * b] = c.runs[k].from;
            c.ranges[2 * b + 1] = c.runs[k].to;
            break;
          }
      }
    }
    for (size_t b = 0; b < blocks; ++b) {
      const auto hi = out.begin() + static_cast<std::ptrdiff_t>(range[2 * b + 1]);
      for (auto it = out.begin() + static_cast<std::ptrdiff_t>(range[2 * b]); it != hi; ++it) {
        size_t cur = static_cast<size_t>(it - out.begin());
        if (c.used[cur]) continue;
        size_t curBlock = b;
        const Coord firstX = out[cur].ax, firstY = out[cur].ay;
        // Each step takes an unused edge that starts where the last one
        // ended; the edges round every point come and go in equal numbers,
        // so the walk can end only where it began.
        for (size_t guard = 0; guard <= out.size(); ++guard) {
          c.used[cur] = 1;
          addRingPoint(out[cur].ax, out[cur].ay);
          const Coord nx = out[cur].bx, ny = out[cur].by;
          if (nx == firstX && ny == firstY) break;
          const size_t e = next(curBlock, nx, ny, curBlock);
          if (e == SIZE_MAX) break;
          cur = e;
        }
        closeRing();
      }
    }
    fillRings(colour);
  }
  clearEdges();
}

// Fills what is collected so far. Without the memory to cancel the edges the
// collection is dropped: the pieces that come after it are filled one by one.
void flushCollectedFills() {
  if (collector.depth == 0) return;
  try {
    flush();
  } catch (const std::bad_alloc&) {
    clearEdges();
  }
}

// Whether the polygon (the origin not yet added) lies wholly inside the
// clipping window, where it lands: on the 3-D plane and through the user
// transformation when the collection places its pieces.
bool insideClipping(const real* x, const real* y, int n, real ox, real oy) {
  if (pointsArePlaced() != collector.placed) return false;  // placed otherwise than the rest
  if (!collector.placed) return insideClipRectangle(x, y, n) && insideClipCircle(x, y, n, ox, oy);
  constexpr int kMostCorners = 16;
  if (n > kMostCorners) return false;
  real px[kMostCorners], py[kMostCorners];
  for (int i = 0; i < n; ++i) {
    real u = x[i] + ox, v = y[i] + oy;
    if (!withinPlaneReach(u, v)) return false;  // cut to what the plane can show
    placePoint(u, v);
    if (!std::isfinite(u) || !std::isfinite(v)) return false;
    px[i] = u - ox;
    py[i] = v - oy;
  }
  return insideClipRectangle(px, py, n) && insideClipCircle(px, py, n, ox, oy);
}

// Adds the edges of one piece that lies inside the clipping window: run the
// same way round as every other piece, or, for a hole of a piece, the other
// way, so that the area the collection fills by the nonzero rule leaves it
// open.
bool collectPiece(const real* x, const real* y, int n, int colour, real ox, real oy, bool hole = false) {
  Collector& c = collector;
  double area = 0;
  for (int i = 0, j = n - 1; i < n; j = i++)
    area += (static_cast<double>(x[j]) - x[i]) * (static_cast<double>(y[j]) + y[i]);
  if (!std::isfinite(area)) return false;
  if (area == 0) return true;  // covers nothing
  if (hole) area = -area;
  size_t held = c.edges.size();
  try {
    EdgeStore& e = c.edges;
    if (!c.byColumns && !c.byRows && e.size() - c.open + static_cast<size_t>(n) > c.compactAt) {
      compact();
      if (e.size() > kMostEdges) flush();
      c.compactAt = std::max(kLeastOpenCompaction, 2 * (e.size() - c.open));
    }
    if (e.size() + static_cast<size_t>(n) > e.capacity() && e.capacity() >= kFirstCompaction) {
      // Most edges of a piece meet those of its neighbours: cancelled when
      // the storage is full, the collection stays about as large as the
      // outlines, and the storage grows only when the outlines need it.
      compact();
      if (e.size() > kMostEdges) flush();
      if (e.size() + static_cast<size_t>(n) > e.capacity() / 2) e.reserve(2 * e.capacity());
    }
    held = e.size();
    if (std::find(c.colours.begin(), c.colours.end(), colour) == c.colours.end()) c.colours.push_back(colour);
    for (int k = 0; k < n; ++k) {
      // Every piece the same way round.
      const int i = area > 0 ? k : n - 1 - k, j = area > 0 ? (k + 1) % n : (2 * n - 2 - k) % n;
      const Coord ax = static_cast<Coord>(x[i] + ox), ay = static_cast<Coord>(y[i] + oy);
      const Coord bx = static_cast<Coord>(x[j] + ox), by = static_cast<Coord>(y[j] + oy);
      if (ax == bx && ay == by) continue;
      c.edges.push_back({ax, ay, bx, by, colour});
    }
  } catch (const std::bad_alloc&) {
    // What was collected before this piece is filled; the piece is filled
    // by the caller.
    if (c.edges.size() > held) c.edges.resize(held);
    flushCollectedFills();
    return false;
  }
  return true;
}

// Whether (px, py) lies inside the ring of n points by the even-odd rule.
bool insideRing(const real* x, const real* y, int n, double px, double py) {
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = x[i], yi = y[i], xj = x[j], yj = y[j];
    if ((yi > py) != (yj > py) && px < xj + (xi - xj) * (py - yj) / (yi - yj)) in = !in;
  }
  return in;
}

// Whether ring r of the rings that a cut left of one piece (filled by the
// even-odd rule) bounds a hole: a point just inside it, off the middle of
// its longest edge, lies inside an odd number of the other rings. A ring
// too small to tell counts as no hole.
bool ringIsHole(const std::vector<real>& x, const std::vector<real>& y, const std::vector<int>& start, int rings,
                int r) {
  const int b = start[static_cast<size_t>(r)], n = start[static_cast<size_t>(r) + 1] - b;
  if (n < 3) return false;
  const real* rx = x.data() + b;
  const real* ry = y.data() + b;
  int longest = 0;
  double most = 0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double l = std::hypot(static_cast<double>(rx[j]) - rx[i], static_cast<double>(ry[j]) - ry[i]);
    if (l > most) most = l, longest = i;
  }
  if (!(most > 0) || !std::isfinite(most)) return false;
  const int j = (longest + 1) % n;
  const double mx = (static_cast<double>(rx[longest]) + rx[j]) / 2, my = (static_cast<double>(ry[longest]) + ry[j]) / 2;
  // A step across the edge small beside it, but large beside the precision
  // of the corners; to the side the ring alone holds.
  const double step = std::max(most * 1e-4, 1e-6 * (std::fabs(mx) + std::fabs(my) + 1));
  const double nx = -(static_cast<double>(ry[j]) - ry[longest]) / most * step;
  const double ny = (static_cast<double>(rx[j]) - rx[longest]) / most * step;
  double px = mx + nx, py = my + ny;
  if (!insideRing(rx, ry, n, px, py)) px = mx - nx, py = my - ny;
  bool hole = false;
  for (int k = 0; k < rings; ++k) {
    if (k == r) continue;
    const int kb = start[static_cast<size_t>(k)], kn = start[static_cast<size_t>(k) + 1] - kb;
    if (kn >= 3 && insideRing(x.data() + kb, y.data() + kb, kn, px, py)) hole = !hole;
  }
  return hole;
}

}  // namespace

MergedFills::MergedFills() {
  if (collector.depth > 0 || !deviceMerges()) return;
  active_ = true;
  collector.depth = 1;
  collector.placed = pointsArePlaced();
}

MergedFills::~MergedFills() {
  if (!active_) return;
  flushCollectedFills();
  collector.depth = 0;
  if (collector.edges.capacity() > kKeptEdges) collector = Collector{};  // the memory goes back
}

FillsAlone::FillsAlone(bool alone) : alone_(alone) {
  if (alone_) ++collector.alone;
}

FillsAlone::~FillsAlone() {
  if (alone_) --collector.alone;
}

bool collectFill(const real* x, const real* y, int n, int colour) {
  Collector& c = collector;
  // The colour is kept beside a bit of its own while edges cancel.
  if (!collectingFills() || colour < 0 || colour >= (1 << 29) || n < 3) return false;
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
  if (insideClipping(x, y, n, ox, oy)) return collectPiece(x, y, n, colour, ox, oy);
  // Reaching beyond the clipping window: cut to the clipping rectangle or
  // circle as the fill of a single piece is, so that the pieces along the
  // window's edge join the area of their colour like the others. Cut one by
  // one, two pieces that share an edge get the same crossing on it, up to
  // rounding; edges that miss each other by rounding still lie in the one
  // path of their area. On a plane the window is the image of the flat
  // rectangle (or the part of the page the plane reaches): the pieces are
  // cut flat and each part is tested again where it lands. Through the
  // user transformation, which clips where points land, the piece is
  // filled as it stands.
  if (pointsArePlaced() != c.placed) return false;
  const bool onPlane = g.planeOn == 1 && g.userTransformOn != 1 && currentPlaneWindow() != nullptr;
  if (c.placed ? !onPlane : currentPlaneWindow() != nullptr) return false;
  const real* cx = nullptr;
  const real* cy = nullptr;
  const int* start = nullptr;
  int rings = 0;
  if (!cutToClipCircle(x, y, n, ox, oy, cx, cy, start, rings)) return false;
  if (rings < 1) return true;  // nothing of it inside
  try {
    c.cutX.assign(cx, cx + start[rings]);
    c.cutY.assign(cy, cy + start[rings]);
    c.cutStart.assign(start, start + rings + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto ring = [&](int r, const real*& rx, const real*& ry) {
    const int b = c.cutStart[static_cast<size_t>(r)];
    rx = c.cutX.data() + b;
    ry = c.cutY.data() + b;
    return c.cutStart[static_cast<size_t>(r) + 1] - b;
  };
  const real* rx = nullptr;
  const real* ry = nullptr;
  if (c.placed) {
    for (int r = 0; r < rings; ++r) {
      const int m = ring(r, rx, ry);
      if (m >= 3 && !insideClipping(rx, ry, m, ox, oy)) return false;
    }
  }
  for (int r = 0; r < rings; ++r) {
    const int m = ring(r, rx, ry);
    // The rings of a piece cut open along the window are filled by the
    // even-odd rule: one inside another is a hole (a lake joined to its
    // country by a bridge that the window cut), and runs the other way.
    const bool hole = rings > 1 && ringIsHole(c.cutX, c.cutY, c.cutStart, rings, r);
    // Out of memory, what was collected is filled already; the caller
    // fills the piece whole, over it in its colour.
    if (m >= 3 && !collectPiece(rx, ry, m, colour, ox, oy, hole)) return false;
  }
  return true;
}

namespace {

// At the end of a line of cells (a column, or on polar axes a row): every
// edge that does not wait for the next line is done. After the first few
// lines the store makes room at once for more edges than the lines so far
// promise: it is then not copied as it grows, and the room not used is
// never touched.
template <class Waits>
void finishLine(Waits waits, int linesLeft) {
  Collector& c = collector;
  try {
    compact();
    EdgeStore& e = c.edges;
    finishBlock(std::partition(e.begin() + static_cast<std::ptrdiff_t>(c.open), e.end(),
                               [&](const Edge& a) { return !waits(a); }));
    if (e.size() > kMostEdges) {
      flush();
    } else if (++c.columns == kColumnsMeasured && linesLeft > 0) {
      const double promised = static_cast<double>(e.size()) * (kColumnsMeasured + linesLeft) / kColumnsMeasured * 3;
      e.reserve(static_cast<size_t>(std::min(promised, static_cast<double>(kMostEdges))));
    }
  } catch (const std::bad_alloc&) {
    flushCollectedFills();
  }
}

}  // namespace

void endFillColumn(real sharedX, real width, int columnsLeft) {
  Collector& c = collector;
  if (c.depth == 0) return;
  const real s = sharedX + static_cast<real>(VELGLB.originX);
  const real near = std::fabs(width) / 4;
  if (!std::isfinite(s) || !std::isfinite(near)) return;  // all stays open
  c.byColumns = true;
  // The edges on the line shared with the next column wait for its pieces;
  // all others are done.
  finishLine([&](const Edge& a) { return a.ax == a.bx && std::fabs(static_cast<real>(a.ax) - s) <= near; },
             columnsLeft);
}

void endFillRow(real cx, real cy, real nextX, real nextY, real firstX, real firstY, int rowsLeft) {
  Collector& c = collector;
  if (c.depth == 0) return;
  const double ox = VELGLB.originX, oy = VELGLB.originY;
  // The line through the centre and a point, as a point and a unit normal.
  struct Line {
    double x, y, nx, ny;
  };
  auto line = [&](real px, real py) {
    const double dx = static_cast<double>(px) - cx, dy = static_cast<double>(py) - cy, d = std::hypot(dx, dy);
    return Line{cx + ox, cy + oy, d > 0 ? -dy / d : 0, d > 0 ? dx / d : 0};
  };
  const Line lines[2] = {line(nextX, nextY), line(firstX, firstY)};
  for (const Line& l : lines)
    if (!std::isfinite(l.x + l.y + l.nx + l.ny)) return;  // all stays open
  c.byRows = true;
  // The edges on the ray shared with the next row, and on the first one,
  // where the grid may close on itself, wait; all others are done. Their
  // corners lie on a ray within the rounding of single precision, which
  // grows with the page.
  auto on = [&](const Line& l, Coord x, Coord y) {
    const double near = 1.0 / 64 + (std::fabs(x) + std::fabs(y)) * 0x1p-18;
    return (l.nx != 0 || l.ny != 0) && std::fabs((x - l.x) * l.nx + (y - l.y) * l.ny) <= near;
  };
  finishLine(
      [&](const Edge& a) {
        return std::any_of(std::begin(lines), std::end(lines),
                           [&](const Line& l) { return on(l, a.ax, a.ay) && on(l, a.bx, a.by); });
      },
      rowsLeft);
}

bool collectingFills() { return collector.depth > 0 && collector.alone == 0; }

void fillCollected() { flushCollectedFills(); }

bool collectBox(real x1, real y1, real x2, real y2, int colour) {
  if (!collectingFills() || colour < 0) return false;
  const VelGlobal& g = VELGLB;
  if (collector.placed) {
    // Placed whole, as DBOX places it, and cut where it lands.
    const real px[4] = {x1, x2, x2, x1}, py[4] = {y1, y1, y2, y2};
    return collectFill(px, py, 4, colour);
  }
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
