// Settings of the figures: areas, circles, frames and the emblems.
#pragma once

#include "control/types.h"

namespace vel {

struct FigureSettingFields {
  int areaOutlineOn;     // 1: the polygon routines draw the outline of a filled area
  real circleSpacing;    // length of the pieces of circles and arcs, plot units
  int frameThickness;    // FRAME: thickness of frames, negative inwards
  int logoSize;          // side of the emblem square, plot units
  real logoAngle;        // rotation of the emblem, degrees
  int logoCornerOn;      // 1: the emblem goes to the corner given to ZOBRPL
  int logoPosition[2];   // upper left corner of the emblem otherwise
  int logoColourOn;      // 1: the emblem uses logoColours
  int logoColours[2];    // background and figure colour of the emblem
  int logoFillOn;        // 1: the emblem's figure is filled
};

// The figure settings of a new plot.
void resetFigureSettings();

// The length of the pieces of circles and arcs on the output: the spacing
// in force, in plot units of the default page. On a page of many more plot
// units brought to the same paper an arc keeps the pieces it has there,
// where it had thousands of times more points than anything showed.
real arcPieceLength();

}  // namespace vel
