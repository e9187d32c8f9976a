/* The axes of a 3-D axis box on a PostScript page through the exported
   names. The first argument chooses the case: "default" (the axes on the box
   faces, default view), "back" (the eye behind the box), "flab" (FLAB3D),
   "hori", "para", "othe" (LABL3D, with axis names), "below" (the eye below
   the box, with names), "grid" followed by ALL, BACK, BOTT or "neg" (GRID3D
   of 1, 1 or of -1, 2 lines).
   For every absolute point "x y z" read from standard input the program
   prints its plot coordinates as "P x y". */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "default";
  /* X from 0 to 4, Y from 0 to 8, Z from 0 to 2: labels every unit, every
     two units and every half unit. */
  vel_real s[12] = {0, 4, 0, 1, 0, 8, 0, 2, 0, 2, 0, 0.5f};
  METAFL("PS", 2);
  SETPAG("DA4L", 4);
  VELINI();
  if (strcmp(mode, "back") == 0) {
    vel_real x = 4, y = 5, z = 4;
    VIEW3D(&x, &y, &z, "ABS", 3);
  }
  if (strcmp(mode, "flab") == 0) FLAB3D();
  if (strcmp(mode, "hori") == 0 || strcmp(mode, "para") == 0 || strcmp(mode, "othe") == 0) {
    LABL3D(mode, 4);
    NAME("X-axis", "X", 6, 1);
    NAME("Y-axis", "Y", 6, 1);
    NAME("Z-axis", "Z", 6, 1);
  }
  if (strcmp(mode, "below") == 0) {
    vel_real x = -4, y = -5, z = -4;
    VIEW3D(&x, &y, &z, "ABS", 3);
    NAME("X-axis", "X", 6, 1);
    NAME("Y-axis", "Y", 6, 1);
    NAME("Z-axis", "Z", 6, 1);
  }
  if (strcmp(mode, "grid") == 0) NOGRAF();
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  if (strcmp(mode, "grid") == 0) {
    const char* opt = argc > 2 ? argv[2] : "ALL";
    int nx = 1, ny = 1;
    if (strcmp(opt, "neg") == 0) {
      nx = -1;
      ny = 2;
      opt = "ALL";
    }
    GRID3D(&nx, &ny, opt, (int)strlen(opt));
  }
  double x, y, z;
  while (scanf("%lf %lf %lf", &x, &y, &z) == 3) {
    vel_real a = (vel_real)x, b = (vel_real)y, c = (vel_real)z;
    printf("P %.1f %.1f\n", X3DABS(&a, &b, &c), Y3DABS(&a, &b, &c));
  }
  int level = 0;
  GETLEV(&level);
  printf("level %d\n", level);
  VELFIN();
  return 0;
}
