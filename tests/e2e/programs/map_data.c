/* The shipped map files through the exported names: shaded countries on a
   plain world map into PNG, coastlines and borders into PDF; "seam" and a
   central meridian: the shaded countries of a Hammer world map into
   PostScript; "dateline", a map and an output format (and a range start):
   - CYLI: WORLD from 150 to 210 degrees; CONI: WORLD from 179.9 to 180.1
     (or the start given) and 0 to 90; HAMM: WORLD from 179.9 (or the start
     given) to 180.1; HAMM-30: WORLD around -30 degrees; ORTH: WORLD on a
     north-polar disc;
   - USA, EUR: from 150 to 210 degrees Alaska filled by SHDUSA, Russia
     outlined by SHDEUR;
   - ALL, LAKE: SHDMAP with that keyword, WORLD: WORLD, on a plain world map;
   one pixel a plot unit in raster formats; then the points given on standard
   input as "lon lat" lines, converted by POS2PT, printed one "x y" line each. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static int dateline(const char* map, const char* format, const char* start) {
  int px = 285, py = 2000, lx = 2400, ly = 1900, solid = 16;
  int w = 2970, h = 2100;
  vel_real xa = (vel_real)179.9, xe = (vel_real)180.1, xs = 30, ya = -90, ye = 90, ys = 30;
  METAFL(format, (int)strlen(format));
  /* One pixel a plot unit. */
  IMGFMT("RGB", 3);
  WINSIZ(&w, &h);
  VELINI();
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  NOGRAF();
  int projected = 1;
  if (strcmp(map, "CYLI") == 0 || strcmp(map, "USA") == 0 || strcmp(map, "EUR") == 0) {
    xa = 150, xe = 210, ya = -30, ye = 90;
    projected = strcmp(map, "CYLI") == 0;
  } else if (strcmp(map, "CONI") == 0) {
    ya = 0;
  } else if (strcmp(map, "ORTH") == 0) {
    vel_real lon = 0, lat = 90;
    xa = -180, xe = 180;
    MAPPOL(&lon, &lat);
  } else if (strcmp(map, "ALL") == 0 || strcmp(map, "LAKE") == 0 || strcmp(map, "WORLD") == 0) {
    xa = -180, xe = 180, xs = 60;
    projected = 0;
  } else if (strcmp(map, "HAMM-30") == 0) {
    xa = -180, xe = 120;
    map = "HAMM";
  }
  if (start) xa = (vel_real)atof(start);
  if (projected) PROJCT(map, (int)strlen(map));
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
  if (strcmp(map, "USA") == 0) {
    int alaska = 1, n = 1;
    SHDUSA(&alaska, &solid, &solid, &n);
  } else if (strcmp(map, "EUR") == 0) {
    int russia = 23, n = 1, outline = 0;
    SHDEUR(&russia, &outline, &solid, &n);
  } else if (strcmp(map, "ALL") == 0 || strcmp(map, "LAKE") == 0) {
    SHDPAT(&solid);
    SHDMAP(map, (int)strlen(map));
  } else {
    WORLD();
  }
  double a, b;
  while (scanf("%lf %lf", &a, &b) == 2) {
    vel_real lon = (vel_real)a, lat = (vel_real)b, x, y;
    POS2PT(&lon, &lat, &x, &y);
    printf("%.3f %.3f\n", (double)x, (double)y);
  }
  ENDGRF();
  VELFIN();
  return 0;
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "shade";
  int px = 100, py = 2000, lx = 2700, ly = 1350, solid = 16;
  vel_real xa = -180, xe = 180, xs = 60, ya = -90, ye = 90, ys = 30;
  if (strcmp(mode, "dateline") == 0 && argc > 3) return dateline(argv[2], argv[3], argc > 4 ? argv[4] : NULL);
  if (strcmp(mode, "seam") == 0) {
    /* Half the range on either side of the central meridian within -180..180. */
    vel_real middle = argc > 2 ? atof(argv[2]) : 0, half = 180 - (middle < 0 ? -middle : middle);
    vel_real a = middle - half, e = middle + half;
    METAFL("PS", 2);
    VELINI();
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
    NOGRAF();
    PROJCT("HAMM", 4);
    GRAFMP(&a, &e, &a, &xs, &ya, &ye, &ya, &ys);
    SHDPAT(&solid);
    SHDMAP("ALL", 3);
    ENDGRF();
    VELFIN();
    return 0;
  }
  if (strcmp(mode, "shade") == 0) {
    METAFL("PNG", 3);
  } else {
    METAFL("PDF", 3);
  }
  VELINI();
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  NOGRAF();
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
  if (strcmp(mode, "shade") == 0) {
    SHDPAT(&solid);
    SHDMAP("ALL", 3);
  } else {
    MAP("ALL", "ALL", 3, 3);
  }
  ENDGRF();
  VELFIN();
  return 0;
}
