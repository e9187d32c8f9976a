// Map axis systems and the lines drawn on them: the set-up of each family,
// the refusals, the crossings of meridians and parallels with the axes, the
// map pen and its clipping, map curves and grids.
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_services.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes_support.h"
#include "control/level.h"
#include "control/velglb.h"
#include "axes/axis_settings.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "maps/map_axes.h"
#include "maps/map_lines.h"
#include "maps/projection_services.h"
#include "maps/projection_settings.h"
#include "plots/curve.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

const double kDeg = 3.1415927 / 180;

// Every point the application's projection receives.
std::vector<std::pair<double, double>> projected;
void recordingProjection(real* x, real* y) { projected.emplace_back(*x, *y); }

class MapAxes : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    vel::AXSPOS(300, 1800);
    vel::AXSLEN(2000, 1000);
    vt::takeLines();
    dt::takeDraws();
    projected.clear();
  }
  void TearDown() override {
    if (VELGLB.level == 2) vel::ENDGRF();
    dt::DrawTest::TearDown();
  }
  static void map(int code, real xa, real xe, real ya, real ye, real xs = 30, real ys = 30) {
    VELGLB.projectionCode = code;
    vel::grafmpOfValues(xa, xe, xa, xs, ya, ye, ya, ys);
  }
  static std::pair<double, double> at(real lon, real lat) {
    real x, y;
    vel::QQPOS2(lon, lat, x, y);
    return {x, y};
  }
};

TEST_F(MapAxes, RangesAndConesThatCannotBeMapped) {
  vel::NOGRAF();
  struct Case {
    int code;
    real xa, xe, ya, ye, xs;
    real ref1, ref2;  // MAPREF parallels, or NaN for none
    int level;
    std::vector<std::string> warnings;
  };
  const real none = std::numeric_limits<real>::quiet_NaN();
  const std::string bad = " <<<< Warning   2: Incorrect parameter in GRAFMP!";
  const std::vector<Case> cases = {
      {1, -180, 180, -90, 90, 30, none, none, 1, {bad}},     // Mercator to the poles
      {1, -180, 180, -85, 85, 30, none, none, 2, {}},
      {0, -180, 180, -90, 90, 30, none, none, 2, {}},
      {11, -180, 180, -90, 90, 30, none, none, 2, {}},
      {32, -180, 180, -90, 90, 30, none, none, 2, {}},       // an azimuthal disc takes any range
      {32, -150, 60, 30, 70, 30, none, none, 1, {bad}},      // more than 180 degrees of longitude
      {20, -30, 30, -10, 60, 30, none, none, 1, {bad}},      // a cone across the equator
      {20, 30, -30, 10, 60, -30, none, none, 1, {bad}},      // empty range: one warning only
      {20, -30, 30, 10, 60, 30, 0, 0, 1, {bad}},             // tangent cone at the equator
      {23, -30, 30, 10, 60, 30, 90, 90, 1, {bad}},           // parallels at the pole
      {21, -30, 30, 10, 60, 30, 30, 30, 2, {}},              // tangent cone
      {0, -180, 180, -90, 90, 0, none, none, 1,
       {" <<<< Warning   9: Step equal zero in GRAFMP!"}},
  };
  for (const Case& c : cases) {
    if (c.ref1 == c.ref1) vel::MAPREF(c.ref1, c.ref2);
    map(c.code, c.xa, c.xe, c.ya, c.ye, c.xs);
    const std::vector<std::string> w = vt::takeWarnings();
    EXPECT_EQ(VELGLB.level, c.level) << c.code << " " << c.ya << ".." << c.ye;
    EXPECT_EQ(w, c.warnings) << c.code << " " << c.ya << ".." << c.ye;
    if (VELGLB.level == 2) {
      vel::ENDGRF();
    } else {
      EXPECT_EQ(dt::takeDraws().size(), 0u);
    }
    dt::takeDraws();
  }
}

TEST_F(MapAxes, ConicalMapsNorthAndSouth) {
  vel::NOGRAF();
  map(20, -30, 30, 10, 60);
  EXPECT_NEAR(VELGLB.standardParallels[0], 67.5 * kDeg, 1e-6);  // 22.5 as polar distance
  EXPECT_NEAR(VELGLB.standardParallels[1], 42.5 * kDeg, 1e-6);  // 47.5
  EXPECT_EQ(VELGLB.southernConicOn, 0);
  // The middle latitudes lie centred in the axis system, 10 and 60 on the edges.
  EXPECT_NEAR(at(0, 10).second, 1800, 1.01);
  EXPECT_NEAR(at(0, 60).second, 1800 - 999, 1.01);
  vel::ENDGRF();
  map(20, -30, 30, -60, -10);
  EXPECT_EQ(VELGLB.southernConicOn, 1);
  EXPECT_LT(at(0, -10).second, at(0, -60).second);   // north up
  EXPECT_GT(at(10, -35).first, at(-10, -35).first);  // east right
  EXPECT_NEAR(at(0, -10).second, 1800 - 999, 1.01);
}

TEST_F(MapAxes, AzimuthalRectanglesAndDiscs) {
  vel::MAPPOL(100, -20);
  vel::NOGRAF();
  map(32, 0, 40, 30, 70);
  EXPECT_EQ(VELGLB.roundMapOn, 0);
  EXPECT_FLOAT_EQ(VELGLB.projectionCentre[0], 20);
  EXPECT_FLOAT_EQ(VELGLB.projectionCentre[1], 50);
  EXPECT_NEAR(at(20, 50).first, 1300, 1e-3);
  EXPECT_NEAR(at(20, 50).second, 1300, 1e-3);
  vel::ENDGRF();

  // Discs are scaled from MAPSPH to fill the shorter side: AZIM with the
  // whole disc diameter 2R like the others.
  struct Case {
    int code;
    double m;
  };
  const double R = 1.57079635;
  for (const Case c : {Case{32, 4 * std::tan(R / 2)}, Case{33, 2 * R}, Case{31, 2 * std::sin(R)}}) {
    map(c.code, -180, 180, -90, 90);
    EXPECT_EQ(VELGLB.roundMapOn, 1);
    EXPECT_NEAR(VELGLB.axisScaleY, 999 / c.m, 1e-3) << c.code;
    vel::ENDGRF();
  }
}

TEST_F(MapAxes, DiscHasACircularOutlineAndNoAxes) {
  vel::FRAME(2);
  map(34, -180, 180, -90, 90);
  const std::vector<dt::Draw> d = dt::takeDraws();
  ASSERT_GT(d.size(), 100u);
  double lo = 1e9, hi = 0;
  for (const dt::Draw& p : d) {
    const double r = std::hypot(p.x - 1300, p.y - 1300);
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_NEAR(lo, 500, 2);
  EXPECT_NEAR(hi, 501, 2);
}

TEST_F(MapAxes, MeridiansAndParallelsCrossingTheAxes) {
  vel::NOGRAF();
  map(11, -180, 180, -90, 90);  // Aitoff: s = 999 / pi, centre (1300, 1300)
  struct Case {
    bool meridian;
    real value;
    int line;
    int found, at;
  };
  const std::vector<Case> cases = {
      {true, 0, 1300, 1, 1300},
      {true, 90, 1300, 1, 1800},     // (90, 0) lies pi/2 right of the centre
      {true, -90, 1300, 1, 800},
      {true, 30, 1500, 1, 0},        // right of the centre, checked below
      {false, 0, 1300, 1, 1300},
      {false, 89, 300, 0, 0},        // a short parallel misses the left edge
      {false, 60, 1300, 1, 0},
  };
  for (const Case& c : cases) {
    int p = 0, found = -1;
    if (c.meridian) {
      vel::XCUTMP(c.value, c.line, p, found);
    } else {
      vel::YCUTMP(c.value, c.line, p, found);
    }
    EXPECT_EQ(found, c.found) << c.meridian << " " << c.value;
    if (found != 1) continue;
    if (c.meridian && c.value == 30) {
      EXPECT_GT(p, 1300);
    } else if (!c.meridian && c.value == 60) {
      EXPECT_NEAR(p, at(0, 60).second, 1.01);
    } else {
      EXPECT_NEAR(p, c.at, 1);
    }
  }
}

TEST_F(MapAxes, ExtraAxesNeedAnOpenMap) {
  vel::XAXMAP(-180, 180, -180, 60, "", 0, 1000);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in XAXMAP!   (   1)"});
  EXPECT_TRUE(dt::takeDraws().empty());
}

TEST_F(MapAxes, LabelAndTickCountsBeyondTheAxisDrawNothing) {
  // 360000 labels and ticks on an axis of 2000 plot units: none of them,
  // at once; only the axis lines and the frame remain.
  vel::LABELS("NONE", "Y");
  map(0, -180, 180, -90, 90, real(1e-3), 30);
  std::vector<dt::Draw> d = dt::takeDraws();
  for (const dt::Draw& p : d) {
    const bool onFrameX = p.x >= 299 && p.x <= 2300 && (std::fabs(p.y - 1800) < 3 || std::fabs(p.y - 801) < 3);
    const bool onFrameY = std::fabs(p.x - 300) < 40 || std::fabs(p.x - 2299) < 40;
    EXPECT_TRUE(onFrameX || onFrameY) << p.x << " " << p.y;
  }
}

// The map pen, watched through the application's projection, which sees
// every point projected.
TEST_F(MapAxes, InterpolatedAndStraightSteps) {
  vel::SETCBK(reinterpret_cast<vel::Routine>(recordingProjection), "MYPR");
  vel::NOGRAF();
  map(100, -180, 180, -90, 90);
  using P = std::vector<std::pair<double, double>>;
  vel::MOVEMP(0, 0);
  vel::DRAWMP(10, 0);
  P ten = {{0, 0}};
  for (int i = 1; i <= 10; ++i) ten.emplace_back(i, 0);
  ten.emplace_back(10, 0);
  EXPECT_EQ(projected, ten);
  projected.clear();
  vel::DRAWMP(10.5, 0);  // n = 0: one step
  EXPECT_EQ(projected, (P{{10.5, 0}}));
  projected.clear();
  vel::MAPMOD("STRA");
  vel::DRAWMP(30, 0);
  EXPECT_EQ(projected, (P{{30, 0}}));
  EXPECT_FLOAT_EQ(VELGLB.mapPenPosition[0], 10.5);  // STRA leaves the pen where it was
  vel::MAPMOD("INTE");
  projected.clear();
  vel::DRAWMP(1e30f, 0);                          // too long to interpolate: one step
  vel::DRAWMP(std::numeric_limits<real>::quiet_NaN(), 0);
  EXPECT_EQ(projected.size(), 2u);
}

TEST_F(MapAxes, AzimuthalStepsAreClippedToTheSphereRadius) {
  struct Case {
    real c0, c1;
    int flag;
    real out0, out1;
  };
  const real R = static_cast<real>(60 * kDeg);
  const std::vector<Case> cases = {
      {0.1f, 0.2f, 0, 0.1f, 0.2f},
      {1.2f, 1.3f, -1, 1.2f, 1.3f},
      {0.1f, 1.3f, 1, 0.1f, R},
      {1.3f, 0.1f, 1, R, 0.1f},
  };
  vel::MAPSPH(60);
  for (const Case& c : cases) {
    real a = c.c0, b = c.c1;
    int flag = 7;
    vel::AZICLP(a, b, flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_FLOAT_EQ(a, c.out0);
    EXPECT_FLOAT_EQ(b, c.out1);
  }
  vel::MAPPOL(0, 90);
  vel::NOGRAF();
  map(31, -180, 180, -90, 90);
  vel::QQSTRK();
  dt::takeDraws();
  vel::MOVEMP(0, 10);
  vel::DRAWMP(90, 10);  // both ends 80 degrees from the pole
  vel::MOVEMP(0, 80);
  vel::DRAWMP(0, 10);   // leaves the circle on the central meridian
  vel::QQSTRK();
  const std::vector<dt::Draw> d = dt::takeDraws();
  ASSERT_FALSE(d.empty());
  EXPECT_NEAR(d[d.size() > 1 && d[0].y > 1800 ? 1 : 0].y, 1300 + VELGLB.axisScaleY * std::sin(10 * kDeg), 1);  // from the start on the meridian
  EXPECT_NEAR(d.back().x, 1300, 1e-3);  // the central meridian runs straight down
  EXPECT_NEAR(d.back().y, 1300 + VELGLB.axisScaleY * std::sin(60 * kDeg), 1);
  for (const dt::Draw& p : d) {
    if (p.pen == 2) {
      EXPECT_LE(std::hypot(p.x - 1300, p.y - 1300), VELGLB.axisScaleY * std::sin(60 * kDeg) + 1);
    }
  }
}

TEST_F(MapAxes, CurvesOnMaps) {
  vel::NOGRAF();
  map(1, -180, 180, -80, 80);
  real x[] = {-50, 50}, y[] = {0, 0};
  // Thickness 3: three passes at offsets 0, +1 and -1.
  vel::THKCRV(3);
  vel::MAPMOD("STRA");
  vel::CURVMP(x, y, 2);
  vel::QQSTRK();
  std::vector<dt::Draw> d = dt::takeDraws();
  std::vector<double> rows;
  for (const dt::Draw& p : d) {
    if (p.pen == 3) rows.push_back(p.y);
  }
  ASSERT_EQ(rows.size(), 3u);
  const double y0 = at(0, 0).second;
  EXPECT_NEAR(rows[0], y0, 1e-3);
  EXPECT_NEAR(std::fabs(rows[1] - y0), 1, 1e-3);
  EXPECT_NEAR(rows[1] + rows[2], 2 * y0, 1e-3);
  vel::THKCRV(1);

  // Symbols only: the pen never moves.
  VELGLB.mapPenPosition[0] = 77;
  vel::INCMRK(-1);
  vel::CURVMP(x, y, 2);
  EXPECT_FLOAT_EQ(VELGLB.mapPenPosition[0], 77);
  vel::INCMRK(0);
  vel::MAPMOD("INTE");
  vel::CURVMP(x, y, 2);
  EXPECT_FLOAT_EQ(VELGLB.mapPenPosition[0], 50);

  vt::takeLines();
  vel::CURVMP(x, y, 0);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CURVMP!   (   0)"});

  // Points that cannot be projected break the line.
  vel::NOCHEK();
  const real nan = std::numeric_limits<real>::quiet_NaN();
  real bx[] = {0, 10, nan, 20, 1e30f, 30, 40}, by[] = {0, 0, 0, 0, 1e30f, 0, 0};
  dt::takeDraws();
  vel::CURVMP(bx, by, 7);
  vel::QQSTRK();
  d = dt::takeDraws();
  for (const dt::Draw& p : d) {
    EXPECT_TRUE(p.x >= 0 && p.x <= 2969 && p.y >= 0 && p.y <= 2099) << p.x << " " << p.y;
  }
  EXPECT_GE(dt::moveCount(d), 2);
}

TEST_F(MapAxes, Grids) {
  vel::NOGRAF();
  VELGLB.projectionCode = 0;
  vel::grafmpOfValues(0, 100, 20, 20, 0, 50, 0, 10);
  // Meridians every 10 degrees from 20 both ways; those on the left and right
  // edge lie on the frame and are drawn over it.
  vel::GRIDMP(2, 0);
  vel::QQSTRK();
  std::vector<dt::Draw> d = dt::takeDraws();
  EXPECT_EQ(dt::moveCount(d), 11);
  vel::GRIDMP(0, 0);
  vel::QQSTRK();
  EXPECT_TRUE(dt::takeDraws().empty());
  vel::ENDGRF();

  // A step against the range, and a step that gives more lines than the axis
  // has plot units, return at once.
  for (real step : {real(-10), real(1e-30)}) {
    vel::grafmpOfValues(0, 100, 0, step, 0, 50, 0, step);
    vt::takeLines();
    ASSERT_EQ(VELGLB.level, 2) << step;
    vel::GRIDMP(1, 1);
    vel::QQSTRK();
    EXPECT_TRUE(dt::takeDraws().empty()) << step;
    vel::ENDGRF();
  }
}

}  // namespace
