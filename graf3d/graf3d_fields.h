// Fields of the three-dimensional graphics that the drawing pipeline reads:
// the plane onto which 2-D drawing is projected, the central projection and
// the hidden-line switch.
#pragma once

#include "control/types.h"

namespace vel {

struct Graf3DFields {
  int planeOn;                 // 1 between GRFINI and GRFFIN: points are placed on the plane
  real planeOrigin[3];         // first corner of the plane
  real planeEdges[2][3];       // second minus first corner, third minus second corner
  real viewMatrix[4][4];       // rows x', y', depth, w'; each row applied to (x, y, z, 1)
  real projectionRadius;       // plot units per projected unit
  real projectionCentreX;      // plot position of the projection centre
  real projectionCentreY;
  int hiddenLineOn;            // 1: every stroke goes through the hidden-line filter
  real axisScaling3D[12];      // start, end, first label and step of the X, Y and Z axes of GRAF3D
  real colourScaleMin;         // z range of the colour bar of GRAF3 (either order)
  real colourScaleMax;
  real zLabelStart;            // first label and label step of the colour bar's axis
  real zLabelStep;
};

}  // namespace vel
