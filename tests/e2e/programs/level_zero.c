/* Routines that need an open plot, called before VELINI, and a quick plot
 * after them that opens and finishes a plot of its own.
 *
 * usage: level_zero DEVICE [alone]
 *   DEVICE  the METAFL keyword (PSCL, EPS, HPGL, CGM, GKSM ...)
 *   alone   only the quick plot, for the picture it draws by itself
 * Prints the level after ENDGRF and after the quick plot. */
#include <stdio.h>
#include <string.h>

#include "velumo.h"

#define BARS_N 2000

int main(int argc, char** argv) {
  const char* device = argc > 1 ? argv[1] : "PSCL";
  static vel_real xray[BARS_N], y1ray[BARS_N], y2ray[BARS_N];
  vel_real zmat[12], xa = 0, xe = 10, xor_ = 0, xstep = 2;
  int n = BARS_N, nx = 4, ny = 3, level = -1, i;
  for (i = 0; i < BARS_N; ++i) {
    xray[i] = (vel_real)(i % 10);
    y1ray[i] = 0;
    y2ray[i] = (vel_real)(1 + i % 7);
  }
  for (i = 0; i < 12; ++i) zmat[i] = (vel_real)((i * 5) % 12);
  METAFL(device, (int)strlen(device));
  if (argc < 3) {
    ENDGRF();
    GETLEV(&level);
    printf("level %d\n", level);
    GRAF(&xa, &xe, &xor_, &xstep, &xa, &xe, &xor_, &xstep);
    BARS(xray, y1ray, y2ray, &n);
  }
  QPLCLR(zmat, &nx, &ny);
  GETLEV(&level);
  printf("level %d\n", level);
  return 0;
}
