/* Faces of 3-D bars behind nearer blocks of an earlier set, on a white
 * page.
 *
 *   block_faces FORMAT SCALE FIGURE [ARGS]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, SVG, CGM, WMF, HPGL); the file is
 * block_faces.<png|pdf|ps|svg|cgm|wmf|hpgl>, the PNG 1485 by 1050 pixels in
 * true colour. SCALE: the plot brought to the paper by SCLFAC(SCALE) on a
 * page of 1 / SCALE times the plot units (PAGE), so that the paper and the
 * picture on it stay the same; places, sizes and pens are given in plot
 * units of the default page times 1 / SCALE.
 *
 * FIGURE:
 *   table
 *       A table of charts, 4 rows of views by 5 columns of pens, each chart
 *       on an axis system of 500 by 400 plot units without axes (NOGRAF)
 *       from 0 to 4 by -6 to 6. Rows: BAROPT(-1, A) for A = 45, 135, 190
 *       and 260. Columns: the thin pen solid, DASH and DOT, LINWID(4)
 *       solid and DASH. Each chart: two sets of three 3-D bars
 *       (BARTYP("3DVE")) in groups of two 100 plot units wide (BARWTH),
 *       the values of either sign and of opposite signs within a group, as
 *       `blocks` draws them.
 *   blocks ANGLE [STYLE] [PEN]
 *       The same two sets of five bars on one axis system at (300, 1800),
 *       2400 by 1400 plot units, from 0 to 6 by -6 to 6 with its axes, seen
 *       from ANGLE degrees; STYLE "solid", "dash" or "dot", PEN the LINWID
 *       (1: the thin pen).
 *   apart ANGLE [STYLE] [PEN]
 *       As blocks, the groups half as wide as their distance (BARWTH(0.5)):
 *       the depth faces of one group do not reach behind the next.
 *   pair ANGLE
 *       One group of two bars at 1, the first set's from 0 down to -7, the
 *       second's up to 6, seen from ANGLE degrees, on an axis system as for
 *       blocks from 0 to 2 by -8 to 8.
 *
 * Faces: BARCLR purple (184, 77, 168), (128, 51, 115), (217, 128, 204) for
 * the first set, blue (51, 153, 204), (26, 102, 153), (128, 204, 230) for
 * the second, solid; black edges (the foreground colour). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

static double pageScale = 1;

static int onPage(double v) { return (int)(v / pageScale + 0.5); }

static int colourOf(const double* c) {
  vel_real r = (vel_real)c[0], g = (vel_real)c[1], b = (vel_real)c[2];
  return INTRGB(&r, &g, &b);
}

/* Two sets of n bars at 1 .. n in groups of two; values[set][i]. */
static void drawSets(int n, const vel_real values[2][5]) {
  static const double faces[2][3][3] = {{{0.72, 0.3, 0.66}, {0.5, 0.2, 0.45}, {0.85, 0.5, 0.8}},
                                        {{0.2, 0.6, 0.8}, {0.1, 0.4, 0.6}, {0.5, 0.8, 0.9}}};
  vel_real x[5] = {1, 2, 3, 4, 5}, y0[5] = {0, 0, 0, 0, 0}, gap = 0;
  int pair = 2, solid = 16;
  BARTYP("3DVE", 4);
  BARGRP(&pair, &gap);
  for (int set = 0; set < 2; ++set) {
    int c[3];
    for (int f = 0; f < 3; ++f) c[f] = colourOf(faces[set][f]);
    vel_real y1[5];
    for (int i = 0; i < n; ++i) y1[i] = values[set][i];
    BARCLR(&c[0], &c[1], &c[2]);
    SHDPAT(&solid);
    BARS(x, y0, y1, &n);
  }
}

static void axes(int px, int py, int lx, int ly, double xe, double ya, double ye, int bare) {
  int x0 = onPage(px), y0 = onPage(py), nx = onPage(lx), ny = onPage(ly);
  AXSPOS(&x0, &y0);
  AXSLEN(&nx, &ny);
  vel_real a = 0, e = (vel_real)xe, step = 1, lo = (vel_real)ya, hi = (vel_real)ye, two = 2;
  if (bare) NOGRAF();
  GRAF(&a, &e, &a, &step, &lo, &hi, &lo, &two);
}

/* The pen of a column or of the arguments: LINWID(pen) and a line style. */
static void pen(const char* style, int width) {
  int w = onPage(width);
  if (w < 1) w = 1;
  LINWID(&w);
  if (strcmp(style, "dash") == 0)
    DASH();
  else if (strcmp(style, "dot") == 0)
    DOT();
  else
    SOLID();
}

static void endChart(void) {
  int thin = 1;
  LINWID(&thin);
  SOLID();
  ENDGRF();
  RESET("NOGRAF", 6);
}

static void view(double angle) {
  vel_real depth = -1, a = (vel_real)angle;
  BAROPT(&depth, &a);
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: block_faces FORMAT SCALE FIGURE [ARGS]\n");
    return 2;
  }
  pageScale = atof(argv[2]);
  if (!(pageScale > 0.05 && pageScale < 20)) return 2;
  char file[40];
  snprintf(file, sizeof file, "block_faces.%s", argv[1]);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  if (pageScale != 1) {
    int px = onPage(2970), py = onPage(2100);
    vel_real f = (vel_real)pageScale;
    PAGE(&px, &py);
    SCLFAC(&f);
  }
  startWhitePage(argv[1], file);
  const char* figure = argv[3];
  static const vel_real values[2][5] = {{3, -3, 4, -2, 5}, {-2, 3, -4, 4, -3}};
  if (strcmp(figure, "table") == 0) {
    static const double angles[4] = {45, 135, 190, 260};
    static const char* styles[5] = {"solid", "dash", "dot", "solid", "dash"};
    static const int widths[5] = {1, 1, 1, 4, 4};
    // Groups 100 plot units wide (BARWTH(-100)), 125 apart: at every scale
    // the bars of a group meet edge to edge, and the depth faces of one
    // group reach behind the next.
    vel_real width = (vel_real)-onPage(100);
    BARWTH(&width);
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 5; ++col) {
        axes(150 + 560 * col, 480 + 500 * row, 500, 400, 4, -6, 6, 1);
        view(angles[row]);
        pen(styles[col], widths[col]);
        drawSets(3, values);
        endChart();
      }
    }
  } else if ((strcmp(figure, "blocks") == 0 || strcmp(figure, "apart") == 0) && argc >= 5) {
    if (strcmp(figure, "apart") == 0) {
      vel_real half = (vel_real)0.5;
      BARWTH(&half);
    }
    axes(300, 1800, 2400, 1400, 6, -6, 6, 0);
    view(atof(argv[4]));
    pen(argc >= 6 ? argv[5] : "solid", argc >= 7 ? atoi(argv[6]) : 1);
    drawSets(5, values);
    endChart();
  } else if (strcmp(figure, "pair") == 0 && argc >= 5) {
    static const vel_real pair[2][5] = {{-7}, {6}};
    const double lo = argc >= 7 ? atof(argv[5]) : -8, hi = argc >= 7 ? atof(argv[6]) : 8;
    axes(300, 1800, 2400, 1400, argc >= 8 ? atof(argv[7]) : 2, lo, hi, 0);
    view(atof(argv[4]));
    pen("solid", 1);
    drawSets(1, pair);
    endChart();
  } else {
    fprintf(stderr, "usage: block_faces FORMAT SCALE FIGURE [ARGS]\n");
    return 2;
  }
  VELFIN();
  return 0;
}
