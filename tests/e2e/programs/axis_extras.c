/* Axes outside GRAF, titles and instruction codes on PostScript pages: two
   single X axes at level 1, a titled axis system, and strings with exponent,
   underline, symbol and colour commands. The widths the test needs go to
   standard output. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static int width(const char* s) { return NLMESS(s, (int)strlen(s)); }

static void message(const char* s, int x, int y) { MESSAG(s, &x, &y, (int)strlen(s)); }

static void x_axis(int it, int ny) {
  vel_real a = 0, e = 10, o = 0, s = 2;
  int nl = 1000, nx = 500;
  XAXIS(&a, &e, &o, &s, &nl, "X-Axis", &it, &nx, &ny, 6);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "axes";
  METAFL("PS", 2);
  VELINI();
  if (strcmp(mode, "axes") == 0) {
    /* Labels and name below the axis at y 1500, above it at y 700. */
    x_axis(0, 1500);
    x_axis(1, 700);
    printf("w0 %d\nw10 %d\nname %d\n", width("0.0"), width("10.0"), width("X-Axis"));
  } else if (strcmp(mode, "titles") == 0) {
    vel_real v[8] = {0, 10, 0, 2, 0, 10, 0, 2};
    int one = 1, three = -3;
    GRAF(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
    TITLIN("Title 1", &one, 7);
    TITLIN("Underlined", &three, 10);
    TITLE();
    printf("t1 %d\nt3 %d\n", width("Title 1"), width("Underlined"));
    ENDGRF();
  } else {
    int two = 2;
    SMXALF("INST", "<", ">", &two, 4, 1, 1);
    SETVLT("SMALL", 5); /* colour 2 is red */
    message("x<E>2<R>y", 500, 1000);
    message("x2y", 500, 1300);
    message("ab<P1>cd<L1>", 1200, 1000);
    message("A<S3>", 1200, 1300);
    message("AA<N2>BB", 1800, 1000);
    message("AA", 1800, 1300);
    printf("x %d\nab %d\nabcd %d\nA %d\nAA %d\n", width("x"), width("ab"), width("abcd"), width("A"), width("AA"));
  }
  VELFIN();
  return 0;
}
