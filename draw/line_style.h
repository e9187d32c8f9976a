// Line styles (the dash patterns of styled lines) and the line attributes
// width, cap, join and miter limit.
#pragma once

#include "control/types.h"

namespace vel {

constexpr int kMaxDashEntries = 10;
constexpr int kStyleCycleLength = 30;

struct LineStyleFields {
  int lineStyle;                        // 0..7, the style last chosen by LINTYP
  int dashLengths[kMaxDashEntries];     // plot units; entries 1, 3, 5 .. drawn, 2, 4 .. gaps
  int dashCount;                        // entries in use; 1 = solid
  int dashIndex;                        // 1-based entry being drawn
  int dashPenUp;                        // 1 while the current entry is a gap
  real dashRemaining;                   // length still to go in the current entry
  int lineStyleCycle[kStyleCycleLength];  // the styles of the automatic curve attributes
  int lineWidth;      // plot units; minus the width on devices that draw widths themselves
  int lineCapMode;    // 0 CUT, 1 ROUND, 2 LONG
  int lineJoinMode;   // 0 SHARP, 1 ROUND, 2 TRUNC
  real miterLimit;    // largest ratio of miter length to line width at SHARP joins
};

void LINTYP(int n);
void SOLID();
void DOT();
void DASH();
void CHNDSH();
void CHNDOT();
void DASHM();
void DOTL();
void DASHL();
void MYLINE(int* nray, int n);
void INITYP();
void GETTYP(int& n);
void LINCYC(int index, int style);
void LINWID(int n);
void PENWID(real x);
void GETLIN(int& n);
void LNCAP(FStr copt);
void LNJOIN(FStr copt);
void LNMLT(real x);
void THKLIN(int nx1, int ny1, int nx2, int ny2);
void THKLNX(real x1, real y1, real x2, real y2);

// While it lives, lines and areas are drawn with the device's thin pen (the
// width of LINWID(1)), where the pen in force is wide enough for an area to
// reach beyond its edges (scanLinesReachBeyondEdges); at its end the pen in
// force before comes back. The cells of filled contours are pieces of their
// bands: with the pen's reach each cell spread over its neighbours, by as
// much as the pen is wide, in the order the cells came.
class ThinPen {
 public:
  ThinPen();
  ~ThinPen();
  ThinPen(const ThinPen&) = delete;
  ThinPen& operator=(const ThinPen&) = delete;

 private:
  bool on_ = false;
  int lineWidth_ = 0;
  double deviceWidth_ = 0;  // the width the device stroked with: PostScript and PDF device units, SVG units
};

// LINTYP without its checks, for the routines that switch styles for a while:
// the table style n (0..7) with its dash state restarted.
void selectLineStyle(int n);

// The style entry i (1..30) of the default attribute cycle: 0, 1, .., 7, 0, ..
constexpr int defaultCycleStyle(int i) { return (i % 8 == 0 ? 8 : i % 8) - 1; }

}  // namespace vel
