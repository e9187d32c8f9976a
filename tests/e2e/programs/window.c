/* A plot in an X11 window: coloured lines and a filled box at known places,
 * and the end of the plot as the arguments ask.
 *
 * usage: window [finish [key [delay [page]]]]
 *   finish  WINMOD keyword, or "-" to keep the default
 *   key     WINKEY keyword, or "-"
 *   delay   WINOPT delay in seconds, or "-"
 *   page    "newpage": a NEWPAG between two pages; "cells": lines in the
 *           colour indices 1..4 and an explicit green, for colour cell tests;
 *           "hold": reads a line from standard input after VELFIN; "again":
 *           a second plot with the default finish after the first */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void draw_line(int x1, int y1, int x2, int y2) { LINE(&x1, &y1, &x2, &y2); }

static void index_colour(int i, vel_real r, vel_real g, vel_real b) { SETIND(&i, &r, &g, &b); }

int main(int argc, char** argv) {
  const char* finish = argc > 1 ? argv[1] : "-";
  const char* key = argc > 2 ? argv[2] : "-";
  const char* delay = argc > 3 ? argv[3] : "-";
  const char* page = argc > 4 ? argv[4] : "";

  METAFL("XWIN", 4);
  VELINI();
  if (strcmp(finish, "-") != 0) WINMOD(finish, (int)strlen(finish));
  if (strcmp(key, "-") != 0) WINKEY(key, (int)strlen(key));
  if (strcmp(delay, "-") != 0) {
    int n = atoi(delay);
    WINOPT(&n, "DELA", 4);
  }

  if (strcmp(page, "cells") == 0) {
    /* A table of grey with entries 1..4 red, green, blue, yellow, entry 0
     * black and 255 white; one line per index and one in explicit green,
     * 100 plot units apart from y = 1000 down. */
    static vel_real r[256], g[256], b[256];
    for (int i = 0; i < 256; i++) r[i] = g[i] = b[i] = 0.5;
    r[0] = g[0] = b[0] = 0;
    r[255] = g[255] = b[255] = 1;
    r[1] = 1, g[1] = 0, b[1] = 0;
    r[2] = 0, g[2] = 1, b[2] = 0;
    r[3] = 0, g[3] = 0, b[3] = 1;
    r[4] = 1, g[4] = 1, b[4] = 0;
    int n = 256;
    MYVLT(r, g, b, &n);
    for (int i = 1; i <= 4; i++) {
      SETCLR(&i);
      draw_line(100, 900 + 100 * i, 2800, 900 + 100 * i);
    }
    vel_real zero = 0, one = 1;
    SETRGB(&zero, &one, &zero);
    draw_line(100, 1500, 2800, 1500);
  } else {
    /* Red in explicit RGB along y = 1000, blue through table entry 200 down
     * x = 2000, and a box of entry 200 at (1000, 1200), 300 x 200. */
    vel_real r = 1, g = 0, b = 0;
    SETRGB(&r, &g, &b);
    draw_line(100, 1000, 2800, 1000);
    index_colour(200, 0, 0, 1);
    int blue = 200;
    SETCLR(&blue);
    draw_line(2000, 100, 2000, 2000);
    int x = 1000, y = 1200, w = 300, h = 200;
    RECFLL(&x, &y, &w, &h, &blue);
    if (strcmp(page, "newpage") == 0) {
      NEWPAG();
      draw_line(100, 500, 2800, 500);
    }
  }
  printf("drawn\n");
  fflush(stdout);
  VELFIN();
  if (strcmp(page, "hold") == 0) {
    char text[8];
    if (!fgets(text, sizeof text, stdin)) return 2;
  } else if (strcmp(page, "again") == 0) {
    VELINI();
    draw_line(100, 1000, 2800, 1000);
    VELFIN();
  }
  return 0;
}
