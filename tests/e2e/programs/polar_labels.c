/* A polar axis system whose angle labels are PostScript text (HWFONT), for
 * the test that reads each label and each tick of the angle axis from the
 * file. The system stands in the square AXSPOS(500, 1800), AXSLEN(1400,
 * 1400): the pole at (1200, 1100), the angle axis a circle of radius 700;
 * the radius axes carry no labels.
 * usage: polar_labels FORMAT YOR YSTEP [ZERO DIRECTION]
 *   FORMAT     PS or SVG (the file is polar.ps or polar.svg)
 *   YOR YSTEP  the first angle label and the step, as given to POLAR
 *   ZERO DIRECTION  the keywords of POLMOD
 * Standard output: "PAGE nx ny" and the warnings. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PS";
  const char* file = strcmp(format, "SVG") == 0 ? "polar.svg" : "polar.ps";
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  VELINI();
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  HWFONT();
  if (argc > 5) POLMOD(argv[4], argv[5], (int)strlen(argv[4]), (int)strlen(argv[5]));
  int x = 500, y = 1800, len = 1400;
  AXSPOS(&x, &y);
  AXSLEN(&len, &len);
  LABELS("NONE", "X", 4, 1);
  vel_real xe = 10, xo = 0, xs = 2;
  vel_real yo = (vel_real)atof(argc > 2 ? argv[2] : "0"), ys = (vel_real)atof(argc > 3 ? argv[3] : "30");
  POLAR(&xe, &xo, &xs, &yo, &ys);
  ENDGRF();
  VELFIN();
  return 0;
}
