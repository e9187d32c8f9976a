/* Bar graphs, pie charts and quick plots through the exported names. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define S(s) s, (int)strlen(s)

static int hideSecond = 0, flattenFirst = 0, onlySegment = 0;

/* The application's own segment hook: with "pie hook", segment 2 is not
   drawn. The test programs are compiled with hidden symbols; an application's
   routine must be visible to take the library's place, as it is by default. */
__attribute__((visibility("default"))) void MYPIE(int* iseg, vel_real* xdat, vel_real* xperc, int* nrad, int* noff, vel_real* angle, int* nvy, int* idrw,
           int* iann) {
  (void)xdat, (void)xperc, (void)nrad, (void)noff, (void)angle, (void)nvy, (void)iann;
  if (hideSecond && *iseg == 2) *idrw = 0;
  if (flattenFirst && *iseg == 1) *nrad = 0;
  if (onlySegment && *iseg != onlySegment) *idrw = 0;
}

static void begin(const char* device) {
  METAFL(S(device));
  VELINI();
}

/* Two flat bar sets in groups of two with labels above, a 3-D set, and
   their legend. */
static void barChart(void) {
  int px = 400, py = 1600, nx = 401, ny = 1400, n = 3, two = 2, solid = 16, three = 3, ncor = 3;
  vel_real xa = 0, xe = 4, xo = 0, xs = 1, ya = 0, ye = 6, yo = 0, ys = 1, w = 0.5f, gap = 0.25f;
  vel_real x[3] = {1, 2, 3}, low[3] = {0, 0, 0}, y1[3] = {1, 2, 3}, y2[3] = {2, 3, 4}, y3[3] = {4, 5, 5};
  char cbuf[3 * 20];
  begin("PDF");
  AXSPOS(&px, &py);
  AXSLEN(&nx, &ny);
  GRAF(&xa, &xe, &xo, &xs, &ya, &ye, &yo, &ys);
  BARWTH(&w);
  BARGRP(&two, &gap);
  SHDPAT(&solid);
  LABELS("SECO", "BARS", 4, 4);
  LABPOS("OUTS", "BARS", 4, 4);
  BARS(x, low, y1, &n);
  BARS(x, low, y2, &n);
  BARTYP(S("3DVERT"));
  LABELS("NONE", "BARS", 4, 4);
  BARGRP(&two, &gap);
  BARS(x, y2, y3, &n);
  LEGINI(cbuf, &three, &two, sizeof cbuf);
  LEGEND(cbuf, &ncor, sizeof cbuf);
  ENDGRF();
  VELFIN();
}

/* BARPOS TICKS on an X axis 0..10 labelled every 2: five bars asked for. */
static void tickBars(void) {
  int n = 5, solid = 16;
  vel_real xa = 0, xe = 10, xo = 0, xs = 2, ya = 0, ye = 10, yo = 0, ys = 2;
  vel_real x[5] = {1, 2, 3, 4, 5}, y1[5] = {1, 1, 1, 1, 1}, y2[5] = {5, 6, 7, 8, 9};
  begin("PS");
  GRAF(&xa, &xe, &xo, &xs, &ya, &ye, &yo, &ys);
  SHDPAT(&solid);
  BARPOS(S("BOTH"));
  VBARS(x, y1, y2, &n);
  printf("x %g %g %g %g %g\ny1 %g\n", (double)x[0], (double)x[1], (double)x[2], (double)x[3], (double)x[4],
         (double)y1[0]);
  ENDGRF();
  VELFIN();
}

/* A pie of 1, 1, 2 (or the values given) in the colours of the cycle. */
static void pieChart(int argc, char** argv) {
  vel_real v[8] = {1, 1, 2};
  int n = 3, i, level = 0, solid = 16;
  char cbuf[1] = {' '};
  int zero = 0;
  hideSecond = argc > 2 && strcmp(argv[2], "hook") == 0;
  flattenFirst = argc > 2 && strcmp(argv[2], "zero") == 0;
  if (argc > 3) {
    n = argc - 3;
    if (n > 8) n = 8;
    for (i = 0; i < n; ++i) v[i] = (vel_real)atof(argv[3 + i]);
  }
  int px = 500, py = 1500, side = 1000;
  begin("PS");
  AXSPOS(&px, &py);
  AXSLEN(&side, &side);
  SHDPAT(&solid);
  CHNPIE(S("COLOR"));
  LABELS("NONE", "PIE", 4, 3);
  PIEGRF(cbuf, &zero, v, &n, 1);
  GETLEV(&level);
  printf("level %d\n", level);
  VELFIN();
}

/* A 3-D pie with text lines and both values in labels outside, joined by
   broken vectors. */
static void labelledPie(const char* type, const char* where) {
  vel_real v[4] = {10, -20, 30, 40};
  int n = 4, px = 500, py = 1500, side = 1000, one = 1, four = 4, len = 12, i;
  char cbuf[4 * 12];
  const char* text[4] = {"North", "East", "South", "West"};
  begin("PS");
  AXSPOS(&px, &py);
  AXSLEN(&side, &side);
  LEGINI(cbuf, &four, &len, sizeof cbuf);
  for (i = 0; i < 4; ++i) {
    int line = i + 1;
    LEGLIN(cbuf, text[i], &line, sizeof cbuf, (int)strlen(text[i]));
  }
  PIETYP(S(type));
  LABELS("BOTH", "PIE", 4, 3);
  LABPOS(where, "PIE", (int)strlen(where), 3);
  PIEGRF(cbuf, &one, v, &n, sizeof cbuf);
  ENDGRF();
  VELFIN();
}

/* The colours of the faces drawn back to front: segment or bar i in
   colour i, none of them black or white. */
static const vel_real faceRgb[5][3] = {{1, 0, 0}, {0, 0.8f, 0}, {0, 0, 1}, {1, 0.6f, 0}, {0.8f, 0, 0.8f}};

static int faceColour(int i) {
  vel_real r = faceRgb[i][0], g = faceRgb[i][1], b = faceRgb[i][2];
  return INTRGB(&r, &g, &b);
}

/* A small white page in the format given, written to velumo.<ext>. */
static void beginSmall(const char* format) {
  int w = 594, h = 420;
  METAFL(S(format));
  FILMOD(S("DELE"));
  SCRMOD(S("REVERS"));
  IMGFMT(S("RGB"));
  WINSIZ(&w, &h);
  VELINI();
}

/* A small page with a square axis system for a 3-D pie in the view
   PIEOPT(xf, angle), each segment solid in a colour of its own. */
static void begin3DPie(const char* format, vel_real xf, vel_real angle) {
  int solid = 16, px = 800, py = 1800, side = 1400, five = 5, colours[5], i;
  for (i = 0; i < 5; ++i) colours[i] = faceColour(i);
  beginSmall(format);
  AXSPOS(&px, &py);
  AXSLEN(&side, &side);
  PIETYP(S("3D"));
  PIEOPT(&xf, &angle);
  PIECLR(colours, colours, &five);
  CHNPIE(S("NONE"));
  SHDPAT(&solid);
}

/* A 3-D pie of 35, 25, -15, 15, 10 (the third segment exploded) in the view
   PIEOPT(xf, angle), each segment in a colour of its own:
     solid     solid, without labels: what each segment covers
     labels    solid, with the percentages inside the segments
     patterns  the pattern cycle, without labels
     shielded  as labels, with SHIELD PIE on */
static void pie3d(const char* format, const char* style, vel_real xf, vel_real angle) {
  vel_real v[5] = {35, 25, -15, 15, 10};
  int n = 5, zero = 0;
  begin3DPie(format, xf, angle);
  if (strcmp(style, "patterns") == 0) CHNPIE(S("PATT"));
  if (strcmp(style, "solid") == 0 || strcmp(style, "patterns") == 0) LABELS("NONE", "PIE", 4, 3);
  if (strcmp(style, "shielded") == 0) SHIELD("PIE", "ON", 3, 2);
  PIEGRF(" ", &zero, v, &n, 1);
  ENDGRF();
  VELFIN();
}

/* A pie of 3 and 1 and two bars of 3 and 4, each with its value label inside
   (solid, in the foreground colour; the bars without axes), on a square
   page of SIZE plot units drawn to the same proportions whatever the size;
   the number of shields after each, beside one region of the
   application's own. */
static void labelsInside(int size) {
  int zero = 0, two = 2, solid = 16, count = -1, ten = 10, twenty = 20;
  int px = size / 6, py = size * 5 / 6, side = size * 2 / 3, h = size / 33;
  vel_real v[2] = {3, 1}, x[2] = {1, 2}, low[2] = {0, 0}, high[2] = {3, 4};
  vel_real xa = 0, xe = 3, xo = 0, xs = 1, ya = 0, ye = 5, yo = 0, ys = 1;
  PAGE(&size, &size);
  begin("PS");
  SHLREC(&ten, &ten, &twenty, &twenty);
  AXSPOS(&px, &py);
  AXSLEN(&side, &side);
  HEIGHT(&h);
  SHDPAT(&solid);
  CHNPIE(S("NONE"));
  LABELS("PERC", "PIE", 4, 3);
  PIEGRF(" ", &zero, v, &two, 1);
  SHLIND(&count);
  printf("shields after the pie %d\n", count);
  ENDGRF();
  NEWPAG();
  NOGRAF();
  GRAF(&xa, &xe, &xo, &xs, &ya, &ye, &yo, &ys);
  SHDPAT(&solid);
  LABELS("SECOND", "BARS", 6, 4);
  LABPOS("INSIDE", "BARS", 6, 4);
  BARS(x, low, high, &two);
  SHLIND(&count);
  printf("shields after the bars %d\n", count);
  ENDGRF();
  VELFIN();
}

/* A 3-D pie in solid colours whose segment 4 lies in front of its
   neighbours where they meet: "near" explodes segment 4 itself, towards the
   front right, beside segment 5; "beside" explodes segment 5, behind and
   right of segment 4, so that its cut face lies behind segment 4. With
   "solo" only segment 4 is drawn (the hook leaves out the others). */
static void frontSlice(const char* format, const char* which, const char* solo, vel_real xf, vel_real angle) {
  vel_real near[5] = {20, 40, 25, -10, 5}, beside[5] = {4, 30, 40, 16, -10};
  int n = 5, zero = 0;
  onlySegment = strcmp(solo, "solo") == 0 ? 4 : 0;
  begin3DPie(format, xf, angle);
  LABELS("NONE", "PIE", 4, 3);
  PIEGRF(" ", &zero, strcmp(which, "near") == 0 ? near : beside, &n, 1);
  ENDGRF();
  VELFIN();
}

/* Five 3-D bars (BARTYP 3DVERT or 3DHORI) whose depth reaches over the
   next bar, bar i in colour i, labelled inside, on axes with a grid:
     solid     solid: what each bar covers
     patterns  the pattern cycle */
static void deepBars(const char* format, const char* type, const char* style) {
  vel_real x[5] = {1, 2, 3, 4, 5}, y1[5] = {0, 0, 0, 0, 0}, y2[5] = {3, 5, 4, 6, 2};
  vel_real a = 0, e = 6, step = 1, ya = 0, ye = 7, width = 0.9f, depth = 80, angle = 30;
  int n = 5, solid = 16, px = 500, py = 1800, nx = 1800, ny = 1400, i, lines = 1;
  const int horizontal = strcmp(type, "3DHORI") == 0;
  beginSmall(format);
  AXSPOS(&px, &py);
  AXSLEN(&nx, &ny);
  if (horizontal) GRAF(&ya, &ye, &ya, &step, &a, &e, &a, &step);
  else GRAF(&a, &e, &a, &step, &ya, &ye, &ya, &step);
  GRID(&lines, &lines);
  for (i = 0; i < 5; ++i) {
    int entry = i + 1, colour = faceColour(i);
    CLRCYC(&entry, &colour);
  }
  BARTYP(S(type));
  BARWTH(&width);
  BAROPT(&depth, &angle);
  SHDPAT(&solid);
  CHNBAR(S(strcmp(style, "patterns") == 0 ? "BOTH" : "COLOR"));
  LABELS("SECO", "BARS", 4, 4);
  LABPOS("INSI", "BARS", 4, 4);
  BARS(x, y1, y2, &n);
  ENDGRF();
  VELFIN();
}

/* A pie whose inside label lies beyond the int range once the page origin
   is added: its shield is refused, and the application's region stays. */
static void labelBeyondTheOrigin(void) {
  int zero = 0, two = 2, count = -1, ten = 10, twenty = 20, far = 2147483000, none = 0;
  vel_real v[2] = {3, 1};
  begin("PS");
  SHLREC(&ten, &ten, &twenty, &twenty);
  ORIGIN(&far, &none);
  PIEGRF(" ", &zero, v, &two, 1);
  SHLIND(&count);
  printf("shields after the pie %d\n", count);
  ENDGRF();
  VELFIN();
}

static void quickPlot(const char* which) {
  int level = 0, n = 120, i;
  vel_real x[120], y[120];
  for (i = 0; i < n; ++i) {
    x[i] = (vel_real)(i + 1);
    y[i] = (vel_real)((i * 7) % 11 + 1);
  }
  METAFL(S("PDF"));
  if (strcmp(which, "plot") == 0) {
    n = 10;
    QPLOT(x, y, &n);
  } else if (strcmp(which, "scatter") == 0) {
    n = 10;
    QPLSCA(x, y, &n);
  } else if (strcmp(which, "pie") == 0) {
    n = 4;
    QPLPIE(y, &n);
  } else if (strcmp(which, "colour") == 0 || strcmp(which, "surface") == 0 || strcmp(which, "contour") == 0) {
    /* A 12 x 10 matrix of z = sin x cos y, stored by columns. */
    int nx = 12, ny = 10, nlev = 0;
    vel_real z[120];
    for (i = 0; i < nx * ny; ++i) z[i] = (vel_real)(sin(0.5 * (i % nx)) * cos(0.4 * (i / nx)));
    if (which[1] == 'o' && which[2] == 'l') QPLCLR(z, &nx, &ny);
    else if (which[0] == 's') QPLSUR(z, &nx, &ny);
    else QPLCON(z, &nx, &ny, &nlev); /* no level count: eight levels with a warning */
  } else {
    QPLBAR(y, &n);
  }
  GETLEV(&level);
  printf("level %d\n", level);
}

/* Three curves and a hatched bar set in one axis system, the bars first or
   last, and a legend whose lines follow the order of the calls. Prints
   "legend X Y W H" (the legend's box in plot units). */
static void mixedLegend(const char* device, int barsFirst) {
  int w = 594, h = 420, px = 300, py = 1800, nx = 1600, ny = 1400, n = 4, nl = 4, len = 12, lx = 2050, ly = 300;
  int thick = 8, hatch = 5, k;
  vel_real xa = 0, xe = 5, xo = 0, xs = 1, ya = 0, ye = 10, yo = 0, ys = 2;
  vel_real x[4] = {1, 2, 3, 4}, low[4] = {0, 0, 0, 0}, high[4] = {2, 3, 4, 3};
  vel_real c[3][4] = {{5, 6, 5, 6}, {7, 8, 7, 8}, {9, 9.5f, 9, 9.5f}};
  const char* colours[3] = {"RED", "GREEN", "BLUE"};
  char cbuf[4 * 12];
  METAFL(S(device));
  FILMOD(S("DELE"));
  SCRMOD(S("REVERS"));
  IMGFMT(S("RGB"));
  WINSIZ(&w, &h);
  VELINI();
  AXSPOS(&px, &py);
  AXSLEN(&nx, &ny);
  GRAF(&xa, &xe, &xo, &xs, &ya, &ye, &yo, &ys);
  LEGINI(cbuf, &nl, &len, sizeof cbuf);
  THKCRV(&thick);
  for (k = 0; k < 5; ++k) {
    int line = k + 1;
    if (k == (barsFirst ? 0 : 3)) {
      COLOR(S("MAGENTA"));
      SHDPAT(&hatch);
      BARS(x, low, high, &n);
      LEGLIN(cbuf, "BARS", &line, sizeof cbuf, 4);
    } else if (k < 4) {
      int i = barsFirst ? k - 1 : k;
      COLOR(S(colours[i]));
      CURVE(x, c[i], &n);
      LEGLIN(cbuf, i == 0 ? "RED" : i == 1 ? "GREEN" : "BLUE", &line, sizeof cbuf, i == 0 ? 3 : i == 1 ? 5 : 4);
    }
  }
  COLOR(S("FORE"));
  LEGPOS(&lx, &ly);
  {
    int corner = 3;
    LEGEND(cbuf, &corner, sizeof cbuf);
  }
  printf("legend %d %d %d %d\n", lx, ly, NXLEGN(cbuf, sizeof cbuf), NYLEGN(cbuf, sizeof cbuf));
  ENDGRF();
  VELFIN();
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "bars";
  if (strcmp(mode, "bars") == 0) barChart();
  else if (strcmp(mode, "mixedlegend") == 0 && argc > 3) mixedLegend(argv[2], strcmp(argv[3], "first") == 0);
  else if (strcmp(mode, "ticks") == 0) tickBars();
  else if (strcmp(mode, "pie") == 0) pieChart(argc, argv);
  else if (strcmp(mode, "labels") == 0) labelledPie(argc > 2 ? argv[2] : "3D", argc > 3 ? argv[3] : "EXTERNAL");
  else if (strcmp(mode, "pie3d") == 0 && argc > 5)
    pie3d(argv[2], argv[3], (vel_real)atof(argv[4]), (vel_real)atof(argv[5]));
  else if (strcmp(mode, "front") == 0 && argc > 6)
    frontSlice(argv[2], argv[3], argv[4], (vel_real)atof(argv[5]), (vel_real)atof(argv[6]));
  else if (strcmp(mode, "bars3d") == 0 && argc > 4)
    deepBars(argv[2], argv[3], argv[4]);
  else if (strcmp(mode, "quick") == 0) quickPlot(argc > 2 ? argv[2] : "plot");
  else if (strcmp(mode, "inside") == 0) labelsInside(argc > 2 ? atoi(argv[2]) : 3000);
  else if (strcmp(mode, "origin") == 0) labelBeyondTheOrigin();
  else if (strcmp(mode, "screen") == 0) {
    vel_real x[3] = {1, 2, 3}, y[3] = {1, 4, 2};
    int n = 3, level = -1;
    QPLOT(x, y, &n);
    GETLEV(&level);
    printf("level %d\n", level);
  } else return 1;
  return 0;
}
