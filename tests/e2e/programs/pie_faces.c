/* 3-D pies whose slices are painted so that the nearest face lies on top,
   through the exported names.

     pie_faces FORMAT STYLE XF ANGLE SCREEN EXPLODE VALUE...

   draws a 3-D pie of the values (up to 12; negative ones exploded) in the
   view PIEOPT(XF, ANGLE) on a page of 594 x 420 pixels (velumo.<ext>), in
   the screen mode SCRMOD(SCREEN), the axis system at (800, 1800), 1400
   plot units square. Segment i has a top colour and a side colour of its
   own (PIECLR); none of them grey, nor cyan. Three cyan squares, 40 plot
   units wide, stand with their upper left corners at (100, 100),
   (2800, 100) and (100, 2000), so that a reader can map plot units to the
   pixels of any format.
     STYLE    solid: solid fills; patterns: the pattern cycle; hook: solid,
              and the segment hook writes each call (segment, colour,
              pattern) and gives segment 2 a colour and pattern of its own
              (a teal hatching), the others the solid fill;
              wander: solid, and the hook moves every segment far out in
              every direction and gives each a radius of its own
     EXPLODE  none, or all (PIEEXP) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define S(s) s, (int)strlen(s)

static const vel_real topRgb[5][3] = {{1, 0, 0}, {0, 0.8f, 0}, {0, 0, 1}, {1, 0.6f, 0}, {0.8f, 0, 0.8f}};
static const vel_real sideRgb[5][3] = {{0.5f, 0, 0}, {0, 0.4f, 0}, {0, 0, 0.5f}, {0.5f, 0.3f, 0}, {0.4f, 0, 0.4f}};

static int rgb(const vel_real* c) {
  vel_real r = c[0], g = c[1], b = c[2];
  return INTRGB(&r, &g, &b);
}

static int hookStyle = 0; /* 1: hook, 2: wander */

__attribute__((visibility("default"))) void MYPIE(int* iseg, vel_real* xdat, vel_real* xperc, int* nrad, int* noff,
                                                  vel_real* angle, int* nvy, int* idrw, int* iann) {
  (void)xdat, (void)xperc, (void)nvy, (void)idrw, (void)iann;
  if (hookStyle == 1) {
    int colour = 0, pattern = 0;
    GETCLR(&colour);
    GETPAT(&pattern);
    printf("hook %d colour %d pattern %d\n", *iseg, colour, pattern);
    if (*iseg == 2) {
      vel_real tealRgb[3] = {0.3f, 0.6f, 0.6f};
      int teal = rgb(tealRgb), hatch = 5;
      SETCLR(&teal);
      SHDPAT(&hatch);
    } else {
      int solid = 16;
      SHDPAT(&solid);
    }
  } else if (hookStyle == 2) {
    *noff = *iseg % 3 == 0 ? 2000000000 : 600 * *iseg - 900;
    *angle = (vel_real)(*iseg * 97.5);
    *nrad = *iseg * 1000;
  }
}

int main(int argc, char** argv) {
  vel_real v[12], xf, angle;
  int tops[5], sides[5], i, n = 0, five = 5, solid = 16, zero = 0, w = 594, h = 420;
  int px = 800, py = 1800, side = 1400, mark = 40, cyan;
  const vel_real cyanRgb[3] = {0, 1, 1};
  const int marks[3][2] = {{100, 100}, {2800, 100}, {100, 2000}};
  if (argc < 8) return 1;
  for (i = 7; i < argc && n < 12; ++i) v[n++] = (vel_real)atof(argv[i]);
  xf = (vel_real)atof(argv[3]);
  angle = (vel_real)atof(argv[4]);
  hookStyle = strcmp(argv[2], "hook") == 0 ? 1 : strcmp(argv[2], "wander") == 0 ? 2 : 0;
  METAFL(S(argv[1]));
  FILMOD(S("DELE"));
  SCRMOD(S(argv[5]));
  IMGFMT(S("RGB"));
  WINSIZ(&w, &h);
  VELINI();
  cyan = rgb(cyanRgb);
  for (i = 0; i < 3; ++i) {
    int x = marks[i][0], y = marks[i][1];
    RECFLL(&x, &y, &mark, &mark, &cyan);
  }
  for (i = 0; i < 5; ++i) {
    tops[i] = rgb(topRgb[i]);
    sides[i] = rgb(sideRgb[i]);
  }
  AXSPOS(&px, &py);
  AXSLEN(&side, &side);
  PIETYP(S("3D"));
  PIEOPT(&xf, &angle);
  PIECLR(tops, sides, &five);
  CHNPIE(S(strcmp(argv[2], "patterns") == 0 ? "PATT" : "NONE"));
  if (strcmp(argv[6], "all") == 0) PIEEXP();
  SHDPAT(&solid);
  LABELS("NONE", "PIE", 4, 3);
  PIEGRF(" ", &zero, v, &n, 1);
  ENDGRF();
  VELFIN();
  return 0;
}
