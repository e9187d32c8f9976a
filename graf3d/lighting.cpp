/*
 * Keeps the lighting parameters in VELGLB and evaluates them. The public routines check
 * initialisation and a keyword (0 means it was not recognised), then store values in one of the
 * eight light slots or in the material factors. QQGLIT sums ambient, diffuse and specular terms of
 * every light that is on, at a point with a normal. turnToViewer makes that lighting two-sided,
 * and litColour turns the fractions into a colour. GETLIT chains all three for one point.
 */
#include "graf3d/lighting.h"

#include <cmath>

#include "control/colour.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "graf3d/axis_system3d.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// The light of ID, or nullptr after warning 2.
LightSourceSlot* lightOf(int id) {
  // IDs 1..8 map to slots 0..7.
  if (id < 1 || id > 8) {
    WARNI1(2, id);
    return nullptr;
  }
  return &VELGLB.lightSources[id - 1];
}

// Components of LITOP3 and MATOP3 are fractions with a small tolerance.
bool fractionsOk(real a, real b, real c) {
  // Each component may lie in -0.001..1.001.
  auto ok = [](real v) { return v >= static_cast<real>(-0.001) && v <= static_cast<real>(1.001); };
  if (ok(a) && ok(b) && ok(c)) return true;
  WARNIN(1);
  return false;
}

void set3(real* dst, real a, real b, real c) {
  dst[0] = a;
  dst[1] = b;
  dst[2] = c;
}

}  // namespace

void LIGHT(FStr cmode) {
  if (CHKINI("LIGHT") != 0) return;
  const int k = lookupKeyword("OFF +ON  ", cmode.sv());
  if (k == 0) return;
  // OFF (keyword 1) stores 0 and ON (keyword 2) stores 1.
  VELGLB.lightingOn = k - 1;
  QQWEXT(3, k - 1);
}

void LITMOD(int id, FStr cmode) {
  if (CHKINI("LITMOD") != 0) return;
  LightSourceSlot* light = lightOf(id);
  if (!light) return;
  const int k = lookupKeyword("OFF +ON  ", cmode.sv());
  if (k != 0) light->on = k - 1;
}

void LITPOS(int id, real xp, real yp, real zp, FStr copt) {
  if (CHKINI("LITPOS") != 0) return;
  LightSourceSlot* light = lightOf(id);
  if (!light) return;
  // Mode 1 is absolute, 2 is user and 3 is angular coordinates.
  const int mode = lookupKeyword("ABS +USER+ANGL", copt.sv());
  if (mode == 0) return;
  VelGlobal& g = VELGLB;
  set3(light->position, xp, yp, zp);
  light->positionMode = mode;
  // Inside a 3-D axis system the positions were converted already: an
  // absolute or angular position acts at once, in absolute coordinates.
  if (mode == 3 && g.level == 3 && inGraf3DSystem()) {
    // xp and yp are angles in degrees and zp is a distance. For example, (0, 0, 5) becomes the
    // absolute point (0, 5, 0). Outside a 3-D axis system, the angular values are stored as given.
    const double t = static_cast<double>(xp) * g.degreesToRadians, p = static_cast<double>(yp) * g.degreesToRadians;
    const double r = zp;
    set3(light->position, static_cast<real>(r * std::cos(p) * std::sin(t)),
         static_cast<real>(r * std::cos(p) * std::cos(t)), static_cast<real>(r * std::sin(p)));
    light->positionMode = 1;
  }
}

void LITOPT(int id, real xval, FStr copt) {
  if (CHKINI("LITOPT") != 0) return;
  LightSourceSlot* light = lightOf(id);
  if (!light) return;
  const int k = lookupKeyword("AMBI+DIFF+SPEC+CONS+LINE+QUAD", copt.sv());
  if (k == 0) return;
  // The negated test rejects negative values and NaN alike.
  if (!(xval >= 0)) {
    WARNIN(1);
    return;
  }
  switch (k) {
    case 1: set3(light->ambient, xval, xval, xval); break;
    case 2: set3(light->diffuse, xval, xval, xval); break;
    case 3: set3(light->specular, xval, xval, xval); break;
    case 4:
      // A constant attenuation near 0 becomes 1e-10, so QQGLIT's division by the attenuation stays
      // finite for a light at the point itself.
      light->constantAttenuation = std::fabs(xval) < VELGLB.epsilon ? static_cast<real>(1e-10) : xval;
      break;
    case 5: light->linearAttenuation = xval; break;
    default: light->quadraticAttenuation = xval; break;
  }
}

void LITOP3(int id, real xr, real xg, real xb, FStr copt) {
  if (CHKINI("LITOP3") != 0) return;
  LightSourceSlot* light = lightOf(id);
  if (!light) return;
  const int k = lookupKeyword("AMBI+DIFF+SPEC", copt.sv());
  if (k == 0 || !fractionsOk(xr, xg, xb)) return;
  set3(k == 1 ? light->ambient : k == 2 ? light->diffuse : light->specular, xr, xg, xb);
}

void MATOPT(real xval, FStr copt) {
  if (CHKINI("MATOPT") != 0) return;
  const int k = lookupKeyword("AMBI+DIFF+SPEC+EXPO", copt.sv());
  if (k == 0) return;
  if (!(xval >= 0)) {
    WARNIN(1);
    return;
  }
  VelGlobal& g = VELGLB;
  switch (k) {
    case 1: set3(g.materialAmbient, xval, xval, xval); break;
    case 2: set3(g.materialDiffuse, xval, xval, xval); break;
    case 3: set3(g.materialSpecular, xval, xval, xval); break;
    default: g.materialExponent = xval; break;
  }
}

void MATOP3(real xr, real xg, real xb, FStr copt) {
  if (CHKINI("MATOP3") != 0) return;
  const int k = lookupKeyword("AMBI+DIFF+SPEC", copt.sv());
  if (k == 0 || !fractionsOk(xr, xg, xb)) return;
  VelGlobal& g = VELGLB;
  set3(k == 1 ? g.materialAmbient : k == 2 ? g.materialDiffuse : g.materialSpecular, xr, xg, xb);
}

void GETLIT(real xp, real yp, real zp, real xn, real yn, real zn, int& iclr) {
  if (CHKINI("GETLIT") != 0) return;
  // With lighting off, the current colour is returned.
  if (VELGLB.lightingOn != 1) {
    iclr = VELGLB.currentColour;
    return;
  }
  const real p[3] = {xp, yp, zp};
  real n[3] = {xn, yn, zn};
  // Passing the normal as the face means the normal is turned when it points away from the
  // viewpoint.
  turnToViewer(p, n, n);
  real r, g, b;
  QQGLIT(p[0], p[1], p[2], n[0], n[1], n[2], r, g, b);
  iclr = litColour(r, g, b);
}

// V runs from P to the viewpoint. When the polygon is not seen edge-on, nf is signed by the
// viewpoint's side of FACE. Example: FACE = (0, 0, 1) with the viewpoint above (fv > 0) and n =
// (0, 0, -1) gives side = -1, so n becomes (0, 0, 1).
bool turnToViewer(const real* p, const real* face, real* n) {
  const VelGlobal& gl = VELGLB;
  double V[3], vv = 0, ff = 0, fv = 0, nv = 0, nf = 0;
  for (int k = 0; k < 3; ++k) {
    V[k] = static_cast<double>(gl.viewpoint[k]) - p[k];
    vv += V[k] * V[k];
    ff += static_cast<double>(face[k]) * face[k];
    fv += static_cast<double>(face[k]) * V[k];
    nv += static_cast<double>(n[k]) * V[k];
    nf += static_cast<double>(n[k]) * face[k];
  }
  // Edge-on within rounding, or no face at all: the vertex normal decides.
  const bool faceDecides = std::fabs(fv) > 1e-9 * std::sqrt(ff * vv);
  const double side = faceDecides ? (fv < 0 ? -nf : nf) : nv;
  if (!(side < 0)) return false;
  for (int k = 0; k < 3; ++k) n[k] = -n[k];
  return true;
}

int litColour(real r, real g, real b) {
  // NaN fails v > 0 and so becomes 0.
  auto clamp01 = [](real v) { return v > 0 ? (v < 1 ? v : static_cast<real>(1)) : static_cast<real>(0); };
  return INTRGB(clamp01(r), clamp01(g), clamp01(b));
}

// The sum starts from the material's ambient factor times the global ambient. V is the unit
// direction to the viewpoint. The normal is expected to have unit length, since F is used as the
// cosine between the normal and the light direction.
void QQGLIT(real xp, real yp, real zp, real xn, real yn, real zn, real& r, real& g, real& b) {
  const VelGlobal& gl = VELGLB;
  const double P[3] = {xp, yp, zp}, N[3] = {xn, yn, zn};
  double S[3];
  for (int k = 0; k < 3; ++k)
    S[k] = static_cast<double>(gl.materialAmbient[k]) * static_cast<double>(gl.globalAmbient[k]);
  double V[3];
  double ev = 0;
  for (int k = 0; k < 3; ++k) {
    V[k] = static_cast<double>(gl.viewpoint[k]) - P[k];
    ev += V[k] * V[k];
  }
  ev = std::sqrt(ev);
  // A point at the eye has no view direction: ambient light only.
  const bool atEye = !(ev > 0);
  if (!atEye)
    for (double& c : V) c /= ev;
  const double exponent = gl.materialExponent;
  for (const LightSourceSlot& L : gl.lightSources) {
    if (L.on != 1) continue;
    double D[3], d = 0;
    for (int k = 0; k < 3; ++k) {
      D[k] = static_cast<double>(L.position[k]) - P[k];
      d += D[k] * D[k];
    }
    d = std::sqrt(d);
    // Example: constant 1, linear 0, quadratic 0.1 and d = 2 give att = 1 + 0.1 * 4 = 1.4.
    const double att = static_cast<double>(L.constantAttenuation) + static_cast<double>(L.linearAttenuation) * d +
                       static_cast<double>(L.quadraticAttenuation) * d * d;
    if (atEye || !(d > 0)) {
      for (int k = 0; k < 3; ++k)
        S[k] += static_cast<double>(L.ambient[k]) * static_cast<double>(gl.materialAmbient[k]) / att;
      continue;
    }
    double F = 0, RV = 0;
    for (int k = 0; k < 3; ++k) F += N[k] * D[k] / d;
    // RV is R·V, where R = 2F N - L is the light direction L = D / d mirrored about the normal.
    for (int k = 0; k < 3; ++k) RV += (2 * F * N[k] - D[k] / d) * V[k];
    for (int k = 0; k < 3; ++k) {
      const double ambient = static_cast<double>(L.ambient[k]) * static_cast<double>(gl.materialAmbient[k]);
      const double diffuse =
          F < 0 ? 0.0 : F * static_cast<double>(L.diffuse[k]) * static_cast<double>(gl.materialDiffuse[k]);
      // The highlight only where the light and the viewer are on the lit side
      // of the surface, and pow() never sees a zero base with a zero weight.
      const double shine = static_cast<double>(L.specular[k]) * static_cast<double>(gl.materialSpecular[k]);
      const double specular = (shine > 1e-35 && F > 1e-6 && RV > 0) ? std::pow(RV, exponent) * shine : 0.0;
      S[k] += (ambient + diffuse + specular) / att;
    }
  }
  // Only the upper bound is applied here; litColour also clamps values below 0.
  for (double& s : S)
    if (s > 1) s = 1;
  r = static_cast<real>(S[0]);
  g = static_cast<real>(S[1]);
  b = static_cast<real>(S[2]);
}

}  // namespace vel
