// Splines, shaded curves, error bars, vector fields, points and statistics:
// the points and lines that reach the dispatcher, the warnings, the results.
#include <cmath>
#include <string>
#include <vector>

#include "axes/axis_system.h"
#include "axes/graf.h"
#include "draw/stroke.h"
#include "axes/legend.h"
#include "control/colour.h"
#include "control/defaults.h"
#include "control/level.h"
#include "control/velglb.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw_support.h"
#include "plots/curve.h"
#include "plots/curve_extras.h"
#include "plots/spline.h"
#include "plots/statistics.h"
#include "support.h"
#include "text/symbols.h"
#include "text/text_settings.h"

using dt::Draw;
using dt::pieces;
using vel::real;
using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

// real may be float or double, and the spline tolerances below are chosen by which one it is.
constexpr bool kDouble = sizeof(real) == 8;

real r(double v) { return static_cast<real>(v); }

class Charts : public dt::DrawTest {
 protected:
  // takeLines drops whatever the resets printed, so each test sees only its own lines.
  void SetUp() override {
    dt::DrawTest::SetUp();
    vel::DEFVAR();
    vel::RESALL();
    VELGLB.unitFactor = 1;
    vt::takeLines();
  }
};

std::vector<Draw> drawn() {
  // QQSTRK runs first, then the draws recorded so far are taken, so each call yields only the
  // draws made since the previous one.
  vel::QQSTRK();
  return dt::takeDraws();
}

// User (x, y) at plot (100 + 100 x, 1000 - 100 y).
void axes() {
  dt::linearAxes(100, 100, 100, 1000);
  VELGLB.axisPositionY = 1000;
}

struct Sampled {
  std::vector<real> x, y;
  // n starts at -1, so a call that SPLINE refuses leaves it visibly unset.
  int n = -1;
};

Sampled spline(std::vector<double> xs, std::vector<double> ys, int room = 1000) {
  std::vector<real> x(xs.begin(), xs.end()), y(ys.begin(), ys.end());
  Sampled s;
  // The -7 fill shows how far SPLINE wrote. A room of 1000 is well above the 201 points of the
  // default setting.
  s.x.assign(static_cast<size_t>(room), -7);
  s.y.assign(static_cast<size_t>(room), -7);
  vel::SPLINE(x.data(), y.data(), static_cast<int>(x.size()), s.x.data(), s.y.data(), s.n);
  return s;
}

TEST_F(Charts, SplineReproducesACubicWithExactEnds) {
  auto f = [](double x) { return x * x * x - 2 * x; };
  const std::vector<double> xs = {-1, 0.5, 1.25, 3};
  std::vector<double> ys;
  for (double x : xs) ys.push_back(f(x));
  const Sampled s = spline(xs, ys);
  // By default there are 201 points evenly spaced from the first X to the last: (3 - (-1)) / 200 =
  // 0.02 apart. A cubic spline reproduces a cubic up to rounding.
  ASSERT_EQ(s.n, 201);
  EXPECT_EQ(s.x[0], real(-1));
  EXPECT_EQ(s.y[0], static_cast<real>(ys[0]));
  EXPECT_EQ(s.x[200], real(3));
  EXPECT_EQ(s.y[200], static_cast<real>(ys[3]));
  EXPECT_EQ(s.x[201], real(-7));  // nothing written beyond the 201 points
  const double tol = kDouble ? 1e-5 : 2e-4;
  for (int i = 1; i < 200; ++i) {
    EXPECT_NEAR(s.x[i], -1 + i * 0.02, 1e-5);
    const double want = f(s.x[i]);
    // The tolerance is absolute for |f| up to 1 and relative above it.
    EXPECT_LE(std::fabs(s.y[i] - want), tol * std::max(1.0, std::fabs(want))) << i;
  }

  // A quadratic spline with midpoint knots through 200 points, 5 intervals;
  // it reproduces a parabola.
  vel::SPLMOD(2, 5);
  // 200 points at x = 0 to 9.95. SPLMOD(2, 5) asks for 5 intervals, so 6 points come back.
  std::vector<double> px(200), py(200);
  for (int i = 0; i < 200; ++i) {
    px[i] = i * 0.05;
    py[i] = px[i] * px[i];
  }
  const Sampled q = spline(px, py);
  ASSERT_EQ(q.n, 6);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(q.y[i], q.x[i] * q.x[i], kDouble ? 1e-8 : 1e-3) << i;

  // On a logarithmic X axis the samples are spaced by the logarithm.
  vel::SPLMOD(3, 6);
  // scalingModes[0] = 1 makes X logarithmic. Six intervals over the three decades from 1 to 1000
  // put the samples at 10^(0.5 i).
  VELGLB.scalingModes[0] = 1;
  const Sampled l = spline({1, 10, 100, 1000}, {0, 1, 2, 3});
  ASSERT_EQ(l.n, 7);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(std::log10(l.x[i]), 0.5 * i, 1e-5) << i;
  EXPECT_EQ(vt::takeLines(), Lines{});
}

TEST_F(Charts, SplineRefusesWhatItCannotFit) {
  struct Case {
    const char* name;
    std::vector<double> x, y;
    const char* warning;
  };
  // 142 points are accepted and 143 refused, while three are refused at the low end.
  std::vector<double> x142(142), x143(143);
  for (int i = 0; i < 143; ++i) {
    if (i < 142) x142[i] = i;
    x143[i] = i;
  }
  const Case cases[] = {
      {"three points", {1, 2, 3}, {1, 2, 3},
       " <<<< Warning  31: Incorrect number of points for spline interpolation in SPLINE!   (   3)"},
      {"143 points", x143, x143,
       " <<<< Warning  31: Incorrect number of points for spline interpolation in SPLINE!   ( 143)"},
      {"repeated X", {1, 2, 2, 3}, {1, 2, 3, 4},
       " <<<< Warning  32: No increasing X coordinates for spline interpolation in SPLINE!"},
      {"falling X", {4, 3, 2, 1}, {1, 2, 3, 4},
       " <<<< Warning  32: No increasing X coordinates for spline interpolation in SPLINE!"},
      {"NaN in X", {1, NAN, 3, 4}, {1, 2, 3, 4},
       " <<<< Warning  32: No increasing X coordinates for spline interpolation in SPLINE!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Sampled s = spline(c.x, c.y);
    // A refused call leaves n at -1, leaves the outputs at -7, and writes one warning.
    EXPECT_EQ(s.n, -1);
    EXPECT_EQ(s.x[0], real(-7));
    EXPECT_EQ(vt::takeLines(), Lines{c.warning});
  }
  EXPECT_EQ(spline(x142, x142).n, 201);

  // A parametric spline through a repeated point has a singular system.
  vel::POLCRV("PSPLINE");
  const Sampled s = spline({0, 1, 1, 2, 3}, {0, 1, 1, 0, 1});
  EXPECT_EQ(s.n, -1);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning  38: Singular matrix in SPLINE!"});

  // SPLMOD checks both values and keeps the settings unless both are valid.
  vel::SPLMOD(11, 4);
  vel::SPLMOD(2, 1000001);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in SPLMOD!   (  11)",
                                    " <<<< Warning   2: Incorrect parameter in SPLMOD!   (   4)",
                                    " <<<< Warning   2: Incorrect parameter in SPLMOD!   (****)"}));
  EXPECT_EQ(VELGLB.splineOrder, 3);
  EXPECT_EQ(VELGLB.splinePointCount, 200);
}

TEST_F(Charts, ParametricSplineClosesAnOutline) {
  // Eight points on the unit circle and the first again.
  std::vector<double> x, y;
  // The X values turn back, which plain SPLINE refuses as not increasing. PSPLINE mode accepts
  // them.
  for (int i = 0; i <= 8; ++i) {
    x.push_back(std::cos(i * M_PI / 4));
    y.push_back(std::sin(i * M_PI / 4));
  }
  vel::POLCRV("PSPLINE");
  const Sampled s = spline(x, y);
  ASSERT_EQ(s.n, 201);
  EXPECT_EQ(s.x[0], real(1));
  EXPECT_EQ(s.x[200], real(1));
  EXPECT_EQ(s.y[200], static_cast<real>(y[8]));
  for (int i = 0; i < 201; ++i) EXPECT_NEAR(std::hypot(s.x[i], s.y[i]), 1, 0.01) << i;
  // Half-way round the curve passes (-1, 0), where X turned back.
  EXPECT_NEAR(s.x[100], -1, 0.01);
}

TEST_F(Charts, CurveDrawsTheSplineOncePerPass) {
  axes();
  vel::POLCRV("SPLINE");
  std::vector<real> x = {0, 1, 2, 3}, y = {0, 1, 0, 1};
  // The curve runs from user (0, 0) to (3, 1), which is plot (100, 1000) to (400, 900).
  vel::CURVE(x.data(), y.data(), 4);
  // One polyline: the buffer's restarts at its last point left out.
  std::vector<Draw> d;
  for (const auto& e : drawn())
    if (d.empty() || e.pen == 2 || e.x != d.back().x || e.y != d.back().y) d.push_back(e);
  ASSERT_EQ(d.size(), 201u);
  EXPECT_DRAWS((std::vector<Draw>{d.front(), d.back()}), {{100, 1000, 3}, {400, 900, 2}});
  // Every drawn point lies on the spline that SPLINE returns.
  const Sampled s = spline({0, 1, 2, 3}, {0, 1, 0, 1});
  // Each drawn y is 1000 - 100 times the spline's y, so CURVE samples the same spline as SPLINE.
  for (int i = 0; i < 201; ++i) EXPECT_NEAR(d[i].y, 1000 - 100 * s.y[i], 0.01) << i;

  // A thick curve of too few points warns once per pass and still ends its
  // attribute step.
  vel::THKCRV(3);
  // With THKCRV(3) the curve is drawn in three passes, so three points warn three times. The
  // attribute cycle still advances by exactly one.
  const int entry = VELGLB.attributeCycleIndex;
  vel::CURVE(x.data(), y.data(), 3);
  EXPECT_TRUE(drawn().empty());
  const std::string w = " <<<< Warning  31: Incorrect number of points for spline interpolation in CURVE!   (   3)";
  EXPECT_EQ(vt::takeLines(), (Lines{w, w, w}));
  EXPECT_EQ(VELGLB.attributeCycleIndex, entry + 1);
}

TEST_F(Charts, KernelStateIsPerSpline) {
  // Two fits evaluated alternately give the values each gives alone.
  const real tau[5] = {0, 1, 2, 3, 4}, g1[5] = {0, 1, 4, 9, 16}, g2[5] = {1, 0, 1, 0, 1};
  real t[9], q[35], c1[5], c2[5];
  vel::SplineState a, b, alone;
  int flag = 0;
  // Five points of order 4 give 5 + 4 = 9 knots. The single interior knot, t[4], is tau[2] = 2.
  vel::SPNAK(tau, 5, 4, t);
  EXPECT_EQ(t[4], real(2));  // the one interior knot of the cubic is tau(3)
  vel::SPLINT(tau, g1, t, 5, 4, q, c1, flag, a);
  ASSERT_EQ(flag, 1);
  vel::SPLINT(tau, g2, t, 5, 4, q, c2, flag, b);
  ASSERT_EQ(flag, 1);
  // Alternating the evaluations of a and b must give a the same values as a fresh state, so each
  // SplineState carries only its own spline's data.
  for (real x : {real(3.5), real(0.25), real(2.75), real(1.5)}) {
    const real va = vel::BVALUE(t, c1, 5, 4, x, 0, a);
    vel::BVALUE(t, c2, 5, 4, real(4) - x, 0, b);
    EXPECT_NEAR(va, x * x, 1e-4);
    EXPECT_EQ(va, vel::BVALUE(t, c1, 5, 4, x, 0, alone));
  }
  // An x left of the knots gives 0, and so does the fourth derivative of a cubic.
  EXPECT_EQ(vel::BVALUE(t, c1, 5, 4, -1, 0, a), 0);  // outside the knots
  EXPECT_EQ(vel::BVALUE(t, c1, 5, 4, 1, 4, a), 0);   // derivative of the order
  int left = 0, mflag = 0;
  // x = 9 lies beyond the last point: left is 5 and mflag 1. At 0.5, left is 1 and mflag 0.
  vel::INTERV(tau, 5, 9, left, mflag, a);
  EXPECT_EQ(left, 5);
  EXPECT_EQ(mflag, 1);
  vel::INTERV(tau, 5, real(0.5), left, mflag, a);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(mflag, 0);
}

TEST_F(Charts, ShadedCurvesTakeLegendEntriesAndPatterns) {
  axes();
  char cbuf[40];
  vel::LEGINI(vel::FBuf(cbuf, 40), 2, 20);
  vel::SHDPAT(16);
  std::vector<real> x1 = {0, 1, 2}, y1 = {1, 2, 1}, x2 = {0, 2}, y2 = {0, 0};
  // The first curve takes the SHDPAT pattern 16, and the legend records it. The current pattern
  // then moves to entry 1 of the cycle.
  vel::SHDCRV(x1.data(), y1.data(), 3, x2.data(), y2.data(), 2);
  auto d = drawn();
  // The outline: curve 1 forward, curve 2 backward, closed.
  ASSERT_GE(d.size(), 6u);
  // User (0, 1), (1, 2) and (2, 1) map to plot (100, 900), (200, 800) and (300, 900). The second
  // curve is traced back from (300, 1000) to (100, 1000), and the outline closes on the start.
  EXPECT_DRAWS((std::vector<Draw>(d.begin(), d.begin() + 6)),
               {{100, 900, 3}, {200, 800, 2}, {300, 900, 2}, {300, 1000, 2}, {100, 1000, 2}, {100, 900, 2}});
  EXPECT_EQ(VELGLB.legendPatterns[0], 16);
  EXPECT_EQ(VELGLB.currentPattern, VELGLB.patternCycle[1]);
  // Even with no points in the second curve, the call takes legend entry 2 with cycle pattern 1
  // and moves the current pattern on to entry 2.
  vel::SHDCRV(x1.data(), y1.data(), 3, x2.data(), y2.data(), 0);
  drawn();
  EXPECT_EQ(VELGLB.legendEntryCount, 2);
  EXPECT_EQ(VELGLB.legendPatterns[1], VELGLB.patternCycle[1]);
  EXPECT_EQ(VELGLB.currentPattern, VELGLB.patternCycle[2]);

  // A new axis system numbers from 1 again and keeps the last pattern.
  vel::ENDGRF();
  axes();
  // ENDGRF followed by new axes resets the shaded-curve count and the legend curve number.
  EXPECT_EQ(VELGLB.shadedCurveCount, 0);
  EXPECT_EQ(VELGLB.legendCurveNumber, 1);
  vel::SHDCRV(x1.data(), y1.data(), 2, x2.data(), y2.data(), 0);  // two points: nothing to fill
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(VELGLB.legendEntryCount, 1);
  EXPECT_EQ(VELGLB.legendPatterns[0], VELGLB.patternCycle[2]);

  // Refused calls still use up their number.
  vel::SHDCRV(x1.data(), y1.data(), -1, x2.data(), y2.data(), 0);
  VELGLB.scalingModes[1] = 1;
  vel::SHDCRV(x1.data(), y1.data(), 3, x2.data(), y2.data(), 2);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in SHDCRV!   (  -1)",
                                    " <<<< Warning  27: Non positive values for log scaling in SHDCRV!"}));
  EXPECT_EQ(VELGLB.shadedCurveCount, 3);
  EXPECT_EQ(VELGLB.legendEntryCount, 1);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(Charts, ErrorBarsAndVectorFields) {
  axes();
  vel::HSYMBL(36);
  // The square marker is a five-point piece, so keeping the two-point pieces leaves only the bars
  // and ticks.
  vel::MARKER(0);  // a square: one piece of five points
  std::vector<real> x = {1, 3}, y = {2, 4}, e1 = {1, r(0.5)}, e2 = {r(0.5), 1};
  vel::ERRBAR(x.data(), y.data(), e1.data(), e2.data(), 2);
  // The bars and their end ticks, 24 plot units long, after each symbol.
  std::vector<std::vector<Draw>> lines;
  for (const auto& p : pieces(drawn()))
    if (p.size() == 2) lines.push_back(p);
  ASSERT_EQ(lines.size(), 6u);
  // Point (1, 2) is plot (200, 800). One unit below gives 900 and half a unit above gives 750. The
  // ticks run 12 either side: 188 to 212.
  EXPECT_DRAWS(lines[0], {{200, 900, 3}, {200, 750, 2}});
  EXPECT_DRAWS(lines[1], {{188, 900, 3}, {212, 900, 2}});
  EXPECT_DRAWS(lines[2], {{188, 750, 3}, {212, 750, 2}});
  EXPECT_DRAWS(lines[3], {{400, 650, 3}, {400, 500, 2}});
  // barTypeMode 1 draws horizontal bars. They run from x 1 - 1 = 0 (plot 100) to x 1.5 (plot 250)
  // at y 800, and the ticks stand upright from 788 to 812.
  VELGLB.barTypeMode = 1;
  vel::ERRBAR(x.data(), y.data(), e1.data(), e2.data(), 1);
  lines.clear();
  for (const auto& p : pieces(drawn()))
    if (p.size() == 2) lines.push_back(p);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_DRAWS(lines[0], {{100, 800, 3}, {250, 800, 2}});
  EXPECT_DRAWS(lines[2], {{250, 788, 3}, {250, 812, 2}});
  // A count of 32001 is refused. It is printed as ****, and internal coordinates end up switched
  // off.
  vel::ERRBAR(x.data(), y.data(), e1.data(), e2.data(), 32001);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in ERRBAR!   (****)"});
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);

  // A vector touching a non-positive value on a logarithmic axis is left
  // out; the others are drawn.
  std::vector<real> xa = {1, 2, 3}, ya = {1, 0, 1}, xb = {2, 3, 4}, yb = {2, 2, 2};
  vel::FIELD(xa.data(), ya.data(), xb.data(), yb.data(), 3, 1421);
  const size_t allThree = pieces(drawn()).size();
  VELGLB.scalingModes[1] = 1;
  // Only the second vector touches ya = 0, so on a logarithmic Y two of the three vectors are
  // drawn. That is why the piece counts compare as 3 to 2.
  vel::FIELD(xa.data(), ya.data(), xb.data(), yb.data(), 3, 1421);
  EXPECT_EQ(pieces(drawn()).size() * 3, allThree * 2);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning  27: Non positive values for log scaling in FIELD!"});
  vel::FIELD(xa.data(), ya.data(), xb.data(), yb.data(), 0, 1421);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in FIELD!"});
}

TEST_F(Charts, PointsKeepTheCurrentColour) {
  axes();
  // These limits decide RLPOIN's clipping: user x = 11 lies outside 0 to 10, so nothing is drawn.
  VELGLB.valueMinX = 0, VELGLB.valueMaxX = 10, VELGLB.valueMinY = 0, VELGLB.valueMaxY = 10;
  vel::SETCLR(5);
  struct Case {
    const char* name;
    void (*call)();
    bool drawsBox;
    double cx, cy;  // centre of the box in plot units
  };
  // POINT takes plot coordinates. POINTX and RLPOIN take user ones, so (1, 1) maps to plot (200,
  // 900).
  const Case cases[] = {
      {"POINT", [] { vel::POINT(100, 100, 11, 11, 3); }, true, 100, 100},
      {"POINTX", [] { vel::POINTX(1, 1, 11, 11, 3); }, true, 200, 900},
      {"RLPOIN inside", [] { vel::RLPOIN(1, 1, 11, 11, 3); }, true, 200, 900},
      {"RLPOIN outside", [] { vel::RLPOIN(11, 1, 11, 11, 3); }, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    const auto d = drawn();
    EXPECT_EQ(!d.empty(), c.drawsBox);
    if (c.drawsBox) {
      // The box of 11 x 11, half-units not truncated: 94.5 to 105.5 around
      // 100. Its hatch lines reach over the outer units whole, half a unit
      // beyond the corners along the lines.
      double x1 = 1e9, x2 = -1e9, y1 = 1e9, y2 = -1e9;
      for (const auto& e : d) {
        x1 = std::min(x1, e.x), x2 = std::max(x2, e.x);
        y1 = std::min(y1, e.y), y2 = std::max(y2, e.y);
      }
      EXPECT_DRAWS((std::vector<Draw>{{x1, y1, 0}, {x2, y2, 0}}),
                   {{c.cx - 6, c.cy - 5.5, 0}, {c.cx + 6, c.cy + 5.5, 0}});
    }
    // The box is filled, yet every call leaves the SETCLR colour 5 current and internal
    // coordinates off.
    EXPECT_EQ(VELGLB.currentColour, 5);
    EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
  }
  EXPECT_EQ(vt::takeLines(), Lines{});
}

TEST_F(Charts, MomentsAndHistograms) {
  // MOMENT and HISTOG work at level 0 and leave the level there.
  VELGLB.level = 0;
  real data[4] = {1, 2, 3, 4};
  struct Case {
    const char* key;
    double value;
  };
  // Keys ignore case and only the first four letters count. For 1 to 4: AVER is the mean absolute
  // deviation, (1.5 + 0.5 + 0.5 + 1.5) / 4 = 1. VARI is 5 / 3. FOUR is 10.25 / 4 / (5/3)^2 - 3 =
  // -2.0775.
  const Case cases[] = {{"MEAN", 2.5},    {"aver", 1.0},     {"VARI", 1.666667},
                        {"STAN", 1.290994}, {"THIRD", 0.0}, {"FOUR", -2.0775}};
  for (const auto& c : cases) {
    real v = -9;
    vel::MOMENT(data, 4, c.key, v);
    EXPECT_NEAR(v, c.value, 1e-4) << c.key;
  }
  real v = -9;
  real same[5] = {2, 2, 2, 2, 2};
  // With zero variance, STAN is 0 with no warning. THIR is also 0, but warns.
  vel::MOMENT(same, 5, "STAN", v);
  EXPECT_EQ(v, 0);
  v = -9;
  vel::MOMENT(same, 5, "THIR", v);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning 101: Variance = 0. Value cannot be calculated in MOMENT!"});
  // With a single value, MEAN is that value and AVER is 0. VARI gives 0 but warns with the count
  // 1. A count of 0 gives 0 with a warning, while the unknown key MEDI leaves v untouched.
  vel::MOMENT(data, 1, "MEAN", v);
  EXPECT_EQ(v, 1);
  vel::MOMENT(data, 1, "AVER", v);
  EXPECT_EQ(v, 0);
  v = -9;
  vel::MOMENT(data, 1, "VARI", v);
  EXPECT_EQ(v, 0);
  v = -9;
  vel::MOMENT(data, 0, "MEAN", v);
  EXPECT_EQ(v, 0);
  v = -9;
  vel::MOMENT(data, 4, "MEDI", v);
  EXPECT_EQ(v, -9);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in MOMENT!   (   1)",
                                    " <<<< Warning   2: Incorrect parameter in MOMENT!   (   0)",
                                    " <<<< Warning   2: Incorrect parameter in MOMENT!   (MEDI)"}));

  real x[5] = {3, 1, 3, 2, 3}, xh[5], yh[5];
  int nh = 0;
  // The first nh entries of xh are the distinct values 1, 2, 3, and yh holds their counts 1, 1, 3.
  vel::HISTOG(x, 5, xh, yh, nh);
  EXPECT_EQ(nh, 3);
  EXPECT_EQ(std::vector<real>(xh, xh + 5), (std::vector<real>{1, 2, 3, 3, 3}));
  EXPECT_EQ(std::vector<real>(yh, yh + 3), (std::vector<real>{1, 1, 3}));
  vel::HISTOG(x, 1, xh, yh, nh);
  EXPECT_EQ(nh, 1);
  EXPECT_EQ(yh[0], 1);
  nh = -5;
  // A count of 0 is refused: nh stays -5, and xh keeps the 3 from the previous call.
  vel::HISTOG(x, 0, xh, yh, nh);
  EXPECT_EQ(nh, -5);
  EXPECT_EQ(xh[0], 3);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in HISTOG!   (   0)"});
  EXPECT_EQ(VELGLB.level, 0);
}

}  // namespace
