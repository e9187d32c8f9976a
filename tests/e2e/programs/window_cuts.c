/* Strokes and solid bands that a window which is neither a box nor square to
 * them cuts, on a white page.
 *
 *   window_cuts FORMAT PAGE
 *
 * FORMAT: a METAFL keyword; the file is cuts.<png|pdf|ps|svg|...>, the PNG
 * 1485 by 1050 pixels in true colour.
 * PAGE:
 *   plane  a 3-D axis box (AXIS3D 2, 2, 1.4) with a GRAF system from 0 to
 *          10 on its back wall (GRFINI), seen aslant: green bars of width
 *          0.8 under white borders of LINWID(5) (BARBOR), SHDPAT(16), from
 *          the bottom edge of the plane's window and from below it (cut by
 *          that edge), from x = 1 to 9.
 *   maps   two round azimuthal maps of the northern hemisphere (PROJCT
 *          AZIM, MAPPOL 0, 90), filled contours (CONSHD) of a field whose
 *          bands of green and blue reach the maps' circle: the left one cell
 *          by cell (SHDMOD NONE, CELL), the right one by polygons (POLY).
 *   polar  three polar axis systems (radii to 10), each covered by a square
 *          of RLAREA hatched with LINWID(4) in green: lines at 30 degrees,
 *          lines at 80 and 100 degrees (crossed), and lines at 45 and 135
 *          degrees (SHDPAT 5). Lines near the circle's tangents meet it at
 *          grazing angles. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

static int colour(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  return INTRGB(&xr, &xg, &xb);
}

static void planePage(void) {
  vel_real box[3] = {2, 2, 1.4f};
  AXIS3D(&box[0], &box[1], &box[2]);
  int pos[2] = {500, 1950}, len[2] = {1900, 1900};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  vel_real view[3] = {3.5f, -5, 2.2f};
  VIEW3D(&view[0], &view[1], &view[2], "ABS", 3);
  vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  vel_real wall[9] = {-1, 1, -0.7f, 1, 1, -0.7f, 1, 1, 0.7f};
  GRFINI(&wall[0], &wall[1], &wall[2], &wall[3], &wall[4], &wall[5], &wall[6], &wall[7], &wall[8]);
  vel_real a = 0, e = 10, step = 2;
  GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
  NOCHEK(); /* the cut bars start below the axis */
  vel_real width = 0.8f;
  BARWTH(&width);
  int white = colour(1, 1, 1), green = colour(0.1, 0.7, 0.1), pen = 5, solid = 16;
  BARBOR(&white);
  BARCLR(&green, &green, &green);
  LINWID(&pen);
  SHDPAT(&solid);
  vel_real x[5] = {1, 3, 5, 7, 9}, lo[5] = {0, -2, 0, -3, 0}, hi[5] = {4, 7, 9, 5, 3};
  int n = 5;
  BARS(x, lo, hi, &n);
  ENDGRF();
  GRFFIN();
}

static void mapsPage(void) {
  /* Nodes 2.5 degrees apart along the circle: the cells' outer edges, chords
     of it, lie within a tenth of a pixel of it. */
  enum { NX = 145, NY = 10 };
  static vel_real x[NX], y[NY], z[NX * NY];
  for (int i = 0; i < NX; ++i) x[i] = (vel_real)(-180 + 2.5 * i);
  for (int j = 0; j < NY; ++j) y[j] = (vel_real)(10 * j);
  for (int j = 0; j < NY; ++j)
    for (int i = 0; i < NX; ++i) z[i + NX * j] = (vel_real)(y[j] + 8 * sin(x[i] * 3.14159265 / 60));
  for (int k = 0; k < 2; ++k) {
    int pos[2] = {150 + 1450 * k, 1750}, len[2] = {1300, 1300};
    AXSPOS(&pos[0], &pos[1]);
    AXSLEN(&len[0], &len[1]);
    PROJCT("AZIM", 4);
    vel_real lon = 0, lat = 90;
    MAPPOL(&lon, &lat);
    vel_real g[8] = {-180, 180, -180, 90, -90, 90, -90, 30};
    GRAFMP(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5], &g[6], &g[7]);
    if (k == 0)
      SHDMOD("NONE", "CELL", 4, 4);
    else
      SHDMOD("POLY", "CONT", 4, 4);
    vel_real lev[3] = {-20, 30, 60};
    int clr[3] = {colour(0.1, 0.7, 0.1), colour(0.2, 0.3, 0.8), colour(0.9, 0.5, 0.1)};
    int nlev = 3, nclr = 3, nx = NX, ny = NY;
    CONCLR(clr, &nclr);
    CONSHD(x, &nx, y, &ny, z, lev, &nlev);
    ENDGRF();
  }
}

static void polarPage(void) {
  for (int k = 0; k < 3; ++k) {
    int pos[2] = {240 + 890 * k, 1450}, len[2] = {700, 700};
    AXSPOS(&pos[0], &pos[1]);
    AXSLEN(&len[0], &len[1]);
    vel_real e = 10, o = 0, step = 2, angleStep = 30;
    POLAR(&e, &o, &step, &o, &angleStep);
    int pen = 4, thin = 1;
    LINWID(&pen);
    if (k == 2) {
      int pattern = 5;
      SHDPAT(&pattern);
    } else {
      int angle = k == 0 ? 30 : 80, type = 1, density = 3, cross = k;
      MYPAT(&angle, &type, &density, &cross);
    }
    vel_real g = 0.7f, r = 0.1f, black = 0;
    SETRGB(&r, &g, &r);
    vel_real radius[4] = {20, 20, 20, 20}, angle[4] = {0, 90, 180, 270};
    int n = 4;
    RLAREA(radius, angle, &n);
    LINWID(&thin);
    SETRGB(&black, &black, &black);
    ENDGRF();
  }
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: window_cuts FORMAT PAGE\n");
    return 2;
  }
  const char* format = argv[1];
  const char* page = argv[2];
  char file[32];
  snprintf(file, sizeof file, "cuts.%s", format);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  startWhitePage(format, file);
  if (strcmp(page, "plane") == 0)
    planePage();
  else if (strcmp(page, "maps") == 0)
    mapsPage();
  else
    polarPage();
  VELFIN();
  return 0;
}
