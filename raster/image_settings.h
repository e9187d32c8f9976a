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
  int imageBox[4];               // x, upper y, width, height in plot units (IMGBOX)
  int imageSize[2];              // width, height in pixels of the PostScript/PDF image (IMGSIZ)
  int tiffWindow[4];             // x, y, width, height of the part of a TIFF file drawn (TIFWIN)
};

// Restores the cursor, window end and image settings of a new plot.
void resetImageSettings();

// "INDE" or "RGB": the pixels of the pixel routines, one colour index or
// three bytes r, g, b each.
void IMGMOD(FStr cmod);
// The box in plot coordinates that an embedded PostScript or PDF image fills.
void IMGBOX(int nx, int ny, int nw, int nh);
// The rectangle in pixels that the image files are limited to.
void IMGCLP(int nx, int ny, int nw, int nh);
// The size in pixels of the image that IMGINI makes on PostScript and PDF pages.
void IMGSIZ(int nw, int nh);
// The pixel at which WTIFF places a file, and the part of the file it draws.
void TIFORG(int nx, int ny);
void TIFWIN(int nx, int ny, int nw, int nh);

}  // namespace vel
