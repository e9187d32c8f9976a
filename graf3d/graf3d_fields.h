// Fields of the three-dimensional graphics that the drawing pipeline reads:
// the plane onto which 2-D drawing is projected, the central projection and
// the hidden-line switch.
#pragma once

#include "control/types.h"

namespace vel {

constexpr int kPlaneEnded = 2;

struct Graf3DFields {
  int planeOn;                 // 1 between GRFINI and GRFFIN: points are placed on the plane;
                               // kPlaneEnded after an ENDGRF inside the plane: no longer placed
                               // on it, but GRFFIN still returns to the 3-D axis system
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
  // The edges of the box of GRAF3D on which the box or an axis line was
  // drawn, one bit per edge (boxEdgeBit): the grids on its faces leave them.
  int boxEdgeLines;

  // The 3-D axis system of GRAF3D: the ranges in user values against which
  // data points are checked.
  real check3DMinima[3];
  real check3DMaxima[3];
  // The 3-D line being drawn: its last point (absolute x, y, z when lines are
  // clipped to the box, homogeneous x', y', z', w' when clipped to the view)
  // and whether it lay outside (coordinates outside the box, or 1 outside the
  // view; kLineBroken while the line waits for a point it can start from).
  real line3DPrevious[4];
  int line3DPreviousOutside;
  // The hidden-line filter.
  int horizonMode;             // 0 test only, 1 test and raise the horizons, 2 raise only
  int surfaceSideColour;       // SURCLR colour the filter set last: 0 neither, 1 top, 2 bottom
  int surfaceSavedColour;      // the current colour when the surface began
};

}  // namespace vel
