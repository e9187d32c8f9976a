/* The shipped map files on a plain cylindrical world map through the
   exported names: shaded countries into PNG, coastlines and borders into
   PDF; "seam" and a central meridian: the shaded countries of a Hammer world
   map into PostScript. */
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "shade";
  int px = 100, py = 2000, lx = 2700, ly = 1350, solid = 16;
  vel_real xa = -180, xe = 180, xs = 60, ya = -90, ye = 90, ys = 30;
  if (strcmp(mode, "seam") == 0) {
    /* Half the range on either side of the central meridian within -180..180. */
    vel_real middle = argc > 2 ? atof(argv[2]) : 0, half = 180 - (middle < 0 ? -middle : middle);
    vel_real a = middle - half, e = middle + half;
    METAFL("PS", 2);
    VELINI();
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
    NOGRAF();
    PROJCT("HAMM", 4);
    GRAFMP(&a, &e, &a, &xs, &ya, &ye, &ya, &ys);
    SHDPAT(&solid);
    SHDMAP("ALL", 3);
    ENDGRF();
    VELFIN();
    return 0;
  }
  if (strcmp(mode, "shade") == 0) {
    METAFL("PNG", 3);
  } else {
    METAFL("PDF", 3);
  }
  VELINI();
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  NOGRAF();
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
  if (strcmp(mode, "shade") == 0) {
    SHDPAT(&solid);
    SHDMAP("ALL", 3);
  } else {
    MAP("ALL", "ALL", 3, 3);
  }
  ENDGRF();
  VELFIN();
  return 0;
}
