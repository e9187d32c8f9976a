/* Colour axis systems through the exported names. Arguments:
   "bar" GRAF3 on PostScript with its colour bar and a named z axis;
   "nobar" the same after NOBAR; "nograf" after NOGRAF;
   "log" a logarithmic bar -1.3..2.2 with EXPZLB("BOTH");
   "matrix PNG" or "matrix PDF" CRVMAT of sin x cos y over [-3, 3]^2.
   Standard output: the page size, the axis position and lengths, the
   colour-table entries of the range, and for "matrix" probe points with the
   colour COLRAY gives their bilinear value. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#define NM 7

static void print_geometry(void) {
  int nx, ny, nz;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  GETPOS(&nx, &ny);
  printf("POS %d %d\n", nx, ny);
  GETLEN(&nx, &ny, &nz);
  printf("LEN %d %d %d\n", nx, ny, nz);
  for (int k = 0; k < 256; ++k) {
    vel_real r, g, b;
    GETIND(&k, &r, &g, &b);
    printf("RGB %d %d %d %d\n", k, (int)lround(r * 255), (int)lround(g * 255), (int)lround(b * 255));
  }
}

static void colour_system(double za, double ze, double zo, double zs) {
  vel_real v[12] = {0, 10, 0, 2, 0, 10, 0, 2, (vel_real)za, (vel_real)ze, (vel_real)zo, (vel_real)zs};
  GRAF3(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "bar";
  if (strcmp(mode, "matrix") == 0) {
    const char* format = argc > 2 ? argv[2] : "PNG";
    METAFL(format, (int)strlen(format));
    VELINI();
    print_geometry();
    int nm = NM;
    AUTRES(&nm, &nm);
    vel_real v[12] = {-3, 3, -3, 1, -3, 3, -3, 1, -1, 1, -1, 0.5f};
    GRAF3(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]);
    static vel_real z[NM * NM];
    for (int j = 0; j < NM; ++j)
      for (int i = 0; i < NM; ++i) z[i + NM * j] = (vel_real)(sin(-3 + 6.0 * i / (NM - 1)) * cos(-3 + 6.0 * j / (NM - 1)));
    int n = NM, p = 4;
    CRVMAT(z, &n, &n, &p, &p);
    /* Probes at interpolated points between the grid points, where one
       rectangle is centred: the bilinear value there and its colour. */
    const double probes[][2] = {{-2.25, -1.75}, {0.5, 0.75}, {1.75, -0.5}, {-0.25, 2.25}, {2.5, 1.25}};
    for (int k = 0; k < 5; ++k) {
      const double x = probes[k][0], y = probes[k][1], h = 6.0 / (NM - 1);
      const int i = (int)floor((x + 3) / h), j = (int)floor((y + 3) / h);
      const double s = (x + 3) / h - i, r = (y + 3) / h - j;
      const double zv = (1 - s) * (1 - r) * z[i + NM * j] + (1 - s) * r * z[i + NM * (j + 1)] +
                        s * (1 - r) * z[i + 1 + NM * j] + s * r * z[i + 1 + NM * (j + 1)];
      vel_real zr = (vel_real)zv;
      int c, one = 1;
      COLRAY(&zr, &c, &one);
      vel_real xr = (vel_real)x, yr = (vel_real)y;
      printf("PROBE %d %d %d\n", NXPOSN(&xr), NYPOSN(&yr), c);
    }
    ENDGRF();
    VELFIN();
    return 0;
  }
  METAFL("PS", 2);
  VELINI();
  print_geometry();
  NAME("Colour", "Z", 6, 1);
  if (strcmp(mode, "nobar") == 0) NOBAR();
  if (strcmp(mode, "nograf") == 0) NOGRAF();
  if (strcmp(mode, "log") == 0) {
    AXSSCL("LOG", "Z", 3, 1);
    EXPZLB("BOTH", 4);
    colour_system(-1.3, 2.2, -1.3, 1);
  } else {
    colour_system(0, 254, 0, 50);
  }
  ENDGRF();
  VELFIN();
  return 0;
}
