/*
 * Restarts and applies the automatic curve attributes: RESATT rewinds the cycle and marks a legend
 * entry pending, and applyCurveAttributes then sets the entry's colour and line style and takes
 * that legend entry once.
 */
#include "plots/attributes.h"

#include "axes/legend.h"
#include "control/colour.h"
#include "control/velglb.h"
#include "draw/line_style.h"

namespace vel {

void RESATT() {
  VelGlobal& g = VELGLB;
  g.sameAttributeCurveCount = 1;
  g.legendEntryPendingOn = 1;
  g.attributeCycleIndex = 1;
  g.symbolNumber = 0;
}

void applyCurveAttributes() {
  VelGlobal& g = VELGLB;
  const int cycle = g.curveCycleMode;
  const int entry = g.attributeCycleIndex - 1;
  // Mode 1 cycles colours, 2 line styles, 3 both.
  if (cycle == 1 || cycle == 3) SETCLR(g.colourCycle[entry]);
  if (cycle == 2 || cycle == 3) LINTYP(g.lineStyleCycle[entry]);
  if (g.legendEntryPendingOn == 1) {
    SLEGND(legendEntryOf(LegendItem::Curve, g.legendCurveNumber));
    // Cleared, so later curves add no legend entry until the flag is set to 1 again.
    g.legendEntryPendingOn = 0;
  }
}

}  // namespace vel
