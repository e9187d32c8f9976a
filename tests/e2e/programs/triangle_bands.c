/* Filled contours over triangles (CONFLL) through the exported names, with
 * the contour lines of the same levels (CONTRI) drawn on top, for the test
 * that compares every pixel with the band the data put there.
 * Arguments: the output format (PDF, PNG ...) and the plot:
 *   square  two triangles over the unit square, corner values 0, 5, 5, 10,
 *           levels 0, 1, ..., 10; no lines
 *   hill    150 scattered points of a smooth hill, triangulated, levels
 *           0, 1, ..., 9, with the lines of these levels in black on top
 * Each band has a colour of its own (CONCLR).
 * Standard output: "PAGE nx ny", "LEVEL z" for each level, "BAND k r g b"
 * for the band above level k (the colour CONFLL fills it in, 0..255), and
 * "TRI x1 y1 z1 x2 y2 z2 x3 y3 z3" for each triangle in plot coordinates. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#define NH 150

static double uniform(unsigned* seed) {
  *seed = *seed * 1103515245u + 12345u;
  return (double)((*seed >> 8) & 0xffffff) / 16777216.0;
}

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PDF";
  const char* plot = argc > 2 ? argv[2] : "square";
  static vel_real x[NH + 3], y[NH + 3], z[NH];
  static int i1[2 * NH + 1], i2[2 * NH + 1], i3[2 * NH + 1];
  vel_real lev[11];
  int n, ntri, nlev, k;
  const int hill = strcmp(plot, "hill") == 0;
  vel_real a0, a1, step;

  if (hill) {
    unsigned seed = 4711;
    int nmax = 2 * NH + 1;
    n = NH;
    for (k = 0; k < n; ++k) {
      const double px = 0.5 + 9 * uniform(&seed), py = 0.5 + 9 * uniform(&seed);
      x[k] = (vel_real)px;
      y[k] = (vel_real)py;
      z[k] = (vel_real)(10 * exp(-((px - 4.5) * (px - 4.5) + (py - 5.5) * (py - 5.5)) / 12));
    }
    TRIANG(x, y, &n, i1, i2, i3, &nmax, &ntri);
    nlev = 10;
    for (k = 0; k < nlev; ++k) lev[k] = (vel_real)k;
    a0 = 0, a1 = 10, step = 2;
  } else {
    x[0] = 0, y[0] = 0, z[0] = 0;
    x[1] = 1, y[1] = 0, z[1] = 5;
    x[2] = 1, y[2] = 1, z[2] = 10;
    x[3] = 0, y[3] = 1, z[3] = 5;
    i1[0] = 1, i2[0] = 2, i3[0] = 3;
    i1[1] = 1, i2[1] = 3, i3[1] = 4;
    n = 4, ntri = 2, nlev = 11;
    for (k = 0; k < nlev; ++k) lev[k] = (vel_real)k;
    a0 = -0.1f, a1 = 1.1f, step = 0.5f;
  }

  METAFL(format, (int)strlen(format));
  SETPAG("DA4L", 4);
  SCRMOD("REVERS", 6); /* white paper in a PNG as well */
  IMGFMT("RGB", 3);
  VELINI();
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  {
    int pos = 500, posy = 1900, len = 1600;
    AXSPOS(&pos, &posy);
    AXSLEN(&len, &len);
    GRAF(&a0, &a1, &a0, &step, &a0, &a1, &a0, &step);
  }
  /* A colour of its own for each band, spread over the colour table. */
  int colours[11];
  for (k = 0; k < nlev; ++k) colours[k] = 20 + 23 * k;
  CONCLR(colours, &nlev);
  CONFLL(x, y, z, &n, i1, i2, i3, &ntri, lev, &nlev);
  if (hill) {
    vel_real black = 0;
    SETRGB(&black, &black, &black);
    for (k = 0; k < nlev; ++k) CONTRI(x, y, z, &n, i1, i2, i3, &ntri, &lev[k]);
  }
  /* Band k, above level k, in colour k (no value lies below the first
     level). */
  for (k = 0; k < nlev; ++k) printf("LEVEL %g\n", (double)lev[k]);
  for (k = 1; k <= nlev; ++k) {
    vel_real r, g, b;
    GETIND(&colours[k - 1], &r, &g, &b);
    printf("BAND %d %d %d %d\n", k, (int)lround(255 * r), (int)lround(255 * g), (int)lround(255 * b));
  }
  for (k = 0; k < ntri; ++k) {
    const int v[3] = {i1[k] - 1, i2[k] - 1, i3[k] - 1};
    printf("TRI");
    for (int c = 0; c < 3; ++c)
      printf(" %.3f %.3f %g", (double)XPOSN(&x[v[c]]), (double)YPOSN(&y[v[c]]), (double)z[v[c]]);
    printf("\n");
  }
  VELFIN();
  return 0;
}
