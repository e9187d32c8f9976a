/* Grids whose outermost lines lie on the frame or on the axis lines, for the
 * test that looks whether they paint over them. Writes grid.<ext> in the
 * format given. Arguments: the format (PNG, PDF, SVG, PS), the FRAME
 * thickness and the case; a case ending in "bare" draws the same axis system
 * without its grid:
 *   graf, grafbare     GRAF from 0 to 1.5 with labels on both ends of both
 *                      axes (not written), GRID(1, 1)
 *   rays, raysbare     the same axis system, GRDPOL(1, 4): four rays from
 *                      the corner at (0, 0), two of them along the edges
 *   polar, polarbare   POLAR with a radius axis from 0 to 1.5, GRDPOL(1, 12):
 *                      its last circle lies on the frame circle
 *   map, mapbare       GRAFMP of a cylindrical map from -180 to 180 and -90
 *                      to 90 degrees, GRIDMP(1, 1): meridians and parallels
 *                      on its four edges
 *   box, boxbare       GRAF3D with BOX3D, GRID3D(1, 1, "ALL")
 *   axes3d, axes3dbare GRAF3D without the box, GRID3D(1, 1, "ALL")
 * The grids are red, every other line black on white. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define S(s) s, (int)strlen(s)

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PNG";
  int thickness = argc > 2 ? atoi(argv[2]) : 1;
  const char* kind = argc > 3 ? argv[3] : "graf";
  const int bare = strstr(kind, "bare") != NULL;
  char file[32];
  const char* ext = strcmp(format, "PDF") == 0   ? "pdf"
                    : strcmp(format, "SVG") == 0 ? "svg"
                    : strcmp(format, "PS") == 0  ? "ps"
                                                 : "png";
  snprintf(file, sizeof file, "grid.%s", ext);
  METAFL(S(format));
  SETFIL(S(file));
  FILMOD(S("DELE"));
  SETPAG(S("DA4L"));
  SCRMOD(S("REVERS"));
  IMGFMT(S("RGB"));
  VELINI();
  ERRMOD("PROTOCOL", "OFF", 8, 3);
  int pos = 500, posy = 1700, len = 1400, one = 1;
  AXSPOS(&pos, &posy);
  AXSLEN(&len, &len);
  LABELS("NONE", "XYZ", 4, 3);
  TICKS(&(int){0}, S("XYZ"));
  FRAME(&thickness);
  vel_real a = 0, e = 1.5f, or = 0, step = 0.5f;
  if (strncmp(kind, "graf", 4) == 0 || strncmp(kind, "rays", 4) == 0) {
    GRAF(&a, &e, &or, &step, &a, &e, &or, &step);
    COLOR(S("RED"));
    if (!bare && kind[0] == 'g') GRID(&one, &one);
    if (!bare && kind[0] == 'r') GRDPOL(&one, &(int){4});
  } else if (strncmp(kind, "polar", 5) == 0) {
    vel_real yor = 0, ystep = 90;
    POLAR(&e, &or, &step, &yor, &ystep);
    COLOR(S("RED"));
    if (!bare) GRDPOL(&one, &(int){12});
  } else if (strncmp(kind, "map", 3) == 0) {
    vel_real xa = -180, xe = 180, xo = -180, xs = 90, ya = -90, ye = 90, yo = -90, ys = 30;
    PROJCT(S("CYLI"));
    GRAFMP(&xa, &xe, &xo, &xs, &ya, &ye, &yo, &ys);
    COLOR(S("RED"));
    if (!bare) GRIDMP(&one, &one);
  } else {
    vel_real za = 0;
    GRAF3D(&a, &e, &or, &step, &a, &e, &or, &step, &za, &e, &or, &step);
    if (strncmp(kind, "box", 3) == 0) BOX3D();
    COLOR(S("RED"));
    if (!bare) GRID3D(&one, &one, S("ALL"));
  }
  VELFIN();
  return 0;
}
