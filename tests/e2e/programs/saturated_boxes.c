/* Filled boxes whose device rectangle has a corner at the int limit: a
 * colour bar, rectangles, points and a page fill past the page at a huge
 * scale factor (mode "scale", factor and device in argv[2] and argv[3]), and
 * on a Java page as large as an int goes (mode "window"). */
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

static void filledBox(int nx, int ny, int nw, int nh, int colour) { RECFLL(&nx, &ny, &nw, &nh, &colour); }

static void pointBox(int nx, int ny, int nb, int nh, int colour) { POINT(&nx, &ny, &nb, &nh, &colour); }

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const int big = 2147483647;
  if (strcmp(mode, "scale") == 0) {
    const char* device = argc > 3 ? argv[3] : "WMF";
    vel_real factor = (vel_real)strtod(argc > 2 ? argv[2] : "1e30", NULL);
    vel_real a = 0, e = 10, o = 0, step = 2;
    int length = 1500, it = 0, vertical = 0, horizontal = 1, nx = 100, ny = 1000, colour = 255;
    SCLFAC(&factor);
    METAFL(device, (int)strlen(device));
    VELINI();
    /* A bar that reaches past the top of the page, one past its right edge. */
    ZAXIS(&a, &e, &o, &step, &length, "Z", &it, &vertical, &nx, &ny, 1);
    nx = 2000;
    ZAXIS(&a, &e, &o, &step, &length, "Z", &it, &horizontal, &nx, &ny, 1);
    filledBox(-100, -100, 500, 500, 50);
    filledBox(2500, 1800, big, big, 100);
    pointBox(0, 0, 300, 300, 150);
    PAGFLL(&colour);
    VELFIN();
  } else if (strcmp(mode, "window") == 0) {
    int colour = 1;
    WINSIZ((int*)&big, (int*)&big);
    METAFL("JAVA", 4);
    VELINI();
    PAGFLL(&colour);
    filledBox(2000, 1000, big, big, 2);
    VELFIN();
  } else {
    return 2;
  }
  return 0;
}
