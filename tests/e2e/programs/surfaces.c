/* A 3-D axis system with its box, a curve and mesh surfaces through the
   exported names. Arguments: "matrix" draws a matrix (SURMAT) instead of a
   function (SURFUN); "eye" puts the viewpoint inside the box first. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static vel_real waves(vel_real* x, vel_real* y) { return sin(*x) * cos(*y); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  vel_real s[12] = {-3, 3, -3, 1, -3, 3, -3, 1, -1.5f, 1.5f, -1, 0.5f};
  METAFL("PDF", 3);
  VELINI();
  if (strcmp(mode, "eye") == 0) {
    vel_real x = 0, y = 0, z = 0;
    VIEW3D(&x, &y, &z, "ABS", 3);
  }
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  BOX3D();
  vel_real a = 1, b = 0, c = 0;
  printf("X3DABS %.2f %.2f\n", X3DABS(&a, &b, &c), Y3DABS(&a, &b, &c));
  if (strcmp(mode, "matrix") == 0) {
    static vel_real z[30 * 30];
    for (int j = 0; j < 30; ++j)
      for (int i = 0; i < 30; ++i) z[i + 30 * j] = sin(-3 + 6.0 * i / 29) * cos(-3 + 6.0 * j / 29);
    int n = 30, p = 1;
    SURMAT(z, &n, &n, &p, &p);
  } else {
    int n = 2;
    vel_real d = 0.25f;
    /* Through void (*)(void): the routine returns a value, which the
       generic routine type of the header does not show. */
    SURFUN((vel_routine)(void (*)(void))waves, &n, &d, &n, &d);
  }
  vel_real cx[2] = {-3, 3}, cy[2] = {-3, 3}, cz[2] = {1.5f, 1.5f};
  int two = 2;
  CURV3D(cx, cy, cz, &two);
  VELFIN();
  return 0;
}
