// The cursor and image settings that every plot starts from (the level-0
// image options of RasterFields carry over from plot to plot).
#pragma once

#include "control/types.h"

namespace vel {

struct ImageSettingFields {
  int cursorUnitMode;            // 0 PLOT, 1 PIXE (CSRUNI)
  int cursorShapeMode;           // 0 NONE, 1 CROS, 2 ARRO, 3 VARR (CSRTYP)
  int cursorPositionMode;        // 0 STAN, 1 SET, 2 READ, 3 GET (CSRMOD "POS")
  int imageAccessOn;             // 1 between IMGINI and IMGFIN
  int imagePixelMode;            // 0 colour indices, 1 RGB (IMGMOD)
  int imageBoxOn;                // 1 after IMGBOX
  int imageSizeOn;               // 1 after IMGSIZ
  int imageClipOn;               // 1 after IMGCLP
  int imageClipRect[4];          // x, y, width, height in pixels (IMGCLP)
  int fileBoxOn;                 // 1 after FILBOX
  int includeColourMode;         // 0 ALL, 1 NONE (FILCLR)
  int tiffOrigin[2];             // pixel at which TIFF files are placed (TIFORG)
  int tiffWindowOn;              // 1 after TIFWIN
  int includeBox[4];             // x, upper y, width, height in plot units (FILBOX)
};

// Restores the cursor, window end and image settings of a new plot.
void resetImageSettings();

}  // namespace vel
