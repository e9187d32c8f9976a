/*
 * Restores the cursor, window and image settings that every plot starts from, and checks and
 * stores the image box, clip rectangle, image size, pixel mode, TIFF origin and TIFF window in the
 * global state. Each setter first checks the level with JQQLEV(1, 3, ...) and then its arguments.
 * On any failed check it warns and leaves every field as it was. Only a full pass stores the
 * values and sets the matching on flag.
 */
#include "raster/image_settings.h"

#include <algorithm>

#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

void resetImageSettings() {
  VelGlobal& g = VELGLB;
  g.cursorUnitMode = 0;
  g.cursorShapeMode = 1;
  g.cursorPositionMode = 0;
  g.windowFinishMode = 0;
  g.windowKeyMode = 0;
  g.windowDelay = 10;
  // A new plot starts with pixel access closed and every image flag off. The box, clip, size and
  // TIFF window values themselves are not cleared here.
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

namespace vel {

namespace {

// Corner and size checks of the box setters: warning n with the smaller of
// two values that must not be negative, warning 2 with the smaller of two
// sizes that must be positive.
bool cornerOk(int nx, int ny, int n = 2) {
  // The box setters use the default n = 2, so a negative corner and a non-positive size both give
  // warning 2, with the smaller of the two values.
  if (nx >= 0 && ny >= 0) return true;
  WARNI1(n, std::min(nx, ny));
  return false;
}
bool sizeOk(int nw, int nh) {
  if (nw > 0 && nh > 0) return true;
  WARNI1(2, std::min(nw, nh));
  return false;
}

}  // namespace

void IMGMOD(FStr cmod) {
  if (JQQLEV(1, 3, "IMGMOD") != 0) return;
  // A non-zero result i is stored as i - 1, so the first keyword gives mode 0 and the second mode
  // 1. A result of 0 leaves the mode unchanged.
  const int i = lookupKeyword("INDE+RGB ", cmod);
  if (i != 0) VELGLB.imagePixelMode = i - 1;
}

void IMGBOX(int nx, int ny, int nw, int nh) {
  if (JQQLEV(1, 3, "IMGBOX") != 0) return;
  if (!cornerOk(nx, ny) || !sizeOk(nw, nh)) return;
  VelGlobal& g = VELGLB;
  g.imageBox[0] = nx;
  // The y corner goes through JQQYVL and is kept as the upper y. IMGCLP instead stores its pixel y
  // as given.
  g.imageBox[1] = JQQYVL(ny);
  g.imageBox[2] = nw;
  g.imageBox[3] = nh;
  g.imageBoxOn = 1;
}

void IMGCLP(int nx, int ny, int nw, int nh) {
  if (JQQLEV(1, 3, "IMGCLP") != 0) return;
  if (!cornerOk(nx, ny) || !sizeOk(nw, nh)) return;
  VelGlobal& g = VELGLB;
  // The sums are widened so that large arguments cannot overflow. The rectangle must fit in the
  // current window: with a width of 800, nx 700 and nw 200 give 900 > 800, which is warning 2.
  if (static_cast<long long>(nx) + nw > g.currentWindowRect[2] || static_cast<long long>(ny) + nh > g.currentWindowRect[3]) {
    WARNIN(2);
    return;
  }
  g.imageClipRect[0] = nx;
  g.imageClipRect[1] = ny;
  g.imageClipRect[2] = nw;
  g.imageClipRect[3] = nh;
  g.imageClipOn = 1;
}

void IMGSIZ(int nw, int nh) {
  if (JQQLEV(1, 3, "IMGSIZ") != 0) return;
  if (!sizeOk(nw, nh)) return;
  VELGLB.imageSize[0] = nw;
  VELGLB.imageSize[1] = nh;
  VELGLB.imageSizeOn = 1;
}

void TIFORG(int nx, int ny) {
  if (JQQLEV(1, 3, "TIFORG") != 0) return;
  // Only negative values are refused; the origin is not checked against any size.
  if (!cornerOk(nx, ny)) return;
  VELGLB.tiffOrigin[0] = nx;
  VELGLB.tiffOrigin[1] = ny;
}

void TIFWIN(int nx, int ny, int nw, int nh) {
  if (JQQLEV(1, 3, "TIFWIN") != 0) return;
  if (!cornerOk(nx, ny) || !sizeOk(nw, nh)) return;
  VelGlobal& g = VELGLB;
  g.tiffWindow[0] = nx;
  g.tiffWindow[1] = ny;
  g.tiffWindow[2] = nw;
  g.tiffWindow[3] = nh;
  g.tiffWindowOn = 1;
}

}  // namespace vel
