#include "contour/curved_cells.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "axes/axis_services.h"
#include "contour/filled_grid.h"
#include "contour/filled_regions.h"
#include "control/process_state.h"
#include "control/velglb.h"

namespace vel {

namespace {

// The plot points of the polygon being filled, and the parts of a polygon
// cut into strips of angles (user coordinates); kept from one to the next.
std::vector<real> plotX, plotY, stripX, stripY;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  std::vector<real>().swap(plotX);
  std::vector<real>().swap(plotY);
  std::vector<real>().swap(stripX);
  std::vector<real>().swap(stripY);
});

real fullTurn() { return 2 * VELGLB.pi; }

// Angles a whole number of turns apart within this fraction of a turn lie
// at the same place.
constexpr double kTurnRounding = 1e-5;

// The seam in force: the last angle of the grid, and the first, drawn for it.
struct Seam {
  bool on = false;
  real first = 0, last = 0;
};
Seam seam;

// The plot point of a user point.
void toPlot(real x, real y, real& px, real& py) {
  QQPOS2(x, seam.on && y == seam.last ? seam.first : y, px, py);
}

void emit(real x, real y) {
  plotX.push_back(x);
  plotY.push_back(y);
}

// One side of a cell: the user points (fixed, v) for v from lo to hi when it
// runs along Y, (v, fixed) when it runs along X. Its image is drawn through
// the points of `pieces` equal steps of v, which depend on the side alone,
// so that the cells on either side of it draw the same points; a point on
// the side between those lies on the chord between its neighbours.
class Side {
 public:
  Side(bool alongY, real fixed, real a, real b)
      : alongY_(alongY),
        fixed_(fixed),
        lo_(std::min(a, b)),
        hi_(std::max(a, b)),
        pieces_(alongY ? curvePieces(fixed, lo_, fixed, hi_) : curvePieces(lo_, fixed, hi_, fixed)) {}

  // The plot point of the side at v.
  void at(real v, real& px, real& py) const {
    const double f = place(v);
    if (f == 0 || f == pieces_) {
      point(f == 0 ? 0 : pieces_, px, py);
      return;
    }
    const int k = std::min(truncInt(f), pieces_ - 1);
    const real t = static_cast<real>(f - k);
    real ax, ay, bx, by;
    point(k, ax, ay);
    point(k + 1, bx, by);
    px = ax + (bx - ax) * t;
    py = ay + (by - ay) * t;
  }

  // From v towards w: the point at v and the side's own points strictly
  // between v and w.
  void run(real v, real w) const {
    real px, py;
    at(v, px, py);
    emit(px, py);
    const double f0 = place(v), f1 = place(w);
    if (f0 < f1) {
      for (int k = truncInt(f0) + 1; k < f1; ++k) {
        point(k, px, py);
        emit(px, py);
      }
    } else {
      for (int k = truncInt(std::ceil(f0)) - 1; k > f1; --k) {
        point(k, px, py);
        emit(px, py);
      }
    }
  }

 private:
  // Where v lies, in steps from lo: 0..pieces.
  double place(real v) const {
    if (!(hi_ > lo_)) return 0;
    const double f = (static_cast<double>(v) - lo_) / (static_cast<double>(hi_) - lo_) * pieces_;
    if (!(f > 0)) return 0;
    return f < pieces_ ? f : pieces_;
  }

  void point(int k, real& px, real& py) const {
    const real v =
        k <= 0 ? lo_ : (k >= pieces_ ? hi_ : lo_ + (hi_ - lo_) * (static_cast<real>(k) / static_cast<real>(pieces_)));
    if (alongY_)
      toPlot(fixed_, v, px, py);
    else
      toPlot(v, fixed_, px, py);
  }

  bool alongY_;
  real fixed_, lo_, hi_;
  int pieces_;
};

// The points of the image of the user segment from a to b after the one at
// a, which the caller gives: taken from the lesser end, so that the segment
// has the same points whichever way it is walked.
void curveBetween(real ax, real ay, real bx, real by) {
  const int pieces = curvePieces(ax, ay, bx, by);
  if (pieces <= 1) return;
  const bool forward = ax != bx ? ax < bx : ay < by;
  const real px = forward ? ax : bx, py = forward ? ay : by;
  const real qx = forward ? bx : ax, qy = forward ? by : ay;
  for (int s = 1; s < pieces; ++s) {
    const int k = forward ? s : pieces - s;
    const real f = static_cast<real>(k) / static_cast<real>(pieces);
    real x, y;
    toPlot(px + (qx - px) * f, py + (qy - py) * f, x, y);
    emit(x, y);
  }
}

// Every edge of the polygon of n user points along its curve.
void emitCurved(const real* x, const real* y, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 < n ? i + 1 : 0;
    real px, py;
    toPlot(x[i], y[i], px, py);
    emit(px, py);
    curveBetween(x[i], y[i], x[j], y[j]);
  }
}

// Fills the points emitted, less those that repeat the one before.
void fillEmitted(int colour) {
  size_t n = 0;
  for (size_t i = 0; i < plotX.size(); ++i) {
    if (n > 0 && plotX[i] == plotX[n - 1] && plotY[i] == plotY[n - 1]) continue;
    plotX[n] = plotX[i];
    plotY[n] = plotY[i];
    ++n;
  }
  while (n > 1 && plotX[n - 1] == plotX[0] && plotY[n - 1] == plotY[0]) --n;
  if (n >= 3 && n <= static_cast<size_t>(INT_MAX)) fillBandPiece(plotX.data(), plotY.data(), static_cast<int>(n), colour);
  plotX.clear();
  plotY.clear();
}

// A polygon whose angles span a turn would close on itself along a ray,
// there and back, and one that spans more would wind round the pole more
// than once, where a fill by the even-odd rule leaves it open: such a
// polygon is cut into strips of half a turn, filled one by one. So many
// strips at most: further turns lie where these do.
constexpr int kMostStrips = 32;

// The strips of half a turn that the polygon's angles y need, from its
// lowest angle; 1 for none.
struct Strips {
  int count = 1;
  real lowest = 0, highest = 0;
  Strips(const real* y, size_t n, bool fromATurn) {
    const auto [lo, hi] = std::minmax_element(y, y + n);
    lowest = *lo;
    highest = *hi;
    if (!(fromATurn ? aTurnApart(lowest, highest) : moreThanATurn(lowest, highest))) return;
    const double halves = (static_cast<double>(highest) - lowest) / (fullTurn() / 2);
    count = halves < kMostStrips ? std::max(2, truncInt(std::ceil(halves - 2 * kTurnRounding))) : kMostStrips;
  }
  // The angles where strip k begins and ends; the last one ends above the
  // polygon.
  real start(int k) const { return lowest + static_cast<real>(k) * (fullTurn() / 2); }
  real end(int k) const { return k + 1 == count ? std::max(start(k + 1), highest) : start(k + 1); }
};

// The polygon cut to the strip of angles lo <= y <= hi, into stripX,
// stripY; false when less than an area is left. Every crossing is computed
// from the polygon's own edge, so that two strips that meet at an angle
// have the same points there.
bool cutToStrip(const real* x, const real* y, size_t n, real lo, real hi) {
  stripX.clear();
  stripY.clear();
  auto inside = [&](size_t i) { return y[i] >= lo && y[i] <= hi; };
  auto cross = [&](size_t i, size_t j, real c) {
    const double t = (static_cast<double>(c) - y[i]) / (static_cast<double>(y[j]) - y[i]);
    stripX.push_back(static_cast<real>(x[i] + (static_cast<double>(x[j]) - x[i]) * t));
    stripY.push_back(c);
  };
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 < n ? i + 1 : 0;
    if (inside(i)) {
      stripX.push_back(x[i]);
      stripY.push_back(y[i]);
    }
    // Where the edge leaves or enters the strip, in its order.
    const bool up = y[j] > y[i];
    const real first = up ? lo : hi, second = up ? hi : lo;
    auto crosses = [&](real c) { return (y[i] < c && y[j] > c) || (y[i] > c && y[j] < c); };
    if (crosses(first)) cross(i, j, first);
    if (crosses(second)) cross(i, j, second);
  }
  return stripX.size() >= 3;
}

}  // namespace

bool curvedCells() { return VELGLB.axisSystemKind == 1; }

bool moreThanATurn(real a, real b) {
  return std::fabs(static_cast<double>(b) - a) / fullTurn() > 1 + kTurnRounding;
}

bool aTurnApart(real a, real b) { return std::fabs(static_cast<double>(b) - a) / fullTurn() >= 1 - kTurnRounding; }

CurvedSeam::CurvedSeam(real first, real last) {
  const double turns = std::fabs(static_cast<double>(last) - first) / fullTurn();
  seam = {curvedCells() && std::fabs(turns - 1) <= kTurnRounding, first, last};
}

CurvedSeam::~CurvedSeam() { seam = Seam{}; }

void CurvedCell::add(real x, real y) {
  if (n_ == kMostCorners) return;
  x_[n_] = x;
  y_[n_] = y;
  ++n_;
}

void CurvedCell::emit(const real* x, const real* y, size_t n) const {
  const Side left(true, x1_, y1_, y2_), right(true, x2_, y1_, y2_);
  const Side bottom(false, y1_, x1_, x2_), top(false, y2_, x1_, x2_);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = i + 1 < n ? i + 1 : 0;
    const real ax = x[i], ay = y[i], bx = x[j], by = y[j];
    // Along a side of the cell, through its points.
    if (ax == bx && (ax == x1_ || ax == x2_)) {
      (ax == x1_ ? left : right).run(ay, by);
      continue;
    }
    if (ay == by && (ay == y1_ || ay == y2_)) {
      (ay == y1_ ? bottom : top).run(ax, bx);
      continue;
    }
    // Across the cell; a point on a side lies where that side puts it.
    real px, py;
    if (ax == x1_ || ax == x2_)
      (ax == x1_ ? left : right).at(ay, px, py);
    else if (ay == y1_ || ay == y2_)
      (ay == y1_ ? bottom : top).at(ax, px, py);
    else
      toPlot(ax, ay, px, py);
    vel::emit(px, py);
    curveBetween(ax, ay, bx, by);
  }
}

void CurvedCell::fill(int colour) {
  const int n = n_;
  n_ = 0;
  if (colour == -1 || n < 3) return;
  const Strips strips(y_, static_cast<size_t>(n), true);
  if (strips.count == 1) {
    emit(x_, y_, static_cast<size_t>(n));
    fillEmitted(colour);
    return;
  }
  for (int k = 0; k < strips.count; ++k) {
    if (!cutToStrip(x_, y_, static_cast<size_t>(n), strips.start(k), strips.end(k))) continue;
    emit(stripX.data(), stripY.data(), stripX.size());
    fillEmitted(colour);
  }
}

void fillCurvedRun(const real* x, int count, real y1, real y2, int colour) {
  if (colour == -1 || count < 2) return;
  if (aTurnApart(y1, y2)) {
    // Cells of a turn or more, cut into strips.
    for (int k = 1; k < count; ++k) {
      CurvedCell cell(x[k - 1], y1, x[k], y2);
      cell.add(x[k - 1], y1);
      cell.add(x[k], y1);
      cell.add(x[k], y2);
      cell.add(x[k - 1], y2);
      cell.fill(colour);
    }
    return;
  }
  // Along the rays the sides are straight: only where the pieces of a band
  // are merged, whose edges cancel where two pieces have the same ends, do
  // they keep the corners of every cell.
  const bool corners = collectingFills();
  real px, py;
  for (int k = 0; k < count - 1; k = corners ? k + 1 : count - 1) {
    toPlot(x[k], y1, px, py);
    emit(px, py);
  }
  Side(true, x[count - 1], y1, y2).run(y1, y2);
  for (int k = count - 1; k > 0; k = corners ? k - 1 : 0) {
    toPlot(x[k], y2, px, py);
    emit(px, py);
  }
  Side(true, x[0], y1, y2).run(y2, y1);
  fillEmitted(colour);
}

void fillCurvedPolygon(const real* x, const real* y, size_t n, int colour) {
  if (colour == -1 || n < 3) return;
  const Strips strips(y, n, false);
  if (strips.count == 1) {
    emitCurved(x, y, n);
    fillEmitted(colour);
    return;
  }
  for (int k = 0; k < strips.count; ++k) {
    if (!cutToStrip(x, y, n, strips.start(k), strips.end(k))) continue;
    emitCurved(stripX.data(), stripY.data(), stripX.size());
    fillEmitted(colour);
  }
}

}  // namespace vel
