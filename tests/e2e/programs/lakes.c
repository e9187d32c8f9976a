/* Lakes on shaded maps over what the program drew beneath. Arguments: the
   output format, the map, the shading and the sea:
   - map: WORLD (a plain world map), AFRICA, AMERICA, CANADA or ASIA (plain
     maps of the lakes of east Africa, the Great Lakes, Canada's north west,
     Siberia), or a projection of the world: HAMM (from 120 degrees west to
     180, around 30 degrees east), SEAM (a Hammer map around 73 degrees west, cut open at 107 degrees east
     through Lake Baikal), ORTH (a globe seen from above Lake Victoria), CONI
     (the northern hemisphere), LAMB (a disc of 29 degrees around the Great
     Lakes, whose edge crosses Great Bear Lake), MERC (Europe from 10 degrees
     west to 30 east and from 35 to 65 degrees north on Mercator's
     projection, in the default axis system, which shows it from 24.5 west
     to 44.8 east: the window's upper edge cuts Russia and the bridges of
     its lakes);
   - shading: a SHDMAP keyword (ALL, AFRI, EURA, NORT, LAKE ...), AFR, EUR
     or USA for SHDAFR (Uganda, Kenya, Tanzania), SHDEUR (Russia, Finland)
     and SHDUSA (Michigan, Wisconsin, Ohio), or WORLD for the outlines alone;
     a pattern number may follow after a colon (ALL:17), else the solid one;
   - sea: SEA to fill the page blue before the map is shaded (after SCRMOD
     REVERS the page is white), PAGE to leave it white, or TURN for the blue
     page and the map turned by 180 degrees about the middle of its axis
     rectangle through the user transformation;
   - a fifth argument "noarln" switches the outlines off (NOARLN).
   Land is green, outlines too. The program prints the axis rectangle as
   "AXIS" and its lower left corner and size, then the points given on
   standard input as "lon lat" lines, converted by POS2PT, one "x y" line
   each.
   Raster formats have one pixel a plot unit. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void shade(const char* how) {
  char name[16] = "";
  int pattern = 16, green = 3, n = 3;
  const char* colon = strchr(how, ':');
  size_t len = colon ? (size_t)(colon - how) : strlen(how);
  if (len >= sizeof name) len = sizeof name - 1;
  memcpy(name, how, len);
  if (colon) pattern = atoi(colon + 1);
  int patterns[3] = {pattern, pattern, pattern}, colours[3] = {green, green, green};
  SETCLR(&green);
  SHDPAT(&pattern);
  if (strcmp(name, "AFR") == 0) {
    int countries[3] = {48, 24, 45}; /* Uganda, Kenya, Tanzania */
    SHDAFR(countries, patterns, colours, &n);
  } else if (strcmp(name, "EUR") == 0) {
    int countries[2] = {23, 8}; /* Russia, Finland */
    n = 2;
    SHDEUR(countries, patterns, colours, &n);
  } else if (strcmp(name, "USA") == 0) {
    int states[3] = {22, 50, 35}; /* Michigan, Wisconsin, Ohio */
    SHDUSA(states, patterns, colours, &n);
  } else if (strcmp(name, "WORLD") == 0) {
    WORLD();
  } else {
    SHDMAP(name, (int)strlen(name));
  }
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: lakes FORMAT MAP SHADING SEA|PAGE|TURN\n");
    return 2;
  }
  const char *format = argv[1], *map = argv[2], *sea = argv[4];
  int w = 2970, h = 2100, px = 100, py = 2000, lx = 2700, ly = 1350;
  int blue = 1;
  vel_real xa = -180, xe = 180, xs = 60, ya = -90, ye = 90, ys = 30;
  METAFL(format, (int)strlen(format));
  IMGFMT("RGB", 3);
  WINSIZ(&w, &h);
  SCRMOD("REVERS", 6);
  VELINI();
  int green = 3;
  vel_real r0 = 0.2f, g0 = 0.4f, b0 = 0.9f, r1 = 0.1f, g1 = 0.6f, b1 = 0.1f;
  SETIND(&blue, &r0, &g0, &b0);
  SETIND(&green, &r1, &g1, &b1);
  if (strcmp(sea, "SEA") == 0 || strcmp(sea, "TURN") == 0) {
    int x0 = 0, y0 = 0, ww = 2970, hh = 2100;
    RECFLL(&x0, &y0, &ww, &hh, &blue);
  }
  NOGRAF();
  int projected = 1;
  if (strcmp(map, "WORLD") == 0) {
    projected = 0;
  } else if (strcmp(map, "AFRICA") == 0) {
    xa = 26, xe = 40, xs = 2, ya = -17, ye = 3, ys = 2, px = 800, lx = 1400, ly = 2000, py = 2050;
    projected = 0;
  } else if (strcmp(map, "AMERICA") == 0) {
    xa = -93, xe = -75, xs = 3, ya = 40, ye = 50, ys = 2, lx = 2700, ly = 1500;
    projected = 0;
  } else if (strcmp(map, "CANADA") == 0) {
    xa = -125, xe = -90, xs = 5, ya = 48, ye = 68, ys = 4, lx = 2700, ly = 1540, py = 1900;
    projected = 0;
  } else if (strcmp(map, "ASIA") == 0) {
    xa = 25, xe = 115, xs = 10, ya = 45, ye = 75, ys = 5, lx = 2700, ly = 900, py = 1500;
    projected = 0;
  } else if (strcmp(map, "HAMM") == 0) {
    xa = -120, xe = 180;
  } else if (strcmp(map, "SEAM") == 0) {
    xa = -180, xe = 34;
    map = "HAMM";
  } else if (strcmp(map, "ORTH") == 0) {
    vel_real lon = 33, lat = -1;
    MAPPOL(&lon, &lat);
    px = 785, lx = 1400, ly = 1400, py = 1750;
  } else if (strcmp(map, "CONI") == 0) {
    ya = 0;
  } else if (strcmp(map, "LAMB") == 0) {
    vel_real lon = -85, lat = 45, radius = 29;
    MAPPOL(&lon, &lat);
    MAPSPH(&radius);
    px = 785, lx = 1400, ly = 1400, py = 1750;
  }
  if (strcmp(map, "MERC") == 0) {
    xa = -10, xe = 30, xs = 10, ya = 35, ye = 65, ys = 10;
    int lz = 0;
    GETPOS(&px, &py);
    GETLEN(&lx, &ly, &lz);
  } else {
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
  }
  if (strcmp(sea, "TURN") == 0) {
    /* Everything turned about the middle of the axis rectangle, where it
       stays within the clipping window. */
    vel_real angle = 180;
    int cx = px + lx / 2, cy = py - ly / 2;
    TRFROT(&angle, &cx, &cy);
  }
  if (projected) PROJCT(map, (int)strlen(map));
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
  if (argc > 5 && strcmp(argv[5], "noarln") == 0) NOARLN();
  shade(argv[3]);
  printf("AXIS %d %d %d %d\n", px, py, lx, ly);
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
