/* A polar grid on a Cartesian axis system, for the test that holds it against
 * the circles and rays it must have. GRAF with the ranges given, 120 plot
 * units per unit on both axes, no labels and no ticks, and GRDPOL(1, 12) in
 * red: a circle at every label step of X and twelve rays.
 * Arguments: the format (PNG, PDF, SVG, PS, XWIN ...), then xa xe xor xstep
 * ya ye yor ystep.
 * Standard output: "PAGE nx ny", "FRAME x0 y0 x1 y1" (the frame's lines,
 * plot coordinates of the page) and "X x v ..." (pairs of a user value of X
 * and the page x of its point on the X axis through the origin, for the
 * values 0, xa and xe), and "Y y" (the page y of the origin). */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  if (argc < 10) return 1;
  const char* format = argv[1];
  vel_real v[8];
  for (int i = 0; i < 8; ++i) v[i] = (vel_real)atof(argv[2 + i]);
  METAFL(format, (int)strlen(format));
  if (strcmp(format, "PNG") == 0 || strcmp(format, "XWIN") == 0) SCRMOD("REVERS", 6);
  SETPAG("DA4L", 4);
  VELINI();
  ERRMOD("PROTOCOL", "OFF", 8, 3);
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  int px = 600, py = 1850;
  int lx = (int)lround(120 * fabs((double)v[1] - v[0])) + 1, ly = (int)lround(120 * fabs((double)v[5] - v[4])) + 1;
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  LABELS("NONE", "XY", 4, 2);
  int none = 0;
  TICKS(&none, "XY", 2);
  GRAF(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
  COLOR("RED", 3);
  int circles = 1, rays = 12;
  GRDPOL(&circles, &rays);
  COLOR("FORE", 4);
  printf("FRAME %d %d %d %d\n", px, py - ly + 1, px + lx - 1, py);
  vel_real zero = 0, xp, yp;
  POS2PT(&zero, &zero, &xp, &yp);
  printf("Y %g\nX", (double)yp);
  const vel_real values[3] = {0, v[0], v[1]};
  for (int i = 0; i < 3; ++i) {
    vel_real x = values[i];
    POS2PT(&x, &zero, &xp, &yp);
    printf(" %g %g", (double)x, (double)xp);
  }
  printf("\n");
  fflush(stdout);
  ENDGRF();
  VELFIN();
  return 0;
}
