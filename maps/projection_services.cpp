#include "maps/projection_services.h"

#include <cmath>

#include "control/process_state.h"
#include "control/velglb.h"

// Every projection works in double precision whatever the build's real type:
// single-precision arc cosines near 1 would blur points near the centre of an
// azimuthal map. Results are dimensionless (radians on the unit sphere); the
// map axis system scales them to plot units.
namespace vel {

double wrapRelativeLongitude(double u) {
  constexpr double kTolerance = 1e-4;
  if (u >= -180 && u <= 180) return u;
  if (u > 180 && u <= 180 + kTolerance) return 180;
  if (u < -180 && u >= -180 - kTolerance) return -180;
  return std::remainder(u, 360.0);
}

namespace {

enum Code {
  kCyli = 0, kMerc = 1, kEqua = 6,
  kMoll = 10, kAito = 11, kHamm = 12, kWink = 13, kSans = 14, kElli = 15,
  kConf = 20, kAlbe = 21, kPoly = 22, kConi = 23,
  kGnom = 30, kOrth = 31, kSter = 32, kAzim = 33, kLamb = 34,
};

// Indices of the cone constants in VELGLB.coneConstants.
enum Cone { A1, B1, A2, B2, A3, B3, D0, D1 };

UserProjection userProjection = nullptr;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { userProjection = nullptr; });

double k() { return static_cast<double>(VELGLB.degreesToRadians); }
double eps() { return static_cast<double>(VELGLB.epsilon); }
double piL() { return static_cast<double>(VELGLB.pi); }
double clamp1(double v) { return v > 1 ? 1 : (v < -1 ? -1 : v); }

// The auxiliary angle of the Mollweide projection: 2t + sin 2t = pi sin phi.
// Newton's method from a start that is already close near the poles, where
// the derivative vanishes and a start at phi would converge slowly.
double mollweideAngle(double phi) {
  const double half = M_PI / 2;
  if (phi >= half) return half;
  if (phi <= -half) return -half;
  const double target = M_PI * std::sin(phi);
  const double s = std::fabs(std::sin(phi));
  double t = phi;
  if (s > 0.9) {
    t = half - std::cbrt(3 * M_PI * (1 - s) / 4);
    if (phi < 0) t = -t;
  }
  for (int i = 0; i < 20; ++i) {
    const double f = 2 * t + std::sin(2 * t) - target;
    const double d = 2 + 2 * std::cos(2 * t);
    if (!(d > 1e-300)) break;
    double next = t - f / d;
    if (next > half) next = half;
    if (next < -half) next = -half;
    const bool done = std::fabs(next - t) < 1e-15;
    t = next;
    if (done) break;
  }
  return t;
}

void coneConstants() {
  VelGlobal& g = VELGLB;
  real* c = g.coneConstants;
  const double p1 = g.standardParallels[0], p2 = g.standardParallels[1];
  if (std::fabs(p1 - p2) < eps()) {
    g.conicSetupState = 1;
    c[A1] = static_cast<real>(std::cos(p1));
    c[B1] = static_cast<real>(std::tan(p1));
    c[A2] = static_cast<real>(std::pow(std::cos(p1 / 2), 2));
    c[B2] = static_cast<real>(2 / std::cos(p1 / 2));
    c[B3] = static_cast<real>(std::tan(p1) / std::pow(std::tan(p1 / 2), std::cos(p1)));
    return;
  }
  g.conicSetupState = 2;
  const double d0 = (p1 + p2) / 2, d1 = (p2 - p1) / 2;
  const double a2 = (std::cos(p1) + std::cos(p2)) / 2;
  const double a3 = (std::log10(std::sin(p2)) - std::log10(std::sin(p1))) /
                    (std::log10(std::tan(p2 / 2)) - std::log10(std::tan(p1 / 2)));
  const double h1 = std::sin(p1 / 2), h2 = std::sin(p2 / 2);
  c[D0] = static_cast<real>(d0);
  c[D1] = static_cast<real>(d1);
  c[A1] = static_cast<real>(std::cos(d0) * std::sin(d1) / d1);
  c[B1] = static_cast<real>(d1 * std::tan(d0) / std::tan(d1));
  c[A2] = static_cast<real>(a2);
  // The equal-area secant cone: rho^2 = 4 sin^2(p1/2) sin^2(p2/2) / n^2 + 4 sin^2(p/2) / n.
  c[B2] = static_cast<real>(4 * h1 * h1 * h2 * h2 / (a2 * a2));
  c[A3] = static_cast<real>(a3);
  c[B3] = static_cast<real>(std::sin(p2) / (a3 * std::pow(std::tan(p2 / 2), a3)));
}

}  // namespace

void CYLPRJ(real& u, real& v) {
  const int code = VELGLB.projectionCode;
  double y = v;
  u = static_cast<real>(k() * u);
  if (code == kMerc) {
    if (std::fabs(y - 90) < eps()) y = 89.99;
    if (std::fabs(y + 90) < eps()) y = -89.99;
    v = static_cast<real>(std::log(std::tan(k() * (y / 2 + 45))));
  } else if (code == kEqua) {
    v = static_cast<real>(std::sin(k() * y));
  } else {
    // CYLI and the transverse and oblique variants: the latitude in radians.
    v = static_cast<real>(k() * y);
  }
}

void ELLPRJ(real& u, real& v) {
  const int code = VELGLB.projectionCode;
  // A longitude more than half the globe from the central meridian is the
  // same meridian seen from the other side.
  const double relative = wrapRelativeLongitude(u);
  const double phi = k() * v, lambda = k() * relative;
  double x = lambda, y = phi;
  switch (code) {
    case kAito:
    case kHamm:
    case kWink: {
      const double r = std::acos(clamp1(std::cos(phi) * std::cos(lambda / 2)));
      double w = 0;
      if (std::fabs(r) > eps()) w = std::acos(clamp1(std::sin(phi) / std::sin(r)));
      if (relative < 0) w = -w;
      if (code == kAito) {
        x = 2 * r * std::sin(w);
        y = r * std::cos(w);
      } else if (code == kHamm) {
        const double h = std::sin(r / 2);
        x = 4 * h * std::sin(w);
        y = 2 * h * std::cos(w);
      } else {
        x = (0.7660444 * lambda + 2 * r * std::sin(w)) / 2;
        y = (phi + r * std::cos(w)) / 2;
      }
      break;
    }
    case kSans:
      x = lambda * std::cos(phi);
      y = phi;
      break;
    case kMoll: {
      const double t = std::fabs(v) >= 90 ? (v > 0 ? M_PI / 2 : -M_PI / 2) : mollweideAngle(phi);
      x = 2 * M_SQRT2 / M_PI * lambda * std::cos(t);
      y = M_SQRT2 * std::sin(t);
      break;
    }
    case kElli: {
      const double q = static_cast<double>(v) / 90;  // 2 phi / pi, exact at the poles
      const double w = 1 - q * q;
      x = lambda * std::sqrt(w > 0 ? w : 0);
      y = phi;
      break;
    }
    default:
      break;
  }
  u = static_cast<real>(x);
  v = static_cast<real>(y);
}

void CONPRJ(real& d, real& v) {
  VelGlobal& g = VELGLB;
  if (g.conicSetupState == 0) coneConstants();
  const real* c = g.coneConstants;
  const int state = g.conicSetupState;
  const double x = k() * wrapRelativeLongitude(d);
  double p = g.southernConicOn == 1 ? k() * (v + 90) : k() * (90 - v);
  double theta = x, rho = p;
  switch (g.projectionCode) {
    case kConf: {
      const double n = state == 1 ? c[A1] : c[A3];
      theta = n * x;
      if (p > 179.99 * k()) p = 179.99 * k();
      rho = c[B3] * std::pow(std::tan(p / 2), n);
      break;
    }
    case kAlbe: {
      theta = c[A2] * x;
      const double h = std::sin(p / 2);
      rho = state == 1 ? c[B2] * h : std::sqrt(c[B2] + 4 * h * h / c[A2]);
      break;
    }
    case kConi:
      theta = c[A1] * x;
      rho = state == 1 ? p + c[B1] - g.standardParallels[0] : p + c[B1] - c[D0];
      break;
    default:
      // POLY: cone constant 1, the polar distance as radius.
      break;
  }
  d = static_cast<real>(theta);
  v = static_cast<real>(rho);
}

void AZIPXY(real& a, real& s) {
  const VelGlobal& g = VELGLB;
  const double lon = a, lat = s;
  const double lon0 = g.projectionCentre[0], lat0 = g.projectionCentre[1];
  const double kk = k();
  double azimuth, c;
  if (std::fabs(lat0 - 90) < eps()) {
    c = kk * (90 - lat);
    azimuth = kk * (lon - lon0 - 90);
  } else if (std::fabs(lat0 + 90) < eps()) {
    c = kk * (lat + 90);
    azimuth = -kk * (lon - lon0 - 90);
  } else {
    const double sp0 = std::sin(kk * lat0), cp0 = std::cos(kk * lat0);
    const double sp = std::sin(kk * lat), cp = std::cos(kk * lat);
    c = std::acos(clamp1(sp0 * sp + cp0 * cp * std::cos(kk * std::fabs(lon0 - lon))));
    const double sc = std::sin(c);
    if (std::fabs(c) < eps()) {
      azimuth = kk * (lon - 90);
    } else if (sc > eps()) {
      double w = std::acos(clamp1((sp - std::cos(c) * sp0) / (sc * cp0)));
      // East of the central meridian; a longitude beyond -180..180 is taken
      // as the same meridian within that range first.
      const double dl = wrapRelativeLongitude(lon) - lon0;
      if ((lon0 >= 0 && (dl < -180 || dl > 0)) || (lon0 < 0 && dl > 0 && dl < 180)) w = -w;
      azimuth = w + static_cast<double>(kHalfPi);
    } else {
      // The antipode: every direction leads there; take north.
      azimuth = static_cast<double>(kHalfPi);
    }
  }
  a = static_cast<real>(azimuth);
  s = static_cast<real>(c);
}

void AZIPRJ(real& s) {
  double c = s;
  switch (VELGLB.projectionCode) {
    case kGnom: {
      // The far hemisphere has no gnomonic image: points from 89.99 degrees
      // on stay at that distance, outside any map, on their own azimuth. A
      // distance that is not a number stays one: it is no place at all.
      const double limit = 89.99 * k();
      c = std::tan(c > limit ? limit : c);
      break;
    }
    case kOrth:
      c = c <= piL() / 2 ? std::sin(c) : 2 - std::sin(c);
      break;
    case kSter:
      c = 2 * std::tan(c / 2);
      break;
    case kLamb:
      c = 2 * std::sin(c / 2);
      break;
    default:  // AZIM: the distance itself
      break;
  }
  s = static_cast<real>(c);
}

void PKTPRJ(real& x, real& y) {
  const int code = VELGLB.projectionCode;
  if (code < 10) {
    CYLPRJ(x, y);
  } else if (code < 20) {
    ELLPRJ(x, y);
  } else if (code < 30) {
    CONPRJ(x, y);
  } else if (code < 40) {
    AZIPXY(x, y);
    AZIPRJ(y);
  }
}

void QQWSETCB(Routine routine, int index) {
  if (index == 1) userProjection = reinterpret_cast<UserProjection>(routine);
}

void QQWPRJCB(real& x, real& y) {
  if (userProjection) userProjection(&x, &y);
}

}  // namespace vel
