/* PostScript and EPS plots of lines in colours, styles and widths. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "line";
  int x1 = 100, y1 = 100, x2 = 1000, y2 = 1000;
  if (strcmp(mode, "pages") == 0 || strcmp(mode, "epspages") == 0) {
    /* Two plots of two pages each: the page count goes on across plots. */
    int plot;
    for (plot = 0; plot < 2; ++plot) {
      if (strcmp(mode, "epspages") == 0)
        METAFL("EPS", 3);
      else
        METAFL(plot == 0 ? "PSCL" : "PS", plot == 0 ? 4 : 2);
      VELINI();
      LINE(&x1, &y1, &x2, &y2);
      NEWPAG();
      LINE(&x1, &y2, &x2, &y1);
      VELFIN();
    }
    return 0;
  }
  if (strcmp(mode, "boxes") == 0) {
    /* A line and then a box over it; a new page with the page origin at the bottom. */
    int bx = 50, by = 50, bw = 1100, bh = 1100, colour = 3;
    METAFL("PSCL", 4);
    VELINI();
    LINE(&x1, &y1, &x2, &y2);
    RECFLL(&bx, &by, &bw, &bh, &colour);
    PAGORG("BOTT", 4);
    NEWPAG();
    VELFIN();
    return 0;
  }
  METAFL(strcmp(mode, "eps") == 0 ? "EPS" : "PS", strcmp(mode, "eps") == 0 ? 3 : 2);
  VELINI();
  if (strcmp(mode, "orange") == 0) {
    vel_real r = 1, g = 0.5, b = 0;
    int colour = 0;
    SETRGB(&r, &g, &b);
    GETCLR(&colour);
    printf("colour %d\n", colour);
  } else if (strcmp(mode, "names") == 0) {
    int a = 0, c = 0;
    COLOR("black", 5);
    GETCLR(&a);
    COLOR("BLAC", 4);
    GETCLR(&c);
    printf("black %s\n", a == c ? "same" : "differs");
    COLOR("mauve", 5);
  } else if (strcmp(mode, "dashed") == 0) {
    int w = 3;
    DASH();
    LINWID(&w);
    x1 = 200, y1 = 1000, x2 = 2200, y2 = 1000;
  } else if (strcmp(mode, "attributes") == 0) {
    int w = 5;
    LINWID(&w);
    LNCAP("ROUND", 5);
  } else if (strcmp(mode, "rotated") == 0) {
    /* A square of 400 units around (1500, 1000), turned by 45 degrees and
       clipped to a window that cuts off its right corner. */
    vel_real angle = 45, xs[4] = {1300, 1700, 1700, 1300}, ys[4] = {800, 800, 1200, 1200};
    int cx = 1500, cy = 1000, n = 4, wx = 1000, wy = 500, ww = 700, wh = 1000, thick = 20;
    LINWID(&thick);
    CLPWIN(&wx, &wy, &ww, &wh);
    TRFROT(&angle, &cx, &cy);
    XPOLYL(xs, ys, &n);
    VELFIN();
    return 0;
  }
  LINE(&x1, &y1, &x2, &y2);
  VELFIN();
  return 0;
}
