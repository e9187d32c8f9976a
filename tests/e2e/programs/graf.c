/* An axis system on a PostScript page: GRAF with its frame, ticks and
   labels, a line and a string in user coordinates; the warnings of GRAF and
   the axis queries on standard output. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void axis_system(double xa, double xe, double xo, double xs, double ya, double ye, double yo, double ys) {
  vel_real v[8] = {(vel_real)xa, (vel_real)xe, (vel_real)xo, (vel_real)xs,
                   (vel_real)ya, (vel_real)ye, (vel_real)yo, (vel_real)ys};
  GRAF(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
}

static int text_length(const char* s) { return NLMESS(s, (int)strlen(s)); }

static void user_line(double x1, double y1, double x2, double y2) {
  vel_real v[4] = {(vel_real)x1, (vel_real)y1, (vel_real)x2, (vel_real)y2};
  RLINE(&v[0], &v[1], &v[2], &v[3]);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "page";
  int level, nx, ny, n;
  if (strcmp(mode, "page") == 0 || strcmp(mode, "integers") == 0) {
    METAFL("PS", 2);
    VELINI();
    if (strcmp(mode, "integers") == 0) {
      n = -1;
      LABDIG(&n, "XY", 2);
    }
    axis_system(0, 10, 0, 2, 0, 5, 0, 1);
    GETLEV(&level);
    GETPOS(&nx, &ny);
    printf("level %d\npos %d %d\n", level, nx, ny);
    GETLEN(&nx, &ny, &n);
    printf("len %d %d\n", nx, ny);
    printf("w0 %d\nw10 %d\nw5 %d\n", text_length("0.0"), text_length("10.0"), text_length("5.0"));
    printf("i0 %d\ni10 %d\n", text_length("0"), text_length("10"));
    /* A line across the axis system at y = 2.5, clipped to it, and a string
       at a user position. */
    user_line(-5, 2.5, 15, 2.5);
    {
      vel_real x = 1, y = 4;
      RLMESS("USER", &x, &y, 4);
      printf("user %d\n", text_length("USER"));
    }
    ENDGRF();
    GETLEV(&level);
    printf("after %d\n", level);
    VELFIN();
    return 0;
  }
  /* Warnings and queries on the metafile. */
  METAFL("GKSM", 4);
  VELINI();
  PAGORG("BOTT", 4);
  axis_system(0, 10, 11, 2, 0, 5, 0, 1);
  GETLEV(&level);
  printf("outside %d\n", level);
  axis_system(0, 10, 0, 2, 0, 5, 0, 1);
  ENDGRF();
  axis_system(5, 5, 5, 1, 0, 5, 0, 1);
  GETLEV(&level);
  printf("equal %d\n", level);
  GETPOS(&nx, &ny);
  printf("getpos %d %d\n", nx, ny);
  axis_system(0, 10, 0, 2, 0, 5, 0, 1);
  {
    vel_real a, e, o, s;
    GETGRF(&a, &e, &o, &s, "x", 1);
    printf("getgrf x %g %g %g %g\n", a, e, o, s);
    GETGRF(&a, &e, &o, &s, "Y", 1);
    printf("getgrf y %g %g %g %g\n", a, e, o, s);
    GETGRF(&a, &e, &o, &s, "Z", 1);
  }
  ENDGRF();
  CENTER();
  GETAXC(&n);
  printf("getaxc %d\n", n);
  axis_system(0, 10, 0, 2, 0, 5, 0, 1);
  GETAXC(&n);
  printf("getaxc %d\n", n);
  ENDGRF();
  VELFIN();
  return 0;
}
