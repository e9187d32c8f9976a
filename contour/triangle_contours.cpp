#include "contour/triangle_contours.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "contour/contour_label_pen.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/polyline.h"
#include "text/text_settings.h"

namespace vel {

namespace {

// The Fortran-77 builds keep the chaining store in fixed arrays.
constexpr size_t kFortran77Segments = 10000;

// a - t (a - b) for t in 0..1; halves are taken where the difference of two
// finite values would overflow, so the point stays between them.
inline real between(real a, real b, real t) {
  const real d = a - b;
  if (std::isfinite(d)) return a - t * d;
  const real half = static_cast<real>(0.5);
  return 2 * (half * a - t * (half * a - half * b));
}

}  // namespace

void levelCrossing(real xa, real ya, real za, real xb, real yb, real zb, real zlev, real& px, real& py) {
  // Always from the lower end: the two triangles that share an edge, and
  // the filled bands beside them, get the very same point.
  if (zb < za) {
    std::swap(xa, xb);
    std::swap(ya, yb);
    std::swap(za, zb);
  }
  const real half = static_cast<real>(0.5);
  real num = za - zlev, den = za - zb;
  if (!std::isfinite(num) || !std::isfinite(den)) {
    num = half * za - half * zlev;
    den = half * za - half * zb;
  }
  const real t = num / den;
  px = between(xa, xb, t);
  py = between(ya, yb, t);
}

void cutTriangles(const real* x, const real* y, const real* z, int n, const int* i1, const int* i2, const int* i3,
                  int ntri, real zlev, TriangleCut& cut, const std::function<void(const LevelSegment&)>& visit) {
  cut.badVertex = false;
  cut.firstBadVertex = 0;
  for (int k = 0; k < ntri; ++k) {
    const int v[3] = {i1[k], i2[k], i3[k]};
    bool bad = false;
    for (int c : v) {
      if (c < 1 || c > n) {
        if (!cut.badVertex) cut.firstBadVertex = c;
        cut.badVertex = true;
        bad = true;
        break;
      }
    }
    if (bad) continue;
    // A triangle with a value that is not a finite number has no line: the
    // three classes below then cover its vertices exactly once.
    for (int c : v)
      if (!std::isfinite(x[c - 1]) || !std::isfinite(y[c - 1]) || !std::isfinite(z[c - 1])) bad = true;
    if (bad) continue;
    // Below, above and at the level, each in the triangle's vertex order
    // (0-based point indices).
    int below[3], above[3], at[3];
    int nb = 0, na = 0, ne = 0;
    for (int c : v) {
      const real zc = z[c - 1];
      if (zc < zlev)
        below[nb++] = c - 1;
      else if (zc > zlev)
        above[na++] = c - 1;
      else
        at[ne++] = c - 1;
    }
    LevelSegment s;
    s.bothAtVertices = false;
    auto edgeEnd = [&](int end, int from, int to) {
      levelCrossing(x[from], y[from], z[from], x[to], y[to], z[to], zlev, s.x[end], s.y[end]);
      s.key[end][0] = from + 1;
      s.key[end][1] = to + 1;
    };
    auto vertexEnd = [&](int end, int vtx) {
      s.x[end] = x[vtx];
      s.y[end] = y[vtx];
      s.key[end][0] = s.key[end][1] = vtx + 1;
    };
    if (ne == 2) {
      vertexEnd(0, at[0]);
      vertexEnd(1, at[1]);
      s.bothAtVertices = true;
    } else if (na == 2 && nb == 1) {
      edgeEnd(0, below[0], above[0]);
      edgeEnd(1, below[0], above[1]);
    } else if (na == 1 && nb == 2) {
      edgeEnd(0, above[0], below[0]);
      edgeEnd(1, above[0], below[1]);
    } else if (na == 1 && nb == 1 && ne == 1) {
      vertexEnd(0, at[0]);
      edgeEnd(1, above[0], below[0]);
    } else {
      continue;
    }
    if (visit)
      visit(s);
    else
      cut.segments.push_back(s);
  }
}

namespace {

// One end of a segment in the key index: the edge key (smaller number
// first), the segment and which end.
struct KeyedEnd {
  int lo, hi;
  uint32_t seg;
  uint32_t end;
  bool operator<(const KeyedEnd& o) const {
    if (lo != o.lo) return lo < o.lo;
    if (hi != o.hi) return hi < o.hi;
    if (seg != o.seg) return seg < o.seg;
    return end < o.end;
  }
};

}  // namespace

void chainSegments(const WorkArray<LevelSegment>& segments,
                   const std::function<void(const real* x, const real* y, int count)>& line) {
  const size_t count = segments.size();
  if (count == 0) return;
  WorkArray<uint8_t> used(count, 0);

  // Segments that join the same two vertices (an edge at the level that two
  // triangles share) count once: the first in store order stays.
  {
    std::vector<std::pair<std::pair<int, int>, uint32_t>> pairs;
    for (size_t i = 0; i < count; ++i) {
      const LevelSegment& s = segments[i];
      if (!s.bothAtVertices) continue;
      const int a = s.key[0][0], b = s.key[1][0];
      pairs.push_back({{std::min(a, b), std::max(a, b)}, static_cast<uint32_t>(i)});
    }
    std::sort(pairs.begin(), pairs.end());
    for (size_t i = 1; i < pairs.size(); ++i)
      if (pairs[i].first == pairs[i - 1].first) used[pairs[i].second] = 1;
  }

  // The ends grouped by key, each group in store order with the first end
  // of a segment before its second; every end knows its group.
  WorkArray<KeyedEnd> ends(2 * count);
  for (size_t i = 0; i < count; ++i)
    for (uint32_t e = 0; e < 2; ++e) {
      const int* k = segments[i].key[e];
      ends[2 * i + e] = {std::min(k[0], k[1]), std::max(k[0], k[1]), static_cast<uint32_t>(i), e};
    }
  std::sort(ends.begin(), ends.end());
  WorkArray<uint32_t> groupOfEnd(2 * count);  // end 2i+e -> first index of its group in `ends`
  WorkArray<uint32_t> groupEnd(2 * count);    // first index -> one past the group's last
  WorkArray<uint32_t> groupHead(2 * count);   // first index -> first entry that may be unused
  for (size_t g = 0; g < ends.size();) {
    size_t h = g + 1;
    while (h < ends.size() && ends[h].lo == ends[g].lo && ends[h].hi == ends[g].hi) ++h;
    for (size_t k = g; k < h; ++k) groupOfEnd[2 * ends[k].seg + ends[k].end] = static_cast<uint32_t>(g);
    groupEnd[g] = static_cast<uint32_t>(h);
    groupHead[g] = static_cast<uint32_t>(g);
    g = h;
  }

  // The lowest unused segment with an end of the current key (its first end
  // winning within one segment); returns false when there is none.
  auto next = [&](uint32_t group, uint32_t& seg, uint32_t& end) {
    uint32_t& head = groupHead[group];
    while (head < groupEnd[group] && used[ends[head].seg]) ++head;
    if (head >= groupEnd[group]) return false;
    seg = ends[head].seg;
    end = ends[head].end;
    return true;
  };

  WorkArray<real> px, py;
  px.reserve(64);
  py.reserve(64);
  size_t seed = 0;
  for (;;) {
    while (seed < count && used[seed]) ++seed;
    if (seed >= count) break;
    used[seed] = 1;
    px.clear();
    py.clear();
    px.push_back(segments[seed].x[1]);
    py.push_back(segments[seed].y[1]);
    uint32_t group = groupOfEnd[2 * seed + 1];
    for (int direction = 0; direction < 2; ++direction) {
      uint32_t seg, end;
      while (next(group, seg, end)) {
        used[seg] = 1;
        const uint32_t other = 1 - end;
        px.push_back(segments[seg].x[other]);
        py.push_back(segments[seg].y[other]);
        group = groupOfEnd[2 * seg + other];
      }
      if (direction == 0) {
        std::reverse(px.begin(), px.end());
        std::reverse(py.begin(), py.end());
        px.push_back(segments[seed].x[0]);
        py.push_back(segments[seed].y[0]);
        group = groupOfEnd[2 * seed];
      }
    }
    if (px.size() >= 2) line(px.data(), py.data(), static_cast<int>(px.size()));
  }
}

void drawContourPolyline(const real* x, const real* y, int n, real zlev) { CONTU0(x, y, n, zlev); }

void registerContourLegendEntry(int n) { SLEGND(n); }

namespace {

int contourPasses() {
  const int passes = truncInt(static_cast<real>(VELGLB.curveThickness) * VELGLB.unitFactor + static_cast<real>(0.5));
  return passes < 1 ? 1 : passes;
}

// Pass k (1-based) of a thick line: the label mode of the later passes and
// the sideways offset 0, +1, -1, +2, ...
void startPass(int k, int labelMode) {
  if (k > 1 && labelMode == 1) VELGLB.contourLabelMode = 3;
  const int s = k % 2 == 0 ? k / 2 : -(k / 2);
  VELGLB.parallelOffset = static_cast<real>(s) / VELGLB.unitFactor;
}

}  // namespace

void CONCRV(real* x, real* y, int n, real zlev) {
  if (JQQLEV(2, 3, "CONCRV") != 0) return;
  if (n > 0 && JQQLOG(x, y, n) != 0) return;
  const int markerIncrement = VELGLB.markerIncrement;
  VELGLB.markerIncrement = 0;
  VELGLB.contourPolygonOn = 0;
  VELGLB.legendPatternOn = 0;
  ++VELGLB.contourLineCount;
  registerContourLegendEntry(VELGLB.contourLineCount);
  const int labelMode = VELGLB.contourLabelMode;
  const int passes = contourPasses();
  SCLPAX(0);
  for (int k = 1; k <= passes; ++k) {
    startPass(k, labelMode);
    if (n > 0) drawContourPolyline(x, y, n, zlev);
  }
  VELGLB.parallelOffset = 0;
  SCLPAX(1);
  VELGLB.contourLabelMode = labelMode;
  ANGLE(0);
  VELGLB.markerIncrement = markerIncrement;
}

void CONTRI(real* x, real* y, real* z, int n, int* i1, int* i2, int* i3, int ntri,
            real zlev) {
  if (JQQLEV(2, 3, "CONTRI") != 0) return;
  const int markerIncrement = VELGLB.markerIncrement;
  VELGLB.markerIncrement = 0;
  VELGLB.contourPolygonOn = 0;
  VELGLB.legendPatternOn = 0;
  ++VELGLB.contourLineCount;
  registerContourLegendEntry(VELGLB.contourLineCount);
  const int labelMode = VELGLB.contourLabelMode;
  const int passes = contourPasses();
  const bool chaining = labelMode != 0 || passes != 1 || VELGLB.dashCount != 1;
  SCLPAX(0);
  TriangleCut cut;
  bool noMemory = false;
  if (!chaining) {
    // Each piece is drawn as it is found; an edge at the level that two
    // triangles share is drawn twice.
    cutTriangles(x, y, z, n, i1, i2, i3, ntri, zlev, cut, [](const LevelSegment& s) {
      real xp, yp;
      QQPOS2(s.x[0], s.y[0], xp, yp);
      STRTQQ(xp, yp);
      QQPOS2(s.x[1], s.y[1], xp, yp);
      CONNQQ(xp, yp);
    });
  } else {
    try {
      cutTriangles(x, y, z, n, i1, i2, i3, ntri, zlev, cut);
      if (kFortran77 && cut.segments.size() > kFortran77Segments) {
        cut.segments.resize(kFortran77Segments);
        noMemory = true;
      }
      chainSegments(cut.segments, [&](const real* px, const real* py, int count) {
        for (int k = 1; k <= passes; ++k) {
          startPass(k, labelMode);
          drawContourPolyline(px, py, count, zlev);
        }
        VELGLB.contourLabelMode = labelMode;
      });
    } catch (const std::bad_alloc&) {
      noMemory = true;
    }
    VELGLB.parallelOffset = 0;
    ANGLE(0);
  }
  SCLPAX(1);
  VELGLB.contourLabelMode = labelMode;
  VELGLB.markerIncrement = markerIncrement;
  if (cut.badVertex) WARNI1(2, cut.firstBadVertex);
  if (noMemory) WARNIN(53);
}

void TRIPTS(real* x, real* y, real* z, int n, int* i1, int* i2, int* i3, int ntri,
            real zlev, real* xpts, real* ypts, int maxpts, int* iray, int maxray, int& nlines) {
  nlines = 0;
  if (JQQLEV(0, 3, "TRIPTS") != 0) return;
  TriangleCut cut;
  bool noMemory = false;
  bool pointsDropped = false, linesDropped = false;
  int stored = 0;
  try {
    cutTriangles(x, y, z, n, i1, i2, i3, ntri, zlev, cut);
    if (kFortran77 && cut.segments.size() > kFortran77Segments) {
      cut.segments.resize(kFortran77Segments);
      noMemory = true;
    }
    chainSegments(cut.segments, [&](const real* px, const real* py, int count) {
      int kept = 0;
      for (int k = 0; k < count; ++k) {
        if (stored >= maxpts) {
          pointsDropped = true;
          break;
        }
        xpts[stored] = px[k];
        ypts[stored] = py[k];
        ++stored;
        ++kept;
      }
      // The count is what was stored, so that a caller walking the points
      // by the counts stays inside them.
      if (nlines < maxray) {
        iray[nlines++] = kept;
      } else {
        linesDropped = true;
      }
    });
  } catch (const std::bad_alloc&) {
    noMemory = true;
  }
  if (pointsDropped) {
    QQSERR("Overflow - Too many contour points");
    WARNIN(101);
  }
  if (linesDropped) {
    QQSERR("Overflow - Too many contour lines");
    WARNIN(101);
  }
  if (cut.badVertex) WARNI1(2, cut.firstBadVertex);
  if (noMemory) WARNIN(53);
}

}  // namespace vel
