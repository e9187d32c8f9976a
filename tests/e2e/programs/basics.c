/* Level check, warnings, sorting and version through the exported names. */
#include <stdio.h>

#include "velumo.h"

static void show(const vel_real* x, const vel_real* y) {
  printf("x = %g %g %g  y = %g %g %g\n", (double)x[0], (double)x[1], (double)x[2], (double)y[0], (double)y[1],
         (double)y[2]);
}

int main(void) {
  vel_real x[3] = {2, 1, 1}, y[3] = {10, 20, 30}, v = 0;
  int n = 3, level = -1, warning_unit = 0;
  NOCHEK();
  ERRDEV("XYZ", 3);
  /* x holds a duplicate 1, so the output shows how equal keys are ordered while y moves with x. */
  SORTR2(x, y, &n, "A", 1);
  show(x, y);
  SORTR2(x, y, &n, "Q", 1);
  show(x, y);
  GETVER(&v);
  GETLEV(&level);
  printf("version %.1f level %d\n", (double)v, level);
  /* Trailing blanks are passed within the given length of 5. */
  printf("trmlen %.1f\n", (double)TRMLEN("ABC  ", 5));
  /* n is still 3 here; GETUNI reads back the unit just set. */
  UNIT(&n);
  GETUNI(&warning_unit);
  printf("unit %d\n", warning_unit);
  return 0;
}
