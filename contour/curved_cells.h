// The cells of filled contours on a polar axis system, where the sides of a
// cell along which the angle changes are arcs: a cell, or a part of one, is
// a polygon of user points whose edges are drawn along the curves they
// become. An edge on a side of its cell runs through the points that side
// has for every cell that shares it, so that the parts of neighbouring
// cells meet on one line: no paper shows between them, and where the
// pieces of a band are merged into one area their shared edges cancel.
#pragma once

#include <cstddef>

#include "control/types.h"

namespace vel {

// Whether the cells of filled contours are curved polygons: on a polar axis
// system, whatever projection was set before it.
bool curvedCells();

// Whether the angles a and b lie more than a turn apart, beyond rounding.
bool moreThanATurn(real a, real b);
// Whether they lie a turn apart or more, within rounding.
bool aTurnApart(real a, real b);

// While it lives, on polar axes, points at the grid's last angle `last` are
// drawn where those at its first angle are, when the two lie a turn apart:
// the cells on either side of the seam where the grid closes round the pole
// then meet in the same points, which the conversion of the two angles, a
// rounding apart, would not give them.
class CurvedSeam {
 public:
  CurvedSeam(real first, real last);
  ~CurvedSeam();
  CurvedSeam(const CurvedSeam&) = delete;
  CurvedSeam& operator=(const CurvedSeam&) = delete;
};

// While it lives, the arcs of the cells take the steps that the output as
// it is now needs: measured once, so that the cells on either side of an
// arc draw the same points.
class CurvedSteps {
 public:
  CurvedSteps();
  ~CurvedSteps();
  CurvedSteps(const CurvedSteps&) = delete;
  CurvedSteps& operator=(const CurvedSteps&) = delete;
};

// Parts of the cell with corners (x1, y1) and (x2, y2), user coordinates:
// the corners of a part are added one by one round it (user points within
// the cell), then the part is filled and the next one may begin.
class CurvedCell {
 public:
  CurvedCell(real x1, real y1, real x2, real y2) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}
  // At most kMostCorners corners a part; more are dropped.
  void add(real x, real y);
  // Fills the part in the colour (-1: not at all), collected into the area
  // of its band where the device merges bands.
  void fill(int colour);

  static constexpr int kMostCorners = 8;

 private:
  // The points of the polygon of n user points within the cell.
  void emit(const real* x, const real* y, size_t n) const;

  real x1_, y1_, x2_, y2_;
  real x_[kMostCorners] = {}, y_[kMostCorners] = {};
  int n_ = 0;
};

// A cell cut into sub-cells by the lines xs[0..nx] along Y (xs[0] and
// xs[nx] its sides) and ys[0..ny] along X, each sub-cell of one colour:
// the runs of sub-cells of one colour in each column are added, and the
// runs of one colour in neighbouring columns that share an edge are filled
// as one area, its edges along Y drawn through the points each line has
// for every part of the cell. The areas cover what the sub-cells did.
class CurvedSubCells {
 public:
  // The arrays stay the caller's while the object lives.
  CurvedSubCells(const real* xs, int nx, const real* ys, int ny);
  // Sub-cells b0 <= b < b1 of column a (between xs[a] and xs[a + 1]) in the
  // colour (-1: not filled).
  void add(int a, int b0, int b1, int colour);
  // Fills the areas.
  void fill();

 private:
  const real* xs_;
  const real* ys_;
  int nx_, ny_;
  int strips_ = 1;  // a cell of a turn is cut into strips of sub-cell rows
};

// The whole cells of one colour from x[0] to x[count - 1] (count >= 2: the
// cells' sides along X lie between x[k - 1] and x[k]) between y1 and y2,
// filled as one area.
void fillCurvedRun(const real* x, int count, real y1, real y2, int colour);

// A polygon of n user points, every edge drawn along its curve.
void fillCurvedPolygon(const real* x, const real* y, size_t n, int colour);

}  // namespace vel
