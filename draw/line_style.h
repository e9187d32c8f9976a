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

// The pens of PostScript, EPS, PDF and SVG, which stroke widths themselves.
// LINWID and PENWID give a width in plot units. On the default page at
// scale factor 1 it is drawn as the routines reckon it in 0.05 mm (2 n times
// the unit factor for LINWID(n)); on any other page and scale it grows and
// shrinks on the paper with the plot unit (plotUnitSize), as the picture
// does, so that a line is as wide against the picture in every format and at
// every scale. The thin pen, the least width, stays a quarter of a
// millimetre on the paper, as the raster's line stays a pixel: a picture
// brought down to a tenth keeps its thin lines visible.
constexpr real kThinPenUnits = 5;
// The pen of `nominal` 0.05 mm on the default page at scale factor 1, never
// below `least` 0.05 mm on the paper, in the units the current device's
// width record is reckoned in: 0.05 mm on the paper of PDF; the units of
// PostScript and EPS before their page set-up scales them; for SVG the
// width on the default page, which it turns into pixels at the scale of
// the plot.
real penUnits(real nominal, real least);
// The devices that stroke a line's width themselves, whose renderers smooth
// its edges: PostScript, EPS, PDF and SVG.
bool strokesWidths(int code);
// Half the width of the same pen on the paper of PostScript, EPS or PDF,
// in plot units.
real penHalfWidthOnPaper(real nominal, real least);

// The width the pen in force strokes with on the paper of PostScript, EPS,
// PDF or SVG, in the units of `least` of penUnits (0.05 mm); the thin pen's
// elsewhere.
real penInForceUnits();

// While it lives, lines and areas are drawn with the device's thin pen (a
// quarter of a millimetre on the paper), where the pen in force is wide
// enough for an area to reach beyond its edges (scanLinesReachBeyondEdges);
// at its end the pen in force before comes back. The cells of filled
// contours are pieces of their bands: with the pen's reach each cell spread
// over its neighbours, by as much as the pen is wide, in the order the
// cells came. With `least` below the thin pen's kThinPenUnits, the pen is
// that width where PostScript, EPS, PDF and SVG stroke widths themselves,
// whatever the pen in force; elsewhere the pen stays. For a replay it draws
// with the thin pen whatever the pen in force: a file replayed by INCFIL
// holds lines of the thin pen (a wide line as passes of it), which the pen
// the plot has in force would widen.
class ThinPen {
 public:
  struct Replay {};
  static constexpr Replay replay{};
  explicit ThinPen(real least = kThinPenUnits);
  explicit ThinPen(Replay);
  ~ThinPen();
  ThinPen(const ThinPen&) = delete;
  ThinPen& operator=(const ThinPen&) = delete;

 private:
  void take(real units);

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
