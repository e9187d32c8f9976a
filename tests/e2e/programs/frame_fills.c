/* Fills that reach the edge of the axis system, for the test that looks for
 * the background between a fill and the axis frame. One run writes one file
 * per plot, named after the plot, in the format given.
 * Arguments: the format (PNG, PDF, PS, SVG ...), the width and height of
 * the picture in pixels for WINSIZ (0 0 for the default size) and, if
 * given, a keyword for PAGMOD (PORT: the page turned on the device).
 * Plots:
 *   conshd  CONSHD in cell mode over the whole axis range of a GRAF3 system
 *   poly    the same in polygon mode
 *   crvmat  CRVMAT with AUTRES over the whole axis range
 *   confll  CONFLL over a triangulated grid that spans the axis range
 *   shdcrv  SHDCRV between the lower and the upper end of the Y axis
 *   areaf   RLAREA of a rectangle a little larger than the axis system,
 *           clipped to it
 * Standard output per plot: "PAGE nx ny" and "PLOT name x0 y0 x1 y1": the
 * axis rectangle in plot coordinates, the frame's lines at x0, x1, y0, y1. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define NG 31

static const char* format;
static int pixelsWide, pixelsHigh;
static const char* pageMode;

static vel_real zfield(double x, double y) { return (vel_real)(sin(x) * cos(0.8 * y) + 0.1 * x); }

static void start(const char* name) {
  char file[32];
  const char* ext = strcmp(format, "PS") == 0 ? "ps" : strcmp(format, "PDF") == 0 ? "pdf" : strcmp(format, "SVG") == 0 ? "svg" : "png";
  snprintf(file, sizeof file, "%s.%s", name, ext);
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SETPAG("DA4L", 4);
  if (pageMode) PAGMOD(pageMode, (int)strlen(pageMode));
  if (pixelsWide > 0) WINSIZ(&pixelsWide, &pixelsHigh);
  SCRMOD("REVERS", 6);
  IMGFMT("RGB", 3);
  VELINI();
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  if (strcmp(name, "crvmat") == 0) {
    int nm = NG;
    AUTRES(&nm, &nm);
  }
  int pos = 500, posy = 1600, len = 1000;
  AXSPOS(&pos, &posy);
  AXSLEN(&len, &len);
  vel_real v[12] = {0, 6, 0, 1, 0, 6, 0, 1, -1.2f, 1.8f, -1.2f, 0.6f};
  GRAF3(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
}

static void finish(const char* name) {
  int px, py, lx, ly, lz;
  GETPOS(&px, &py);
  GETLEN(&lx, &ly, &lz);
  printf("PLOT %s %d %d %d %d\n", name, px, py - ly + 1, px + lx - 1, py);
  VELFIN();
}

int main(int argc, char** argv) {
  format = argc > 1 ? argv[1] : "PNG";
  pixelsWide = argc > 2 ? atoi(argv[2]) : 0;
  pixelsHigh = argc > 3 ? atoi(argv[3]) : 0;
  pageMode = argc > 4 ? argv[4] : NULL;
  static vel_real x[NG], y[NG], z[NG * NG];
  /* Levels below and above all values: every band has a colour of the scale. */
  vel_real lev[8] = {-1.5f, -0.9f, -0.5f, -0.1f, 0.3f, 0.7f, 1.1f, 2.0f};
  int n = NG, nlev = 8;
  for (int i = 0; i < NG; ++i) x[i] = y[i] = (vel_real)(6.0 * i / (NG - 1));
  for (int j = 0; j < NG; ++j)
    for (int i = 0; i < NG; ++i) z[i + NG * j] = zfield(x[i], y[j]);
  start("conshd");
  CONSHD(x, &n, y, &n, z, lev, &nlev);
  finish("conshd");

  start("poly");
  SHDMOD("POLY", "CONT", 4, 4);
  CONSHD(x, &n, y, &n, z, lev, &nlev);
  finish("poly");

  start("crvmat");
  {
    int p = 3;
    CRVMAT(z, &n, &n, &p, &p);
  }
  finish("crvmat");

  start("confll");
  {
    enum { NP = NG * NG };
    static vel_real px[NP + 3], py[NP + 3], pz[NP + 3];
    static int i1[2 * NP + 10], i2[2 * NP + 10], i3[2 * NP + 10];
    int np = 0, ntri = 0, nmax = 2 * NP + 10;
    for (int j = 0; j < NG; ++j)
      for (int i = 0; i < NG; ++i) {
        px[np] = x[i];
        py[np] = y[j];
        pz[np++] = z[i + NG * j];
      }
    TRIANG(px, py, &np, i1, i2, i3, &nmax, &ntri);
    CONFLL(px, py, pz, &np, i1, i2, i3, &ntri, lev, &nlev);
  }
  finish("confll");

  start("shdcrv");
  {
    vel_real lo[NG], hi[NG];
    int c = 120, pat = 16;
    SETCLR(&c);
    SHDPAT(&pat);
    NOARLN();
    for (int i = 0; i < NG; ++i) {
      lo[i] = 0;
      hi[i] = 6;
    }
    SHDCRV(x, lo, &n, x, hi, &n);
  }
  finish("shdcrv");

  start("areaf");
  {
    /* A rectangle a little larger than the axis system, clipped to it. */
    vel_real ax[4] = {-0.1f, 6.1f, 6.1f, -0.1f}, ay[4] = {-0.1f, -0.1f, 6.1f, 6.1f};
    int na = 4, c = 60, pat = 16;
    NOCHEK();
    SETCLR(&c);
    SHDPAT(&pat);
    NOARLN();
    RLAREA(ax, ay, &na);
  }
  finish("areaf");

  return 0;
}
