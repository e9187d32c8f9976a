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
#include "draw/polyline.h"
#include "draw/sector.h"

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

// The chord depth of the arcs, fixed while a grid is filled, so that every
// cell takes the same steps.
struct Steps {
  bool fixed = false;
  double depth = 0;
};
Steps steps;

// The chord depth in plot units before placement: where the points are
// placed, shrunk by the stretch of the axis circle about the pole.
double stepDepth() {
  if (steps.fixed) return steps.depth;
  const VelGlobal& g = VELGLB;
  const double depth = chordDepth();
  if (!pointsArePlaced()) return depth;
  const real radius = g.clipRadius > 0 ? g.clipRadius : static_cast<real>(g.pageExtentX + g.pageExtentY);
  const double stretch = placedStretch(static_cast<real>(static_cast<double>(g.userOriginX) + g.originX),
                                       static_cast<real>(static_cast<double>(g.userOriginY) + g.originY), radius);
  return depth / std::max(stretch, 1.0);
}

// The straight pieces of the user segment from (x1, y1) to (x2, y2) at
// the chord depth of the output.
int arcPieces(real x1, real y1, real x2, real y2) { return curvePieces(x1, y1, x2, y2, stepDepth()); }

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
        pieces_(alongY ? arcPieces(fixed, lo_, fixed, hi_) : arcPieces(lo_, fixed, hi_, fixed)) {}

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
    between(v, w);
  }

  // The side's own points strictly between v and w, from v on.
  void between(real v, real w) const {
    real px, py;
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

// The plot point of a user point inside a cell whose sides along Y lie at
// x1 (`left`) and x2 (`right`): on the ray through it, between the points
// its angle has on those sides. Where the sides are drawn as chords, the
// point keeps its place between them: a cell thinner than the chords lie
// off their arcs would fold.
void inside(const Side& left, const Side& right, real x1, real x2, real x, real y, real& px, real& py) {
  real ax, ay, bx, by;
  left.at(y, ax, ay);
  right.at(y, bx, by);
  const real t = x2 != x1 ? (x - x1) / (x2 - x1) : 0;
  px = ax + (bx - ax) * t;
  py = ay + (by - ay) * t;
}

// The points of the image of the user segment from a to b after the one at
// a, which the caller gives: taken from the lesser end, so that the segment
// has the same points whichever way it is walked.
void curveBetween(real ax, real ay, real bx, real by) {
  const int pieces = arcPieces(ax, ay, bx, by);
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

CurvedSteps::CurvedSteps() {
  steps.fixed = false;
  steps.depth = stepDepth();
  steps.fixed = true;
}

CurvedSteps::~CurvedSteps() { steps = Steps{}; }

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
      inside(left, right, x1_, x2_, ax, ay, px, py);
    vel::emit(px, py);
    // The points between, taken from the lesser end, so that the segment
    // has the same points whichever way it is walked.
    const int pieces = arcPieces(ax, ay, bx, by);
    const bool forward = ax != bx ? ax < bx : ay < by;
    const real ux = forward ? ax : bx, uy = forward ? ay : by;
    const real wx = forward ? bx : ax, wy = forward ? by : ay;
    for (int s = 1; s < pieces; ++s) {
      const real f = static_cast<real>(forward ? s : pieces - s) / static_cast<real>(pieces);
      inside(left, right, x1_, x2_, ux + (wx - ux) * f, uy + (wy - uy) * f, px, py);
      vel::emit(px, py);
    }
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

namespace {

// A run of sub-cells of one colour in one strip and one column.
struct SubRun {
  int colour, strip, a, b0, b1;
};
// A corner of an area of sub-cells: the point where line a along Y meets
// line b along X.
struct SubCorner {
  int a, b;
  bool operator==(const SubCorner&) const = default;
};
// The runs first .. last - 1 (sorted) that make one area.
struct SubArea {
  size_t first, last;
};
std::vector<SubRun> subRuns;
std::vector<SubArea> subAreas;
std::vector<SubCorner> subCorners;
std::vector<Side> subLines;

[[maybe_unused]] const bool subResetRegistered = registerResetHook([] {
  std::vector<SubRun>().swap(subRuns);
  std::vector<SubArea>().swap(subAreas);
  std::vector<SubCorner>().swap(subCorners);
  std::vector<Side>().swap(subLines);
});

// Whether three corners lie on one line of the cell.
bool inLine(const SubCorner& p, const SubCorner& q, const SubCorner& r) {
  return (p.a == q.a && q.a == r.a) || (p.b == q.b && q.b == r.b);
}

// The corners of the ring, less those that repeat the one before or lie
// on a straight run between their neighbours.
void dropInnerCorners(std::vector<SubCorner>& c) {
  size_t n = 0;
  for (const SubCorner& p : c) {
    if (n > 0 && c[n - 1] == p) continue;
    if (n >= 2 && inLine(c[n - 2], c[n - 1], p)) {
      c[n - 1] = p;
      continue;
    }
    c[n++] = p;
  }
  c.resize(n);
  for (bool changed = true; changed && c.size() >= 3;) {
    changed = false;
    if (c.back() == c.front() || inLine(c[c.size() - 2], c.back(), c.front())) {
      c.pop_back();
      changed = true;
    } else if (inLine(c.back(), c.front(), c[1])) {
      c.erase(c.begin());
      changed = true;
    }
  }
}

}  // namespace

CurvedSubCells::CurvedSubCells(const real* xs, int nx, const real* ys, int ny) : xs_(xs), ys_(ys), nx_(nx), ny_(ny) {
  subRuns.clear();
  // A cell of a turn would close on itself along its first ray: cut, as
  // every part of a turn is, into strips of half a turn, here along the
  // lines of sub-cells. A single row of sub-cells is filled cell by cell.
  const Strips strips(ys, static_cast<size_t>(ny) + 1, true);
  strips_ = strips.count;
}

void CurvedSubCells::add(int a, int b0, int b1, int colour) {
  if (colour == -1 || b1 <= b0) return;
  if (strips_ == 1 || ny_ < strips_) {
    subRuns.push_back({colour, 0, a, b0, b1});
    return;
  }
  for (int k = 0; k < strips_; ++k) {
    const int lo = std::max(b0, k * ny_ / strips_), hi = std::min(b1, (k + 1) * ny_ / strips_);
    if (lo < hi) subRuns.push_back({colour, k, a, lo, hi});
  }
}

void CurvedSubCells::fill() {
  if (subRuns.empty()) return;
  if (strips_ > 1 && ny_ < strips_) {
    // A row of sub-cells of a turn: each sub-cell cut into strips alone.
    for (const SubRun& r : subRuns) {
      CurvedCell cell(xs_[0], ys_[0], xs_[nx_], ys_[ny_]);
      cell.add(xs_[r.a], ys_[r.b0]);
      cell.add(xs_[r.a + 1], ys_[r.b0]);
      cell.add(xs_[r.a + 1], ys_[r.b1]);
      cell.add(xs_[r.a], ys_[r.b1]);
      cell.fill(r.colour);
    }
    subRuns.clear();
    return;
  }
  std::sort(subRuns.begin(), subRuns.end(), [](const SubRun& p, const SubRun& q) {
    if (p.colour != q.colour) return p.colour < q.colour;
    if (p.strip != q.strip) return p.strip < q.strip;
    return p.a != q.a ? p.a < q.a : p.b0 < q.b0;
  });
  // The lines along Y, the cell's sides first and last, and its sides
  // along X.
  subLines.clear();
  for (int a = 0; a <= nx_; ++a) subLines.emplace_back(true, xs_[a], ys_[0], ys_[ny_]);
  const Side bottom(false, ys_[0], xs_[0], xs_[nx_]), top(false, ys_[ny_], xs_[0], xs_[nx_]);
  // A corner of the sub-cells: on the cell's sides where the sides put it,
  // inside it on its line along Y.
  auto corner = [&](const SubCorner& c, real& px, real& py) {
    if (c.a > 0 && c.a < nx_ && (c.b == 0 || c.b == ny_))
      (c.b == 0 ? bottom : top).at(xs_[c.a], px, py);
    else
      subLines[static_cast<size_t>(c.a)].at(ys_[c.b], px, py);
  };
  const size_t count = subRuns.size();
  auto same = [&](size_t i, size_t j) {
    return subRuns[i].colour == subRuns[j].colour && subRuns[i].strip == subRuns[j].strip;
  };
  // Whether run i is the only one of its colour and strip in its column.
  auto alone = [&](size_t i) {
    const int a = subRuns[i].a;
    return !(i > 0 && same(i - 1, i) && subRuns[i - 1].a == a) && !(i + 1 < count && same(i, i + 1) && subRuns[i + 1].a == a);
  };
  // Runs first .. last - 1 make one area: columns one after the other,
  // each run alone in its column and overlapping the one before.
  subAreas.clear();
  for (size_t first = 0; first < count;) {
    size_t last = first + 1;
    if (alone(first))
      while (last < count && same(first, last) && alone(last) && subRuns[last].a == subRuns[last - 1].a + 1 &&
             std::max(subRuns[last].b0, subRuns[last - 1].b0) < std::min(subRuns[last].b1, subRuns[last - 1].b1))
        ++last;
    subAreas.push_back({first, last});
    first = last;
  }
  // In the order their first sub-cells came, column by column: where a
  // raster fill gives the pixels along an edge to the later area, the
  // areas share them out as their sub-cells did.
  std::sort(subAreas.begin(), subAreas.end(), [](const SubArea& p, const SubArea& q) {
    const SubRun& r = subRuns[p.first];
    const SubRun& s = subRuns[q.first];
    return r.a != s.a ? r.a < s.a : r.b0 < s.b0;
  });
  for (const auto& [first, last] : subAreas) {
    // Along the low ends of the columns, then back along their high ends.
    subCorners.clear();
    for (size_t i = first; i < last; ++i) {
      subCorners.push_back({subRuns[i].a, subRuns[i].b0});
      subCorners.push_back({subRuns[i].a + 1, subRuns[i].b0});
    }
    for (size_t i = last; i-- > first;) {
      subCorners.push_back({subRuns[i].a + 1, subRuns[i].b1});
      subCorners.push_back({subRuns[i].a, subRuns[i].b1});
    }
    dropInnerCorners(subCorners);
    const size_t n = subCorners.size();
    for (size_t i = 0; i < n; ++i) {
      const SubCorner& p = subCorners[i];
      const SubCorner& q = subCorners[i + 1 < n ? i + 1 : 0];
      real px, py;
      corner(p, px, py);
      vel::emit(px, py);
      // Along a line of Y through its points; along X the rays are straight.
      if (p.a == q.a) subLines[static_cast<size_t>(p.a)].between(ys_[p.b], ys_[q.b]);
    }
    fillEmitted(subRuns[first].colour);
  }
  subRuns.clear();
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
