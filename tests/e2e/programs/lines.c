/* Lines through the exported entry points: one line on the default own
 * metafile, a clipping window read back, and a closed polygon. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "line";
  if (strcmp(mode, "line") == 0) {
    VELINI();
    int x1 = 0, y1 = 2099, x2 = 2969, y2 = 2099;
    LINE(&x1, &y1, &x2, &y2);
    VELFIN();
  } else if (strcmp(mode, "window") == 0) {
    int nx = 100, ny = 100, nw = 200, nh = 50;
    LINE(&nx, &ny, &nw, &nh); /* level 0: warns */
    VELINI();
    CLPWIN(&nx, &ny, &nw, &nh);
    int gx = 0, gy = 0, gw = 0, gh = 0;
    GETCLP(&gx, &gy, &gw, &gh);
    printf("window %d %d %d %d\n", gx, gy, gw, gh);
    vel_real x[3] = {100, 200, 150}, y[3] = {120, 120, 140};
    int n = 3;
    XPOLYL(x, y, &n);
    VELFIN();
  }
  return 0;
}
