/* Two shaded objects in one 3-D axis system, one near the viewer and one
   behind it, each drawn by its own call.

   surface_pairs FORMAT NEAR FAR ORDER MESH [SMOOTH]

   NEAR and FAR name the routine of each object: fence (SURFCP), hill
   (SURSHD), tri (SURTRI), sphere (SPHE3D), iso (SURISO), bars (BARS3D).
   The near object stands at x = -1.5 and is lower than the far one at
   x = 1.5, which it hides in part. ORDER "nf" calls the near one first,
   "fn" the far one, "n" draws the near one alone. MESH is the SURMSH mode (OFF, ON, ONLY). SMOOTH
   "smooth" shades smooth into a z-buffer that the program opens, "own"
   smooth with the z-buffer each routine opens itself; without it, flat.
   "issue" as NEAR draws the two fences of the report: a tall near fence at
   x = -2 with z from -1 to 1 and a low far one at x = 2 with z up to -0.2,
   FAR naming nothing. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "velumo.h"

#define S(s) s, (int)strlen(s)
#define N 13
#define NI 11

static vel_real fenceX, fenceLow, fenceTop, fenceHalf;

/* The fence: a vertical wall at x = fenceX over y in [-fenceHalf,
   fenceHalf], z from fenceLow to fenceTop, for u, v in 0..1. */
static vel_real fence(vel_real* u, vel_real* v, int* iopt) {
  if (*iopt == 1) return fenceX;
  if (*iopt == 2) return fenceHalf * (2 * *u - 1);
  return fenceLow + (fenceTop - fenceLow) * *v;
}

static void drawFence(vel_real xc, vel_real top) {
  vel_real a = 0, e = 1, s = 0.125f, t = 0.25f;
  fenceX = xc;
  fenceLow = -1;
  fenceTop = top;
  fenceHalf = 2;
  /* Through void *: the library calls the routine with its own type. */
  SURFCP((vel_routine)(void*)fence, &a, &e, &s, &a, &e, &t);
}

/* A hill of height `top` over a square round (xc, 0). */
static vel_real hx[N], hy[N], hz[N * N], tx[N * N], ty[N * N];
static int t1[2 * N * N], t2[2 * N * N], t3[2 * N * N];

static void hill(vel_real xc, vel_real top) {
  int i, j;
  for (i = 0; i < N; ++i) {
    hx[i] = xc - 1.2f + 2.4f * i / (N - 1);
    hy[i] = -1.5f + 3.0f * i / (N - 1);
  }
  for (j = 0; j < N; ++j)
    for (i = 0; i < N; ++i) {
      double dx = (hx[i] - xc) / 1.2, dy = hy[j] / 1.5;
      hz[i + N * j] = (vel_real)(-1 + (top + 1) * exp(-2.5 * (dx * dx + dy * dy)));
      tx[i + N * j] = hx[i];
      ty[i + N * j] = hy[j];
    }
}

static void drawHill(vel_real xc, vel_real top) {
  int n = N;
  hill(xc, top);
  SURSHD(hx, &n, hy, &n, hz);
}

static void drawTri(vel_real xc, vel_real top) {
  int i, j, nt = 0, np = N * N;
  hill(xc, top);
  for (j = 0; j + 1 < N; ++j)
    for (i = 0; i + 1 < N; ++i) {
      int p = i + N * j + 1;
      t1[nt] = p, t2[nt] = p + 1, t3[nt] = p + N + 1, ++nt;
      t1[nt] = p, t2[nt] = p + N + 1, t3[nt] = p + N, ++nt;
    }
  SURTRI(tx, ty, hz, &np, t1, t2, t3, &nt);
}

static void drawSphere(vel_real xc, vel_real top) {
  vel_real y = 0, r = 0.5f * (top + 1), z = -1 + r;
  int n = 24, m = 12;
  r *= 1.2f;
  SPHE3D(&xc, &y, &z, &r, &n, &m);
}

static vel_real ix[NI], iy[NI], iz[NI], iw[NI * NI * NI];

/* An ellipsoid round (xc, 0) from z = -1 up to top. */
static void drawIso(vel_real xc, vel_real top) {
  int i, j, k, n = NI;
  vel_real lev = 1;
  double zc = (top - 1) / 2, rz = (top + 1) / 2;
  for (i = 0; i < NI; ++i) {
    ix[i] = xc - 1.3f + 2.6f * i / (NI - 1);
    iy[i] = -1.6f + 3.2f * i / (NI - 1);
    iz[i] = -1 + (top + 1) * i / (NI - 1) - 0.001f;
  }
  for (k = 0; k < NI; ++k)
    for (j = 0; j < NI; ++j)
      for (i = 0; i < NI; ++i) {
        double a = (ix[i] - xc) / 1.2, b = iy[j] / 1.5, c = (iz[k] - zc) / (rz * 1.02);
        iw[i + NI * (j + NI * k)] = (vel_real)(a * a + b * b + c * c);
      }
  SURISO(ix, &n, iy, &n, iz, &n, iw, &lev);
}

static void drawBars(vel_real xc, vel_real top) {
  vel_real x[4], y[4], z1[4], z2[4], wx[4], wy[4];
  int c[4], n = 4, i;
  for (i = 0; i < 4; ++i) {
    x[i] = xc + (i % 2 ? 0.5f : -0.5f);
    y[i] = i / 2 ? 0.75f : -0.75f;
    z1[i] = -1;
    z2[i] = top - 0.3f * i / 3;
    wx[i] = 0.9f;
    wy[i] = 1.4f;
    c[i] = 60 + 50 * i;
  }
  BARS3D(x, y, z1, z2, wx, wy, c, &n);
}

/* Spheres and isosurfaces take the current colour: the near object is
   drawn in colour 220, the far one in 40. */
static void draw(const char* what, vel_real xc, vel_real top) {
  int colour = xc < 0 ? 220 : 40;
  SETCLR(&colour);
  if (strcmp(what, "fence") == 0) drawFence(xc, top);
  if (strcmp(what, "hill") == 0) drawHill(xc, top);
  if (strcmp(what, "tri") == 0) drawTri(xc, top);
  if (strcmp(what, "sphere") == 0) drawSphere(xc, top);
  if (strcmp(what, "iso") == 0) drawIso(xc, top);
  if (strcmp(what, "bars") == 0) drawBars(xc, top);
}

int main(int argc, char** argv) {
  int w = 594, h = 420, black = 255;
  vel_real s[12] = {-3, 3, -3, 1, -3, 3, -3, 1, -1, 1, -1, 0.5f};
  vel_real az = -65, el = 20, dist = 7, side = 2.6f;
  const char* smooth = argc > 6 ? argv[6] : "";
  int zbuf = strcmp(smooth, "smooth") == 0, issue;
  if (argc < 6) return 2;
  issue = strcmp(argv[2], "issue") == 0;
  METAFL(S(argv[1]));
  FILMOD(S("DELE"));
  SCRMOD(S("REVERS"));
  IMGFMT(S("RGB"));
  WINSIZ(&w, &h);
  VELINI();
  AXIS3D(&side, &side, &side);
  VIEW3D(&az, &el, &dist, S("ANGL"));
  NOGRAF();
  GRAF3D(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9], &s[10], &s[11]);
  SURMSH(S(argv[5]));
  MSHCLR(&black);
  if (zbuf || strcmp(smooth, "own") == 0) SHDMOD("SMOOTH", "SURFACE", 6, 7);
  if (zbuf) {
    int ierr = 0;
    ZBFINI(&ierr);
  }
  if (issue) {
    /* The fences of the report: the tall near one and the low far one. */
    if (strcmp(argv[4], "nf") == 0) {
      drawFence(-2, 1);
      drawFence(2, -0.2f);
    } else if (strcmp(argv[4], "fn") == 0) {
      drawFence(2, -0.2f);
      drawFence(-2, 1);
    } else {
      drawFence(-2, 1);
    }
  } else if (strcmp(argv[4], "nf") == 0) {
    draw(argv[2], -1.5f, 0.1f);
    draw(argv[3], 1.5f, 0.9f);
  } else if (strcmp(argv[4], "fn") == 0) {
    draw(argv[3], 1.5f, 0.9f);
    draw(argv[2], -1.5f, 0.1f);
  } else {
    draw(argv[2], -1.5f, 0.1f);
  }
  if (zbuf) ZBFFIN();
  ENDGRF();
  VELFIN();
  return 0;
}
