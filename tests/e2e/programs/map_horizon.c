/* Lines, areas, text and marks at the horizon and the date line of maps,
   through the exported names. The first argument is the format, the second
   the case:
     enter         a line on an orthographic globe that comes in over the
                   horizon in small steps, after a line elsewhere;
     rim [LAT]     a south-polar disc in a pixel for every plot unit, with
                   the parallel LAT;
     track PROJ    a track across the date line on a world map (HAMM, or
                   ORTH centred at 180 E, 30 N);
     seam          RLAREA from 170 E to 170 W on a Hammer world map;
     horizon       RLAREA from 100 W to 100 E on an orthographic globe;
     far           RLAREA wholly on the far side of a Lambert disc;
     text          text and marks on either side of an orthographic globe
                   centred at 20 E, 30 N.
   Each prints "PAGE nx ny" and "AT name x y" for the plot points the test
   looks at. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void at(const char* name, vel_real lon, vel_real lat) {
  vel_real x = 0, y = 0;
  POS2PT(&lon, &lat, &x, &y);
  printf("AT %s %.2f %.2f\n", name, (double)x, (double)y);
}

/* A world map 1400 units high with its lower left corner at (800, 1800):
   round azimuthal maps fill the circle of radius 700 around (1500, 1100);
   Hammer maps are twice as wide, from x = 100. */
static void open_map(const char* projection, vel_real lon, vel_real lat, vel_real ya, vel_real ye) {
  const int hammer = strcmp(projection, "HAMM") == 0;
  int px = hammer ? 100 : 800, py = 1800, lx = hammer ? 2800 : 1400, ly = 1400;
  vel_real xa = -180, xe = 180, xs = 60, ys = 30;
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  NOGRAF();
  PROJCT(projection, (int)strlen(projection));
  MAPPOL(&lon, &lat);
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
}

static void map_curve(vel_real* x, vel_real* y, int n) { CURVMP(x, y, &n); }

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const char* format = argv[1];
  const char* what = argv[2];
  METAFL(format, (int)strlen(format));
  if (strcmp(what, "rim") == 0) {
    int w = 2969, h = 2099;  /* a pixel for every plot unit */
    WINSIZ(&w, &h);
  }
  VELINI();
  int nx = 0, ny = 0;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  if (strcmp(what, "enter") == 0) {
    open_map("ORTH", 0, 0, -90, 90);
    vel_real x1[2] = {-40, 0}, y1[2] = {0, 40};
    map_curve(x1, y1, 2);
    /* Along the equator from beyond the horizon to 60 E in steps of 0.01
       degrees: the step over the edge of the clipping circle is shorter than
       a tenth of a plot unit on every device. */
    static vel_real x2[4001], y2[4001];
    for (int i = 0; i <= 4000; ++i) {
      x2[i] = (vel_real)(100 - 0.01 * i);
      y2[i] = 0;
    }
    map_curve(x2, y2, 4001);
    at("line", -20, 20);
    at("line", 70, 0);
    at("pen", 0, 40);
    at("rim", 88, 0);
  } else if (strcmp(what, "rim") == 0) {
    /* A south-polar disc, with a parallel when a latitude is given. */
    open_map("ORTH", 0, -90, -90, 90);
    if (argc > 3) {
      static vel_real x[361], y[361];
      for (int i = 0; i <= 360; ++i) {
        x[i] = (vel_real)(i - 180);
        y[i] = (vel_real)atof(argv[3]);
      }
      map_curve(x, y, 361);
    }
  } else if (strcmp(what, "track") == 0) {
    const char* projection = argc > 3 ? argv[3] : "HAMM";
    const int globe = strcmp(projection, "ORTH") == 0;
    open_map(projection, 180, 30, -90, 90);
    vel_real x[4] = {170, 179.6f, -178.4f, -170}, y[4] = {35, 36, 36.2f, 37};
    map_curve(x, y, 4);
    at("line", 174.8f, 35.5f);
    at("line", -174.2f, 36.6f);
    if (globe) at("line", -179.4f, 36.1f);
    at("away", globe ? 120 : 90, 36.1f);
    at("away", globe ? -120 : -90, 36.1f);
    if (!globe) at("away", 0, 36.1f);
  } else {
    int solid = 16;
    if (strcmp(what, "seam") == 0) {
      open_map("HAMM", 0, 0, -90, 90);
    } else if (strcmp(what, "horizon") == 0) {
      open_map("ORTH", 0, 0, -90, 90);
    } else if (strcmp(what, "far") == 0) {
      open_map("LAMB", 0, 0, -90, 90);
    } else {
      open_map("ORTH", 20, 30, -90, 90);
    }
    if (strcmp(what, "text") == 0) {
      /* Melbourne lies on the far side, Rome on the near one. */
      vel_real places[2][2] = {{145, -37.8f}, {12.5f, 41.9f}};
      for (int i = 0; i < 2; ++i) {
        vel_real lon = places[i][0], lat = places[i][1], lon2 = lon + 10, lat2 = lat - 15, v = 20, a = 45;
        vel_real lat3 = lat - 30, lat4 = lat - 45, number = 12.5;
        int sym = 3, ivec = 1421, nw = 8, ndig = 1;
        RLMESS("Melbourne", &lon, &lat, 9);
        RLSYMB(&sym, &lon, &lat2);
        RLNUMB(&number, &ndig, &lon, &lat3);
        RLVEC(&lon, &lat4, &lon2, &lat4, &ivec);
        RLWIND(&v, &lon2, &lat2, &nw, &a);
        vel_real xs[1] = {lon2}, ys[1] = {lat3};
        int inc = -1;
        INCMRK(&inc);
        map_curve(xs, ys, 1);
        at(i == 0 ? "far" : "near", lon, lat);
      }
    } else {
      vel_real seam[2][4] = {{170, -170, -170, 170}, {-20, -20, 20, 20}};
      vel_real far[2][4] = {{120, 160, 160, 120}, {-20, -20, 20, 20}};
      /* The band along its parallels every 10 degrees. */
      vel_real band[2][42];
      for (int i = 0; i <= 20; ++i) {
        band[0][i] = band[0][41 - i] = (vel_real)(-100 + 10 * i);
        band[1][i] = -30;
        band[1][41 - i] = 30;
      }
      const int isSeam = strcmp(what, "seam") == 0, isBand = strcmp(what, "horizon") == 0;
      int n = isBand ? 42 : 4;
      COLOR("RED", 3);
      SHDPAT(&solid);
      RLAREA(isSeam ? seam[0] : isBand ? band[0] : far[0], isSeam ? seam[1] : isBand ? band[1] : far[1], &n);
      if (isSeam) {
        at("in", 175, 0);
        at("in", -175, 0);
        at("in", 175, 15);
        at("out", 0, 0);
        at("out", 90, 0);
        at("out", -120, 10);
      } else if (isBand) {
        at("in", 0, 0);
        at("in", 60, 20);
        at("in", -80, -25);
        at("in", 75, 0);
        at("out", 0, 50);
        at("out", 30, -45);
      } else {
        at("out", 0, 0);
        at("out", 80, 0);
      }
    }
  }
  ENDGRF();
  VELFIN();
  return 0;
}
