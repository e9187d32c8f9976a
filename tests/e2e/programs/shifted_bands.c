/* Filled bands of a coarse grid on a map, cell by cell, with and without the
 * user transformation: 3 x 16 nodes, most cells far off the map, values and
 * 251 levels that include NaN, the infinities and +-1e38, so that the cells
 * across the two extremes are filled in sub-cells.
 *
 * usage: shifted_bands FORMAT [NX NY]
 *   NX NY  TRFSHF(NX, NY) before CONSHD (TRFSHF(0, 0) switches the
 *          transformation on and moves nothing)
 * Prints "= done" at the end. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "SVG";
  const double special[] = {1e38, -1e38, NAN, INFINITY, -INFINITY, 0, 1, 2, 0.5, -1e30};
  vel_real x[3], y[16], z[48], lev[251];
  vel_real a = 0, e = 1, o = 0, s = 0.5;
  int n = 3, m = 16, nlev = 251, i;
  for (i = 0; i < 3; ++i) x[i] = (vel_real)(0.5 + i);
  for (i = 0; i < 16; ++i) y[i] = (vel_real)(0.1 + 0.3 * i);
  for (i = 0; i < 48; ++i) z[i] = (vel_real)special[(i * 7) % 10];
  for (i = 0; i < 251; ++i) lev[i] = (vel_real)(-1 + 2.0 * i / 250);
  lev[0] = (vel_real)-1e38;
  lev[250] = (vel_real)1e38;
  lev[28] = (vel_real)NAN;
  lev[53] = (vel_real)INFINITY;
  lev[78] = (vel_real)-1e30;
  METAFL(format, (int)strlen(format));
  VELINI();
  GRAFMP(&a, &e, &o, &s, &a, &e, &o, &s);
  if (argc > 3) {
    int nx = atoi(argv[2]), ny = atoi(argv[3]);
    TRFSHF(&nx, &ny);
  }
  CONSHD(x, &n, y, &m, z, lev, &nlev);
  VELFIN();
  printf("= done\n");
  return 0;
}
