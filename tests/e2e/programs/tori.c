/* Two interlocking tori of flat-shaded triangles in one 3-D axis system.

   tori FORMAT CALLS [mesh]

   CALLS 1 draws both tori with one SURTRI call, 2 with one call per torus;
   "mesh" outlines the triangles. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define S(s) s, (int)strlen(s)
#define NU 24
#define NV 12
#define NP (NU * NV)
#define NT (2 * NU * NV)

static vel_real x[2 * NP], y[2 * NP], z[2 * NP];
static int i1[2 * NT], i2[2 * NT], i3[2 * NT];

/* Torus k: ring radius 0.5, tube 0.16; the first lies in the x-y plane
   round the origin, the second in the x-z plane round (0.5, 0, 0). */
static void torus(int k) {
  int i, j;
  for (i = 0; i < NU; ++i)
    for (j = 0; j < NV; ++j) {
      double u = 2 * 3.14159265358979 * i / NU, v = 2 * 3.14159265358979 * j / NV;
      double a = (0.5 + 0.16 * cos(v)) * cos(u), b = (0.5 + 0.16 * cos(v)) * sin(u), c = 0.16 * sin(v);
      int p = k * NP + i * NV + j;
      if (k == 0) {
        x[p] = (vel_real)a, y[p] = (vel_real)b, z[p] = (vel_real)c;
      } else {
        x[p] = (vel_real)(0.5 + a), y[p] = (vel_real)c, z[p] = (vel_real)b;
      }
    }
  for (i = 0; i < NU; ++i)
    for (j = 0; j < NV; ++j) {
      int p00 = k * NP + i * NV + j, p10 = k * NP + ((i + 1) % NU) * NV + j;
      int p01 = k * NP + i * NV + (j + 1) % NV, p11 = k * NP + ((i + 1) % NU) * NV + (j + 1) % NV;
      int t = k * NT + 2 * (i * NV + j);
      i1[t] = p00 + 1, i2[t] = p10 + 1, i3[t] = p11 + 1;
      i1[t + 1] = p00 + 1, i2[t + 1] = p11 + 1, i3[t + 1] = p01 + 1;
    }
}

int main(int argc, char** argv) {
  int w = 594, h = 420, n = 2 * NP, nt = NT, all = 2 * NT;
  vel_real s[12] = {-0.8f, 1.3f, -0.8f, 0.5f, -1, 1, -1, 0.5f, -0.8f, 0.8f, -0.8f, 0.4f};
  vel_real e[3] = {2.5f, -3.5f, 2.5f};
  if (argc < 3) return 2;
  torus(0);
  torus(1);
  METAFL(S(argv[1]));
  FILMOD(S("DELE"));
  SCRMOD(S("REVERS"));
  IMGFMT(S("RGB"));
  WINSIZ(&w, &h);
  VELINI();
  VIEW3D(&e[0], &e[1], &e[2], S("ABS"));
  NOGRAF();
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  SURMSH(S(argc > 3 && strcmp(argv[3], "mesh") == 0 ? "ON" : "OFF"));
  if (strcmp(argv[2], "1") == 0) {
    SURTRI(x, y, z, &n, i1, i2, i3, &all);
  } else {
    SURTRI(x, y, z, &n, i1, i2, i3, &nt);
    SURTRI(x, y, z, &n, i1 + NT, i2 + NT, i3 + NT, &nt);
  }
  ENDGRF();
  VELFIN();
  return 0;
}
