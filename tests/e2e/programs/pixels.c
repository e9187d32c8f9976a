/* Pixel access and images.
 *
 * usage: pixels MODE
 *   window  XWIN: a red pixel at (10, 10) by WPIXEL, RPIXEL outside the
 *           window, the window written by RIMAGE and by the five image file
 *           writers; waits for a line, draws over it, reads the dump back
 *           with WIMAGE and waits again
 *   ps, pdf an image of 100 x 50 pixels (IMGSIZ) whose pixel (x, y) is
 *           (2x, 5y, 100), embedded into the page
 *   quarters NX NY FACTOR W H
 *           PostScript on a page of NX x NY plot units at the scale factor:
 *           an image of W x H pixels (IMGSIZ) in four quarters, red above
 *           left, green above right, blue below left and yellow below right
 *           (the left quarters W / 2 pixels wide, the upper ones H / 2 high),
 *           embedded into the whole page */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void hold(const char* what) {
  char text[8];
  printf("%s\n", what);
  fflush(stdout);
  if (!fgets(text, sizeof text, stdin)) return;
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "window";
  if (strcmp(mode, "window") == 0) {
    METAFL("XWIN", 4);
    VELINI();
    WINMOD("NONE", 4);
    int x = 10, y = 10, c = 0x010000FF, outside = 853, zero = 0;
    IMGINI();
    WPIXEL(&x, &y, &c);
    RPIXEL(&outside, &zero, &c);
    IMGFIN();
    RIMAGE("w.bmp", 5);
    RPNG("w.png", 5);
    RPPM("w.ppm", 5);
    RBMP("w2.bmp", 6);
    RGIF("w.gif", 5);
    RTIFF("w.tif", 5);
    hold("drawn");
    int x1 = 0, y1 = 0, x2 = 2969, y2 = 2099, w = 1000, h = 500;
    LINE(&x1, &y1, &x2, &y2);
    RECFLL(&x1, &y1, &w, &h, &x2);
    WIMAGE("w.bmp", 5);
    hold("restored");
    VELFIN();
    return 0;
  }
  if (strcmp(mode, "quarters") == 0 && argc > 6) {
    int nx = atoi(argv[2]), ny = atoi(argv[3]), w = atoi(argv[5]), h = atoi(argv[6]);
    vel_real factor = (vel_real)strtod(argv[4], NULL);
    METAFL("PS", 2);
    SETFIL("q.ps", 4);
    SCRMOD("REVERS", 6);
    PAGE(&nx, &ny);
    SCLFAC(&factor);
    VELINI();
    IMGSIZ(&w, &h);
    IMGINI();
    int colours[4] = {0x010000FF, 0x0100FF00, 0x01FF0000, 0x0100FFFF};  /* 0x01BBGGRR */
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) WPIXEL(&x, &y, &colours[(y >= h / 2) * 2 + (x >= w / 2)]);
    IMGFIN();
    VELFIN();
    return 0;
  }
  const char* device = strcmp(mode, "pdf") == 0 ? "PDF" : "PS";
  const char* file = strcmp(mode, "pdf") == 0 ? "p.pdf" : "p.ps";
  METAFL(device, (int)strlen(device));
  SETFIL(file, (int)strlen(file));
  SCRMOD("REVERS", 6);
  VELINI();
  int w = 100, h = 50;
  IMGSIZ(&w, &h);
  IMGINI();
  for (int y = 0; y < 50; y++)
    for (int x = 0; x < 100; x++) {
      int c = 0x01000000 | (100 << 16) | ((5 * y) << 8) | (2 * x);
      WPIXEL(&x, &y, &c);
    }
  IMGFIN();
  VELFIN();
  return 0;
}
