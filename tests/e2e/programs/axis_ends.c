/* Curves on the ends of the axis ranges, for the test that looks for them on
 * the frame. One run writes two files in the format given:
 *   ends    GRAF from 0 to 1.5 on both axes: red lines at x = 0, x = 1.5,
 *           y = 0 and y = 1.5, blue lines a little outside the ranges
 *           (x = -0.02, 1.52, y = -0.02, 1.52), and, with a width, all of
 *           them in that LINWID
 *   polar   POLAR with a radius axis from 0 to 1.5: a red circle of
 *           radius 1.5 and a blue one of radius 1.52
 * Arguments: the format (PNG, PDF, SVG, PS, XWIN ...), then optionally the
 * line width, the FRAME thickness (default 1) and a variant: "lin" (the
 * default), "log" (the ends plot on logarithmic axes from 1 to 100, the same
 * lines at the same places), "dash" (the lines dashed) or "bare" (axis
 * systems and frames alone, no lines); a fifth argument "ends" or "polar"
 * draws that plot alone.
 * Standard output: "PAGE nx ny", "FRAME x0 y0 x1 y1" (the frame's lines of
 * the ends plot, plot coordinates) and "CIRCLE xc yc r" (the centre of the
 * polar plot and the plot radius of 1.5). */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static const char* format;
static const char* variant = "lin";
static int width, thickness = 1;

static void start(const char* name) {
  char file[32];
  const char* ext = strcmp(format, "PDF") == 0   ? "pdf"
                    : strcmp(format, "SVG") == 0 ? "svg"
                    : strcmp(format, "PS") == 0  ? "ps"
                                                 : "png";
  snprintf(file, sizeof file, "%s.%s", name, ext);
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SETPAG("DA4L", 4);
  SCRMOD("REVERS", 6);
  IMGFMT("RGB", 3);
  VELINI();
  ERRMOD("CHECK", "OFF", 5, 3);
  ERRMOD("PROTOCOL", "OFF", 8, 3);
  int pos = 500, posy = 1700, len = 1400;
  AXSPOS(&pos, &posy);
  AXSLEN(&len, &len);
  LABELS("NONE", "XY", 4, 2);
  TICKS(&(int){0}, "XY", 2);
  FRAME(&thickness);
}

static void endLine(vel_real x1, vel_real y1, vel_real x2, vel_real y2) {
  vel_real x[2] = {x1, x2}, y[2] = {y1, y2};
  int n = 2;
  CURVE(x, y, &n);
}

/* The user value at a fraction t of the range 0 .. 1.5 (1 .. 100 on the
 * logarithmic axes). */
static int logAxes;
static vel_real at(vel_real t) { return logAxes ? (vel_real)powf(10.0f, 2 * (float)t / 1.5f) : t; }

static int bare, dashed;

static void drawEnds(void) {
  vel_real a = 0, e = 1.5f, or = 0, step = 0.5f;
  start("ends");
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  if (logAxes) {
    vel_real la = 0, le = 2, lo = 0, ls = 1;
    AXSSCL("LOG", "XY", 3, 2);
    GRAF(&la, &le, &lo, &ls, &la, &le, &lo, &ls);
  } else {
    GRAF(&a, &e, &or, &step, &a, &e, &or, &step);
  }
  if (width > 0) LINWID(&width);
  if (dashed) DASH();
  const vel_real ends[2] = {0, 1.5f}, outside[2] = {-0.02f, 1.52f};
  if (!bare) {
    COLOR("RED", 3);
    for (int i = 0; i < 2; ++i) {
      endLine(at(ends[i]), at(0.2f), at(ends[i]), at(1.3f));
      endLine(at(0.2f), at(ends[i]), at(1.3f), at(ends[i]));
    }
    COLOR("BLUE", 4);
    for (int i = 0; i < 2; ++i) {
      endLine(at(outside[i]), at(0.2f), at(outside[i]), at(1.3f));
      endLine(at(0.2f), at(outside[i]), at(1.3f), at(outside[i]));
    }
  }
  int px, py, lx, ly, lz;
  GETPOS(&px, &py);
  GETLEN(&lx, &ly, &lz);
  printf("FRAME %d %d %d %d\n", px, py - ly + 1, px + lx - 1, py);
  VELFIN();
}

static void drawPolar(void) {
  vel_real e = 1.5f, or = 0, step = 0.5f;
  start("polar");
  vel_real yor = 0, ystep = 90;
  POLAR(&e, &or, &step, &yor, &ystep);
  if (width > 0) LINWID(&width);
  if (dashed) DASH();
  enum { NC = 361 };
  static vel_real r[NC], phi[NC];
  const vel_real radii[2] = {1.5f, 1.52f};
  for (int k = 0; k < 2 && !bare; ++k) {
    COLOR(k == 0 ? "RED" : "BLUE", k == 0 ? 3 : 4);
    for (int i = 0; i < NC; ++i) {
      r[i] = radii[k];
      phi[i] = (vel_real)(i * 3.14159265358979 / 180);
    }
    int n = NC;
    CURVE(r, phi, &n);
  }
  vel_real xp, yp;
  vel_real zero = 0;
  POS2PT(&zero, &zero, &xp, &yp);
  vel_real rx, ry;
  POS2PT(&e, &zero, &rx, &ry);
  printf("CIRCLE %g %g %g\n", (double)xp, (double)yp, (double)(rx - xp));
  VELFIN();
}

int main(int argc, char** argv) {
  format = argc > 1 ? argv[1] : "PNG";
  width = argc > 2 ? atoi(argv[2]) : 0;
  if (argc > 3) thickness = atoi(argv[3]);
  if (argc > 4) variant = argv[4];
  const char* only = argc > 5 ? argv[5] : "";
  bare = strcmp(variant, "bare") == 0;
  dashed = strcmp(variant, "dash") == 0;
  logAxes = strcmp(variant, "log") == 0;
  if (strcmp(only, "polar") != 0) drawEnds();
  if (strcmp(only, "ends") != 0) drawPolar();
  return 0;
}
