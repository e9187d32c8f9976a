/* Map axis systems, map curves and grids through the exported names. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void drawMap(vel_real xa, vel_real xe, vel_real xor_, vel_real xs, vel_real ya, vel_real ye, vel_real yor,
                   vel_real ys) {
  GRAFMP(&xa, &xe, &xor_, &xs, &ya, &ye, &yor, &ys);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "world";
  int px = 300, py = 1800, lx = 2000, ly = 1000, one = 1, zero = 0;
  METAFL("PS", 2);
  VELINI();
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  if (strcmp(mode, "world") == 0) {
    /* A plain cylindrical world map with degree labels every 60 and 30
       degrees, the equator as a curve and no grid. */
    vel_real x[2] = {-180, 180}, y[2] = {0, 0};
    int two = 2;
    PROJCT("CYLI", 4);
    LABELS("MAP", "XY", 3, 2);
    drawMap(-180, 180, -180, 60, -90, 90, -90, 30);
    CURVMP(x, y, &two);
    ENDGRF();
    /* Mercator to the poles is refused; the level stays 1. */
    PROJCT("MERC", 4);
    drawMap(-180, 180, -180, 60, -90, 90, -90, 30);
    XAXMAP(x, x + 1, x, x + 1, "", &zero, &one, 0);
  } else if (strcmp(mode, "disc") == 0) {
    /* A stereographic disc with its grid: no axes, a circular outline. */
    PROJCT("STER", 4);
    drawMap(-180, 180, -180, 30, -90, 90, -90, 30);
    GRIDMP(&one, &one);
    ENDGRF();
  }
  {
    int level = -1;
    GETLEV(&level);
    printf("level %d\n", level);
  }
  VELFIN();
  return 0;
}
