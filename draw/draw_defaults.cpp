/*
 * Puts the drawing settings of the shared global state back to their starting values: the clip
 * rectangle spans the page extent, with no clip mode, circle clipping, shields, plane or user
 * transformation in force.
 */
#include "draw/draw_defaults.h"

#include "control/velglb.h"

namespace vel {

void resetDrawDefaults() {
  VelGlobal& g = VELGLB;
  g.dashIndex = 1;
  g.dashCount = 1;
  g.dashPenUp = 0;
  g.lineStyle = 0;
  // Entries 0 to kStyleCycleLength - 1 take defaultCycleStyle of 1 to kStyleCycleLength.
  for (int i = 1; i <= kStyleCycleLength; ++i) g.lineStyleCycle[i - 1] = defaultCycleStyle(i);
  g.clipXMin = 0;
  g.fillInset = 0;
  g.clipYMin = 0;
  g.clipXMax = g.pageExtentX;
  g.clipYMax = g.pageExtentY;
  g.clipBorderMode = 0;
  g.clipMode = 0;
  g.circleClipOn = 0;
  g.lineWidth = 1;
  g.lineCapMode = 2;
  g.lineJoinMode = 2;
  g.miterLimit = 2;
  g.parallelOffset = 0;
  g.userTransformOn = 0;
  g.planeOn = 0;
  g.shieldCount = 0;
  g.shieldWordCount = 0;
  for (int& flag : g.autoShieldFlags) flag = 0;
  g.shieldSource = 0;
}

}  // namespace vel
