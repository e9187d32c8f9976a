/* Filled areas, boxes and triangles through the exported names. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "limits";
  if (strcmp(mode, "limits") == 0) {
    /* RESALL between plots; AREAF with more points than the Fortran-77
       libraries take. */
    int n = 25001, i, colour = 0, first = 0;
    int* x = malloc(sizeof(int) * (size_t)n);
    int* y = malloc(sizeof(int) * (size_t)n);
    for (i = 0; i < n; ++i) {
      x[i] = 100 + i % 1000;
      y[i] = 100 + (i / 1000) * 10;
    }
    RESALL();
    METAFL("GKSM", 4);
    VELINI();
    GETCLR(&first);
    AREAF(x, y, &n);
    n = 1;
    AREAF(x, y, &n);
    VELFIN();
    RESALL();
    GETCLR(&colour);
    printf("colour %s\n", colour == first ? "restored" : "differs");
    free(x);
    free(y);
    return 0;
  }
  if (strcmp(mode, "shapes") == 0) {
    /* A hatched square, a solid triangle and a rounded rectangle in red, on
       a page filled light grey, with a border and a header. */
    int sx[4] = {300, 900, 900, 300}, sy[4] = {300, 300, 900, 900}, four = 4, pattern = 16, hatch = 5;
    int grey = 0, red = 0, rx = 1300, ry = 300, rw = 800, rh = 500, round = 9;
    vel_real tx[3] = {300, 900, 300}, ty[3] = {1200, 1200, 1800}, r = 1, g = 0, b = 0, l = 0.8f;
    int pos = 1, dir = 0;
    const char* device = argc > 2 ? argv[2] : "PS";
    METAFL(device, (int)strlen(device));
    VELINI();
    grey = INTRGB(&l, &l, &l);
    PAGFLL(&grey);
    PAGERA();
    SHDPAT(&hatch);
    AREAF(sx, sy, &four);
    SHDPAT(&pattern);
    SETRGB(&r, &g, &b);
    GETCLR(&red);
    TRIFLL(tx, ty);
    RNDREC(&rx, &ry, &rw, &rh, &round);
    PAGHDR("areas", "", &pos, &dir, 5, 0);
    VELFIN();
    return 0;
  }
  return 1;
}
