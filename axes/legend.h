// Legends: a box with a title and up to 30 lines, each a sample of how one
// plotted item was drawn followed by a text from the application's buffer.
// The plotting routines record their items with SLEGND; LEGPAT defines
// entries explicitly instead.
#pragma once

#include "control/types.h"

namespace vel {

constexpr int kLegendEntries = 30;

struct LegendFields {
  int legendActiveOn;                     // 1 once LEGINI ran
  int legendExplicitOn;                   // 1: entries come only from LEGPAT
  char legendDefinedLines[kLegendEntries];  // '1' where LEGPAT defined the entry
  int legendAutoPositionOn;               // 1: LEGEND's corner argument, 0: the LEGPOS position
  int legendPositionX, legendPositionY;   // upper left corner from LEGPOS (y from the top)
  real legendLineFactor;                  // sample length in character heights
  real legendMarginFactor;                // margins in line spacings
  real legendPartSpacingFactor;           // spacing of the parts of one line in line spacings
  char legendTitle[20];                   // blank: no title
  int legendWidth, legendHeight;          // largest box size seen by LEGLIN
  int legendTextWidth;                    // widest text part of the last NXLEGN
  int legendTitleWiderOn;                 // 1: the last NXLEGN found the title wider
  // The entry table, entry i at [i - 1].
  int legendColours[kLegendEntries];
  int legendPatterns[kLegendEntries];     // -1: no area sample
  int legendSymbols[kLegendEntries];      // -1: no symbol
  int legendThicknesses[kLegendEntries];  // line passes
  int legendLineStyles[kLegendEntries];   // -1: no line
};

void LEGINI(FBuf cbuf, int nlin, int nmaxln);
void LEGLIN(FBuf cbuf, FStr cstr, int ilin);
void LEGEND(FStr cbuf, int ncor);
int NXLEGN(FStr cbuf);
int NYLEGN(FStr cbuf);
void LEGPAT(int ityp, int ithk, int isym, int iclr, int ipat, int ilin);
void LEGPOS(int nx, int ny);
void LEGTIT(FStr cstr);
void LEGOPT(real x1, real x2, real x3);
void LEGCLR();
void MIXLEG();

// Records the attributes now current as legend entry n (1..30; higher
// numbers only count). Called by every routine that plots a legend item.
void SLEGND(int n);

// Curves and bar sets of an axis system are numbered each by their own
// routines, but take their legend entries in the order of the calls: the
// entry of curve n (a shaded curve shares the entry of the curve of its
// number) or of bar set n is n plus the items of the other kind asked for
// before it was first asked for. Items of one kind alone keep their numbers.
enum class LegendItem { Curve, BarSet };
int legendEntryOf(LegendItem kind, int n);
// A new axis system: the entries are given from 1 again.
void restartLegendOrder();

// Part `part` of line `line` (1-based) of the buffer: part 0 gives in count
// the number of parts; part k >= 1 its first character (0-based) and length.
void QQGSTR(FStr cbuf, int line, int part, int& pos, int& count);

}  // namespace vel
