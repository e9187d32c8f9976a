/* Bands of a wavy field filled on a map, for the test that looks for seams
 * between the pieces of one band. Arguments: the format, the projection
 * keyword of PROJCT (GRAF: a plain GRAF axis system with the same ranges)
 * and the plot:
 *   cell        CONSHD cell by cell on a 73 x 37 grid, 5 degrees apart (on
 *               a conical projection spread over the part of the northern
 *               hemisphere the map shows)
 *   poly        CONSHD in polygon mode on the same grid
 *   confll      CONFLL over two triangles a cell of the same nodes
 *   plane       CONSHD cell by cell on a map on the floor of a 3-D box
 *   shdmap      SHDMAP ("ALL") solid in one colour
 *   shdmapbare  the same without outlines (NOARLN)
 * The bands take the colours 30, 110 and 200 of the rainbow table. For the
 * flat plots, standard output holds "PAGE nx ny" and "PROBE x y" lines:
 * plot points in the middle of cells. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#define NX 73
#define NY 37

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PDF";
  const char* proj = argc > 2 ? argv[2] : "MOLL";
  const char* plot = argc > 3 ? argv[3] : "cell";
  static vel_real x[NX], y[NY], z[NX * NY];
  static vel_real px[NX * NY], py[NX * NY], pz[NX * NY];
  static int i1[2 * NX * NY], i2[2 * NX * NY], i3[2 * NX * NY];
  vel_real lev[3] = {-5, -0.35f, 0.35f};
  int clr[3] = {30, 110, 200};
  int n = NX, m = NY, nlev = 3, nclr = 3;
  const int cone = strcmp(proj, "CONF") == 0 || strcmp(proj, "ALBE") == 0 || strcmp(proj, "POLY") == 0 ||
                   strcmp(proj, "CONI") == 0;
  const int plane = strcmp(plot, "plane") == 0;
  const double x0 = cone ? -50 : -180, dx = cone ? 100.0 / (NX - 1) : 5;
  const double y0 = cone ? 20 : -90, dy = cone ? 50.0 / (NY - 1) : 5;
  for (int i = 0; i < NX; ++i) x[i] = (vel_real)(x0 + dx * i);
  for (int j = 0; j < NY; ++j) y[j] = (vel_real)(y0 + dy * j);
  const double d = 3.14159265358979 / 180;
  for (int j = 0; j < NY; ++j)
    for (int i = 0; i < NX; ++i) {
      const double u = (-180 + 5 * i) * d, v = (-90 + 5 * j) * d;
      z[i + NX * j] = (vel_real)(sin(2 * u + 0.7 * sin(3 * v)) * cos(v) + 0.3 * sin(4 * v));
    }
  METAFL(format, (int)strlen(format));
  SETPAG("DA4L", 4);
  if (strcmp(format, "PNG") == 0) SCRMOD("REVERS", 6);
  VELINI();
  SETVLT("RAIN", 4);
  int nx, ny;
  GETPAG(&nx, &ny);
  int pos[2] = {300, 1750}, len[2] = {2400, 1050};
  if (plane) pos[1] = 2050, len[1] = 2000;
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  vel_real g[8] = {-180, 180, -180, 90, -90, 90, -90, 30};
  if (cone) {
    const vel_real c[8] = {-50, 50, -50, 25, 20, 70, 20, 10};
    memcpy(g, c, sizeof g);
  }
  if (plane) {
    vel_real b[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
    NOGRAF();
    GRAF3D(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8], &b[9], &b[10], &b[11]);
    vel_real p[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
    GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]);
    NOGRAF();
  }
  if (strcmp(proj, "GRAF") == 0) {
    GRAF(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7]);
  } else {
    PROJCT(proj, (int)strlen(proj));
    GRAFMP(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7]);
  }
  CONCLR(clr, &nclr);
  if (strcmp(plot, "poly") == 0) SHDMOD("POLY", "CONT", 4, 4);
  if (strncmp(plot, "shdmap", 6) == 0) {
    int pattern = 16, colour = 110;
    if (strcmp(plot, "shdmapbare") == 0) NOARLN();
    SHDPAT(&pattern);
    SETCLR(&colour);
    SHDMAP("ALL", 3);
  } else if (strcmp(plot, "confll") == 0) {
    int np = 0, ntri = 0;
    for (int j = 0; j < NY; ++j)
      for (int i = 0; i < NX; ++i) {
        px[np] = x[i];
        py[np] = y[j];
        pz[np] = z[i + NX * j];
        ++np;
      }
    for (int j = 0; j + 1 < NY; ++j)
      for (int i = 0; i + 1 < NX; ++i) {
        const int a = i + NX * j + 1, b = a + 1, c = a + NX + 1, e = a + NX;
        i1[ntri] = a, i2[ntri] = b, i3[ntri] = c, ++ntri;
        i1[ntri] = a, i2[ntri] = c, i3[ntri] = e, ++ntri;
      }
    CONFLL(px, py, pz, &np, i1, i2, i3, &ntri, lev, &nlev);
  } else {
    CONSHD(x, &n, y, &m, z, lev, &nlev);
  }
  if (plane) {
    GRFFIN();
  } else {
    printf("PAGE %d %d\n", nx, ny);
    for (int j = 1; j + 1 < NY; j += 3)
      for (int i = 1; i + 1 < NX; i += 3) {
        vel_real u = (vel_real)(x0 + dx * (i + 0.5)), v = (vel_real)(y0 + dy * (j + 0.5)), xp, yp;
        POS2PT(&u, &v, &xp, &yp);
        printf("PROBE %.2f %.2f\n", (double)xp, (double)yp);
      }
  }
  VELFIN();
  return 0;
}
