/* Shaded 3-D through the exported names. Arguments:
 *   ps      a flat grid cell (z 0, 0, 0, 4 on a 0..4 z axis) on PostScript;
 *           prints the colour of z = 1 as "C64 r g b" (0..255)
 *   png     smooth shading on PNG: a lit grid, a sphere and two triangles
 *           (red above, blue below) in one z-buffer
 *   iso     the isosurface x^2 + y^2 + z^2 = 1 on PostScript, flat
 *   lit SHAPE VARIANT MODE
 *           one lit surface on PNG, shading MODE flat or smooth; VARIANT
 *           a and b are the same surface with its normals the other way
 *           round, off draws it unlit, none draws the axes alone.
 *           SHAPE blob: the isosurface exp(-r^2) = 0.5 on 24^3 points, b
 *           the field negated at level -0.5; grid: SURSHD of a hill, b with
 *           the x grid lines in falling order; tri: SURTRI of the same hill,
 *           b with the corners of every triangle in the other order */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "velumo.h"

static void axes(vel_real za, vel_real ze) {
  vel_real s[12] = {-1, 1, -1, 0.5f, -1, 1, -1, 0.5f, za, ze, za, (ze - za) / 4};
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
}

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "ps";
  if (strcmp(mode, "ps") == 0) {
    METAFL("PS", 2);
    VELINI();
    axes(0, 4);
    vel_real x[2] = {-1, 1}, y[2] = {-1, 1}, z[4] = {0, 0, 0, 4};
    int two = 2, c64 = 64;
    SURSHD(x, &two, y, &two, z);
    int current = 0;
    GETCLR(&current);
    SETCLR(&c64);
    vel_real r, g, b;
    GETRGB(&r, &g, &b);
    SETCLR(&current);
    printf("C64 %d %d %d\n", (int)lround(r * 255), (int)lround(g * 255), (int)lround(b * 255));
    VELFIN();
  } else if (strcmp(mode, "png") == 0) {
    METAFL("PNG", 3);
    VELINI();
    axes(-1, 1);
    SHDMOD("SMOOTH", "SURF", 6, 4);
    LIGHT("ON", 2);
    int iray = -1;
    ZBFINI(&iray);
    printf("ZBFINI %d\n", iray);
    static vel_real gx[40], gz[40 * 40];
    for (int i = 0; i < 40; i++) gx[i] = -1 + 2.0f * i / 39;
    for (int j = 0; j < 40; j++)
      for (int i = 0; i < 40; i++) gz[i + 40 * j] = 0.5f * sin(3 * gx[i]) * cos(3 * gx[j]) - 0.5f;
    int n = 40;
    SURSHD(gx, &n, gx, &n, gz);
    vel_real c0 = 0, r = 0.4f;
    int nl = 24, ml = 12;
    SPHE3D(&c0, &c0, &c0, &r, &nl, &ml);
    vel_real tx[3] = {-0.9f, 0.9f, 0}, ty[3] = {-0.9f, -0.9f, 0.9f};
    vel_real up[3] = {0.8f, 0.8f, 0.8f}, down[3] = {0.6f, 0.6f, 0.6f};
    int red[3] = {0x010000FF, 0x010000FF, 0x010000FF}, blue[3] = {0x01FF0000, 0x01FF0000, 0x01FF0000};
    ZBFTRI(tx, ty, up, red);
    ZBFTRI(tx, ty, down, blue);
    ZBFFIN();
    VELFIN();
  } else if (strcmp(mode, "lit") == 0 && argc > 4) {
    const char *shape = argv[2], *variant = argv[3];
    const int b = strcmp(variant, "b") == 0;
    METAFL("PNG", 3);
    IMGFMT("RGB", 3);
    VELINI();
    axes(-1, 1);
    SHDMOD(argv[4], "SURF", (int)strlen(argv[4]), 4);
    if (strcmp(variant, "none") == 0) {
      VELFIN();
      return 0;
    }
    if (strcmp(variant, "off") != 0) LIGHT("ON", 2);
    int iray = 0;
    if (strcmp(argv[4], "smooth") == 0) ZBFINI(&iray);
    if (strcmp(shape, "blob") == 0) {
      enum { N = 24 };
      static vel_real a[N], w[N * N * N];
      for (int i = 0; i < N; i++) a[i] = -1 + 2.0f * i / (N - 1);
      for (int k = 0; k < N; k++)
        for (int j = 0; j < N; j++)
          for (int i = 0; i < N; i++) {
            const vel_real v = expf(-(a[i] * a[i] + a[j] * a[j] + a[k] * a[k]));
            w[i + N * (j + N * k)] = b ? -v : v;
          }
      int n = N;
      vel_real level = b ? -0.5f : 0.5f;
      SURISO(a, &n, a, &n, a, &n, w, &level);
    } else {
      enum { N = 21 };
      static vel_real x[N], y[N], z[N * N];
      for (int i = 0; i < N; i++) {
        x[i] = -1 + 2.0f * i / (N - 1);
        y[i] = x[i];
      }
      for (int j = 0; j < N; j++)
        for (int i = 0; i < N; i++) z[i + N * j] = 0.8f * expf(-2 * (x[i] * x[i] + y[j] * y[j])) - 0.4f;
      if (strcmp(shape, "grid") == 0) {
        static vel_real xr[N], zr[N * N];
        for (int i = 0; i < N; i++) xr[i] = x[N - 1 - i];
        for (int j = 0; j < N; j++)
          for (int i = 0; i < N; i++) zr[i + N * j] = z[N - 1 - i + N * j];
        int n = N;
        SURSHD(b ? xr : x, &n, y, &n, b ? zr : z);
      } else {
        static vel_real tx[N * N], ty[N * N];
        static int i1[2 * N * N], i2[2 * N * N], i3[2 * N * N];
        int nt = 0, np = N * N;
        for (int j = 0; j < N; j++)
          for (int i = 0; i < N; i++) {
            tx[i + N * j] = x[i];
            ty[i + N * j] = y[j];
          }
        for (int j = 0; j + 1 < N; j++)
          for (int i = 0; i + 1 < N; i++) {
            const int p = 1 + i + N * j;
            const int t[2][3] = {{p, p + 1, p + 1 + N}, {p, p + 1 + N, p + N}};
            for (int q = 0; q < 2; q++, nt++) {
              i1[nt] = t[q][0];
              i2[nt] = b ? t[q][2] : t[q][1];
              i3[nt] = b ? t[q][1] : t[q][2];
            }
          }
        SURTRI(tx, ty, z, &np, i1, i2, i3, &nt);
      }
    }
    if (strcmp(argv[4], "smooth") == 0) ZBFFIN();
    VELFIN();
  } else {
    METAFL("PS", 2);
    VELINI();
    axes(-2, 2);
    static vel_real a[21], w[21 * 21 * 21];
    for (int i = 0; i < 21; i++) a[i] = -1.5f + 0.15f * i;
    for (int k = 0; k < 21; k++)
      for (int j = 0; j < 21; j++)
        for (int i = 0; i < 21; i++) w[i + 21 * (j + 21 * k)] = a[i] * a[i] + a[j] * a[j] + a[k] * a[k];
    int n = 21;
    vel_real level = 1;
    int red = 0x010000FF;
    SETCLR(&red);
    SURISO(a, &n, a, &n, a, &n, w, &level);
    VELFIN();
  }
  return 0;
}
