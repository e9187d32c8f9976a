// Shield regions: the entries of the shield list, added by the application
// and automatically by the drawing routines, switched, deleted and counted.
#pragma once

#include <cstdint>

#include "control/types.h"
#include "draw/shield_filter.h"

namespace vel {

// Public routines. Coordinates are plot units relative to the origin;
// angles in degrees, counter-clockwise on the page.
void SHLREC(int nx, int ny, int nw, int nh);
void SHLRCT(int nx, int ny, int nw, int nh, real angle);
void SHLCIR(int nx, int ny, int nr);
void SHLELL(int nx, int ny, int na, int nb, real angle);
void SHLPIE(int nx, int ny, int nr, real a1, real a2);
void SHLPOL(int* nx, int* ny, int n);
void SHLDEL(int id);
void SHLRES(int n);
void SHLVIS(int id, FStr cmode);
void SHLIND(int& n);
void SHIELD(FStr cwhat, FStr cmode);

// Who added an entry: the application or one kind of automatic shield. The
// kinds 1..5 are also the positions in VELGLB.autoShieldFlags (minus 1).
enum ShieldSourceKind {
  kShieldByApplication = 0,
  kShieldByText = 1,
  kShieldBySymbol = 2,
  kShieldByBars = 3,
  kShieldByPie = 4,
  kShieldByLegend = 5,
};

// A region as the public routines take it (plot units relative to the origin).
struct ShieldRegion {
  enum Kind { Rectangle, Circle, Ellipse, Pie, Polygon };
  Kind kind = Rectangle;
  int nx = 0, ny = 0;          // upper-left corner of a rectangle, else the centre
  int nw = 0, nh = 0;          // rectangle: width, height; circle, pie: radius in nw; ellipse: semi-axes
  real angle = 0;              // turn of a rectangle or an ellipse; start of a pie
  real angle2 = 0;             // end of a pie
  const int* xs = nullptr;     // polygon corners
  const int* ys = nullptr;
  int n = 0;

  // As SHLRCT (SHLREC when the angle is 0): y taken as given.
  static ShieldRegion rectangle(int nx, int ny, int nw, int nh, real angle = 0) {
    return {Rectangle, nx, ny, nw, nh, angle, 0, nullptr, nullptr, 0};
  }
  // As SHLCIR, SHLELL, SHLPIE and SHLPOL: y converted for the page origin.
  static ShieldRegion circle(int nx, int ny, int nr) { return {Circle, nx, ny, nr, nr, 0, 0, nullptr, nullptr, 0}; }
  static ShieldRegion ellipse(int nx, int ny, int na, int nb, real angle) {
    return {Ellipse, nx, ny, na, nb, angle, 0, nullptr, nullptr, 0};
  }
  static ShieldRegion pie(int nx, int ny, int nr, real a1, real a2) {
    return {Pie, nx, ny, nr, nr, a1, a2, nullptr, nullptr, 0};
  }
  static ShieldRegion polygon(const int* xs, const int* ys, int n) {
    return {Polygon, 0, 0, 0, 0, 0, 0, xs, ys, n};
  }
};

// The automatic shields. The routines that draw texts, symbols, bars, pies
// and legends call this when their switch in VELGLB.autoShieldFlags is on
// (SHIELD "ON"), with source their ShieldSourceKind, to shield the area their
// object covers; bars and pies also add their label boxes with source 0 and
// remove them again with SHLRES(1) (shieldLabelBox below). The region is
// checked and added as by the public routine of its kind, stamped with
// source, and without a frame; there is no level check, and warnings carry
// the name of the routine that is running (the caller's). VELGLB.shieldSource
// is set for the call and restored afterwards.
void QQSHLD(int source, const ShieldRegion& region);

// The box of a value label inside a bar or a pie segment, shielded while the
// bar or segment is filled around it: SHLREC, frame and warnings included,
// but stored in whole 32-bit words in every library. The entry lives only
// until the fill is done, so the 16-bit words of the Fortran-77 libraries'
// list do not bound it: a chart on a page beyond 32767 plot units keeps its
// labels there too. True when the entry was added; only then may the caller
// take it away again with SHLRES(1), which would else remove the
// application's own last region.
bool shieldLabelBox(int nx, int ny, int nw, int nh);

// Takes the entries of one automatic source out of the list while it lives
// and puts the list back as it was at its end: a chart draws its own items
// without the shields of the items it drew before (the shields keep later
// drawing off the chart, not the chart's items off each other). Entries
// added meanwhile must have been taken away again; the chart adds its new
// shields after the set-aside ends.
class ShieldsSetAside {
 public:
  explicit ShieldsSetAside(int source);
  ~ShieldsSetAside();
  ShieldsSetAside(const ShieldsSetAside&) = delete;
  ShieldsSetAside& operator=(const ShieldsSetAside&) = delete;

 private:
  bool active_ = false;
  int count_ = 0, wordCount_ = 0, userCount_ = 0, identifier_ = 0;
  int32_t words_[kShieldListWords];
};

// Regions that a chart adds for a while to keep the faces of its later
// items off nearer items it drew before: polygons in plot units relative to
// the origin, y as the area routines take it, stored in whole words, with
// the source kShieldByBars, no frame and no warning. They are taken out of
// the list again when the object ends; entries added and removed meanwhile
// by others do not disturb them.
class ChartCuts {
 public:
  ChartCuts() = default;
  ~ChartCuts();
  ChartCuts(const ChartCuts&) = delete;
  ChartCuts& operator=(const ChartCuts&) = delete;
  static constexpr int kMostCorners = 16;
  // False when the list has no room for it, or it has fewer than 3 or more
  // than kMostCorners corners.
  bool add(const int* nx, const int* ny, int n);

 private:
  int first_ = 0;  // identifier of the first region added, 0 before
};

// Internal routines of the regions.
// Appends one entry: types 1..5 take their n values from v, polygons n
// corners from v (x) and w (y). Values are rounded to the nearest integer.
void QQBL07(int type, const double* v, const double* w, int n);
// Outline of the polygon with every edge moved sideways by d (to its left as
// seen on the page), through the move/draw buffer.
void QQBL08(const real* x, const real* y, int n, real d);
// Mode 1 flushes and switches the user transformation and the 3-D plane off
// for a frame; any other mode flushes and switches them back.
void QQBL09(int mode);
// Meeting point of the line through (x1, y1) with direction a1 and the line
// through (x2, y2) with direction a2 (radians, counter-clockwise on the page).
void QQCUT1(real x1, real y1, real x2, real y2, real a1, real a2, real& xs, real& ys, int& flag);

}  // namespace vel
