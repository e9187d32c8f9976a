#include "raster/image_settings.h"

#include "control/velglb.h"

namespace vel {

void resetImageSettings() {
  VelGlobal& g = VELGLB;
  g.cursorUnitMode = 0;
  g.cursorShapeMode = 1;
  g.cursorPositionMode = 0;
  g.windowFinishMode = 0;
  g.windowKeyMode = 0;
  g.windowDelay = 10;
  g.imageAccessOn = 0;
  g.imagePixelMode = 0;
  g.imageBoxOn = 0;
  g.imageSizeOn = 0;
  g.imageClipOn = 0;
  g.fileBoxOn = 0;
  g.includeColourMode = 0;
  g.tiffOrigin[0] = 0;
  g.tiffOrigin[1] = 0;
  g.tiffWindowOn = 0;
}

}  // namespace vel
