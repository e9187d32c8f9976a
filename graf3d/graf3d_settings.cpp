/*
 * Writes the starting values of the 3-D box, projection, surface, colour-bar and lighting settings
 * into the shared global state. A new plot calls it to begin from these values. The viewpoint,
 * focus point, up angle and surface colours and ranges are not written here, so they keep whatever
 * they held before.
 */
#include "graf3d/graf3d_settings.h"

#include "control/velglb.h"

namespace vel {

namespace {

void fill3(real (&a)[3], double v) {
  for (real& x : a) x = static_cast<real>(v);
}

}  // namespace

void resetGraf3dSettings() {
  VelGlobal& g = VELGLB;
  fill3(g.boxLengths, 2.0);
  g.viewpointMode = 0;
  g.focusMode = 0;
  g.viewHalfAngle = static_cast<real>(0.2449787);
  g.frontClipDistance = 1;
  // A negative distance means there is no back clipping plane.
  g.backClipDistance = -1;
  g.clipMode3D = 0;
  g.label3DMode = 0;
  g.boxAxisEndsOn = 1;

  g.noHideOn = 0;
  g.hiddenLineOn = 0;
  g.horizonMode = 0;
  g.keepHiddenLinesOn = 0;
  g.surfaceLineMode = 0;
  g.surfaceSideMode = 0;
  g.surfaceColoursOn = 0;
  g.surfaceRangeOn = 0;
  g.surfaceShadingMode = 0;
  g.meshColour = -1;
  // A mesh mode stays in force for later plots, except in the Fortran-77 builds.
  if (kFortran77) g.surfaceMeshMode = 0;
  g.contourShadingMode = 0;
  g.colourPointMode = 0;
  g.outerBandFillMode = 0;
  g.bandColourMode = 0;
  g.gridSearchCells[0] = 2;
  g.gridSearchCells[1] = 2;
  g.gridWeightExponent = 2;

  g.colourBarOn = 1;
  g.colourBarSystemOn = 0;
  g.colourBarWidth = JQQUNI(85);
  g.colourBarGap = JQQUNI(85);
  g.colourBarShift[0] = 0;
  g.colourBarShift[1] = 0;
  g.colourBarEndLabelMode = 0;
  g.noBackgroundOn = 0;
  g.zScaleRangeOn = 0;
  // 0.1 mm in plot units, but at least one plot unit.
  const int size = JQQUNI(1) == 0 ? 1 : JQQUNI(1);
  g.colourRectangleSize[0] = size;
  g.colourRectangleSize[1] = size;
  g.autoResolutionOn = 0;
  g.zScaleRange[0] = 0;
  g.zScaleRange[1] = 0;

  g.lightingOn = 0;
  for (LightSourceSlot& light : g.lightSources) {
    light.on = 0;
    // Position mode 1 is ABS, so each light's default position (4, -5, 4) is read in absolute
    // units.
    light.positionMode = 1;
    light.position[0] = 4;
    light.position[1] = -5;
    light.position[2] = 4;
    fill3(light.ambient, 0.0);
    fill3(light.diffuse, 1.0);
    fill3(light.specular, 1.0);
    light.constantAttenuation = 1;
    light.linearAttenuation = 0;
    light.quadraticAttenuation = 0;
  }
  // Only the first of the eight lights shines until LITMOD turns on others.
  g.lightSources[0].on = 1;
  fill3(g.materialAmbient, 0.2);
  fill3(g.materialDiffuse, 0.8);
  fill3(g.materialSpecular, 0.0);
  g.materialExponent = 0;
  fill3(g.globalAmbient, 0.2);
}

}  // namespace vel
