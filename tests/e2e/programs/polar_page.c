/* Polar axes whose circle reaches beyond the page, and points that cannot be
   converted. The file is velumo.<ext> of the format.
   usage: polar_page figures FORMAT OY
            ORIGIN(95, OY) on the default page, POLAR(10, 0, 2, 0, 30), and on
            it a spiral, a thick circle, filled bars (POLCRV FBARS), BARS, a
            filled area, symbols and, when the map files are found (VELUMO),
            WORLD: all of them reach below the page.
          polar_page points FORMAT AXES WHAT VALUE
            AXES POLAR, GRAF or LOG (a logarithmic Y axis); WHAT curve,
            marks, text, area, bars or errbar (not on polar axes); VALUE
            nan, inf or -inf, or good. The
            third of five points (the radius on polar axes, y otherwise) is
            VALUE; good draws the same without that point: the curve as two
            curves, the marks, texts and bars without it, the area without
            that corner. Writes "P x y" for the plot point of each other
            point (POS2PT). */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void start(const char* format) {
  METAFL(format, (int)strlen(format));
  FILMOD("DELE", 4);
  SETPAG("DA4L", 4);
  VELINI();
  ERRMOD("PROTOCOL", "OFF", 8, 3);
}

static void polarAxisSystem(void) {
  vel_real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
  POLAR(&xe, &xo, &xs, &yo, &ys);
}

static void figures(int oy) {
  int ox = 95;
  ORIGIN(&ox, &oy);
  polarAxisSystem();
  enum { N = 240 };
  vel_real x[N], y[N];
  int n = N;
  // A spiral out through the circle's lower rim.
  for (int i = 0; i < N; ++i) {
    x[i] = (vel_real)(12.0 * i / (N - 1));
    y[i] = (vel_real)(4 * 3.14159265 * i / (N - 1));
  }
  CURVE(x, y, &n);
  // A thick circle just inside the rim.
  for (int i = 0; i < N; ++i) {
    x[i] = (vel_real)9.5;
    y[i] = (vel_real)(2 * 3.14159265 * i / (N - 1));
  }
  int thick = 4;
  THKCRV(&thick);
  CURVE(x, y, &n);
  thick = 1;
  THKCRV(&thick);
  // Filled bars from the pole, and BARS, in the lower half.
  int m = 6;
  for (int i = 0; i < m; ++i) {
    x[i] = 9;
    y[i] = (vel_real)((200 + 25 * i) * 3.14159265 / 180);
  }
  POLCRV("FBARS", 5);
  CURVE(x, y, &m);
  POLCRV("LINE", 4);
  vel_real b1[6] = {0, 0, 0, 0, 0, 0}, b2[6] = {-9, -8, -9, -8, -9, -8}, bx[6] = {-5, -3, -1, 1, 3, 5};
  BARS(bx, b1, b2, &m);
  // A filled area and symbols below the centre.
  int pattern = 16, k = 5;
  vel_real ax[5] = {7, 9, 9, 9, 7}, ay[5];
  for (int i = 0; i < 5; ++i) ay[i] = (vel_real)((230 + 20 * i) * 3.14159265 / 180);
  SHDPAT(&pattern);
  RLAREA(ax, ay, &k);
  for (int i = 0; i < 5; ++i) {
    int symbol = 3;
    RLSYMB(&symbol, &ax[i], &ay[i]);
  }
  if (getenv("VELUMO") != NULL) WORLD();
}

static void points(const char* axes, const char* what, const char* value) {
  const int good = strcmp(value, "good") == 0;
  const vel_real bad = strcmp(value, "nan") == 0 ? (vel_real)NAN
                       : strcmp(value, "inf") == 0 ? (vel_real)INFINITY
                       : (vel_real)-INFINITY;
  const int polarAxes = strcmp(axes, "POLAR") == 0;
  if (polarAxes) {
    polarAxisSystem();
  } else {
    // The axis system reaches the top of the page: a point put at plot y 0
    // there would be drawn.
    int px = 300, py = 1400, lx = 2000, ly = 1401;
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
    vel_real xa = 0, xe = 10, xo = 0, xs = 2, ya = 0, ye = 10, yo = 0, ys = 2;
    if (strcmp(axes, "LOG") == 0) {
      SCALE("LOG", "Y", 3, 1);
      ya = -1, ye = 1, yo = -1, ys = 1;
    }
    GRAF(&xa, &xe, &xo, &xs, &ya, &ye, &yo, &ys);
  }
  // Radius and angle on polar axes, x and y otherwise; the third is the bad one.
  vel_real x[5] = {1, 3, 5, 7, 9}, y[5] = {2, 4, 6, 4, 2};
  if (polarAxes) {
    const vel_real r[5] = {2, 5, 0, 8, 6}, a[5] = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f};
    memcpy(x, r, sizeof x);
    memcpy(y, a, sizeof y);
  }
  vel_real* bent = polarAxes ? x : y;
  bent[2] = bad;
  for (int i = 0; i < 5; ++i) {
    if (i == 2) continue;
    vel_real px, py;
    POS2PT(&x[i], &y[i], &px, &py);
    printf("P %.3f %.3f\n", (double)px, (double)py);
  }
  fflush(stdout);
  // Without the bad point: the arrays with it taken out.
  vel_real gx[4], gy[4];
  for (int i = 0, j = 0; i < 5; ++i) {
    if (i == 2) continue;
    gx[j] = x[i], gy[j] = y[i], ++j;
  }
  int n = 5, two = 2, four = 4;
  CHNCRV("NONE", 4);
  if (strcmp(what, "curve") == 0) {
    if (good) {
      CURVE(gx, gy, &two);
      CURVE(gx + 2, gy + 2, &two);
    } else {
      CURVE(x, y, &n);
    }
  } else if (strcmp(what, "marks") == 0) {
    int every = -1;
    INCMRK(&every);
    if (good)
      CURVE(gx, gy, &four);
    else
      CURVE(x, y, &n);
  } else if (strcmp(what, "text") == 0) {
    for (int i = 0; i < (good ? 4 : 5); ++i) RLMESS("Text", good ? &gx[i] : &x[i], good ? &gy[i] : &y[i], 4);
  } else if (strcmp(what, "area") == 0) {
    int pattern = 16;
    SHDPAT(&pattern);
    if (good)
      RLAREA(gx, gy, &four);
    else
      RLAREA(x, y, &n);
  } else if (strcmp(what, "bars") == 0) {
    // Bars from 0 to y at x (from the pole on polar axes).
    vel_real base[5] = {0, 0, 0, 0, 0};
    if (strcmp(axes, "LOG") == 0)
      for (int i = 0; i < 5; ++i) base[i] = (vel_real)0.1;
    if (good)
      BARS(gx, base, gy, &four);
    else
      BARS(x, base, y, &n);
  } else if (strcmp(what, "errbar") == 0) {
    vel_real e[5] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    if (good)
      ERRBAR(gx, gy, e, e, &four);
    else
      ERRBAR(x, y, e, e, &n);
  }
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  start(argv[2]);
  if (strcmp(argv[1], "figures") == 0) {
    figures(atoi(argv[3]));
  } else if (argc >= 6) {
    points(argv[3], argv[4], argv[5]);
  }
  ENDGRF();
  VELFIN();
  return 0;
}
