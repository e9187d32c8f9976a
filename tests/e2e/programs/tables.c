/* The colour table each device starts with, and entries of a loaded table. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* device = argc > 1 ? argv[1] : "POST";
  char name[5];
  int index;
  vel_real r, g, b;
  METAFL(device, (int)strlen(device));
  VELINI();
  GETVLT(name, 5);
  printf("table %.5s\n", name);
  SETVLT("TEMP", 4);
  for (index = 149; index <= 150; ++index) {
    GETIND(&index, &r, &g, &b);
    printf("entry %d %02X%02X%02X\n", index, (int)(r * 255 + 0.5), (int)(g * 255 + 0.5), (int)(b * 255 + 0.5));
  }
  index = 300;
  GETIND(&index, &r, &g, &b);
  VELFIN();
  return 0;
}
