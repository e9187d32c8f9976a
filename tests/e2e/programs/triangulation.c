/* TRIANG through the exported names: the unit square with a repeated
 * corner, its enclosing triangle, and the warning for a single point. */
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
  return 0;
}
