/* Plots at extreme scale factors, for the tests that run it under the
 * undefined-behaviour sanitizer and check the files written. Every width,
 * reach and margin in plot units that the library turns into device units,
 * or back, meets its extremes here: a factor of 1e-30 makes the pen of a
 * thin SVG line about 1e30 plot units wide, 1e30 puts the page far beyond
 * the int range of every device.
 * Arguments: the format (SVG, PDF, PS, EPS, PNG, CGM, WMF, HPGL, GKSM ...),
 * the scene and one or more scale factors. The scene is one of
 *   plain   GRAF(0, 10, 0, 2, 0, 10, 0, 2) and a curve of two points
 *   full    the same with FRAME(10), a LINWID(30) curve along the ends of
 *           both axis ranges, GRID, a title, a message, a shaded curve, a
 *           filled rectangle and a filled polygon
 *   huge    the widest pen, frame and text the routines accept, on a page
 *           of 2,000,000,000 plot units a side and a window as large
 *   points  the full scene with the plot unit a point
 *   assorted  dashed and marked curves, circles, sectors, vectors, a pie, bars
 *           with a legend, PostScript and TeX texts, numbers, a colour
 *           matrix, a smooth shaded surface and shaded contours, with a wide
 *           pen
 *   wide, tall, dot  the full scene on a page of one plot unit's height
 *           (PAGE(1723, 1)), width (PAGE(1, 1723)) or both: a page without
 *           extent in one or both directions
 * The plot at the k-th factor goes to the file plotk.out; "DONE plotk.out"
 * is printed when the library came back from its VELFIN. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void put_text(const char* s, int x, int y) { MESSAG(s, &x, &y, (int)strlen(s)); }

static void segment(vel_real x1, vel_real y1, vel_real x2, vel_real y2) {
  vel_real x[2] = {x1, x2}, y[2] = {y1, y2};
  int n = 2;
  CURVE(x, y, &n);
}

static void drawAssorted(void) {
  vel_real xa = 0, xe = 10, xor = 0, xstp = 2, za = -1, ze = 1, zor = -1, zstp = 0.5;
  int pos = 300, len = 1000, width = 40, size = 200, one = 1, two = 2, three = 3;
  AXSPOS(&pos, &(int){1200});
  AXSLEN(&len, &len);
  HSYMBL(&size);
  GRAF(&xa, &xe, &xor, &xstp, &xa, &xe, &xor, &xstp);
  LINWID(&width);
  DASHL();
  segment(0, 0, 10, 10);
  SOLID();
  INCMRK(&one);
  MARKER(&three);
  segment(0, 10, 10, 0);
  INCMRK(&(int){0});
  THKCRV(&two);
  segment(1, 5, 9, 5);
  THKCRV(&one);
  vel_real bx[3] = {2, 5, 8}, b1[3] = {0, 0, 0}, b2[3] = {3, 7, 5};
  BARS(bx, b1, b2, &three);
  char cbuf[200];
  LEGINI(cbuf, &two, &(int){20}, (int)sizeof cbuf);
  LEGLIN(cbuf, "first", &one, (int)sizeof cbuf, 5);
  LEGLIN(cbuf, "second", &two, (int)sizeof cbuf, 6);
  LEGEND(cbuf, &three, (int)sizeof cbuf);
  vel_real rx = 5, ry = 5, rr = 2, a0 = 0, a1 = 270, vx = 9, vy = 9;
  RLSEC(&rx, &ry, &(vel_real){0}, &rr, &a0, &a1, &(int){50});
  RLVEC(&rx, &ry, &vx, &vy, &(int){1421});
  ENDGRF();
  int cx = 1800, cy = 600, r = 300, rw = 500, rh = 200;
  CIRCLE(&cx, &cy, &r);
  ELLIPS(&cx, &cy, &rw, &rh);
  RNDREC(&cx, &cy, &rw, &rh, &(int){5});
  SECTOR(&cx, &cy, &(int){0}, &r, &(vel_real){30}, &(vel_real){200}, &(int){80});
  VECTOR(&cx, &cy, &(int){2500}, &(int){1500}, &(int){1111});
  PSFONT("Times-Roman", 11);
  ANGLE(&(int){30});
  put_text("PostScript font", 1500, 1200);
  ANGLE(&(int){0});
  TEXMOD("ON", 2);
  put_text("$\\sqrt{x^2}$", 1500, 1400);
  TEXMOD("OFF", 3);
  NUMBER(&(vel_real){3.25}, &two, &(int){1500}, &(int){1600});
  SETVLT("RAIN", 4);
  vel_real pie[3] = {1, 2, -3};
  PIEGRF(" ", &(int){0}, pie, &three, 1);
  ENDGRF();
  vel_real m[9] = {0, 0.5, 1, -1, 0, 0.5, 1, -0.5, 0};
  GRAF3(&xa, &xe, &xor, &xstp, &xa, &xe, &xor, &xstp, &za, &ze, &zor, &zstp);
  CRVMAT(m, &three, &three, &two, &two);
  ENDGRF();
  vel_real gx[3] = {0, 5, 10};
  GRAF(&xa, &xe, &xor, &xstp, &xa, &xe, &xor, &xstp);
  CONSHD(gx, &three, gx, &three, m, (vel_real[]){-0.5, 0, 0.5}, &three);
  vel_real lev = 0.25;
  CONTUR(gx, &three, gx, &three, m, &lev);
  ENDGRF();
  GRAF3D(&xa, &xe, &xor, &xstp, &xa, &xe, &xor, &xstp, &za, &ze, &zor, &zstp);
  SHDMOD("SMOOTH", "SURFACE", 6, 7);
  SURSHD(gx, &three, gx, &three, m);
  BOX3D();
  ENDGRF();
}

/* One plot of the scene at the factor into the file. */
static void plot(const char* format, const char* scene, vel_real factor, const char* file) {
  const int assorted = strcmp(scene, "assorted") == 0;
  const int full = strcmp(scene, "plain") != 0 && !assorted, huge = strcmp(scene, "huge") == 0;
  const int wide = strcmp(scene, "wide") == 0, tall = strcmp(scene, "tall") == 0, dot = strcmp(scene, "dot") == 0;
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SCLFAC(&factor);
  int side = huge ? 2000000000 : 0;
  if (huge) {
    PAGE(&side, &side);
    WINSIZ(&side, &side);
  } else if (wide || tall || dot) {
    int nx = wide ? 1723 : 1, ny = tall ? 1723 : 1;
    PAGE(&nx, &ny);
  }
  UNITS(strcmp(scene, "points") == 0 ? "POIN" : "CM", 4);
  VELINI();
  ERRMOD("ALL", "OFF", 3, 3);
  vel_real xa = 0, xe = 10, xor = 0, xstp = 2, ya = 0, ye = 10, yor = 0, ystp = 2;
  if (full) {
    int thickness = huge ? 1000000 : 10, nheight = huge ? 10000 : 36, width = huge ? 32000 : 30, ngrid = 2;
    FRAME(&thickness);
    HEIGHT(&nheight);
    TITLIN("Scale extremes", &(int){1}, 14);
    GRAF(&xa, &xe, &xor, &xstp, &ya, &ye, &yor, &ystp);
    TITLE();
    GRID(&ngrid, &ngrid);
    put_text("Text at the corner", 100, 100);
    HWFONT();
    put_text("Hardware font", 300, 300);
    int shade = 16, three = 3;
    SHDPAT(&shade);
    vel_real sx[3] = {1, 5, 9}, sy[3] = {1, 8, 1}, gx[3] = {1, 5, 9}, gy[3] = {0, 0, 0};
    SHDCRV(sx, sy, &three, gx, gy, &three);
    LINWID(&width);
    segment(0, 0, 10, 0);
    segment(0, 10, 10, 10);
    segment(0, 0, 0, 10);
    segment(10, 0, 10, 10);
    segment(-1, 5, 11, 5);
    vel_real pen = huge ? 32000 : 12.5;
    PENWID(&pen);
    segment(0, 0, 10, 10);
    ENDGRF();
    /* The hatch of a pen 32,000 units wide takes minutes on a raster. */
    if (huge) LINWID(&(int){1});
    int x0 = 50, y0 = 50, x1 = 400, y1 = 300, colour = 100;
    RECFLL(&x0, &y0, &x1, &y1, &colour);
    int px[4] = {2000, 2800, 2600, 2100}, py[4] = {100, 200, 900, 700}, four = 4;
    AREAF(px, py, &four);
    int z = huge ? 2147483647 : 2000;
    x0 = -z;
    RECFLL(&x0, &x0, &z, &z, &colour);
  } else if (assorted) {
    drawAssorted();
  } else {
    GRAF(&xa, &xe, &xor, &xstp, &ya, &ye, &yor, &ystp);
    segment(1, 1, 9, 9);
  }
  VELFIN();
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: scale_extremes FORMAT plain|full|huge|points|assorted|wide|tall|dot FACTOR...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    char file[32];
    snprintf(file, sizeof file, "plot%d.out", i - 2);
    plot(argv[1], argv[2], (vel_real)strtod(argv[i], NULL), file);
    printf("DONE %s\n", file);
    fflush(stdout);
  }
  return 0;
}
