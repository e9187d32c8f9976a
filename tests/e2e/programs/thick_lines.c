/* Wide lines (LINWID) of every kind of routine at many angles, on white.
 *
 *   thick_lines FORMAT [PICTURE [CAP JOIN]]
 *
 * FORMAT: a METAFL keyword (PNG, GIF, TIFF, BMP, PPM, PDF, XWIN, ...).
 * PICTURE:
 *   figures  (the default) three concentric CIRCLEs of radius 523, 420 and
 *            320 plot units with LINWID 20, 10 and 6 in red, blue and green;
 *            an ELLIPS and a PIE outline in magenta (LINWID 14); in a GRAF
 *            system with a thick frame, CURVEs at 15, 37 and 60 degrees
 *            (LINWID 20, orange, the last one leaving the axis system at
 *            its top), LINWID 8 and 12 beside them (cyan), and a sine wave
 *            with LINWID 20 (blue).
 *   polar    a spiral with LINWID 20 (red) running out of the circle of a
 *            polar axis system, and a circle of long dashes (DASHL) with LINWID 12 (blue)
 *            crossing it.
 *   plane    a sine wave with LINWID 24 (red) and a slanted line with
 *            LINWID 16 (blue) on the floor of a 3-D box (GRFINI), both
 *            running beyond the window of the plane.
 *   thick    THKCRV(5) with LINWID 8: a circle and, apart from it, a slanted
 *            line (red).
 * Options after PICTURE: CAP=keyword and JOIN=keyword (LNCAP, LNJOIN), SIZE=WxH
 * (WINSIZ), TURNED (PAGMOD "PORT"), SHIELD (a shielded box, SHLREC, from
 * (900, 900) 700 by 300 plot units), THIN (every LINWID 1). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void set_colour(const char* name) { COLOR(name, (int)strlen(name)); }

/* THIN: every width 1, as the program would draw without LINWID. */
static int thin = 0;

static void set_width(int w) {
  if (thin) w = 1;
  LINWID(&w);
}

static void draw_curve(vel_real* x, vel_real* y, int n) { CURVE(x, y, &n); }

static const double kDeg = 3.14159265358979 / 180;

static void draw_figures(void) {
  int cx = 700, cy = 800, r[3] = {523, 420, 320}, w[3] = {20, 10, 6};
  const char* c[3] = {"RED", "BLUE", "GREEN"};
  for (int i = 0; i < 3; ++i) {
    set_colour(c[i]);
    set_width(w[i]);
    CIRCLE(&cx, &cy, &r[i]);
  }
  set_colour("MAGENTA");
  set_width(14);
  int ex = 700, ey = 1750, ea = 500, eb = 180;
  ELLIPS(&ex, &ey, &ea, &eb);
  int px = 700, py = 820, pr = 150;
  vel_real a = 20, b = 250;
  PIE(&px, &py, &pr, &a, &b);

  /* Axes 1500 plot units long for 0..10: a slope shows its own angle. */
  int ax = 1350, ay = 1900, len = 1500, thickness = 3;
  AXSPOS(&ax, &ay);
  AXSLEN(&len, &len);
  FRAME(&thickness);
  set_width(5);
  set_colour("FORE");
  vel_real lo = 0, hi = 10, step = 2;
  GRAF(&lo, &hi, &lo, &step, &lo, &hi, &lo, &step);
  const double angles[3] = {15, 37, 60};
  vel_real x[2], y[2];
  for (int i = 0; i < 3; ++i) {
    const double t = tan(angles[i] * kDeg);
    x[0] = 0.5, x[1] = 9.5;
    y[0] = (vel_real)(0.5 + 0.2 * i), y[1] = (vel_real)(y[0] + 9 * t);
    set_colour("ORANGE");
    set_width(20);
    draw_curve(x, y, 2);
    set_colour("CYAN");
    for (int k = 0; k < 2; ++k) {
      vel_real u[2] = {x[0], x[1]}, v[2] = {(vel_real)(y[0] - 0.9 - 0.6 * k), (vel_real)(y[1] - 0.9 - 0.6 * k)};
      set_width(k == 0 ? 8 : 12);
      draw_curve(u, v, 2);
    }
  }
  vel_real sx[200], sy[200];
  for (int i = 0; i < 200; ++i) {
    sx[i] = (vel_real)(0.5 + 9.0 * i / 199);
    sy[i] = (vel_real)(8.2 + 1.2 * sin(sx[i] * 1.7));
  }
  set_colour("BLUE");
  set_width(20);
  draw_curve(sx, sy, 200);
  ENDGRF();
}

static void draw_polar(void) {
  int ax = 600, ay = 1850, len = 1600;
  AXSPOS(&ax, &ay);
  AXSLEN(&len, &len);
  vel_real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
  POLAR(&xe, &xo, &xs, &yo, &ys);
  vel_real r[400], t[400];
  for (int i = 0; i < 400; ++i) {
    r[i] = (vel_real)(0.5 + 12.0 * i / 399);
    t[i] = (vel_real)(3 * 360 * kDeg * i / 399);
  }
  set_colour("RED");
  set_width(20);
  draw_curve(r, t, 400);
  /* A circle of radius 4 about the point 8 out at 30 degrees. */
  for (int i = 0; i < 400; ++i) {
    const double phi = 360 * kDeg * i / 399, u = 8 * cos(30 * kDeg) + 4 * cos(phi),
                 v = 8 * sin(30 * kDeg) + 4 * sin(phi);
    r[i] = (vel_real)hypot(u, v);
    t[i] = (vel_real)atan2(v, u);
  }
  set_colour("BLUE");
  set_width(12);
  DASHL();
  draw_curve(r, t, 400);
  ENDGRF();
}

static void draw_plane(void) {
  int ax = 600, ay = 1900, lx = 1800, ly = 1700;
  AXSPOS(&ax, &ay);
  AXSLEN(&lx, &ly);
  vel_real a = -1, e = 1, step = 0.5;
  GRAF3D(&a, &e, &a, &step, &a, &e, &a, &step, &a, &e, &a, &step);
  vel_real c[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
  GRFINI(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8]);
  NOGRAF();
  vel_real lo = 0, hi = 10, s2 = 2;
  GRAF(&lo, &hi, &lo, &s2, &lo, &hi, &lo, &s2);
  vel_real x[300], y[300];
  for (int i = 0; i < 300; ++i) {
    x[i] = (vel_real)(-1 + 12.0 * i / 299);
    y[i] = (vel_real)(5 + 6 * sin(x[i] * 0.9));
  }
  set_colour("RED");
  set_width(24);
  draw_curve(x, y, 300);
  vel_real lx2[2] = {-2, 12}, ly2[2] = {1, 9};
  set_colour("BLUE");
  set_width(16);
  draw_curve(lx2, ly2, 2);
  ENDGRF();
  GRFFIN();
  ENDGRF();
}

static void draw_thick(void) {
  int n = 5;
  THKCRV(&n);
  set_width(8);
  set_colour("RED");
  int ax = 400, ay = 1900, len = 1700;
  AXSPOS(&ax, &ay);
  AXSLEN(&len, &len);
  NOGRAF();
  vel_real lo = 0, hi = 10, step = 2;
  GRAF(&lo, &hi, &lo, &step, &lo, &hi, &lo, &step);
  vel_real x[300], y[300];
  for (int i = 0; i < 300; ++i) {
    const double phi = 360 * kDeg * i / 299;
    x[i] = (vel_real)(5 + 4 * cos(phi));
    y[i] = (vel_real)(5 + 4 * sin(phi));
  }
  draw_curve(x, y, 300);
  vel_real lx[2] = {0.2f, 2.5f}, ly[2] = {9.8f, 9};
  draw_curve(lx, ly, 2);
  ENDGRF();
}

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PNG";
  const char* picture = argc > 2 ? argv[2] : "figures";
  METAFL(format, (int)strlen(format));
  SCRMOD("REVERS", 6);
  for (int i = 3; i < argc; ++i) {
    if (strncmp(argv[i], "SIZE=", 5) == 0) {
      int w = 0, h = 0;
      sscanf(argv[i] + 5, "%dx%d", &w, &h);
      WINSIZ(&w, &h);
    } else if (strcmp(argv[i], "TURNED") == 0) {
      PAGMOD("PORT", 4);
    }
  }
  VELINI();
  NOCHEK();
  for (int i = 3; i < argc; ++i) {
    if (strncmp(argv[i], "CAP=", 4) == 0) LNCAP(argv[i] + 4, (int)strlen(argv[i] + 4));
    if (strncmp(argv[i], "JOIN=", 5) == 0) LNJOIN(argv[i] + 5, (int)strlen(argv[i] + 5));
    if (strcmp(argv[i], "THIN") == 0) thin = 1;
    if (strcmp(argv[i], "SHIELD") == 0) {
      /* A box on the circles and the lines that nothing may enter. */
      int x = 900, y = 900, w = 700, h = 300;
      SHLREC(&x, &y, &w, &h);
    }
  }
  if (strcmp(picture, "polar") == 0)
    draw_polar();
  else if (strcmp(picture, "plane") == 0)
    draw_plane();
  else if (strcmp(picture, "thick") == 0)
    draw_thick();
  else
    draw_figures();
  VELFIN();
  return 0;
}
