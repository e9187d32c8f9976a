// Shading patterns of filled areas: the pattern code, the 18 built-in
// patterns, and the hatch settings the area filler reads.
//
// A pattern code is angle * 1000 + type * 100 + density * 10 + cross, where
// the cross part is the parity of the whole code.
#pragma once

#include "control/types.h"

namespace vel {

struct PatternFields {
  int currentPattern;    // SHDPAT's argument (0..17 a built-in pattern), or MYPAT's code
  int patternAngle;      // degrees, counter-clockwise from the horizontal
  int patternType;       // 0 no fill, 1 lines, 2 pairs, 3 triples, 4 bands, 5..7 styled lines
  int patternDensity;
  int patternCrossOn;    // 1: a second hatch pass at a second angle
  real hatchDistance;    // distance of adjacent scan lines, plot units
  int hatchGroupLines;   // lines per group (types 2, 3 and 4 only)
  int hatchGroupGap;     // scan lines skipped after each group (types 2, 3 and 4 only)
  int patternCycle[30];  // patterns of the attribute cycle, entries 1..30 at [0..29]
};

// SHDPAT 16 is the one selection that lets a device fill a polygon itself.
constexpr int kSolidPattern = 16;

void SHDPAT(int n);
void MYPAT(int iang, int itype, int idens, int icross);
void GETPAT(int& n);
void PATCYC(int index, int ipat);

// SHDPAT without its checks (n >= 0), for the routines that select a pattern
// of their own for a while.
void selectShadingPattern(int n);

// Entry i of the pattern cycle becomes (i mod 18) - 1, with 17 for i = 18:
// the built-in patterns 0..17 in turn.
void fillPatternCycle();

// The pattern defaults of a new plot: the pattern cycle filled and no fill
// selected.
void resetPatternDefaults();

}  // namespace vel
