/* Solid fills that the library draws as scan lines on some devices, on
 * white, through the public routines.
 *
 *   svg_spans FORMAT MODE [big]
 *
 * FORMAT: a METAFL keyword (PNG, PDF, SVG, PS, CGM, WMF, HPGL, ...). MODE:
 *   sector  SECTOR: a blue slice (51, 77, 204) from 30 to 120 degrees round
 *           (800, 1200), radius 600; an orange annulus (204, 128, 26) round
 *           (2000, 1000), radii 250 and 550, from 0 to 360 degrees; a green
 *           slice (26, 153, 77) round (2700, 1900) of radius 500 from 0 to
 *           180 degrees, cut by the clipping window that ends at 2968
 *   polar   in a polar axis system of radius 700 plot units round
 *           (1485, 1050) (x from 0 to 10), in blue: RLSEC of radii 4 to 8
 *           from 20 to 110 degrees, and a filled square symbol (RLSYMB 16)
 *           of height 500 centred on the axis circle at 225 degrees, which
 *           the circle cuts
 *   map     SHDMAP ("ALL") in blue on a plain world map, the axis system at
 *           (200, 1900), 2600 by 1300 plot units
 *   family  a filled arrow head (VECTOR 9901 from (300, 300) to (1000, 300),
 *           tip at 1000), filled symbols 16 (square) and 18 (triangle) of height
 *           400 at (1500, 400) and (2200, 400) in blue, the emblem of size
 *           700 at (300, 1100), an "O" and an "I" in the outline font HELVE,
 *           filled (SHDCHA), height 600, from (1300, 1200), in orange
 *   shield  orange (255, 127, 14) solid bars 1 to 4 high at 1 to 4 with their
 *           values inside them (the labels' shields are in force while the
 *           bars are filled), in an axis system at (300, 1500), 1200 by 1100
 *           plot units; a pie of 2, 3, 3, 4 round (2200, 900), its values
 *           inside the slices, every slice orange
 *   disc    SHDMAP ("ALL") in green (26, 153, 77) on an orthographic disc of
 *           the south pole, 1400 plot units across at (785, 1750)
 * big makes the picture 2560 by 1810 pixels (WINSIZ), three times the
 * default. PNG files are written in true colour. */
#include <string.h>

#include "velumo.h"

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

static int colour(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  return INTRGB(&xr, &xg, &xb);
}

static void draw_sector(int x, int y, int r1, int r2, double a, double b, int c) {
  vel_real xa = (vel_real)a, xb = (vel_real)b;
  SECTOR(&x, &y, &r1, &r2, &xa, &xb, &c);
}

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "SVG";
  const char* mode = argc > 2 ? argv[2] : "sector";
  METAFL(format, (int)strlen(format));
  if (strcmp(format, "PNG") == 0) IMGFMT("RGB", 3);
  SCRMOD("REVERS", 6);
  if (argc > 3 && strcmp(argv[3], "big") == 0) {
    int w = 2560, h = 1810;
    WINSIZ(&w, &h);
  }
  VELINI();
  if (strcmp(mode, "sector") == 0) {
    draw_sector(800, 1200, 0, 600, 30, 120, colour(0.2, 0.3, 0.8));
    draw_sector(2000, 1000, 250, 550, 0, 360, colour(0.8, 0.5, 0.1));
    draw_sector(2700, 1900, 0, 500, 0, 180, colour(0.1, 0.6, 0.3));
  } else if (strcmp(mode, "polar") == 0) {
    vel_real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
    int px = 785, py = 1750, len = 1400;
    AXSPOS(&px, &py);
    AXSLEN(&len, &len);
    NOGRAF();
    POLAR(&xe, &xo, &xs, &yo, &ys);
    vel_real x = 0, y = 0, r1 = 4, r2 = 8, a = 20, b = 110;
    int c = colour(0.2, 0.3, 0.8);
    RLSEC(&x, &y, &r1, &r2, &a, &b, &c);
    rgb(0.2, 0.3, 0.8);
    int h = 500, s = 16;
    vel_real r = 10, t = 225;
    HSYMBL(&h);
    RLSYMB(&s, &r, &t);
    ENDGRF();
  } else if (strcmp(mode, "map") == 0) {
    int px = 200, py = 1900, lx = 2600, ly = 1300, solid = 16;
    vel_real xa = -180, xe = 180, xs = 60, ya = -90, ye = 90, ys = 30;
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
    NOGRAF();
    GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
    SHDPAT(&solid);
    rgb(0.2, 0.3, 0.8);
    SHDMAP("ALL", 3);
    ENDGRF();
  } else if (strcmp(mode, "shield") == 0) {
    int px = 300, py = 1500, lx = 1200, ly = 1100, n = 4, solid = 16;
    vel_real xa = 0, xe = 5, xs = 1, ya = 0, ye = 5, ys = 1;
    vel_real x[4] = {1, 2, 3, 4}, low[4] = {0, 0, 0, 0}, high[4] = {1, 2, 3, 4};
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
    NOGRAF();
    GRAF(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
    SHDPAT(&solid);
    rgb(255 / 255.0, 127 / 255.0, 14 / 255.0);
    LABELS("SECO", "BARS", 4, 4);
    LABPOS("INSI", "BARS", 4, 4);
    BARS(x, low, high, &n);
    ENDGRF();
    int orange = colour(255 / 255.0, 127 / 255.0, 14 / 255.0), ic[4], zero = 0;
    for (int i = 0; i < 4; ++i) ic[i] = orange;
    px = 1700, py = 1400, lx = 1000, ly = 1000;
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
    PIECLR(ic, ic, &n);
    CHNPIE("NONE", 4);
    SHDPAT(&solid);
    LABPOS("INTE", "PIE", 4, 3);
    vel_real v[4] = {2, 3, 3, 4};
    PIEGRF(" ", &zero, v, &n, 1);
    ENDGRF();
  } else if (strcmp(mode, "disc") == 0) {
    int px = 785, py = 1750, len = 1400, solid = 16;
    vel_real xa = -180, xe = 180, xs = 90, ya = -90, ye = 90, ys = 30, lon = 0, lat = -90;
    AXSPOS(&px, &py);
    AXSLEN(&len, &len);
    NOGRAF();
    PROJCT("ORTH", 4);
    MAPPOL(&lon, &lat);
    GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
    SHDPAT(&solid);
    rgb(0.1, 0.6, 0.3);
    SHDMAP("ALL", 3);
    ENDGRF();
  } else if (strcmp(mode, "family") == 0) {
    int x1 = 300, y1 = 300, x2 = 1000, y2 = 300, arrow = 9901;
    rgb(0.2, 0.3, 0.8);
    VECTOR(&x1, &y1, &x2, &y2, &arrow);
    int h = 400, s = 16, sx = 1500, sy = 400;
    HSYMBL(&h);
    SYMBOL(&s, &sx, &sy);
    s = 18, sx = 2200;
    SYMBOL(&s, &sx, &sy);
    int size = 700, lx = 300, ly = 1100, corner = 1;
    KZLSIZ(&size);
    KZLPOS(&lx, &ly);
    ZOBRPL(&corner);
    int th = 600, tx = 1300, ty = 1200;
    rgb(0.8, 0.5, 0.1);
    HELVE();
    SHDCHA();
    HEIGHT(&th);
    MESSAG("OI", &tx, &ty, 2);
  }
  VELFIN();
  return 0;
}
