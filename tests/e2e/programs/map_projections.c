/* The projection settings and the registration of a user projection through
   the exported names. */
#include <stdio.h>

#include "velumo.h"

static void projection(vel_real* x, vel_real* y) {
  *x = 2 * *x;
  *y = 2 * *y;
}

int main(void) {
  vel_real a = -10, b = 20, r = 90.5f;
  METAFL("POST", 4);
  PROJCT("conformal", 9); /* before VELINI: warning 3 */
  VELINI();
  PROJCT("XXXX", 4);
  PROJCT("mercator", 8);
  MAPREF(&a, &b);
  MAPSPH(&r);
  a = 10, b = 50;
  MAPPOL(&a, &b);
  SETCBK((vel_routine)projection, "MYPR", 4);
  SETCBK((vel_routine)projection, "OTHER", 5);
  printf("done\n");
  VELFIN();
  return 0;
}
