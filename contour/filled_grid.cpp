#include "contour/filled_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <numbers>
#include <optional>
#include <vector>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "contour/contour_label_pen.h"
#include "contour/curved_cells.h"
#include "contour/filled_regions.h"
#include "contour/grid_contours.h"
#include "contour/grid_tracer.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "maps/map_paths.h"
#include "output/device_box.h"

namespace vel {

namespace {

// Sub-cells per cell side at most: cells up to 10000 plot units are split
// exactly, larger ones (far beyond any page) no finer.
constexpr int kMostSubCells = 2000;

// The lines between the sub-cells of a cell on polar axes, kept from one
// cell to the next.
std::vector<real> subLinesX, subLinesY;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  std::vector<real>().swap(subLinesX);
  std::vector<real>().swap(subLinesY);
});

// A cell, or a part of one, under a map projection: a quadrilateral,
// outlined and filled, or collected into the area of its colour, which
// needs no outline to cover the seams to its neighbours.
void fillQuadrilateral(real* px, real* py, int colour) {
  if (collectFill(px, py, 4, colour)) return;
  changeColour(colour);
  AREALX(px, py, 4);
  DAREAF(px, py, 4);
}

// Whether the sides of the cells run straight between their projected
// corners, with every point on a side placed on that line: the cells are
// collected into areas under a map projection. A whole cell is the
// quadrilateral of its corners, while a side's points projected one by one
// lie on the curve the side becomes: a cell cut into sub-cells, or at a
// crossing, would leave slivers of the background between it and its
// neighbour. Where each piece is filled alone, its corners are projected.
bool straightSides() { return VELGLB.projectionCode >= 10 && collectingFills(); }

// Where level l crosses from b to a: b - t (b - a), at b when the values
// are about equal.
real crossingFraction(real za, real zb, real l) {
  const real dz = zb - za;
  return std::fabs(dz) < VELGLB.epsilon ? 1 : (zb - l) / dz;
}

// The crossing of level l on the segment from A to B in user coordinates,
// interpolated from B.
void userCrossing(real xa, real ya, real za, real xb, real yb, real zb, real l, real& ux, real& uy) {
  const real t = crossingFraction(za, zb, l);
  ux = xb - t * (xb - xa);
  uy = yb - t * (yb - ya);
}

}  // namespace

void fillBandPiece(real* x, real* y, int n, int colour) {
  if (colour == -1 || n < 3) return;
  if (collectFill(x, y, n, colour)) return;
  changeColour(colour);
  DAREAF(x, y, n);
}

void QQCNT0(real x1, real y1, real x2, real y2, int colour) {
  if (curvedCells()) {
    // On polar axes the rectangle is a sector of a ring.
    const real x[2] = {x1, x2};
    fillCurvedRun(x, 2, y1, y2, colour);
    return;
  }
  real ax, ay, bx, by;
  QQPOS2(x1, y1, ax, ay);
  QQPOS2(x2, y2, bx, by);
  if (VELGLB.projectionCode >= 10) {
    // Under a map projection the cell is a quadrilateral.
    real px[4], py[4];
    px[0] = ax;
    py[0] = ay;
    QQPOS2(x2, y1, px[1], py[1]);
    px[2] = bx;
    py[2] = by;
    QQPOS2(x1, y2, px[3], py[3]);
    fillQuadrilateral(px, py, colour);
    return;
  }
  const real left = std::min(ax, bx), top = std::min(ay, by), right = std::max(ax, bx), bottom = std::max(ay, by);
  if (collectBox(left, top, right, bottom, colour)) return;
  DBOX(left, top, right, bottom, colour);
}

void QQGPKT(real xa, real ya, real za, real xb, real yb, real zb, real l, real& xp, real& yp) {
  real ux, uy;
  userCrossing(xa, ya, za, xb, yb, zb, l, ux, uy);
  QQPOS2(ux, uy, xp, yp);
}

namespace {

struct CellPoint {
  real x, y, z;
  int i = 0, j = 0;  // the grid node, 1-based; 0 for the centre of a cell
};

// Whether the crossing on the edge from a to b is computed from b's side:
// the two cells beside an edge take its crossing from the same node first,
// so that both write the same point and no sliver opens between them.
bool fromOtherEnd(const CellPoint& a, const CellPoint& b) { return a.j != b.j ? a.j > b.j : a.i > b.i; }

// Fills the lower and the upper part of a two-band cell whose corners p[0..3]
// run round the cell from a rising pair (p[0] in band bl, p[1] above level l).
void QQCNT3(const CellPoint* p, int bl, const SortedLevels& sorted, real l, bool centreLow) {
  const CellPoint c{(p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4,
                    (p[0].z + p[1].z + p[2].z + p[3].z) / 4};
  const bool low3 = p[2].z <= l, low4 = p[3].z <= l;
  // Point codes: 1..4 the corners, 10 * a + b the crossing X(Pa, Pb), 5 the centre.
  struct Poly {
    int n;
    int v[8];
  };
  struct Row {
    Poly lower[2], upper[2];
  };
  constexpr int C = 5;
  static constexpr Row kRows[8] = {
      // centre low: P3 low/P4 low, low/high, high/low, high/high
      {{{6, {1, 12, 2 * 10 + C, 23, 3, 4}}, {0, {}}}, {{4, {2, 12, 2 * 10 + C, 23}}, {0, {}}}},
      {{{8, {1, 12, 2 * 10 + C, 23, 3, 34, 4 * 10 + C, 14}}, {0, {}}},
       {{4, {2, 12, 2 * 10 + C, 23}}, {4, {4, 34, 4 * 10 + C, 14}}}},
      {{{6, {1, 12, 2 * 10 + C, 3 * 10 + C, 34, 4}}, {0, {}}}, {{6, {2, 12, 2 * 10 + C, 3 * 10 + C, 34, 3}}, {0, {}}}},
      {{{5, {1, 12, 2 * 10 + C, 3 * 10 + C, 41}}, {0, {}}}, {{7, {2, 12, 2 * 10 + C, 3 * 10 + C, 41, 4, 3}}, {0, {}}}},
      // centre high: P3 low/P4 low, low/high, high/low, high/high
      {{{7, {1, 12, 1 * 10 + C, 4 * 10 + C, 23, 3, 4}}, {0, {}}}, {{5, {2, 12, 1 * 10 + C, 4 * 10 + C, 23}}, {0, {}}}},
      {{{4, {1, 12, 1 * 10 + C, 14}}, {4, {3, 34, 3 * 10 + C, 23}}},
       {{8, {2, 12, 1 * 10 + C, 14, 4, 34, 3 * 10 + C, 23}}, {0, {}}}},
      {{{6, {1, 12, 1 * 10 + C, 4 * 10 + C, 43, 4}}, {0, {}}}, {{6, {2, 12, 1 * 10 + C, 4 * 10 + C, 43, 3}}, {0, {}}}},
      {{{4, {1, 12, 1 * 10 + C, 14}}, {0, {}}}, {{6, {2, 12, 1 * 10 + C, 14, 4, 3}}, {0, {}}}},
  };
  // The rows with a high centre are listed in the order P3/P4 low/low,
  // low/high, high/low, high/high.
  const int r = centreLow ? (low3 ? 0 : 2) + (low4 ? 0 : 1) : 4 + (low3 ? (low4 ? 0 : 1) : (low4 ? 2 : 3));
  // With straight sides the cell is cut in plot coordinates: the corners
  // projected, the centre the mean of those, and every crossing on the line
  // between its two points, so that the parts stay within the cell's
  // quadrilateral and a side's crossing lies where the neighbour across it
  // puts it.
  const bool straight = straightSides();
  real qx[5] = {}, qy[5] = {};
  if (straight) {
    for (int k = 0; k < 4; ++k) QQPOS2(p[k].x, p[k].y, qx[k], qy[k]);
    qx[4] = (qx[0] + qx[1] + qx[2] + qx[3]) / 4;
    qy[4] = (qy[0] + qy[1] + qy[2] + qy[3]) / 4;
  }
  auto at = [&](int k) -> const CellPoint& { return k == C ? c : p[k - 1]; };
  // The two points of a crossing's code, ka and kb, the crossing computed
  // from kb.
  auto ends = [&](int code, int& ka, int& kb) {
    ka = code / 10;
    kb = code % 10;
    if (at(ka).i != 0 && at(kb).i != 0 && fromOtherEnd(at(ka), at(kb))) std::swap(ka, kb);
  };
  auto point = [&](int code, real& xp, real& yp) {
    if (code < 10) {
      if (straight) {
        xp = qx[code - 1];
        yp = qy[code - 1];
      } else {
        QQPOS2(at(code).x, at(code).y, xp, yp);
      }
      return;
    }
    int ka, kb;
    ends(code, ka, kb);
    const CellPoint& a = at(ka);
    const CellPoint& b = at(kb);
    if (straight) {
      const real t = crossingFraction(a.z, b.z, l);
      xp = qx[kb - 1] - t * (qx[kb - 1] - qx[ka - 1]);
      yp = qy[kb - 1] - t * (qy[kb - 1] - qy[ka - 1]);
    } else {
      QQGPKT(a.x, a.y, a.z, b.x, b.y, b.z, l, xp, yp);
    }
  };
  // The same point in user coordinates, where the cell is curved.
  auto userPoint = [&](int code, real& ux, real& uy) {
    if (code < 10) {
      ux = at(code).x;
      uy = at(code).y;
      return;
    }
    int ka, kb;
    ends(code, ka, kb);
    const CellPoint& a = at(ka);
    const CellPoint& b = at(kb);
    userCrossing(a.x, a.y, a.z, b.x, b.y, b.z, l, ux, uy);
  };
  const int lowerColour = QQCNT4(sorted, bl), upperColour = QQCNT4(sorted, bl + 1);
  if (lowerColour == upperColour && lowerColour != -1 && collectingFills()) {
    // Both parts in one colour fill the whole cell: collected as its box,
    // so that no edge inside it is left between the parts.
    QQCNT0(std::min({p[0].x, p[1].x, p[2].x, p[3].x}), std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
           std::max({p[0].x, p[1].x, p[2].x, p[3].x}), std::max({p[0].y, p[1].y, p[2].y, p[3].y}), lowerColour);
    return;
  }
  const bool curved = curvedCells();
  auto fill = [&](const Poly& poly, int colour) {
    if (poly.n == 0 || colour == -1) return;
    if (curved) {
      CurvedCell cell(std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
                      std::max(p[0].y, p[2].y));
      for (int k = 0; k < poly.n; ++k) {
        real ux, uy;
        userPoint(poly.v[k], ux, uy);
        cell.add(ux, uy);
      }
      cell.fill(colour);
      return;
    }
    real px[8], py[8];
    for (int k = 0; k < poly.n; ++k) point(poly.v[k], px[k], py[k]);
    fillBandPiece(px, py, poly.n, colour);
  };
  for (const Poly& poly : kRows[r].lower) fill(poly, lowerColour);
  for (const Poly& poly : kRows[r].upper) fill(poly, upperColour);
}

}  // namespace

void QQCNT1(const real* x, const real* y, int i, int j, const real* zc, const int* ib, const SortedLevels& sorted) {
  const CellPoint corner[4] = {{x[i - 1], y[j - 1], zc[0], i, j},
                               {x[i], y[j - 1], zc[1], i + 1, j},
                               {x[i], y[j], zc[2], i + 1, j + 1},
                               {x[i - 1], y[j], zc[3], i, j + 1}};
  int a = 0;
  while (a < 4 && !(ib[a] < ib[(a + 1) % 4])) ++a;
  if (a == 4) return;  // one band: not a two-band cell
  const CellPoint p[4] = {corner[a], corner[(a + 1) % 4], corner[(a + 2) % 4], corner[(a + 3) % 4]};
  const int bl = ib[a];
  const real l = sorted.level[static_cast<size_t>(bl)];
  const bool centreLow = (zc[0] + zc[1] + zc[2] + zc[3]) / 4 <= l;
  QQCNT3(p, bl, sorted, l, centreLow);
}

void QQCNT2(const real* x, const real* y, int i, int j, const real* zc, const SortedLevels& sorted) {
  real p1x, p1y, p2x, p2y;
  QQPOS2(x[i - 1], y[j - 1], p1x, p1y);
  QQPOS2(x[i], y[j], p2x, p2y);
  // A cell may reach beyond the int range either way: its width saturates,
  // and is made positive in 64 bits.
  auto count = [](real d) {
    const long long k = std::llabs(static_cast<long long>(truncInt(d))) / 5;
    return static_cast<int>(std::clamp<long long>(k, 1, kMostSubCells));
  };
  const bool curved = curvedCells();
  // On polar axes a sub-cell spans at least 5 plot units along the radius
  // and along the arc at its outer side.
  // Only the radii that reach the page count, and the sub-cells beyond it
  // are left out: a cell reaching a radius of 1e30 is drawn as fast as one
  // on the page.
  const VelGlobal& g = VELGLB;
  const real scale = std::fabs(g.axisScaleX);
  const double reach = curved ? (std::fabs(static_cast<double>(g.userOriginX)) + std::fabs(static_cast<double>(g.userOriginY)) +
                                 g.pageExtentX + g.pageExtentY) / std::max<double>(scale, 1e-30)
                              : 0;
  auto onPage = [&](double r) { return static_cast<real>(std::min(std::fabs(r), reach)); };
  const int nx = curved ? count(onPage(static_cast<double>(x[i]) - x[i - 1]) * scale) : count(p2x - p1x);
  const int ny = curved ? count(std::max(onPage(x[i - 1]), onPage(x[i])) * scale * std::fabs(y[j] - y[j - 1]))
                        : count(p2y - p1y);
  const real sx = (x[i] - x[i - 1]) / static_cast<real>(nx), sy = (y[j] - y[j - 1]) / static_cast<real>(ny);
  // The colour of sub-cell (a, b) from the value at its centre.
  auto colourAt = [&](int a, int b) {
    const real u = (static_cast<real>(a) + static_cast<real>(0.5)) / static_cast<real>(nx);
    const real v = (static_cast<real>(b) + static_cast<real>(0.5)) / static_cast<real>(ny);
    const real z = zc[0] * (1 - u) * (1 - v) + zc[3] * (1 - u) * v + zc[1] * u * (1 - v) + zc[2] * u * v;
    return QQCNT4(sorted, levelBand(sorted, z));
  };
  // The lines between the sub-cells; the outer ones are the cell's own
  // sides, which the neighbouring cells share.
  auto lineX = [&](int a) { return a == 0 ? x[i - 1] : a == nx ? x[i] : x[i - 1] + static_cast<real>(a) * sx; };
  auto lineY = [&](int b) { return b == 0 ? y[j - 1] : b == ny ? y[j] : y[j - 1] + static_cast<real>(b) * sy; };
  if (curved) {
    // The sub-cells of one colour that meet are filled as one area: one
    // fill each made the cells of a grid whose rows go round the pole
    // hundreds of thousands of fills.
    subLinesX.resize(static_cast<size_t>(nx) + 1);
    subLinesY.resize(static_cast<size_t>(ny) + 1);
    for (int a = 0; a <= nx; ++a) subLinesX[static_cast<size_t>(a)] = lineX(a);
    for (int b = 0; b <= ny; ++b) subLinesY[static_cast<size_t>(b)] = lineY(b);
    CurvedSubCells cells(subLinesX.data(), nx, subLinesY.data(), ny);
    for (int a = 0; a < nx; ++a) {
      const real xa = lineX(a), xb = lineX(a + 1);
      if (std::fabs(xa) > reach && std::fabs(xb) > reach && (xa > 0) == (xb > 0)) continue;
      int from = 0, colour = colourAt(a, 0);
      for (int b = 1; b <= ny; ++b) {
        const int next = b < ny ? colourAt(a, b) : colour;
        if (b < ny && next == colour) continue;
        cells.add(a, from, b, colour);
        from = b;
        colour = next;
      }
    }
    cells.fill();
    return;
  }
  // With straight sides the sub-cells divide the quadrilateral of the
  // projected corners (q00 at (x[i - 1], y[j - 1]), q11 at (x[i], y[j])).
  const bool straight = straightSides();
  real q00x = p1x, q00y = p1y, q11x = p2x, q11y = p2y, q10x = 0, q10y = 0, q01x = 0, q01y = 0;
  if (straight) {
    QQPOS2(x[i], y[j - 1], q10x, q10y);
    QQPOS2(x[i - 1], y[j], q01x, q01y);
  }
  auto inside = [&](int a, int b, real& px, real& py) {
    const real u = static_cast<real>(a) / static_cast<real>(nx), v = static_cast<real>(b) / static_cast<real>(ny);
    px = (1 - u) * (1 - v) * q00x + u * (1 - v) * q10x + u * v * q11x + (1 - u) * v * q01x;
    py = (1 - u) * (1 - v) * q00y + u * (1 - v) * q10y + u * v * q11y + (1 - u) * v * q01y;
  };
  for (int a = 0; a < nx; ++a) {
    for (int b = 0; b < ny; ++b) {
      const int colour = colourAt(a, b);
      if (colour == -1) continue;
      if (straight) {
        real px[4], py[4];
        inside(a, b, px[0], py[0]);
        inside(a + 1, b, px[1], py[1]);
        inside(a + 1, b + 1, px[2], py[2]);
        inside(a, b + 1, px[3], py[3]);
        fillQuadrilateral(px, py, colour);
        continue;
      }
      QQCNT0(lineX(a), lineY(b), lineX(a + 1), lineY(b + 1), colour);
    }
  }
}

namespace {

size_t at(int i, int j, int n) { return static_cast<size_t>(i - 1) + static_cast<size_t>(j - 1) * static_cast<size_t>(n); }

// Whether the cells of a grid on polar axes overlap: radii of both signs
// meet at the pole, or the angles span more than a turn.
bool cellsOverlap(const real* x, int n, const real* y, int m) {
  const auto [x0, x1] = std::minmax_element(x, x + n);
  const auto [y0, y1] = std::minmax_element(y, y + m);
  return (*x0 < 0 && *x1 > 0) || moreThanATurn(*y0, *y1);
}

// Cells in one run on polar axes at most: an area of a size every device
// fills.
constexpr int kMostRunCells = 4096;

// The rectangle in plot coordinates (the page's origin not added) beyond
// which a fill leaves nothing: the clip rectangle, within the box of the
// clip circle where that is in force, grown by the rounding of points as
// far from the page as the pole. Unknown where points land elsewhere on the
// page (a 3-D plane, the user transformation).
class FillReach {
 public:
  FillReach() {
    const VelGlobal& g = VELGLB;
    if (pointsArePlaced() || drawingOnPlane()) return;
    x0_ = static_cast<double>(g.clipXMin) - g.originX;
    y0_ = static_cast<double>(g.clipYMin) - g.originY;
    x1_ = static_cast<double>(g.clipXMax) - g.originX;
    y1_ = static_cast<double>(g.clipYMax) - g.originY;
    if (g.circleClipOn == 1) {
      const double r = std::fabs(static_cast<double>(g.clipRadius));
      const double cx = static_cast<double>(g.clipCentreX) - g.originX;
      const double cy = static_cast<double>(g.clipCentreY) - g.originY;
      x0_ = std::fmax(x0_, cx - r);
      y0_ = std::fmax(y0_, cy - r);
      x1_ = std::fmin(x1_, cx + r);
      y1_ = std::fmin(y1_, cy + r);
    }
    const double margin =
        8 + 1e-5 * (std::fabs(static_cast<double>(g.userOriginX)) + std::fabs(static_cast<double>(g.userOriginY)) +
                    std::fabs(x0_) + std::fabs(y0_) + std::fabs(x1_) + std::fabs(y1_));
    x0_ -= margin;
    y0_ -= margin;
    x1_ += margin;
    y1_ += margin;
    known_ = std::isfinite(x0_) && std::isfinite(y0_) && std::isfinite(x1_) && std::isfinite(y1_);
  }

  // Whether the box from (bx0, by0) to (bx1, by1) lies wholly beyond the
  // rectangle; a box that is not a number does not.
  bool misses(double bx0, double by0, double bx1, double by1) const {
    return known_ && (bx1 < x0_ || bx0 > x1_ || by1 < y0_ || by0 > y1_);
  }

  // Whether the disc of radius r (plot units) round the pole misses it.
  bool missesDisc(double r) const {
    const VelGlobal& g = VELGLB;
    const double px = g.userOriginX, py = g.userOriginY;
    return misses(px - r, py - r, px + r, py + r);
  }

  // Whether the sector of a ring between radii r1 and r2 of one sign and
  // angles y1 and y2 misses it. A sector of at most a quarter turn lies in
  // the box of its corners grown by the height of its outer arc over the
  // chord; a wider one is taken to reach it.
  bool missesSector(real r1, real r2, real y1, real y2) const {
    if (!known_) return false;
    const double span = std::fabs(static_cast<double>(y2) - y1);
    if (!(span <= VELGLB.pi / 2)) return false;
    real px[4], py[4];
    QQPOS2(r1, y1, px[0], py[0]);
    QQPOS2(r1, y2, px[1], py[1]);
    QQPOS2(r2, y1, px[2], py[2]);
    QQPOS2(r2, y2, px[3], py[3]);
    const double outer = std::fmax(std::fabs(static_cast<double>(r1)), std::fabs(static_cast<double>(r2))) *
                         std::fabs(static_cast<double>(VELGLB.axisScaleX));
    const double rise = outer * (1 - std::cos(span / 2));
    const auto [xlo, xhi] = std::minmax({px[0], px[1], px[2], px[3]});
    const auto [ylo, yhi] = std::minmax({py[0], py[1], py[2], py[3]});
    return misses(xlo - rise, ylo - rise, xhi + rise, yhi + rise);
  }

 private:
  bool known_ = false;
  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

// The largest radius of the grid in plot units.
double outerRadius(const real* x, int n) {
  const auto [lo, hi] = std::minmax_element(x, x + n);
  return std::fmax(std::fabs(static_cast<double>(*lo)), std::fabs(static_cast<double>(*hi))) *
         std::fabs(static_cast<double>(VELGLB.axisScaleX));
}

// Marks the rows of a grid on polar axes (row l between angles y[l - 1]
// and y[l], marked in hidden[l - 1]) that the rows after them cover wholly,
// and returns the first row left. Every device paints a later row over an
// earlier one, and a row whose cells are all filled (every node a value,
// and a colour for every band between its lowest and its highest) covers
// the sector of its angles from the innermost radius to the outermost.
// Rows round the pole more than a turn in all (a step of more than a turn
// is drawn as one) were each drawn whole, to be painted over by the next.
// Only rows of a grid whose angles span more than a turn, and whose radii
// have one sign, can cover each other; elsewhere nothing is marked.
int coveredRows(const real* x, int n, const real* y, int m, const real* z, const SortedLevels& sorted,
                const WorkArray<int>& colourOf, WorkArray<uint8_t>& hidden) {
  hidden.assign(static_cast<size_t>(std::max(m - 1, 0)), 0);
  const auto [x0, x1] = std::minmax_element(x, x + n);
  const auto [y0, y1] = std::minmax_element(y, y + m);
  if ((*x0 < 0 && *x1 > 0) || !moreThanATurn(*y0, *y1)) return 1;
  // Bands without a colour up to each band.
  WorkArray<int> unfilledBelow(colourOf.size() + 1, 0);
  for (size_t b = 0; b < colourOf.size(); ++b) unfilledBelow[b + 1] = unfilledBelow[b] + (colourOf[b] == -1);
  auto filled = [&](int l) {
    int lo = INT32_MAX, hi = -1;
    for (int j = l; j <= l + 1; ++j)
      for (int i = 1; i <= n; ++i) {
        const real v = z[at(i, j, n)];
        if (!std::isfinite(v)) return false;
        const int b = levelBand(sorted, v);
        lo = std::min(lo, b);
        hi = std::max(hi, b);
      }
    // A sub-cell's value, between its corners' values, may round into the
    // band next to theirs.
    lo = std::max(lo - 1, 0);
    hi = std::min(hi + 1, static_cast<int>(colourOf.size()) - 1);
    return unfilledBelow[static_cast<size_t>(hi) + 1] == unfilledBelow[static_cast<size_t>(lo)];
  };
  // The angles the rows after the current one cover, within one turn from
  // 0: disjoint ranges by their start, each grown by the rounding within
  // which angles a turn apart lie at the same place, so that a row of the
  // turn before lies under the same row of the turn after.
  const double turn = 2 * std::numbers::pi, rounding = 1e-5 * turn;
  std::map<double, double> covered;
  bool whole = false;
  auto within = [&](double a, double b) {
    auto it = covered.upper_bound(a);
    return it != covered.begin() && std::prev(it)->second >= b;
  };
  auto add = [&](double a, double b) {
    auto it = covered.upper_bound(a);
    if (it != covered.begin() && std::prev(it)->second >= a) {
      --it;
      a = it->first;
    }
    while (it != covered.end() && it->first <= b) {
      b = std::max(b, it->second);
      it = covered.erase(it);
    }
    covered.emplace(a, b);
  };
  // The angles a..b on the circle, a within the turn and b at most a turn
  // beyond it.
  auto coveredAlready = [&](double a, double b) {
    return whole || (b <= turn ? within(a, b) : within(a, turn) && within(0, b - turn));
  };
  auto addGrown = [&](double a, double b) {
    a -= rounding;
    b += rounding;
    if (b - a >= turn) {
      whole = true;
      return;
    }
    if (a < 0) add(a + turn, turn);
    if (b > turn) add(0, b - turn);
    add(std::max(a, 0.0), std::min(b, turn));
  };
  int first = 1;
  for (int l = m - 1; l >= 1; --l) {
    const double lo = std::min(y[l - 1], y[l]), span = std::fabs(static_cast<double>(y[l]) - y[l - 1]);
    double a = std::fmod(lo, turn);
    if (a < 0) a += turn;
    if (coveredAlready(a, a + span)) {
      hidden[static_cast<size_t>(l - 1)] = 1;
      continue;
    }
    first = l;
    if (filled(l)) addGrown(a, a + span);
  }
  return first;
}

// Cell by cell, line by line: a line is a column of cells, at one step of
// X, and on polar axes a row, at one step of the angle. Whole cells of one
// colour that follow each other in a line are filled as one box, or on
// polar axes as one sector of a ring, whose sides along the rays are
// straight however many cells it spans (a column's would be all arc).
void fillCells(const real* x, int n, const real* y, int m, const real* z, const SortedLevels& sorted,
               WorkArray<int>& bandThis, WorkArray<int>& bandNext) {
  const bool curved = curvedCells();
  const bool boxes = !curved && VELGLB.projectionCode < 10;
  const bool runs = boxes || curved;
  const int lines = curved ? m : n, along = curved ? n : m;
  // The pieces of one band are filled together, as one area: no seams
  // between its cells. Under a map projection the cells are quadrilaterals
  // whose sides run slanted, on polar axes sectors of rings: their shared
  // edges cancel where both cells give the same points, which the corners
  // and the crossings on each edge are, computed alike from both sides.
  MergedFills merged;
  // The colour of each band, looked up once for the whole cells.
  WorkArray<int> colourOf(static_cast<size_t>(sorted.count()) + 1);
  for (int b = 0; b <= sorted.count(); ++b) colourOf[static_cast<size_t>(b)] = QQCNT4(sorted, b);
  // Rows on polar axes that later rows cover are left out.
  WorkArray<uint8_t> hidden;
  const int firstRow = curved ? coveredRows(x, n, y, m, z, sorted, colourOf, hidden) : 1;
  const auto [innerX, outerX] = std::minmax_element(x, x + n);
  const bool sectors = curved && !(*innerX < 0 && *outerX > 0);
  // Cells on polar axes that overlap are filled in their order, as every
  // device paints them: an area of one colour would lie under or over the
  // others all at once. Rows whose angles overlap, but whose cells do not
  // overlap each other (radii of one sign, a row at most a turn), are
  // merged row by row, each row over the ones before it.
  const bool overlap = curved && cellsOverlap(x, n, y + firstRow - 1, m - firstRow + 1);
  const bool byRows = overlap && sectors;
  const FillsAlone alone(overlap && !byRows);
  const CurvedSeam closing(y[firstRow - 1], y[m - 1]);
  // On polar axes a row of cells whose sector lies beyond the page is left
  // out: its arcs would be cut away, point by point, where the boxes of the
  // same cells were once cut away whole.
  const FillReach reach;
  // The bands of the nodes of line l.
  auto bands = [&](int l, WorkArray<int>& b) {
    for (int k = 1; k <= along; ++k) {
      const real v = z[curved ? at(k, l, n) : at(l, k, n)];
      b[static_cast<size_t>(k - 1)] = std::isfinite(v) ? levelBand(sorted, v) : -1;
    }
  };
  bands(1, bandNext);
  for (int l = 1; l < lines; ++l) {
    std::swap(bandThis, bandNext);
    bands(l + 1, bandNext);
    if (curved && hidden[static_cast<size_t>(l - 1)]) continue;
    if (sectors && reach.missesSector(*innerX, *outerX, y[l - 1], y[l])) continue;
    // A column across the seam of the map spans the map: filled where it
    // comes, under the areas. A row of polar axes lies between two angles,
    // and its line may be beyond the last radius.
    const FillsAlone seam(!curved && acrossSeam(x + l - 1, 2));
    int runStart = 0, runColour = -1;
    auto flush = [&](int kEnd) {
      if (runStart != 0 && curved)
        fillCurvedRun(x + runStart - 1, kEnd - runStart + 1, y[l - 1], y[l], runColour);
      else if (runStart != 0)
        QQCNT0(x[l - 1], y[runStart - 1], x[l], y[kEnd - 1], runColour);
      runStart = 0;
    };
    for (int k = 1; k < along; ++k) {
      const size_t a = static_cast<size_t>(k - 1), b = static_cast<size_t>(k);
      // The corners (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1).
      const int ib[4] = {bandThis[a], curved ? bandThis[b] : bandNext[a], bandNext[b],
                         curved ? bandNext[a] : bandThis[b]};
      if (ib[0] < 0 || ib[1] < 0 || ib[2] < 0 || ib[3] < 0) {  // a corner without a value
        flush(k);
        continue;
      }
      const int i = curved ? k : l, j = curved ? l : k;
      if (ib[0] == ib[1] && ib[0] == ib[2] && ib[0] == ib[3]) {
        const int colour = colourOf[static_cast<size_t>(ib[0])];
        if (runs && runStart != 0 && colour == runColour && (!curved || k - runStart < kMostRunCells)) continue;
        flush(k);
        if (colour == -1) continue;
        if (runs) {
          runStart = k;
          runColour = colour;
        } else {
          QQCNT0(x[i - 1], y[j - 1], x[i], y[j], colour);
        }
        continue;
      }
      flush(k);
      const real zc[4] = {z[at(i, j, n)], z[at(i + 1, j, n)], z[at(i + 1, j + 1, n)], z[at(i, j + 1, n)]};
      const int bmin = std::min({ib[0], ib[1], ib[2], ib[3]}), bmax = std::max({ib[0], ib[1], ib[2], ib[3]});
      if (bmax == bmin + 1)
        QQCNT1(x, y, i, j, zc, ib, sorted);
      else
        QQCNT2(x, y, i, j, zc, sorted);
    }
    flush(along);
    if (!merged.active()) continue;
    if (byRows) {
      fillCollected();
    } else if (boxes) {
      // Only the column after this one can still share an edge with it.
      real left, right, py;
      QQPOS2(x[l - 1], y[0], left, py);
      QQPOS2(x[l], y[0], right, py);
      endFillColumn(right, right - left, n - 1 - l);
    } else if (curved) {
      // Only the row after this one can still share an edge with it, and
      // the last one with the first where the grid closes round the pole.
      const real far = std::fabs(x[0]) > std::fabs(x[n - 1]) ? x[0] : x[n - 1];
      real cx, cy, nx, ny, fx, fy;
      QQPOS2(0, y[l], cx, cy);
      QQPOS2(far, y[l], nx, ny);
      QQPOS2(far, y[firstRow - 1], fx, fy);
      endFillRow(cx, cy, nx, ny, fx, fy, m - 1 - l);
    }
  }
}

// Border edge of an open line's end, as its place on the border walked
// counter-clockwise through the nodes: edge e joins border nodes e and e + 1.
struct OpenLine {
  size_t line;  // index in the polygon store
  int startEdge, endEdge;
};

struct PolygonSink : ContourPenSink {
  int n, m;
  WorkArray<OpenLine>* open;
  ContourPolygonStore* store;
  int perimeter() const { return 2 * (n - 1) + 2 * (m - 1); }
  int place(int i, int j) const {
    if (j == 1) return i - 1;
    if (i == n) return (n - 1) + (j - 1);
    if (j == m) return (n - 1) + (m - 1) + (n - i);
    return (2 * (n - 1) + (m - 1) + (m - j)) % perimeter();
  }
  int edge(int ai, int aj, int bi, int bj) const {
    const int a = place(ai, aj), b = place(bi, bj);
    return (a + 1) % perimeter() == b ? a : b;
  }
  void lineEnds(bool closed, int lo0i, int lo0j, int hi0i, int hi0j, int loi, int loj, int hii, int hij) {
    if (closed || store->start.empty()) return;
    open->push_back({store->start.size() - 1, edge(lo0i, lo0j, hi0i, hi0j), edge(loi, loj, hii, hij)});
  }
  // The border node at place k.
  void node(int k, int& i, int& j) const {
    if (k < n - 1) {
      i = k + 1;
      j = 1;
    } else if (k < (n - 1) + (m - 1)) {
      i = n;
      j = k - (n - 1) + 1;
    } else if (k < 2 * (n - 1) + (m - 1)) {
      i = n - (k - (n - 1) - (m - 1));
      j = m;
    } else {
      i = 1;
      j = m - (k - 2 * (n - 1) - (m - 1));
    }
  }
};

// The rings that bound the area above the level, in the coordinates of the
// store, plot or user: every closed line, and every open line closed along
// the border on its high side.
// Ring k holds the points ringStart[k] .. ringStart[k + 1] - 1.
struct Rings {
  WorkArray<real> x, y;
  WorkArray<size_t> start;
  size_t count() const { return start.empty() ? 0 : start.size() - 1; }
  size_t begin(size_t k) const { return start[k]; }
  size_t end(size_t k) const { return start[k + 1]; }
};

void collectRings(const real* x, const real* y, const real* z, real level, PolygonSink& sink, Rings& rings,
                  WorkArray<int>& startAt, WorkArray<uint8_t>& done) {
  const ContourPolygonStore& s = *sink.store;
  const int perimeter = sink.perimeter();
  rings.x.clear();
  rings.y.clear();
  rings.start.clear();
  auto add = [&](real a, real b) {
    // Repeated points add nothing but zero-length edges.
    if (!rings.x.empty() && rings.x.size() > rings.start.back() && rings.x.back() == a && rings.y.back() == b) return;
    rings.x.push_back(a);
    rings.y.push_back(b);
  };
  auto beginRing = [&]() { rings.start.push_back(rings.x.size()); };
  auto endRing = [&]() {
    const size_t first = rings.start.back();
    // The closing point is implied.
    while (rings.x.size() > first + 1 && rings.x.back() == rings.x[first] && rings.y.back() == rings.y[first]) {
      rings.x.pop_back();
      rings.y.pop_back();
    }
    if (rings.x.size() - first < 3) {
      rings.x.resize(first);
      rings.y.resize(first);
      rings.start.pop_back();
    }
  };
  auto lineEnd = [&](size_t line) { return line + 1 < s.start.size() ? s.start[line + 1] : s.x.size(); };
  auto addLine = [&](size_t line) {
    for (size_t k = s.start[line]; k < lineEnd(line); ++k) add(s.x[k], s.y[k]);
  };
  auto addNode = [&](int k) {
    int i, j;
    sink.node(k, i, j);
    real a = x[i - 1], b = y[j - 1];
    if (!s.userCoordinates) QQPOS2(x[i - 1], y[j - 1], a, b);
    add(a, b);
  };

  const WorkArray<OpenLine>& open = *sink.open;
  startAt.assign(static_cast<size_t>(perimeter), -1);
  done.assign(open.size(), 0);
  for (size_t k = 0; k < open.size(); ++k) startAt[static_cast<size_t>(open[k].startEdge)] = static_cast<int>(k);
  size_t next = 0;
  for (size_t line = 0; line < s.start.size(); ++line) {
    if (next < open.size() && open[next].line == line) {
      ++next;
      continue;
    }
    beginRing();
    addLine(line);
    endRing();
  }
  // Open lines, each followed from its end clockwise along the border, over
  // the high nodes there, to the start of the next line.
  for (size_t first = 0; first < open.size(); ++first) {
    if (done[first]) continue;
    beginRing();
    size_t k = first;
    for (size_t guard = 0; guard <= open.size(); ++guard) {
      done[k] = 1;
      addLine(open[k].line);
      int node = open[k].endEdge;
      int nextLine = -1;
      for (int step = 0; step < perimeter; ++step) {
        addNode(node);
        const int prev = (node - 1 + perimeter) % perimeter;
        if (startAt[static_cast<size_t>(prev)] >= 0) {
          nextLine = startAt[static_cast<size_t>(prev)];
          break;
        }
        node = prev;
      }
      if (nextLine < 0 || done[static_cast<size_t>(nextLine)]) break;
      k = static_cast<size_t>(nextLine);
    }
    endRing();
  }
  // No line reaches the border: it lies wholly above or below the level.
  if (open.empty() && z[0] > level) {
    beginRing();
    for (int k = perimeter - 1; k >= 0; --k) addNode(k);
    endRing();
  }
  rings.start.push_back(rings.x.size());
}

// A hole joined to the ring round it: a cut from its top point T straight
// up to H on edge `edge` of ring `ring` (parameter t along that edge).
struct Keyhole {
  size_t ring, edge;
  real t, hx, hy;
  size_t hole, top;
};

// Fills the area above the level ring by ring. A ring round a minimum is a
// hole in the ring round it: it is joined to that ring through a cut that
// runs inside the area, so that the cut, drawn there and back, lies in the
// colour of the area itself on every device. Rings in user coordinates
// (curved) are drawn with every edge along its curve, the cut too, which
// has the same points both ways.
void fillRings(const Rings& r, real orientation, bool curved, int colour, WorkArray<real>& px, WorkArray<real>& py,
               WorkArray<Keyhole>& cuts, WorkArray<size_t>& buckets, WorkArray<size_t>& bucketStart) {
  const size_t count = r.count();
  if (count == 0) return;
  auto area = [&](size_t k) {
    double a = 0;
    for (size_t i = r.begin(k), j = r.end(k) - 1; i < r.end(k); j = i++)
      a += (static_cast<double>(r.x[j]) - r.x[i]) * (static_cast<double>(r.y[j]) + r.y[i]);
    return a;
  };
  WorkArray<uint8_t> hole(count, 0);
  bool anyHole = false;
  for (size_t k = 0; k < count; ++k) {
    const double a = area(k);
    hole[k] = (a > 0) == (orientation > 0) && a != 0;
    anyHole = anyHole || hole[k];
  }
  WorkArray<size_t> ringOf;
  cuts.clear();
  if (anyHole) {
    // Edges by columns of x, for the upward search from each hole.
    real xmin = r.x[0], xmax = r.x[0];
    for (real v : r.x) {
      xmin = std::min(xmin, v);
      xmax = std::max(xmax, v);
    }
    const size_t edges = r.x.size();
    const size_t nb = std::clamp<size_t>(edges / 8, 1, 4096);
    const double width = (static_cast<double>(xmax) - xmin) / static_cast<double>(nb) + 1e-9;
    auto bucketOf = [&](real v) {
      return std::min(nb - 1, static_cast<size_t>(std::max(0.0, (static_cast<double>(v) - xmin) / width)));
    };
    ringOf.resize(edges);
    for (size_t k = 0; k < count; ++k)
      for (size_t i = r.begin(k); i < r.end(k); ++i) ringOf[i] = k;
    auto other = [&](size_t i) { return i + 1 < r.end(ringOf[i]) ? i + 1 : r.begin(ringOf[i]); };
    bucketStart.assign(nb + 1, 0);
    for (size_t i = 0; i < edges; ++i) {
      const size_t j = other(i);
      for (size_t b = bucketOf(std::min(r.x[i], r.x[j])); b <= bucketOf(std::max(r.x[i], r.x[j])); ++b)
        ++bucketStart[b + 1];
    }
    for (size_t b = 0; b < nb; ++b) bucketStart[b + 1] += bucketStart[b];
    buckets.resize(bucketStart[nb]);
    {
      WorkArray<size_t> fillAt(bucketStart.begin(), bucketStart.end() - 1);
      for (size_t i = 0; i < edges; ++i) {
        const size_t j = other(i);
        for (size_t b = bucketOf(std::min(r.x[i], r.x[j])); b <= bucketOf(std::max(r.x[i], r.x[j])); ++b)
          buckets[fillAt[b]++] = i;
      }
    }
    for (size_t k = 0; k < count; ++k) {
      if (!hole[k]) continue;
      size_t top = r.begin(k);
      for (size_t i = r.begin(k); i < r.end(k); ++i)
        if (r.y[i] < r.y[top]) top = i;
      const real tx = r.x[top], ty = r.y[top];
      // The nearest edge of another ring straight above T (smaller y).
      bool found = false;
      Keyhole best{};
      const size_t b = bucketOf(tx);
      for (size_t e = bucketStart[b]; e < bucketStart[b + 1]; ++e) {
        const size_t i = buckets[e], j = other(i);
        if (ringOf[i] == k) continue;
        const real x1 = r.x[i], x2 = r.x[j];
        if (x1 == x2 || !((x1 <= tx && tx < x2) || (x2 <= tx && tx < x1))) continue;
        const real t = (tx - x1) / (x2 - x1);
        const real hy = r.y[i] + t * (r.y[j] - r.y[i]);
        if (!(hy < ty) || (found && hy <= best.hy)) continue;
        found = true;
        best = {ringOf[i], i, t, tx, hy, k, top};
      }
      if (found) cuts.push_back(best);
    }
    // The cuts in the order they are met walking each ring.
    std::sort(cuts.begin(), cuts.end(), [](const Keyhole& a, const Keyhole& b) {
      return a.edge != b.edge ? a.edge < b.edge : a.t < b.t;
    });
  }
  // Each ring that is not a hole is emitted from its first point once round,
  // with the holes cut into it (and the holes cut into those) spliced in at
  // their cuts: H, the hole from T round to T, H again. An explicit stack
  // keeps long chains of holes off the call stack.
  struct Frame {
    size_t ring, from, step, cut;
    real hx, hy;
  };
  constexpr size_t kNone = SIZE_MAX;
  auto firstCut = [&](size_t edge) {
    return static_cast<size_t>(std::lower_bound(cuts.begin(), cuts.end(), edge,
                                                [](const Keyhole& c, size_t e) { return c.edge < e; }) -
                               cuts.begin());
  };
  auto add = [&](real a, real b) {
    px.push_back(a);
    py.push_back(b);
  };
  WorkArray<Frame> stack;
  for (size_t k = 0; k < count; ++k) {
    if (hole[k]) continue;  // drawn inside the ring it is cut into
    px.clear();
    py.clear();
    stack.clear();
    stack.push_back({k, r.begin(k), 0, kNone, 0, 0});
    while (!stack.empty()) {
      Frame& f = stack.back();
      const size_t n = r.end(f.ring) - r.begin(f.ring);
      if (f.step == n) {
        const Frame done = f;
        stack.pop_back();
        if (!stack.empty()) {
          add(r.x[done.from], r.y[done.from]);
          add(done.hx, done.hy);
        }
        continue;
      }
      const size_t i = r.begin(f.ring) + (f.from - r.begin(f.ring) + f.step) % n;
      if (f.cut == kNone) {
        add(r.x[i], r.y[i]);
        f.cut = cuts.empty() ? cuts.size() : firstCut(i);
      }
      if (f.cut < cuts.size() && cuts[f.cut].edge == i) {
        const Keyhole c = cuts[f.cut++];
        add(c.hx, c.hy);
        stack.push_back({c.hole, c.top, 0, kNone, c.hx, c.hy});
        continue;
      }
      f.cut = kNone;
      ++f.step;
    }
    if (curved)
      fillCurvedPolygon(px.data(), py.data(), px.size(), colour);
    else if (px.size() >= 3 && px.size() <= static_cast<size_t>(INT32_MAX))
      fillBandPiece(px.data(), py.data(), static_cast<int>(px.size()), colour);
  }
}

void fillPolygons(const real* x, int n, const real* y, int m, const real* z, const real* zlev, int nlev,
                  const SortedLevels& sorted, VisitedEdgeMask& mask) {
  VelGlobal& g = VELGLB;
  if (n < 2 || m < 2) return;
  ContourPolygonStore store;
  WorkArray<OpenLine> open;
  Rings rings;
  WorkArray<real> px, py;
  WorkArray<int> startAt;
  WorkArray<uint8_t> done;
  WorkArray<Keyhole> cuts;
  WorkArray<size_t> buckets, bucketStart;
  PolygonSink sink;
  sink.n = n;
  sink.m = m;
  sink.open = &open;
  sink.store = &store;
  // On polar axes the lines are kept, and the rings cut, in user
  // coordinates, where the grid is a rectangle however its image bends
  // (a disc's image has no corners), and drawn along their curves.
  const bool curved = curvedCells();
  store.userCoordinates = curved;
  // The sign that a ring walked counter-clockwise round the grid (in index
  // space: a line round a minimum) has in the coordinates of the rings.
  real orientation;
  {
    real cx[4] = {x[0], x[n - 1], x[n - 1], x[0]}, cy[4] = {y[0], y[0], y[m - 1], y[m - 1]};
    for (int k = 0; k < 4 && !curved; ++k) QQPOS2(cx[k], cy[k], cx[k], cy[k]);
    double a = 0;
    for (int i = 0, j = 3; i < 4; j = i++) a += (static_cast<double>(cx[j]) - cx[i]) * (static_cast<double>(cy[j]) + cy[i]);
    orientation = a > 0 ? 1 : -1;
  }
  g.contourPolygonOn = 1;
  g.contourPointCount = 0;
  setContourPolygonStore(&store);
  try {
    // Ascending, so that each level paints over the one below it.
    for (int k = 1; k <= nlev; ++k) {
      const int i = sorted.position[static_cast<size_t>(k - 1)];
      const int colour = levelColour(zlev, nlev, i);
      if (colour == -1) continue;
      const real level = zlev[i - 1];
      if (!std::isfinite(level)) continue;
      store.clear();
      open.clear();
      g.contourPointCount = 0;
      prepareContourLevel(level);
      traceGridLevel(x, n, y, m, z, level, mask, sink);
      g.contourPenState = 4;
      CONTU4(0, 0);
      collectRings(x, y, z, level, sink, rings, startAt, done);
      fillRings(rings, orientation, curved, colour, px, py, cuts, buckets, bucketStart);
    }
  } catch (const std::bad_alloc&) {
    WARNIN(53);
  }
  setContourPolygonStore(nullptr);
  g.contourPolygonOn = 0;
}

}  // namespace

namespace {

bool finite(real v) { return std::isfinite(v); }

// Whether a step between angles of a polar grid is more than a turn.
bool stepBeyondATurn(const real* y, int m) {
  for (int j = 1; j < m; ++j)
    if (moreThanATurn(y[j - 1], y[j])) return true;
  return false;
}

// The grid as it is drawn: only its lines that have a place (a finite
// coordinate, or an infinite one that the axis system limits, as linear
// axes do, at another line's finite value), and on polar axes with every
// step of the angle of more than a turn made a turn: a cell round the pole
// more than once covers what its first turn does. x, n, y, m and z then
// point to the grid left.
void gridAsDrawn(real*& x, int& n, real*& y, int& m, real*& z, WorkArray<real>& px, WorkArray<real>& py,
                 WorkArray<real>& pz) {
  const real* fx = std::find_if(x, x + n, finite);
  const real* fy = std::find_if(y, y + m, finite);
  const real ox = fx != x + n ? *fx : 0, oy = fy != y + m ? *fy : 0;
  auto placed = [](real u, real v) {
    real xp, yp;
    return userPointPlaced(u, v, xp, yp);
  };
  WorkArray<int> keepX, keepY;
  for (int i = 0; i < n; ++i)
    if (finite(x[i]) || placed(x[i], oy)) keepX.push_back(i);
  for (int j = 0; j < m; ++j)
    if (finite(y[j]) || placed(ox, y[j])) keepY.push_back(j);
  px.clear();
  py.clear();
  pz.clear();
  for (const int i : keepX) px.push_back(x[i]);
  for (size_t k = 0; k < keepY.size(); ++k) {
    const real v = y[keepY[k]];
    if (k > 0 && curvedCells() && moreThanATurn(py.back(), v))
      py.push_back(py.back() + (v > py.back() ? 2 : -2) * VELGLB.pi);
    else
      py.push_back(v);
  }
  pz.reserve(keepX.size() * keepY.size());
  for (const int j : keepY)
    for (const int i : keepX) pz.push_back(z[at(i + 1, j + 1, n)]);
  x = px.data();
  y = py.data();
  z = pz.data();
  n = static_cast<int>(px.size());
  m = static_cast<int>(py.size());
}

}  // namespace

void CONSHD(real* x, int n, real* y, int m, real* z, real* zlev, int nlev) {
  if (JQQLEV(2, 3, "CONSHD") != 0) return;
  VelGlobal& g = VELGLB;
  const bool poly = g.contourShadingMode == 1;
  if (kFortran77) {
    const long long nodes = static_cast<long long>(n) * m;
    if (!poly && nlev >= 25001) {
      QQSERR("Too many contour levels");
      WARNIN(101);
      return;
    }
    if (poly && nodes >= 256001) {
      WARNI1(30, nodes > INT32_MAX ? INT32_MAX : static_cast<int>(nodes));
      return;
    }
  }
  if (nlev < 1) {
    WARNI1(2, nlev);
    return;
  }
  if (g.contourColourCount > 0 && g.contourColourCount < nlev) {
    QQSERR("More contour levels as defined colours");
    WARNIN(101);
  }
  if (n > 0 && JQQLGX(x, n, 1) != 0) return;
  if (m > 0 && JQQLGX(y, m, 2) != 0) return;
  // The work storage first: a grid too large for it draws nothing.
  SortedLevels sorted;
  VisitedEdgeMask mask;
  WorkArray<int> bandLeft, bandRight;
  // A grid line whose coordinate has no place (a value that is not a number,
  // an infinite radius or angle of polar axes) is left out: the cells on
  // either side of it become one, from the line before it to the one after,
  // as an area runs from the corner before such a point to the one after.
  // Its cells reached nowhere, or were cut into the most pieces at every
  // step and written as empty fills. Cells round the pole more than once
  // were cut into strips of half a turn up to their last angle, thousands
  // of arcs that a huge angle made chords across the disc.
  WorkArray<real> placedX, placedY, placedZ;
  try {
    if (n >= 1 && m >= 1 &&
        (!(std::all_of(x, x + n, finite) && std::all_of(y, y + m, finite)) || (curvedCells() && stepBeyondATurn(y, m))))
      gridAsDrawn(x, n, y, m, z, placedX, placedY, placedZ);
    sortLevels(zlev, nlev, sorted);
    if (poly && n >= 2 && m >= 2) mask.reset(n, m);
    if (!poly && n >= 2 && m >= 2) {
      // A column of nodes, or on polar axes a row.
      const int length = curvedCells() ? n : m;
      bandLeft.resize(static_cast<size_t>(length));
      bandRight.resize(static_cast<size_t>(length));
    }
  } catch (const std::bad_alloc&) {
    WARNIN(53);
    return;
  }
  setLevelColourRange(sorted);

  const int colour = g.currentColour;
  const PatternFields pattern = g;
  g.internalCoordinatesOn = 1;
  selectShadingPattern(kSolidPattern);
  g.hatchDistance = static_cast<real>(g.deviceCode == 221 ? 0.3999 : 0.9999) / g.unitFactor;
  g.legendPatternOn = 1;
  for (int i = 1; i <= nlev; ++i) {
    const int c = poly ? levelColour(zlev, nlev, i) : QQCNT4(sorted, i);
    if (c == -1) continue;
    changeColour(c);
    SLEGND(i);
  }
  {
    // The cells are pieces of their bands, which reach nowhere beyond the
    // levels that bound them: a wide pen leaves them as the thin one does.
    const ThinPen thin;
    SCLPAX(0);
    // The arcs of cells on polar axes in the steps of this output.
    std::optional<CurvedSteps> arcs;
    if (curvedCells()) arcs.emplace();
    // On polar axes wholly beyond the page nothing is drawn.
    const bool beyond = curvedCells() && n >= 1 && FillReach().missesDisc(outerRadius(x, n));
    if (poly && !beyond)
      fillPolygons(x, n, y, m, z, zlev, nlev, sorted, mask);
    else if (!poly && !beyond && n >= 2 && m >= 2)
      try {
        fillCells(x, n, y, m, z, sorted, bandLeft, bandRight);
      } catch (const std::bad_alloc&) {
        WARNIN(53);
      }
    SCLPAX(1);
  }
  changeColour(colour);
  static_cast<PatternFields&>(g) = pattern;
  g.internalCoordinatesOn = 0;
}

void CONCLR(int* nclr, int n) {
  CHKINI("CONCLR");
  if (n < 0 || n > 256) {
    WARNIN(2);
    return;
  }
  VelGlobal& g = VELGLB;
  for (int k = 0; k < n; ++k) g.contourColours[k] = nclr[k];
  g.contourColourCount = n;
}

}  // namespace vel
