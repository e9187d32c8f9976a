/* Opens and closes plots: the default own metafile, SETFIL names, GETFIL. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "plain";
  if (strcmp(mode, "setfil") == 0) {
    char name[40];
    SETFIL("out.met", 7);
    VELINI();
    VELFIN();
    VELINI();
    GETFIL(name, 40);
    printf("[%.*s]\n", 12, name);
    VELFIN();
  } else if (strcmp(mode, "three") == 0) {
    for (int i = 0; i < 3; ++i) {
      VELINI();
      VELFIN();
    }
  } else if (strcmp(mode, "errfile") == 0) {
    ERRDEV("FILE", 4);
    VELINI();
    SETPAG("DA4L", 4); /* level 0 only: warns into the error file */
    VELFIN();
  } else if (strcmp(mode, "brea") == 0) {
    FILMOD("BREA", 4);
    VELINI();
    VELFIN();
  } else if (strcmp(mode, "twice") == 0) {
    VELINI();
    VELINI();
    VELFIN();
  } else {
    VELINI();
    VELFIN();
  }
  return 0;
}
