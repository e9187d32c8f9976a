/* Formulas on a PostScript page: an exponent, a fraction and a root in
   formula mode, and their lengths and boxes on standard output. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void message(const char* s, int x, int y) { MESSAG(s, &x, &y, (int)strlen(s)); }

int main(void) {
  int h = 36;
  METAFL("PS", 2);
  VELINI();
  HEIGHT(&h);
  TEXMOD("ON", 2);
  message("$x^2$", 200, 200);
  message("$\\frac{a}{b}$", 800, 300);
  message("$\\sqrt{x}$", 1400, 300);
  printf("plain %d\n", NLMESS("x^2", 3));
  VELFIN();
  return 0;
}
