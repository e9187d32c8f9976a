/* Lines on the ends of the axis ranges of a plane in a 3-D axis box (GRAF3D,
 * GRFINI ... GRFFIN) and through the user transformation, for the test that
 * compares the formats with the PNG. Writes "out.<ext>" in the format given.
 * Arguments: the format (PNG, PDF, SVG, PS, EPS, CGM, WMF) and a case:
 *   floor    GRAF(0, 10, 0, 2, 0, 10, 0, 2) on the floor of the box (NOGRAF):
 *            a red LINWID(30) curve along y = 10, a blue one across the
 *            middle at x = 5 and a thin green one along y = 0
 *   wall     the same on the wall x = -1
 *   frame    on the floor with FRAME(10) and axes drawn: LINWID(30) curves
 *            on the four ends, red at x = 0, green at x = 10, blue at
 *            y = 0 and magenta at y = 10; blue ones beyond them
 *   turn     the floor's lines flat, through a small TRFROT and TRFSHF
 *   planeturn  the floor's lines on the floor, through them as well
 *   polar    POLAR on the floor: a red LINWID(30) circle on the end of the
 *            radius axis, a blue one beyond it, a thin green one inside
 *   map      GRAFMP on the floor: red LINWID(30) meridians and parallels on
 *            the ends of the ranges, blue ones beyond them
 *   grid     on the floor with FRAME(10): a red GRID in LINWID(30)
 * A third argument "beyond" draws only the blue lines beyond the ranges
 * (frame, polar, map, and for floor, wall and the turns lines beyond the
 * ends at x = 0 and y = 10). */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void setColour(float r, float g, float b) {
  vel_real vr = r, vg = g, vb = b;
  SETRGB(&vr, &vg, &vb);
}

static void setWidth(int w) { LINWID(&w); }

static void drawLine(vel_real x1, vel_real y1, vel_real x2, vel_real y2) {
  vel_real x[2] = {x1, x2}, y[2] = {y1, y2};
  int n = 2;
  CURVE(x, y, &n);
}

static void drawRing(vel_real r) {
  enum { N = 181 };
  vel_real x[N], y[N];
  for (int i = 0; i < N; ++i) {
    x[i] = r;
    y[i] = (vel_real)(6.283185307179586 * i / (N - 1));
  }
  int n = N;
  CURVE(x, y, &n);
}

static void openPlane(const char* plane) {
  vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, -1, 1, -1, 0.5f};
  NOGRAF();
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  vel_real floor[9] = {-1, -1, -1, 1, -1, -1, 1, 1, -1}, wall[9] = {-1, -1, -1, -1, 1, -1, -1, 1, 1};
  vel_real* p = strcmp(plane, "wall") == 0 ? wall : floor;
  GRFINI(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]);
}

static int closePlot(int flat) {
  if (!flat) GRFFIN();
  VELFIN();
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  const char *format = argv[1], *kase = argv[2];
  const int beyondOnly = argc > 3 && strcmp(argv[3], "beyond") == 0;
  char file[16];
  char ext[8] = "";
  for (int i = 0; format[i] != '\0' && i < 7; ++i) ext[i] = (char)(format[i] | 0x20);
  snprintf(file, sizeof file, "out.%s", ext);
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SETPAG("DA4L", 4);
  SCRMOD("REVERS", 6);
  IMGFMT("RGB", 3);
  VELINI();
  ERRMOD("CHECK", "OFF", 5, 3);
  ERRMOD("PROTOCOL", "OFF", 8, 3);
  int pos[2] = {700, 1700}, len[2] = {1500, 1300};
  AXSPOS(&pos[0], &pos[1]);
  AXSLEN(&len[0], &len[1]);
  const int flat = strcmp(kase, "turn") == 0;
  if (!flat) openPlane(kase);
  if (strcmp(kase, "turn") == 0 || strcmp(kase, "planeturn") == 0) {
    /* A small turn about the middle of the frame, or of its image on the
       floor, and a shift: the lines on the ends stay near the frame. */
    vel_real degrees = 3;
    int cx = 1450, cy = flat ? 1050 : 1360, dx = 5, dy = -5;
    TRFROT(&degrees, &cx, &cy);
    TRFSHF(&dx, &dy);
  }
  const int framed = strcmp(kase, "frame") == 0 || strcmp(kase, "grid") == 0;
  if (framed) {
    int t = 10, none = 0;
    RESET("NOGRAF", 6);
    FRAME(&t);
    LABELS("NONE", "XY", 4, 2);
    TICKS(&none, "XY", 2);
  } else {
    NOGRAF();
  }
  vel_real a = 0, e = 10, step = 2;
  if (strcmp(kase, "polar") == 0) {
    vel_real r = 1.5f, half = 0.5f, z = 0, ang = 90;
    POLAR(&r, &z, &half, &z, &ang);
    setWidth(30);
    if (!beyondOnly) {
      setColour(1, 0, 0);
      drawRing(1.5f);
    }
    setColour(0, 0, 1);
    drawRing(1.6f);
    if (!beyondOnly) {
      setWidth(1);
      setColour(0, 1, 0);
      drawRing(1.0f);
    }
  } else if (strcmp(kase, "map") == 0) {
    vel_real x0 = -40, x1 = 40, y0 = 0, y1 = 60, sx = 20, sy = 20;
    GRAFMP(&x0, &x1, &x0, &sx, &y0, &y1, &y0, &sy);
    setWidth(30);
    if (!beyondOnly) {
      setColour(1, 0, 0);
      drawLine(-40, 0, -40, 60);
      drawLine(40, 0, 40, 60);
      drawLine(-40, 60, 40, 60);
      drawLine(-40, 0, 40, 0);
    }
    setColour(0, 0, 1);
    drawLine(-44, 0, -44, 60);
    drawLine(44, 0, 44, 60);
    drawLine(-40, 64, 40, 64);
    drawLine(-40, -4, 40, -4);
  } else {
    GRAF(&a, &e, &a, &step, &a, &e, &a, &step);
    setWidth(30);
    if (strcmp(kase, "grid") == 0) {
      if (!beyondOnly) {
        setColour(1, 0, 0);
        int one = 1;
        GRID(&one, &one);
      }
    } else if (framed) {
      if (beyondOnly) {
        setColour(0, 0, 1);
      } else {
        setColour(1, 0, 0);
        drawLine(0, 0, 0, 10);
        setColour(0, 1, 0);
        drawLine(10, 0, 10, 10);
        setColour(0, 0, 1);
        drawLine(0, 0, 10, 0);
        setColour(1, 0, 1);
        drawLine(0, 10, 10, 10);
        return closePlot(flat);
      }
      drawLine(-0.6f, 0, -0.6f, 10);
      drawLine(10.6f, 0, 10.6f, 10);
      drawLine(0, -0.6f, 10, -0.6f);
      drawLine(0, 10.6f, 10, 10.6f);
    } else if (beyondOnly) {
      setColour(0, 0, 1);
      drawLine(0, 10.6f, 10, 10.6f);
      drawLine(-0.6f, 0, -0.6f, 10);
    } else {
      setColour(1, 0, 0);
      drawLine(0, 10, 10, 10);
      setColour(0, 0, 1);
      drawLine(5, 0, 5, 10);
      setWidth(1);
      setColour(0, 1, 0);
      drawLine(0, 0, 10, 0);
    }
  }
  return closePlot(flat);
}
