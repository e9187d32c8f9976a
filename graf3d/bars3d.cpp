#include "graf3d/bars3d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/colour_table.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/pattern.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/depth_sort.h"
#include "graf3d/lighting.h"
#include "graf3d/shaded_surfaces.h"
#include "graf3d/zbuffer.h"

namespace vel {

namespace {

constexpr long long kMaxSpherePatches = 1000000;

// Pairs of blocks compared for their order at most: beyond, the blocks
// left keep the order of their feet.
constexpr long long kMaxBlockPairs = 8000000;

real pow10(double e) { return static_cast<real>(std::pow(10.0, e)); }

// One bar as a solid block: its corners in user values, named so that the
// side faces at yA and xB and the cap at zCap are the ones its viewer sees.
struct Block {
  real xA, xB, yA, yB, z1, z2, zCap = 0;
  real lo[3], hi[3];  // the block in absolute coordinates
  real key;           // depth of its foot; larger is farther
  int colour;
  bool xFace = false, yFace = false, cap = false;

  // Chooses the faces that the eye e (absolute) sees: a face is seen when
  // the eye lies beyond its plane, on the side away from the block.
  void see(const real* e) {
    real a[3], b[3];
    POS3PT(xA, yA, z1, a[0], a[1], a[2]);
    POS3PT(xB, yB, z2, b[0], b[1], b[2]);
    for (int k = 0; k < 3; ++k) lo[k] = std::min(a[k], b[k]), hi[k] = std::max(a[k], b[k]);
    // x: the face at xB looks away from xA.
    const real sx = b[0] >= a[0] ? 1 : -1;
    if ((e[0] - a[0]) * sx < 0) std::swap(xA, xB);
    xFace = (e[0] - b[0]) * sx > 0 || (e[0] - a[0]) * sx < 0;
    // y: the face at yA looks away from yB.
    const real sy = a[1] <= b[1] ? 1 : -1;
    if ((e[1] - b[1]) * sy > 0) std::swap(yA, yB);
    yFace = (e[1] - a[1]) * sy < 0 || (e[1] - b[1]) * sy > 0;
    // The cap at whichever end the eye lies beyond; none from beside.
    const bool z2High = b[2] >= a[2];
    if (e[2] > hi[2]) {
      cap = true;
      zCap = z2High ? z2 : z1;
    } else if (e[2] < lo[2]) {
      cap = true;
      zCap = z2High ? z1 : z2;
    }
  }
};

// +1 when block p must be painted before block q (q may hide p, p cannot
// hide q), -1 for the other way, 0 when neither can hide the other. Two
// blocks apart along an axis have a plane between them; the one on the
// eye's side of it cannot be hidden by the other.
int paintOrder(const Block& p, const Block& q, const real* e) {
  int order = 0;
  for (int k = 0; k < 3; ++k) {
    int o;
    if (p.hi[k] <= q.lo[k]) {
      o = e[k] > p.hi[k] ? (e[k] >= q.lo[k] ? 1 : 0) : (e[k] < q.lo[k] ? -1 : 0);
    } else if (q.hi[k] <= p.lo[k]) {
      o = e[k] > q.hi[k] ? (e[k] >= p.lo[k] ? -1 : 0) : (e[k] < p.lo[k] ? 1 : 0);
    } else {
      continue;
    }
    // The eye between them, or planes that disagree: neither hides the other.
    if (o == 0 || (order != 0 && o != order)) return 0;
    order = o;
  }
  return order;
}

// Gives the blocks keys that paint every block before those that can hide
// it. The keys of their feet stay when they already do so; otherwise the
// blocks are ranked, each as far back as the blocks in front of it allow,
// and take the feet's keys in the order of their ranks.
void orderBlocks(std::vector<Block>& blocks, const real* e) {
  const std::size_t n = blocks.size();
  if (n < 2) return;
  try {
    // Only blocks whose pictures can meet need an order: the bounds of each
    // block's projected corners, unbounded when a corner is not in front.
    struct Bounds {
      double x0, x1, y0, y1;
    };
    std::vector<Bounds> bounds(n);
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
      const Block& b = blocks[i];
      Bounds r{inf, -inf, inf, -inf};
      for (int c = 0; c < 8; ++c) {
        real h[4];
        QQGSC3((c & 1) ? b.hi[0] : b.lo[0], (c & 2) ? b.hi[1] : b.lo[1], (c & 4) ? b.hi[2] : b.lo[2], h[0], h[1],
               h[2], h[3]);
        if (!(h[3] > 0)) {
          r = {-inf, inf, -inf, inf};
          break;
        }
        const double x = static_cast<double>(h[0]) / h[3], y = static_cast<double>(h[1]) / h[3];
        r = {std::min(r.x0, x), std::max(r.x1, x), std::min(r.y0, y), std::max(r.y1, y)};
      }
      bounds[i] = r;
    }
    std::vector<std::size_t> byLeft(n);
    for (std::size_t i = 0; i < n; ++i) byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t a, std::size_t b) { return bounds[a].x0 < bounds[b].x0; });
    std::vector<std::pair<std::uint32_t, std::uint32_t>> before;  // (earlier, later)
    bool keysHold = true;
    long long pairs = 0;
    for (std::size_t s = 0; s < n && pairs < kMaxBlockPairs; ++s) {
      const std::size_t i = byLeft[s];
      for (std::size_t t = s + 1; t < n && bounds[byLeft[t]].x0 <= bounds[i].x1 && pairs < kMaxBlockPairs; ++t) {
        ++pairs;
        const std::size_t j = byLeft[t];
        if (bounds[j].y0 > bounds[i].y1 || bounds[i].y0 > bounds[j].y1) continue;
        const int o = paintOrder(blocks[i], blocks[j], e);
        if (o == 0) continue;
        const std::size_t first = o > 0 ? i : j, last = o > 0 ? j : i;
        before.emplace_back(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
        if (!(blocks[first].key > blocks[last].key)) keysHold = false;
      }
    }
    if (keysHold) return;
    // Kahn's order, the farthest foot first among the blocks free to go; a
    // cycle (blocks that hide each other in turn) is broken at its
    // farthest block.
    std::vector<std::size_t> start(n + 1, 0), next(before.size());
    std::vector<int> waiting(n, 0);
    for (const auto& p : before) ++start[p.first + 1], ++waiting[p.second];
    for (std::size_t i = 0; i < n; ++i) start[i + 1] += start[i];
    {
      std::vector<std::size_t> fill(start.begin(), start.end() - 1);
      for (const auto& p : before) next[fill[p.first]++] = p.second;
    }
    auto farther = [&](std::size_t a, std::size_t b) { return blocks[a].key < blocks[b].key; };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(farther)> ready(farther);
    for (std::size_t i = 0; i < n; ++i)
      if (waiting[i] == 0) ready.push(i);
    std::vector<char> done(n, 0);
    std::vector<real> keys(n);
    // The blocks farthest first, for breaking cycles.
    std::vector<std::size_t> byKey(byLeft);
    std::sort(byKey.begin(), byKey.end(), [&](std::size_t a, std::size_t b) { return blocks[a].key > blocks[b].key; });
    std::size_t nextByKey = 0;
    std::size_t placed = 0;
    // The keys handed out in paint order are the feet's depths themselves,
    // farthest first, so that the blocks keep a true depth among the faces
    // of other surfaces; each is below the one before.
    std::vector<real> footKeys(n);
    for (std::size_t i = 0; i < n; ++i) footKeys[i] = blocks[byKey[i]].key;
    real previous = 0;
    while (placed < n) {
      std::size_t u = n;
      while (!ready.empty() && u == n) {
        u = ready.top();
        ready.pop();
        if (done[u]) u = n;
      }
      if (u == n) {
        while (done[byKey[nextByKey]]) ++nextByKey;
        u = byKey[nextByKey];
      }
      done[u] = 1;
      real key = footKeys[placed];
      if (placed > 0 && !(key < previous)) key = std::nextafter(previous, -std::numeric_limits<real>::infinity());
      keys[u] = previous = key;
      ++placed;
      for (std::size_t k = start[u]; k < start[u + 1]; ++k) {
        const std::size_t v = next[k];
        if (!done[v] && --waiting[v] == 0) ready.push(v);
      }
    }
    for (std::size_t i = 0; i < n; ++i) blocks[i].key = keys[i];
  } catch (const std::exception&) {
    // Short of memory: the blocks keep the order of their feet.
  }
}

}  // namespace

void BARS3D(real* xray, real* yray, real* z1ray, real* z2ray, real* xwray,
            real* ywray, int* icray, int n) {
  // The blocks join the faces of the other flat surfaces of the axis system.
  SharedDepthSortCall shared(false);
  if (JQQLEV(3, 3, "BARS3D") != 0) return;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return;
  }
  if (n < 1) {
    WARNIN(2);
    return;
  }
  if (JQQLGX(xray, n, 1) != 0 || JQQLGX(yray, n, 2) != 0 || JQQLGX(z1ray, n, 3) != 0 || JQQLGX(z2ray, n, 3) != 0)
    return;
  CHKSC3(xray, yray, z1ray, n);
  CHKSC3(xray, yray, z2ray, n);
  VelGlobal& g = VELGLB;
  const int savedColour = g.currentColour, savedPattern = g.currentPattern;
  std::vector<Block> blocks;
  try {
    blocks.reserve(static_cast<std::size_t>(n));
  } catch (const std::exception&) {
    WARNIN(53);
    return;
  }
  int ierr = 0;
  openSharedDepthSort(4, static_cast<int>(std::min<long long>(3LL * n, 3000000)), ierr);
  if (ierr != 0) return;
  SHDPAT(16);
  SCLPAX(0);
  setSolidHatchDistance();
  g.legendPatternOn = 1;

  // One legend entry per colour, in the order the colours first appear.
  auto colourOf = [&](int i) { return icray[i] == -1 ? savedColour : icray[i]; };
  for (int i = 0, entries = 0; i < n; ++i) {
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j) seen = icray[j] == icray[i];
    if (seen) continue;
    SETCLR(colourOf(i));
    SLEGND(++entries);
  }
  SETCLR(savedColour);

  const real ex = g.viewpoint[0], ey = g.viewpoint[1];
  const int quadrant = ex >= 0 ? (ey < 0 ? 1 : 2) : (ey >= 0 ? 3 : 4);
  real sign[3];
  for (int k = 0; k < 3; ++k) sign[k] = scale3DStart(k) > scale3DEnd(k) ? -1 : 1;
  const bool logX = g.scalingModes[0] == 1, logY = g.scalingModes[1] == 1;
  const real zKey = g.scalingModes[2] == 1 ? pow10(scale3DStart(2)) : scale3DStart(2);
  const real* lo = g.check3DMinima;
  const real* hi = g.check3DMaxima;
  auto limit = [&](real v, int k) { return std::clamp(v, lo[k], hi[k]); };

  for (int i = 0; i < n; ++i) {
    if (!(xray[i] >= lo[0] && xray[i] <= hi[0] && yray[i] >= lo[1] && yray[i] <= hi[1])) continue;
    const real z1 = limit(z1ray[i], 2), z2 = limit(z2ray[i], 2);
    const real X = logX ? static_cast<real>(std::log10(xray[i])) : xray[i];
    const real Y = logY ? static_cast<real>(std::log10(yray[i])) : yray[i];
    const real dx = static_cast<real>(0.5) * std::fabs(xwray[i]) * sign[0];
    const real dy = static_cast<real>(0.5) * std::fabs(ywray[i]) * sign[1];
    Block b{};
    switch (quadrant) {
      case 1: b.xA = X - dx, b.xB = X + dx, b.yA = Y - dy, b.yB = Y + dy; break;
      case 2: b.xA = X - dx, b.xB = X + dx, b.yA = Y + dy, b.yB = Y - dy; break;
      case 3: b.xA = X + dx, b.xB = X - dx, b.yA = Y + dy, b.yB = Y - dy; break;
      default: b.xA = X + dx, b.xB = X - dx, b.yA = Y - dy, b.yB = Y + dy; break;
    }
    if (logX) b.xA = pow10(b.xA), b.xB = pow10(b.xB);
    if (logY) b.yA = pow10(b.yA), b.yB = pow10(b.yB);
    b.xA = limit(b.xA, 0), b.xB = limit(b.xB, 0), b.yA = limit(b.yA, 1), b.yB = limit(b.yB, 1);
    b.z1 = z1;
    b.z2 = z2;
    b.colour = colourOf(i);
    real h[4], a[3];
    POS3PT(xray[i], yray[i], zKey, a[0], a[1], a[2]);
    QQGSC3(a[0], a[1], a[2], h[0], h[1], h[2], h[3]);
    b.key = h[2] / h[3];
    b.see(g.viewpoint);
    blocks.push_back(b);
  }
  orderBlocks(blocks, g.viewpoint);
  for (const Block& b : blocks) {
    const real xA = b.xA, xB = b.xB, yA = b.yA, yB = b.yB, z1 = b.z1, z2 = b.z2, zc = b.zCap;
    const real faces[3][4][3] = {{{xA, yA, z1}, {xB, yA, z1}, {xB, yA, z2}, {xA, yA, z2}},
                                 {{xB, yA, z1}, {xB, yB, z1}, {xB, yB, z2}, {xB, yA, z2}},
                                 {{xA, yA, zc}, {xB, yA, zc}, {xB, yB, zc}, {xA, yB, zc}}};
    const bool shown[3] = {b.yFace, b.xFace, b.cap};
    for (int f = 0; f < 3; ++f) {
      if (!shown[f]) continue;
      real px[5], py[5], pz[5];
      for (int v = 0; v < 4; ++v) POS3PT(faces[f][v][0], faces[f][v][1], faces[f][v][2], px[v], py[v], pz[v]);
      px[4] = py[4] = 0;
      pz[4] = b.key;
      QQDS3D(px, py, pz, 5, b.colour);
    }
  }
  // Every face is outlined, in the border colour or the foreground.
  if (g.barBorderColour == -1)
    COLOR("FORE");
  else
    SETCLR(g.barBorderColour);
  keepDepthSorted(g.currentColour);
  SCLPAX(1);
  SETCLR(savedColour);
  SHDPAT(savedPattern);
}

void SPHE3D(real xm, real ym, real zm, real r, int n, int m) {
  SharedDepthSortCall shared(VELGLB.surfaceShadingMode == 1);
  if (!shadeAllowed("SPHE3D")) return;
  VelGlobal& g = VELGLB;
  // Steps that never reach the end, or more patches than a picture can
  // show (a call that would not end in reasonable time).
  if (n < 1 || m < 1 || static_cast<long long>(n) * m > kMaxSpherePatches) {
    WARNIN(2);
    return;
  }
  if (g.surfaceShadingMode == 1 && (zBufferOn() != 1 || zBufferHeldBySurfaces())) {
    QQSERR("No initialization of z-buffer");
    WARNIN(101);
    return;
  }
  ShadeFrame f;
  f.save();
  const double pi = g.pi;
  const double dt = 2 * pi / n, dp = pi / m;
  // Smooth spheres draw into the application's z-buffer, never their own.
  if (!f.open(4, (static_cast<long long>(n) + 1) * (static_cast<long long>(m) + 1))) return;
  const bool only = f.meshMode == 2;
  const bool lit = g.lightingOn == 1 && !only;
  const int fill = only ? f.backgroundFill() : f.savedColour;
  real centre[3];
  POS3PT(xm, ym, zm, centre[0], centre[1], centre[2]);
  auto corner = [&](double phi, double theta, real* a) {
    POS3PT(static_cast<real>(xm + r * std::cos(phi) * std::cos(theta)),
           static_cast<real>(ym + r * std::cos(phi) * std::sin(theta)), static_cast<real>(zm + r * std::sin(phi)),
           a[0], a[1], a[2]);
  };
  for (int ip = 0; ip < m; ++ip) {
    const double phi = -pi / 2 + ip * dp;
    for (int it = 0; it < n; ++it) {
      const double theta = it * dt;
      real c[4][3];
      corner(phi, theta, c[0]);
      corner(phi + dp, theta, c[1]);
      corner(phi + dp, theta + dt, c[2]);
      corner(phi, theta + dt, c[3]);
      int k[4] = {fill, fill, fill, fill};
      int flat = fill;
      if (lit) {
        real mean[3] = {0, 0, 0};
        real face[3];
        quadNormal(c, face);
        for (int v = 0; v < 4; ++v) {
          real nrm[3] = {c[v][0] - centre[0], c[v][1] - centre[1], c[v][2] - centre[2]};
          normalise(nrm, 1e-30);
          // From inside, the sphere is seen, and lit, from within.
          turnToViewer(c[v], face, nrm);
          real rgb[3];
          QQGLIT(c[v][0], c[v][1], c[v][2], nrm[0], nrm[1], nrm[2], rgb[0], rgb[1], rgb[2]);
          k[v] = litColour(rgb[0], rgb[1], rgb[2]);
          for (int q = 0; q < 3; ++q) mean[q] += rgb[q] / 4;
        }
        flat = litColour(mean[0], mean[1], mean[2]);
      }
      f.cell(c, flat, k);
    }
  }
  f.finish();
}

}  // namespace vel
