/* A 3 x 3 grid of BARS3D blocks in a box whose user and absolute
   coordinates agree, seen from a viewpoint given in absolute coordinates.

   bars3d_views FORMAT EX EY EZ WAY

   WAY: "up", bars from 0 to h; "down", from 0 to -h; "under", from -h to
   0 (the same blocks as "down"). Prints "eye X Y Z", and per bar
   "bar R G B" followed by the plot coordinates of its eight corners (REL3PT),
   corner c at x = lo or hi by bit 0 of c, y by bit 1 and z by bit 2. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define S(s) s, (int)strlen(s)

static const int rgb[9][3] = {{230, 25, 25}, {25, 160, 25},  {25, 25, 230},  {230, 150, 0}, {180, 0, 180},
                              {0, 170, 170}, {120, 60, 0},   {250, 120, 170}, {150, 200, 0}};

int main(int argc, char** argv) {
  int w = 594, h = 420, i;
  vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
  vel_real two = 2, e[3];
  vel_real x[9], y[9], z1[9], z2[9], wx[9], wy[9];
  int c[9], n = 9;
  const vel_real heights[9] = {0.3f, 0.8f, 0.5f, 0.6f, 0.2f, 0.9f, 0.4f, 0.7f, 0.35f};
  if (argc < 6) return 2;
  for (i = 0; i < 3; ++i) e[i] = (vel_real)atof(argv[2 + i]);
  METAFL(S(argv[1]));
  FILMOD(S("DELE"));
  SCRMOD(S("REVERS"));
  IMGFMT(S("RGB"));
  WINSIZ(&w, &h);
  VELINI();
  AXIS3D(&two, &two, &two);
  VIEW3D(&e[0], &e[1], &e[2], S("ABS"));
  NOGRAF();
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  for (i = 0; i < 9; ++i) {
    vel_real r = rgb[i][0] / 255.0f, g = rgb[i][1] / 255.0f, b = rgb[i][2] / 255.0f;
    x[i] = (vel_real)(-0.6 + 0.6 * (i % 3));
    y[i] = (vel_real)(-0.6 + 0.6 * (i / 3));
    wx[i] = 0.36f;
    wy[i] = 0.3f;
    z1[i] = 0;
    z2[i] = strcmp(argv[5], "up") == 0 ? heights[i] : -heights[i];
    if (strcmp(argv[5], "under") == 0) {
      z1[i] = z2[i];
      z2[i] = 0;
    }
    c[i] = INTRGB(&r, &g, &b);
  }
  BARS3D(x, y, z1, z2, wx, wy, c, &n);
  printf("eye %g %g %g\n", (double)e[0], (double)e[1], (double)e[2]);
  for (i = 0; i < 9; ++i) {
    int k;
    printf("bar %d %d %d\n", rgb[i][0], rgb[i][1], rgb[i][2]);
    for (k = 0; k < 8; ++k) {
      vel_real px = x[i] + ((k & 1) ? wx[i] : -wx[i]) / 2, py = y[i] + ((k & 2) ? wy[i] : -wy[i]) / 2;
      vel_real pz = (k & 4) ? (z1[i] > z2[i] ? z1[i] : z2[i]) : (z1[i] < z2[i] ? z1[i] : z2[i]);
      vel_real u, v;
      REL3PT(&px, &py, &pz, &u, &v);
      printf("corner %.3f %.3f %.4f %.4f %.4f\n", (double)u, (double)v, (double)px, (double)py, (double)pz);
    }
  }
  ENDGRF();
  VELFIN();
  return 0;
}
