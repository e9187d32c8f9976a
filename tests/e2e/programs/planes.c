/* One blue figure, drawn flat, on the floor of a 3-D axis box (between
   GRFINI and GRFFIN) or through the user transformation. Arguments: the
   format, the figure (areaf, rlrec, circle, recfll, trifll, sector,
   shield, text, curve, band; reaching far beyond the axis frame, which
   clips them: farareaf, farrecfll, fartrifll, farline; wholly beyond it:
   offareaf), the placement (flat, floor, turn).

   The program prints the figure's outline where it must land: "outline"
   and its corners in plot units of the page. On the floor the corners come
   from REL3PT, through the transformation they are turned and scaled as
   TRFROT and TRFSCL compose the map. The figures that reach beyond the
   frame run far down the page, which on the floor runs towards the viewer
   and behind: their outline is the part inside the frame; a figure wholly
   beyond it has none. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#define MAX_POINTS 400

/* The 2-D axis frame that the floor's GRAF maps onto the plane. */
static const int frameX = 700, frameY = 1700, frameW = 1500, frameH = 1300;
/* Centre and angle of the rotation, then the scaling of y. */
static const int turnX = 1400, turnY = 1000;
static const double turnAngle = 25, turnScaleY = 0.85;

static double ox[MAX_POINTS], oy[MAX_POINTS];
static int count = 0;

static void add(double x, double y) {
  if (count < MAX_POINTS) {
    ox[count] = x;
    oy[count] = y;
    ++count;
  }
}

/* The arcs of a ring sector about (x, y), angles counter-clockwise. */
static void arcs(double x, double y, double r1, double r2, double a, double b) {
  const double k = 3.14159265358979 / 180;
  for (int i = 0; i <= 90; ++i) {
    const double t = (a + (b - a) * i / 90) * k;
    add(x + r2 * cos(t), y - r2 * sin(t));
  }
  if (r1 <= 0) {
    add(x, y);
    return;
  }
  for (int i = 90; i >= 0; --i) {
    const double t = (a + (b - a) * i / 90) * k;
    add(x + r1 * cos(t), y - r1 * sin(t));
  }
}

static void rectangle(double x1, double y1, double x2, double y2) {
  add(x1, y1);
  add(x2, y1);
  add(x2, y2);
  add(x1, y2);
}

/* The outline so far cut to the side k x + c >= 0 of the axis frame, with
   x the plot point's x (xy 0) or y (xy 1). */
static void cutOutline(int xy, double k, double c) {
  double cx[MAX_POINTS], cy[MAX_POINTS];
  int m = 0;
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    const double di = k * (xy ? oy[i] : ox[i]) + c, dj = k * (xy ? oy[j] : ox[j]) + c;
    if (di >= 0 && m < MAX_POINTS) cx[m] = ox[i], cy[m++] = oy[i];
    if ((di >= 0) != (dj >= 0) && m < MAX_POINTS) {
      const double t = di / (di - dj);
      cx[m] = ox[i] + t * (ox[j] - ox[i]);
      cy[m++] = oy[i] + t * (oy[j] - oy[i]);
    }
  }
  memcpy(ox, cx, sizeof cx);
  memcpy(oy, cy, sizeof cy);
  count = m;
}

/* The outline so far cut to the axis frame. */
static void cutToFrame(void) {
  cutOutline(0, 1, -frameX);
  cutOutline(0, -1, frameX + frameW - 1);
  cutOutline(1, 1, -(frameY - frameH + 1));
  cutOutline(1, -1, frameY);
}

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  const char *device = argv[1], *figure = argv[2], *placement = argv[3];
  const int floor = strcmp(placement, "floor") == 0, turn = strcmp(placement, "turn") == 0;
  METAFL(device, (int)strlen(device));
  if (strcmp(device, "PNG") == 0 || strcmp(device, "XWIN") == 0) SCRMOD("REVERS", 6);
  VELINI();
  int pos[2] = {frameX, frameY}, len[2] = {frameW, frameH};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  if (floor) {
    vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
    NOGRAF();
    GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
    vel_real p[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1};
    GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]);
  }
  vel_real a = 0, e = 10, step = 2;
  NOGRAF();
  GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
  if (strncmp(figure, "far", 3) == 0 || strcmp(figure, "offareaf") == 0) {
    int x = frameX, y = frameY - frameH + 1, w = frameW, h = frameH;
    CLPWIN(&x, &y, &w, &h);
  }
  if (turn) {
    vel_real degrees = (vel_real)turnAngle, one = 1, sy = (vel_real)turnScaleY;
    int cx = turnX, cy = turnY;
    TRFROT(&degrees, &cx, &cy);
    TRFSCL(&one, &sy);
  }
  vel_real r = 0, g = 0, b = 1;
  int blue = 0, pattern = 16;
  SETRGB(&r, &g, &b);
  GETCLR(&blue);
  SHDPAT(&pattern);
  NOARLN();
  if (strcmp(figure, "areaf") == 0) {
    int x[4] = {800, 2100, 2100, 800}, y[4] = {500, 500, 1600, 1600}, n = 4;
    AREAF(x, y, &n);
    rectangle(800, 500, 2100, 1600);
  } else if (strcmp(figure, "rlrec") == 0) {
    vel_real x = 2, y = 8, w = 6, h = 6, x1, y1, x2, y2, x3 = x + w, y3 = y - h;
    RLREC(&x, &y, &w, &h);
    POS2PT(&x, &y, &x1, &y1);
    POS2PT(&x3, &y3, &x2, &y2);
    rectangle(x1, y1, x2, y2);
  } else if (strcmp(figure, "circle") == 0) {
    int x = 1450, y = 1050, radius = 520;
    CIRCLE(&x, &y, &radius);
    arcs(x, y, 0, radius, 0, 360);
  } else if (strcmp(figure, "recfll") == 0) {
    int x = 800, y = 500, w = 1301, h = 1101;
    RECFLL(&x, &y, &w, &h, &blue);
    rectangle(800, 500, 2100, 1600);
  } else if (strcmp(figure, "trifll") == 0) {
    vel_real x[3] = {800, 2100, 900}, y[3] = {500, 800, 1600};
    TRIFLL(x, y);
    add(800, 500);
    add(2100, 800);
    add(900, 1600);
  } else if (strcmp(figure, "sector") == 0) {
    int x = 1450, y = 1050, r1 = 0, r2 = 520;
    vel_real a1 = 20, a2 = 290;
    SECTOR(&x, &y, &r1, &r2, &a1, &a2, &blue);
    arcs(x, y, r1, r2, a1, a2);
  } else if (strcmp(figure, "shield") == 0) {
    /* Blue lines across the frame, 20 plot units apart, around a shielded
       rectangle: the outline is the shield's. */
    int x = 1000, y = 700, w = 901, h = 701;
    SHLREC(&x, &y, &w, &h);
    for (int k = 0; k <= 60; ++k) {
      int x1 = 750, x2 = 2150, yk = 450 + 20 * k;
      LINE(&x1, &yk, &x2, &yk);
    }
    rectangle(1000, 700, 1900, 1400);
  } else if (strcmp(figure, "text") == 0) {
    /* Black text that shields itself, far from the centre of the turn,
       and blue lines across it. No outline. */
    int textHeight = 80, x = 850, y = 600;
    vel_real black = 0;
    SHIELD("MESSAG", "ON", 6, 2);
    HEIGHT(&textHeight);
    SETRGB(&black, &black, &black);
    MESSAG("SHIELDED", &x, &y, 8);
    SETRGB(&r, &g, &b);
    for (int k = 0; k <= 25; ++k) {
      int x1 = 750, x2 = 2150, yk = 450 + 16 * k;
      LINE(&x1, &yk, &x2, &yk);
    }
  } else if (strcmp(figure, "curve") == 0) {
    /* A wave that leaves the axis range on every side: the outline is the
       axis frame, which the curve is clipped to. */
    vel_real x[200], y[200];
    int n = 200;
    for (int i = 0; i < n; ++i) {
      x[i] = (vel_real)(-4 + 18.0 * i / (n - 1));
      y[i] = (vel_real)(5 + 8 * sin(x[i] * 1.3));
    }
    NOCHEK();
    CURVE(x, y, &n);
    rectangle(frameX, frameY - frameH + 1, frameX + frameW - 1, frameY);
  } else if (strcmp(figure, "band") == 0) {
    /* A solid band between two lines that leave the axis range: the
       outline is the axis frame. */
    vel_real x[2] = {-5, 15}, y1[2] = {-4, 8}, y2[2] = {3, 14};
    int n = 2;
    NOCHEK();
    SHDCRV(x, y1, &n, x, y2, &n);
    rectangle(frameX, frameY - frameH + 1, frameX + frameW - 1, frameY);
  } else if (strcmp(figure, "farareaf") == 0) {
    int x[4] = {800, 2100, 2100, 800}, y[4] = {500, 500, 90000, 90000}, n = 4;
    AREAF(x, y, &n);
    rectangle(800, 500, 2100, 90000);
    cutToFrame();
  } else if (strcmp(figure, "farrecfll") == 0) {
    int x = 800, y = 500, w = 1301, h = 89501;
    RECFLL(&x, &y, &w, &h, &blue);
    rectangle(800, 500, 2100, 90000);
    cutToFrame();
  } else if (strcmp(figure, "fartrifll") == 0) {
    vel_real x[3] = {800, 2100, 1500}, y[3] = {500, 800, 90000};
    TRIFLL(x, y);
    add(800, 500);
    add(2100, 800);
    add(1500, 90000);
    cutToFrame();
  } else if (strcmp(figure, "farline") == 0) {
    /* Lines from the frame to far down the page; the outline is the frame. */
    for (int k = 0; k <= 60; ++k) {
      int x1 = 750 + 20 * k, y1 = 450, x2 = 2150 - 20 * k, y2 = 90000;
      LINE(&x1, &y1, &x2, &y2);
    }
    rectangle(frameX, frameY - frameH + 1, frameX + frameW - 1, frameY);
  } else if (strcmp(figure, "offareaf") == 0) {
    int x[4] = {800, 2100, 2100, 800}, y[4] = {1800, 1800, 90000, 90000}, n = 4;
    AREAF(x, y, &n);
  }
  if (floor) GRFFIN();
  if (turn) TRFRES();
  printf("outline");
  for (int i = 0; i < count; ++i) {
    double x = ox[i], y = oy[i];
    if (floor) {
      /* The point of the 2-D frame on the floor, then its plot point. */
      const double u = (x - frameX) / (frameW - 1), v = (frameY - y) / (frameH - 1);
      vel_real px = (vel_real)(-1 + 2 * u), py = (vel_real)(-1 + 2 * v), pz = -1, X, Y;
      REL3PT(&px, &py, &pz, &X, &Y);
      x = X;
      y = Y;
    } else if (turn) {
      const double t = turnAngle * 0.0174533, c = cos(t), s = sin(t);
      const double dx = x - turnX, dy = y - turnY;
      x = turnX + c * dx + s * dy;
      y = (turnY + c * dy - s * dx) * turnScaleY;
    }
    printf(" %.2f %.2f", x, y);
  }
  printf("\n");
  ENDGRF();
  VELFIN();
  return 0;
}
