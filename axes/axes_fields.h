// Fields of the current axis system that the drawing routines read.
#pragma once

#include "control/types.h"

namespace vel {

struct AxisFields {
  int axisPositionX;      // lower left corner of the axis system, plot units
  int axisPositionY;
  int axisLengthX;        // axis lengths, plot units
  int axisLengthY;
  int axisLengthZ;
  int axisClipXMin;       // the clipping rectangle of the axis system
  int axisClipYMin;
  int axisClipXMax;
  int axisClipYMax;
  real clipCentreX;       // the circular clip window
  real clipCentreY;
  real clipRadius;
  int axisSystemKind;     // 1 marks a polar axis system
  real axisScaleX;        // plot units per user unit of X; the radius factor on polar axes
  real axisScaleY;        // plot units per user unit of Y
  real axisStartX;        // start and end of the scaling (exponents on logarithmic axes)
  real axisEndX;
  real axisStartY;
  real axisEndY;
  real mappingOriginX;    // plot position of the scaling start
  real mappingOriginY;
  real valueMinX;         // the smaller and the larger end of each range, user values
  real valueMaxX;
  real valueMinY;
  real valueMaxY;
  int negativeLogOn;
  int baseDateSetOn;
};

}  // namespace vel
