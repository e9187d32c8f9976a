/* Raster devices and image files through the exported entry points.
 *
 *   raster draw DEV [FORMAT]  the test drawing on the device DEV ("PNG", "PPM",
 *                             "BMP", "GIF", "TIFF"), IMGFMT(FORMAT) when given
 *   raster all                the test drawing on PNG, written once more by
 *                             RPPM, RBMP, RGIF, RTIFF before VELFIN
 *   raster probe              three lines in colour 50 on the PNG device
 *   raster transparent [REVE] middle colours on the RGB raster of the PPM
 *                             device, written as a palette PNG and a GIF
 *                             with transparency (white background with REVE)
 *   raster offpage            lines running far off the raster without clipping
 *   raster table              prints the colour table of a PNG plot
 *   raster misuse             the image routines at the wrong level and device */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void draw_line(int x1, int y1, int x2, int y2) { LINE(&x1, &y1, &x2, &y2); }

static void set_colour(int c) { SETCLR(&c); }

static void fill_box(int x, int y, int w, int h, int c) { RECFLL(&x, &y, &w, &h, &c); }

static void set_rgb(double r, double g, double b) {
  vel_real xr = (vel_real)r, xg = (vel_real)g, xb = (vel_real)b;
  SETRGB(&xr, &xg, &xb);
}

/* A small generator, the same on every platform. */
static unsigned seed = 12345;
static unsigned next(void) {
  seed = seed * 1103515245u + 12345u;
  return (seed >> 16) & 0x7FFF;
}

/* Lines and boxes in table and explicit colours, and a field of tiny boxes of
 * random colours whose GIF code table fills up many times. */
static void drawing(void) {
  int i;
  for (i = 0; i < 40; ++i) {
    set_colour(i * 6 + 10);
    draw_line(50 + i * 70, 100, 1500 - i * 20, 2000);
  }
  fill_box(1600, 100, 600, 400, 200);
  set_rgb(1.0, 0.5, 0.25);
  draw_line(1600, 600, 2900, 700);
  fill_box(1600, 800, 300, 300, 0x01204080);
  for (i = 0; i < 30000; ++i) {
    int x = 1800 + (int)(next() % 1000), y = 1200 + (int)(next() % 800);
    fill_box(x, y, 4, 4, (int)(next() % 256));
  }
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "draw";
  if (strcmp(mode, "draw") == 0 && argc > 2) {
    METAFL(argv[2], (int)strlen(argv[2]));
    if (argc > 3) IMGFMT(argv[3], (int)strlen(argv[3]));
    VELINI();
    drawing();
    VELFIN();
  } else if (strcmp(mode, "all") == 0) {
    METAFL("PNG", 3);
    VELINI();
    drawing();
    RPPM("all.ppm", 7);
    RBMP("all.bmp", 7);
    RGIF("all.gif", 7);
    RTIFF("all.tif", 7);
    RPNG("all.png", 7);
    VELFIN();
  } else if (strcmp(mode, "probe") == 0) {
    METAFL("PNG", 3);
    VELINI();
    set_colour(50);
    draw_line(100, 200, 2800, 200);
    draw_line(1000, 300, 1000, 1800);
    draw_line(100, 100, 2500, 1900);
    VELFIN();
  } else if (strcmp(mode, "transparent") == 0) {
    int i;
    METAFL("PPM", 3);
    if (argc > 2) SCRMOD(argv[2], (int)strlen(argv[2]));
    GIFMOD("ON", "TRANSPARENT", 2, 11);
    PNGMOD("ON", "TRAN", 2, 4);
    VELINI();
    /* More than 256 colours: quantisation must merge them, but never with
     * the black or white background. */
    for (i = 0; i < 3000; ++i) {
      int x = (int)(next() % 2900), y = (int)(next() % 2000);
      fill_box(x, y, 30, 30, 0x01000000 | (int)(64 + next() % 128) | (int)(64 + next() % 128) << 8 |
                            (int)(64 + next() % 128) << 16);
    }
    RPNG("quantised.png", 13);
    RGIF("quantised.gif", 13);
    VELFIN();
  } else if (strcmp(mode, "offpage") == 0) {
    METAFL("PPM", 3);
    VELINI();
    CLPMOD("NONE", 4);
    set_colour(255);
    draw_line(-200000, 1000, 200000, 1000);     /* across the whole raster */
    draw_line(-1000000, -1000000, 3000, 2000);  /* comes in from the upper left */
    draw_line(1500, -500000, 1500, 500000);
    draw_line(-2000000000, 500, -1000000000, 600); /* never on the raster */
    draw_line(500000, -300000, -300000, 500000);   /* misses the raster */
    VELFIN();
  } else if (strcmp(mode, "table") == 0) {
    int i;
    METAFL("PNG", 3);
    VELINI();
    for (i = 0; i < 256; ++i) {
      vel_real r, g, b;
      GETIND(&i, &r, &g, &b);
      printf("%d %d %d\n", (int)(r * 255 + 0.5), (int)(g * 255 + 0.5), (int)(b * 255 + 0.5));
    }
    VELFIN();
  } else if (strcmp(mode, "misuse") == 0) {
    RPNG("early.png", 9);
    IMGFMT("JPEG", 4);
    PNGMOD("ON", "OPAQUE", 2, 6);
    METAFL("PS", 2);
    VELINI();
    IMGFMT("RGB", 3);
    RGIF("ps.gif", 6);
    VELFIN();
  }
  return 0;
}
