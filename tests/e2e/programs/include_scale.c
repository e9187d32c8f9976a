/* A picture of lines with a frame, drawn at a scale factor, or the same page
 * filled by INCFIL from a file, for the tests that hold a metafile written
 * at one factor and included at another against the picture drawn directly.
 *   include_scale FORMAT FACTOR PAGE OUT [INC]
 * FORMAT is a METAFL keyword, FACTOR the SCLFAC factor, PAGE a SETPAG
 * keyword or NXxNY for PAGE(NX, NY), optionally after "POIN:" (or another
 * UNITS keyword and a colon); OUT the plot file. With INC the page
 * holds nothing but INCFIL(INC), without a frame around the box; "box:INC"
 * includes it into FILBOX(400, 300, 1500, 1200) instead of the page. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void segment(int x1, int y1, int x2, int y2) { LINE(&x1, &y1, &x2, &y2); }

/* A frame in the page and a few lines, two of them in colour, at places that
 * scale with the page. */
static void picture(void) {
  int nx = 0, ny = 0;
  GETPAG(&nx, &ny);
  PAGERA();
  int x = nx / 10, y = ny / 7, w = nx - 2 * x, h = ny - 2 * y;
  RECTAN(&x, &y, &w, &h);
  segment(x, y, x + w - 1, y + h - 1);
  vel_real one = 1, zero = 0;
  SETRGB(&one, &zero, &zero);
  segment(nx / 3, ny / 2, 2 * nx / 3, ny / 4);
  int blue = 50;
  SETCLR(&blue);
  segment(nx / 5, 5 * ny / 6, 4 * nx / 5, 5 * ny / 6);
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: include_scale FORMAT FACTOR PAGE OUT [INC]\n");
    return 2;
  }
  const char* format = argv[1];
  vel_real factor = (vel_real)strtod(argv[2], NULL);
  const char* paper = argv[3];
  METAFL(format, (int)strlen(format));
  SETFIL(argv[4], (int)strlen(argv[4]));
  FILMOD("DELE", 4);
  SCLFAC(&factor);
  const char* colon = strchr(paper, ':');
  if (colon) {
    UNITS(paper, (int)(colon - paper));
    paper = colon + 1;
  }
  int nx = 0, ny = 0;
  if (sscanf(paper, "%dx%d", &nx, &ny) == 2)
    PAGE(&nx, &ny);
  else
    SETPAG(paper, (int)strlen(paper));
  VELINI();
  if (argc > 5) {
    const char* inc = argv[5];
    int none = 0;
    FRAME(&none);
    if (strncmp(inc, "box:", 4) == 0) {
      int bx = 400, by = 300, bw = 1500, bh = 1200;
      FILBOX(&bx, &by, &bw, &bh);
      inc += 4;
    }
    INCFIL(inc, (int)strlen(inc));
  } else {
    picture();
  }
  VELFIN();
  return 0;
}
