// Settings of the curve routines that other subsystems read.
#pragma once

namespace vel {

struct CurveFields {
  int curveThickness;  // number of parallel strokes of thick curves (THKCRV), 1..10000
  real curveGapDistance;  // X distance above which curve points are not joined (GAPCRV); never reset
};

}  // namespace vel
