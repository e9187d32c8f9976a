/* PDF documents through the public routines: options, an empty plot, a line,
 * three pages with a line each, and a form placed with QQPDF8. */
#include <string.h>

#include "velumo.h"

static void form(void) {
  /* A blue square over its box, drawn twice as large at (100, 300). */
  static const char square[] = "0 0 1 rg\n0 0 100 100 re\nf\n";
  int n = (int)strlen(square), comp = 1, rot = 0, ierr = -1;
  vel_real box[8] = {0, 0, 100, 100, 100, 300, 200, 200};
  QQPDF8(square, &n, &box[0], &box[1], &box[2], &box[3], &box[4], &box[5], &box[6], &box[7], &comp, &rot, &ierr);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "plain";
  METAFL("PDF", 3);
  if (strcmp(mode, "nocomp") == 0 || (argc > 2 && strcmp(argv[2], "nocomp") == 0)) PDFMOD("OFF", "COMP", 3, 4);
  if (strcmp(mode, "badmod") == 0) {
    PDFMOD("ON", "fast", 2, 4);
    PDFMOD("maybe", "comp", 5, 4);
  }
  VELINI();
  if (strcmp(mode, "badmod") == 0) PDFMOD("OFF", "COMP", 3, 4);
  if (strcmp(mode, "form") == 0) form();
  if (strcmp(mode, "line") == 0) {
    int width = 10, x1 = 400, y = 1000, x2 = 2500;
    LINWID(&width);
    LINE(&x1, &y, &x2, &y);
  }
  if (strcmp(mode, "pages") == 0) {
    int width = 10, x1 = 400, x2 = 2500;
    LINWID(&width);
    for (int page = 0; page < 3; ++page) {
      int y = 500 + 400 * page;
      if (page > 0) NEWPAG();
      LINE(&x1, &y, &x2, &y);
    }
  }
  VELFIN();
  return 0;
}
