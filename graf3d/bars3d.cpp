#include "graf3d/bars3d.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_services.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/colour_table.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/pattern.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/depth_sort.h"
#include "graf3d/lighting.h"
#include "graf3d/shaded_surfaces.h"
#include "graf3d/zbuffer.h"

namespace vel {

namespace {

constexpr long long kMaxSpherePatches = 1000000;

real pow10(double e) { return static_cast<real>(std::pow(10.0, e)); }

}  // namespace

void BARS3D(real* xray, real* yray, real* z1ray, real* z2ray, real* xwray,
            real* ywray, int* icray, int n) {
  if (JQQLEV(3, 3, "BARS3D") != 0) return;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return;
  }
  if (n < 1) {
    WARNIN(2);
    return;
  }
  if (JQQLGX(xray, n, 1) != 0 || JQQLGX(yray, n, 2) != 0 || JQQLGX(z1ray, n, 3) != 0 || JQQLGX(z2ray, n, 3) != 0)
    return;
  CHKSC3(xray, yray, z1ray, n);
  CHKSC3(xray, yray, z2ray, n);
  VelGlobal& g = VELGLB;
  const int savedMesh = g.surfaceMeshMode;
  g.surfaceMeshMode = 1;
  const int savedColour = g.currentColour, savedPattern = g.currentPattern;
  int ierr = 0;
  DBFINI(4, static_cast<int>(std::min<long long>(3LL * n, 3000000)), ierr);
  if (ierr != 0) {
    g.surfaceMeshMode = savedMesh;
    return;
  }
  SHDPAT(16);
  SCLPAX(0);
  setSolidHatchDistance();
  g.legendPatternOn = 1;

  // One legend entry per colour, in the order the colours first appear.
  auto colourOf = [&](int i) { return icray[i] == -1 ? savedColour : icray[i]; };
  for (int i = 0, entries = 0; i < n; ++i) {
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j) seen = icray[j] == icray[i];
    if (seen) continue;
    SETCLR(colourOf(i));
    SLEGND(++entries);
  }
  SETCLR(savedColour);

  const real ex = g.viewpoint[0], ey = g.viewpoint[1];
  const int quadrant = ex >= 0 ? (ey < 0 ? 1 : 2) : (ey >= 0 ? 3 : 4);
  real sign[3];
  for (int k = 0; k < 3; ++k) sign[k] = scale3DStart(k) > scale3DEnd(k) ? -1 : 1;
  const bool logX = g.scalingModes[0] == 1, logY = g.scalingModes[1] == 1;
  const real zKey = g.scalingModes[2] == 1 ? pow10(scale3DStart(2)) : scale3DStart(2);
  const real* lo = g.check3DMinima;
  const real* hi = g.check3DMaxima;
  auto limit = [&](real v, int k) { return std::clamp(v, lo[k], hi[k]); };

  for (int i = 0; i < n; ++i) {
    if (!(xray[i] >= lo[0] && xray[i] <= hi[0] && yray[i] >= lo[1] && yray[i] <= hi[1])) continue;
    const real z1 = limit(z1ray[i], 2), z2 = limit(z2ray[i], 2);
    const real X = logX ? static_cast<real>(std::log10(xray[i])) : xray[i];
    const real Y = logY ? static_cast<real>(std::log10(yray[i])) : yray[i];
    const real dx = static_cast<real>(0.5) * std::fabs(xwray[i]) * sign[0];
    const real dy = static_cast<real>(0.5) * std::fabs(ywray[i]) * sign[1];
    real xA, xB, yA, yB;
    switch (quadrant) {
      case 1: xA = X - dx, xB = X + dx, yA = Y - dy, yB = Y + dy; break;
      case 2: xA = X - dx, xB = X + dx, yA = Y + dy, yB = Y - dy; break;
      case 3: xA = X + dx, xB = X - dx, yA = Y + dy, yB = Y - dy; break;
      default: xA = X + dx, xB = X - dx, yA = Y - dy, yB = Y + dy; break;
    }
    if (logX) xA = pow10(xA), xB = pow10(xB);
    if (logY) yA = pow10(yA), yB = pow10(yB);
    xA = limit(xA, 0), xB = limit(xB, 0), yA = limit(yA, 1), yB = limit(yB, 1);
    const int colour = colourOf(i);
    real h[4], a[3];
    POS3PT(xray[i], yray[i], zKey, a[0], a[1], a[2]);
    QQGSC3(a[0], a[1], a[2], h[0], h[1], h[2], h[3]);
    const real key = h[2] / h[3];
    const real zc = g.viewpoint[2] < 0 ? z1 : z2;
    const real faces[3][4][3] = {{{xA, yA, z1}, {xB, yA, z1}, {xB, yA, z2}, {xA, yA, z2}},
                                 {{xB, yA, z1}, {xB, yB, z1}, {xB, yB, z2}, {xB, yA, z2}},
                                 {{xA, yA, zc}, {xB, yA, zc}, {xB, yB, zc}, {xA, yB, zc}}};
    for (const auto& face : faces) {
      real px[5], py[5], pz[5];
      for (int v = 0; v < 4; ++v) POS3PT(face[v][0], face[v][1], face[v][2], px[v], py[v], pz[v]);
      px[4] = py[4] = 0;
      pz[4] = key;
      QQDS3D(px, py, pz, 5, colour);
    }
  }
  if (g.barBorderColour == -1)
    COLOR("FORE");
  else
    SETCLR(g.barBorderColour);
  DBFFIN(4);
  SCLPAX(1);
  g.surfaceMeshMode = savedMesh;
  SETCLR(savedColour);
  SHDPAT(savedPattern);
}

void SPHE3D(real xm, real ym, real zm, real r, int n, int m) {
  if (!shadeAllowed("SPHE3D")) return;
  VelGlobal& g = VELGLB;
  // Steps that never reach the end, or more patches than a picture can
  // show (a call that would not end in reasonable time).
  if (n < 1 || m < 1 || static_cast<long long>(n) * m > kMaxSpherePatches) {
    WARNIN(2);
    return;
  }
  if (g.surfaceShadingMode == 1 && zBufferOn() != 1) {
    QQSERR("No initialization of z-buffer");
    WARNIN(101);
    return;
  }
  ShadeFrame f;
  f.save();
  const double pi = g.pi;
  const double dt = 2 * pi / n, dp = pi / m;
  // Smooth spheres draw into the application's z-buffer, never their own.
  if (!f.open(4, (static_cast<long long>(n) + 1) * (static_cast<long long>(m) + 1))) return;
  const bool only = f.meshMode == 2;
  const bool lit = g.lightingOn == 1 && !only;
  const int fill = only ? f.backgroundFill() : f.savedColour;
  real centre[3];
  POS3PT(xm, ym, zm, centre[0], centre[1], centre[2]);
  auto corner = [&](double phi, double theta, real* a) {
    POS3PT(static_cast<real>(xm + r * std::cos(phi) * std::cos(theta)),
           static_cast<real>(ym + r * std::cos(phi) * std::sin(theta)), static_cast<real>(zm + r * std::sin(phi)),
           a[0], a[1], a[2]);
  };
  for (int ip = 0; ip < m; ++ip) {
    const double phi = -pi / 2 + ip * dp;
    for (int it = 0; it < n; ++it) {
      const double theta = it * dt;
      real c[4][3];
      corner(phi, theta, c[0]);
      corner(phi + dp, theta, c[1]);
      corner(phi + dp, theta + dt, c[2]);
      corner(phi, theta + dt, c[3]);
      int k[4] = {fill, fill, fill, fill};
      int flat = fill;
      if (lit) {
        real mean[3] = {0, 0, 0};
        real face[3];
        quadNormal(c, face);
        for (int v = 0; v < 4; ++v) {
          real nrm[3] = {c[v][0] - centre[0], c[v][1] - centre[1], c[v][2] - centre[2]};
          normalise(nrm, 1e-30);
          // From inside, the sphere is seen, and lit, from within.
          turnToViewer(c[v], face, nrm);
          real rgb[3];
          QQGLIT(c[v][0], c[v][1], c[v][2], nrm[0], nrm[1], nrm[2], rgb[0], rgb[1], rgb[2]);
          k[v] = litColour(rgb[0], rgb[1], rgb[2]);
          for (int q = 0; q < 3; ++q) mean[q] += rgb[q] / 4;
        }
        flat = litColour(mean[0], mean[1], mean[2]);
      }
      f.cell(c, flat, k);
    }
  }
  f.finish();
}

}  // namespace vel
