/* Values handed back through the arguments, by the exported names of every
   library: GRAF's automatic scaling after SETSCL, and the user
   transformation of the program's own points. */
#include <stdio.h>

#include "velumo.h"

int main(void) {
  vel_real xd[3] = {-7.5f, 12.0f, 40.0f}, yd[3] = {0.3f, 2.6f, 1.1f};
  vel_real v[8] = {0, 1, 0, 1, 0, 1, 0, 1}, px = 100, py = 200, xr[2] = {1, 0}, yr[2] = {0, 1}, s = 1, c = 0;
  int n = 3, nx = 10, ny = 20;
  METAFL("POST", 4);
  VELINI();
  SETSCL(xd, &n, "X", 1);
  SETSCL(yd, &n, "Y", 1);
  GRAF(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
  printf("graf %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  ENDGRF();
  BTRINI();
  TRFSHF(&nx, &ny);
  BTRF01(&px, &py);
  n = 2;
  TRFRO2(xr, yr, &n, &s, &c);
  printf("transform %.3f %.3f %.3f %.3f %.3f %.3f\n", px, py, xr[0], yr[0], xr[1], yr[1]);
  VELFIN();
  return 0;
}
