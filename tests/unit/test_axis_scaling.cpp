// The scaling of an axis system and the conversions of user coordinates.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "axes/axis_services.h"
#include "axes/axis_system_settings.h"
#include "axes_support.h"
#include "control/page.h"
#include "control/velglb.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

class AxisScaling : public ::testing::Test {
 protected:
  void SetUp() override { at::atLevel1(); }
  // An axis system of the given lengths at (100, 1500), level 2.
  void scaling(int lx, int ly, real xa, real xe, real ya, real ye) {
    VELGLB.axisLengthX = lx;
    VELGLB.axisLengthY = ly;
    VELGLB.axisPositionX = 100;
    VELGLB.axisPositionY = 1500;
    vel::SXYSCL(xa, xe, xa, 1, ya, ye, ya, 1);
    VELGLB.level = 2;
  }
};

TEST_F(AxisScaling, ReversedAndLogarithmicAxes) {
  scaling(1001, 1001, 10, 0, 0, 10);
  EXPECT_FLOAT_EQ(VELGLB.axisScaleX, -100);
  EXPECT_EQ(VELGLB.valueMinX, 0);
  EXPECT_EQ(VELGLB.valueMaxX, 10);
  real xp, yp;
  vel::QQPOS2(10, 0, xp, yp);
  EXPECT_FLOAT_EQ(xp, 100);
  EXPECT_FLOAT_EQ(yp, 1500);
  vel::QQPOS2(0, 10, xp, yp);
  EXPECT_FLOAT_EQ(xp, 1100);
  EXPECT_FLOAT_EQ(yp, 500);

  vel::SCALE("LOG", "X");
  scaling(301, 1001, 0, 3, 0, 10);
  EXPECT_FLOAT_EQ(VELGLB.valueMinX, 1);
  EXPECT_FLOAT_EQ(VELGLB.valueMaxX, 1000);
  vel::QQPOS2(100, 0, xp, yp);
  EXPECT_NEAR(xp, 300, 1e-3);
  EXPECT_NEAR(vel::XPOSN(100), 300, 1e-3);
  EXPECT_NEAR(vel::XINVRS(300), 100, 1e-2);
}

TEST_F(AxisScaling, LogarithmicRangeOfSetsclDataIsTheDataItself) {
  vel::SCALE("LOG", "X");
  real data[] = {0.5f, 3, 700};
  vel::SETSCL(data, 3, "X");
  real xa = 0, xe = 1, xor_ = 0, xstp = 1;
  vel::GSCALE(xa, xe, xor_, xstp, 1);
  VELGLB.axisPositionX = 100;
  vel::SXYSCL(xa, xe, xor_, xstp, 0, 10, 0, 1);
  EXPECT_EQ(VELGLB.valueMinX, real(0.5));
  EXPECT_EQ(VELGLB.valueMaxX, 700);
  real y[] = {1, 2, 3};
  vel::CHKSCL(data, y, 3);
  EXPECT_EQ(vt::out(), "");
  real outside[] = {0.4f, 800, 1};
  vel::CHKSCL(outside, y, 3);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< (  0.4000E+00 /  0.1000E+01) out of axis scaling!",
                                                        " <<<< (  0.8000E+03 /  0.2000E+01) out of axis scaling!"}));
}

TEST_F(AxisScaling, NonPositiveValuesOnLogarithmicAxes) {
  vel::SCALE("LOG", "XY");
  scaling(301, 301, -3, 0, 0, 3);
  real x[] = {1, 0}, y[] = {1, 1};
  EXPECT_EQ(vel::JQQLOG(x, y, 2), 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning  27: Non positive values for log scaling in SCALE!"});
  EXPECT_EQ(vel::JQQLGX(x, 0, 1), 0);
  EXPECT_EQ(vel::JQQLGX(x, 2, 3), 0);  // Z stays linear
  // Without NEGLOG a value without a logarithm lies at the plot limit.
  real xp, yp;
  vel::QQPOS2(0, 1, xp, yp);
  EXPECT_EQ(xp, -1000000);
  EXPECT_EQ(vel::NXPOSN(-5), -999999);
  vel::NEGLOG(0.001f);
  EXPECT_EQ(vel::JQQLOG(x, y, 2), 0);
  for (real v : {real(0), real(-5)}) {
    vel::QQPOS2(v, 1, xp, yp);
    EXPECT_NEAR(xp, 100, 1e-3);  // exponent -3, the axis start
  }
  vel::NEGLOG(0);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in NEGLOG!"});
  EXPECT_EQ(VELGLB.negativeLogOn, 1);
}

TEST_F(AxisScaling, LimitsAndRounding) {
  scaling(1001, 1001, 0, 1000, 0, 1000);
  real xp, yp;
  vel::QQPOS2(3e7f, 0, xp, yp);
  EXPECT_EQ(xp, 1000000);
  vel::QQPOS2(0, 3e7f, xp, yp);
  EXPECT_EQ(yp, -1000000);
  // Plot x of 12.5, 12.49, -3.5 and -3.7.
  EXPECT_EQ(vel::NXPOSN(-87.5f), 13);
  EXPECT_EQ(vel::NXPOSN(-87.51f), 12);
  EXPECT_EQ(vel::NXPOSN(-103.5f), -3);
  EXPECT_EQ(vel::NXPOSN(-103.7f), -3);

  VELGLB.pageOriginMode = 1;
  EXPECT_EQ(vel::NYPOSN(100.4f), 2099 - 1400);
  vel::POS2PT(0, 100.4f, xp, yp);
  EXPECT_NEAR(yp, 2099 - 1399.6, 1e-3);
  vel::QQPOS2(0, 100.4f, xp, yp);
  EXPECT_NEAR(yp, 1399.6, 1e-3);
  EXPECT_NEAR(vel::YINVRS(2099 - 1400), 100, 1e-3);
  VELGLB.internalCoordinatesOn = 1;
  EXPECT_EQ(vel::NYPOSN(100.4f), 1400);
}

TEST_F(AxisScaling, PolarAxes) {
  scaling(1001, 1001, 0, 10, 0, 10);
  VELGLB.axisSystemKind = 1;
  VELGLB.userOriginX = 1000;
  VELGLB.userOriginY = 1000;
  VELGLB.axisScaleX = 100;
  real xp, yp;
  vel::QQPOS2(2, 0, xp, yp);  // angle 0 to the right
  EXPECT_NEAR(xp, 1200, 1e-3);
  EXPECT_NEAR(yp, 1000, 1e-3);
  VELGLB.polarZeroMode = 1;       // TOP
  VELGLB.polarDirectionMode = 1;  // CLOC
  vel::QQREL2(2, 0, xp, yp);
  EXPECT_NEAR(xp, 1000, 1e-3);
  EXPECT_NEAR(yp, 800, 1e-3);
  vel::QQPOS2(2, VELGLB.pi / 2, xp, yp);  // a quarter clockwise: right
  EXPECT_NEAR(xp, 1200, 1e-3);
  EXPECT_NEAR(yp, 1000, 1e-3);
  vel::QQPOS2(1e5f, 0, xp, yp);  // no limiting
  EXPECT_NEAR(yp, 1000 - 1e7, 1);

  // Only radii are checked; YPOSN and NYPOSN refuse.
  real r[] = {5, 11}, a[] = {100, 100};
  vel::CHKSCL(r, a, 2);
  EXPECT_EQ(vt::takeLines().size(), 1u);
  EXPECT_EQ(vel::NYPOSN(1), 0);
  EXPECT_EQ(vel::YPOSN(1), 0);
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{
                " <<<< Warning 101: NYPOSN does not work for polar axis systems in NYPOSN!",
                " <<<< Warning 101: YPOSN does not work for polar axis systems in YPOSN!"}));
}

// A user point that cannot be converted comes back with a coordinate that
// is not a finite number, and is reported by the data check; a linear axis
// limits an infinite value as it limits a large one.
TEST_F(AxisScaling, PointsWithoutAPlace) {
  const real inf = std::numeric_limits<real>::infinity(), nan = std::numeric_limits<real>::quiet_NaN();
  scaling(1001, 1001, 0, 10, 0, 10);
  real xp, yp;
  vel::QQPOS2(nan, 1, xp, yp);
  EXPECT_TRUE(std::isnan(xp));
  vel::QQPOS2(inf, 1, xp, yp);
  EXPECT_EQ(xp, 1000000);
  EXPECT_TRUE(std::isfinite(yp));
  real x[] = {nan, 1, 5, 11}, y[] = {1, nan, 5, 1};
  vel::CHKSCL(x, y, 4);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< (         NaN /  0.1000E+01) out of axis scaling!",
                                                        " <<<< (  0.1000E+01 /         NaN) out of axis scaling!",
                                                        " <<<< (  0.1100E+02 /  0.1000E+01) out of axis scaling!"}));

  VELGLB.axisSystemKind = 1;
  VELGLB.userOriginX = 1000;
  VELGLB.userOriginY = 1000;
  struct Case {
    real r, angle;
  };
  for (const Case c : {Case{inf, 0}, Case{inf, 1}, Case{-inf, 2}, Case{nan, 0}, Case{2, inf}, Case{2, nan}}) {
    SCOPED_TRACE(std::to_string(c.r) + " " + std::to_string(c.angle));
    vel::QQPOS2(c.r, c.angle, xp, yp);
    EXPECT_FALSE(std::isfinite(xp) && std::isfinite(yp));
    vel::QQREL2(c.r, c.angle, xp, yp);
    EXPECT_FALSE(std::isfinite(xp) && std::isfinite(yp));
  }
  // Radii are checked against the range; an angle only for having a direction.
  real r[] = {inf, 2, 2, 2}, a[] = {1, -inf, nan, 100};
  vel::CHKSCL(r, a, 4);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< (    Infinity /  0.1000E+01) out of axis scaling!",
                                                        " <<<< (  0.2000E+01 /   -Infinity) out of axis scaling!",
                                                        " <<<< (  0.2000E+01 /         NaN) out of axis scaling!"}));
}

TEST_F(AxisScaling, PolarSegmentsAreDrawnInPiecesAlongTheirCurve) {
  scaling(1001, 1001, 0, 10, 0, 10);
  EXPECT_EQ(vel::curvePieces(1, 0, 5, 3, 0.25), 1);  // not polar: straight
  VELGLB.axisSystemKind = 1;
  VELGLB.axisScaleX = 100;
  const real pi = VELGLB.pi;
  const real inf = INFINITY, nan = NAN;
  struct Case {
    real x1, y1, x2, y2;
    int pieces;
  } cases[] = {
      {2, 0, 7, 0, 1},                  // along a ray
      {0, 0, 0, pi, 1},                 // at the pole
      {7, 0, 7, 1, 19},                 // 700 plot units out: chords 0.25 off the arc
      {1, 1, 7, 0, 19},                 // a spiral, by its larger radius
      {-7, 0, -7, 1, 19},               // negative radii as far out
      {0.05f, 0, 0.05f, 3, 6},          // 5 plot units out: 30 degrees a step
      {1e6f, 0, 1e6f, 1, 160},          // no finer than a circle of ELPSLN
      {5, 0, 5, 1e30f, 4000},           // no run away
      {5, 0, 5, inf, 4000},
      {5, nan, 5, 1, 1},
      {inf, 0, 1, 1, 160},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vel::curvePieces(c.x1, c.y1, c.x2, c.y2, 0.25), c.pieces)
        << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
    EXPECT_EQ(vel::curvePieces(c.x2, c.y2, c.x1, c.y1, 0.25), c.pieces);  // either way
  }
  // Four times the depth, half the pieces.
  EXPECT_EQ(vel::curvePieces(7, 0, 7, 1, 1), 10);
}

TEST_F(AxisScaling, MapAxesGoThroughTheProjection) {
  scaling(1001, 1001, -180, 180, -90, 90);
  VELGLB.axisSystemKind = 2;
  real xp, yp;
  vel::QQPOS2(0, 0, xp, yp);  // code 0: a linear axis system
  EXPECT_NEAR(xp, 600, 1e-3);
  EXPECT_NEAR(yp, 1000, 1e-3);
  // The application's projection without a callback: the point itself as
  // plot-unit offsets from the mapping origin, y upwards, not limited.
  VELGLB.projectionCode = 100;
  vel::QQPOS2(3e6f, 20, xp, yp);
  EXPECT_NEAR(xp, 100 + 3e6, 1);
  EXPECT_NEAR(yp, 1480, 1e-3);
  // QQREL2 knows no map projections.
  vel::QQREL2(0, 0, xp, yp);
  EXPECT_NEAR(xp, 600, 1e-3);
}

TEST_F(AxisScaling, SingleValuesNeedAnAxisSystem) {
  VELGLB.level = 1;
  EXPECT_EQ(vel::XPOSN(1), 0);
  EXPECT_EQ(vel::NXPOSN(1), 0);
  EXPECT_EQ(vel::XINVRS(1), 0);
  EXPECT_EQ(vel::YINVRS(1), 0);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   3: Incorrect level in XPOSN!   (   1)",
                                                        " <<<< Warning   3: Incorrect level in NXPOSN!   (   1)",
                                                        " <<<< Warning   3: Incorrect level in XINVRS!   (   1)",
                                                        " <<<< Warning   3: Incorrect level in YINVRS!   (   1)"}));
}

}  // namespace
