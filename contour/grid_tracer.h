// The tracer of contour lines on a grid matrix Z(N, M) (Z(i, j) at
// (X(i), Y(j)), i fastest). Every line is walked with its high side on the
// right (a value at the level counts as low); each cell is split at its
// centre into four triangles, so that saddles are resolved by the mean of
// the corners. The points go to a sink: the contour pen that draws them, or
// a point list.
#pragma once

#include <cmath>
#include <cstdint>

#include "contour/work_storage.h"
#include "control/types.h"

namespace vel {

// One bit per grid node: set when a line has crossed the edge from the low
// node (i - 1, j) to the high node (i, j), so that a closed line is started
// only once.
class VisitedEdgeMask {
 public:
  // Throws std::bad_alloc when there is no room.
  void reset(int n, int m) {
    rowLength_ = n;
    const size_t nodes = static_cast<size_t>(n) * static_cast<size_t>(m);
    words_.assign(nodes / 32 + 1, 0);
  }
  bool isSet(int i, int j) const {
    const size_t b = bit(i, j);
    return (words_[b / 32] >> (b % 32)) & 1u;
  }
  // Sets the bit and tells whether it was set already.
  bool testAndSet(int i, int j) {
    const size_t b = bit(i, j);
    uint32_t& w = words_[b / 32];
    const uint32_t mask = uint32_t{1} << (b % 32);
    const bool was = (w & mask) != 0;
    w |= mask;
    return was;
  }

 private:
  size_t bit(int i, int j) const {
    return static_cast<size_t>(i) + static_cast<size_t>(j - 1) * static_cast<size_t>(rowLength_);
  }
  int rowLength_ = 0;
  WorkArray<uint32_t> words_;
};

// A sink receives startLine() before the first point of each line and
// point(x1, y1, z1, x2, y2, z2) for each crossing, the first point being the
// high end of the segment crossed. A sink that has
// lineEnds(closed, lo0i, lo0j, hi0i, hi0j, loi, loj, hii, hij) learns, when a
// line ends, whether it closed and the low and high nodes of its first and
// last edges (both on the border for a line that did not close).
template <class Sink>
concept TracksLineEnds = requires(Sink& s) { s.lineEnds(true, 1, 1, 1, 1, 1, 1, 1, 1); };

template <class Sink>
void traceGridLevel(const real* x, int n, const real* y, int m, const real* z, real level, VisitedEdgeMask& mask,
                    Sink& sink) {
  if (n < 2 || m < 2) return;
  mask.reset(n, m);
  struct Node {
    int i, j;
  };
  auto zAt = [&](int i, int j) { return z[static_cast<size_t>(i - 1) + static_cast<size_t>(j - 1) * static_cast<size_t>(n)]; };
  auto high = [&](int i, int j) { return zAt(i, j) > level; };
  auto inside = [&](Node p) { return p.i >= 1 && p.i <= n && p.j >= 1 && p.j <= m; };
  static constexpr int kDi[9] = {0, 0, -1, 1, 1, -1, 1, 0, 0};
  static constexpr int kDj[9] = {-1, -1, 0, 0, 1, 0, 0, 1, 1};
  // A line crosses each cell edge at most twice, which bounds the walk.
  const long long maxSteps = 4LL * n * m + 8;

  auto follow = [&](const Node lo0, const Node hi0) {
    sink.startLine();
    auto ended = [&](bool closed, Node lo, Node hi) {
      if constexpr (TracksLineEnds<Sink>) sink.lineEnds(closed, lo0.i, lo0.j, hi0.i, hi0.j, lo.i, lo.j, hi.i, hi.j);
    };
    Node lo = lo0, hi = hi0;
    for (long long step = 0; step < maxSteps; ++step) {
      sink.point(x[hi.i - 1], y[hi.j - 1], zAt(hi.i, hi.j), x[lo.i - 1], y[lo.j - 1], zAt(lo.i, lo.j));
      if (hi.i - lo.i == 1 && hi.j == lo.j && mask.testAndSet(hi.i, hi.j)) return ended(true, lo, hi);
      const int k = 3 * (hi.i - lo.i) + (hi.j - lo.j) + 4;
      const Node p{lo.i + kDi[k], lo.j + kDj[k]};
      if (!inside(p)) return ended(false, lo, hi);
      const int k2 = 3 * (hi.i - p.i) + (hi.j - p.j) + 4;
      const Node q{p.i + kDi[k2], p.j + kDj[k2]};
      const real cx = (x[hi.i - 1] + x[p.i - 1]) / 2, cy = (y[hi.j - 1] + y[p.j - 1]) / 2;
      const real cz = (zAt(lo.i, lo.j) + zAt(hi.i, hi.j) + zAt(p.i, p.j) + zAt(q.i, q.j)) * static_cast<real>(0.25);
      auto toCentre = [&](Node a) { sink.point(x[a.i - 1], y[a.j - 1], zAt(a.i, a.j), cx, cy, cz); };
      auto fromCentre = [&](Node b) { sink.point(cx, cy, cz, x[b.i - 1], y[b.j - 1], zAt(b.i, b.j)); };
      if (cz > level) {
        fromCentre(lo);
        if (high(p.i, p.j)) {
          hi = p;
        } else {
          fromCentre(p);
          if (high(q.i, q.j)) {
            lo = p;
            hi = q;
          } else {
            fromCentre(q);
            lo = q;
          }
        }
      } else {
        toCentre(hi);
        if (!high(q.i, q.j)) {
          lo = q;
        } else {
          toCentre(q);
          if (high(p.i, p.j)) {
            toCentre(p);
            hi = p;
          } else {
            lo = p;
            hi = q;
          }
        }
      }
    }
    ended(false, lo, hi);
  };

  // Lines that end on the border, from the end where the value rises along
  // the border walked counter-clockwise; then the closed lines.
  for (int i = 2; i <= n; ++i)
    if (high(i, 1) && !high(i - 1, 1)) follow({i - 1, 1}, {i, 1});
  for (int j = 2; j <= m; ++j)
    if (high(n, j) && !high(n, j - 1)) follow({n, j - 1}, {n, j});
  for (int i = n - 1; i >= 1; --i)
    if (high(i, m) && !high(i + 1, m)) follow({i + 1, m}, {i, m});
  for (int j = m - 1; j >= 1; --j)
    if (high(1, j) && !high(1, j + 1)) follow({1, j + 1}, {1, j});
  for (int j = 2; j <= m - 1; ++j)
    for (int i = 2; i <= n; ++i)
      if (high(i, j) && !high(i - 1, j) && !mask.isSet(i, j)) follow({i - 1, j}, {i, j});
}

// The contour lines of one level of a grid matrix as point lists.
void CONPTS(real* x, int n, real* y, int m, real* z, real zlev, real* xpts, real* ypts, int maxpts, int* iray,
            int maxray, int& nlines);

}  // namespace vel
