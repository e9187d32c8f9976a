/* Rings of RLAREA that enclose no area, on a map of every projection that
   PROJCT knows, through the exported names. Arguments: MODE [noarln].
   MODE "rings" draws on every map the rings of one point given two to four
   times, or twice around a point that is not a number, at four places away
   from the map's edges, and rings of one point among points that are not
   numbers, or given once; "all" adds rings of one point among infinite
   values, on the seam, at a pole and of two points; "curves" draws instead
   of the rings the map line from each of the four places to itself (CURVMP
   of the place twice); "none" draws the maps alone. Every map also gets a
   small square ring, and the maps are filled solid (SHDPAT(16)) in blue,
   with outlines unless "noarln". Writes plot.pdf, a landscape page of 23
   maps, and prints "PROJCT keyword" before each map. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static const vel_real kCell = 480;

/* The application's projection: the map's degrees spread over the axis
   system, from its lower left corner. */
static void spread(vel_real* x, vel_real* y) {
  *x = (*x + 180) * (kCell - 160) / 360;
  *y = (*y + 90) * (kCell - 240) / 180;
}

static void ring(int n, const double* lon, const double* lat) {
  vel_real x[8], y[8];
  for (int i = 0; i < n; ++i) x[i] = (vel_real)lon[i], y[i] = (vel_real)lat[i];
  RLAREA(x, y, &n);
}

int main(int argc, char** argv) {
  static const char* const projections[] = {"CYLI", "MERC", "EXAC", "CORR", "UTM",  "OBLI", "EQUA", "MOLL",
                                            "AITO", "HAMM", "WINK", "SANS", "ELLI", "CONF", "ALBE", "POLY",
                                            "CONI", "GNOM", "ORTH", "STER", "AZIM", "LAMB", "MYPR"};
  const char* mode = argc > 1 ? argv[1] : "";
  const int rings = strcmp(mode, "rings") == 0 || strcmp(mode, "all") == 0, all = strcmp(mode, "all") == 0;
  const int curves = strcmp(mode, "curves") == 0;
  if (!rings && !curves && strcmp(mode, "none") != 0) {
    fprintf(stderr, "usage: point_rings rings|all|curves|none [noarln]\n");
    return 2;
  }
  METAFL("PDF", 3);
  SETFIL("plot.pdf", 8);
  FILMOD("DELE", 4);
  VELINI();
  SETCBK((vel_routine)spread, "MYPR", 4);
  int solid = 16, small = 14;
  vel_real blue[3] = {0.2f, 0.4f, 0.9f};
  const double nan = NAN, inf = INFINITY;
  for (int k = 0; k < 23; ++k) {
    const char* p = projections[k];
    printf("PROJCT %s\n", p);
    fflush(stdout);
    int px = 100 + (int)kCell * (k % 6), py = 420 + 490 * (k / 6), lx = (int)kCell - 160, ly = (int)kCell - 240;
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
    HEIGHT(&small);
    PROJCT(p, (int)strlen(p));
    /* Mercator's and the conical maps show the north, where they have a
       finite extent; the pseudo-cylindrical, azimuthal and the
       application's maps show the globe. */
    const int globe = (k >= 7 && k <= 12) || k >= 17;
    vel_real xa = -180, xe = 180, xs = 90, ya = globe ? -90 : 0, ye = globe ? 90 : 80, ys = globe ? 45 : 20;
    GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
    if (argc > 2 && strcmp(argv[2], "noarln") == 0) NOARLN();
    SHDPAT(&solid);
    SETRGB(&blue[0], &blue[1], &blue[2]);
    const double sx[] = {30, 40, 40, 30}, sy[] = {40, 40, 50, 50};
    ring(4, sx, sy);
    /* Four places well inside every map, and rings of each given again and
       again: the dot of the pen where the outline is drawn. */
    const double lon[] = {10, -20, 30, -10}, lat[] = {20, 30, 10, 40};
    for (int i = 0; i < 4; ++i) {
      const double a = lon[i], b = lat[i];
      if (curves) {
        vel_real x[2] = {(vel_real)a, (vel_real)a}, y[2] = {(vel_real)b, (vel_real)b};
        int two = 2;
        CURVMP(x, y, &two);
      }
      if (!rings) continue;
      const double xs4[] = {a, a, a, a}, ys4[] = {b, b, b, b};
      if (i < 3) {
        ring(i + 2, xs4, ys4);
      } else {
        const double xn[] = {a, nan, a}, yn[] = {b, 0, b};
        ring(3, xn, yn);
      }
    }
    if (rings) {
      /* One point with a place is no ring (nor is one point alone). */
      const double x1[] = {10, nan}, y1[] = {20, 0}, x2[] = {nan, 10, 0, nan}, y2[] = {0, 20, nan, nan};
      ring(1, x1, y1);
      ring(2, x1, y1);
      ring(4, x2, y2);
    }
    if (all) {
      /* Among infinite values, on the seam of the map and at a pole, and
         rings of two points, one of them across the seam. */
      const double x3[] = {inf, 10, -inf}, y3[] = {20, 20, 20}, x4[] = {10, 10}, y4[] = {20, inf};
      const double x5[] = {180, 180, 180}, y5[] = {20, 20, 20}, x6[] = {-180, 180}, y6[] = {20, 20};
      const double x7[] = {0, 90, 0}, y7[] = {90, 90, 90}, x8[] = {10, 30}, y8[] = {20, 40};
      ring(3, x3, y3);
      ring(2, x4, y4);
      ring(3, x5, y5);
      ring(2, x6, y6);
      ring(3, x7, y7);
      ring(2, x8, y8);
    }
    ENDGRF();
  }
  VELFIN();
  return 0;
}
