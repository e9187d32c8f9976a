/* Draws the twelve bitmap emblems of KZTLOGO with the library itself:
 * logoN.gif, the vector emblem centred on a white image, and logoNt.gif, the
 * emblem above the name in the stroke font. The images are three times the
 * size of their boxes, the scale at which PostScript and PDF place them.
 *
 *   make_logos DIRECTORY      writes the twelve files into DIRECTORY
 */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

struct row {
  int size, note_w, note_h, text_w, text_h;
};

static const struct row kRows[] = {
    {100, 100, 40, 100, 58},  {125, 124, 52, 124, 71},  {150, 149, 65, 148, 82},
    {175, 176, 76, 176, 96},  {200, 200, 100, 200, 120}, {300, 300, 130, 300, 170},
};

/* Ten plot units a pixel. */
enum { kScale = 10, kPixels = 3 };

static void draw_logo(const char* path, int box_w, int box_h, int with_name) {
  int w = box_w * kPixels, h = box_h * kPixels;
  int pw = w * kScale, ph = h * kScale;
  int side, nx, ny, height;
  METAFL("GIF", 3);
  SETFIL(path, (int)strlen(path));
  FILMOD("DELETE", 6);
  SCRMOD("REVERSE", 7);
  WINSIZ(&w, &h);
  PAGE(&pw, &ph);
  VELINI();
  side = with_name ? ph * 62 / 100 : ph * 90 / 100;
  nx = (pw - side) / 2;
  ny = with_name ? ph * 4 / 100 : (ph - side) / 2;
  KZLSIZ(&side);
  KZLPOS(&nx, &ny);
  ZOBRPL(&nx);
  if (with_name) {
    int len, x, y, width;
    height = ph * 20 / 100;
    HEIGHT(&height);
    COLOR("FORE", 4);
    /* Strokes about two pixels wide, so that the name stays legible when
       the image is placed at its box size. */
    width = 2 * kScale;
    LINWID(&width);
    len = NLMESS("VELUMO", 6);
    x = (pw - len) / 2;
    y = ny + side + (ph - ny - side - height) / 2;
    MESSAG("VELUMO", &x, &y, 6);
  }
  VELFIN();
}

int main(int argc, char** argv) {
  char path[4096];
  size_t i;
  if (argc != 2) {
    fprintf(stderr, "usage: make_logos DIRECTORY\n");
    return 2;
  }
  for (i = 0; i < sizeof kRows / sizeof kRows[0]; ++i) {
    snprintf(path, sizeof path, "%s/logo%d.gif", argv[1], kRows[i].size);
    draw_logo(path, kRows[i].note_w, kRows[i].note_h, 0);
    snprintf(path, sizeof path, "%s/logo%dt.gif", argv[1], kRows[i].size);
    draw_logo(path, kRows[i].text_w, kRows[i].text_h, 1);
  }
  return 0;
}
