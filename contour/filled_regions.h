// Filled areas made of many touching pieces (the cells and boxes of filled
// contours; a colour matrix merges its rectangles into runs of its own): while a MergedFills object is active, the
// pieces are collected instead of filled, and at its end all pieces of one
// colour are filled as one area whose outline runs only round the outside of
// the pieces: the edges that two pieces share cancel. A renderer that smooths
// edges would otherwise draw a light seam along every shared edge.
//
// Only PostScript, EPS and PDF collect (SVG outlines every fill in its own
// colour, which covers the seams), on every axis system and projection
// while no shield is defined. A piece that reaches beyond the clipping
// rectangle or circle is cut to it and collected. On every other device,
// and for a piece that the user transformation carries beyond the window,
// or that a 3-D plane does not show whole once cut, the collect functions
// return false and the caller fills the piece itself.
#pragma once

#include "control/types.h"

namespace vel {

class MergedFills {
 public:
  MergedFills();
  ~MergedFills();  // fills what is still collected
  MergedFills(const MergedFills&) = delete;
  MergedFills& operator=(const MergedFills&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

// While it lives, with `alone` set, the pieces are not collected but filled
// one by one where they come (as on devices that do not collect): a piece
// whose image reaches across a map's seam spans the map and overlaps the
// pieces of other colours; filled before the areas, they cover it.
class FillsAlone {
 public:
  explicit FillsAlone(bool alone);
  ~FillsAlone();
  FillsAlone(const FillsAlone&) = delete;
  FillsAlone& operator=(const FillsAlone&) = delete;

 private:
  bool alone_;
};

// A polygon of n points in plot coordinates (the origin not yet added) in a
// colour value; false when it was not collected. A polygon that lies
// outside the clipping window counts as collected.
bool collectFill(const real* x, const real* y, int n, int colour);
// Whether pieces are being collected.
bool collectingFills();
// The pieces of one column of a grid are all collected: only the vertical
// edges within a quarter of `width` of plot x `sharedX` (the origin not yet
// added), the line the column shares with the next one, may still cancel.
// Everything else is put aside, ready to be walked into outlines, so that
// the edges still to be cancelled stay few; `columnsLeft` columns follow.
// From then on until the fill, the slanted edges of pieces are taken to lie
// inside one cell and to cancel nowhere: the pieces of a cell in one colour
// must come as a box.
void endFillColumn(real sharedX, real width, int columnsLeft);
// The pieces of one row of a grid on polar axes are all collected: only
// the edges on the ray from the centre (cx, cy) through (nextX, nextY), the
// line the row shares with the next one, and on the ray through (firstX,
// firstY), the first row's, where the grid may close on itself, may still
// cancel (plot coordinates, the origin not yet added). Everything else is
// put aside, ready to be walked into outlines; `rowsLeft` rows follow.
void endFillRow(real cx, real cy, real nextX, real nextY, real firstX, real firstY, int rowsLeft);
// Fills what is collected so far, each colour as one area, and collects
// afresh: what comes after it lies over it.
void fillCollected();
// An axis-parallel box between two corners, cut to the clipping rectangle as
// DBOX cuts it.
bool collectBox(real x1, real y1, real x2, real y2, int colour);

}  // namespace vel
