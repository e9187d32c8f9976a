/* 3-D bar charts in views, orders and arrangements a user draws: the bars
   as the library draws them, and the plot coordinates of each bar's ends
   for the test to work out which face the viewer sees at each point.

   bar_blocks FORMAT TYPE ANGLE ORDER [neg] [group] [stack] [shield] [labels]
              [wide] [hatch] [three] [widths] [groupstack] [stackgroup] [draw]
              [first] [beyond] [outside] [auto] [onlyK]

   TYPE is a BARTYP keyword, ANGLE the view angle of BAROPT, ORDER "fwd" or
   "rev" (the same bars given in the arrays from the other end). Flags: neg,
   values below 0; group, two sets side by side in groups of two; stack, a
   second set standing on the first; shield, SHIELD BARS ON; labels, value
   labels; wide, bars overlapping their neighbours; hatch, hatching patterns;
   three, three sets in groups of three; widths, a narrow set with the depth
   of its width standing on a wide one; groupstack, a full-width set standing
   on a group of two; stackgroup, a group of two standing on a full-width
   set; draw, a thick curve and a text drawn across the first set before the
   next one; first, only the first set (and the drawing); beyond, bars three
   times as high, beyond the axis frame, and a text written above the frame
   after the bars; outside and auto, the value labels outside the bars or
   where AUTO puts them; onlyK (K a set number), the other sets placed off
   the page, so that the labels of set K stand alone. Prints "set SET WIDTH DEPTH GROUP SLOT" per set, "bar SET I
   FIRSTX FIRSTY SECONDX SECONDY" per bar and "colour R G B" per colour for
   the test. */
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

/* Front colours of the bars of set 1 and set 2 (a third set takes those of
   set 1 again), then the side, the cap and the drawing between sets. */
static const int rgb[13][3] = {{230, 25, 25},  {25, 160, 25},  {25, 25, 230},  {230, 150, 0},  {180, 0, 180},
                               {0, 170, 170},  {120, 60, 0},   {250, 120, 170}, {100, 100, 255}, {150, 200, 0},
                               {255, 230, 0},  {0, 110, 70},
                               {255, 0, 255}};

static int colour(int i) {
  vel_real r = rgb[i][0] / 255.0f, g = rgb[i][1] / 255.0f, b = rgb[i][2] / 255.0f;
  return INTRGB(&r, &g, &b);
}

static void cycleColours(int set) {
  int i;
  for (i = 0; i < 5; ++i) {
    int entry = i + 1, c = colour(5 * (set % 2) + i);
    CLRCYC(&entry, &c);
  }
}

int main(int argc, char** argv) {
  int w = 594, h = 420, px = 400, py = 1850, nx = 2200, ny = 1600, n = 5, i, set, sets;
  vel_real a = 0, e = 6, step = 1, lo = -9, hi = 9, angle, depth = 250, width = -200, gap = 0;
  vel_real pos[5], first[5], second[5], base[5] = {0, 0, 0, 0, 0}, top[5] = {0, 0, 0, 0, 0};
  const vel_real heights[3][5] = {{3, 5, 4, 6, 2}, {2, 1, 3, 2, 1}, {1, 2, 2, 1, 3}};
  const vel_real signs[5] = {1, -1, 1, -1, 1};
  int horizontal, reversed, negative, group, stack, hatch, three, widths, groupstack, stackgroup, draw, beyond;
  int only = -1;
  if (argc < 5) return 2;
  angle = (vel_real)atof(argv[3]);
  horizontal = strstr(argv[2], "HO") != NULL;
  reversed = strcmp(argv[4], "rev") == 0;
  negative = has(argc, argv, "neg");
  group = has(argc, argv, "group");
  stack = has(argc, argv, "stack");
  hatch = has(argc, argv, "hatch");
  three = has(argc, argv, "three");
  widths = has(argc, argv, "widths");
  groupstack = has(argc, argv, "groupstack");
  stackgroup = has(argc, argv, "stackgroup");
  draw = has(argc, argv, "draw");
  beyond = has(argc, argv, "beyond");
  for (i = 5; i < argc; ++i)
    if (strncmp(argv[i], "only", 4) == 0) only = atoi(argv[i] + 4);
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
  {
    int minus = -1, side = colour(10), cap = colour(11);
    BARCLR(&minus, &side, &cap);
  }
  CHNBAR(S(hatch ? "BOTH" : "COLOR"));
  if (has(argc, argv, "shield")) SHIELD("BARS", "ON", 4, 2);
  if (only >= 0) ERRMOD("ALL", "OFF", 3, 3); /* the other sets lie off the page */
  if (has(argc, argv, "labels")) {
    LABELS("SECO", "BARS", 4, 4);
    LABPOS(has(argc, argv, "outside") ? "OUTS" : has(argc, argv, "auto") ? "AUTO" : "INSI", "BARS", 4, 4);
    /* In a colour of their own, told apart from the bars in the file. */
    LABCLR(&(int){colour(12)}, "BARS", 4);
  }
  sets = three || groupstack || stackgroup ? 3 : group || stack || widths || draw ? 2 : 1;
  if (has(argc, argv, "first")) sets = 1;
  for (set = 0; set < sets; ++set) {
    /* The group of this set (1: none) and its slot in it; a set stands on
       the bars below it or from 0. */
    int k = three ? 3 : group ? 2 : 1, slot = three || group ? set : 0, onTop = stack && set == 1;
    vel_real setWidth = width, setDepth = depth;
    if (groupstack) k = set < 2 ? 2 : 1, slot = set < 2 ? set : 0, onTop = set == 2;
    if (stackgroup) k = set == 0 ? 1 : 2, slot = set == 0 ? 0 : set - 1, onTop = set > 0;
    if (widths) {
      /* The depth of a bar's own width. */
      setWidth = set == 0 ? -250 : -110;
      setDepth = -1;
      onTop = set == 1;
    }
    BARWTH(&setWidth);
    BAROPT(&setDepth, &angle);
    BARGRP(&k, &gap);
    cycleColours(set);
    if (!hatch) {
      /* A set leaves the pattern of the next set's cycle entry behind. */
      int solid = 16;
      SHDPAT(&solid);
    }
    printf("set %d %g %g %d %d\n", set, -(double)setWidth, setDepth > 0 ? (double)setDepth : -(double)setWidth / k,
           k, slot);
    for (i = 0; i < n; ++i) {
      int j = reversed ? n - 1 - i : i;
      vel_real sign = negative ? signs[j] : 1;
      pos[i] = (vel_real)(j + 1);
      first[i] = onTop ? (groupstack || stackgroup ? top[j] : base[j]) : 0;
      second[i] = first[i] + heights[set][j] * sign * (beyond ? 3 : 1);
      if (only >= 0 && set != only) pos[i] += 100;
    }
    BARS(pos, first, second, &n);
    for (i = 0; i < n; ++i) {
      vel_real x1, y1, x2, y2;
      int j = reversed ? n - 1 - i : i;
      if (horizontal) {
        POS2PT(&first[i], &pos[i], &x1, &y1);
        POS2PT(&second[i], &pos[i], &x2, &y2);
      } else {
        POS2PT(&pos[i], &first[i], &x1, &y1);
        POS2PT(&pos[i], &second[i], &x2, &y2);
      }
      printf("bar %d %d %.3f %.3f %.3f %.3f\n", set, i, (double)x1, (double)y1, (double)x2,
             (double)y2);
      if (set == 0) base[j] = second[i];
      /* What the next sets stand on: the top of the group below. */
      if (negative ? second[i] * signs[j] > top[j] * signs[j] : second[i] > top[j]) top[j] = second[i];
    }
    if (draw && set == 0) {
      /* A thick curve and a text across the first set. */
      vel_real cx[2] = {0.5f, 5.5f}, cy[2] = {1.5f, 2.5f}, tx = 1.2f, ty = 1.0f;
      int thick = 12, size = 60;
      SETCLR(&(int){colour(12)});
      LINWID(&thick);
      if (horizontal)
        CURVE(cy, cx, &(int){2});
      else
        CURVE(cx, cy, &(int){2});
      HEIGHT(&size);
      if (horizontal)
        RLMESS("TEXT OVER BARS", &ty, &tx, 14);
      else
        RLMESS("TEXT OVER BARS", &tx, &ty, 14);
      LINWID(&(int){1});
      COLOR(S("FORE"));
    }
  }
  if (beyond) {
    int tx = 450, ty = 150, size = 60;
    SETCLR(&(int){colour(12)});
    HEIGHT(&size);
    MESSAG("TEXT ABOVE THE FRAME AND BEYOND IT", &tx, &ty, 34);
    ty = 1900;
    MESSAG("TEXT BELOW THE FRAME AND BEYOND IT", &tx, &ty, 34);
    COLOR(S("FORE"));
  }
  for (i = 0; i < 13; ++i) printf("colour %d %d %d\n", rgb[i][0], rgb[i][1], rgb[i][2]);
  ENDGRF();
  VELFIN();
  return 0;
}
