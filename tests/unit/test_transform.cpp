/*
 * Checks the user map that shifts, scales and rotations build up and that acts on each point as it
 * enters the polyline buffer, with TRFRES going back to the identity. Calls that would leave the
 * map impossible to invert are refused with a warning, and the map in force is kept. Points
 * already in the buffer are not moved by a later map. The coordinate routines convert angle units,
 * polar, spherical and cylindrical coordinates, and user points to plot points.
 */
#include "draw/transform.h"

#include <cmath>
#include <limits>

#include "control/page.h"
#include "control/velglb.h"
#include "draw/line_routines.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {
class Transform : public dt::DrawTest {};

// Where a plot point enters the polyline buffer.
std::pair<double, double> entered(real x, real y) {
  // QQMOVE runs the point through the current map, so slot 0 of the buffer holds the mapped point.
  vel::QQMOVE(x, y);
  return {VELGLB.polylineX[0], VELGLB.polylineY[0]};
}
}  // namespace

TEST_F(Transform, ComposedMapsApplyToEveryPointEnteringTheBuffer) {
  // Maps compose in call order: (0, 0) is shifted to (10, 20), and the scale that follows doubles
  // that to (20, 40).
  vel::TRFSHF(10, 20);
  vel::TRFSCL(2, 2);
  vel::XMOVE(0, 0);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{20, 40, 3}});

  vel::TRFRES();
  vel::XMOVE(5, 5);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{5, 5, 3}});
  vel::TRFSHF(5, 5);  // starts from the identity again
  EXPECT_EQ(entered(0, 0), (std::pair<double, double>{5, 5}));
  vel::TRFRES();

  // Plot y grows downwards, so (100, 0) turns to (0, -100).
  vel::TRFROT(90, 0, 0);  // anticlockwise on the page
  auto p = entered(100, 0);
  EXPECT_NEAR(p.first, 0, 1e-3);
  EXPECT_NEAR(p.second, -100, 1e-3);
  // The turn of -90 composes with the one of 90 already set, so (100, 0) comes back unchanged.
  vel::TRFROT(-90, 0, 0);
  p = entered(100, 0);
  EXPECT_NEAR(p.first, 100, 1e-3);
  EXPECT_NEAR(p.second, 0, 1e-3);
  vel::TRFRES();

  // About a centre given from the bottom, with the origin.
  vel::PAGORG("BOTT");
  VELGLB.originX = 10;
  // With the bottom origin, the centre lies at plot y 2099 - 1899 = 200, and its x of 100 moves by
  // originX to 110. A half turn then sends x 210 to 2 * 110 - 210 = 10 and keeps y at 200.
  vel::TRFROT(180, 100, 2099 - 200);
  p = entered(210, 200);
  EXPECT_NEAR(p.first, 10, 1e-3);
  EXPECT_NEAR(p.second, 200, 1e-3);

  // Level 0 makes TRFSCL warn, and the level it found is shown in parentheses.
  VELGLB.level = 0;
  vel::TRFSCL(2, 2);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in TRFSCL!   (   0)"});
}

TEST_F(Transform, MapsThatCannotBeInvertedAreRefusedAndTheOldOneKept) {
  // Nothing drawn under such a map could be seen, and a filler could not
  // find through it which lines reach the page.
  const real inf = std::numeric_limits<real>::infinity(), nan = std::numeric_limits<real>::quiet_NaN();
  struct Case {
    const char* call;
    real a, b;
  };
  const Case cases[] = {{"TRFSCL", 0, 1}, {"TRFSCL", 1e-30f, 1e-30f}, {"TRFSCL", 1, nan}, {"TRFSCL", inf, 1},
                        {"TRFSCL", 1e-7f, 1e-7f}, {"TRFROT", inf, 0}, {"TRFROT", nan, 0}};
  for (const Case& c : cases) {
    // Each bad call is made once with no map set and once after a shift and a scale, so the test
    // shows that a refused call keeps the flag and the old map.
    for (bool on : {false, true}) {
      if (on) {
        vel::TRFSHF(10, 20);
        vel::TRFSCL(2, 2);
      }
      // The fourth letter tells TRFSCL ('S') from TRFROT ('R').
      if (c.call[3] == 'S')
        vel::TRFSCL(c.a, c.b);
      else
        vel::TRFROT(c.a, 100, 100);
      EXPECT_EQ(vt::takeLines(),
                std::vector<std::string>{std::string(" <<<< Warning   2: Incorrect parameter in ") + c.call + "!"})
          << c.call << " " << c.a << " " << c.b;
      EXPECT_EQ(VELGLB.userTransformOn, on ? 1 : 0);
      EXPECT_EQ(entered(0, 0), on ? (std::pair<double, double>{20, 40}) : (std::pair<double, double>{0, 0}));
      vel::TRFRES();
    }
  }
  // Small and large factors that keep the page in sight are taken.
  vel::TRFSCL(1e-3f, 1e3f);
  // A huge angle is still finite, so it is accepted without a warning.
  vel::TRFROT(1e30f, 0, 0);
  EXPECT_TRUE(vt::out().empty());
  EXPECT_EQ(VELGLB.userTransformOn, 1);
}

TEST_F(Transform, PointsInTheBufferKeepTheirPlace) {
  // This point enters before the shift, so it stays at (100, 100), while the draw made after the
  // shift lands at 250.
  vel::QQMOVE(100, 100);
  vel::TRFSHF(50, 0);
  vel::QQDRAW(200, 100);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{100, 100, 3}, {250, 100, 2}});
}

TEST_F(Transform, AngleUnits) {
  real x[2] = {180, 90};
  // Unit names are matched in either case, whether given in full or as four letters.
  vel::TRFCO1(x, 2, "DEGREES", "radians");
  EXPECT_NEAR(x[0], 3.14159265, 1e-6);
  EXPECT_NEAR(x[1], 1.57079633, 1e-6);
  vel::TRFCO1(x, 2, "RADI", "DEGR");
  EXPECT_NEAR(x[0], 180, 1e-4);
  vel::TRFCO1(x, 2, "DEGR", "DEGR");
  vel::TRFCO1(x, 2, "GRAD", "RADI");
  vel::TRFCO1(x, 2, "GRAD", "MILS");
  EXPECT_NEAR(x[0], 180, 1e-4);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning 101: No conversion necessary in TRFCO1!",
                                 " <<<< Warning   2: Incorrect parameter in TRFCO1!   (GRAD)",
                                 " <<<< Warning   2: Incorrect parameter in TRFCO1!   (GRAD)",
                                 " <<<< Warning   2: Incorrect parameter in TRFCO1!   (MILS)",
                                 " <<<< Warning 101: No conversion necessary in TRFCO1!",
                             }));
}

TEST_F(Transform, PolarSphericalAndCylindricalCoordinates) {
  struct Case2 {
    double x, y;
    const char *from, *to;
    double ex, ey;
  };
  // Rectangular to polar gives the angle in degrees, from -180 to 180, in x and the radius in y.
  const Case2 polar[] = {
      {-1, 0, "RECT", "POLA", 180, 1},
      {0, 0, "RECT", "POLA", 0, 0},
      {3, -3, "RECT", "POLA", -45, std::sqrt(18.0)},
      {90, 2, "POLA", "RECT", 0, 2},
  };
  for (const auto& c : polar) {
    real x = static_cast<real>(c.x), y = static_cast<real>(c.y);
    vel::TRFCO2(&x, &y, 1, c.from, c.to);
    EXPECT_NEAR(x, c.ex, 1e-4) << c.x << " " << c.y;
    EXPECT_NEAR(y, c.ey, 1e-4) << c.x << " " << c.y;
  }

  struct Case3 {
    double x, y, z;
    const char *from, *to;
    double ex, ey, ez;
  };
  // The spherical result is azimuth, elevation above the xy plane, then radius. For example, (90,
  // 30, 2) gives 2 cos 30 = √3 along y and 2 sin 30 = 1 along z.
  const Case3 space[] = {
      {-1, 1, 0, "RECT", "SPHE", 135, 0, std::sqrt(2.0)},
      {0, 1, 0, "RECT", "SPHE", 90, 0, 1},
      {0, 0, 5, "RECT", "SPHE", 0, 90, 5},  // on the polar axis
      {0, 0, -5, "RECT", "SPHE", 0, -90, 5},
      {0, 0, 0, "RECT", "SPHE", 0, 0, 0},
      {90, 30, 2, "SPHE", "RECT", 0, std::sqrt(3.0), 1},
      {-1, 1, 7, "RECT", "CYLI", 135, std::sqrt(2.0), 7},
      {180, 2, 7, "CYLI", "RECT", -2, 0, 7},
      {45, 30, 2, "SPHE", "CYLI", 45, std::sqrt(3.0), 1},
      {45, 3, 4, "CYLI", "SPHE", 45, 53.130102, 5},
      {45, 0, 4, "CYLI", "SPHE", 45, 90, 4},  // on the axis
  };
  for (const auto& c : space) {
    real x = static_cast<real>(c.x), y = static_cast<real>(c.y), z = static_cast<real>(c.z);
    vel::TRFCO3(&x, &y, &z, 1, c.from, c.to);
    EXPECT_NEAR(x, c.ex, 1e-4) << c.from << " " << c.to << " " << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(y, c.ey, 1e-4) << c.from << " " << c.to << " " << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(z, c.ez, 1e-4) << c.from << " " << c.to << " " << c.x << " " << c.y << " " << c.z;
  }
  EXPECT_TRUE(vt::out().empty());
}

TEST_F(Transform, UserPointsToPlotPoints) {
  real x[2] = {0, 50}, y[2] = {0, 5};
  // At level 1, TRFREL warns and leaves the points untouched.
  vel::TRFREL(x, y, 2);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in TRFREL!   (   1)"});
  EXPECT_EQ(x[1], 50);

  VELGLB.level = 2;
  VELGLB.axisScaleX = 10;
  VELGLB.axisScaleY = 100;
  VELGLB.mappingOriginX = 100;
  VELGLB.mappingOriginY = 1500;
  vel::PAGORG("BOTT");
  vel::TRFREL(x, y, 2);
  EXPECT_EQ(x[0], 100);
  EXPECT_EQ(y[0], 2099 - 1500);
  // x 50 maps to 100 + 10 * 50 = 600. For y 5, the test expects 2099 - (1500 - 100 * 5).
  EXPECT_EQ(x[1], 600);
  EXPECT_EQ(y[1], 2099 - 1000);

  real u[2] = {1, 0}, v[2] = {0, 1};
  // (1, 0) goes to (0, 1) and (0, 1) to (-1, 0), and the results are compared exactly.
  vel::TRFRO2(u, v, 2, 1, 0);  // a quarter turn
  EXPECT_EQ(u[0], 0);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(u[1], -1);
  EXPECT_EQ(v[1], 0);
}
