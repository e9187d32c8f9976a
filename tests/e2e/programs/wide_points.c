/* Lines whose points coincide or nearly coincide, drawn by the calls that
 * standard input names, on a white page.
 *
 *   wide_points FORMAT [PAGE=nx,ny] [SCLFAC=f]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, EPS, SVG, CGM, WMF, HPGL, GIF,
 * ...); the file is velumo.<ext> with the format's own extension, a PNG
 * 1485 by 1050 pixels in true colour. PAGE and SCLFAC set the page and the
 * scale factor before the plot starts.
 * Standard input holds the calls, one a line; coordinates are plot units
 * (reals) unless said otherwise:
 *   PEN w                 LINWID(w)
 *   CAP keyword           LNCAP(keyword)
 *   RGB r g b             SETRGB(r, g, b)
 *   LINE n x y ... x y    STRTPT at the first point, CONNPT to the others
 *   AREAF n x y ... x y   AREAF of the n points, rounded to integers
 *   CURVE n x y ... x y   CURVE in user coordinates of the axis system
 *   AXES x y w h          an axis system of w by h plot units whose lower
 *                         left corner is (x, y), user coordinates the plot
 *                         units from that corner (y up), its frame and axis
 *                         lines drawn in black (FRAME 1) without ticks or
 *                         labels; the system clips the curves
 *   PLANE                 a 3-D axis box whose floor is a plane (GRFINI),
 *                         with an axis system from -1 to 1 on it drawn
 *                         in the same way
 *   TURN degrees x y      TRFROT about (x, y)
 *   CLIP x y w h          CLPWIN
 *   NOARLN                NOARLN */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

static vel_real* readPoints(int* n, int integer, int** ix, int** iy) {
  if (scanf("%d", n) != 1 || *n < 1 || *n > 100000) return NULL;
  vel_real* v = malloc(sizeof(vel_real) * 2 * (size_t)*n);
  if (integer) {
    *ix = malloc(sizeof(int) * (size_t)*n);
    *iy = malloc(sizeof(int) * (size_t)*n);
  }
  for (int i = 0; i < *n; ++i) {
    double x, y;
    if (scanf("%lf %lf", &x, &y) != 2) exit(3);
    v[i] = (vel_real)x;
    v[*n + i] = (vel_real)y;
    if (integer) {
      (*ix)[i] = (int)(x < 0 ? x - 0.5 : x + 0.5);
      (*iy)[i] = (int)(y < 0 ? y - 0.5 : y + 0.5);
    }
  }
  return v;
}

static const char* extension(const char* format) {
  static const char* names[][2] = {{"PNG", "png"}, {"PDF", "pdf"}, {"PS", "ps"},   {"EPS", "eps"}, {"SVG", "svg"},
                                   {"CGM", "cgm"}, {"WMF", "wmf"}, {"HPGL", "hpgl"}, {"GIF", "gif"}, {"TIFF", "tif"},
                                   {"BMP", "bmp"}, {"PPM", "ppm"}};
  for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i)
    if (strcmp(format, names[i][0]) == 0) return names[i][1];
  return "out";
}

/* An axis system from a to e in x and from b to f in y: its frame and axis
   lines in black, without ticks or labels. */
static void frameOnly(vel_real a, vel_real e, vel_real b, vel_real f) {
  vel_real sx = e - a, sy = f - b;
  int one = 1, none = 0;
  vel_real black = 0;
  LABELS("NONE", "XY", 4, 2);
  TICKS(&none, "XY", 2);
  FRAME(&one);
  SETRGB(&black, &black, &black);
  GRAF(&a, &e, &a, &sx, &b, &f, &b, &sy);
}

static void endAxes(int* axes) {
  if (*axes == 2) GRFFIN();
  if (*axes != 0) ENDGRF();
  *axes = 0;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: wide_points FORMAT [PAGE=nx,ny] [SCLFAC=f]\n");
    return 2;
  }
  const char* format = argv[1];
  for (int i = 2; i < argc; ++i) {
    int nx, ny;
    double f;
    if (sscanf(argv[i], "PAGE=%d,%d", &nx, &ny) == 2) PAGE(&nx, &ny);
    if (sscanf(argv[i], "SCLFAC=%lf", &f) == 1) {
      vel_real s = (vel_real)f;
      SCLFAC(&s);
    }
  }
  char file[32];
  snprintf(file, sizeof file, "velumo.%s", extension(format));
  startWhitePage(format, file);
  ERRMOD("CHECK", "OFF", 5, 3);
  char call[16];
  int axes = 0; /* 1 an axis system, 2 one on a plane */
  while (scanf("%15s", call) == 1) {
    if (strcmp(call, "PEN") == 0) {
      int p;
      if (scanf("%d", &p) != 1) return 3;
      LINWID(&p);
    } else if (strcmp(call, "CAP") == 0) {
      char cap[16];
      if (scanf("%15s", cap) != 1) return 3;
      LNCAP(cap, (int)strlen(cap));
    } else if (strcmp(call, "RGB") == 0) {
      double r, g, b;
      if (scanf("%lf %lf %lf", &r, &g, &b) != 3) return 3;
      vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
      SETRGB(&xr, &xg, &xb);
    } else if (strcmp(call, "LINE") == 0 || strcmp(call, "AREAF") == 0 || strcmp(call, "CURVE") == 0) {
      int n, *ix = NULL, *iy = NULL;
      vel_real* v = readPoints(&n, call[0] == 'A', &ix, &iy);
      if (!v) return 3;
      if (call[0] == 'L') {
        STRTPT(&v[0], &v[n]);
        for (int i = 1; i < n; ++i) CONNPT(&v[i], &v[n + i]);
      } else if (call[0] == 'A') {
        AREAF(ix, iy, &n);
      } else {
        CURVE(v, v + n, &n);
      }
      free(v);
      free(ix);
      free(iy);
    } else if (strcmp(call, "AXES") == 0) {
      int x, y, lx, ly;
      if (scanf("%d %d %d %d", &x, &y, &lx, &ly) != 4) return 3;
      endAxes(&axes);
      AXSPOS(&x, &y);
      AXSLEN(&lx, &ly);
      frameOnly(0, (vel_real)lx, 0, (vel_real)ly);
      axes = 1;
    } else if (strcmp(call, "PLANE") == 0) {
      endAxes(&axes);
      int pos[2] = {600, 1850}, len[2] = {1700, 1700};
      AXSPOS(&pos[0], &pos[1]);
      AXSLEN(&len[0], &len[1]);
      vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
      NOGRAF();
      GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
      vel_real p[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
      GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]);
      frameOnly(-1, 1, -1, 1);
      axes = 2;
    } else if (strcmp(call, "TURN") == 0) {
      double d;
      int x, y;
      if (scanf("%lf %d %d", &d, &x, &y) != 3) return 3;
      vel_real a = (vel_real)d;
      TRFROT(&a, &x, &y);
    } else if (strcmp(call, "CLIP") == 0) {
      int x, y, lx, ly;
      if (scanf("%d %d %d %d", &x, &y, &lx, &ly) != 4) return 3;
      CLPWIN(&x, &y, &lx, &ly);
    } else if (strcmp(call, "NOARLN") == 0) {
      NOARLN();
    } else {
      fprintf(stderr, "unknown call %s\n", call);
      return 3;
    }
  }
  endAxes(&axes);
  VELFIN();
  return 0;
}
