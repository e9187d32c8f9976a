// Fields of the current axis system that the drawing routines read.
#pragma once

#include "control/types.h"

namespace vel {

// Edges of an axis system that carry a frame or an axis line: the sides of
// the rectangle and the circle of polar axes and round maps.
constexpr int kEdgeBottom = 1, kEdgeRight = 2, kEdgeTop = 4, kEdgeLeft = 8, kEdgeCircle = 16;
constexpr int kEdgeSides = kEdgeBottom | kEdgeRight | kEdgeTop | kEdgeLeft;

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
  // How far lines of the axis system pass the clipping values above, plot
  // units: the default margin keeps fills inside the frame, and lines reach
  // the frame, on which data at the ends of the axis ranges lies.
  int lineClipMargin;
  int lineCircleMargin;
  int lineClipOn;         // 1 while SCLPAX clips to the axis system
  // How much farther inside the frame than the clipping rectangle above the
  // fills of PostScript, EPS, PDF and SVG stop, plot units (less than 0:
  // nearer to it): they stop a plot unit of the default page inside, on
  // the paper, within the inner half of the frame's lines of the thin pen,
  // where the rectangle's whole plot units stop them farther in or out.
  // axisFillInset is the axis system's, fillInset the one in force while
  // SCLPAX clips to it.
  real axisFillInset;
  real fillInset;
  // How far the pen of a line on an edge of the axis system may reach beyond
  // it, to the frame's outer edge (half the frame's own pen included), and
  // the radius to which it may reach on polar axes and round maps; plot units.
  real linePenReach;
  real linePenRadius;
  // The lines that the axis system drew along its edges, the frame or axis
  // lines (kEdgeBottom ... kEdgeCircle), and 1 while grid lines are drawn:
  // grid lines do not paint over those.
  int axisEdgeLines;
  int gridLinesOn;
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
  real firstLabelX;       // first labelled value and label step (exponents on logarithmic axes)
  real labelStepX;
  real firstLabelY;
  real labelStepY;
  int userOriginX;        // plot position of the user point (0, 0): AXSORG, crossed axes, polar pole
  int userOriginY;
  real negativeLogValue;  // log10 of the NEGLOG value that stands for non-positive data
  int axisTopY;           // upper and right edge of the axis rectangle, without the origin shift
  int axisRightX;
  int baseDay;            // the base date of day numbers (BASDAT)
  int baseMonth;
  int baseYear;
  int baseDayOfYear;      // day of the year of the base date, 1 for January 1st
};

}  // namespace vel
