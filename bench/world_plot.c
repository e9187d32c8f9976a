/* A world map of the library's own country outlines into compressed PDF:
 * the whole process, as bench_map_drawing times it. */
#include "velumo.h"

int main(void) {
  vel_real xa = -180, xe = 180, xor_ = -180, xs = 60, ya = -90, ye = 90, yor = -90, ys = 30;
  METAFL("PDF", 3);
  VELINI();
  ERRMOD("PROTOCOL", "OFF", 8, 3);
  GRAFMP(&xa, &xe, &xor_, &xs, &ya, &ye, &yor, &ys);
  WORLD();
  ENDGRF();
  VELFIN();
  return 0;
}
