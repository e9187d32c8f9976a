/* The start of a plot that the tests hold against the library's own PNG:
 * the page in FORMAT (a METAFL keyword) into FILE, written anew, a PNG of
 * 1485 by 1050 pixels in true colour, on a white page. */
#ifndef WHITE_PAGE_H
#define WHITE_PAGE_H

#include <string.h>

#include "velumo.h"

static void startWhitePage(const char* format, const char* file) {
  int w = 1485, h = 1050;
  IMGFMT("RGB", 3);
  WINSIZ(&w, &h);
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SCRMOD("REVERS", 6);
  VELINI();
}

#endif
