/* Contours on a grid through the exported names: z = x + y on 11 x 11 nodes
 * filled in five bands of explicit colours, with a labelled contour line of
 * level 10 across them, into a PDF file. */
#include <stdio.h>

#include "velumo.h"

int main(void) {
  vel_real x[11], y[11], z[121], lev[5] = {2, 6, 10, 14, 18}, ten = 10;
  vel_real xa = 0, xe = 10, xor_ = 0, xstp = 2;
  int colours[5] = {0, 0, 0, 0, 0}, five = 5, eleven = 11, i, j, len = 1400, pos = 300, posy = 1800, count = 0;
  for (i = 0; i < 11; ++i) x[i] = y[i] = (vel_real)i;
  for (j = 0; j < 11; ++j)
    for (i = 0; i < 11; ++i) z[i + 11 * j] = x[i] + y[j];
  METAFL("PDF", 3);
  SETPAG("DA4L", 4);
  VELINI();
  for (i = 0; i < 5; ++i) {
    vel_real red = 0.2f * (vel_real)(i + 1), green = 0.5f, blue = 1 - 0.2f * (vel_real)i;
    colours[i] = INTRGB(&red, &green, &blue);
  }
  CONCLR(colours, &five);
  AXSPOS(&pos, &posy);
  AXSLEN(&len, &len);
  GRAF(&xa, &xe, &xor_, &xstp, &xa, &xe, &xor_, &xstp);
  CONSHD(x, &eleven, y, &eleven, z, lev, &five);
  LABELS("FLOA", "CON", 4, 3);
  CONTUR(x, &eleven, y, &eleven, z, &ten);
  GETLEV(&count);
  printf("level %d\n", count);
  VELFIN();
  return 0;
}
