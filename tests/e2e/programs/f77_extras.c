/* The routines of the lower-case libraries through their C names.
 *
 * usage: f77_extras font         SCMPLX before VELINI, inside a plot, and a plot after
 *        f77_extras switch DEV   SETAMD and SETGMD between lines of a plot on DEV
 *        f77_extras date         DATTIM
 * In the upper-case libraries "font" and "switch" print "none". */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void frame(void) {
  RECTAN(100, 100, 2770, 1900);
}

int main(int argc, char **argv) {
  const char *what = argc > 1 ? argv[1] : "";
  if (strcmp(what, "date") == 0) {
    char date[12], time[10];
    memset(date, '#', sizeof date);
    memset(time, '#', sizeof time);
    DATTIM(date, time, 12, 10);
    printf("date [%.12s] time [%.10s]\n", date, time);
    return 0;
  }
#ifdef VELUMO_F77
  if (strcmp(what, "font") == 0) {
    SCMPLX();
    METAFL("PDF", 3);
    VELINI();
    SCMPLX();
    frame();
    VELFIN();
    return 0;
  }
  if (strcmp(what, "switch") == 0 && argc > 2) {
    METAFL(argv[2], (int)strlen(argv[2]));
    VELINI();
    WINMOD("NONE", 4);
    frame();
    SETAMD();
    SETGMD();
    LINE(100, 100, 2870, 2000);
    VELFIN();
    return 0;
  }
#endif
  printf("none\n");
  return 0;
}
