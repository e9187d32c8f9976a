/* Bars under borders of every style, as a table, on a white page.
 *
 *   border_fills FORMAT PEN SCALE [band]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, EPS, SVG); the file is
 * border_fills.<png|pdf|ps|eps|svg>, the PNG 1485 by 1050 pixels in true
 * colour.
 * PEN: "fine" (PENWID(0.3)), "thin" (LINWID(1)), or n (LINWID(n)), set
 * before the bars and kept for their borders.
 * SCALE: "0.5" (SCLFAC(0.5)), "1", "2" (a page of half the plot units,
 * PAGE(1485, 1050), brought to the same paper by SCLFAC(2); every place,
 * size and LINWID halved) or "small" (PAGE(371, 262) at SCLFAC(1), an
 * eighth of the default page's units and paper; every place and size
 * divided by 8, the pen as given).
 *
 * An axis system from 0 to 7 by 0 to 4 at (300, 1900), 2500 by 1700 plot
 * units, without labels. Row r (from the bottom, 0 to 3) holds the pattern
 * SHDPAT 16 (solid), 1, 5 and 15; column c (0 to 6) the border: none
 * (BARBOR(-1), the bars' own outlines), then BARBOR black solid, DASH and
 * DOT, then BARBOR white solid, DASH and DOT. Each cell is two bars 200
 * plot units wide at x = c + 0.5, one on the other: dark blue (26, 51, 153)
 * from r + 0.1 to r + 0.5, dark red (153, 26, 26) from r + 0.5 to r + 0.9.
 *
 * With "band" the borders of the white columns are solid and black: they
 * show the band that a white border covers.
 *
 * Standard output, a line a cell: "CELL r c x0 x1 y0 ym y1", the edges of
 * the bars in plot units of the page before it is brought to the paper
 * (POS2PT), y down. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

static const int kPatterns[4] = {16, 1, 5, 15};

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

static void bar(double x, double y0, double y1) {
  vel_real xs = (vel_real)x, a = (vel_real)y0, b = (vel_real)y1;
  int one = 1;
  BARS(&xs, &a, &b, &one);
}

static void pen(const char* name, double k) {
  if (strcmp(name, "fine") == 0) {
    vel_real w = (vel_real)0.3;
    PENWID(&w);
  } else {
    int n = strcmp(name, "thin") == 0 ? 1 : (int)(atoi(name) * (k == 0.5 ? k : 1) + 0.5);
    if (n < 1) n = 1;
    LINWID(&n);
  }
}

int main(int argc, char** argv) {
  if (argc != 4 && !(argc == 5 && strcmp(argv[4], "band") == 0)) return 2;
  const int band = argc == 5;
  const char* format = argv[1];
  const double k = strcmp(argv[3], "2") == 0 ? 0.5 : strcmp(argv[3], "small") == 0 ? 0.125 : 1;
  char file[40];
  snprintf(file, sizeof file, "border_fills.%s", format);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  if (k == 0.5) {
    int px = 1485, py = 1050;
    vel_real f = 2;
    PAGE(&px, &py);
    SCLFAC(&f);
  } else if (k == 0.125) {
    int px = 371, py = 262;
    PAGE(&px, &py);
  } else if (strcmp(argv[3], "0.5") == 0) {
    vel_real f = (vel_real)0.5;
    SCLFAC(&f);
  }
  startWhitePage(format, file);
  int px = (int)(300 * k), py = (int)(1900 * k), lx = (int)(2500 * k), ly = (int)(1700 * k);
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  LABELS("NONE", "XY", 4, 2);
  TICKS(&(int){0}, "XY", 2);
  vel_real x0 = 0, x1 = 7, y0 = 0, y1 = 4, one = 1;
  GRAF(&x0, &x1, &x0, &one, &y0, &y1, &y0, &one);
  vel_real width = (vel_real)(-200 * k);
  BARWTH(&width);
  pen(argv[2], k);
  int black, white;
  {
    vel_real z = 0, o = 1;
    black = INTRGB(&z, &z, &z);
    white = INTRGB(&o, &o, &o);
  }
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 7; ++c) {
      int border = c == 0 ? -1 : c <= 3 || band ? black : white;
      BARBOR(&border);
      int style = c == 0 || (band && c >= 4) ? 0 : (c - 1) % 3 == 0 ? 0 : (c - 1) % 3 == 1 ? 2 : 1;
      LINTYP(&style);
      const double x = c + 0.5;
      SHDPAT((int*)&kPatterns[r]);
      rgb(0.1, 0.2, 0.6);
      bar(x, r + 0.1, r + 0.5);
      SHDPAT((int*)&kPatterns[r]);
      rgb(0.6, 0.1, 0.1);
      bar(x, r + 0.5, r + 0.9);
      vel_real xc = (vel_real)x, ys[3] = {(vel_real)(r + 0.1), (vel_real)(r + 0.5), (vel_real)(r + 0.9)};
      vel_real cx, ya, yb, yc;
      POS2PT(&xc, &ys[0], &cx, &ya);
      POS2PT(&xc, &ys[1], &cx, &yb);
      POS2PT(&xc, &ys[2], &cx, &yc);
      const double ax = cx - 100 * k, bx = cx + 100 * k, ay = ya, by = yb, cy = yc;
      printf("CELL %d %d %.3f %.3f %.3f %.3f %.3f\n", r, c, ax, bx, ay, by, cy);
    }
  }
  int solid = 0;
  LINTYP(&solid);
  ENDGRF();
  VELFIN();
  return 0;
}
