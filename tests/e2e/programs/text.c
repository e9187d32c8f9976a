/* Strings and numbers on a PostScript page: heights, angles, justification,
   a mixed Greek alphabet, an exponent, a framed string continued at
   (999, 999); and the measured lengths and getters on standard output. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

/* MESSAG takes the string's length as a trailing argument and the position by address, so x and y
   are copied into locals first. */
static void message(const char* s, int x, int y) { MESSAG(s, &x, &y, (int)strlen(s)); }

/* NLMESS measures with the height, angle, justification and alphabet in force, so each length
   printed below follows the settings made just before it. */
static int length(const char* s) { return NLMESS(s, (int)strlen(s)); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "page";
  int h, a, n, three = 3, zero = 0, nx, ny;
  vel_real x;
  char name[10], c[1];
  /* The getters mode writes to GKSM, prints only query results and returns before the PostScript
     page. */
  if (strcmp(mode, "getters") == 0) {
    METAFL("GKSM", 4);
    VELINI();
    printf("ABC %d\n", length("ABC"));
    BASALF("MATH", 4);
    GETALF(name, 10);
    printf("alphabet %.10s\n", name);
    GETMIX(c, 1, "TEX", 3);
    printf("tex %c\n", c[0]);
    x = 1234567.5f;
    n = 1;
    NUMODE("COMM", "POIN", "NONE", "NOEQ", 4, 4, 4, 4);
    printf("number %d\n", NLNUMB(&x, &n));
    /* A height of zero is passed last, with nothing drawn after it. */
    h = 0;
    HEIGHT(&h);
    VELFIN();
    return 0;
  }
  METAFL("PS", 2);
  VELINI();
  h = 50;
  HEIGHT(&h);
  message("HEIGHT 50", 200, 200);
  printf("big %d\n", length("HEIGHT 50"));
  h = 36;
  HEIGHT(&h);
  a = 90;
  ANGLE(&a);
  message("UPWARDS", 1500, 1500);
  printf("up %d\n", length("UPWARDS"));
  a = 30;
  ANGLE(&a);
  message("SLANTED", 1800, 1200);
  printf("slanted %d\n", length("SLANTED"));
  a = 0;
  ANGLE(&a);
  TXTJUS("RIGHT", 5);
  message("RIGHT", 2800, 300);
  printf("right %d\n", length("RIGHT"));
  TXTJUS("CENT", 4);
  message("CENTRE", 2400, 600);
  printf("centre %d\n", length("CENTRE"));
  TXTJUS("LEFT", 4);
  /* From here the braces in a string switch to and from the Greek alphabet. */
  SMXALF("GREEK", "{", "}", &three, 5, 1, 1);
  message("a{abc}d", 200, 800);
  printf("greek %d\n", length("a{abc}d"));
  MIXALF();
  message("10[5", 200, 1000);
  printf("exponent %d\n", length("10[5"));
  FRMESS(&three);
  message("AB", 200, 1400);
  /* The point (999, 999) continues the framed string after "AB". */
  nx = ny = 999;
  message("CD", nx, ny);
  /* Frames are off again before the number is drawn. */
  FRMESS(&zero);
  NUMFMT("FEXP", 4);
  x = -1500;
  n = 1;
  nx = 200, ny = 1700;
  NUMBER(&x, &n, &nx, &ny);
  printf("number %d\n", NLNUMB(&x, &n));
  VELFIN();
  return 0;
}
