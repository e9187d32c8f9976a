// The settings of 3-D axis systems, surfaces, lighting and colour graphics
// that every plot starts from.
#pragma once

#include "control/types.h"

namespace vel {

// One of the eight light sources of the lighting model.
struct LightSourceSlot {
  int on;                        // 1: the light contributes (LITMOD)
  int positionMode;              // 1 ABS, 2 USER, 3 ANGL (LITPOS)
  real position[3];              // absolute once GRAF3D converted it (LITPOS)
  real ambient[3];               // red, green and blue intensities (LITOPT)
  real diffuse[3];
  real specular[3];
  real constantAttenuation;      // c, l and q of 1 / (c + l d + q d^2) (LITOPT)
  real linearAttenuation;
  real quadraticAttenuation;
};

struct Graf3dSettingFields {
  // The 3-D axis system and its projection.
  real boxLengths[3];            // box lengths in absolute units (AXIS3D)
  int viewpointMode;             // 0 default eye, 1 ABS, 2 USER, 3 ANGL (VIEW3D)
  int focusMode;                 // 0 box centre, 1 ABS, 2 USER (VFOC3D)
  real viewHalfAngle;            // half the opening angle, radians (VANG3D)
  real frontClipDistance;        // front clipping plane from the viewpoint (VCLP3D)
  real backClipDistance;         // back clipping plane, negative none (VCLP3D)
  int clipMode3D;                // 0 WORL: clip to the box, 1 EYE: to the view volume (CLIP3D)
  int label3DMode;               // 0 STAN, 1 HORI, 2 PARA, 3 OTHE (LABL3D)
  int boxAxisEndsOn;             // 1: box axes choose their own axis-end modes (FLAB3D)
  real viewpoint[3];             // as given; absolute once GRAF3D converted it (VIEW3D)
  real focusPoint[3];            // as given; absolute once GRAF3D converted it (VFOC3D)
  real upAngle;                  // turn of the picture about the line of sight, radians (VUP3D);
                                 // kept for the life of the process

  // Mesh and shaded surfaces.
  int noHideOn;                  // 1: surfaces do not switch the hidden-line filter on (NOHIDE)
  int keepHiddenLinesOn;         // 1: surfaces leave the hidden-line filter on (SHLSUR)
  int surfaceLineMode;           // 0 BOTH, 1 XISO, 2 YISO (SUROPT)
  int surfaceSideMode;           // 0 BOTH, 1 TOP, 2 BOTT (SURVIS)
  int surfaceColoursOn;          // 1: the sides take the SURCLR colours
  int surfaceRangeOn;            // 1: grids span the SURSZE range
  int surfaceTopColour;          // colours of the upper and lower side, -1 the entry colour (SURCLR)
  int surfaceBottomColour;
  real surfaceRangeX[2];         // start and end of the grid range (SURSZE)
  real surfaceRangeY[2];
  int surfaceShadingMode;        // 0 FLAT, 1 SMOOTH (SHDMOD "SURF")
  int meshColour;                // colour of surface meshes, -1 current (MSHCLR)
  int surfaceMeshMode;           // 0 OFF, 1 ON, 2 ONLY (SURMSH); kept across plots
  int contourShadingMode;        // 0 CELL, 1 POLY (SHDMOD "CONT")
  int colourPointMode;           // 0 RECT, 1 SYMB (SHDMOD "CURV")
  int outerBandFillMode;         // 0 BOTH, 1 UPPE, 2 LOWE, 3 NONE (SHDMOD "CELL")
  int bandColourMode;            // 0 LOWE, 1 MIDD, 2 UPPE (SHDMOD "COLO")
  int gridSearchCells[2];        // half widths in grid steps of the gridding window (MDFMAT)
  real gridWeightExponent;       // exponent of the inverse-distance weight (MDFMAT)

  // Colour axis systems.
  int colourBarOn;               // 1: GRAF3 draws its colour bar (NOBAR)
  int colourBarSystemOn;         // 1 while a GRAF3 axis system is open
  int colourBarWidth;            // width of the colour bar, plot units (WIDBAR)
  int colourBarGap;              // distance between axis frame and colour bar, plot units
  int colourBarShift[2];         // horizontal and vertical shift of the bar (VKXBAR, VKYBAR)
  int colourBarEndLabelMode;     // 0 NONE, 1 FIRS, 2 BOTH (EXPZLB)
  int noBackgroundOn;            // 1: rectangles in the below-range colour are not drawn (NOBGD)
  int zScaleRangeOn;             // 1: shading takes the ZSCALE range
  int colourRectangleSize[2];    // width and height of colour rectangles, plot units (SETRES)
  int autoResolutionOn;          // 1: the rectangle size follows the AUTRES counts
  int autoResolutionCounts[2];   // data points in X and in Y (AUTRES)
  real zScaleRange[2];           // zmin and zmax of ZSCALE

  // The z colour scaling (SETZPA); its ends, colourScaleMin and colourScaleMax,
  // stand beside the colour bar's labels.
  real colourScaleFactor;        // colours per z unit, negative when zmax < zmin
  real zAxisScale;               // plot units per z unit along a bar of the z axis length
  real colourScaleLower;         // the smaller and the larger end of the range in values
  real colourScaleUpper;

  // Lighting.
  int lightingOn;                // 1: shaded routines use the lighting model (LIGHT)
  LightSourceSlot lightSources[8];
  real materialAmbient[3];       // reflection of the material, red, green, blue (MATOPT)
  real materialDiffuse[3];
  real materialSpecular[3];
  real materialExponent;         // specular exponent (MATOPT)
  real globalAmbient[3];         // global ambient light
};

// Restores the 3-D, lighting and colour graphics settings of a new plot.
void resetGraf3dSettings();

}  // namespace vel
