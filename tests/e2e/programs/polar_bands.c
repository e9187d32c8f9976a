/* Filled contours of the radius on polar axes, for the test that holds them
 * against the rings they must make.
 *
 *   polar_bands FORMAT MODE CASE [WIDTH]
 *
 * FORMAT: a METAFL keyword; MODE: CELL or POLY (SHDMOD); WIDTH: a LINWID
 * set before CONSHD (default 1). A polar axis system of radius 700 plot
 * units round (1485, 1050), radii 0 to 1, its axes not drawn, on a framed
 * page; CONSHD of z = |r| with CONCLR colours red, green and blue (in that
 * order, one a level) on a grid of the case:
 *   disc    radii 0..1 in 5 nodes, angles 0..2 pi in 17, levels -1 and 5:
 *           one band over the disc
 *   bands   the same grid, levels -1 and 0.6: red to 0.6, green beyond
 *   three   radii 0 and 1 alone, levels -1, 0.3 and 0.6: each cell holds
 *           three bands, red, green and blue from the pole out
 *   half    POLMOD TOP, CLOC, angles 0..pi in 9 nodes, levels -1 and 0.6:
 *           the right half of "bands"
 *   beyond  radii 0..1.5 in 7 nodes, levels -1 and 0.6: "bands", cut at the
 *           circle
 *   wrap    angles 0..4 pi in 33 nodes, levels -1 and 0.6: "bands", twice
 *   pole    radii -1, -0.6, -0.2, 0.2, 0.6, 1, angles 0..pi in 9 nodes,
 *           levels -1 and 0.6: "bands", a cell across the pole
 *   fine    radii 0..1 in 401 nodes, angles 0..2 pi in 721, levels -1 and
 *           0.6: "bands" of small cells (for the sizes of files)
 *   unplaced  "bands" with radii and angles that have no place among the
 *           nodes: a radius that is not a number and an infinite one, an
 *           angle that is not a number and one of minus infinity
 *   far     "bands" with a last angle of 1e30: a last row of cells round
 *           more than a turn
 * Prints "CIRCLE x y r" (from POS2PT, plot units) and "RINGS r ..." (the
 * radii in user units where the bands meet). PNG files are in true colour.
 *
 * Coarse grids as rings of sensors give them, on POLAR(10, 0, 2, 0, 30) in
 * the same place: 3 radii 1..10 by 30 angles, levels 1, 3, 5, 7 and 9 in
 * the colours of the z scaling; the case names the values:
 *   coarse         5 + 4.9 sin(0.3 r) cos a, the angles a turn
 *   coarse-random  random in 0..9.99, the same on every run
 *   coarse-turns   "coarse" at the angles 0..360 taken as radians: every
 *                  step more than a turn, drawn as one, each row of cells
 *                  round the disc over the rows before it
 *   coarse-rows    "coarse-turns" one row a CONSHD call, at the angles its
 *                  rows are drawn at (0, 2 pi, 4 pi, ...)
 * Further words after the name: "-random" takes the random values,
 * "-linear" draws the grid on GRAF of the same ranges, "-open" leaves the
 * bands below 1 and above 9 unfilled (SHDMOD NONE), and "-60" takes 60
 * angles, steps of a little less than a turn at 0..360. On polar axes
 * prints "CIRCLE x y r" of the axis circle and "RINGS 0.1": the innermost
 * radius, a tenth of the circle's. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static int colour(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  return INTRGB(&xr, &xg, &xb);
}

/* The coarse grids; the case is one of the names above. */
static int coarse(const char* format, const char* c) {
  const int turns = strstr(c, "-turns") != NULL || strstr(c, "-rows") != NULL;
  const int linear = strstr(c, "-linear") != NULL, open = strstr(c, "-open") != NULL;
  const double pi = 3.14159265358979;
  int n = 3, m = strstr(c, "-60") ? 60 : 30, nlev = 5;
  vel_real x[3], y[60], z[180], lev[5] = {1, 3, 5, 7, 9};
  unsigned seed = 12345;
  for (int i = 0; i < n; ++i) x[i] = (vel_real)(1 + 4.5 * i);
  for (int j = 0; j < m; ++j) y[j] = (vel_real)((turns ? 360 : 2 * pi) * j / (m - 1));
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) {
      seed = seed * 1103515245u + 12345u;
      z[i + n * j] = (vel_real)(strstr(c, "-random") ? ((seed >> 8) & 0xffff) / 65536.0 * 9.99
                                                     : 5 + 4.9 * sin(0.3 * x[i]) * cos((double)y[j]));
    }
  METAFL(format, (int)strlen(format));
  if (strcmp(format, "PNG") == 0) IMGFMT("RGB", 3);
  SCRMOD("REVERS", 6);
  VELINI();
  PAGERA();
  int px = 785, py = 1750, len = 1400;
  AXSPOS(&px, &py);
  AXSLEN(&len, &len);
  NOGRAF();
  NOCHEK();
  if (open) SHDMOD("NONE", "CELL", 4, 4);
  if (linear) {
    vel_real xa = 0, xe = 10, xo = 0, xs = 2, ya = 0, ye = turns ? 360 : (vel_real)6.3, yo = 0, ys = turns ? 30 : 1;
    GRAF(&xa, &xe, &xo, &xs, &ya, &ye, &yo, &ys);
  } else {
    vel_real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
    POLAR(&xe, &xo, &xs, &yo, &ys);
  }
  if (strstr(c, "-rows") != NULL) {
    /* Each row at its angles, a step of more than a turn made a turn as
     * CONSHD makes it: 0, 2 pi, 4 pi, ... summed as it sums them. */
    const vel_real turn = 2 * (vel_real)3.1415927;
    vel_real from = 0;
    int two = 2;
    for (int j = 0; j + 1 < m; ++j) {
      vel_real rows[2] = {from, y[j + 1] - y[j] > turn ? from + turn : y[j + 1]};
      CONSHD(x, &n, rows, &two, z + n * j, lev, &nlev);
      from = rows[1];
    }
  } else {
    CONSHD(x, &n, y, &m, z, lev, &nlev);
  }
  if (!linear) {
    vel_real zero = 0, ten = 10, cx, cy, ex, ey;
    POS2PT(&zero, &zero, &cx, &cy);
    POS2PT(&ten, &zero, &ex, &ey);
    printf("CIRCLE %g %g %g\nRINGS 0.1\n", (double)cx, (double)cy, hypot((double)ex - cx, (double)ey - cy));
    fflush(stdout);
  }
  VELFIN();
  return 0;
}

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PNG";
  const char* mode = argc > 2 ? argv[2] : "CELL";
  const char* c = argc > 3 ? argv[3] : "bands";
  if (strncmp(c, "coarse", 6) == 0) return coarse(format, c);
  const double pi = 3.14159265358979;
  int n = 5, m = 17, nlev = 2;
  double r0 = 0, r1 = 1, a1 = 2 * pi;
  vel_real lev[3] = {-1, 0.6f, 0};
  const char* rings = "0.6";
  if (strcmp(c, "disc") == 0) {
    lev[1] = 5;
    rings = "";
  } else if (strcmp(c, "three") == 0) {
    n = 2;
    nlev = 3;
    lev[1] = 0.3f;
    lev[2] = 0.6f;
    rings = "0.3 0.6";
  } else if (strcmp(c, "half") == 0 || strcmp(c, "pole") == 0) {
    m = 9;
    a1 = pi;
    if (c[0] == 'p') n = 6, r0 = -1;
  } else if (strcmp(c, "beyond") == 0) {
    n = 7;
    r1 = 1.5;
  } else if (strcmp(c, "wrap") == 0) {
    m = 33;
    a1 = 4 * pi;
  } else if (strcmp(c, "fine") == 0) {
    n = 401;
    m = 721;
  }
  const int unplaced = strcmp(c, "unplaced") == 0, far = strcmp(c, "far") == 0;
  /* Room for the nodes the last two cases add. */
  vel_real* x = malloc(sizeof(vel_real) * (n + 2));
  vel_real* y = malloc(sizeof(vel_real) * (m + 2));
  vel_real* z = malloc(sizeof(vel_real) * (n + 2) * (m + 2));
  for (int i = 0; i < n; ++i) x[i] = (vel_real)(r0 + (r1 - r0) * i / (n - 1));
  for (int j = 0; j < m; ++j) y[j] = (vel_real)(a1 * j / (m - 1));
  if (unplaced) {
    /* 0, NaN, 0.25, 0.5, inf, 0.75, 1 and NaN, -inf among the angles. */
    const vel_real radii[] = {0, NAN, 0.25f, 0.5f, INFINITY, 0.75f, 1};
    for (int i = 0; i < 7; ++i) x[i] = radii[i];
    n = 7;
    for (int j = m - 1; j >= 3; --j) y[j + 2] = y[j];
    y[3] = -INFINITY;
    y[4] = NAN;
    m += 2;
  } else if (far) {
    y[m++] = 1e30f;
  }
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) z[i + n * j] = (vel_real)fabs((double)x[i]);

  METAFL(format, (int)strlen(format));
  if (strcmp(format, "PNG") == 0) IMGFMT("RGB", 3);
  SCRMOD("REVERS", 6);
  VELINI();
  PAGERA(); /* the page's frame: WMF renderers size the picture by what is drawn */
  if (strcmp(mode, "POLY") == 0) SHDMOD("POLY", "CONT", 4, 4);
  if (strcmp(c, "half") == 0) POLMOD("TOP", "CLOC", 3, 4);
  vel_real xe = 1, xo = 0, xs = 0.5f, yo = 0, ys = 30;
  int px = 785, py = 1750, len = 1400;
  AXSPOS(&px, &py);
  AXSLEN(&len, &len);
  NOGRAF();
  NOCHEK();
  POLAR(&xe, &xo, &xs, &yo, &ys);
  int clr[3] = {colour(0.9, 0.1, 0.1), colour(0.1, 0.7, 0.2), colour(0.2, 0.3, 0.8)}, nclr = 3;
  CONCLR(clr, &nclr);
  if (argc > 4) {
    int width = atoi(argv[4]);
    LINWID(&width);
  }
  CONSHD(x, &n, y, &m, z, lev, &nlev);
  vel_real zero = 0, one = 1, cx, cy, ex, ey;
  POS2PT(&zero, &zero, &cx, &cy);
  POS2PT(&one, &zero, &ex, &ey);
  printf("CIRCLE %g %g %g\nRINGS %s\n", (double)cx, (double)cy, hypot((double)ex - cx, (double)ey - cy), rings);
  fflush(stdout);
  VELFIN();
  free(x);
  free(y);
  free(z);
  return 0;
}
