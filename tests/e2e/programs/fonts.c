/* The font routines through the exported names, before, in and after a plot. */
#include <stdio.h>

#include "velumo.h"

int main(void) {
  COMPLX(); /* the first call of the process: a warning, and the font is loaded */
  METAFL("PS", 2);
  VELINI();
  VELALF();
  COMPLX();
  SIMPLX();
  DUPLX();
  TRIPLX();
  GOTHIC();
  COMGOT();
  HELVE();
  HELVES();
  HELVET();
  SERIF();
  VELFIN();
  printf("after the plot\n");
  SIMPLX();
  return 0;
}
