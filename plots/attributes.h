// The automatic attributes of successive curves: where the attribute cycle
// stands. The cycle tables themselves belong to the routines that fill them
// (colours, line styles, patterns).
#pragma once

namespace vel {

struct AttributeFields {
  int attributeCycleIndex;      // current entry 1..30 of the attribute cycle
  int sameAttributeCurveCount;  // curves drawn with the current automatic attributes
  int symbolNumber;             // symbol drawn at the marked points of a curve
  int legendEntryPendingOn;     // 1 when the next curve starts a new legend entry
};

// Starts the automatic attributes again: first cycle entry, no symbol, and a
// new legend entry for the next curve.
void RESATT();

// A curve's start: the colour and line style of the current cycle entry, as
// CHNCRV asks, and the pending legend entry taken by this curve.
void applyCurveAttributes();

}  // namespace vel
