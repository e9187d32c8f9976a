/* Filled contours coloured at the middle of each band (SHDMOD MIDD COLOR)
 * in a GRAF3 system with its colour bar, for the test that finds each band's
 * colour on the bar and compares the place with the band's middle.
 * Arguments: the format (PNG, PDF, SVG), the routine and the Z scaling:
 *   routine  conshd (cell mode) or confll (the same grid as triangles)
 *   scaling  log: a logarithmic Z axis over 10^0..10^4, data 10^(4x) and
 *            levels every half decade, 10^0, 10^0.5, ..., 10^4;
 *            lin: a linear Z axis over 0..8, data 8x, levels 0, 1, ..., 8
 * Either way band k (1..8) lies between x = (k - 1) / 8 and k / 8, whatever
 * y, and its middle on the bar is the fraction (k - 0.5) / 8 of the bar.
 * The file is named after the routine and the scaling (conshd-log.png).
 * Standard output: "PAGE nx ny", "BAR x y0 y1": the plot coordinates of the
 * bar's middle column, of its lower and of its upper end, and lines
 * "SAMPLE k px py f": a point in the middle of band k and the fraction f of
 * the bar at the band's middle. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#define NG 41
#define NT (2 * (NG - 1) * (NG - 1))

static int is(const char* a, const char* b) { return strcmp(a, b) == 0; }

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "PNG";
  const char* routine = argc > 2 ? argv[2] : "conshd";
  const int logarithmic = !(argc > 3 && is(argv[3], "lin"));

  static vel_real x[NG], y[NG], z[NG * NG], px[NG * NG], py[NG * NG], pz[NG * NG];
  static int i1[NT], i2[NT], i3[NT];
  vel_real lev[9];
  int n = NG, np = NG * NG, ntri = 0, nlev = 9, k;
  for (k = 0; k < NG; ++k) x[k] = y[k] = (vel_real)k / (NG - 1);
  for (int j = 0; j < NG; ++j)
    for (int i = 0; i < NG; ++i) {
      const int p = i + NG * j;
      px[p] = x[i], py[p] = y[j];
      pz[p] = z[p] = (vel_real)(logarithmic ? pow(10.0, 4.0 * x[i]) : 8.0 * x[i]);
    }
  for (int j = 0; j + 1 < NG; ++j)
    for (int i = 0; i + 1 < NG; ++i) {
      const int a = 1 + i + NG * j;
      i1[ntri] = a, i2[ntri] = a + 1, i3[ntri++] = a + NG + 1;
      i1[ntri] = a, i2[ntri] = a + NG + 1, i3[ntri++] = a + NG;
    }
  for (k = 0; k < nlev; ++k) lev[k] = (vel_real)(logarithmic ? pow(10.0, 0.5 * k) : k);

  char file[40];
  const char* extension = is(format, "PDF") ? "pdf" : is(format, "SVG") ? "svg" : "png";
  snprintf(file, sizeof file, "%s-%s.%s", routine, logarithmic ? "log" : "lin", extension);
  METAFL(format, (int)strlen(format));
  SETFIL(file, (int)strlen(file));
  FILMOD("DELE", 4);
  SETPAG("DA4L", 4);
  SCRMOD("REVERS", 6);
  IMGFMT("RGB", 3);
  if (is(format, "PNG")) {
    int w = 2000, h = 1414;
    WINSIZ(&w, &h);
  }
  VELINI();
  int nx, ny;
  GETPAG(&nx, &ny);
  printf("PAGE %d %d\n", nx, ny);
  if (logarithmic) AXSSCL("LOG", "Z", 3, 1);
  SHDMOD("MIDD", "COLOR", 4, 5);
  vel_real a = 0, e = 1, step = 0.25f, za = 0, ze = logarithmic ? 4 : 8, zstep = logarithmic ? 1 : 2;
  int pos = 300, posy = 1800, len = 1400, lx, ly, lz, barWidth = 85;
  AXSPOS(&pos, &posy);
  AXSLEN(&len, &len);
  GRAF3(&a, &e, &a, &step, &a, &e, &a, &step, &za, &ze, &za, &zstep);
  GETLEN(&lx, &ly, &lz);
  printf("BAR %.2f %d %d\n", pos + lx + 85 + barWidth / 2.0, posy, posy - (lz - 1));

  if (is(routine, "confll"))
    CONFLL(px, py, pz, &np, i1, i2, i3, &ntri, lev, &nlev);
  else
    CONSHD(x, &n, y, &n, z, lev, &nlev);

  for (k = 1; k <= 8; ++k) {
    vel_real cx = (vel_real)((k - 0.5) / 8), cy = 0.5f;
    printf("SAMPLE %d %.2f %.2f %.5f\n", k, (double)XPOSN(&cx), (double)YPOSN(&cy), (k - 0.5) / 8);
  }
  VELFIN();
  return 0;
}
