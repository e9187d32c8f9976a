/* Device boxes in plot units, for the test that holds them against the
 * raster in every format. Arguments: the format, the plot and, for the
 * raster and SVG formats, the window width in pixels (0 for the default).
 *   map     a heat map of RECFLL boxes, each reaching to the next, of 30 or
 *           31 units as the integer steps over 1485 units fall
 *   single  one RECFLL box, a vertical and a horizontal colour bar (ZAXIS)
 * Standard output: "AREA x1 y1 x2 y2" for the rectangle that the map covers
 * completely, "BOX name x1 y1 x2 y2" for each box of single, both in the
 * plot units the box covers, from the first to the last, inclusive. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static int step(int i, int n, int length) { return i * length / n; }

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  const char *device = argv[1], *plot = argv[2];
  const int width = argc > 3 ? atoi(argv[3]) : 0;
  METAFL(device, (int)strlen(device));
  if (strcmp(device, "PNG") == 0) {
    SCRMOD("REVERS", 6);
    IMGFMT("RGB", 3);
  }
  if (width > 0) {
    int height = width * 2100 / 2970;
    WINSIZ((int*)&width, &height);
  }
  VELINI();
  if (strcmp(plot, "map") == 0) {
    const int x0 = 600, y0 = 300, nx = 48, ny = 40, w = 1485, h = 1240;
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < ny; ++j) {
        int x = x0 + step(i, nx, w), y = y0 + step(j, ny, h);
        int bw = x0 + step(i + 1, nx, w) - x, bh = y0 + step(j + 1, ny, h) - y;
        int colour = 30 + 40 * ((i + 2 * j) % 5);
        RECFLL(&x, &y, &bw, &bh, &colour);
      }
    printf("AREA %d %d %d %d\n", x0, y0, x0 + w - 1, y0 + h - 1);
  } else {
    int x = 1500, y = 300, w = 301, h = 201, colour = 50;
    RECFLL(&x, &y, &w, &h, &colour);
    printf("BOX recfll %d %d %d %d\n", x, y, x + w - 1, y + h - 1);
    /* The bars: 85 units wide, as long as their axis, from the corner. */
    vel_real a = -1, e = 1, o = -1, s = 0.5f;
    int length = 1000, it = 0, vertical = 0, horizontal = 1, nx = 300, ny = 1500;
    ZAXIS(&a, &e, &o, &s, &length, "Z", &it, &vertical, &nx, &ny, 1);
    printf("BOX vertical %d %d %d %d\n", nx, ny - length + 1, nx + 84, ny);
    nx = 1400, ny = 1900;
    ZAXIS(&a, &e, &o, &s, &length, "Z", &it, &horizontal, &nx, &ny, 1);
    printf("BOX horizontal %d %d %d %d\n", nx, ny - 84, nx + length - 1, ny);
  }
  VELFIN();
  return 0;
}
