/* Colour conversions and a user colour table before the plot, through the
 * exported names. */
#include <stdio.h>

#include "velumo.h"

int main(void) {
  vel_real h = 360, s = 1, v = 1, r = -1, g = -1, b = -1;
  HSVRGB(&h, &s, &v, &r, &g, &b);
  printf("hsvrgb %.3f %.3f %.3f\n", (double)r, (double)g, (double)b);
  r = 1, g = 1, b = 0;
  RGBHSV(&r, &g, &b, &h, &s, &v);
  printf("rgbhsv %.1f %.3f %.3f\n", (double)h, (double)s, (double)v);

  vel_real half = 0.5f, one = 1, zero = 0, over = 1.002f;
  printf("intrgb %d %d\n", INTRGB(&one, &half, &zero), INTRGB(&over, &zero, &zero));
  int packed = 16810239, first, second, third;
  GBYT03(&packed, &first, &second, &third);
  printf("gbyt03 %d %d %d\n", first, second, third);

  /* A user table at level 0: the level warning, and the table is kept. */
  vel_real red[2] = {1, 0}, green[2] = {0, 0.5f}, blue[2] = {0, 1};
  int n = 2, index = 1;
  MYVLT(red, green, blue, &n);
  GETIND(&index, &r, &g, &b);
  printf("entry 1 %.3f %.3f %.3f\n", (double)r, (double)g, (double)b);

  /* Settings of a plot are refused before the plot starts. */
  SETVLT("TEMP", 4);
  COLOR("RED", 3);
  char name[6] = "?????";
  GETVLT(name, 5);
  printf("table %s\n", name);
  index = 31;
  n = 5;
  PATCYC(&index, &n);
  return 0;
}
