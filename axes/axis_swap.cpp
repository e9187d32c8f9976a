/*
 * Exchanges the per-axis settings of two axes in the global state so that one axis can be drawn
 * with another's settings; the colour arrays are separate fields, so a helper picks them by axis
 * number.
 */
#include "axes/axis_swap.h"

#include <algorithm>
#include <utility>

#include "control/velglb.h"

namespace vel {

namespace {

// Axis 1 gives the X colours, 2 the Y colours, and any other number the Z colours.
int* partColours(VelGlobal& g, int axis) {
  switch (axis) {
    case 1: return g.axisColoursX;
    case 2: return g.axisColoursY;
    default: return g.axisColoursZ;
  }
}

}  // namespace

void SWAPXY(int ia, int ib) {
  if (ia < 1 || ia > 3 || ib < 1 || ib > 3 || ia == ib) return;
  VelGlobal& g = VELGLB;
  const int a = ia - 1, b = ib - 1;
  for (int* field : {g.labelClasses, g.axisLineSwitches, g.labelTypes, g.labelDistances, g.nameDistances,
                     g.labelDigits, g.tickCounts, g.scalingModes, g.logLabelForms, g.exponentLabelFlags,
                     g.userLabelCounts, g.tickPositionModes, g.labelPositionModes, g.labelDirectionModes,
                     g.nameJustModes, g.labelJustModes, g.axisEndModes}) {
    std::swap(field[a], field[b]);
  }
  // Only the texts that either axis uses (a reversed 3-D box axis holds its
  // count negated), limited to the slots there are.
  auto used = [](int count) { return static_cast<int>(std::clamp<long long>(count < 0 ? -static_cast<long long>(count) : count, 0, 20)); };
  // For example, counts 5 and -8 swap 8 text slots, and a count of 25 swaps only 20.
  const int n = std::max(used(g.userLabelCounts[a]), used(g.userLabelCounts[b]));
  for (int i = 0; i < n; ++i) std::swap(g.userLabels[a][i], g.userLabels[b][i]);
  // Exchanges all four colours in place.
  std::swap_ranges(partColours(g, ia), partColours(g, ia) + 4, partColours(g, ib));
}

}  // namespace vel
