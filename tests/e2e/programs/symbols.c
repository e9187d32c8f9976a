/* Plot symbols and legend buffers through the exported entry points. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void drawSymbol(int n, int x, int y) { SYMBOL(&n, &x, &y); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "page";
  if (strcmp(mode, "page") == 0) {
    /* An outline circle, a filled circle and a filled user triangle, 100 wide. */
    int size = 100, n = 3, number = 30, filled = 1;
    vel_real x[3] = {-1, 1, 0}, y[3] = {-1, -1, 1};
    METAFL("PS", 2);
    VELINI();
    HSYMBL(&size);
    drawSymbol(15, 1000, 1000);
    drawSymbol(21, 1500, 1000);
    MYSYMB(x, y, &n, &number, &filled);
    drawSymbol(30, 2000, 1000);
    VELFIN();
  } else if (strcmp(mode, "legend") == 0) {
    /* The legend is started with a buffer of three lines; later calls get
     * a buffer that holds only the first line, exactly as long as that. */
    char buffer[60];
    int lines = 3, length = 20, line = 1;
    char* first = malloc(20);
    METAFL("PS", 2);
    VELINI();
    LEGINI(buffer, &lines, &length, 59);
    LEGINI(buffer, &lines, &length, 60);
    LEGLIN(buffer, "Temperature", &line, 60, 11);
    printf("full %d %d\n", NXLEGN(buffer, 60), NYLEGN(buffer, 60));
    memcpy(first, buffer, 20);
    printf("short %d %d\n", NXLEGN(first, 20), NYLEGN(first, 20));
    free(first);
    VELFIN();
  }
  return 0;
}
