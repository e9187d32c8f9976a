/* Lines of several pens and a solid bar, drawn directly or included from the
 * own metafile, to hold what INCFIL draws against the same calls.
 *
 *   include_widths FORMAT SCALE PAGE OUT [INC]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, SVG, GKSM, ...); a PNG is written
 * in true colour at the default window size, on a white page.
 * SCALE: the factor of SCLFAC.
 * PAGE: "full" for the default page, "half" for PAGE(1486, 1051), where
 * every place is half as many plot units.
 * OUT: the plot file.
 * INC: the page holds nothing but INCFIL(INC), without a frame.
 *
 * Seven lines along x with the cap CUT, from x = 200 to 2300 at y = 250 +
 * 250 i (i = 0..6), drawn with LINWID(1), LINWID(2), LINWID(5), LINWID(7),
 * LINWID(10), LINWID(20) and PENWID(12.5), in black; a bar from x = 2450
 * to 2850, y = 250 to 1850, filled solid (SHDPAT(16)) in orange (255, 128,
 * 0) without an outline. On the half page each place is halved, the widths
 * are kept. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static int half = 0;

static void penLine(int i) {
  int x1 = 200, x2 = 2300, y = 250 + 250 * i;
  if (half) {
    x1 /= 2;
    x2 /= 2;
    y /= 2;
  }
  LINE(&x1, &y, &x2, &y);
}

static void solidBar(void) {
  /* A GRAF system of the page's plot units over the bar's place: BARS
     from 0 to 1 at x = 0.5, one unit wide. */
  const int d = half ? 2 : 1;
  int pos[2] = {2450 / d, 1850 / d}, len[2] = {400 / d, 1600 / d};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  vel_real a = 0, e = 1, step = 1;
  NOGRAF();
  GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
  vel_real one = 1, middle = 0.5f, zero = 0;
  SETRGB(&one, &middle, &zero);
  int solid = 16, n = 1;
  SHDPAT(&solid);
  NOARLN();
  vel_real x = 0.5f, y1 = 0, y2 = 1, w = 1;
  BARWTH(&w);
  BARS(&x, &y1, &y2, &n);
  ENDGRF();
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: include_widths FORMAT SCALE PAGE OUT [INC]\n");
    return 2;
  }
  const char* format = argv[1];
  vel_real scale = (vel_real)atof(argv[2]);
  half = strcmp(argv[3], "half") == 0;
  if (half) {
    int px = 1486, py = 1051;
    PAGE(&px, &py);
  }
  SCLFAC(&scale);
  IMGFMT("RGB", 3);
  METAFL(format, (int)strlen(format));
  SETFIL(argv[4], (int)strlen(argv[4]));
  FILMOD("DELE", 4);
  SCRMOD("REVERS", 6);
  VELINI();
  int none = 0;
  FRAME(&none);
  if (argc > 5) {
    INCFIL(argv[5], (int)strlen(argv[5]));
    VELFIN();
    return 0;
  }
  LNCAP("CUT", 3);
  for (int i = 0; i < 6; ++i) {
    static const int widths[6] = {1, 2, 5, 7, 10, 20};
    int n = widths[i];
    LINWID(&n);
    penLine(i);
  }
  vel_real w = 12.5f;
  PENWID(&w);
  penLine(6);
  int thin = 1;
  LINWID(&thin);
  solidBar();
  VELFIN();
  return 0;
}
