/* Solid areas drawn with a wide pen, on a white page.
 *
 *   wide_fills FORMAT FIGURE [ARGS]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, SVG, CGM, WMF, HPGL); the file is
 * wide_fills.<png|pdf|ps|svg|cgm|wmf|hpgl>, the PNG 1485 by 1050 pixels in
 * true colour.
 *
 * FIGURE:
 *   bars N PEN BORDER ORIENT [OPTIONS]
 *       N bars (BARS) in red (204, 26, 26), solid, of heights 2, 3 and 4 in
 *       turn on an axis system from 0 to N + 1 by 0 to 5 at (300, 1800),
 *       2400 by 1400 plot units, drawn with LINWID(PEN). BORDER: "none",
 *       "light" (BARBOR in light yellow (255, 255, 128)), "white" (BARBOR
 *       in white), "dark" (BARBOR in black), "noarln" (NOARLN, no outlines)
 *       or "outline" (the outlines alone: SHDPAT(0)). ORIENT: "vert" or
 *       "hori" (BARTYP("HORI")). OPTIONS, any of: "page10": a page of ten
 *       times the plot units (PAGE(29700, 21000), SCLFAC(0.1), every place,
 *       size and pen times ten); "half": a page of half the plot units
 *       brought to the same paper (PAGE(1485, 1050), SCLFAC(2), every place,
 *       size and pen halved); "stacked": a second set of bars in blue
 *       (26, 77, 204) on top of the first, 1 high; "plane": the axis system
 *       on the floor of a 3-D box -1..1 (GRAF3D, no axes) seen from 30
 *       degrees round and 40 up at distance 6 (GRFINI), the box at (600,
 *       1850), 1700 by 1700 plot units; "3d": BARTYP("3DVE") or "3DHO";
 *       "dash" or "dot": the bars drawn with DASH or DOT; "grid" or
 *       "dotgrid": GRID(1, 1) in black before the bars, solid or DOT, so
 *       that the bars' ends lie on its lines.
 *   pie PEN BORDER [OPTIONS]
 *       PIEGRF of six slices 10, 20, 15, 30, 8 and 17 in red, blue, green,
 *       orange, purple and teal (PIECLR), solid, without labels, on an
 *       axis system at (600, 1900), 1700 by 1700 plot units, drawn with
 *       LINWID(PEN); BORDER as for bars, PIEBOR in place of BARBOR.
 *       OPTIONS, any of: "3d" (PIETYP("3D")), "dash" or "dot" as for bars,
 *       "labels": LABELS("PERC", "PIE"), percentages in boxes cut out of
 *       the slices.
 *   blocks ANGLE
 *       Two sets of five 3-D bars (BARTYP("3DVE")) in groups of two, seen
 *       from ANGLE degrees (BAROPT(-1, ANGLE)), on an axis system from 0 to
 *       6 by -6 to 6 as for bars, the values of either sign and of
 *       opposite signs within a group; BARCLR front, side and top: purple
 *       (184, 77, 168), (128, 51, 115), (217, 128, 204) for the first set,
 *       blue (51, 153, 204), (26, 102, 153), (128, 204, 230) for the
 *       second; black outlines (the foreground colour), thin pen.
 *   far
 *       AREAF in blue (26, 77, 204), NOARLN, of six bands 4, 10, 40, 100,
 *       250 and 500 plot units high across the page, their corners 10^9
 *       plot units to the left and the right.
 *   slant [PAGE]
 *       RLAREA in blue, NOARLN, of six bands 0.02 to 0.5 degrees high,
 *       slanted by 8 degrees, on a cylindrical map of the world (GRAFMP)
 *       at (300, 1800), 2400 by 1400 plot units; PAGE as for bars.
 *   conshd [PAGE]
 *       CONSHD of 20 bands over a grid of 200 by 200 nodes, on an axis
 *       system as for bars; PAGE as for bars.
 *
 * Standard output for bars: "AXIS x0 y0 x1 y1", the line the bars stand on
 * (the x axis, or the y axis of horizontal bars) in plot units of the page
 * before the page is brought to the paper, y down. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

static int useSolid(void) {
  int pattern = 16;
  SHDPAT(&pattern);
  return pattern;
}

static void startPage(const char* format, double k) {
  char file[40];
  snprintf(file, sizeof file, "wide_fills.%s", format);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  if (k != 1) {
    int px = (int)(2970 * k), py = (int)(2100 * k);
    vel_real f = (vel_real)(1.0 / k);
    PAGE(&px, &py);
    SCLFAC(&f);
  }
  startWhitePage(format, file);
}

static void axisBox(double k) {
  int px = (int)(300 * k), py = (int)(1800 * k), lx = (int)(2400 * k), ly = (int)(1400 * k);
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
}

/* The colour of a border: "light", "white" or "dark"; -1 for none. */
static int borderColour(const char* border) {
  vel_real r = 1, g = 1, b = 1;
  if (strcmp(border, "light") == 0)
    b = (vel_real)0.5;
  else if (strcmp(border, "dark") == 0)
    r = g = b = 0;
  else if (strcmp(border, "white") != 0)
    return -1;
  return INTRGB(&r, &g, &b);
}

/* The floor of a 3-D box, without its axes, as the plane in force. */
static void floorPlane(void) {
  vel_real azimuth = 30, elevation = 40, distance = 6;
  int pos[2] = {600, 1850}, len[2] = {1700, 1700};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  VIEW3D(&azimuth, &elevation, &distance, "ANGLE", 5);
  NOGRAF();
  vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  RESET("NOGRAF", 6);
  vel_real p[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
  GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]);
}

/* Whether the options from argv[first] on name `flag`. */
static int has(int argc, char** argv, int first, const char* flag) {
  for (int i = first; i < argc; ++i)
    if (strcmp(argv[i], flag) == 0) return 1;
  return 0;
}

/* The line style of the options: DASH, DOT or none. */
static void lineStyle(int argc, char** argv, int first) {
  if (has(argc, argv, first, "dash")) DASH();
  if (has(argc, argv, first, "dot")) DOT();
}

static int drawBars(int argc, char** argv) {
  if (argc < 7) return 2;
  int n = atoi(argv[3]);
  double k = has(argc, argv, 7, "page10") ? 10 : has(argc, argv, 7, "half") ? 0.5 : 1;
  int stacked = has(argc, argv, 7, "stacked");
  int plane = has(argc, argv, 7, "plane"), solidGrid = has(argc, argv, 7, "grid");
  int dotGrid = has(argc, argv, 7, "dotgrid");
  int pen = (int)(atoi(argv[4]) * k + 0.5);
  if (pen < 1) pen = 1;
  const char* border = argv[5];
  const int hori = strcmp(argv[6], "hori") == 0;
  if (n < 1 || n > 100000) return 2;
  startPage(argv[1], k);
  if (plane)
    floorPlane();
  else
    axisBox(k);
  vel_real a = 0, e = (vel_real)(n + 1), step = (vel_real)((n + 1) / 10.0), lo = 0, hi = 5, one = 1;
  if (hori) {
    GRAF(&lo, &hi, &lo, &one, &a, &e, &a, &step);
    BARTYP(has(argc, argv, 7, "3d") ? "3DHO" : "HORI", 4);
    printf("AXIS %d %d %d %d\n", (int)(300 * k), (int)(400 * k), (int)(300 * k), (int)(1800 * k));
  } else {
    GRAF(&a, &e, &a, &step, &lo, &hi, &lo, &one);
    if (has(argc, argv, 7, "3d")) BARTYP("3DVE", 4);
    printf("AXIS %d %d %d %d\n", (int)(300 * k), (int)(1800 * k), (int)(2700 * k), (int)(1800 * k));
  }
  if (solidGrid || dotGrid) {
    int every = 1;
    if (dotGrid) DOT();
    GRID(&every, &every);
    SOLID();
  }
  vel_real* x = malloc(sizeof(vel_real) * (size_t)n);
  vel_real* y0 = malloc(sizeof(vel_real) * (size_t)n);
  vel_real* y1 = malloc(sizeof(vel_real) * (size_t)n);
  if (!x || !y0 || !y1) return 1;
  for (int i = 0; i < n; ++i) {
    x[i] = (vel_real)(i + 1);
    y0[i] = 0;
    y1[i] = (vel_real)(2 + i % 3);
  }
  useSolid();
  if (strcmp(border, "noarln") == 0) NOARLN();
  if (strcmp(border, "outline") == 0) {
    int empty = 0;
    SHDPAT(&empty);
  }
  int c = borderColour(border);
  if (c != -1) BARBOR(&c);
  rgb(0.8, 0.1, 0.1);
  LINWID(&pen);
  lineStyle(argc, argv, 7);
  BARS(x, y0, y1, &n);
  if (stacked) {
    for (int i = 0; i < n; ++i) y0[i] = y1[i], y1[i] += 1;
    rgb(0.1, 0.3, 0.8);
    useSolid();
    BARS(x, y0, y1, &n);
  }
  int thin = k > 1 ? (int)k : 1;
  LINWID(&thin);
  SOLID();
  rgb(0, 0, 0);
  ENDGRF();
  if (plane) GRFFIN();
  free(x);
  free(y0);
  free(y1);
  return 0;
}

static int drawPie(int argc, char** argv) {
  if (argc < 5) return 2;
  int pen = atoi(argv[3]);
  startPage(argv[1], 1);
  int px = 600, py = 1900, side = 1700;
  AXSPOS(&px, &py);
  AXSLEN(&side, &side);
  useSolid();
  const double rgbs[6][3] = {{0.8, 0.1, 0.1}, {0.1, 0.3, 0.8}, {0.1, 0.6, 0.2},
                             {0.9, 0.55, 0.1}, {0.6, 0.1, 0.7}, {0.1, 0.6, 0.65}};
  int colours[6], six = 6, zero = 0;
  for (int i = 0; i < 6; ++i) {
    vel_real r = (vel_real)rgbs[i][0], g = (vel_real)rgbs[i][1], b = (vel_real)rgbs[i][2];
    colours[i] = INTRGB(&r, &g, &b);
  }
  CHNPIE("NONE", 4);
  PIECLR(colours, colours, &six);
  int c = borderColour(argv[4]);
  if (c != -1) PIEBOR(&c);
  if (has(argc, argv, 5, "3d")) PIETYP("3D", 2);
  if (has(argc, argv, 5, "labels"))
    LABELS("PERC", "PIE", 4, 3);
  else
    LABELS("NONE", "PIE", 4, 3);
  LINWID(&pen);
  lineStyle(argc, argv, 5);
  vel_real v[6] = {10, 20, 15, 30, 8, 17};
  PIEGRF(" ", &zero, v, &six, 1);
  return 0;
}

static int drawBlocks(int argc, char** argv) {
  if (argc < 4) return 2;
  startPage(argv[1], 1);
  axisBox(1);
  vel_real a = 0, e = 6, step = 1, lo = -6, hi = 6, two = 2, depth = -1, gap = 0;
  vel_real angle = (vel_real)atof(argv[3]);
  GRAF(&a, &e, &a, &step, &lo, &hi, &lo, &two);
  BARTYP("3DVE", 4);
  BAROPT(&depth, &angle);
  int pair = 2, five = 5, solid = 16;
  BARGRP(&pair, &gap);
  const double faces[2][3][3] = {{{0.72, 0.3, 0.66}, {0.5, 0.2, 0.45}, {0.85, 0.5, 0.8}},
                                 {{0.2, 0.6, 0.8}, {0.1, 0.4, 0.6}, {0.5, 0.8, 0.9}}};
  vel_real x[5] = {1, 2, 3, 4, 5}, y0[5] = {0, 0, 0, 0, 0};
  const vel_real values[2][5] = {{3, -3, 4, -2, 5}, {-2, 3, -4, 4, -3}};
  for (int set = 0; set < 2; ++set) {
    int c[3];
    for (int f = 0; f < 3; ++f) {
      vel_real r = (vel_real)faces[set][f][0], g = (vel_real)faces[set][f][1], b = (vel_real)faces[set][f][2];
      c[f] = INTRGB(&r, &g, &b);
    }
    vel_real y1[5];
    for (int i = 0; i < 5; ++i) y1[i] = values[set][i];
    BARCLR(&c[0], &c[1], &c[2]);
    SHDPAT(&solid);
    BARS(x, y0, y1, &five);
  }
  ENDGRF();
  return 0;
}

static int drawFar(char** argv) {
  startPage(argv[1], 1);
  useSolid();
  NOARLN();
  rgb(0.1, 0.3, 0.8);
  const int heights[6] = {4, 10, 40, 100, 250, 500};
  int y = 100, four = 4;
  for (int i = 0; i < 6; ++i) {
    int xs[4] = {-1000000000, 1000000000, 1000000000, -1000000000};
    int ys[4] = {y, y, y + heights[i], y + heights[i]};
    AREAF(xs, ys, &four);
    y += heights[i] + 60;
  }
  return 0;
}

static int drawSlant(int argc, char** argv) {
  const int k = argc > 3 && strcmp(argv[3], "page10") == 0 ? 10 : 1;
  startPage(argv[1], k);
  axisBox(k);
  PROJCT("CYLI", 4);
  vel_real xa = -180, xe = 180, xs = 60, ya = -90, ye = 90, ys = 30;
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
  NOARLN();
  useSolid();
  rgb(0.1, 0.3, 0.8);
  const double t = tan(8 * M_PI / 180), heights[6] = {0.02, 0.05, 0.1, 0.2, 0.3, 0.5};
  for (int i = 0; i < 6; ++i) {
    const double yc = -60 + 22 * i, h = heights[i];
    vel_real x[4] = {-150, 150, 150, -150};
    vel_real y[4] = {(vel_real)(yc - 150 * t), (vel_real)(yc + 150 * t), (vel_real)(yc + 150 * t + h),
                     (vel_real)(yc - 150 * t + h)};
    int four = 4;
    RLAREA(x, y, &four);
  }
  return 0;
}

static int drawContours(int argc, char** argv) {
  const int k = argc > 3 && strcmp(argv[3], "page10") == 0 ? 10 : 1;
  startPage(argv[1], k);
  axisBox(k);
  enum { N = 200 };
  static vel_real x[N], y[N], z[N * N], lev[21];
  for (int i = 0; i < N; ++i) x[i] = y[i] = (vel_real)i;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) z[i * N + j] = (vel_real)(sin(i * 0.06) * cos(j * 0.04));
  for (int i = 0; i < 21; ++i) lev[i] = (vel_real)(-1 + 0.1 * i);
  vel_real a = 0, e = N - 1, step = 50;
  GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
  int n = N, levels = 21;
  CONSHD(x, &n, y, &n, z, lev, &levels);
  ENDGRF();
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: wide_fills FORMAT FIGURE [ARGS]\n");
    return 2;
  }
  const char* figure = argv[2];
  int status = 2;
  if (strcmp(figure, "bars") == 0)
    status = drawBars(argc, argv);
  else if (strcmp(figure, "pie") == 0)
    status = drawPie(argc, argv);
  else if (strcmp(figure, "blocks") == 0)
    status = drawBlocks(argc, argv);
  else if (strcmp(figure, "far") == 0)
    status = drawFar(argv);
  else if (strcmp(figure, "slant") == 0)
    status = drawSlant(argc, argv);
  else if (strcmp(figure, "conshd") == 0)
    status = drawContours(argc, argv);
  if (status != 0) {
    fprintf(stderr, "usage: wide_fills FORMAT FIGURE [ARGS]\n");
    return status;
  }
  VELFIN();
  return 0;
}
