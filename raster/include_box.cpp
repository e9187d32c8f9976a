/*
 * Checks and stores the box that included files fill, within the page extent, and the colour
 * option of the inclusion.
 */
#include <algorithm>

#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "raster/file_include.h"

namespace vel {

void FILBOX(int nx, int ny, int nw, int nh) {
  if (CHKINI("FILBOX") != 0) return;
  VelGlobal& g = VELGLB;
  if (nx < 0 || ny < 0) {
    WARNI1(1, std::min(nx, ny));
    return;
  }
  if (nw < 1 || nh < 1) {
    WARNI1(2, std::min(nw, nh));
    return;
  }
  // The last unit of the box is nx + nw - 1, and it must stay on the page. With an extent of 2969
  // and nx 2000, nw 970 reaches 2969 and passes, while nw 971 warns.
  if (static_cast<long long>(nx) + nw - 1 > g.pageExtentX || static_cast<long long>(ny) + nh - 1 > g.pageExtentY) {
    WARNIN(2);
    return;
  }
  g.includeBox[0] = nx;
  g.includeBox[1] = JQQYVL(ny);
  g.includeBox[2] = nw;
  g.includeBox[3] = nh;
  g.fileBoxOn = 1;
}

void FILCLR(FStr copt) {
  if (CHKINI("FILCLR") != 0) return;
  const int i = lookupKeyword("ALL +NONE", copt);
  if (i != 0) VELGLB.includeColourMode = i - 1;
}

}  // namespace vel
