/* Areas along the seam and the border of maps cut open at a seam, through
   the exported names. Arguments: the format (PNG, PDF, PS or SVG), the
   projection (a PROJCT keyword), the ranges XA XE YA YE of GRAFMP and
   options: "noarln" for NOARLN, "small" for an axis system half as high,
   in which a conical map of a hemisphere and its labels stay on the page,
   "wide" for areas drawn with LINWID(9).
   The map shows the globe (conical maps a hemisphere) around the central
   meridian (XA + XE) / 2; the PNG is 1485 x 1050 pixels, RGB, the file
   plot.png, plot.pdf, plot.ps or plot.svg.
   Standard input holds the calls, one a line:
     RLAREA n lon lat ... lon lat   RLAREA of the n points in blue;
     GREEN n lon lat ... lon lat    the same in green;
     AREAF n lon lat ... lon lat    AREAF in blue of the n points converted
                                    by POS2PT and rounded;
     LAND keyword                   SHDMAP(keyword) in green (ALL, ANTA ...);
     PATTERN k                      SHDPAT(k), 16 at the start;
     AT lon lat                     prints "AT x y", POS2PT of the place.
   Blue is (51, 102, 230), green (26, 153, 26); outlines take the colour of
   their area. Prints "PAGE nx ny" and "AXIS x y nx ny", the lower left
   corner and the size of the axis system, first. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

/* Reads n and the n points of a call; 0 when the line is malformed. */
static int points(vel_real** lon, vel_real** lat) {
  int n = 0;
  if (scanf("%d", &n) != 1 || n < 1 || n > 100000) return 0;
  *lon = malloc(sizeof(vel_real) * (size_t)n);
  *lat = malloc(sizeof(vel_real) * (size_t)n);
  if (!*lon || !*lat) return 0;
  for (int i = 0; i < n; ++i) {
    double a, b;
    if (scanf("%lf %lf", &a, &b) != 2) return 0;
    (*lon)[i] = (vel_real)a;
    (*lat)[i] = (vel_real)b;
  }
  return n;
}

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: seam_areas FORMAT PROJECTION XA XE YA YE [noarln] [small]\n");
    return 2;
  }
  const char *format = argv[1], *projection = argv[2];
  char file[16];
  snprintf(file, sizeof file, "plot.%s", strcmp(format, "PNG") == 0 ? "png" : strcmp(format, "PDF") == 0 ? "pdf"
                                         : strcmp(format, "SVG") == 0 ? "svg" : "ps");
  startWhitePage(format, file);
  int nx = 0, ny = 0;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  int px = 100, py = 1950, lx = 2700, ly = 1350, solid = 16, outlines = 1, wide = 0;
  for (int i = 7; i < argc; ++i) {
    if (strcmp(argv[i], "noarln") == 0) outlines = 0;
    if (strcmp(argv[i], "wide") == 0) wide = 9;
    if (strcmp(argv[i], "small") == 0) px = 785, py = 1450, lx = 1400, ly = 700;
  }
  vel_real xa = (vel_real)atof(argv[3]), xe = (vel_real)atof(argv[4]), xs = 60;
  vel_real ya = (vel_real)atof(argv[5]), ye = (vel_real)atof(argv[6]), ys = 30;
  vel_real blue[3] = {0.2f, 0.4f, 0.9f}, green[3] = {0.1f, 0.6f, 0.1f};
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  printf("AXIS %d %d %d %d\n", px, py, lx, ly);
  PROJCT(projection, (int)strlen(projection));
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
  if (!outlines) NOARLN();
  if (wide) LINWID(&wide);
  SHDPAT(&solid);
  char call[16];
  while (scanf("%15s", call) == 1) {
    vel_real *lon = NULL, *lat = NULL;
    if (strcmp(call, "RLAREA") == 0 || strcmp(call, "GREEN") == 0 || strcmp(call, "AREAF") == 0) {
      int n = points(&lon, &lat);
      if (n == 0) return 3;
      vel_real* rgb = call[0] == 'G' ? green : blue;
      SETRGB(&rgb[0], &rgb[1], &rgb[2]);
      if (call[0] != 'A') {
        RLAREA(lon, lat, &n);
      } else {
        int* ix = malloc(sizeof(int) * (size_t)n);
        int* iy = malloc(sizeof(int) * (size_t)n);
        if (!ix || !iy) return 3;
        for (int i = 0; i < n; ++i) {
          vel_real x, y;
          POS2PT(&lon[i], &lat[i], &x, &y);
          ix[i] = (int)(x + 0.5f);
          iy[i] = (int)(y + 0.5f);
        }
        AREAF(ix, iy, &n);
        free(ix);
        free(iy);
      }
    } else if (strcmp(call, "LAND") == 0) {
      char region[8];
      if (scanf("%7s", region) != 1) return 3;
      SETRGB(&green[0], &green[1], &green[2]);
      SHDMAP(region, (int)strlen(region));
    } else if (strcmp(call, "PATTERN") == 0) {
      int k = 0;
      if (scanf("%d", &k) != 1) return 3;
      SHDPAT(&k);
    } else if (strcmp(call, "AT") == 0) {
      double a, b;
      if (scanf("%lf %lf", &a, &b) != 2) return 3;
      vel_real x, y, lo = (vel_real)a, la = (vel_real)b;
      POS2PT(&lo, &la, &x, &y);
      printf("AT %.3f %.3f\n", (double)x, (double)y);
    } else {
      return 3;
    }
    free(lon);
    free(lat);
  }
  ENDGRF();
  VELFIN();
  return 0;
}
