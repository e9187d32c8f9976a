// Delaunay triangulation by incremental insertion (Bowyer-Watson).
//
// The points are inserted in rounds of growing size, randomly assigned, and
// along a Hilbert curve within each round, so that consecutive points lie
// close together while the order keeps the expected cost of a random one:
// O(n log n) in all. Each point is located by walking from the triangle made
// last; the triangles whose circumcircle holds it strictly form a star-shaped
// cavity, which is replaced by a fan of triangles around the point.
//
// The convex hull is closed by ghost triangles, each joining one hull edge to
// a vertex at infinity, so no finite enclosing triangle can cut off hull
// triangles. A ghost's "circumcircle" is the open half-plane beyond its edge
// together with the open edge itself. Orientation and in-circle tests are
// exact (contour/predicates.h), so every decision agrees with every other and
// the result is the Delaunay triangulation of the points, co-circular points
// split in an order that depends only on the input.
#include "contour/delaunay.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "contour/predicates.h"
#include "contour/work_storage.h"
#include "control/level.h"
#include "control/warnings.h"

namespace vel {

namespace {

// Vertex 0 of the mesh is the vertex at infinity; points are 1..m.
constexpr int kInfinite = 0;
// Points that agree in x and in y within this are one point.
constexpr double kDuplicateDistance = 1e-35;
// Two doubles of which one has a magnitude of at least this are either equal
// or more than kDuplicateDistance apart; only points with a smaller
// coordinate can be near duplicates without being equal.
constexpr double kTinyCoordinate = 0x1p-50;
// Coordinates are scaled by a power of two into this range when they lie
// outside it, so that the predicates' products neither overflow nor underflow.
constexpr double kLargestMagnitude = 0x1p200;
constexpr double kSmallestMagnitude = 0x1p-200;
// Rounds of the insertion order: each holds the points that the later
// rounds leave over, times this fraction...
constexpr double kRoundRatio = 0.25;
// ...down to rounds this small.
constexpr size_t kSmallestRound = 64;

constexpr int kNext[3] = {1, 2, 0};
constexpr int kPrev[3] = {2, 0, 1};

// A small deterministic generator: the same input always gives the same
// insertion order and so the same triangles.
struct Random {
  uint64_t state = 0x9E3779B97F4A7C15ULL;
  uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  // Uniform in 0..n-1.
  size_t below(size_t n) { return static_cast<size_t>((static_cast<unsigned __int128>(next()) * n) >> 64); }
};

// A point of the mesh: coordinates (scaled) and the caller's point number.
struct Vertex {
  double xy[2];
  int number;
};

class Triangulator {
 public:
  // verts: vertex 0 (infinity, unused), then the points in insertion order;
  // the first three are not collinear.
  explicit Triangulator(WorkArray<Vertex>&& verts) : verts_(std::move(verts)) {
    const size_t m = verts_.size() - 1;
    const size_t maxTriangles = 2 * (m + 1) - 4;
    vert_.resize(3 * maxTriangles);
    adj_.resize(3 * maxTriangles);
    startEdge_.assign(m + 1, 0);
    stack_.reserve(64);
    cavity_.reserve(64);
    boundary_.reserve(64);
    start(1, 2, 3);
  }

  // Inserts point v. A point equal to one inserted before is left out, and
  // the lower of the two point numbers kept.
  void insert(int v) {
    const double* p = point(v);
    const int t = locate(p);
    if (t < 0) return;  // only after underflow (see digCavity); the point is left out
    if (!isGhost(t)) {
      for (int i = 0; i < 3; ++i) {
        Vertex& w = verts_[vert_[3 * t + i]];
        if (w.xy[0] == p[0] && w.xy[1] == p[1]) {
          w.number = std::min(w.number, verts_[v].number);
          return;
        }
      }
    }
    if (digCavity(t, p)) fillCavity(v);
  }

  bool isGhost(int t) const {
    return vert_[3 * t] == kInfinite || vert_[3 * t + 1] == kInfinite || vert_[3 * t + 2] == kInfinite;
  }
  int triangleCount() const { return triangles_; }
  int number(int t, int i) const { return verts_[vert_[3 * t + i]].number; }

 private:
  const double* point(int v) const { return verts_[v].xy; }

  // The first solid triangle (a, b, c) and the three ghosts around it.
  void start(int a, int b, int c) {
    if (geom::orient2d(point(a), point(b), point(c)) < 0) std::swap(b, c);
    const int tris[4][3] = {{a, b, c}, {b, a, kInfinite}, {c, b, kInfinite}, {a, c, kInfinite}};
    for (int t = 0; t < 4; ++t)
      for (int i = 0; i < 3; ++i) vert_[3 * t + i] = tris[t][i];
    // Link the corners whose opposite edges are the same edge run both ways.
    for (int t = 0; t < 4; ++t)
      for (int i = 0; i < 3; ++i) {
        const int u = tris[t][kNext[i]], w = tris[t][kPrev[i]];
        for (int s = 0; s < 4; ++s)
          for (int j = 0; j < 3; ++j)
            if (tris[s][kNext[j]] == w && tris[s][kPrev[j]] == u) adj_[3 * t + i] = 3 * s + j;
      }
    triangles_ = 4;
    last_ = 0;
  }

  // Does p lie in the circumcircle of triangle t (open disc, or for a ghost
  // the open half-plane beyond its edge and the open edge)?
  bool conflicts(int t, const double* p) const {
    const int* v = &vert_[3 * t];
    if (v[0] == kInfinite) return beyondEdge(v[1], v[2], p);
    if (v[1] == kInfinite) return beyondEdge(v[2], v[0], p);
    if (v[2] == kInfinite) return beyondEdge(v[0], v[1], p);
    return geom::incircle(point(v[0]), point(v[1]), point(v[2]), p) > 0;
  }

  // For the hull edge u -> w with the outside on its left.
  bool beyondEdge(int u, int w, const double* p) const {
    const double* a = point(u);
    const double* b = point(w);
    const double o = geom::orient2d(a, b, p);
    if (o != 0) return o > 0;
    // On the edge's line: inside the open segment? Collinear points are
    // ordered by x, or by y on a vertical line.
    const int k = a[0] != b[0] ? 0 : 1;
    return (a[k] < p[k] && p[k] < b[k]) || (b[k] < p[k] && p[k] < a[k]);
  }

  // The triangle whose closure holds p, or the ghost beyond whose edge p
  // lies; -1 if there is none.
  int locate(const double* p) {
    int t = last_;
    int from = -1;
    // A walk in a Delaunay triangulation visits no triangle twice; the bound
    // only guards against arithmetic that underflowed.
    for (int steps = 0; steps <= triangles_; ++steps) {
      const int r = static_cast<int>(random_.below(3));
      int next = -1;
      for (int k = 0; k < 3; ++k) {
        const int i = r + k < 3 ? r + k : r + k - 3;
        const int n = adj_[3 * t + i] / 3;
        if (n == from) continue;
        const int a = vert_[3 * t + kNext[i]], b = vert_[3 * t + kPrev[i]];
        if (geom::orient2d(point(a), point(b), p) < 0) {
          next = n;
          break;
        }
      }
      if (next < 0) return t;
      from = t;
      t = next;
      if (isGhost(t)) return t;
    }
    return search(p);
  }

  // Locating by looking at every triangle.
  int search(const double* p) const {
    for (int t = 0; t < triangles_; ++t) {
      if (isGhost(t)) {
        if (conflicts(t, p)) return t;
        continue;
      }
      const int* v = &vert_[3 * t];
      if (geom::orient2d(point(v[0]), point(v[1]), p) >= 0 && geom::orient2d(point(v[1]), point(v[2]), p) >= 0 &&
          geom::orient2d(point(v[2]), point(v[0]), p) >= 0)
        return t;
    }
    return -1;
  }

  // Triangles of the cavity are marked by their first vertex stored
  // complemented (negative) until the fan replaces them.
  void mark(int t) { vert_[3 * t] = ~vert_[3 * t]; }
  bool marked(int t) const { return vert_[3 * t] < 0; }
  int vertexOfMarked(int t, int i) const { return i == 0 ? ~vert_[3 * t] : vert_[3 * t + i]; }

  // Collects the triangles in conflict with p, starting from t, and the
  // edges around them. False (and the mesh as it was) if they do not form a
  // disc bounded by one cycle of edges. That cannot happen while the
  // predicates are exact; it guards the mesh when products underflowed, with
  // coordinates hundreds of orders of magnitude apart.
  bool digCavity(int t, const double* p) {
    stack_.clear();
    cavity_.clear();
    boundary_.clear();
    mark(t);
    stack_.push_back(t);
    while (!stack_.empty()) {
      const int s = stack_.back();
      stack_.pop_back();
      cavity_.push_back(s);
      for (int i = 0; i < 3; ++i) {
        const int o = adj_[3 * s + i];
        const int n = o / 3;
        if (marked(n)) continue;
        if (conflicts(n, p)) {
          mark(n);
          stack_.push_back(n);
        } else {
          boundary_.push_back({vertexOfMarked(s, kNext[i]), vertexOfMarked(s, kPrev[i]), o});
        }
      }
    }
    if (!boundaryIsOneCycle()) {
      for (int s : cavity_) mark(s);
      return false;
    }
    return true;
  }

  // startEdge_[a] is the boundary edge that starts at a; a stale entry from
  // an earlier point is recognised by not starting at a.
  bool startsAt(int a, int k) const { return k < static_cast<int>(boundary_.size()) && boundary_[k].a == a; }

  bool boundaryIsOneCycle() {
    const int nb = static_cast<int>(boundary_.size());
    if (nb != static_cast<int>(cavity_.size()) + 2) return false;
    for (int k = 0; k < nb; ++k) {
      const int a = boundary_[k].a;
      if (startsAt(a, startEdge_[a]) && startEdge_[a] < k) return false;
      startEdge_[a] = k;
    }
    int k = 0;
    for (int steps = 1; steps <= nb; ++steps) {
      const int b = boundary_[k].b;
      if (!startsAt(b, startEdge_[b])) return false;
      k = startEdge_[b];
      if (k == 0) return steps == nb;
    }
    return false;
  }

  // Replaces the cavity by the fan of triangles (a, b, v) over its edges.
  void fillCavity(int v) {
    cavity_.push_back(triangles_++);
    cavity_.push_back(triangles_++);
    const int nb = static_cast<int>(boundary_.size());
    for (int k = 0; k < nb; ++k) {
      const int s = cavity_[k];
      const Edge& e = boundary_[k];
      vert_[3 * s] = e.a;
      vert_[3 * s + 1] = e.b;
      vert_[3 * s + 2] = v;
      adj_[3 * s + 2] = e.outside;
      adj_[e.outside] = 3 * s + 2;
      if (e.a != kInfinite && e.b != kInfinite) last_ = s;
    }
    for (int k = 0; k < nb; ++k) {
      const int s = cavity_[k];
      const int s2 = cavity_[startEdge_[boundary_[k].b]];
      adj_[3 * s] = 3 * s2 + 1;
      adj_[3 * s2 + 1] = 3 * s;
    }
  }

  struct Edge {
    int a, b;     // the edge a -> b, counter-clockwise around the cavity
    int outside;  // corner of the triangle beyond it that faces the edge
  };

  WorkArray<Vertex> verts_;
  WorkArray<int> vert_;       // three vertices per triangle, counter-clockwise
  WorkArray<int> adj_;        // per corner: the corner of the neighbour across the opposite edge
  WorkArray<int> startEdge_;  // per vertex: the cavity edge that starts there
  std::vector<int> stack_, cavity_;
  std::vector<Edge> boundary_;
  int triangles_ = 0;
  int last_ = 0;  // a solid triangle made by the last insertion
  Random random_;
};

// The points of `tiny` (point numbers, 0-based) that lie within
// kDuplicateDistance of a lower-numbered one in x and in y, ascending.
std::vector<int> nearDuplicates(const real* x, const real* y, std::vector<int>& tiny) {
  auto byX = [&](int a, int b) {
    if (x[a] != x[b]) return x[a] < x[b];
    if (y[a] != y[b]) return y[a] < y[b];
    return a < b;
  };
  auto byY = [&](int a, int b) {
    if (y[a] != y[b]) return y[a] < y[b];
    return a < b;
  };
  std::sort(tiny.begin(), tiny.end(), byX);
  std::vector<int> dropped;
  // Runs of points that follow each other closer than the distance in x,
  // then within each run, in y; of each group the lowest number stays.
  for (size_t i = 0; i < tiny.size();) {
    size_t j = i + 1;
    while (j < tiny.size() && static_cast<double>(x[tiny[j]]) - x[tiny[j - 1]] < kDuplicateDistance) ++j;
    std::sort(tiny.begin() + static_cast<std::ptrdiff_t>(i), tiny.begin() + static_cast<std::ptrdiff_t>(j), byY);
    for (size_t g = i; g < j;) {
      size_t h = g + 1;
      int keep = tiny[g];
      while (h < j && static_cast<double>(y[tiny[h]]) - y[tiny[h - 1]] < kDuplicateDistance)
        keep = std::min(keep, tiny[h++]);
      for (size_t k = g; k < h; ++k)
        if (tiny[k] != keep) dropped.push_back(tiny[k]);
      g = h;
    }
    i = j;
  }
  std::sort(dropped.begin(), dropped.end());
  return dropped;
}

// Splits [begin, end) at its middle by coordinate C, ascending or descending.
template <int C, bool Up>
Vertex* medianSplit(Vertex* begin, Vertex* end) {
  Vertex* mid = begin + (end - begin) / 2;
  if (begin == end) return mid;
  std::nth_element(begin, mid, end,
                   [](const Vertex& a, const Vertex& b) { return Up ? a.xy[C] < b.xy[C] : a.xy[C] > b.xy[C]; });
  return mid;
}

// Orders the points along a Hilbert curve adapted to them: each block is
// halved at the median of one coordinate, each half at the median of the
// other, and the four quarters are visited in the curve's order.
template <int X, bool UpX, bool UpY>
void hilbertSort(Vertex* begin, Vertex* end) {
  constexpr int Y = 1 - X;
  if (end - begin <= 1) return;
  Vertex* m2 = medianSplit<X, UpX>(begin, end);
  Vertex* m1 = medianSplit<Y, UpY>(begin, m2);
  Vertex* m3 = medianSplit<Y, !UpY>(m2, end);
  hilbertSort<Y, UpY, UpX>(begin, m1);
  hilbertSort<X, UpX, UpY>(m1, m2);
  hilbertSort<X, UpX, UpY>(m2, m3);
  hilbertSort<Y, !UpY, !UpX>(m3, end);
}

// Position of the cell (x, y) along the Hilbert curve through a grid of
// 2^16 x 2^16 cells.
uint32_t hilbertIndex(uint32_t x, uint32_t y) {
  uint32_t d = 0;
  for (uint32_t s = 1u << 15; s > 0; s >>= 1) {
    const uint32_t rx = (x & s) ? 1 : 0;
    const uint32_t ry = (y & s) ? 1 : 0;
    d += s * s * ((3 * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) {
        x = ~x;  // only the lower bits are looked at from here on
        y = ~y;
      }
      std::swap(x, y);
    }
  }
  return d;
}

// Sorts keys (cell index above, position below) by their upper 32 bits,
// keeping the order of equal cells; tmp has the same size.
void radixSort(uint64_t* keys, uint64_t* tmp, size_t n) {
  constexpr int kDigitBits = 11;
  constexpr size_t kBuckets = size_t{1} << kDigitBits;
  uint64_t* from = keys;
  uint64_t* to = tmp;
  for (int shift = 32; shift < 64; shift += kDigitBits) {
    size_t count[kBuckets + 1] = {};
    for (size_t i = 0; i < n; ++i) ++count[((from[i] >> shift) & (kBuckets - 1)) + 1];
    for (size_t b = 1; b <= kBuckets; ++b) count[b] += count[b - 1];
    for (size_t i = 0; i < n; ++i) to[count[(from[i] >> shift) & (kBuckets - 1)]++] = from[i];
    std::swap(from, to);
  }
  if (from != keys) std::copy(from, from + n, keys);
}

// The order of insertion of verts[1..]: random rounds of growing size, each
// along a Hilbert curve, first through a fixed grid of cells, then within
// crowded cells by medians.
void insertionOrder(WorkArray<Vertex>& verts) {
  Vertex* const first = verts.data() + 1;
  const size_t n = verts.size() - 1;
  Random random;
  for (size_t i = n; i > 1; --i) std::swap(first[i - 1], first[random.below(i)]);

  double xmin = first[0].xy[0], xmax = xmin, ymin = first[0].xy[1], ymax = ymin;
  for (size_t i = 0; i < n; ++i) {
    xmin = std::min(xmin, first[i].xy[0]);
    xmax = std::max(xmax, first[i].xy[0]);
    ymin = std::min(ymin, first[i].xy[1]);
    ymax = std::max(ymax, first[i].xy[1]);
  }
  // Square cells, so that the curve keeps its locality on both axes.
  const double extent = std::max(xmax - xmin, ymax - ymin);
  const double scale = extent > 0 && std::isfinite(65535.0 / extent) ? 65535.0 / extent : 0;
  auto cell = [&](double v, double low) {
    const double c = (v - low) * scale;
    return c >= 65535.0 ? 65535u : c > 0 ? static_cast<uint32_t>(c) : 0u;
  };
  WorkArray<uint64_t> keys(n), tmp(n);
  for (size_t i = 0; i < n; ++i)
    keys[i] = static_cast<uint64_t>(hilbertIndex(cell(first[i].xy[0], xmin), cell(first[i].xy[1], ymin))) << 32 | i;

  // Rounds from the last (the largest) backwards; the one that ends at e
  // starts at roundStart(e).
  auto roundStart = [](size_t e) {
    const auto b = static_cast<size_t>(static_cast<double>(e) * kRoundRatio);
    return e - b >= kSmallestRound ? b : e > kSmallestRound ? e - kSmallestRound : 0;
  };
  size_t e = n;
  while (e > 0) {
    const size_t b = roundStart(e);
    if (e - b > 4096)
      radixSort(keys.data() + b, tmp.data() + b, e - b);
    else
      std::stable_sort(keys.data() + b, keys.data() + e, [](uint64_t p, uint64_t q) { return p >> 32 < q >> 32; });
    e = b;
  }
  {
    WorkArray<Vertex> sorted(verts.size());
    sorted[0] = verts[0];
    for (size_t i = 0; i < n; ++i) sorted[i + 1] = first[keys[i] & 0xFFFFFFFFu];
    verts.swap(sorted);
  }
  // Cells holding many points of one round: order those by medians.
  Vertex* const v = verts.data() + 1;
  e = n;
  while (e > 0) {
    const size_t b = roundStart(e);
    for (size_t i = b; i < e;) {
      size_t j = i + 1;
      while (j < e && keys[j] >> 32 == keys[i] >> 32) ++j;
      if (j - i > 8) hilbertSort<0, true, true>(v + i, v + j);
      i = j;
    }
    e = b;
  }
}

// Writes the triangles of the mesh as point numbers, each starting at its
// lowest number, sorted by their three numbers.
int storeTriangles(const Triangulator& tri, int n, int* i1, int* i2, int* i3) {
  auto rotated = [&](int t, int& a, int& b, int& c) {
    a = tri.number(t, 0);
    b = tri.number(t, 1);
    c = tri.number(t, 2);
    if (b < a && b < c) {
      std::swap(a, b);  // (b, c, a)
      std::swap(b, c);
    } else if (c < a && c < b) {
      std::swap(a, c);  // (c, a, b)
      std::swap(b, c);
    }
  };
  // Bucket the triangles by their first number, then sort each bucket.
  WorkArray<int> first(static_cast<size_t>(n) + 2, 0);
  for (int t = 0; t < tri.triangleCount(); ++t) {
    if (tri.isGhost(t)) continue;
    int a, b, c;
    rotated(t, a, b, c);
    ++first[a + 1];
  }
  for (int k = 1; k <= n + 1; ++k) first[k] += first[k - 1];
  const int count = first[n + 1];
  for (int t = 0; t < tri.triangleCount(); ++t) {
    if (tri.isGhost(t)) continue;
    int a, b, c;
    rotated(t, a, b, c);
    const int k = first[a]++;
    i1[k] = a;
    i2[k] = b;
    i3[k] = c;
  }
  // first[a] now is the end of bucket a, the start of bucket a + 1.
  std::vector<uint64_t> big;
  int lo = 0;
  for (int a = 1; a <= n; ++a) {
    const int hi = first[a];
    if (hi - lo > 16) {
      big.resize(static_cast<size_t>(hi - lo));
      for (int k = lo; k < hi; ++k) big[k - lo] = static_cast<uint64_t>(i2[k]) << 32 | static_cast<uint32_t>(i3[k]);
      std::sort(big.begin(), big.end());
      for (int k = lo; k < hi; ++k) {
        i2[k] = static_cast<int>(big[k - lo] >> 32);
        i3[k] = static_cast<int>(big[k - lo] & 0xFFFFFFFFu);
      }
    } else {
      for (int k = lo + 1; k < hi; ++k) {
        const int b = i2[k], c = i3[k];
        int j = k;
        for (; j > lo && (i2[j - 1] > b || (i2[j - 1] == b && i3[j - 1] > c)); --j) {
          i2[j] = i2[j - 1];
          i3[j] = i3[j - 1];
        }
        i2[j] = b;
        i3[j] = c;
      }
    }
    lo = hi;
  }
  return count;
}

DelaunayStatus triangulate(const real* x, const real* y, int n, int* i1, int* i2, int* i3, int& ntri) {
  // The points that take part: finite, and not a near duplicate of a
  // lower-numbered point (equal ones are left out while inserting).
  std::vector<int> tiny;
  double largest = 0;
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) continue;
    const double ax = std::fabs(static_cast<double>(x[k])), ay = std::fabs(static_cast<double>(y[k]));
    largest = std::max(largest, std::max(ax, ay));
    if (ax < kTinyCoordinate || ay < kTinyCoordinate) tiny.push_back(k);
  }
  std::vector<int> dropped;
  if (tiny.size() > 1) dropped = nearDuplicates(x, y, tiny);
  std::vector<int>().swap(tiny);

  // A power of two keeps the scaled coordinates exact.
  double factor = 1;
  if (largest > kLargestMagnitude || (largest > 0 && largest < kSmallestMagnitude))
    factor = std::ldexp(1.0, -std::ilogb(largest));

  WorkArray<Vertex> verts;
  verts.reserve(static_cast<size_t>(n) + 1);
  verts.push_back({{0, 0}, 0});  // the vertex at infinity
  size_t d = 0;
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) continue;
    if (d < dropped.size() && dropped[d] == k) {
      ++d;
      continue;
    }
    verts.push_back({{static_cast<double>(x[k]) * factor, static_cast<double>(y[k]) * factor}, k + 1});
  }
  const size_t m = verts.size() - 1;
  if (m < 2) return DelaunayStatus::tooFewPoints;

  insertionOrder(verts);

  // The first triangle: the first point, the next one elsewhere, and the
  // next one off their line, moved to the front (the points passed over
  // follow them).
  auto same = [&](size_t i, size_t j) { return verts[i].xy[0] == verts[j].xy[0] && verts[i].xy[1] == verts[j].xy[1]; };
  size_t b = 2;
  while (b <= m && same(b, 1)) ++b;
  if (b > m) return DelaunayStatus::tooFewPoints;
  size_t c = b + 1;
  while (c <= m && geom::orient2d(verts[1].xy, verts[b].xy, verts[c].xy) == 0) ++c;
  if (c > m) return DelaunayStatus::ok;  // all on one line: no triangle
  const auto at = [&](size_t i) { return verts.begin() + static_cast<std::ptrdiff_t>(i); };
  std::rotate(at(2), at(b), at(b + 1));
  std::rotate(at(3), at(c), at(c + 1));

  Triangulator tri(std::move(verts));
  for (int v = 4; v <= static_cast<int>(m); ++v) tri.insert(v);
  ntri = storeTriangles(tri, n, i1, i2, i3);
  return DelaunayStatus::ok;
}

}  // namespace

DelaunayStatus delaunayTriangulation(const real* x, const real* y, int n, int* i1, int* i2, int* i3, int& ntri) {
  ntri = 0;
  // Corner and neighbour indices of the mesh are ints: 3 per triangle, 2n.
  constexpr int kMostPoints = 300000000;
  if (n > kMostPoints) return DelaunayStatus::noMemory;
  try {
    return triangulate(x, y, n, i1, i2, i3, ntri);
  } catch (const std::bad_alloc&) {
    ntri = 0;
    return DelaunayStatus::noMemory;
  }
}

void TRIANG(real* x, real* y, int n, int* i1, int* i2, int* i3, int nmax, int& ntri) {
  ntri = 0;
  if (JQQLEV(0, 3, "TRIANG") != 0) return;
  if (n < 1) {
    WARNI1(2, n);
    return;
  }
  if (static_cast<long long>(nmax) < 2 * static_cast<long long>(n) + 1) {
    WARNIN(2);
    return;
  }
  switch (delaunayTriangulation(x, y, n, i1, i2, i3, ntri)) {
    case DelaunayStatus::ok:
      break;
    case DelaunayStatus::tooFewPoints:
      QQSERR("Cannot calculate circle - points are collinear");
      WARNIN(101);
      return;
    case DelaunayStatus::noMemory:
      WARNIN(53);
      return;
  }

  // The triangle that encloses the points, well clear of them.
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool any = false;
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) continue;
    if (!any) {
      xmin = xmax = x[k];
      ymin = ymax = y[k];
      any = true;
    }
    xmin = std::min<double>(xmin, x[k]);
    xmax = std::max<double>(xmax, x[k]);
    ymin = std::min<double>(ymin, y[k]);
    ymax = std::max<double>(ymax, y[k]);
  }
  const double xmid = (xmax + xmin) * 0.5, ymid = (ymax + ymin) * 0.5;
  const double d = 3 * std::max(ymax - ymin, xmax - xmin);
  x[n] = static_cast<real>(xmid - 0.866 * d);
  y[n] = static_cast<real>(ymid - 0.5 * d);
  x[n + 1] = static_cast<real>(xmid + 0.866 * d);
  y[n + 1] = static_cast<real>(ymid - 0.5 * d);
  x[n + 2] = static_cast<real>(xmid);
  y[n + 2] = static_cast<real>(ymid + d);
}

}  // namespace vel
