/* Solid fills that reach the clipping window, flat or on a plane of a 3-D
 * axis box, on a white page.
 *
 *   edge_fills FORMAT PLACEMENT FIGURE [turn] [thin]
 *
 * FORMAT: a METAFL keyword (PNG, SVG, PS, EPS, PDF, ...); PNG files are
 * written in true colour.
 *
 * PLACEMENT flat: a GRAF system from 0 to 10 on both axes at (500, 1700),
 * 2000 by 1400 plot units, which clips what is drawn in it. FIGURE, in blue
 * (51, 77, 204):
 *   inside      RLAREA of the rectangle x 2..8, y 2..8
 *   onlower     x 2..8, y 0..6: standing on the frame's lower edge
 *   crosslower  x 2..8, y -3..6
 *   crossleft   x -3..6, y 2..8
 *   shdcrv      SHDCRV between y = -2 and y = 12 from x = -1 to 11: the
 *               whole frame
 *   bars        BARS of 4, 12 and 7 from 0 at 2, 5 and 8, 1 unit wide
 * Standard output: "RECT x0 y0 x1 y1" for each area, the part of it inside
 * the frame in plot units of the page (x0 < x1, y0 < y1, y down).
 *
 * PLACEMENT map: SHDMAP ("ALL") in blue on a map of Europe (GRAFMP from
 * -10 to 30 degrees east, 40 to 60 north, centred at 10 east, 50 north) in
 * the projection FIGURE (a PROJCT keyword: CONI, LAMB, ...), in the frame
 * of the flat placement, which the land crosses. Needs the map data
 * (VELUMO).
 *
 * PLACEMENT floor, wall, slant: a 3-D axis box -1..1 (GRAF3D, NOGRAF) with
 * a plane (GRFINI) on its floor, its back wall or slanting from the front
 * of the floor to the back of the roof; a GRAF system from -1 to 1 on it,
 * its grid in black drawn first. FIGURE:
 *   band        SHDCRV in blue of a band from x = -1.2 to 1.2 between
 *               y = -0.3 - 0.2 x and y = 0.3 + 0.1 x
 *   inband      the same band from x = -0.8 to 0.8
 *   wall        RLAREA in orange (230, 128, 26) of -1.5..1.5 by -1.5..1.5:
 *               the whole plane
 *   shield      the same around a shielded rectangle (SHLREC) of 700 by
 *               500 plot units, 500 and 600 units from the frame's left and
 *               upper edges
 *   flatbars    BARS in red (204, 26, 26) of height 0, 0.001 and 0.25
 *               standing on the frame's lower edge
 *   family      over the grid, each reaching beyond the window, the axis
 *               frame (CLPWIN): RLAREA in blue, RECFLL in green
 *               (26, 153, 77), SECTOR in orange, BARS in red (204, 26, 26)
 *               and a filled symbol in purple (128, 51, 179)
 * turn adds a user transformation: a turn by 8 degrees about (1450, 1050)
 * while the figures are drawn.
 *
 * thin draws with LINWID(1), lines a tenth of a millimetre wide, thinner
 * than the default pen, from the start.
 *
 * outlined draws the outlines of the areas, which are left out otherwise
 * (NOARLN). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static const int frameX = 500, frameY = 1700, frameW = 2000, frameH = 1400;

static int colour(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  return INTRGB(&xr, &xg, &xb);
}

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

static double clampd(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

/* The part of the user rectangle inside the frame, in plot units. */
static void printRect(double x0, double x1, double y0, double y1) {
  vel_real ux[2] = {(vel_real)x0, (vel_real)x1}, uy[2] = {(vel_real)y0, (vel_real)y1}, px[2], py[2];
  for (int i = 0; i < 2; ++i) POS2PT(&ux[i], &uy[i], &px[i], &py[i]);
  const double left = frameX, right = frameX + frameW - 1, top = frameY - frameH + 1, bottom = frameY;
  printf("RECT %.2f %.2f %.2f %.2f\n", clampd(fmin(px[0], px[1]), left, right), clampd(fmin(py[0], py[1]), top, bottom),
         clampd(fmax(px[0], px[1]), left, right), clampd(fmax(py[0], py[1]), top, bottom));
}

static void rectangle(double x0, double x1, double y0, double y1) {
  vel_real x[4] = {(vel_real)x0, (vel_real)x1, (vel_real)x1, (vel_real)x0};
  vel_real y[4] = {(vel_real)y0, (vel_real)y0, (vel_real)y1, (vel_real)y1};
  int n = 4;
  RLAREA(x, y, &n);
}

static void flat(const char* figure) {
  int pos[2] = {frameX, frameY}, len[2] = {frameW, frameH};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  vel_real a = 0, e = 10, step = 2;
  NOGRAF();
  GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
  NOCHEK();
  rgb(0.2, 0.3, 0.8);
  if (strcmp(figure, "inside") == 0) {
    rectangle(2, 8, 2, 8);
    printRect(2, 8, 2, 8);
  } else if (strcmp(figure, "onlower") == 0) {
    rectangle(2, 8, 0, 6);
    printRect(2, 8, 0, 6);
  } else if (strcmp(figure, "crosslower") == 0) {
    rectangle(2, 8, -3, 6);
    printRect(2, 8, -3, 6);
  } else if (strcmp(figure, "crossleft") == 0) {
    rectangle(-3, 6, 2, 8);
    printRect(-3, 6, 2, 8);
  } else if (strcmp(figure, "shdcrv") == 0) {
    vel_real x[2] = {-1, 11}, y1[2] = {-2, -2}, y2[2] = {12, 12};
    int n = 2;
    NOCHEK();
    SHDCRV(x, y1, &n, x, y2, &n);
    printRect(-1, 11, -2, 12);
  } else if (strcmp(figure, "bars") == 0) {
    vel_real x[3] = {2, 5, 8}, y1[3] = {0, 0, 0}, y2[3] = {4, 12, 7}, w = 1;
    int n = 3;
    BARWTH(&w);
    NOCHEK();
    BARS(x, y1, y2, &n);
    for (int i = 0; i < 3; ++i) printRect(x[i] - 0.5, x[i] + 0.5, y1[i], y2[i]);
  }
  ENDGRF();
}

/* SHDMAP ("ALL") in blue on a map of Europe in the projection given, its
   frame at the frame of the flat placement: the land reaches beyond it. */
static void europe(const char* projection) {
  int pos[2] = {frameX, frameY}, len[2] = {frameW, frameH};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  vel_real xa = -10, xe = 30, xs = 10, ya = 40, ye = 60, ys = 10, lon = 10, lat = 50;
  NOGRAF();
  PROJCT(projection, (int)strlen(projection));
  MAPPOL(&lon, &lat);
  GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
  rgb(0.2, 0.3, 0.8);
  SHDMAP("ALL", 3);
  ENDGRF();
}

static void onPlane(const char* placement, const char* figure, int turn) {
  int pos[2] = {600, 1850}, len[2] = {1700, 1700};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
  NOGRAF();
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  vel_real floorPlane[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
  vel_real wallPlane[9] = {-1, 1, -1, 1, 1, -1, 1, 1, 1};
  vel_real slantPlane[9] = {-1, -1, -1, 1, -1, -1, 1, 1, 1};
  vel_real* p = strcmp(placement, "wall") == 0 ? wallPlane : strcmp(placement, "slant") == 0 ? slantPlane : floorPlane;
  GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]);
  vel_real a = -1, e = 1, step = 0.5f;
  NOGRAF();
  GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
  int one = 1;
  rgb(0, 0, 0);
  GRID(&one, &one);
  if (turn) {
    vel_real degrees = 8;
    int cx = 1450, cy = 1050;
    TRFROT(&degrees, &cx, &cy);
  }
  NOCHEK();
  if (strcmp(figure, "band") == 0 || strcmp(figure, "inband") == 0) {
    const double reach = strcmp(figure, "band") == 0 ? 1.2 : 0.8;
    vel_real x[2] = {(vel_real)-reach, (vel_real)reach};
    vel_real y1[2] = {(vel_real)(-0.3 + 0.2 * reach), (vel_real)(-0.3 - 0.2 * reach)};
    vel_real y2[2] = {(vel_real)(0.3 - 0.1 * reach), (vel_real)(0.3 + 0.1 * reach)};
    int n = 2;
    rgb(0.2, 0.3, 0.8);
    SHDCRV(x, y1, &n, x, y2, &n);
  } else if (strcmp(figure, "wall") == 0) {
    rgb(0.9, 0.5, 0.1);
    vel_real x[4] = {-1.5f, 1.5f, 1.5f, -1.5f}, y[4] = {-1.5f, -1.5f, 1.5f, 1.5f};
    int n = 4;
    RLAREA(x, y, &n);
  } else if (strcmp(figure, "shield") == 0) {
    /* The whole plane in orange around a shielded rectangle in the middle
       of the axis frame: the fill stays scan lines. */
    int sx = pos[0] + 500, sy = pos[1] - 1100, sw = 700, sh = 500;
    SHLREC(&sx, &sy, &sw, &sh);
    rgb(0.9, 0.5, 0.1);
    vel_real x[4] = {-1.5f, 1.5f, 1.5f, -1.5f}, y[4] = {-1.5f, -1.5f, 1.5f, 1.5f};
    int n = 4;
    RLAREA(x, y, &n);
  } else if (strcmp(figure, "flatbars") == 0) {
    /* Bars of height 0, a thousandth and a quarter in red, standing on the
       frame's lower edge: the outlines of the flat ones lie along the edge,
       which the window of fills leaves alone. */
    vel_real bx[3] = {-0.5f, 0, 0.5f}, by1[3] = {-1, -1, -1}, by2[3] = {-1, -0.999f, -0.75f}, w = 0.3f;
    int nb = 3, red = colour(0.8, 0.1, 0.1);
    BARWTH(&w);
    BARCLR(&red, &red, &red);
    BARS(bx, by1, by2, &nb);
  } else if (strcmp(figure, "family") == 0) {
    /* The figures in plot units are clipped to the axis frame too. */
    int cx = pos[0], cy = pos[1] - len[1] + 1;
    CLPWIN(&cx, &cy, &len[0], &len[1]);
    rgb(0.2, 0.3, 0.8);
    vel_real x[4] = {-1.4f, -0.4f, -0.4f, -1.4f}, y[4] = {0.2f, 0.2f, 1.4f, 1.4f};
    int n = 4;
    RLAREA(x, y, &n);
    /* The frame's lower left corner is at the axis position. */
    int rx = pos[0] + 1200, ry = pos[1] - 1500, rw = 900, rh = 500;
    RECFLL(&rx, &ry, &rw, &rh, &(int){colour(0.1, 0.6, 0.3)});
    int sx = pos[0] + 100, sy = pos[1] - 100, r1 = 0, r2 = 400;
    vel_real a1 = 0, a2 = 300;
    SECTOR(&sx, &sy, &r1, &r2, &a1, &a2, &(int){colour(0.9, 0.5, 0.1)});
    vel_real bx[2] = {0.2f, 0.7f}, by1[2] = {-1.6f, -1.6f}, by2[2] = {-0.4f, 0.1f}, w = 0.3f;
    int nb = 2, red = colour(0.8, 0.1, 0.1);
    BARWTH(&w);
    BARCLR(&red, &red, &red);
    BARS(bx, by1, by2, &nb);
    rgb(0.5, 0.2, 0.7);
    int h = 300, sym = 16;
    HSYMBL(&h);
    vel_real symx = 1, symy = -0.2f;
    RLSYMB(&sym, &symx, &symy);
  }
  if (turn) TRFRES();
  ENDGRF();
  GRFFIN();
}

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  const char *format = argv[1], *placement = argv[2], *figure = argv[3];
  int turn = 0, thin = 0, outlined = 0;
  for (int i = 4; i < argc; ++i) {
    turn |= strcmp(argv[i], "turn") == 0;
    thin |= strcmp(argv[i], "thin") == 0;
    outlined |= strcmp(argv[i], "outlined") == 0;
  }
  METAFL(format, (int)strlen(format));
  if (strcmp(format, "PNG") == 0) IMGFMT("RGB", 3);
  SCRMOD("REVERS", 6);
  VELINI();
  int pattern = 16;
  SHDPAT(&pattern);
  if (!outlined) NOARLN();
  if (thin) {
    int width = 1;
    LINWID(&width);
  }
  if (strcmp(placement, "flat") == 0)
    flat(figure);
  else if (strcmp(placement, "map") == 0)
    europe(figure);
  else
    onPlane(placement, figure, turn);
  VELFIN();
  return 0;
}
