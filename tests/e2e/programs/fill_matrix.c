/* Every kind of filled figure in every combination of the inputs its fill
 * depends on, one page a combination of outlines and pen.
 *
 *   fill_matrix FORMAT OUTLINE PEN [page10 | half | SCALE]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, PS, EPS, SVG, CGM, WMF, HPGL); the
 * file is matrix.<png|pdf|ps|eps|svg|cgm|wmf|hpgl>, the PNG 1485 by 1050
 * pixels in true colour, on a white page.
 * OUTLINE: "outline" draws the outlines of the areas, "noarln" leaves them
 * out (NOARLN).
 * PEN: "thin" draws with the default pen, "wide" with a pen of 2 mm
 * (LINWID(20)) for the figures; the axis systems are drawn with the
 * default pen.
 * page10: a page of ten times the plot units brought to the same paper
 * (PAGE(29700, 21000), SCLFAC(0.1)), every place, size and pen times ten.
 * half: a page of half the plot units brought to the same paper
 * (PAGE(1485, 1050), SCLFAC(2)), every place, size and pen halved.
 * SCALE: a number, the factor of SCLFAC on the default page.
 *
 * The page holds a cell a combination of
 *   - figure, a row each: bars (BARS), stacked bars (two BARS sets, the
 *     second on the first), sectors of an annulus standing on their
 *     straight edges (RLSEC), AREAF, RLAREA, SHDCRV between a straight and
 *     a curved line that meet at their ends, rectangles (RECTAN) and
 *     ellipses (ELLIPS);
 *   - height, the first, second and third three columns: normal, thinner
 *     than a plot unit (0.85 units; as thin as integer plot units allow,
 *     1 unit, for the routines that take them; a sector of an angle that
 *     raises its arc half a unit), and zero;
 *   - place, the three columns of each height: standing on the x axis,
 *     inside the window, and cut by the window's upper edge (a figure of
 *     height zero lies just beyond that edge, within the reach of the wide
 *     pen).
 * Each cell is an axis system from 0 to 10 on both axes with its x and y
 * axis lines alone, clipped to the axis system (CLPBOR) for the figures in
 * plot coordinates too. The figures are solid (SHDPAT(16)) in blue; the
 * first set of the stacked bars is orange. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"
#include "white_page.h"

enum { kFigures = 8, kHeights = 3, kPlaces = 3 };

/* Plot units of the page per plot unit of the default page. */
static double pageScale = 1;

/* n plot units of the default page on the page. */
static int scaled(double n) { return (int)(n * pageScale + 0.5); }

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

static void useBlue(void) { rgb(0.1, 0.3, 0.8); }
static void useOrange(void) { rgb(0.95, 0.6, 0.1); }

static void useSolidPattern(void) {
  int pattern = 16;
  SHDPAT(&pattern);
}

/* The plot point of a user point, rounded. */
static void plotPoint(double x, double y, int* px, int* py) {
  vel_real ux = (vel_real)x, uy = (vel_real)y, qx, qy;
  POS2PT(&ux, &uy, &qx, &qy);
  *px = (int)lround(qx);
  *py = (int)lround(qy);
}

static void bar(double x, double y1, double y2) {
  vel_real px[1] = {(vel_real)x}, lo[1] = {(vel_real)y1}, hi[1] = {(vel_real)y2};
  int one = 1;
  BARS(px, lo, hi, &one);
}

/* The figure of a row, its foot at user y `foot`; `h` the height in user
 * units and `units` the height in plot units for the routines that take
 * them (0 for zero, 1 for thin). */
static void figure(int row, double foot, double h, int units) {
  useSolidPattern();
  useBlue();
  switch (row) {
    case 0:
      bar(5, foot, foot + h);
      break;
    case 1:
      useOrange();
      bar(5, foot, foot + 3);
      useSolidPattern();
      useBlue();
      bar(5, foot + 3, foot + 3 + h);
      break;
    case 2: {
      /* Radii along x: a half annulus; thin, a pie of so small an angle
       * that its arc ends half a plot unit above its straight edge; of
       * height zero, an annulus of no width. */
      int colour = 0x01000000 | 0xcc4d1a; /* explicit RGB (26, 77, 204) */
      vel_real x = units < 0 ? 5 : units == 1 ? 2 : 5, y = (vel_real)foot, r2 = 3, r1 = units < 0 ? 1 : units == 1 ? 0 : 3;
      vel_real a = 0, b = units == 1 ? (vel_real)(0.5 / 75 * 180 / M_PI) : 180;
      RLSEC(&x, &y, &r1, &r2, &a, &b, &colour);
      break;
    }
    case 3: {
      int x[4], y[4], four = 4;
      plotPoint(2, foot, &x[0], &y[0]);
      plotPoint(8, foot, &x[1], &y[1]);
      plotPoint(7, foot + h, &x[2], &y[2]);
      plotPoint(3, foot + h, &x[3], &y[3]);
      if (units >= 0) y[2] = y[3] = y[0] - units;
      AREAF(x, y, &four);
      break;
    }
    case 4: {
      vel_real x[4] = {2, 8, 7, 3}, y[4] = {(vel_real)foot, (vel_real)foot, (vel_real)(foot + h), (vel_real)(foot + h)};
      int four = 4;
      RLAREA(x, y, &four);
      break;
    }
    case 5: {
      vel_real x1[7], y1[7], x2[7], y2[7];
      int seven = 7;
      for (int i = 0; i < 7; ++i) {
        x1[i] = x2[i] = (vel_real)(2 + i);
        y1[i] = (vel_real)foot;
        y2[i] = (vel_real)(foot + h * sin(M_PI * i / 6));
      }
      SHDCRV(x1, y1, &seven, x2, y2, &seven);
      break;
    }
    case 6: {
      int x0, y0, x1, y1;
      plotPoint(2, foot + h, &x0, &y0);
      plotPoint(8, foot, &x1, &y1);
      /* RECTAN's height counts the rows: 1 is a flat rectangle, 2 one
       * plot unit high. */
      int w = x1 - x0 + 1, hh = units < 0 ? y1 - y0 + 1 : units + 1;
      if (units >= 0) y0 = y1 - units;
      RECTAN(&x0, &y0, &w, &hh);
      break;
    }
    default: {
      int x, y, a = scaled(75), b = units < 0 ? scaled(34) : units;
      plotPoint(5, foot, &x, &y);
      y -= b;
      if (b > 0) ELLIPS(&x, &y, &a, &b);
      break;
    }
  }
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: fill_matrix FORMAT OUTLINE PEN [page10 | half | SCALE]\n");
    return 2;
  }
  pageScale = argc > 4 && strcmp(argv[4], "page10") == 0 ? 10 : argc > 4 && strcmp(argv[4], "half") == 0 ? 0.5 : 1;
  vel_real factor = (vel_real)(argc > 4 && pageScale == 1 ? atof(argv[4]) : 1.0 / pageScale);
  const char* format = argv[1];
  char file[32];
  snprintf(file, sizeof file, "matrix.%s", format);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  if (pageScale != 1) {
    int pageX = scaled(2970), pageY = scaled(2100);
    PAGE(&pageX, &pageY);
  }
  if (argc > 4) SCLFAC(&factor);
  startWhitePage(format, file);
  NOCHEK(); /* the figures cut by the window reach beyond the axis scaling */
  if (strcmp(argv[2], "noarln") == 0) NOARLN();
  /* The axis systems are drawn with the default pen, the figures with
   * the pen asked for; the axis systems after the first get the thin pen
   * of LINWID(1). */
  int pen = strcmp(argv[3], "wide") == 0 ? scaled(20) : pageScale > 1 ? scaled(1) : 1;
  int thin = 1;
  vel_real width = (vel_real)(-150 * pageScale);
  BARWTH(&width);
  /* Height in user units and in plot units (-1: as the user height says). */
  const double heights[kHeights] = {4, 0.05, 0};
  const int units[kHeights] = {-1, 1, 0};
  for (int row = 0; row < kFigures; ++row) {
    for (int k = 0; k < kHeights; ++k) {
      for (int place = 0; place < kPlaces; ++place) {
        const int column = kPlaces * k + place;
        int px = scaled(330 * column + 50), py = scaled(262 * row + 222), lx = scaled(250), ly = scaled(170);
        AXSPOS(&px, &py);
        AXSLEN(&lx, &ly);
        SETGRF("LINE", "LINE", "NONE", "NONE", 4, 4, 4, 4);
        vel_real a = 0, e = 10, or_ = 0, step = 2;
        rgb(0, 0, 0);
        GRAF(&a, &e, &or_, &step, &a, &e, &or_, &step);
        CLPBOR("AXIS", 4);
        LINWID(&pen);
        /* The foot: on the axis, inside, or where the figure reaches
         * across the window's upper edge (beyond it for height zero). */
        const double hh = heights[k];
        const double stack = row == 1 ? 3 : 0;
        double foot = place == 0 ? 0 : place == 1 ? 3 : 10 - stack - hh / 2;
        if (place == 2 && hh == 0) foot = 10.1 - stack;
        if (place == 2 && row == 2 && units[k] != 1) foot = 8.5;
        figure(row, foot, hh, units[k]);
        ENDGRF();
        LINWID(&thin);
      }
    }
  }
  VELFIN();
  return 0;
}
