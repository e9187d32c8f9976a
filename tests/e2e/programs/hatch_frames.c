/* Hatched figures that reach past the axis system on every side, so that
 * their hatch lines end at the window of fills under the frame that GRAF
 * drew, one figure an axis system.
 *
 *   hatch_frames FORMAT PATTERN PEN [page10 | SCALE]
 *
 * FORMAT: a METAFL keyword; the file is frames.<png|pdf|ps|eps|svg|...>,
 * the PNG 1485 by 1050 pixels in true colour, on a white page.
 * PATTERN: the SHDPAT pattern of the figures (0 draws the page without
 * them: the frames alone).
 * PEN: "thin" (the default pen), "wide" (a pen of 2 mm, LINWID(20)),
 * "dash" (the default pen, dashed), "round" and "cut" (the default pen
 * with the caps of LNCAP) for the figures; the axis systems are drawn with
 * the default pen.
 * page10: a page of ten times the plot units brought to the same paper
 * (PAGE(29700, 21000), SCLFAC(0.1)), every place, size and pen times ten.
 * SCALE: a number, the factor of SCLFAC on the default page.
 *
 * The figures, in green, from -2 to 12 on axes from 0 to 10 (cut by every
 * side of the window): RLAREA, AREAF, SHDCRV, RECTAN, three BARS (the
 * first and the last cut by the sides too, all by the top and the bottom);
 * the last axis system is a polar one (POLAR, radii to 10), which a
 * square of RLAREA with corners at radius 20 covers: its window is the
 * axis circle. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

/* The plot point of a user point, rounded. */
static void plotPoint(double x, double y, int* px, int* py) {
  vel_real ux = (vel_real)x, uy = (vel_real)y, qx, qy;
  POS2PT(&ux, &uy, &qx, &qy);
  *px = (int)lround(qx);
  *py = (int)lround(qy);
}

static void figure(int k) {
  switch (k) {
    case 1: {
      int x[4], y[4], n = 4;
      plotPoint(-2, -2, &x[0], &y[0]);
      plotPoint(12, -2, &x[1], &y[1]);
      plotPoint(12, 12, &x[2], &y[2]);
      plotPoint(-2, 12, &x[3], &y[3]);
      AREAF(x, y, &n);
      break;
    }
    case 2: {
      vel_real x1[2] = {-2, 12}, y1[2] = {-2, -2}, x2[2] = {-2, 12}, y2[2] = {12, 12};
      int n = 2;
      SHDCRV(x1, y1, &n, x2, y2, &n);
      break;
    }
    case 3: {
      int x0, y0, x1, y1;
      plotPoint(-2, 12, &x0, &y0);
      plotPoint(12, -2, &x1, &y1);
      int w = x1 - x0 + 1, h = y1 - y0 + 1;
      RECTAN(&x0, &y0, &w, &h);
      break;
    }
    case 4: {
      vel_real x[3] = {1, 5, 9.5f}, lo[3] = {-2, -2, -2}, hi[3] = {12, 12, 12};
      int n = 3;
      BARS(x, lo, hi, &n);
      break;
    }
    case 5: {
      vel_real r[4] = {20, 20, 20, 20}, angle[4] = {0, 90, 180, 270};
      int n = 4;
      RLAREA(r, angle, &n);
      break;
    }
    default: {
      vel_real x[4] = {-2, 12, 12, -2}, y[4] = {-2, -2, 12, 12};
      int n = 4;
      RLAREA(x, y, &n);
      break;
    }
  }
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: hatch_frames FORMAT PATTERN PEN [page10 | SCALE]\n");
    return 2;
  }
  const char* format = argv[1];
  int pattern = atoi(argv[2]);
  const char* pen = argv[3];
  int scale = argc > 4 && strcmp(argv[4], "page10") == 0 ? 10 : 1;
  char file[32];
  snprintf(file, sizeof file, "frames.%s", format);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  if (scale > 1) {
    int pageX = 29700, pageY = 21000;
    PAGE(&pageX, &pageY);
  }
  if (argc > 4) {
    vel_real factor = (vel_real)(scale > 1 ? 0.1 : atof(argv[4]));
    SCLFAC(&factor);
  }
  startWhitePage(format, file);
  NOCHEK(); /* the figures reach beyond the axis scaling */
  int figurePen = (strcmp(pen, "wide") == 0 ? 20 : 1) * scale, thin = 1;
  int dashed = 2, solid = 0;
  vel_real width = (vel_real)(-200 * scale);
  BARWTH(&width);
  for (int k = 0; k < 6; ++k) {
    int px = (200 + 950 * (k % 3)) * scale, py = (800 + 1020 * (k / 3)) * scale, len = 700 * scale;
    AXSPOS(&px, &py);
    AXSLEN(&len, &len);
    vel_real a = 0, e = 10, or_ = 0, step = 2, angleStep = 30;
    rgb(0, 0, 0);
    if (k == 5)
      POLAR(&e, &or_, &step, &or_, &angleStep);
    else
      GRAF(&a, &e, &or_, &step, &a, &e, &or_, &step);
    CLPBOR("AXIS", 4);
    if (pattern != 0) {
      LINWID(&figurePen);
      if (strcmp(pen, "dash") == 0) LINTYP(&dashed);
      if (strcmp(pen, "round") == 0) LNCAP("ROUND", 5);
      if (strcmp(pen, "cut") == 0) LNCAP("CUT", 3);
      SHDPAT(&pattern);
      rgb(0.1, 0.75, 0.1);
      figure(k);
      LINTYP(&solid);
      LINWID(&thin);
      LNCAP("LONG", 4);
    }
    rgb(0, 0, 0);
    ENDGRF();
  }
  VELFIN();
  return 0;
}
