/* Solid fills that reach the clipping window, at the lines that stand on it.
 *
 *   fill_edges FORMAT FIGURE [noarln]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, EPS, SVG, CGM, WMF, HPGL); the
 * file is fill_edges.<png|pdf|ps|eps|svg|cgm|wmf|hpgl>, the PNG 1485 by 1050
 * pixels in true colour, on a white page.
 *
 * FIGURE:
 *   none, xaxis, yaxis, hump, u
 *       A GRAF system from 0 to 10 on both axes at (500, 1700), 2000 by 1400
 *       plot units, its axes drawn as lines alone (SETGRF LINE, LINE, NONE,
 *       NONE), then RLAREA in light grey (204, 204, 204): the rectangle x
 *       2..8, y 0..5 on the x axis; x 0..5, y 2..8 on the y axis; the hump
 *       of 6 sin(pi t) from x = 1 to 8 down to the x axis; a U whose arms
 *       (x 2..3 and 6..7) stand on the x axis, joined below the axis system
 *       at y -1..-2; none draws the axis system alone.
 *   cross
 *       CLPWIN(600, 400, 1000, 700), AREAF in blue (26, 77, 204) with
 *       NOARLN: a square wound twice across the window's lower edge (empty
 *       by the even-odd rule), a pentagram whose empty middle crosses the
 *       window's upper edge, and a rectangle cut at the window's right edge.
 *   wide [K [PEN]]
 *       The same window, LINWID(40), NOARLN: a solid ELLIPS and a PIE in
 *       blue, both cut by the window. On a page of K times the plot units
 *       (PAGE(2970 K, 2100 K), SCLFAC(1 / K), every place and size times K)
 *       when K is given, which brings the picture to the same paper, and
 *       with PENWID(PEN) when PEN is given.
 *   polar
 *       A POLAR system (radius 0..1) at (800, 1800), 1400 by 1400 plot units,
 *       LINWID(40), NOARLN: RLAREA in blue of the square 0.3..1.5 by 0.3..1.5,
 *       cut by the axis circle.
 *   map
 *       A cylindrical GRAFMP map of the world in the frame of the GRAF
 *       system, RLAREA over its whole range in light blue, then SHDMAP
 *       ("ALL") in light grey. Needs the map data (VELUMO).
 * noarln switches the outlines of the areas off (the axis figures).
 *
 * Standard output, in plot units of the page (y down):
 *   LINE x0 y0 x1 y1     a stretch of an axis line under the area
 *   AREA x y             a point of the area near that line
 *   EMPTY x0 y0 x1 y1    a stretch of the window's edge where the area is
 *                        empty: nothing of the fill may lie along it
 *   WINDOW x0 y0 x1 y1   the clipping window
 *   BOX x0 y0 x1 y1      a box round the areas of a wide pen */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

static void plotPoint(double x, double y, double* px, double* py) {
  vel_real ux = (vel_real)x, uy = (vel_real)y, qx, qy;
  POS2PT(&ux, &uy, &qx, &qy);
  *px = qx;
  *py = qy;
}

static void area(const double* x, const double* y, int n) {
  vel_real ux[64], uy[64];
  for (int i = 0; i < n; ++i) {
    ux[i] = (vel_real)x[i];
    uy[i] = (vel_real)y[i];
  }
  RLAREA(ux, uy, &n);
}

static void axisFigure(const char* figure) {
  int pos[2] = {500, 1700}, len[2] = {2000, 1400};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  SETGRF("LINE", "LINE", "NONE", "NONE", 4, 4, 4, 4);
  vel_real a = 0, e = 10, or_ = 0, step = 2;
  GRAF(&a, &e, &or_, &step, &a, &e, &or_, &step);
  rgb(0.8, 0.8, 0.8);
  int pattern = 16;
  SHDPAT(&pattern);
  double x[64], y[64], p0x, p0y, p1x, p1y, ax, ay;
  int n = 0;
  if (strcmp(figure, "none") == 0) return;
  if (strcmp(figure, "xaxis") == 0) {
    const double xs[] = {2, 8, 8, 2}, ys[] = {0, 0, 5, 5};
    for (n = 0; n < 4; ++n) x[n] = xs[n], y[n] = ys[n];
    plotPoint(2, 0, &p0x, &p0y);
    plotPoint(8, 0, &p1x, &p1y);
    plotPoint(5, 0.1, &ax, &ay);
  } else if (strcmp(figure, "yaxis") == 0) {
    const double xs[] = {0, 5, 5, 0}, ys[] = {2, 2, 8, 8};
    for (n = 0; n < 4; ++n) x[n] = xs[n], y[n] = ys[n];
    plotPoint(0, 2, &p0x, &p0y);
    plotPoint(0, 8, &p1x, &p1y);
    plotPoint(0.1, 5, &ax, &ay);
  } else if (strcmp(figure, "hump") == 0) {
    for (n = 0; n <= 40; ++n) x[n] = 1 + 7.0 * n / 40, y[n] = 6 * sin(3.14159265358979 * n / 40);
    plotPoint(1.5, 0, &p0x, &p0y);
    plotPoint(7.5, 0, &p1x, &p1y);
    plotPoint(4.5, 0.1, &ax, &ay);
  } else {
    const double xs[] = {2, 3, 3, 6, 6, 7, 7, 2}, ys[] = {5, 5, -1, -1, 5, 5, -2, -2};
    for (n = 0; n < 8; ++n) x[n] = xs[n], y[n] = ys[n];
    plotPoint(3.2, 0, &p0x, &p0y);
    plotPoint(5.8, 0, &p1x, &p1y);
    plotPoint(2.5, 0.1, &ax, &ay);
    printf("EMPTY %.2f %.2f %.2f %.2f\n", p0x, p0y, p1x, p1y);
  }
  area(x, y, n);
  printf("LINE %.2f %.2f %.2f %.2f\nAREA %.2f %.2f\n", p0x, p0y, p1x, p1y, ax, ay);
}

/* A cylindrical map of the world, its whole range filled (the ocean), then
 * its land: both stand on the four sides of the frame. */
static void worldMap(void) {
  int pos[2] = {500, 1700}, len[2] = {2000, 1400};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  vel_real xa = -180, xe = 180, xs = 60, ya = -90, ye = 90, ys = 30;
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
  int pattern = 16;
  SHDPAT(&pattern);
  rgb(0.7, 0.85, 1);
  const double ox[4] = {-180, 180, 180, -180}, oy[4] = {-90, -90, 90, 90};
  area(ox, oy, 4);
  rgb(0.8, 0.8, 0.8);
  SHDMAP("ALL", 3);
  const int left = 500, right = 2499, top = 301, bottom = 1700;
  printf("LINE %d %d %d %d\nLINE %d %d %d %d\n", left, bottom, right, bottom, left, top, right, top);
  printf("LINE %d %d %d %d\nLINE %d %d %d %d\n", left, top, left, bottom, right, top, right, bottom);
}

/* A wide pen on polar axes: the area crosses the axis circle. */
static void polarFigure(void) {
  int pos[2] = {800, 1800}, len[2] = {1400, 1400};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  vel_real xe = 1, xo = 0, xs = 0.25, yo = 0, ys = 30;
  POLAR(&xe, &xo, &xs, &yo, &ys);
  rgb(0.1, 0.3, 0.8);
  int pattern = 16, w = 40;
  SHDPAT(&pattern);
  LINWID(&w);
  NOARLN();
  const double x[4] = {0.3, 1.5, 1.5, 0.3}, y[4] = {0.3, 0.3, 1.5, 1.5};
  area(x, y, 4);
  printf("BOX 1400 380 2220 1240\n");
}

static void windowFigure(const char* figure, int k, double pen) {
  int cx = 600 * k, cy = 400 * k, cw = 1000 * k, ch = 700 * k;
  CLPWIN(&cx, &cy, &cw, &ch);
  printf("WINDOW %d %d %d %d\n", cx, cy, cx + cw - 1, cy + ch - 1);
  rgb(0.1, 0.3, 0.8);
  int pattern = 16;
  SHDPAT(&pattern);
  NOARLN();
  if (strcmp(figure, "cross") == 0) {
    int sx[8] = {800, 1200, 1200, 800, 800, 1200, 1200, 800};
    int sy[8] = {900, 900, 1300, 1300, 900, 900, 1300, 1300}, n = 8;
    AREAF(sx, sy, &n);
    printf("EMPTY 810 %d 1190 %d\n", cy + ch - 1, cy + ch - 1);
    /* The pentagram's empty middle is a pentagon of radius ri; the window's
     * upper edge crosses it 40 plot units above the centre, between its
     * sides from the corner at 54 degrees to the one at -18 (and the mirror
     * image). */
    int px[5], py[5];
    const double pi = 3.14159265358979, r = 300, mx = 1250, my = cy + 40;
    for (int i = 0; i < 5; ++i) {
      const double t = pi / 2 + i * 4 * pi / 5;
      px[i] = (int)lround(mx + r * cos(t));
      py[i] = (int)lround(my - r * sin(t));
    }
    n = 5;
    AREAF(px, py, &n);
    const double ri = r * cos(2 * pi / 5) / cos(pi / 5);
    const double ax = ri * cos(0.3 * pi), ay = ri * sin(0.3 * pi), bx = ri * cos(-0.1 * pi), by = ri * sin(-0.1 * pi);
    const double half = ax + (bx - ax) * (ay - 40) / (ay - by);
    printf("EMPTY %.0f %d %.0f %d\n", mx - half + 12, cy, mx + half - 12, cy);
    int rx[4] = {1400, 1800, 1800, 1400}, ry[4] = {700, 700, 900, 900};
    n = 4;
    AREAF(rx, ry, &n);
  } else {
    int w = 40;
    LINWID(&w);
    if (pen > 0) {
      vel_real p = (vel_real)pen;
      PENWID(&p);
    }
    int ex = 700 * k, ey = 700 * k, ea = 250 * k, eb = 150 * k;
    ELLIPS(&ex, &ey, &ea, &eb);
    int qx = 1500 * k, qy = 1050 * k, qr = 250 * k;
    vel_real a1 = 20, a2 = 160;
    PIE(&qx, &qy, &qr, &a1, &a2);
    printf("BOX 560 500 1010 900\nBOX 1200 760 1650 1140\n");
  }
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* format = argv[1];
  const char* figure = argv[2];
  char name[32];
  const char* ext = strcmp(format, "PNG") == 0    ? "png"
                    : strcmp(format, "PDF") == 0  ? "pdf"
                    : strcmp(format, "EPS") == 0  ? "eps"
                    : strcmp(format, "SVG") == 0  ? "svg"
                    : strcmp(format, "CGM") == 0  ? "cgm"
                    : strcmp(format, "WMF") == 0  ? "wmf"
                    : strcmp(format, "HPGL") == 0 ? "hpgl"
                                                  : "ps";
  const int wide = strcmp(figure, "wide") == 0;
  const int k = wide && argc > 3 ? atoi(argv[3]) : 1;
  const double pen = wide && argc > 4 ? atof(argv[4]) : 0;
  if (k < 1) return 2;
  snprintf(name, sizeof name, "fill_edges.%s", ext);
  METAFL(format, (int)strlen(format));
  if (strcmp(format, "PNG") == 0) {
    int w = 1485, h = 1050;
    WINSIZ(&w, &h);
    IMGFMT("RGB", 3);
  }
  SETFIL(name, (int)strlen(name));
  FILMOD("DELETE", 6);
  SCRMOD("REVERS", 6);
  if (k > 1) {
    int px = 2970 * k, py = 2100 * k;
    vel_real f = (vel_real)(1.0 / k);
    PAGE(&px, &py);
    SCLFAC(&f);
  }
  VELINI();
  if (argc > 3 && strcmp(argv[3], "noarln") == 0) NOARLN();
  if (strcmp(figure, "cross") == 0 || wide)
    windowFigure(figure, k, pen);
  else if (strcmp(figure, "map") == 0)
    worldMap();
  else if (strcmp(figure, "polar") == 0)
    polarFigure();
  else
    axisFigure(figure);
  VELFIN();
  return 0;
}
