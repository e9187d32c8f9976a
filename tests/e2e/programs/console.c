/* A plot on the console keyword: a window when a display can be opened. */
#include <stdio.h>

#include "velumo.h"

int main(void) {
  char keyword[4];
  METAFL("CONS", 4);
  VELINI();
  WINMOD("NONE", 4); /* a window does not wait for a click */
  GETMFL(keyword, 4);
  printf("keyword %.4s\n", keyword);
  VELFIN();
  return 0;
}
