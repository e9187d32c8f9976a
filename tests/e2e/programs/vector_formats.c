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
 * OPTIONs: v4 / v2 (CGMVER), bgd (CGMBGD 1, 0.5, 0), pic=NAME (CGMPIC),
 *          plac (WMFMOD "PLAC"), badkey (WMFMOD with a bad key),
 *          file=NAME (SETFIL), angle=N, text=STRING and height=N (for
 *          turned). */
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
  if (strcmp(mode, "thick") == 0 || strcmp(mode, "turned") == 0) SCRMOD("REVERS", 6);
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
