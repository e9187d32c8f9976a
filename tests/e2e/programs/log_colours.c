/* Colours on a logarithmic Z axis running from 10^0 to 10^4, for the test
 * that compares the colours a routine takes from levels or data with the
 * same plot given its colour range in exponents (ZSCALE) and with the
 * colour bar. The data rise as 10^(4x) over 0 <= x <= 1, the same for every
 * y; the levels are 10^0, 10^0.25, 10^0.75, 10^1.25, ..., 10^3.75, 10^4, so
 * that with eight colours every inner level lies in the middle of a colour.
 * Arguments: the format (PNG, PDF ...), the routine, the range and the
 * number of colours:
 *   routine  conshd (cell mode), poly (CONSHD in polygon mode), confll,
 *            crvmat, crvtri: in a GRAF3 system with its colour bar;
 *            surshd, surtri: flat shaded in a GRAF3D system with a ZAXLG bar
 *            beside it
 *   range    derived: no ZSCALE; zscale: ZSCALE(0, 4); nolog: as derived,
 *            with the levels -1 and 0 (which have no logarithm) added
 *   colours  8: COLRAN(1, 8) with eight distinct colours, one per half
 *            decade; 254: the default colour range
 * The file is named after the routine and the range (conshd-zscale.png).
 * Standard output: "PAGE nx ny" and lines "SAMPLE px py bx by": the plot
 * coordinates of a point of the plot and of the point of the bar that must
 * show its colour. For the filled contours a point in the middle of each
 * band and the bar at the band's lower level (the colour that the band
 * takes), for the others a point at the exponents 0.25, 0.75, ..., 3.75,
 * the middles of the eight colours, and the bar there. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define NG 41
#define NT (2 * (NG - 1) * (NG - 1))

static int is(const char* a, const char* b) { return strcmp(a, b) == 0; }

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PNG";
  const char* routine = argc > 2 ? argv[2] : "conshd";
  const char* range = argc > 3 ? argv[3] : "derived";
  const int eight = argc > 4 && atoi(argv[4]) == 8;
  const int surface = is(routine, "surshd") || is(routine, "surtri");

  static vel_real x[NG], y[NG], z[NG * NG], px[NG * NG], py[NG * NG], pz[NG * NG];
  static int i1[NT], i2[NT], i3[NT];
  vel_real lev[12];
  int n = NG, np = NG * NG, ntri = 0, nlev = 0, k;
  for (k = 0; k < NG; ++k) x[k] = y[k] = (vel_real)k / (NG - 1);
  for (int j = 0; j < NG; ++j)
    for (int i = 0; i < NG; ++i) {
      const int p = i + NG * j;
      px[p] = x[i], py[p] = y[j];
      pz[p] = z[p] = (vel_real)pow(10.0, 4.0 * x[i]);
    }
  /* Each grid cell split into two triangles along a diagonal. */
  for (int j = 0; j + 1 < NG; ++j)
    for (int i = 0; i + 1 < NG; ++i) {
      const int a = 1 + i + NG * j;
      i1[ntri] = a, i2[ntri] = a + 1, i3[ntri++] = a + NG + 1;
      i1[ntri] = a, i2[ntri] = a + NG + 1, i3[ntri++] = a + NG;
    }
  if (is(range, "nolog")) lev[nlev++] = -1, lev[nlev++] = 0;
  lev[nlev++] = 1;
  for (k = 0; k < 8; ++k) lev[nlev++] = (vel_real)pow(10.0, 0.25 + 0.5 * k);
  lev[nlev++] = 10000;

  char file[40];
  snprintf(file, sizeof file, "%s-%s.%s", routine, range, is(format, "PDF") ? "pdf" : "png");
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SETPAG("DA4L", 4);
  SCRMOD("REVERS", 6);
  IMGFMT("RGB", 3);
  if (is(format, "PNG")) {
    int w = 1000, h = 707;
    WINSIZ(&w, &h);
  }
  VELINI();
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  if (eight) {
    static const int rgb[8][3] = {{230, 25, 75},  {60, 180, 75}, {255, 225, 25}, {0, 130, 200},
                                  {245, 130, 48}, {145, 30, 180}, {70, 240, 240}, {128, 128, 0}};
    int first = 1, last = 8;
    COLRAN(&first, &last);
    for (k = 0; k < 8; ++k) {
      int index = k + 1;
      vel_real r = rgb[k][0] / 255.0f, g = rgb[k][1] / 255.0f, b = rgb[k][2] / 255.0f;
      SETIND(&index, &r, &g, &b);
    }
  }
  if (is(range, "zscale")) {
    vel_real za = 0, ze = 4;
    ZSCALE(&za, &ze);
  }
  AXSSCL("LOG", "Z", 3, 1);
  vel_real a = 0, e = 1, step = 0.25f, za = 0, ze = 4, zstep = 1;
  int barX = 0, barY = 0, barLength = 0, barWidth = 85;
  if (surface) {
    int pos = 300, posy = 1800, len = 1400, zlen = 1200;
    AXSPOS(&pos, &posy);
    AXSLEN(&len, &len);
    vel_real w = 2, d = 2, hgt = 2;
    AXIS3D(&w, &d, &hgt);
    /* Above the ramp z = x (in the box), not in its plane. */
    vel_real vx = -4, vy = -6, vz = 6;
    VIEW3D(&vx, &vy, &vz, "ABS", 3);
    GRAF3D(&a, &e, &a, &step, &a, &e, &a, &step, &za, &ze, &za, &zstep);
    /* The stand-alone bar over the same exponents, right of the box. */
    int side = 0, dir = 0;
    barX = 2100, barY = 1700, barLength = zlen;
    ZAXLG(&za, &ze, &za, &zstep, &barLength, "", &side, &dir, &barX, &barY, 0);
  } else {
    int pos = 300, posy = 1800, len = 1400, lx, ly;
    if (is(routine, "crvmat")) AUTRES(&n, &n); /* rectangles that meet */
    AXSPOS(&pos, &posy);
    AXSLEN(&len, &len);
    GRAF3(&a, &e, &a, &step, &a, &e, &a, &step, &za, &ze, &za, &zstep);
    GETLEN(&lx, &ly, &barLength);
    barX = pos + lx + 85, barY = posy;
  }

  if (is(routine, "conshd") || is(routine, "poly")) {
    if (is(routine, "poly")) SHDMOD("POLY", "CONTUR", 4, 6);
    CONSHD(x, &n, y, &n, z, lev, &nlev);
  } else if (is(routine, "confll")) {
    CONFLL(px, py, pz, &np, i1, i2, i3, &ntri, lev, &nlev);
  } else if (is(routine, "crvmat")) {
    int one = 1;
    CRVMAT(z, &n, &n, &one, &one);
  } else if (is(routine, "crvtri")) {
    CRVTRI(px, py, pz, &np, i1, i2, i3, &ntri);
  } else if (is(routine, "surshd")) {
    SURSHD(x, &n, y, &n, z);
  } else if (is(routine, "surtri")) {
    SURTRI(px, py, pz, &np, i1, i2, i3, &ntri);
  }

  const int bands = is(routine, "conshd") || is(routine, "poly") || is(routine, "confll");
  for (k = 0; k < (bands ? 9 : 8); ++k) {
    /* Band k + 1 lies between the exponents 0.5 k - 0.25 and 0.5 k + 0.25,
       cut to 0..4 for the first and the last. */
    const double exponent = !bands ? 0.25 + 0.5 * k : k == 0 ? 0.125 : k == 8 ? 3.875 : 0.5 * k;
    const double barExponent = !bands ? exponent : k == 0 ? 0.25 : 0.5 * k - 0.25;
    vel_real bx = barX + barWidth / 2.0f, by = (vel_real)(barY - (barLength - 1) * barExponent / 4);
    vel_real cx = (vel_real)(exponent / 4), cy = 0.5f, cz = (vel_real)pow(10.0, exponent), sx, sy;
    if (surface) {
      REL3PT(&cx, &cy, &cz, &sx, &sy);
    } else {
      sx = XPOSN(&cx);
      sy = YPOSN(&cy);
    }
    printf("SAMPLE %d %.2f %.2f %.2f %.2f\n", k, (double)sx, (double)sy, (double)bx, (double)by);
  }
  VELFIN();
  return 0;
}
