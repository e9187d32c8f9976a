/* The routines of the lower-case libraries through their C names.
 *
 * usage: f77_extras font         SCMPLX before VELINI, inside a plot, and a plot after
 *        f77_extras switch DEV   SETAMD and SETGMD between lines of a plot on DEV
 *        f77_extras text         roman and Greek text in the small complex font
 *                                into velumo.ps, with the measured lengths
 *        f77_extras date         DATTIM
 * In the upper-case libraries "font" and "switch" print "none". */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#ifdef VELUMO_F77
static void outline_page(void) {
  int x = 100, y = 100, w = 2770, h = 1900;
  RECTAN(&x, &y, &w, &h);
}
#endif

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
    outline_page();
    VELFIN();
    return 0;
  }
  if (strcmp(what, "text") == 0) {
    static const char *roman = "Small Complex 0123", *greek = "{abgdpqw}";
    int x = 200, y = 300, h = 60, n = 3;
    METAFL("PS", 2);
    VELINI();
    SCMPLX();
    HEIGHT(&h);
    MESSAG(roman, &x, &y, (int)strlen(roman));
    SMXALF("GREEK", "{", "}", &n, 5, 1, 1);
    y = 600;
    MESSAG(greek, &x, &y, (int)strlen(greek));
    printf("roman %d\ngreek %d\n", NLMESS(roman, (int)strlen(roman)), NLMESS(greek, (int)strlen(greek)));
    VELFIN();
    return 0;
  }
  if (strcmp(what, "switch") == 0 && argc > 2) {
    METAFL(argv[2], (int)strlen(argv[2]));
    VELINI();
    WINMOD("NONE", 4);
    outline_page();
    SETAMD();
    SETGMD();
    {
      int x1 = 100, y1 = 100, x2 = 2870, y2 = 2000;
      LINE(&x1, &y1, &x2, &y2);
    }
    VELFIN();
    return 0;
  }
#endif
  printf("none\n");
  return 0;
}
