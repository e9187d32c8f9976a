// The contour settings that every plot starts from.
#pragma once

#include "control/types.h"

namespace vel {

struct ContourSettingFields {
  real contourLabelAngle;        // largest turn in degrees at which a label stretch may start (CONANG)
  real contourLabelMargin;       // straight line kept around a label, in label lengths (CONMOD)
  real contourLabelArcRatio;     // largest arc-to-chord ratio of a labelled stretch (CONMOD)
  real contourLabelGap;          // space between line and label, in character heights (CONGAP)
  int contourLabelOn;            // 1 while a contour label is written
  int contourLineCount;          // contour lines drawn in the current axis system
  int contourColourCount;        // explicit band colours of CONCLR, 0 from the colour scaling
  int contourColours[256];       // the CONCLR colours by the caller's level number, -1 unfilled
  char contourLabelText[20];     // label text of user labels (CONLAB), blank-padded
  real contourLevel;             // the level being traced
  int contourPenState;           // next pen step: 3 starts a line, 2 continues it, 4 flushes
  int contourPolygonOn;          // 1: the pen collects polygons of filled contours instead of drawing
  int contourPointCount;         // points the pen collected for the current polygon level
  real contourLabelGapLength;    // free space around a label text, plot units
  real contourLabelLength;       // gap cut for a label: text length plus free space, plot units
};

// Restores the contour settings of a new plot.
void resetContourSettings();

}  // namespace vel
