/* A long curve as an application plots it (GRAF, CURVE) into a PDF file:
 *
 *   long_curve N comp|plain
 *
 * Parabolic arcs of a shrinking height, 64 of them across the axis, made
 * with + and * alone, so that no math library can change the points. */
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int n = atoi(argv[1]);
  if (n < 2) return 2;
  vel_real* xs = malloc(sizeof(vel_real) * (size_t)n);
  vel_real* ys = malloc(sizeof(vel_real) * (size_t)n);
  if (!xs || !ys) return 3;
  for (int i = 0; i < n; ++i) {
    const double t = (double)i / (double)(n - 1), f = 63.7 * t, u = f - (double)(long)f;
    xs[i] = (vel_real)t;
    ys[i] = (vel_real)((1 - 0.6 * t) * (8 * u * (1 - u) - 1));
  }
  METAFL("PDF", 3);
  PDFMOD(strcmp(argv[2], "comp") == 0 ? "ON" : "OFF", "COMP", strcmp(argv[2], "comp") == 0 ? 2 : 3, 4);
  VELINI();
  vel_real xa = 0, xe = 1, xor_ = 0, xstp = 0.1, ya = -1.5, ye = 1.5, yor = -1.5, ystp = 0.5;
  GRAF(&xa, &xe, &xor_, &xstp, &ya, &ye, &yor, &ystp);
  CURVE(xs, ys, &n);
  VELFIN();
  free(xs);
  free(ys);
  return 0;
}
