/* Solid fills reaching beyond the circle of polar axes, through the public
 * routines, on white.
 *
 *   circle_fills FORMAT
 *
 * FORMAT: a METAFL keyword (PNG, PDF, SVG, PS, EPS, WMF, XWIN, ...). A polar
 * axis system of radius 700 plot units round (1485, 1050) (radii 0 to 10),
 * its axes not drawn, on a framed page, holds four solid fills that cross
 * its circle, each in a quarter of its own: RLAREA in red (which the circle
 * cuts in two), RLREC in green, RLPIE in blue and the band of SHDCRV in
 * orange. Prints "CIRCLE x y r", the circle from POS2PT in
 * plot units. PNG files are written in true colour. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "SVG";
  METAFL(format, (int)strlen(format));
  if (strcmp(format, "PNG") == 0) IMGFMT("RGB", 3);
  SCRMOD("REVERS", 6);
  VELINI();
  PAGERA(); /* the page's frame: WMF renderers size the picture by what is drawn */
  vel_real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
  int px = 785, py = 1750, len = 1400, solid = 16;
  AXSPOS(&px, &py);
  AXSLEN(&len, &len);
  NOGRAF();
  POLAR(&xe, &xo, &xs, &yo, &ys);
  SHDPAT(&solid);
  NOCHEK();
  const double deg = 3.14159265358979 / 180;

  /* A U (radius, angle in radians) whose bottom lies outside the circle and
     whose arms, 7 to 14 out, between 20 and 30 and between 60 and 70
     degrees, reach in: the circle cuts it in two. */
  vel_real ar[8] = {14, 7, 7, 12, 12, 7, 7, 14}, at[8];
  const double ud[8] = {20, 20, 30, 30, 60, 60, 70, 70};
  for (int i = 0; i < 8; ++i) at[i] = (vel_real)(ud[i] * deg);
  int eight = 8;
  rgb(0.9, 0.1, 0.1);
  RLAREA(ar, at, &eight);

  /* A corner 12 out at 135 degrees, 4 by 4 towards the pole. */
  vel_real rx = 12, rt = (vel_real)(135 * deg), rw = 4, rh = -4;
  rgb(0.1, 0.7, 0.2);
  RLREC(&rx, &rt, &rw, &rh);

  /* A pie of radius 5 round the point 7 out at 225 degrees. */
  vel_real cx = 7, ct = (vel_real)(225 * deg), cr = 5, ca = 0, cb = 360;
  rgb(0.2, 0.3, 0.8);
  RLPIE(&cx, &ct, &cr, &ca, &cb);

  /* The band between radius 6 and 13, from 290 to 340 degrees. */
  vel_real r1[11], t1[11], r2[11], t2[11];
  int n = 11;
  for (int i = 0; i < n; ++i) {
    r1[i] = 6, r2[i] = 13;
    t1[i] = t2[i] = (vel_real)((290 + 5 * i) * deg);
  }
  rgb(0.9, 0.6, 0.1);
  SHDCRV(r1, t1, &n, r2, t2, &n);

  vel_real x0, y0, x1, y1, zero = 0, ten = 10;
  POS2PT(&zero, &zero, &x0, &y0);
  POS2PT(&ten, &zero, &x1, &y1);
  printf("CIRCLE %.2f %.2f %.2f\n", (double)x0, (double)y0, hypot((double)(x1 - x0), (double)(y1 - y0)));
  fflush(stdout);
  ENDGRF();
  VELFIN();
  return 0;
}
