// The map projections through the user-to-plot conversion of a map axis
// system, the projection settings and the application's projection routine.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "axes/axis_services.h"
#include "axes_support.h"
#include "control/velglb.h"
#include "maps/projection_services.h"
#include "maps/projection_settings.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

extern "C" void fortran_projection(real* x, real* y);

namespace {

constexpr double kTol = 2e-6;
const double kDeg = 3.1415927 / 180;

class MapProjections : public ::testing::Test {
 protected:
  void SetUp() override {
    at::atLevel1();
    // A map axis system with scale 1 and the mapping origin at (0, 0), so
    // that plot x is the projected x and plot y the projected y negated;
    // central meridian 0.
    VELGLB.axisSystemKind = 2;
    VELGLB.axisScaleY = 1;
    VELGLB.mappingOriginX = 0;
    VELGLB.mappingOriginY = 0;
    VELGLB.axisStartX = -180;
    VELGLB.axisEndX = 180;
  }
  // Projected (x, y) of a point, y upwards.
  static void project(int code, real lon, real lat, double& x, double& y) {
    VELGLB.projectionCode = code;
    real xp, yp;
    vel::QQPOS2(lon, lat, xp, yp);
    x = xp;
    y = -yp;
  }
  // Projected area of the cell [lon1, lon2] x [lat1, lat2], by the shoelace
  // formula over its outline sampled every 0.01 degrees.
  static double cellArea(int code, double lon1, double lon2, double lat1, double lat2) {
    std::vector<std::pair<double, double>> ring;
    const int n = 400;
    auto add = [&](double lon, double lat) {
      double x, y;
      project(code, static_cast<real>(lon), static_cast<real>(lat), x, y);
      ring.emplace_back(x, y);
    };
    for (int i = 0; i < n; ++i) add(lon1 + (lon2 - lon1) * i / n, lat1);
    for (int i = 0; i < n; ++i) add(lon2, lat1 + (lat2 - lat1) * i / n);
    for (int i = 0; i < n; ++i) add(lon2 - (lon2 - lon1) * i / n, lat2);
    for (int i = 0; i < n; ++i) add(lon1, lat2 - (lat2 - lat1) * i / n);
    // Relative to the first point, so that rounding of the single-precision
    // coordinates does not add up.
    const auto o = ring[0];
    double a = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
      const auto& p = ring[i];
      const auto& q = ring[(i + 1) % ring.size()];
      a += (p.first - o.first) * (q.second - o.second) - (q.first - o.first) * (p.second - o.second);
    }
    return std::fabs(a) / 2;
  }
};

TEST_F(MapProjections, CylindricalAndPseudoCylindricalValues) {
  struct Case {
    int code;
    real lon, lat;
    double x, y;
  };
  const double mercPole = std::log(std::tan(kDeg * 89.995));
  const Case cases[] = {
      {1, 0, 45, 0, 0.881374},                     // MERC
      {1, 30, 90, 30 * kDeg, mercPole},            // the pole moves to 89.99 degrees
      {1, 0, -90, 0, std::log(std::tan(kDeg * 0.005))},  // about -mercPole
      {2, 10, 45, 10 * kDeg, 0.785398},            // EXAC, CORR, UTM, OBLI: radians both ways
      {5, 0, -30, 0, -0.523599},
      {6, 0, 30, 0, 0.5},                          // EQUA
      {11, 90, 0, 1.570796, 0},                    // AITO
      {11, 90, 60, 0.914243, 1.119714},
      {11, -90, 60, -0.914243, 1.119714},
      {12, 90, 0, 1.530734, 0},                    // HAMM
      {13, 0, 0, 0, 0},                            // WINK
      {14, 90, 60, 0.785398, 1.047198},            // SANS
      {10, 0, 90, 0, 1.414214},                    // MOLL: exact at the poles
      {10, 180, 0, 2.828427, 0},
      {15, 180, 45, 3.1415927 * std::sqrt(0.75), 0.785398},  // ELLI
      {15, 90, 90, 0, 1.570796},
  };
  for (const Case& c : cases) {
    double x, y;
    project(c.code, c.lon, c.lat, x, y);
    // Relative near the poles, where single precision shows in the values.
    EXPECT_NEAR(x, c.x, std::max(kTol * 10, 1e-4 * std::fabs(c.x))) << "code " << c.code << " at " << c.lon << ", " << c.lat;
    EXPECT_NEAR(y, c.y, std::max(kTol * 10, 1e-4 * std::fabs(c.y))) << "code " << c.code << " at " << c.lon << ", " << c.lat;
  }
}

TEST_F(MapProjections, MollweideKeepsEqualAreas) {
  // Two cells of equal area on the sphere: 20 x 10 degrees at the equator
  // and the band of the same area near the pole.
  const double equator = cellArea(10, 0, 20, 0, 10);
  const double s = std::sin(10 * kDeg);
  const double lat1 = 50, lat2 = std::asin(std::sin(lat1 * kDeg) + s) / kDeg;
  const double polar = cellArea(10, 40, 60, lat1, lat2);
  EXPECT_NEAR(equator, 20 * kDeg * s, 1e-6);
  EXPECT_NEAR(polar, equator, 1e-6);
}

TEST_F(MapProjections, AzimuthalRadiiAndDirections) {
  VELGLB.projectionCentre[0] = 0;
  VELGLB.projectionCentre[1] = 0;
  struct Case {
    int code;
    real lon, lat;
    double x, y;
  };
  const Case cases[] = {
      {31, 90, 0, 1, 0},          // ORTH, c = pi/2, east to the right
      {31, 180, 0, 2, 0},         // ORTH, c = pi: the far hemisphere outside the unit circle
      {34, 0, 90, 0, 1.414214},   // LAMB, c = pi/2, north up
      {32, -90, 0, -2, 0},        // STER, west to the left
      {33, 0, -40, 0, -40 * kDeg},  // AZIM
      {30, 0, 45, 0, 1},          // GNOM
  };
  for (const Case& c : cases) {
    double x, y;
    project(c.code, c.lon, c.lat, x, y);
    EXPECT_NEAR(x, c.x, 1e-5) << "code " << c.code << " at " << c.lon << ", " << c.lat;
    EXPECT_NEAR(y, c.y, 1e-5) << "code " << c.code << " at " << c.lon << ", " << c.lat;
  }
  // The centre itself maps to radius 0 in every azimuthal projection.
  VELGLB.projectionCentre[0] = 10;
  VELGLB.projectionCentre[1] = 50;
  for (int code = 30; code <= 34; ++code) {
    double x, y;
    project(code, 10, 50, x, y);
    EXPECT_NEAR(std::hypot(x, y), 0, 1e-6) << code;
  }
  // GNOM: the far hemisphere stays at the radius of 89.99 degrees on its
  // own azimuth instead of coming back mirrored.
  double x, y;
  project(30, 10, -50, x, y);
  EXPECT_NEAR(std::hypot(x, y), std::tan(89.99 * kDeg), 6);
  project(30, 10, -30, x, y);
  EXPECT_LT(y, 0);
}

TEST_F(MapProjections, CentreAtAPoleKeepsTheCentralMeridianVertical) {
  VELGLB.projectionCentre[0] = 20;
  VELGLB.projectionCentre[1] = 90;
  double x, y;
  project(33, 20, 40, x, y);  // on the central meridian: straight below
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, -50 * kDeg, 1e-5);
  project(33, 110, 40, x, y);  // 90 degrees east: to the right
  EXPECT_NEAR(x, 50 * kDeg, 1e-5);
  EXPECT_NEAR(y, 0, 1e-6);
  VELGLB.projectionCentre[1] = -90;
  project(33, 20, -40, x, y);  // seen from the South Pole the meridian runs up
  EXPECT_NEAR(x, 0, 1e-6);
  EXPECT_NEAR(y, 50 * kDeg, 1e-5);
}

TEST_F(MapProjections, AntipodeHasADirection) {
  VELGLB.projectionCentre[0] = 30;
  VELGLB.projectionCentre[1] = 40;
  double x, y;
  project(33, -150, -40, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  EXPECT_NEAR(std::hypot(x, y), 3.1415927, 1e-3);
}

// Cone constants from two standard parallels in degrees, as a conical map
// sets them up: polar distances in radians, state 0.
void cone(int code, double lat1, double lat2, int southern) {
  VELGLB.projectionCode = code;
  VELGLB.southernConicOn = southern;
  const double sign = southern ? 1 : -1;
  VELGLB.standardParallels[0] = static_cast<real>(kDeg * (90 + sign * lat1));
  VELGLB.standardParallels[1] = static_cast<real>(kDeg * (90 + sign * lat2));
  VELGLB.conicSetupState = 0;
}

double coneRadius(double lat) {
  real d = 0, v = static_cast<real>(lat);
  vel::CONPRJ(d, v);
  return v;
}

TEST_F(MapProjections, SecantAlbersConeIsEqualArea) {
  cone(21, 22.5, 47.5, 0);
  EXPECT_NEAR(coneRadius(10), 1.862, 1e-3);
  EXPECT_EQ(VELGLB.conicSetupState, 2);
  // Area of a cell in polar coordinates: dtheta * (rho1^2 - rho2^2) / 2.
  auto area = [](double lon1, double lon2, double lat1, double lat2) {
    real t1 = static_cast<real>(lon1), t2 = static_cast<real>(lon2), r1 = static_cast<real>(lat1),
         r2 = static_cast<real>(lat2);
    vel::CONPRJ(t1, r1);
    vel::CONPRJ(t2, r2);
    return (static_cast<double>(t2) - t1) * (static_cast<double>(r1) * r1 - static_cast<double>(r2) * r2) / 2;
  };
  const double sphere = 20 * kDeg * (std::sin(30 * kDeg) - std::sin(20 * kDeg));
  EXPECT_NEAR(area(0, 20, 20, 30), sphere, 1e-6);
  const double lat2 = std::asin(std::sin(50 * kDeg) + std::sin(30 * kDeg) - std::sin(20 * kDeg)) / kDeg;
  EXPECT_NEAR(area(-40, -20, 50, lat2), sphere, 1e-6);
}

TEST_F(MapProjections, ConeConstantsBelongToTheMap) {
  // A tangent cone, then a new map with other parallels: the constants are
  // computed again, not kept from the first map.
  cone(23, 30, 30, 0);
  const double tangent = coneRadius(30);
  EXPECT_EQ(VELGLB.conicSetupState, 1);
  EXPECT_NEAR(tangent, std::tan(60 * kDeg), 1e-5);  // CONI: rho = p + tan p1 - p1
  cone(23, 20, 40, 0);
  EXPECT_EQ(VELGLB.conicSetupState, 0);
  coneRadius(30);
  EXPECT_EQ(VELGLB.conicSetupState, 2);
  // The conformal cone keeps its radius finite at the far pole.
  cone(20, 20, 40, 0);
  EXPECT_TRUE(std::isfinite(coneRadius(-90)));
  // POLY: cone constant 1 and the polar distance as radius.
  cone(22, 20, 40, 0);
  real d = 30, v = 10;
  vel::CONPRJ(d, v);
  EXPECT_NEAR(d, 30 * kDeg, 1e-6);
  EXPECT_NEAR(v, 80 * kDeg, 1e-6);
}

TEST_F(MapProjections, SouthernConeMirrorsOnlyNorthAndSouth) {
  VELGLB.projectionCode = 23;
  VELGLB.conicCentreY = 0;
  cone(23, -22.5, -47.5, 1);
  double xe, ye, xn, yn;
  project(23, 10, -30, xe, ye);  // east of the central meridian
  project(23, 0, -20, xn, yn);   // further north
  EXPECT_GT(xe, 0);               // east stays right
  EXPECT_GT(yn, ye - 1e-9);       // north stays up
}

TEST_F(MapProjections, KeywordAndParameterChecks) {
  vel::PROJCT("mercator");
  EXPECT_EQ(VELGLB.projectionCode, 1);
  vel::PROJCT("XXXX");
  EXPECT_EQ(VELGLB.projectionCode, 1);
  vel::PROJCT("utm");
  EXPECT_EQ(VELGLB.projectionCode, 4);
  vel::PROJCT("MYPROJECTION");
  EXPECT_EQ(VELGLB.projectionCode, 100);

  vel::MAPREF(-10, 20);
  EXPECT_EQ(VELGLB.conicSetupState, 0);
  vel::MAPREF(20, -10);
  EXPECT_EQ(VELGLB.conicSetupState, -1);
  EXPECT_EQ(VELGLB.standardParallels[0], 20);
  EXPECT_EQ(VELGLB.standardParallels[1], -10);
  vel::MAPREF(std::nanf(""), 10);

  vel::MAPSPH(0);
  vel::MAPSPH(static_cast<real>(90.5));
  EXPECT_EQ(VELGLB.mapClipRadius, static_cast<real>(1.57079635));
  vel::MAPSPH(45);
  EXPECT_NEAR(VELGLB.mapClipRadius, 0.785398, 1e-6);
  vel::MAPSPH(90);
  EXPECT_EQ(VELGLB.mapClipRadius, static_cast<real>(1.57079635));

  vel::MAPPOL(static_cast<real>(180.1), static_cast<real>(-90.1));
  EXPECT_EQ(VELGLB.projectionCentre[0], static_cast<real>(180.1));
  vel::MAPPOL(0, 91);
  vel::MAPPOL(std::nanf(""), 0);
  EXPECT_EQ(VELGLB.projectionCentre[0], static_cast<real>(180.1));

  VELGLB.level = 2;
  vel::PROJCT("MERC");
  vel::SETCBK(nullptr, "NONE");
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning   2: Incorrect parameter in PROJCT!   (XXXX)",
                                 " <<<< Warning   2: Incorrect parameter in MAPREF!",
                                 " <<<< Warning   2: Incorrect parameter in MAPREF!",
                                 " <<<< Warning   2: Incorrect parameter in MAPSPH!",
                                 " <<<< Warning   2: Incorrect parameter in MAPSPH!",
                                 " <<<< Warning   2: Incorrect parameter in MAPPOL!",
                                 " <<<< Warning   2: Incorrect parameter in MAPPOL!",
                                 " <<<< Warning   3: Incorrect level in PROJCT!   (   2)",
                                 " <<<< Warning   2: Incorrect parameter in SETCBK!   (NONE)",
                             }));
}

void cProjection(real* x, real* y) {
  const real lon = *x;
  *x = 100 * lon;
  *y = lon + *y;
}

TEST_F(MapProjections, ApplicationProjectionRoutines) {
  VELGLB.mappingOriginX = 500;
  VELGLB.mappingOriginY = 1500;
  real xp, yp;
  // Without a routine the degrees become plot-unit offsets, y upwards.
  VELGLB.projectionCode = 100;
  vel::QQPOS2(30, 20, xp, yp);
  EXPECT_EQ(xp, 530);
  EXPECT_EQ(yp, 1480);
  // A routine of C and one of Fortran, each given two reals of the
  // library's precision by address.
  vel::SETCBK(reinterpret_cast<vel::Routine>(&cProjection), "MYPR");
  vel::QQPOS2(3, 4, xp, yp);
  EXPECT_EQ(xp, 800);
  EXPECT_EQ(yp, 1493);
  vel::SETCBK(reinterpret_cast<vel::Routine>(&fortran_projection), "mypr");
  vel::QQPOS2(static_cast<real>(1.25), static_cast<real>(0.5), xp, yp);
  EXPECT_EQ(xp, 503);
  EXPECT_EQ(yp, 1496);
  // A wrong keyword keeps the routine registered.
  vel::SETCBK(reinterpret_cast<vel::Routine>(&cProjection), "OTHR");
  vel::QQPOS2(static_cast<real>(1.25), static_cast<real>(0.5), xp, yp);
  EXPECT_EQ(xp, 503);
  // PKTPRJ leaves the user projection's points alone.
  real x = 7, y = 8;
  vel::PKTPRJ(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
}

}  // namespace
