/* Lines of several pens, to hold their widths against the picture in every
 * format.
 *
 *   pen_widths FORMAT SCALE PAGE ORIENT [newpag | include:FILE]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, EPS, SVG, CGM, WMF, HPGL, GKSM);
 * the file is pen_widths.<format in lower case>, the PNG of
 * the default window size (853 by 603 pixels) in true colour, on a white
 * page.
 * SCALE: the factor of SCLFAC.
 * PAGE: k, a page of k times the plot units of the default page
 * (PAGE(2970 k, 2100 k)); every place, length and width is k times as many
 * plot units.
 * ORIENT: "hori" draws the lines along x, "vert" along y.
 * newpag: the first line's pen is set on a first page, which NEWPAG ends.
 * include:FILE: the page holds nothing but INCFIL(FILE), without a frame:
 * the lines as the own metafile (FORMAT GKSM) of the same page and scale
 * holds them.
 *
 * Four lines with the cap CUT, 2200 k plot units long along x at y = (300
 * + 300 i) k, or 1500 k long along y at x = (400 + 550 i) k, i = 0..3,
 * drawn with
 *   0. the pen in force at the start (with newpag: LINWID(20 k), set before
 *      NEWPAG),
 *   1. LINWID(1),
 *   2. LINWID(20 k),
 *   3. PENWID(12.5 k). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void drawLine(int vertical, int i, int k) {
  int x1, y1, x2, y2;
  if (vertical) {
    x1 = x2 = (400 + 550 * i) * k;
    y1 = 300 * k;
    y2 = 1800 * k;
  } else {
    x1 = 400 * k;
    x2 = 2600 * k;
    y1 = y2 = (300 + 300 * i) * k;
  }
  LINE(&x1, &y1, &x2, &y2);
}

static void setWidth(int n) { LINWID(&n); }

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: pen_widths FORMAT SCALE PAGE ORIENT [newpag]\n");
    return 2;
  }
  const char* format = argv[1];
  vel_real scale = (vel_real)atof(argv[2]);
  const int k = atoi(argv[3]);
  const int vertical = strcmp(argv[4], "vert") == 0;
  const int turnPage = argc > 5 && strcmp(argv[5], "newpag") == 0;
  const char* include = argc > 5 && strncmp(argv[5], "include:", 8) == 0 ? argv[5] + 8 : NULL;
  if (k < 1 || k > 1000) return 2;
  char file[40];
  snprintf(file, sizeof file, "pen_widths.%s", format);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  int px = 2970 * k, py = 2100 * k;
  PAGE(&px, &py);
  SCLFAC(&scale);
  IMGFMT("RGB", 3);
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SCRMOD("REVERS", 6);
  VELINI();
  if (include) {
    int none = 0;
    FRAME(&none);
    INCFIL(include, (int)strlen(include));
    VELFIN();
    return 0;
  }
  LNCAP("CUT", 3);
  if (turnPage) {
    setWidth(20 * k);
    NEWPAG();
  }
  drawLine(vertical, 0, k);
  setWidth(1);
  drawLine(vertical, 1, k);
  setWidth(20 * k);
  drawLine(vertical, 2, k);
  vel_real w = (vel_real)(12.5 * k);
  PENWID(&w);
  drawLine(vertical, 3, k);
  VELFIN();
  return 0;
}
