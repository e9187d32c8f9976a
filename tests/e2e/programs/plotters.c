/* Plots on the Tektronix devices, HP-GL, the printer language and Java:
 *   plotters frame DEVICE [FILE] [PAGE]  a frame with a diagonal, and the lower page edge
 *   plotters segments DEVICE N [FILE]  N pseudo-random segments in changing colours
 *   plotters pages DEVICE              three pages of lines
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void segment(int x1, int y1, int x2, int y2) { LINE(&x1, &y1, &x2, &y2); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "frame";
  const char* device = argc > 2 ? argv[2] : "TEKT";
  METAFL(device, (int)strlen(device));
  if (strcmp(mode, "frame") == 0) {
    if (argc > 3 && strcmp(argv[3], "-") != 0) SETFIL(argv[3], (int)strlen(argv[3]));
    if (argc > 4) SETPAG(argv[4], (int)strlen(argv[4]));
    VELINI();
    int w = 0, h = 0;
    GETPAG(&w, &h);
    segment(100, 100, w - 100, 100);
    segment(w - 100, 100, w - 100, h - 100);
    segment(w - 100, h - 100, 100, h - 100);
    segment(100, h - 100, 100, 100);
    segment(100, 100, w - 100, h - 100);
    segment(0, h - 1, w - 1, h - 1);
  } else if (strcmp(mode, "segments") == 0) {
    long n = argc > 3 ? atol(argv[3]) : 1000;
    if (argc > 4) SETFIL(argv[4], (int)strlen(argv[4]));
    VELINI();
    unsigned state = 12345u;
    for (long i = 0; i < n; ++i) {
      int v[4];
      for (int k = 0; k < 4; ++k) {
        state = state * 1103515245u + 12345u;
        v[k] = (int)((state >> 8) % (k % 2 == 0 ? 2970u : 2100u));
      }
      if (i % 100 == 0) {
        int colour = (int)(i / 100 % 255) + 1;
        SETCLR(&colour);
      }
      segment(v[0], v[1], v[2], v[3]);
    }
  } else if (strcmp(mode, "pages") == 0) {
    VELINI();
    for (int page = 0; page < 3; ++page) {
      if (page > 0) NEWPAG();
      for (int i = 0; i < 20; ++i) segment(100 + 50 * i, 100 + page * 30, 2800 - 40 * i, 2000 - page * 30);
    }
  } else {
    fprintf(stderr, "unknown mode %s\n", mode);
    return 2;
  }
  VELFIN();
  return 0;
}
