/* Filled areas that tile a region, through the exported names, for the test
 * that renders them and looks for the background between neighbours.
 * Arguments: the output format (PDF, PS, SVG, PNG ...) and the plot:
 *   conshd  CONSHD in cell mode in a GRAF3 system with its colour bar
 *   poly    CONSHD in polygon mode in the same system
 *   confll  CONFLL over a triangulation of scattered points
 *   crvmat  CRVMAT with AUTRES in a GRAF3 system
 *   surshd  a flat-shaded surface (SURSHD) in a GRAF3D system
 *   island  CONSHD in cell mode: one band round an island without values
 *   ring    CONSHD in cell mode: a ring of cells without values round a
 *           hill, x running from right to left, two neighbouring bands in
 *           one colour; the bands touch the grid's border
 *   large   CONSHD in cell mode over a grid with a corner of a million
 *           cells that differ from all their neighbours
 * Standard output: "PAGE nx ny", then one line "AREA n x1 y1 ... xn yn" per
 * polygon (plot coordinates) that the plot covers completely; for large,
 * "PROBE x y" at points whose colour the renderings must agree on. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define NG 61

static vel_real zfield(double x, double y) { return (vel_real)(sin(x) * cos(0.8 * y) + 0.1 * x); }

/* The rectangle of the axis frame, moved inwards by m plot units. */
static void frame_area(int m) {
  int px, py, lx, ly, lz;
  GETPOS(&px, &py);
  GETLEN(&lx, &ly, &lz);
  printf("AREA 4 %d %d %d %d %d %d %d %d\n", px + m, py - ly + 1 + m, px + lx - 1 - m, py - ly + 1 + m,
         px + lx - 1 - m, py - m, px + m, py - m);
}

static void colour_system(void) {
  int len = 1000, pos = 500, posy = 1600;
  AXSPOS(&pos, &posy);
  AXSLEN(&len, &len);
  vel_real v[12] = {0, 6, 0, 1, 0, 6, 0, 1, -1.2f, 1.8f, -1.2f, 0.6f};
  GRAF3(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
}

/* The colour bar of GRAF3: 85 units wide, 85 units right of the frame, as
   long as the z axis, its lower end level with the X axis. */
static void bar_area(int m) {
  int px, py, lx, ly, lz;
  GETPOS(&px, &py);
  GETLEN(&lx, &ly, &lz);
  const int x0 = px + lx + 85, y1 = py, y0 = py - lz + 1;
  printf("AREA 4 %d %d %d %d %d %d %d %d\n", x0 + m, y0 + m, x0 + 84 - m, y0 + m, x0 + 84 - m, y1 - m, x0 + m,
         y1 - m);
}

static void zgrid(vel_real* x, vel_real* y, vel_real* z, int n, double span) {
  for (int i = 0; i < n; ++i) x[i] = y[i] = (vel_real)(span * i / (n - 1));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) z[i + n * j] = zfield(x[i], y[j]);
}

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PDF";
  const char* plot = argc > 2 ? argv[2] : "conshd";
  static vel_real x[NG], y[NG], z[NG * NG];
  vel_real lev[12];
  int n = NG, nlev = 12;
  for (int k = 0; k < 12; ++k) lev[k] = (vel_real)(-1.15 + 0.25 * k);

  METAFL(format, (int)strlen(format));
  SETPAG("DA4L", 4);
  VELINI();
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);

  if (strcmp(plot, "conshd") == 0 || strcmp(plot, "poly") == 0) {
    if (strcmp(plot, "poly") == 0) SHDMOD("POLY", "CONT", 4, 4);
    colour_system();
    zgrid(x, y, z, NG, 6);
    CONSHD(x, &n, y, &n, z, lev, &nlev);
    frame_area(8);
    bar_area(4);
  } else if (strcmp(plot, "island") == 0) {
    /* One band round an island of cells without a value: the band's
       outline is a rectangle with a rectangular hole. */
    enum { NI = 21 };
    static vel_real zi[NI * NI];
    vel_real il[3] = {0, 1, 2};
    int ni = NI, nl = 3;
    for (int i = 0; i < NI; ++i) x[i] = y[i] = (vel_real)(6.0 * i / (NI - 1));
    for (int j = 0; j < NI; ++j)
      for (int i = 0; i < NI; ++i) zi[i + NI * j] = i >= 7 && i <= 13 && j >= 6 && j <= 14 ? (vel_real)NAN : 0.5f;
    colour_system();
    CONSHD(x, &ni, y, &ni, zi, il, &nl);
    frame_area(8);
  } else if (strcmp(plot, "ring") == 0) {
    /* The nodes 9 and 10 steps (in the larger coordinate) from the middle
       have no value: the cells round them form a ring, inside which the
       bands of the hill are islands, and round which the bands outside have
       holes. */
    enum { NR = 41 };
    static vel_real zr[NR * NR];
    vel_real rl[6] = {-0.6f, -0.2f, 0.2f, 0.5f, 0.8f, 1.1f};
    int nr = NR, nl = 6, nc = 6;
    int clr[6] = {40, 90, 90, 160, 200, 240};
    for (int i = 0; i < NR; ++i) x[i] = y[i] = (vel_real)(6.0 * i / (NR - 1));
    for (int j = 0; j < NR; ++j)
      for (int i = 0; i < NR; ++i) {
        const int d = abs(i - 20) > abs(j - 20) ? abs(i - 20) : abs(j - 20);
        const double r2 = (x[i] - 3) * (x[i] - 3) + (y[j] - 3) * (y[j] - 3);
        zr[i + NR * j] = d == 9 || d == 10 ? (vel_real)NAN : (vel_real)(1.2 * exp(-r2 / 1.5) + 0.3 * sin(2 * x[i]) - 0.3);
      }
    int len = 1000, pos = 500, posy = 1600;
    AXSPOS(&pos, &posy);
    AXSLEN(&len, &len);
    vel_real v[12] = {6, 0, 6, -1, 0, 6, 0, 1, -1, 1.2f, -1, 0.4f};
    GRAF3(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    CONCLR(clr, &nc);
    CONSHD(x, &nr, y, &nr, zr, rl, &nl);
    frame_area(8);
    /* Covered completely: the hill inside the ring, and a strip along the
       grid's border. */
    const vel_real box[2][4] = {{1.85f, 4.15f, 1.85f, 4.15f}, {0.05f, 0.85f, 0.05f, 5.95f}};
    for (int k = 0; k < 2; ++k) {
      vel_real x0 = box[k][0], x1 = box[k][1], y0 = box[k][2], y1 = box[k][3];
      printf("AREA 4 %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", (double)XPOSN(&x0), (double)YPOSN(&y0),
             (double)XPOSN(&x1), (double)YPOSN(&y0), (double)XPOSN(&x1), (double)YPOSN(&y1), (double)XPOSN(&x0),
             (double)YPOSN(&y1));
    }
  } else if (strcmp(plot, "large") == 0) {
    /* 1050 grid lines packed into the first twelfth of each axis, 30 over
       the rest. Where both are packed, the corners of every cell alternate
       between about 0 and 10, so that each cell takes the colour of its
       centre value, 5 to 5.9, which differs from that of every neighbour:
       more than four million edges that do not cancel. Elsewhere a smooth
       field in the same bands, probed at points of a grid outside the
       packed corner. */
    enum { NT = 1050, NB = 30, NL = NT + NB };
    static vel_real gx[NL], zl[NL * NL];
    vel_real ll[6] = {0.95f, 5.1f, 5.3f, 5.5f, 5.7f, 9.95f};
    int nn = NL, nl = 6;
    for (int i = 0; i < NT; ++i) gx[i] = (vel_real)(0.5 * i / NT);
    for (int i = 0; i < NB; ++i) gx[NT + i] = (vel_real)(0.5 + 5.5 * i / (NB - 1));
    for (int j = 0; j < NL; ++j)
      for (int i = 0; i < NL; ++i)
        zl[i + NL * j] = (vel_real)(i < NT && j < NT ? 10 * ((i + j) % 2) + 0.45 * ((i / 2) % 2 + (j / 2) % 2)
                                                     : 5 + 0.9 * sin(gx[i]) * cos(0.8 * gx[j]));
    colour_system();
    CONSHD(gx, &nn, gx, &nn, zl, ll, &nl);
    for (int j = 0; j < 40; ++j)
      for (int i = 0; i < 40; ++i) {
        vel_real px = (vel_real)(6 * (i + 0.5) / 40), py = (vel_real)(6 * (j + 0.5) / 40);
        if (px < 0.6 && py < 0.6) continue;
        printf("PROBE %.2f %.2f\n", (double)XPOSN(&px), (double)YPOSN(&py));
      }
  } else if (strcmp(plot, "confll") == 0) {
    /* Grid points shaken a little, so that the triangles are irregular. */
    enum { NP = 31 * 31 };
    static vel_real px[NP + 3], py[NP + 3], pz[NP + 3];
    static int i1[2 * NP + 10], i2[2 * NP + 10], i3[2 * NP + 10];
    int np = 0, ntri = 0, nmax = 2 * NP + 10;
    for (int j = 0; j < 31; ++j)
      for (int i = 0; i < 31; ++i) {
        const int inner = i > 0 && i < 30 && j > 0 && j < 30;
        px[np] = (vel_real)(0.2 * i + (inner ? 0.07 * sin(7.0 * i + 3.0 * j) : 0));
        py[np] = (vel_real)(0.2 * j + (inner ? 0.07 * cos(5.0 * i - 2.0 * j) : 0));
        pz[np] = zfield(px[np], py[np]);
        ++np;
      }
    TRIANG(px, py, &np, i1, i2, i3, &nmax, &ntri);
    colour_system();
    CONFLL(px, py, pz, &np, i1, i2, i3, &ntri, lev, &nlev);
    frame_area(8);
  } else if (strcmp(plot, "crvmat") == 0) {
    int nm = 21, p = 3;
    AUTRES(&nm, &nm);
    colour_system();
    zgrid(x, y, z, nm, 6);
    CRVMAT(z, &nm, &nm, &p, &p);
    frame_area(8);
  } else if (strcmp(plot, "surshd") == 0) {
    int ns = 31;
    vel_real s[12] = {0, 6, 0, 1, 0, 6, 0, 1, -1.2f, 1.8f, -1.2f, 0.6f};
    GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
    zgrid(x, y, z, ns, 6);
    SURSHD(x, &ns, y, &ns, z);
    /* The outline of the inner part of the grid, two cells in from the
       edge: the surface seen from above covers it. */
    printf("AREA %d", 4 * (ns - 5));
    for (int side = 0; side < 4; ++side)
      for (int k = 0; k < ns - 5; ++k) {
        int i = 2, j = 2;
        if (side == 0) i = 2 + k;
        if (side == 1) i = ns - 3, j = 2 + k;
        if (side == 2) i = ns - 3 - k, j = ns - 3;
        if (side == 3) j = ns - 3 - k;
        vel_real xp, yp;
        REL3PT(&x[i], &y[j], &z[i + ns * j], &xp, &yp);
        printf(" %.2f %.2f", (double)xp, (double)yp);
      }
    printf("\n");
  }
  VELFIN();
  return 0;
}
