/* Fills on planes of a 3-D axis box, where they meet the lines along the
 * frame of the plane's axis system and each other, on a white page.
 *
 *   plane_seams FORMAT SCENE AZIMUTH ELEVATION [options]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, ...); PNG files are written in true
 * colour. The box -1..1 (GRAF3D) is seen from the angles given (VIEW3D
 * "ANGLE", distance 6).
 *
 * SCENE bars-floor, bars-wall, bars-slant: the box without axes, a plane
 * (GRFINI) on its floor, its back wall or slanting from the front of the
 * floor to the back of the roof, a GRAF system from 0 to 5 by 0 to 10 on it
 * with its axes drawn; SHDPAT (16) and BARS of four bars from 0 in blue
 * (51, 77, 204), standing on the axis line.
 *
 * SCENE walls: the box with its axes, and three of its walls, the floor,
 * the wall at y = 1 and the wall at x = -1, each a GRAF system without
 * axes or frame (NOGRAF, FRAME 0) filled (RLAREA of its frame) in grey:
 * 191, 217 and 166. Nothing is drawn where they meet.
 *
 * Options: outlined draws the outlines of the areas, which are left out
 * otherwise (NOARLN); bare leaves out the bars or the walls, and draws
 * everything else. */
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

static void plane(vel_real* p) { GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]); }

int main(int argc, char** argv) {
  if (argc < 5) return 1;
  const char *format = argv[1], *scene = argv[2];
  vel_real azimuth = (vel_real)atof(argv[3]), elevation = (vel_real)atof(argv[4]), distance = 6;
  int outlined = 0, bare = 0;
  for (int i = 5; i < argc; ++i) {
    outlined |= strcmp(argv[i], "outlined") == 0;
    bare |= strcmp(argv[i], "bare") == 0;
  }
  METAFL(format, (int)strlen(format));
  if (strcmp(format, "PNG") == 0) IMGFMT("RGB", 3);
  SCRMOD("REVERS", 6);
  VELINI();
  int pattern = 16;
  SHDPAT(&pattern);
  if (!outlined) NOARLN();
  int pos[2] = {600, 1850}, len[2] = {1700, 1700};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  VIEW3D(&azimuth, &elevation, &distance, "ANGLE", 5);
  const int walls = strcmp(scene, "walls") == 0;
  if (!walls) NOGRAF();
  vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  if (!walls) RESET("NOGRAF", 6);
  vel_real floorPlane[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
  vel_real backPlane[9] = {-1, 1, -1, 1, 1, -1, 1, 1, 1};
  vel_real sidePlane[9] = {-1, -1, -1, -1, 1, -1, -1, 1, 1};
  vel_real slantPlane[9] = {-1, -1, -1, 1, -1, -1, 1, 1, 1};
  if (walls) {
    vel_real* p[3] = {floorPlane, backPlane, sidePlane};
    const double grey[3] = {0.75, 0.85, 0.65};
    for (int k = 0; k < 3; ++k) {
      plane(p[k]);
      vel_real a = -1, e = 1, step = 0.5f;
      int zero = 0;
      NOGRAF();
      FRAME(&zero);
      GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
      rgb(grey[k], grey[k], grey[k]);
      vel_real x[4] = {-1, 1, 1, -1}, y[4] = {-1, -1, 1, 1};
      int n = 4;
      if (!bare) RLAREA(x, y, &n);
      rgb(0, 0, 0);
      ENDGRF();
      GRFFIN();
    }
  } else {
    plane(strcmp(scene, "bars-wall") == 0 ? backPlane : strcmp(scene, "bars-slant") == 0 ? slantPlane : floorPlane);
    vel_real xa = 0, xe = 5, xs = 1, ya = 0, ye = 10, ys = 2;
    GRAF(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
    vel_real x[4] = {1, 2, 3, 4}, y1[4] = {0, 0, 0, 0}, y2[4] = {3, 7, 5, 9};
    int n = 4;
    rgb(0.2, 0.3, 0.8);
    if (!bare) BARS(x, y1, y2, &n);
    rgb(0, 0, 0);
    ENDGRF();
    GRFFIN();
  }
  VELFIN();
  return 0;
}
