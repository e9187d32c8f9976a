/* 3-D bar charts in views, orders and arrangements a user draws: the bars
   as the library draws them, and the plot coordinates of each bar's ends
   for the test to work out which face the viewer sees at each point.

   bar_blocks FORMAT TYPE ANGLE ORDER [neg] [group] [stack] [shield] [labels]
              [wide] [hatch]

   TYPE is a BARTYP keyword, ANGLE the view angle of BAROPT, ORDER "fwd" or
   "rev" (the same bars given in the arrays from the other end). Flags: neg,
   values below 0; group, two sets side by side in groups of two; stack, a
   second set standing on the first; shield, SHIELD BARS ON; labels, value
   labels; wide, bars overlapping their neighbours; hatch, hatching patterns.
   Prints "bar SET FIRSTX FIRSTY SECONDX SECONDY" per bar and "width W",
   "depth D", "colours ..." for the test. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define S(s) s, (int)strlen(s)

static int has(int argc, char** argv, const char* flag) {
  int i;
  for (i = 5; i < argc; ++i)
    if (strcmp(argv[i], flag) == 0) return 1;
  return 0;
}

/* Front colours of the bars of set 1 and set 2, then the side and the cap. */
static const int rgb[12][3] = {{230, 25, 25},  {25, 160, 25},  {25, 25, 230},  {230, 150, 0},  {180, 0, 180},
                               {0, 170, 170},  {120, 60, 0},   {250, 120, 170}, {100, 100, 255}, {150, 200, 0},
                               {255, 230, 0},  {0, 110, 70}};

static int colour(int i) {
  vel_real r = rgb[i][0] / 255.0f, g = rgb[i][1] / 255.0f, b = rgb[i][2] / 255.0f;
  return INTRGB(&r, &g, &b);
}

static void cycleColours(int set) {
  int i;
  for (i = 0; i < 5; ++i) {
    int entry = i + 1, c = colour(5 * set + i);
    CLRCYC(&entry, &c);
  }
}

int main(int argc, char** argv) {
  int w = 594, h = 420, px = 400, py = 1850, nx = 2200, ny = 1600, n = 5, i, set, sets;
  vel_real a = 0, e = 6, step = 1, lo = -9, hi = 9, angle, depth = 250, width = -200, gap = 0;
  vel_real pos[5], first[5], second[5];
  const vel_real heights[2][5] = {{3, 5, 4, 6, 2}, {2, 1, 3, 2, 1}};
  const vel_real signs[5] = {1, -1, 1, -1, 1};
  int horizontal, reversed, negative, group, stack, hatch;
  if (argc < 5) return 2;
  angle = (vel_real)atof(argv[3]);
  horizontal = strstr(argv[2], "HO") != NULL;
  reversed = strcmp(argv[4], "rev") == 0;
  negative = has(argc, argv, "neg");
  group = has(argc, argv, "group");
  stack = has(argc, argv, "stack");
  hatch = has(argc, argv, "hatch");
  if (has(argc, argv, "wide")) width = -480;
  METAFL(S(argv[1]));
  FILMOD(S("DELE"));
  SCRMOD(S("REVERS"));
  IMGFMT(S("RGB"));
  WINSIZ(&w, &h);
  VELINI();
  AXSPOS(&px, &py);
  AXSLEN(&nx, &ny);
  if (horizontal)
    GRAF(&lo, &hi, &lo, &step, &a, &e, &a, &step);
  else
    GRAF(&a, &e, &a, &step, &lo, &hi, &lo, &step);
  BARTYP(S(argv[2]));
  BARWTH(&width);
  BAROPT(&depth, &angle);
  if (group) {
    int two = 2;
    BARGRP(&two, &gap);
  }
  {
    int minus = -1, side = colour(10), cap = colour(11);
    BARCLR(&minus, &side, &cap);
  }
  CHNBAR(S(hatch ? "BOTH" : "COLOR"));
  if (has(argc, argv, "shield")) SHIELD("BARS", "ON", 4, 2);
  if (has(argc, argv, "labels")) {
    LABELS("SECO", "BARS", 4, 4);
    LABPOS("INSI", "BARS", 4, 4);
  }
  sets = group || stack ? 2 : 1;
  printf("width %g\ndepth %g\n", -(double)width, (double)depth);
  for (set = 0; set < sets; ++set) {
    cycleColours(set);
    if (!hatch) {
      /* A set leaves the pattern of the next set's cycle entry behind. */
      int solid = 16;
      SHDPAT(&solid);
    }
    for (i = 0; i < n; ++i) {
      int k = reversed ? n - 1 - i : i;
      pos[i] = (vel_real)(k + 1);
      first[i] = stack && set == 1 ? heights[0][k] * (negative ? signs[k] : 1) : 0;
      second[i] = first[i] + heights[set][k] * (negative ? signs[k] : 1);
    }
    BARS(pos, first, second, &n);
    for (i = 0; i < n; ++i) {
      vel_real x1, y1, x2, y2;
      if (horizontal) {
        POS2PT(&first[i], &pos[i], &x1, &y1);
        POS2PT(&second[i], &pos[i], &x2, &y2);
      } else {
        POS2PT(&pos[i], &first[i], &x1, &y1);
        POS2PT(&pos[i], &second[i], &x2, &y2);
      }
      printf("bar %d %d %.3f %.3f %.3f %.3f\n", set, i, (double)x1, (double)y1, (double)x2,
             (double)y2);
    }
  }
  for (i = 0; i < 12; ++i) printf("colour %d %d %d\n", rgb[i][0], rgb[i][1], rgb[i][2]);
  ENDGRF();
  VELFIN();
  return 0;
}
