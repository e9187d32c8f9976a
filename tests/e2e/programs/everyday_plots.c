/* Everyday plots as a user calls them, through the exported names, each in a
   mode of its own; the file is plot.<ext> for the format given.
   usage: everyday_plots MODE FORMAT [VARIANT]
     sector   two sectors, one of them over -1e38 .. 10 degrees
     field    FIELD arrows on a grid; VARIANT "zeros" adds 100 vectors of
              length 0 between them
     rect     red rectangles on axes running right to left and top to
              bottom; VARIANT "rlrec" draws them with RLREC and RLRND,
              "rlarea" with RLAREA through the same user corners
     mesh     SURMAT of a plane, 12 by 12 values; VARIANT "stride" draws
              every 5th grid line, "edges" the 2 by 2 matrix of its corners
     title    POLAR axes with POLMOD(VARIANT, "ANTI"); a fourth argument
              "title" adds a title in line 4 (and line 2 when a fifth is
              given)
     histogram  solid red BARS of heights 0, 0.001, 0.5, 5, 40 and 400 on
              an axis from 0 to 4000, as a histogram with empty bins; an
              area of height 0 and sectors of 0.0125 and 0.125 degrees
              standing on the x axis (RLAREA, RLSEC); VARIANT "noarln"
              draws them without outlines
     mercator Europe on Mercator's projection, the land shaded green
              without outlines (NOARLN, SHDMAP ALL), the coasts in black
              (WORLD); needs the map files (VELUMO) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void start(const char* format) {
  char file[32];
  snprintf(file, sizeof file, "plot.%s", strcmp(format, "POST") == 0 || strcmp(format, "PSCL") == 0 ? "ps" : format);
  for (char* p = file; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SCRMOD("REVERS", 6);
  VELINI();
}

static void axes(vel_real xa, vel_real xe, vel_real xor_, vel_real xstep, vel_real ya, vel_real ye, vel_real yor,
                 vel_real ystep) {
  int px = 500, py = 1800, lx = 2000, ly = 1400;
  AXSPOS(&px, &py);
  AXSLEN(&lx, &ly);
  GRAF(&xa, &xe, &xor_, &xstep, &ya, &ye, &yor, &ystep);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const char* format = argc > 2 ? argv[2] : "PNG";
  const char* variant = argc > 3 ? argv[3] : "";
  // The colours of the fills held against the other formats are not those
  // of the colour table; the picture is large enough for a lake to show.
  if (strcmp(mode, "histogram") == 0 || strcmp(mode, "mercator") == 0) {
    int w = 1485, h = 1050;
    IMGFMT("RGB", 3);
    WINSIZ(&w, &h);
  }
  start(format);
  if (strcmp(mode, "sector") == 0) {
    int nx = 1000, ny = 1000, r1 = 0, r2 = 300, colour = 3;
    vel_real a = -1e38f, b = 10;
    SECTOR(&nx, &ny, &r1, &r2, &a, &b, &colour);
    nx = 2000;
    a = 0;
    b = 90;
    SECTOR(&nx, &ny, &r1, &r2, &a, &b, &colour);
  } else if (strcmp(mode, "field") == 0) {
    static vel_real x1[130], y1[130], x2[130], y2[130];
    int n = 0, ivec = 1421;
    axes(0, 10, 0, 1, 0, 10, 0, 1);
    for (int i = 1; i < 10; i += 3)
      for (int j = 1; j < 10; j += 3, ++n) {
        x1[n] = (vel_real)i, y1[n] = (vel_real)j;
        x2[n] = (vel_real)(i + 1), y2[n] = (vel_real)j + 0.5f;
      }
    if (strcmp(variant, "zeros") == 0) {
      for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j, ++n) {
          x1[n] = x2[n] = 0.5f + (vel_real)i;
          y1[n] = y2[n] = 0.5f + (vel_real)j;
        }
    }
    FIELD(x1, y1, x2, y2, &n, &ivec);
  } else if (strcmp(mode, "rect") == 0) {
    /* X from 5 down to -5, Y from 5 down to -5. */
    int solid = 16;
    axes(5, -5, 5, -1, 5, -5, 5, -1);
    SHDPAT(&solid);
    COLOR("RED", 3);
    /* x, y (upper left in user terms), w, h: the last one is cut by the axis. */
    static const vel_real r[][4] = {{0, 2, 1, 1.5f}, {2, -1, 2.5f, 2}, {-5.5f, 4, 3, 1}};
    for (int k = 0; k < 3; ++k) {
      vel_real x = r[k][0], y = r[k][1], w = r[k][2], h = r[k][3];
      if (strcmp(variant, "rlarea") == 0) {
        vel_real xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y - h, y - h};
        int four = 4;
        RLAREA(xs, ys, &four);
      } else {
        RLREC(&x, &y, &w, &h);
      }
    }
  } else if (strcmp(mode, "mesh") == 0) {
    vel_real s[12] = {0, 11, 0, 1, 0, 11, 0, 1, 0, 10, 0, 2};
    static vel_real z[144];
    int n = 12, two = 2, stride = -5, step = -1;
    GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
    for (int j = 0; j < 12; ++j)
      for (int i = 0; i < 12; ++i) z[i + 12 * j] = 2 + 0.3f * (vel_real)i + 0.4f * (vel_real)j;
    if (strcmp(variant, "edges") == 0) {
      vel_real c[4] = {z[0], z[11], z[132], z[143]};
      SURMAT(c, &two, &two, &step, &step);
    } else {
      SURMAT(z, &n, &n, &stride, &stride);
    }
  } else if (strcmp(mode, "title") == 0) {
    vel_real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
    int px = 500, py = 1900, len = 1300;
    POLMOD(variant, "ANTI", (int)strlen(variant), 4);
    AXSPOS(&px, &py);
    AXSLEN(&len, &len);
    if (argc > 4) {
      int four = 4, two = 2;
      TITLIN("A polar title", &four, 13);
      if (argc > 5) TITLIN("Second line", &two, 11);
    }
    POLAR(&xe, &xo, &xs, &yo, &ys);
    if (argc > 4) TITLE();
  } else if (strcmp(mode, "histogram") == 0) {
    vel_real x[6] = {1, 2, 3, 4, 5, 6}, low[6] = {0, 0, 0, 0, 0, 0}, high[6] = {0, 0.001f, 0.5f, 5, 40, 400};
    vel_real red[3] = {0.9f, 0.2f, 0.2f};
    int n = 6, solid = 16, blue = 0xff0000 | (1 << 24) /* explicit RGB, blue */;
    axes(0, 8, 0, 1, 0, 4000, 0, 1000);
    if (strcmp(variant, "noarln") == 0) NOARLN();
    SHDPAT(&solid);
    SETRGB(&red[0], &red[1], &red[2]);
    BARS(x, low, high, &n);
    vel_real ax[4] = {6.6f, 7.4f, 7.4f, 6.6f}, ay[4] = {0, 0, 0, 0};
    n = 4;
    RLAREA(ax, ay, &n);
    const vel_real angles[2] = {0.0125f, 0.125f};
    for (int i = 0; i < 2; ++i) {
      vel_real cx = 1.5f + 2 * i, cy = 0, r1 = 0, r2 = 0.45f, a = 0, b = angles[i];
      RLSEC(&cx, &cy, &r1, &r2, &a, &b, &blue);
    }
  } else if (strcmp(mode, "mercator") == 0) {
    vel_real xa = -10, xe = 30, xs = 10, ya = 35, ye = 65, ys = 10, green[3] = {0.2f, 0.6f, 0.2f}, black = 0;
    int solid = 16;
    PROJCT("MERC", 4);
    GRAFMP(&xa, &xe, &xa, &xs, &ya, &ye, &ya, &ys);
    NOARLN();
    SHDPAT(&solid);
    SETRGB(&green[0], &green[1], &green[2]);
    SHDMAP("ALL", 3);
    SETRGB(&black, &black, &black);
    WORLD();
  } else {
    return 1;
  }
  VELFIN();
  return 0;
}
