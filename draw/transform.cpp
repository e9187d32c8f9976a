#include "draw/transform.h"

#include <algorithm>
#include <cmath>

#include "axes/axis_services.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

// Degrees to radians for the conversion routines, as stored.
constexpr real kDegree = static_cast<real>(0.017453292522222223);
// Degrees to radians for TRFROT.
constexpr real kRotationDegree = static_cast<real>(0.0174533);
// A map that shrinks areas more than this (a whole page to well below a plot
// unit) can show nothing, and the fillers cannot find through its inverse
// which part of a shape reaches the page.
constexpr double kLeastAreaFactor = 1e-12;

bool drawableMap(const real* m) {
  for (int k = 0; k < 6; ++k) {
    if (!std::isfinite(m[k])) return false;
  }
  const double det = 1.0 * m[0] * m[4] - 1.0 * m[1] * m[3];
  return std::isfinite(det) && std::fabs(det) > kLeastAreaFactor;
}

// Composes a change onto the transformation in force (the identity when it
// is off). A result that cannot be inverted, or that holds no number, is
// refused with warning 2 and the transformation stays as it was.
template <class Change>
void compose(Change change) {
  VelGlobal& g = VELGLB;
  real m[6] = {1, 0, 0, 0, 1, 0};
  if (g.userTransformOn == 1) std::copy(g.userTransform, g.userTransform + 6, m);
  change(m);
  if (!drawableMap(m)) {
    WARNIN(2);
    return;
  }
  BTRINI();
  std::copy(m, m + 6, g.userTransform);
}

// Looks both keywords up; true when the arrays are to be converted.
bool conversionWanted(std::string_view list, FStr cfrom, FStr cto, int n, int& from, int& to) {
  from = lookupKeyword(list, cfrom);
  to = lookupKeyword(list, cto);
  if (from == to) {
    QQSERR("No conversion necessary");
    WARNIN(101);
    return false;
  }
  return from != 0 && to != 0 && n > 0;
}

inline bool notOrigin(real a, real b) {
  const real e = VELGLB.epsilon;
  return std::fabs(a) > e || std::fabs(b) > e;
}

// Angle of (a, b) in degrees, 0 at the origin where it has none.
inline real degreesOf(real b, real a) { return notOrigin(a, b) ? std::atan2(b, a) / kDegree : 0; }

}  // namespace

void BTRINI() {
  VelGlobal& g = VELGLB;
  if (g.userTransformOn != 0) return;
  for (real& m : g.userTransform) m = 0;
  g.userTransform[0] = 1;
  g.userTransform[4] = 1;
  g.userTransformOn = 1;
}

void BTRF01(real& x, real& y) {
  // While the transformation is off the matrix means nothing (it was never
  // set, or TRFRES left an old one): points pass unchanged.
  if (VELGLB.userTransformOn != 1) return;
  const real* m = VELGLB.userTransform;
  const real xo = x, yo = y;
  x = m[2] + (m[0] * xo + m[1] * yo);
  y = m[5] + (m[3] * xo + m[4] * yo);
}

void TRFROT(real angle, int nx, int ny) {
  const long long yc = wideYValue(ny);
  if (CHKINI("TRFROT") != 0) return;
  const VelGlobal& g = VELGLB;
  const real a = angle * kRotationDegree;
  const real c = std::cos(a), s = std::sin(a);
  const real px = static_cast<real>(nx) + static_cast<real>(g.originX);
  const real py = static_cast<real>(yc) + static_cast<real>(g.originY);
  compose([&](real* m) {
    m[2] -= px;
    m[5] -= py;
    for (int k = 0; k < 3; ++k) {
      const real top = m[k], bottom = m[k + 3];
      m[k] = c * top + s * bottom;
      m[k + 3] = c * bottom - s * top;
    }
    m[2] += px;
    m[5] += py;
  });
}

void TRFSCL(real xscl, real yscl) {
  if (CHKINI("TRFSCL") != 0) return;
  compose([&](real* m) {
    for (int k = 0; k < 3; ++k) {
      m[k] *= xscl;
      m[k + 3] *= yscl;
    }
  });
}

void TRFSHF(int nx, int ny) {
  if (CHKINI("TRFSHF") != 0) return;
  compose([&](real* m) {
    m[2] += static_cast<real>(nx);
    m[5] += static_cast<real>(ny);
  });
}

void TRFRES() { VELGLB.userTransformOn = 0; }

void TRFREL(real* x, real* y, int n) {
  if (JQQLEV(2, 3, "TRFREL") != 0) return;
  for (int i = 0; i < n; ++i) {
    real xp, yp;
    QQPOS2(x[i], y[i], xp, yp);
    x[i] = xp;
    y[i] = realYValue(yp);
  }
}

void TRFCO1(real* x, int n, FStr cfrom, FStr cto) {
  if (JQQLEV(0, 3, "TRFCO1") != 0) return;
  int from, to;
  if (!conversionWanted("DEGR+RADI", cfrom, cto, n, from, to)) return;
  for (int i = 0; i < n; ++i) x[i] = from == 1 ? x[i] * kDegree : x[i] / kDegree;
}

// Polar form: x the angle in degrees, y the radius.
void TRFCO2(real* x, real* y, int n, FStr cfrom, FStr cto) {
  if (JQQLEV(0, 3, "TRFCO2") != 0) return;
  int from, to;
  if (!conversionWanted("RECT+POLA", cfrom, cto, n, from, to)) return;
  for (int i = 0; i < n; ++i) {
    const real a = x[i], b = y[i];
    if (from == 2) {
      x[i] = b * std::cos(a * kDegree);
      y[i] = b * std::sin(a * kDegree);
    } else {
      x[i] = degreesOf(b, a);
      y[i] = notOrigin(a, b) ? std::sqrt(a * a + b * b) : 0;
    }
  }
}

// Spherical form: x longitude, y latitude (degrees), z radius. Cylindrical
// form: x angle (degrees), y distance from the axis, z height.
void TRFCO3(real* x, real* y, real* z, int n, FStr cfrom, FStr cto) {
  if (JQQLEV(0, 3, "TRFCO3") != 0) return;
  int from, to;
  if (!conversionWanted("RECT+SPHE+CYLI", cfrom, cto, n, from, to)) return;
  enum { kRect = 1, kSphe = 2, kCyli = 3 };
  for (int i = 0; i < n; ++i) {
    const real a = x[i], b = y[i], c = z[i];
    if (from == kSphe && to == kRect) {
      const real lon = a * kDegree, lat = b * kDegree;
      x[i] = c * std::cos(lat) * std::cos(lon);
      y[i] = c * std::cos(lat) * std::sin(lon);
      z[i] = c * std::sin(lat);
    } else if (from == kRect && to == kSphe) {
      // A point on the polar axis lies at latitude +-90, not 0.
      const real rho = std::sqrt(a * a + b * b);
      z[i] = std::sqrt(a * a + b * b + c * c);
      y[i] = degreesOf(c, rho);
      x[i] = degreesOf(b, a);
    } else if (from == kCyli && to == kRect) {
      x[i] = b * std::cos(a * kDegree);
      y[i] = b * std::sin(a * kDegree);
    } else if (from == kRect && to == kCyli) {
      y[i] = std::sqrt(a * a + b * b);
      x[i] = degreesOf(b, a);
    } else if (from == kSphe && to == kCyli) {
      const real lat = b * kDegree;
      y[i] = c * std::cos(lat);
      z[i] = c * std::sin(lat);
    } else {  // cylindrical to spherical
      z[i] = std::sqrt(b * b + c * c);
      y[i] = degreesOf(c, b);
    }
  }
}

void TRFRO2(real* x, real* y, int n, real s, real c) {
  for (int i = 0; i < n; ++i) {
    const real xo = x[i], yo = y[i];
    y[i] = xo * s + yo * c;
    x[i] = xo * c - yo * s;
  }
}

}  // namespace vel
