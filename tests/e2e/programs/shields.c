/* Shields through the exported entry points: lines across shielded regions
 * on a PostScript page, and the limits of the list's words. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void drawLine(int x1, int y1, int x2, int y2) { LINE(&x1, &y1, &x2, &y2); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "page";
  if (strcmp(mode, "page") == 0 || strcmp(mode, "off") == 0) {
    /* A rectangle and a circle on the line y = 1000, a polygon of 400
     * corners on the line y = 1500. */
    int nx = 500, ny = 900, nw = 300, nh = 200, cx = 1800, cy = 1000, cr = 150;
    int px[400], py[400], n = 400;
    METAFL("PS", 2);
    VELINI();
    SHLREC(&nx, &ny, &nw, &nh);
    SHLCIR(&cx, &cy, &cr);
    for (int i = 0; i < n; ++i) {
      /* corners of a regular polygon of radius 200 about (1500, 1500),
       * rounded as the list stores them */
      static const double pi = 3.14159265358979;
      double a = 2 * pi * i / n;
      double x = 1500 + 200 * cos(a), y = 1500 + 200 * sin(a);
      px[i] = (int)(x < 0 ? x - 0.5 : x + 0.5);
      py[i] = (int)(y < 0 ? y - 0.5 : y + 0.5);
    }
    SHLPOL(px, py, &n);
    if (strcmp(mode, "off") == 0) {
      int all = 0;
      SHLVIS(&all, "OFF", 3);
    }
    drawLine(0, 1000, 2969, 1000);
    drawLine(0, 1500, 2969, 1500);
    VELFIN();
  } else if (strcmp(mode, "words") == 0) {
    /* A radius that the 16-bit words of the lower-case libraries cannot hold. */
    int nx = 100, ny = 100, nr = 40000, count = -1;
    METAFL("GKSM", 4);
    VELINI();
    SHLCIR(&nx, &ny, &nr);
    SHLIND(&count);
    printf("entries %d\n", count);
    VELFIN();
  }
  return 0;
}
