/* One page of text in a PostScript font, written to PostScript, PDF or SVG,
 * to compare the size of the letters between the formats and with what
 * NLMESS measures.
 *
 * usage: psfont_sizes FORMAT [HEIGHT]
 *   FORMAT  PS, EPS, PDF or SVG (a portrait A4 page)
 *   HEIGHT  the character height; 0 or none keeps the default
 * Helvetica; a line of capitals at (200, 400); the legend of two curves
 * with its upper left corner at (300, 900), above their axis system.
 * Prints "message LENGTH" with NLMESS of the line and "height H" with the
 * character height in force. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define CAPITALS "HELVETICA AS WIDE AS NLMESS MEASURES H"

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PS";
  int h = argc > 2 ? atoi(argv[2]) : 0;
  int nx = 200, ny = 400;
  METAFL(format, (int)strlen(format));
  SETPAG("DA4P", 4);
  VELINI();
  PSFONT("Helvetica", 9);
  if (h > 0) HEIGHT(&h);
  MESSAG(CAPITALS, &nx, &ny, (int)strlen(CAPITALS));
  printf("message %d\n", NLMESS(CAPITALS, (int)strlen(CAPITALS)));
  GETHGT(&h);
  printf("height %d\n", h);

  {
    char cbuf[2 * 30];
    int lines = 2, length = 30, n1 = 1, n2 = 2, corner = 3, lx = 300, ly = 900;
    int ax = 300, ay = 2700, alx = 1500, aly = 1000, n = 5;
    vel_real a = 0, e = 10, o = 0, s = 2;
    vel_real x[5] = {1, 3, 5, 7, 9}, y1[5] = {2, 3, 4, 5, 6}, y2[5] = {8, 7, 6, 5, 4};
    AXSPOS(&ax, &ay);
    AXSLEN(&alx, &aly);
    GRAF(&a, &e, &o, &s, &a, &e, &o, &s);
    LEGINI(cbuf, &lines, &length, sizeof cbuf);
    LEGPOS(&lx, &ly);
    LEGLIN(cbuf, "Rising line of the legend", &n1, sizeof cbuf, 25);
    LEGLIN(cbuf, "Falling line, \177rger \200l", &n2, sizeof cbuf, 22);
    CURVE(x, y1, &n);
    CURVE(x, y2, &n);
    LEGEND(cbuf, &corner, sizeof cbuf);
    ENDGRF();
  }
  VELFIN();
  return 0;
}
