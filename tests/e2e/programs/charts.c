/* Whole plots through GRAF: curves in several modes with symbols and a
 * legend, a second axis system after ENDGRF; curves, bar sets and shaded
 * curves under one legend; and the statistics routines before VELINI. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void axes(int top) {
  int nx = 300, ny = top + 700, lx = 1800, ly = 700;
  vel_real a = 0, e = 10, o = 0, s = 2;
  AXSPOS(&nx, &ny);
  AXSLEN(&lx, &ly);
  GRAF(&a, &e, &o, &s, &a, &e, &o, &s);
}

/* Prints the plot point of the user point (x, y) of the current axis system. */
static void probe(const char* what, vel_real x, vel_real y) {
  printf("%s %d %d\n", what, NXPOSN(&x), NYPOSN(&y));
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "plot";
  if (strcmp(mode, "plot") == 0) {
    char cbuf[3 * 20];
    int lines = 3, length = 20, n1 = 1, n2 = 2, n3 = 3, corner = 3, lx = 2300, ly = 300;
    int every = 5, size = 30, n = 5, two = 2;
    vel_real x[5] = {1, 3, 5, 7, 9}, y[5] = {4, 6, 4, 6, 4}, yl[5], ys[5];
    vel_real xs[201], yspl[201];
    int nspl = 0;
    for (int i = 0; i < 5; ++i) {
      yl[i] = 2;
      ys[i] = 8 + (i % 2);
    }
    METAFL("PS", 2);
    VELINI();
    axes(300);
    HSYMBL(&size);
    LEGINI(cbuf, &lines, &length, sizeof cbuf);
    LEGPOS(&lx, &ly);
    LEGLIN(cbuf, "line", &n1, sizeof cbuf, 4);
    LEGLIN(cbuf, "spline", &n2, sizeof cbuf, 6);
    LEGLIN(cbuf, "step", &n3, sizeof cbuf, 4);
    CHNCRV("BOTH", 4);
    INCMRK(&every);
    CURVE(x, yl, &n);
    POLCRV("SPLINE", 6);
    CURVE(x, y, &n);
    POLCRV("STEP", 4);
    CURVE(x, ys, &n);
    LEGEND(cbuf, &corner, sizeof cbuf);
    /* The spline at x = 2 (sample 25 of 200 between 1 and 9), where a
     * straight line would pass y = 5. */
    SPLINE(x, y, &n, xs, yspl, &nspl);
    printf("samples %d %.4f\n", nspl, (double)yspl[25]);
    probe("line", 4, 2);
    probe("spline", 2, yspl[25]);
    probe("straight", 2, 5);
    probe("step", 6, 8);
    ENDGRF();

    /* The next axis system starts the cycle and the legend again: its curve
     * takes the first cycle entry, and a legend of two lines for one curve
     * warns. */
    axes(1200);
    POLCRV("LINE", 4);
    LEGINI(cbuf, &two, &length, sizeof cbuf);
    ly = 1200;
    LEGPOS(&lx, &ly);
    LEGLIN(cbuf, "again", &n1, sizeof cbuf, 5);
    LEGLIN(cbuf, "none", &n2, sizeof cbuf, 4);
    CURVE(x, yl, &n);
    LEGEND(cbuf, &corner, sizeof cbuf);
    probe("again", 4, 2);
    ENDGRF();
    VELFIN();
  } else if (strcmp(mode, "shade") == 0) {
    /* Two curves of 12501 points: 25002 together, over the work arrays of
     * the lower-case libraries. */
    static vel_real x[12501], y1[12501], y2[12501];
    int n = 12501, solid = 16;
    for (int i = 0; i < n; ++i) {
      x[i] = i * 10.0 / (n - 1);
      y1[i] = 6;
      y2[i] = 4;
    }
    METAFL("PS", 2);
    VELINI();
    axes(300);
    SHDPAT(&solid);
    SHDCRV(x, y1, &n, x, y2, &n);
    ENDGRF();
    VELFIN();
  } else if (strcmp(mode, "mixed") == 0 && argc > 3) {
    /* Curves (c), hatched bar sets (b) and shaded curves (s) in the order of
     * argv[3], each in a colour of its own, and a legend of one line per
     * curve and bar set. With argv[4], the digits of the legend entry of
     * each item, LEGPAT defines those entries with the item's attributes
     * instead. Prints the legend's upper left corner and the character
     * height. */
    static const char* colours[] = {"RED", "GREEN", "BLUE", "MAGENTA", "CYAN", "ORANGE"};
    const char* order = argv[3];
    const char* entries = argc > 4 ? argv[4] : NULL;
    char cbuf[6 * 8];
    int w = 594, h = 420, nh = 60, length = 8, lines = 0, lx = 2150, ly = 400, two = 2, hatch = 5, shaded = 3;
    int solid = 0, one = 1, none = -1, current = -1;
    vel_real xc[2] = {0.5, 4.5}, yc[2], yb[2], pos[2], low[2] = {0, 0}, high[2] = {3, 2};
    for (const char* c = order; *c; ++c) lines += *c != 's';
    if (lines < 1 || lines > 6 || strlen(order) > 6 || (entries && strlen(entries) != strlen(order))) return 2;
    METAFL(argv[2], (int)strlen(argv[2]));
    FILMOD("DELE", 4);
    SCRMOD("REVERS", 6);
    IMGFMT("RGB", 3);
    WINSIZ(&w, &h);
    VELINI();
    axes(1000);
    HEIGHT(&nh);
    LEGINI(cbuf, &lines, &length, sizeof cbuf);
    LEGTIT(" ", 1);
    LEGPOS(&lx, &ly);
    for (int i = 1; i <= lines; ++i) {
      char text[] = "item 0";
      text[5] = (char)('0' + i);
      LEGLIN(cbuf, text, &i, sizeof cbuf, 6);
    }
    for (int k = 0; order[k]; ++k) {
      int entry = entries ? entries[k] - '0' : 0, pattern = order[k] == 'b' ? hatch : shaded;
      COLOR(colours[k], (int)strlen(colours[k]));
      if (order[k] != 'c') SHDPAT(&pattern);
      if (entries) LEGPAT(&solid, &one, &none, &current, order[k] == 'c' ? &none : &pattern, &entry);
      if (order[k] == 'c') {
        yc[0] = yc[1] = 1 + 1.5 * k;
        CURVE(xc, yc, &two);
      } else if (order[k] == 'b') {
        pos[0] = 5 + k, pos[1] = 5.5 + k;
        BARS(pos, low, high, &two);
      } else {
        yc[0] = yc[1] = 1.5 * k + 0.5;
        yb[0] = yb[1] = 1.5 * k + 1.2;
        SHDCRV(xc, yc, &two, xc, yb, &two);
      }
    }
    LEGEND(cbuf, &two, sizeof cbuf);
    printf("legend %d %d %d\n", lx, ly, nh);
    ENDGRF();
    VELFIN();
  } else if (strcmp(mode, "stats") == 0) {
    vel_real d[5] = {1, 2, 3, 4, 0}, h[5] = {3, 1, 3, 2, 3}, xh[5], yh[5], v = 0;
    int four = 4, five = 5, nh = 0;
    const char* keys[] = {"MEAN", "AVER", "VARI", "STAN", "THIR", "FOUR"};
    for (int k = 0; k < 6; ++k) {
      MOMENT(d, &four, keys[k], &v, 4);
      printf("%s %.4f\n", keys[k], (double)v);
    }
    HISTOG(h, &five, xh, yh, &nh);
    printf("histog %d %g %g %g %g %g %g\n", nh, (double)xh[0], (double)xh[1], (double)xh[2], (double)yh[0],
           (double)yh[1], (double)yh[2]);
  }
  return 0;
}
