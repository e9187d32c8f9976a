/* Filled contours drawn flat, on a plane of a 3-D axis box (between GRFINI
   and GRFFIN) or through the user transformation. Arguments: the format,
   the plot (conshd: CONSHD in cell mode; poly: CONSHD in polygon mode;
   confll: CONFLL over a triangulation of the grid points) and the
   placement (flat, floor, wall, slant, turn).

   The bands take six saturated colours of their own, far apart, so that a
   picture can be held against another colour by colour. */
#include <math.h>
#include <string.h>

#include "velumo.h"

#define NG 31

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  const char *device = argv[1], *plot = argv[2], *placement = argv[3];
  const int turn = strcmp(placement, "turn") == 0;
  const int plane = !turn && strcmp(placement, "flat") != 0;
  METAFL(device, (int)strlen(device));
  if (strcmp(device, "PNG") == 0) {
    SCRMOD("REVERS", 6);
    IMGFMT("RGB", 3);
  }
  VELINI();
  int pos[2] = {700, 1700}, len[2] = {1500, 1300};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  if (plane) {
    vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
    NOGRAF();
    GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
    /* Three corners of the plane: the floor, the back wall, and a plane
       rising from the front edge of the floor to the top of the back. */
    vel_real floor[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
    vel_real wall[9] = {-1, 1, -1, 1, 1, -1, 1, 1, 1};
    vel_real slant[9] = {-1, -1, -1, 1, -1, -1, 1, 1, 1};
    vel_real* p = strcmp(placement, "floor") == 0 ? floor : strcmp(placement, "wall") == 0 ? wall : slant;
    GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]);
  }
  vel_real a = 0, e = 6, step = 1;
  NOGRAF();
  GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
  if (turn) {
    vel_real degrees = 25, one = 1, sy = 0.85f;
    int cx = 1400, cy = 1000;
    TRFROT(&degrees, &cx, &cy);
    TRFSCL(&one, &sy);
  }
  static vel_real x[NG], y[NG], z[NG * NG];
  for (int i = 0; i < NG; ++i) x[i] = y[i] = (vel_real)(6.0 * i / (NG - 1));
  for (int j = 0; j < NG; ++j)
    for (int i = 0; i < NG; ++i) z[i + NG * j] = (vel_real)(sin(x[i]) * cos(0.8 * y[j]) + 0.1 * x[i]);
  vel_real lev[6] = {-0.6f, -0.2f, 0.2f, 0.5f, 0.8f, 1.1f};
  static const float rgb[6][3] = {{1, 0, 0}, {0, 0.8f, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
  int colours[6], nl = 6, n = NG;
  for (int k = 0; k < 6; ++k) {
    vel_real r = rgb[k][0], g = rgb[k][1], b = rgb[k][2];
    colours[k] = INTRGB(&r, &g, &b);
  }
  CONCLR(colours, &nl);
  /* Band 0 (below the first level) takes no colour of its own: left out. */
  SHDMOD("UPPE", "CELL", 4, 4);
  if (strcmp(plot, "confll") == 0) {
    static vel_real px[NG * NG], py[NG * NG], pz[NG * NG];
    static int i1[2 * NG * NG + 10], i2[2 * NG * NG + 10], i3[2 * NG * NG + 10];
    int np = 0, ntri = 0, nmax = 2 * NG * NG + 10;
    for (int j = 0; j < NG; ++j)
      for (int i = 0; i < NG; ++i) {
        px[np] = x[i];
        py[np] = y[j];
        pz[np] = z[i + NG * j];
        ++np;
      }
    TRIANG(px, py, &np, i1, i2, i3, &nmax, &ntri);
    CONFLL(px, py, pz, &np, i1, i2, i3, &ntri, lev, &nl);
  } else {
    if (strcmp(plot, "poly") == 0) SHDMOD("POLY", "CONT", 4, 4);
    CONSHD(x, &n, y, &n, z, lev, &nl);
  }
  if (plane) GRFFIN();
  if (turn) TRFRES();
  ENDGRF();
  VELFIN();
  return 0;
}
