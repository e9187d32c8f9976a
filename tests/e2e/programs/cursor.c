/* Cursor input in an X11 window: one point, points until button 3 with room
 * for three, and a position confirmed by a key. Each step says on standard
 * output that it waits, then what it got. */
#include <stdio.h>

#include "velumo.h"

static void say(const char* text) {
  printf("%s\n", text);
  fflush(stdout);
}

int main(void) {
  METAFL("XWIN", 4);
  VELINI();
  WINMOD("NONE", 4);
  int x = 0, y = 0, n = 0, iret = 0, key = 0, nmax = 3;
  int xs[3], ys[3];
  say("point");
  CSRPT1(&x, &y);
  printf("point %d %d\n", x, y);
  say("points");
  CSRPTS(xs, ys, &nmax, &n, &iret);
  printf("points %d %d %d %d\n", n, iret, xs[0], ys[0]);
  CSRMOD("STAN", "POS", 4, 3);
  x = 1003, y = 1003;
  say("position");
  CSRPOS(&x, &y, &key);
  printf("position %d %d %d\n", x, y, key);
  fflush(stdout);
  VELFIN();
  return 0;
}
