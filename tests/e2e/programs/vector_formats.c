/* SVG, CGM and WMF files through the public routines.
 *
 *   vector_formats FORMAT MODE [OPTION...]
 *
 * FORMAT: SVG, CGM or WMF. MODE:
 *   plot    a framed page with a red and a blue line, a green box and a
 *           magenta triangle filled with pattern 16 (where AREAF exists)
 *   empty   nothing drawn
 *   pages   three pages, each with a line in its own colour
 *   long    one line of 120 points
 *   slots   three colour changes, then a box
 *   big     lines to the corners of a page larger than 16 bits hold at scale 1
 *           (PAGE (20000, 10000) for CGM, DA2L for WMF)
 *   thick   on white, LINWID(10): a horizontal line at y 1000 from x 300 to
 *           2600 and a vertical one at x 1500 from y 300 to 700; a dotted
 *           one (DOT) at y 1500 (any FORMAT, also PDF and PNG)
 *   turned  on white, a text by MESSAG at (1485, 1050) in Helvetica at the
 *           angle given by angle=N: "Turned Hyglyph" in height 60, or
 *           text=STRING in height=N (PDF too)
 *   star    on white, a red pentagram filled by RLAREA with pattern 16 in an
 *           axis system that draws nothing; it prints "STAR X Y R" (its
 *           centre and the radius of its points, plot units). Beside it one
 *           fill of every other kind: circle, ellipse, pie, sector,
 *           rectangles, triangle, symbols, a shaded curve and an arrow head,
 *           and the page frame (any FORMAT, also PDF, PS, PNG and XWIN)
 * OPTIONs: v4 / v2 (CGMVER), bgd (CGMBGD 1, 0.5, 0), pic=NAME (CGMPIC),
 *          plac (WMFMOD "PLAC"), badkey (WMFMOD with a bad key),
 *          file=NAME (SETFIL), angle=N, text=STRING and height=N (for
 *          turned). */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

/* Routines of other subsystems that a build may not have yet: called when
 * the library exports them. */
#ifdef VELUMO_F77
#define WEAK_AREAF areaf
#define WEAK_PAGERA pagera
#else
#define WEAK_AREAF AREAF
#define WEAK_PAGERA PAGERA
#endif
extern void WEAK_AREAF(int*, int*, int*) __attribute__((weak));
extern void WEAK_PAGERA(void) __attribute__((weak));

static void rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

static void draw_line(int x1, int y1, int x2, int y2) { LINE(&x1, &y1, &x2, &y2); }

static void pageFrame(void) {
  int w = 0, h = 0;
  GETPAG(&w, &h);
  if (WEAK_PAGERA) {
    WEAK_PAGERA();
  } else {
    /* The page border, as PAGERA draws it. */
    draw_line(0, 0, w - 1, 0);
    draw_line(w - 1, 0, w - 1, h - 1);
    draw_line(w - 1, h - 1, 0, h - 1);
    draw_line(0, h - 1, 0, 0);
  }
}

static void plot(void) {
  pageFrame();
  int width = 3;
  LINWID(&width);
  rgb(1, 0, 0);
  draw_line(300, 400, 2600, 400);
  rgb(0, 0, 1);
  draw_line(500, 300, 500, 1800);
  width = 1;
  LINWID(&width);
  vel_real one = 1, zero = 0;
  int green = INTRGB(&zero, &one, &zero);
  int bx = 1200, by = 800, bw = 600, bh = 400;
  RECFLL(&bx, &by, &bw, &bh, &green);
  rgb(1, 0, 1);
  if (WEAK_AREAF) {
    int pattern = 16, n = 3;
    int nx[3] = {2000, 2600, 2300}, ny[3] = {1200, 1200, 1800};
    SHDPAT(&pattern);
    WEAK_AREAF(nx, ny, &n);
  } else {
    printf("no AREAF\n");
  }
}

/* The pentagram: its five points on a circle, joined to every second one,
 * so that the outline crosses itself round a pentagon that the even-odd
 * rule leaves empty. The other fills lie left of it. */
static void star(void) {
  pageFrame(); /* the bounds of a WMF picture are those of the page */
  vel_real x0 = 0, x1 = 10, y0 = 0, y1 = 10, step = 2;
  int px = 1600, py = 1900, len = 1200;
  AXSPOS(&px, &py);
  AXSLEN(&len, &len);
  NOGRAF();
  GRAF(&x0, &x1, &x0, &step, &y0, &y1, &y0, &step);
  vel_real x[5], y[5];
  for (int i = 0; i < 5; ++i) {
    double a = (90 + 144 * i) * 3.14159265358979 / 180;
    x[i] = (vel_real)(5 + 4 * cos(a));
    y[i] = (vel_real)(5.5 + 4 * sin(a));
  }
  int n = 5, pattern = 16;
  SHDPAT(&pattern);
  rgb(1, 0, 0);
  RLAREA(x, y, &n);
  vel_real cx0 = 5, cy0 = (vel_real)5.5, rx = 9;
  printf("STAR %d %d %d\n", NXPOSN(&cx0), NYPOSN(&cy0), NXPOSN(&rx) - NXPOSN(&cx0));

  rgb(0, 0, 1);
  int cx = 300, cy = 300, cr = 150, ex = 700, ey = 300, ea = 200, eb = 100;
  CIRCLE(&cx, &cy, &cr);
  ELLIPS(&ex, &ey, &ea, &eb);
  vel_real a1 = 30, a2 = 300;
  int kx = 300, ky = 700;
  PIE(&kx, &ky, &cr, &a1, &a2);
  int sx = 700, sy = 700, r1 = 50, r2 = 150, sc = 250;
  SECTOR(&sx, &sy, &r1, &r2, &a1, &a2, &sc);
  vel_real zero = 0, one = 1;
  int bx = 150, by = 1000, bw = 300, bh = 200, fill = INTRGB(&zero, &zero, &one), round = 5;
  RECFLL(&bx, &by, &bw, &bh, &fill);
  bx = 550;
  RNDREC(&bx, &by, &bw, &bh, &round);
  vel_real tx[3] = {150, 450, 300}, ty[3] = {1600, 1600, 1300};
  TRIFLL(tx, ty);
  int height = 80;
  HSYMBL(&height);
  for (int s = 16; s <= 21; ++s) {
    int sxs = 500 + 80 * (s - 16), sys = 1500;
    SYMBOL(&s, &sxs, &sys);
  }
  vel_real cxs[3] = {1, 5, 9}, cys[3] = {0.2, 1.5, 0.2}, zx[2] = {1, 9}, zy[2] = {0, 0};
  int three = 3, two = 2;
  SHDCRV(cxs, cys, &three, zx, zy, &two);
  int v1 = 200, v2 = 1800, v3 = 800, v4 = 1900, arrow = 3301;
  VECTOR(&v1, &v2, &v3, &v4, &arrow);
}

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "SVG";
  const char* mode = argc > 2 ? argv[2] : "plot";
  METAFL(format, (int)strlen(format));
  int text_angle = 0, text_height = 60;
  const char* text = "Turned Hyglyph";
  for (int i = 3; i < argc; ++i) {
    const char* o = argv[i];
    int n;
    if (strcmp(o, "v4") == 0 || strcmp(o, "v2") == 0) {
      n = o[1] - '0';
      CGMVER(&n);
    } else if (strcmp(o, "bgd") == 0) {
      vel_real r = 1, g = 0.5, b = 0, bad = (vel_real)1.1;
      CGMBGD(&bad, &b, &b); /* rejected */
      CGMBGD(&r, &g, &b);
    } else if (strncmp(o, "pic=", 4) == 0) {
      CGMPIC(o + 4, (int)strlen(o + 4));
    } else if (strcmp(o, "plac") == 0) {
      WMFMOD("PLAC", "FORM", 4, 4);
    } else if (strcmp(o, "badkey") == 0) {
      WMFMOD("PLAC", "FORX", 4, 4);
    } else if (strncmp(o, "file=", 5) == 0) {
      SETFIL(o + 5, (int)strlen(o + 5));
    } else if (strncmp(o, "angle=", 6) == 0) {
      text_angle = atoi(o + 6);
    } else if (strncmp(o, "text=", 5) == 0) {
      text = o + 5;
    } else if (strncmp(o, "height=", 7) == 0) {
      text_height = atoi(o + 7);
    }
  }
  if (strcmp(mode, "thick") == 0 || strcmp(mode, "turned") == 0 || strcmp(mode, "star") == 0) SCRMOD("REVERS", 6);
  if (strcmp(mode, "big") == 0) {
    if (strcmp(format, "CGM") == 0) {
      int w = 20000, h = 10000;
      PAGE(&w, &h);
    } else {
      SETPAG("DA2L", 4);
    }
  }
  VELINI();
  if (strcmp(mode, "plot") == 0) {
    plot();
  } else if (strcmp(mode, "pages") == 0) {
    for (int p = 0; p < 3; ++p) {
      if (p > 0) NEWPAG();
      if (p == 1) rgb(1, 0, 0);
      draw_line(300, 400 + 500 * p, 2600, 400 + 500 * p);
    }
  } else if (strcmp(mode, "long") == 0) {
    vel_real x[120], y[120];
    for (int i = 0; i < 120; ++i) {
      x[i] = (vel_real)(100 + 20 * i);
      y[i] = (vel_real)(i % 2 ? 1000 : 1100);
    }
    int n = 120;
    XPOLYL(x, y, &n);
  } else if (strcmp(mode, "slots") == 0) {
    rgb(1, 0, 0);
    rgb(0, 1, 0);
    rgb(0, 0, 1);
    int bx = 100, by = 100, bw = 50, bh = 50, c = 0;
    RECFLL(&bx, &by, &bw, &bh, &c);
  } else if (strcmp(mode, "thick") == 0) {
    int width = 10;
    LINWID(&width);
    draw_line(300, 1000, 2600, 1000);
    draw_line(1500, 300, 1500, 700);
    DOT();
    draw_line(300, 1500, 2600, 1500);
  } else if (strcmp(mode, "turned") == 0) {
    int x = 1485, y = 1050;
    PSFONT("Helvetica", 9);
    HEIGHT(&text_height);
    ANGLE(&text_angle);
    MESSAG(text, &x, &y, (int)strlen(text));
  } else if (strcmp(mode, "star") == 0) {
    star();
  } else if (strcmp(mode, "big") == 0) {
    int w = 0, h = 0;
    GETPAG(&w, &h); /* the page spans 0..w-1 by 0..h-1 */
    draw_line(0, 0, w - 1, h - 1);
    draw_line(w - 1, 0, 0, h - 1);
    draw_line(0, 0, w - 1, 0);
    draw_line(w - 1, h - 1, 0, h - 1);
  }
  VELFIN();
  return 0;
}
