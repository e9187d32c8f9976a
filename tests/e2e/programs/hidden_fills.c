/* One solid red figure with its outline, drawn with the hidden-line filter
   of mesh surfaces switched on (HIDLIN "ON") or off. Arguments: the format,
   the figure (areaf, rlarea, sector, circle, shdcrv) and "on" or "off". */
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  const char *device = argv[1], *figure = argv[2], *hidden = argv[3];
  METAFL(device, (int)strlen(device));
  if (strcmp(device, "PNG") == 0) {
    SCRMOD("REVERS", 6);
    IMGFMT("RGB", 3);
  }
  VELINI();
  vel_real red = 1, none = 0;
  int pattern = 16, colour = 0;
  SETRGB(&red, &none, &none);
  GETCLR(&colour);
  SHDPAT(&pattern);
  if (strcmp(hidden, "on") == 0) HIDLIN("ON", 2);
  if (strcmp(figure, "areaf") == 0) {
    int x[5] = {800, 2000, 2200, 1500, 700}, y[5] = {500, 400, 1300, 1700, 1200}, n = 5;
    AREAF(x, y, &n);
  } else if (strcmp(figure, "sector") == 0) {
    int x = 1450, y = 1050, r1 = 150, r2 = 600;
    vel_real a1 = 20, a2 = 300;
    SECTOR(&x, &y, &r1, &r2, &a1, &a2, &colour);
  } else if (strcmp(figure, "circle") == 0) {
    int x = 1450, y = 1050, r = 600;
    CIRCLE(&x, &y, &r);
  } else {
    /* An axis system for the curves in user coordinates. */
    int px = 700, py = 1700, lx = 1500, ly = 1300;
    vel_real a = 0, e = 10, step = 2;
    AXSPOS(&px, &py);
    AXSLEN(&lx, &ly);
    NOGRAF();
    GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
    if (strcmp(figure, "rlarea") == 0) {
      vel_real x[4] = {1, 9, 8, 2}, y[4] = {1, 2, 9, 8};
      int n = 4;
      RLAREA(x, y, &n);
    } else {
      vel_real x[2] = {1, 9}, y1[2] = {1, 3}, y2[2] = {7, 9};
      int n = 2;
      SHDCRV(x, y1, &n, x, y2, &n);
    }
    ENDGRF();
  }
  VELFIN();
  return 0;
}
