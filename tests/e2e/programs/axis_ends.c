/* Curves on the ends of the axis ranges, for the test that looks for them on
 * the frame. One run writes two files in the format given:
 *   ends    GRAF from 0 to 1.5 on both axes: red lines at x = 0, x = 1.5,
 *           y = 0 and y = 1.5, blue lines a little outside the ranges
 *           (x = -0.02, 1.52, y = -0.02, 1.52), and, with a third argument,
 *           all of them in that LINWID
 *   polar   POLAR with a radius axis from 0 to 1.5: a red circle of
 *           radius 1.5 and a blue one of radius 1.52
 * Arguments: the format (PNG, PDF, SVG ...) and an optional line width.
 * Standard output: "PAGE nx ny", "FRAME x0 y0 x1 y1" (the frame's lines of
 * the ends plot, plot coordinates) and "CIRCLE xc yc r" (the centre of the
 * polar plot and the plot radius of 1.5). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static const char* format;
static int width;

static void start(const char* name) {
  char file[32];
  const char* ext = strcmp(format, "PDF") == 0 ? "pdf" : strcmp(format, "SVG") == 0 ? "svg" : "png";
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
}

static void endLine(vel_real x1, vel_real y1, vel_real x2, vel_real y2) {
  vel_real x[2] = {x1, x2}, y[2] = {y1, y2};
  int n = 2;
  CURVE(x, y, &n);
}

int main(int argc, char** argv) {
  format = argc > 1 ? argv[1] : "PNG";
  width = argc > 2 ? atoi(argv[2]) : 0;
  vel_real a = 0, e = 1.5f, or = 0, step = 0.5f;

  start("ends");
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  GRAF(&a, &e, &or, &step, &a, &e, &or, &step);
  if (width > 0) LINWID(&width);
  const vel_real ends[2] = {0, 1.5f}, outside[2] = {-0.02f, 1.52f};
  COLOR("RED", 3);
  for (int i = 0; i < 2; ++i) {
    endLine(ends[i], 0.2f, ends[i], 1.3f);
    endLine(0.2f, ends[i], 1.3f, ends[i]);
  }
  COLOR("BLUE", 4);
  for (int i = 0; i < 2; ++i) {
    endLine(outside[i], 0.2f, outside[i], 1.3f);
    endLine(0.2f, outside[i], 1.3f, outside[i]);
  }
  int px, py, lx, ly, lz;
  GETPOS(&px, &py);
  GETLEN(&lx, &ly, &lz);
  printf("FRAME %d %d %d %d\n", px, py - ly + 1, px + lx - 1, py);
  VELFIN();

  start("polar");
  vel_real yor = 0, ystep = 90;
  POLAR(&e, &or, &step, &yor, &ystep);
  if (width > 0) LINWID(&width);
  enum { NC = 361 };
  static vel_real r[NC], phi[NC];
  const vel_real radii[2] = {1.5f, 1.52f};
  for (int k = 0; k < 2; ++k) {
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
  return 0;
}
