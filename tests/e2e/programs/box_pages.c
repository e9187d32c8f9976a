/* Device boxes that reach the page's edges, and the replay of an own
 * metafile, for the test that keeps every box within the page in the formats
 * whose coordinates the page bounds.
 *   box_pages write FORMAT CASE [WIDTH HEIGHT [PORT]]
 *       draws the case on a page of WIDTH by HEIGHT units (2970 by 2100 when
 *       not given), turned by PAGMOD('PORT') when PORT is given
 *   box_pages include FILE
 *       replays FILE by INCFIL into an RGB PNG of the default page, with no
 *       frame around it
 * Cases, on a page whose last units are X and Y:
 *   pagfll   PAGFLL(8)
 *   corners  RECFLL boxes of 300 units in the near and the far corner,
 * *            colours 8 and 39
 *   bars     ZAXIS bars along the left edge, and along the upper edge to the
 *            right one
 *   cells    CRVMAT cells over an axis system as large as the page, and
 *            boxes of COLRAY's colours that tile the page to its edges
 *   lines    wide lines along the four edges and a shaded area at the edge
 *   circles  filled circles on two corners and a pie on a third, cut by the
 *            page's edges */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static int X = 2969, Y = 2099;

static void colour_bars(void) {
  vel_real a = 0, e = 1, o = 0.2f, s = 0.3f;
  int length = Y + 1, it = 0, vertical = 0, horizontal = 1, nx = 0, ny = Y;
  ZAXIS(&a, &e, &o, &s, &length, "Z", &it, &vertical, &nx, &ny, 1);
  length = (X + 1) * 2 / 3, nx = X + 1 - length, ny = 84;
  ZAXIS(&a, &e, &o, &s, &length, "Z", &it, &horizontal, &nx, &ny, 1);
}

static void colour_cells(void) {
  enum { N = 12 };
  static vel_real z[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) z[i][j] = (vel_real)((i + 2 * j) % 7);
  int px = 0, py = Y, lx = X, ly = Y;
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  int n = N, one = 1;
  AUTRES(&n, &n);
  NOBAR();
  LABELS("NONE", "XYZ", 4, 3);
  int none = 0;
  TICKS(&none, "XYZ", 3);
  vel_real xa = 0, xe = N - 1, xo = 0, xs = 1, za = 0, ze = 6, zo = 0, zs = 1;
  GRAF3(&xa, &xe, &xo, &xs, &xa, &xe, &xo, &xs, &za, &ze, &zo, &zs);
  CRVMAT(&z[0][0], &n, &n, &one, &one);
  /* CRVMAT keeps its cells inside the axis system; boxes of COLRAY's
   * colours tile the whole page, to its edges. */
  vel_real row[N];
  int colours[N];
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < N; ++i) row[i] = z[j][i];
    COLRAY(row, colours, &n);
    for (int i = 0; i < N; ++i) {
      int x = i * (X + 1) / N, y = j * (Y + 1) / 8;
      int w = (i + 1) * (X + 1) / N - x, h = (j + 1) * (Y + 1) / 8 - y;
      RECFLL(&x, &y, &w, &h, &colours[i]);
    }
  }
  ENDGRF();
}

static void edge_lines(void) {
  int w = 25;
  LINWID(&w);
  int xs[5] = {0, X, X, 0, 0}, ys[5] = {0, 0, Y, Y, 0};
  for (int i = 0; i < 4; ++i) {
    int x1 = xs[i], y1 = ys[i], x2 = xs[i + 1], y2 = ys[i + 1];
    LINE(&x1, &y1, &x2, &y2);
  }
  w = 1;
  LINWID(&w);
  int pattern = 16;
  SHDPAT(&pattern);
  int nx[4] = {X - 400, X, X, X - 400}, ny[4] = {Y - 400, Y - 400, Y, Y}, n = 4;
  AREAF(nx, ny, &n);
}

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  if (strcmp(argv[1], "include") == 0) {
    METAFL("PNG", 3);
    SCRMOD("REVERS", 6);
    IMGFMT("RGB", 3);
    VELINI();
    int thickness = 0;
    FRAME(&thickness);
    INCFIL(argv[2], (int)strlen(argv[2]));
    VELFIN();
    return 0;
  }
  if (strcmp(argv[1], "write") != 0 || argc < 4) return 1;
  const char *device = argv[2], *plot = argv[3];
  METAFL(device, (int)strlen(device));
  if (strcmp(device, "PNG") == 0) {
    SCRMOD("REVERS", 6);
    IMGFMT("RGB", 3);
  }
  if (argc > 5) {
    int nx = atoi(argv[4]), ny = atoi(argv[5]);
    PAGE(&nx, &ny);
    X = nx - 1, Y = ny - 1;
  }
  if (argc > 6) PAGMOD("PORT", 4);
  VELINI();
  if (strcmp(plot, "pagfll") == 0) {
    int colour = 8;
    PAGFLL(&colour);
  } else if (strcmp(plot, "corners") == 0) {
    int x = 0, y = 0, w = 300, h = 300, colour = 8;
    RECFLL(&x, &y, &w, &h, &colour);
    x = X - 299, y = Y - 299, colour = 39;
    RECFLL(&x, &y, &w, &h, &colour);
  } else if (strcmp(plot, "bars") == 0) {
    colour_bars();
  } else if (strcmp(plot, "cells") == 0) {
    colour_cells();
  } else if (strcmp(plot, "lines") == 0) {
    edge_lines();
  } else if (strcmp(plot, "circles") == 0) {
    int pattern = 16, r = 300, x = 0, y = 0;
    SHDPAT(&pattern);
    CIRCLE(&x, &y, &r);
    x = X, y = Y;
    CIRCLE(&x, &y, &r);
    vel_real a = 0, b = 360;
    x = X, y = 0;
    PIE(&x, &y, &r, &a, &b);
  }
  VELFIN();
  return 0;
}
