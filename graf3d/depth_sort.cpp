#include "graf3d/depth_sort.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/level_hook.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw/triangle.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/lines3d.h"
#include "graf3d/shaded_surfaces.h"
#include "graf3d/zbuffer.h"

namespace vel {

namespace {

// The one buffer of the library. Vertices are kept as whole plot units in 32
// bits, so that points far off the page do not wrap. Every polygon has four
// vertex slots and its own vertex count, so that the triangles and the
// quadrilaterals of several surfaces can wait in it together.
constexpr std::size_t kSlots = 4;
// The outline of a polygon decided when the buffer is drawn: in the current
// colour at that time, when the surface mesh is on.
constexpr int kOutlineAtEnd = -2;

struct DepthSortBuffer {
  int ndcnt = 0;                  // vertices of the polygons stored now
  std::vector<std::int32_t> xs;   // vertex v of polygon p at p * kSlots + v
  std::vector<std::int32_t> ys;
  std::vector<real> keys;         // depth key of each polygon
  std::vector<int> colours;
  std::vector<signed char> sizes;  // vertices of each polygon
  std::vector<int> outlines;      // outline colour, -1 none, or kOutlineAtEnd
  std::vector<int> turns;         // number of each polygon within the call that stored it
  int callStart = 0;              // polygons stored before the current call
  std::vector<int> order;         // polygon numbers, keys ascending after the sort
  bool sorted = false;
  bool pending = false;           // kept after a surface, to be drawn later

  int count() const { return static_cast<int>(keys.size()); }
  void release() {
    // Swapping with empty vectors gives the memory back.
    std::vector<std::int32_t>().swap(xs);
    std::vector<std::int32_t>().swap(ys);
    std::vector<real>().swap(keys);
    std::vector<int>().swap(colours);
    std::vector<signed char>().swap(sizes);
    std::vector<int>().swap(outlines);
    std::vector<int>().swap(turns);
    std::vector<int>().swap(order);
    callStart = 0;
    ndcnt = 0;
    sorted = false;
    pending = false;
  }
};

DepthSortBuffer store;
int joiningCalls = 0;   // surface routines running that add to the buffer
bool drawing = false;   // the buffer is being drawn
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  store.release();
  joiningCalls = 0;
  drawing = false;
});

// Routines that leave the faces waiting: they draw nothing and change
// nothing of how the faces are drawn, which keep their own colours and
// outlines. The queries (GETRGB, GETLIT, ...) only read.
bool keepsFacesWaiting(std::string_view name) {
  static constexpr std::string_view kKeep[] = {"SETCLR", "COLOR",  "SETRGB", "HSVRGB", "RGBHSV", "SHDPAT",
                                               "SHDMOD", "SURMSH", "MSHCLR", "ZSCALE", "LIGHT",  "LITMOD",
                                               "LITOPT", "LITOP3", "LITPOS", "MATOPT", "MATOP3", "SETZPA"};
  for (std::string_view k : kKeep)
    if (name == k) return true;
  return name.substr(0, 3) == "GET";
}

// Before any other public routine runs, the faces kept waiting are drawn,
// and the z-buffer that smooth surfaces shared is closed.
void beforeLevelCheck(std::string_view name) {
  if (joiningCalls > 0 || drawing || keepsFacesWaiting(name)) return;
  if (store.pending) drawWaitingFaces();
  closeSurfacesZBuffer();
}

[[maybe_unused]] const bool hookSet = (setLevelCheckHook(beforeLevelCheck), true);

// Sorts the buffer and fills its polygons far to near, each outlined in its
// own outline colour; atEnd is the outline of those stored without one.
void drawStored(int atEnd) {
  int count = 0;
  QQSINI(2, 0, 0, count);
  QQSINI(3, 0, 0, count);
  QQSTRK();
  for (int k = 0; k < count && store.sorted; ++k) {
    const std::size_t p = static_cast<std::size_t>(store.order[static_cast<std::size_t>(count - 1 - k)]);
    const int nv = store.sizes[p];
    real x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};
    for (int v = 0; v < nv; ++v) {
      x[v] = static_cast<real>(store.xs[p * kSlots + static_cast<std::size_t>(v)]);
      y[v] = static_cast<real>(store.ys[p * kSlots + static_cast<std::size_t>(v)]);
    }
    const int colour = store.colours[p];
    const int outline = store.outlines[p] == kOutlineAtEnd ? atEnd : store.outlines[p];
    if (nv == 3) {
      QQFTRI(x, y, colour);
      if (outline != -1) {
        SETCLR(outline);
        STRTQQ(x[0], y[0]);
        CONNQQ(x[1], y[1]);
        CONNQQ(x[2], y[2]);
        CONNQQ(x[0], y[0]);
        QQSTRK();
      }
    } else {
      SETCLR(colour);
      DAREAF(x, y, 4);
      if (outline != -1) {
        SETCLR(outline);
        STRTQQ(x[0], y[0]);
        CONNQQ(x[1], y[1]);
        CONNQQ(x[2], y[2]);
        CONNQQ(x[3], y[3]);
        CONNQQ(x[0], y[0]);
      }
    }
  }
  QQSTRK();
  int none = 0;
  QQSINI(1, 0, 0, none);
}

// Hands work to the insertion pass below this size.
constexpr int kSmallPart = 12;

// Polygons of equal keys (the faces of one bar block) are drawn the last
// stored first, as their call stored them, whatever was stored before that
// call: so the calls of an axis system give one picture in any order.
void orderTies() {
  const std::size_t count = store.order.size();
  if (store.turns.size() != count) return;
  auto earlier = [](int a, int b) {
    return store.turns[static_cast<std::size_t>(a)] < store.turns[static_cast<std::size_t>(b)];
  };
  for (std::size_t lo = 0; lo < count;) {
    std::size_t hi = lo + 1;
    const real key = store.keys[static_cast<std::size_t>(store.order[lo])];
    while (hi < count && store.keys[static_cast<std::size_t>(store.order[hi])] == key) ++hi;
    // Drawn from the end of the order: the polygon stored last comes first.
    if (hi - lo > 1)
      std::sort(store.order.begin() + static_cast<std::ptrdiff_t>(lo),
                store.order.begin() + static_cast<std::ptrdiff_t>(hi), earlier);
    lo = hi;
  }
}

}  // namespace

void qquick(const real* keys, int* idx, int n) {
  if (n <= 1) return;
  // Pending parts. The part sorted next is never the larger half, so the
  // stack holds at most log2(n) pairs; a part that found it full would be
  // left to the insertion pass, which sorts everything in the end.
  struct Part {
    int lo, hi;
  };
  Part stack[64];
  int top = 0;
  int lo = 0, hi = n - 1;
  for (;;) {
    if (hi - lo < kSmallPart) {
      if (top == 0) break;
      --top;
      lo = stack[top].lo;
      hi = stack[top].hi;
      continue;
    }
    const int m = lo + (hi - lo) / 2;
    const real pivot = keys[idx[m]];
    int i = lo, j = hi;
    for (;;) {
      while (i < hi && keys[idx[i]] < pivot) ++i;
      while (j > lo && keys[idx[j]] > pivot) --j;
      if (i < j - 1) {
        std::swap(idx[i], idx[j]);
        ++i;
        --j;
        continue;
      }
      break;
    }
    Part lower, upper;
    if (j == i + 1) {
      std::swap(idx[i], idx[j]);
      lower = {lo, i};
      upper = {j, hi};
    } else if (j == i) {
      lower = {lo, i - 1};
      upper = {i + 1, hi};
    } else {
      lower = {lo, j};
      upper = {i, hi};
    }
    // Keys that do not compare (NaN) could stop a split from shrinking the
    // part; the insertion pass takes such a part.
    if ((lower.lo == lo && lower.hi == hi) || (upper.lo == lo && upper.hi == hi)) {
      lower = {lo, lo};
      upper = {hi, hi};
    }
    Part next = upper, pushed = lower;
    if (lower.hi < m) std::swap(next, pushed);
    if (top < 64) stack[top++] = pushed;
    lo = next.lo;
    hi = next.hi;
  }
  // The smallest key lies among the first entries: it becomes the sentinel of
  // the insertion pass.
  const int head = n < kSmallPart ? n : kSmallPart;
  int least = 0;
  for (int k = 1; k < head; ++k) {
    if (keys[idx[k]] < keys[idx[least]]) least = k;
  }
  std::swap(idx[0], idx[least]);
  for (int k = 1; k < n; ++k) {
    const int v = idx[k];
    const real key = keys[v];
    int p = k;
    while (p > 0 && keys[idx[p - 1]] > key) {
      idx[p] = idx[p - 1];
      --p;
    }
    idx[p] = v;
  }
}

void QQSINI(int op, int nvert, int n, int& iret) {
  iret = 0;
  switch (op) {
    case 0: {
      store.release();
      if (nvert < 3 || nvert > 4) {
        iret = 1;
        return;
      }
      const std::size_t polygons = n > 0 ? static_cast<std::size_t>(n) : 0;
      try {
        store.xs.reserve(polygons * kSlots);
        store.ys.reserve(polygons * kSlots);
        store.keys.reserve(polygons);
        store.colours.reserve(polygons);
        store.sizes.reserve(polygons);
        store.outlines.reserve(polygons);
        store.turns.reserve(polygons);
      } catch (const std::exception&) {
        store.release();
        iret = 1;
        return;
      }
      store.ndcnt = nvert;
      return;
    }
    case 1:
      store.release();
      return;
    case 2: {
      const int count = store.count();
      try {
        store.order.resize(static_cast<std::size_t>(count));
      } catch (const std::exception&) {
        WARNIN(53);
        store.release();
        return;
      }
      for (int i = 0; i < count; ++i) store.order[static_cast<std::size_t>(i)] = i;
      qquick(store.keys.data(), store.order.data(), count);
      orderTies();
      store.sorted = true;
      return;
    }
    case 3:
      iret = store.count();
      return;
    default:
      return;
  }
}

void QQSPUT(const real* xs, const real* ys, real zkey, int iclr, int& ierr) {
  ierr = 0;
  const int nv = store.ndcnt;
  if (nv == 0) {
    ierr = 1;
    return;
  }
  if (!std::isfinite(zkey)) return;
  std::int32_t px[4] = {0, 0, 0, 0}, py[4] = {0, 0, 0, 0};
  for (int v = 0; v < nv; ++v) {
    if (!std::isfinite(xs[v]) || !std::isfinite(ys[v])) return;
    px[v] = roundHalfUp(xs[v]);
    py[v] = roundHalfUp(ys[v]);
  }
  if (store.keys.size() >= static_cast<std::size_t>(2147483647)) {
    ierr = 1;
    return;
  }
  try {
    for (std::size_t v = 0; v < kSlots; ++v) {
      store.xs.push_back(px[v]);
      store.ys.push_back(py[v]);
    }
    store.sizes.push_back(static_cast<signed char>(nv));
    store.outlines.push_back(kOutlineAtEnd);
    store.turns.push_back(static_cast<int>(store.keys.size()) - store.callStart);
    store.colours.push_back(iclr);
    store.keys.push_back(zkey);
  } catch (const std::exception&) {
    // Keep the polygons stored so far consistent.
    const std::size_t count = store.keys.size();
    store.xs.resize(count * kSlots);
    store.ys.resize(count * kSlots);
    store.sizes.resize(count);
    store.outlines.resize(count);
    store.turns.resize(count);
    store.colours.resize(count);
    WARNIN(53);
    ierr = 1;
    return;
  }
  store.sorted = false;
}

void QQSGET(real* xs, real* ys, int k, int& iclr, int& ierr) {
  const int count = store.count();
  if (k < 0 || k >= count || !store.sorted) {
    ierr = 1;
    return;
  }
  ierr = 0;
  const std::size_t p = static_cast<std::size_t>(store.order[static_cast<std::size_t>(count - 1 - k)]);
  const int nv = store.sizes[p];
  for (int v = 0; v < nv; ++v) {
    xs[v] = static_cast<real>(store.xs[p * kSlots + static_cast<std::size_t>(v)]);
    ys[v] = static_cast<real>(store.ys[p * kSlots + static_cast<std::size_t>(v)]);
  }
  iclr = store.colours[p];
}

void DBFINI(int nvert, int nmax, int& ierr) {
  drawWaitingFaces();
  QQSINI(0, nvert, nmax, ierr);
  if (ierr == 1) WARNIN(53);
}

void QQDS3D(const real* x, const real* y, const real* z, int n, int iclr) {
  if (n < 3 || n > 5) return;
  const int nv = n == 5 ? 4 : n;
  // A polygon of another size than the buffer's would be read or stored past
  // its vertices.
  if (nv != store.ndcnt) return;
  const VelGlobal& g = VELGLB;
  real px[4], py[4];
  real depth = 0;
  for (int v = 0; v < nv; ++v) {
    if (n != 5 && g.clipMode3D == 0) {
      int ix = 0, iy = 0, iz = 0, nout = 0;
      CHKVL3(x[v], y[v], z[v], ix, iy, iz, nout);
      if (nout != 0) return;
    }
    real xs = 0, ys = 0, zs = 0, ws = 0;
    QQGSC3(x[v], y[v], z[v], xs, ys, zs, ws);
    if (n != 5 && g.clipMode3D == 1 && QQCSC3(xs, ys, zs, ws) != 0) return;
    px[v] = g.projectionCentreX + g.projectionRadius * xs / ws;
    py[v] = g.projectionCentreY - g.projectionRadius * ys / ws;
    depth += zs / ws;
  }
  const real key = n == 5 ? z[4] : (nv == 4 ? depth * static_cast<real>(0.25) : depth / 3);
  int ierr = 0;
  QQSPUT(px, py, key, iclr, ierr);  // a polygon the buffer cannot take is lost
}

void DBFFIN(int /*nvert*/) {
  drawStored(VELGLB.surfaceMeshMode != 0 ? VELGLB.currentColour : -1);
}

void openSharedDepthSort(int nvert, int nmax, int& ierr) {
  if (!store.pending || store.count() == 0) {
    DBFINI(nvert, nmax, ierr);
    return;
  }
  // The faces of the surfaces before wait in the buffer: the new ones join
  // them, of whatever size.
  ierr = 0;
  store.pending = false;
  store.ndcnt = nvert;
  store.callStart = store.count();
}

void keepDepthSorted(int outline) {
  if (store.ndcnt == 0) return;
  for (int& o : store.outlines)
    if (o == kOutlineAtEnd) o = outline;
  store.pending = true;
}

void drawWaitingFaces() {
  if (!store.pending || drawing) return;
  drawing = true;
  VelGlobal& g = VELGLB;
  const int savedColour = g.currentColour, savedPattern = g.currentPattern;
  SHDPAT(16);
  setSolidHatchDistance();
  SCLPAX(0);
  drawStored(-1);
  SCLPAX(1);
  SETCLR(savedColour);
  SHDPAT(savedPattern);
  drawing = false;
}

SharedDepthSortCall::SharedDepthSortCall(bool drawsAtOnce) {
  // Smooth surfaces draw at once, after what waits.
  if (drawsAtOnce) drawWaitingFaces();
  ++joiningCalls;
}

SharedDepthSortCall::~SharedDepthSortCall() { --joiningCalls; }

}  // namespace vel
