/* Calls at the limits of their arguments, each of which once overflowed,
 * ran away or wrote a file a reader rejected. The mode names the case. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void drawLine(int x1, int y1, int x2, int y2) { LINE(&x1, &y1, &x2, &y2); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const char* device = argc > 2 ? argv[2] : "PS";
  const int big = 2147483647, small = -2147483647 - 1;
  if (strcmp(mode, "bits") == 0) {
    /* Bit positions anywhere in the int range: a field outside the word
     * copies nothing, and keep leaves the rest of the target. */
    const int cases[][4] = {{0, 24, 0, 0}, {small, 0, 0, 0}, {0, big, 1, 0}, {big, small, 1, 0},
                            {small, small, 0, 1}, {big - 1, -33, 1, 1}};
    int i;
    for (i = 0; i < 6; ++i) {
      int nbits = cases[i][3] ? 4 : 8, source = 0x7F00FF00, target = 0x12345678;
      int spos = cases[i][0], tpos = cases[i][1], keep = cases[i][2];
      int16_t s16 = 0x7F0F, t16 = 0x1234;
      BITSI4(&nbits, &source, &spos, &target, &tpos, &keep);
      BITSI2(&nbits, &s16, &spos, &t16, &tpos, &keep);
      printf("%08x %04x\n", (unsigned)target, (unsigned)(uint16_t)t16);
    }
  } else if (strcmp(mode, "hwpage") == 0) {
    /* The largest hardware page, then a plot on the device of argv[2]. */
    int h = 2970;
    HWPAGE((int*)&big, &h);
    METAFL(device, (int)strlen(device));
    VELINI();
    drawLine(100, 100, 2000, 1500);
    VELFIN();
  } else if (strcmp(mode, "page") == 0) {
    /* The largest page: its extents, a line and a new page. */
    int nx = 0, ny = 0;
    PAGE((int*)&big, (int*)&big);
    METAFL(device, (int)strlen(device));
    VELINI();
    GETPAG(&nx, &ny);
    printf("page %d %d\n", nx, ny);
    drawLine(0, 0, 1000000, 1000000);
    NEWPAG();
    VELFIN();
  } else if (strcmp(mode, "bottom") == 0) {
    /* Counted from the bottom, y values at the int limits. */
    int nx = 0, nw = 100, nh = 100;
    METAFL(device, (int)strlen(device));
    VELINI();
    PAGORG("BOTT", 4);
    CLPWIN(&nx, (int*)&small, &nw, &nh);
    CLPWIN(&nx, (int*)&big, &nw, &nh);
    drawLine(100, 100, 200, small);
    drawLine(100, big, 200, 100);
    VELFIN();
  } else if (strcmp(mode, "fardash") == 0 || strcmp(mode, "neardash") == 0) {
    /* A wide dashed line towards a point far off the page, drawn in software
     * on the own metafile; "neardash" ends it where nothing more is seen. */
    int w = 300;
    VELINI();
    LINWID(&w);
    DASH();
    drawLine(2500, 1000, strcmp(mode, "fardash") == 0 ? big : 3150, 1000);
    VELFIN();
  } else if (strcmp(mode, "miter") == 0) {
    /* Sharp joins with the smallest miter limit. */
    int w = 40, i;
    vel_real limit = 1;
    METAFL(device, (int)strlen(device));
    VELINI();
    LNJOIN("SHARP", 5);
    LNMLT(&limit);
    LINWID(&w);
    for (i = 0; i < 5; ++i) drawLine(300 + 400 * i, 500, 500 + 400 * i, 1500);
    for (i = 0; i < 5; ++i) drawLine(500 + 400 * i, 1500, 700 + 400 * i, 500);
    VELFIN();
  } else if (strcmp(mode, "tinyscale") == 0) {
    /* The smallest scale factors, with text that Ghostscript measures. */
    vel_real f = (vel_real)atof(argc > 3 ? argv[3] : "1e-30");
    int x = 500, y = 500, a = 45;
    METAFL(device, (int)strlen(device));
    SCLFAC(&f);
    VELINI();
    PSFONT("Times-Roman", 11);
    MESSAG("Hello", &x, &y, 5);
    ANGLE(&a);
    MESSAG("Hi", &x, &y, 2);
    VELFIN();
  } else if (strcmp(mode, "thickframe") == 0) {
    /* A frame a billion units thick around an axis system on a page wide
     * enough for every ring of it to reach the page. */
    int nx = 1401115468, ny = 32768, thick = 1026221989;
    vel_real lo = 0, hi = 10, first = 0, step = 2;
    PAGE(&nx, &ny);
    METAFL(device, (int)strlen(device));
    VELINI();
    FRAME(&thick);
    GRAF(&lo, &hi, &first, &step, &lo, &hi, &first, &step);
    ENDGRF();
    VELFIN();
  } else if (strcmp(mode, "widegif") == 0) {
    /* A GIF picture far wider than the 65535 pixels the format holds. */
    int w = 322959840, h = 10, x1 = 0, y1 = 0, x2 = 2969, y2 = 2099;
    WINSIZ(&w, &h);
    METAFL("GIF", 3);
    VELINI();
    ERASE();
    drawLine(x1, y1, x2, y2);
    VELFIN();
  } else if (strcmp(mode, "sort") == 0) {
    /* Many equal values, then a small case of companions of equal keys. */
    int n = 200000, k;
    vel_real* x = malloc(sizeof(vel_real) * (size_t)n);
    vel_real* y = malloc(sizeof(vel_real) * (size_t)n);
    for (k = 0; k < n; ++k) {
      x[k] = 1;
      y[k] = (vel_real)k;
    }
    SORTR1(x, &n, "A", 1);
    SORTR2(x, y, &n, "D", 1);
    long sum = 0;
    for (k = 0; k < n; ++k) sum += (long)y[k];
    printf("sorted %d, companions sum %ld\n", n, sum);
    vel_real a[3] = {2, 1, 1}, b[3] = {10, 20, 30};
    n = 3;
    SORTR2(a, b, &n, "A", 1);
    printf("%g %g %g / %g %g %g\n", a[0], a[1], a[2], b[0], b[1], b[2]);
    free(x);
    free(y);
  } else {
    fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
  }
  return 0;
}
