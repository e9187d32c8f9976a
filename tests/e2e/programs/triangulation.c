/* TRIANG through the exported names: the unit square with a repeated
 * corner, its enclosing triangle, and the warning for a single point; the
 * level lines over it (TRIPTS) and over a grid (CONPTS) as point lists. */
#include <stdio.h>

#include "velumo.h"

int main(void) {
  vel_real x[8] = {0, 1, 1, 0, 1}, y[8] = {0, 0, 1, 1, 0};
  int i1[11], i2[11], i3[11], n = 5, nmax = 11, ntri = -1, k;
  TRIANG(x, y, &n, i1, i2, i3, &nmax, &ntri);
  printf("ntri %d\n", ntri);
  for (k = 0; k < ntri; ++k) printf("%d %d %d\n", i1[k], i2[k], i3[k]);
  for (k = 5; k < 8; ++k) printf("%.3f %.3f\n", (double)x[k], (double)y[k]);
  n = 1;
  TRIANG(x, y, &n, i1, i2, i3, &nmax, &ntri);
  printf("ntri %d\n", ntri);

  {
    /* z = x + y on the square: the line x + y = 0.5 whichever diagonal. */
    vel_real sx[7] = {0, 1, 1, 0}, sy[7] = {0, 0, 1, 1}, z[4] = {0, 1, 2, 1}, lev = 0.5f, xp[10], yp[10];
    vel_real gx[3] = {1, 2, 3}, gz[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    int iray[4], maxpts = 10, maxray = 4, nlines = -1, on = 1, three = 3;
    n = 4;
    TRIANG(sx, sy, &n, i1, i2, i3, &nmax, &ntri);
    TRIPTS(sx, sy, z, &n, i1, i2, i3, &ntri, &lev, xp, yp, &maxpts, iray, &maxray, &nlines);
    for (k = 0; k < (nlines > 0 ? iray[0] : 0); ++k) on = on && xp[k] + yp[k] > 0.4999 && xp[k] + yp[k] < 0.5001;
    printf("tripts %d %s %s\n", nlines, nlines > 0 && iray[0] >= 2 ? "points" : "none", on ? "on the line" : "off");
    CONPTS(gx, &three, gx, &three, gz, &lev, xp, yp, &maxpts, iray, &maxray, &nlines);
    printf("conpts %d %d %.3f %.3f\n", nlines, iray[0], (double)xp[0], (double)yp[0]);
  }
  return 0;
}
