/* Sectors (SECTOR) in red (204, 26, 26) on a white page, drawn with a pen
 * of PEN (LINWID).
 *
 *   wide_sectors FORMAT FIGURE PEN [N | PLACEMENT]
 *   wide_sectors FORMAT replay FILE
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, EPS, SVG, CGM, WMF, HPGL, GKSM);
 * the file is wide_sectors.<png|pdf|ps|eps|svg|cgm|wmf|hpgl|gksm>, the PNG
 * 1485 by 1050 pixels in true colour.
 *
 * FIGURE:
 *   rings N   N whole rings of radii 10 and 24 plot units, 20 to a row.
 *   kinds     one sector of each kind: whole rings with a hole wider and
 *             narrower than the pen, a disc, slices of 60 and 270 degrees,
 *             parts of rings with the inner radius wider and narrower than
 *             the pen, a ring and a part of one a plot unit wide, a sector
 *             of 0.001 degrees and one of 2 degrees, a small ring and a
 *             small slice, negative angles, a turn from 90 to 450 degrees
 *             and one from 10.25 to 370.25, a slice of 359.995 degrees,
 *             and a ring cut by the right edge of the page.
 *   replay    the own metafile FILE, replayed by INCFIL with no frame
 *             around it.
 *
 * PLACEMENT (kinds): "flat" (the default), "sharp" (LNJOIN("SHARP")),
 * "floor" (on the floor of a 3-D axis box, between GRFINI and GRFFIN: the
 * kinds at half their size in the axis frame from (700, 1700), 1500 by 1300
 * plot units, that the floor's GRAF maps onto it) or "turn" (through the
 * user transformation: TRFROT by 20 degrees about the middle of the page,
 * TRFSCL(0.8, 0.7) and TRFSHF(300, 350)) or "page10" (a page of ten times
 * the plot units, PAGE(29700, 21000) and SCLFAC(0.1), every place, size and
 * pen times ten). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

struct Kind {
  int x, y, r1, r2;
  double a, b;
};

static const struct Kind kinds[] = {
    {300, 400, 60, 150, 0, 360},     {700, 400, 6, 60, 0, 360},      {1050, 400, 0, 80, 0, 360},
    {1450, 400, 0, 150, 20, 80},     {1900, 400, 0, 130, 30, 300},   {2450, 400, 50, 150, 20, 160},
    {300, 1000, 5, 110, 200, 330},   {700, 1000, 100, 101, 0, 360},  {1100, 1000, 0, 150, 45, 45.001},
    {1100, 1000, 40, 150, 10, 12},   {1500, 1000, 10, 24, 0, 360},   {1900, 1000, 0, 24, 100, 170},
    {2400, 1000, 30, 120, -400, -300}, {300, 1650, 80, 150, 90, 450}, {800, 1650, 70, 140, 10.25, 370.25},
    {1300, 1650, 0, 130, 200, 559.995}, {1800, 1650, 60, 61, 30, 200}, {2900, 1650, 50, 150, 0, 360},
};

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: wide_sectors FORMAT FIGURE PEN [PLACEMENT]\n");
    return 2;
  }
  char file[40];
  snprintf(file, sizeof file, "wide_sectors.%s", argv[1]);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  const char* placement = argc > 4 ? argv[4] : "flat";
  const int floor = strcmp(placement, "floor") == 0, turn = strcmp(placement, "turn") == 0;
  const int k = strcmp(placement, "page10") == 0 ? 10 : 1;
  if (k > 1) {
    int px = 2970 * k, py = 2100 * k;
    vel_real f = (vel_real)(1.0 / k);
    PAGE(&px, &py);
    SCLFAC(&f);
  }
  startWhitePage(argv[1], file);
  if (strcmp(argv[2], "replay") == 0) {
    int none = 0;
    FRAME(&none);
    INCFIL(argv[3], (int)strlen(argv[3]));
    VELFIN();
    return 0;
  }
  if (strcmp(placement, "sharp") == 0) LNJOIN("SHARP", 5);
  if (floor) {
    int pos[2] = {700, 1700}, len[2] = {1500, 1300};
    vel_real s[12] = {-1, 1, -1, (vel_real)0.5, -1, 1, -1, (vel_real)0.5, -1, 1, -1, (vel_real)0.5};
    AXSPOS(&pos[0], &pos[1]);
    AXSLEN(&len[0], &len[1]);
    NOGRAF();
    GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
    vel_real p[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
    GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]);
    vel_real a = 0, e = 10, step = 2;
    NOGRAF();
    GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
  }
  if (turn) {
    vel_real degrees = 20, sx = (vel_real)0.8, sy = (vel_real)0.7;
    int cx = 1485, cy = 1050, dx = 300, dy = 350;
    TRFROT(&degrees, &cx, &cy);
    TRFSCL(&sx, &sy);
    TRFSHF(&dx, &dy);
  }
  vel_real r = (vel_real)0.8, g = (vel_real)0.1, b = (vel_real)0.1;
  const int red = INTRGB(&r, &g, &b);
  int pen = atoi(argv[3]) * k;
  LINWID(&pen);
  if (strcmp(argv[2], "rings") == 0) {
    const int n = argc > 4 ? atoi(argv[4]) : 400;
    const int rows = (n + 19) / 20;
    for (int i = 0; i < n; ++i) {
      int x = 100 + (i % 20) * 140, y = 100 + (i / 20) * (1900 / (rows > 1 ? rows - 1 : 1)), r1 = 10, r2 = 24;
      vel_real a = 0, e = 360;
      int c = red;
      SECTOR(&x, &y, &r1, &r2, &a, &e, &c);
    }
  } else if (strcmp(argv[2], "kinds") == 0) {
    for (size_t i = 0; i < sizeof kinds / sizeof kinds[0]; ++i) {
      struct Kind s = kinds[i];
      if (floor) {
        s.x = 700 + s.x / 2;
        s.y = 450 + s.y / 2;
        s.r1 /= 2;
        s.r2 /= 2;
      }
      s.x *= k, s.y *= k, s.r1 *= k, s.r2 *= k;
      vel_real a = (vel_real)s.a, e = (vel_real)s.b;
      int c = red;
      SECTOR(&s.x, &s.y, &s.r1, &s.r2, &a, &e, &c);
    }
  } else {
    fprintf(stderr, "usage: wide_sectors FORMAT FIGURE PEN [PLACEMENT]\n");
    return 2;
  }
  if (floor) GRFFIN();
  if (turn) TRFRES();
  int thin = k;
  LINWID(&thin);
  VELFIN();
  return 0;
}
