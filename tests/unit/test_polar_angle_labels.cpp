// The angle axis of polar axis systems: every major tick carries one label,
// the label of its angle, whatever the first label and the step (below or
// beyond the full circle, negative, not dividing 360), and the labels of 0
// and 360 are not drawn over each other. The ticks are the radial lines
// that reach the dispatcher outside the circle, the labels the strings that
// reach DTEXT (the radius axes are drawn without labels).
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/graf.h"
#include "axes/polar.h"
#include "axes_support.h"
#include "control/velglb.h"
#include "draw/stroke.h"
#include "draw_support.h"

using vel::real;
using vel::VELGLB;

namespace {

constexpr double kPi = 3.14159265358979323846;

class PolarAngleLabels : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    dt::takeDraws();
    at::texts.clear();
    at::recordingTexts = true;
    vel::LABELS("NONE", "X");  // only the angle axis has labels
  }
  void TearDown() override {
    at::recordingTexts = false;
    if (VELGLB.level == 2) vel::ENDGRF();
    dt::DrawTest::TearDown();
  }

  // The direction (degrees, 0 <= d < 360, anticlockwise from the right) of
  // a point seen from the pole.
  static double directionOf(double x, double y, double cx, double cy) {
    const double d = std::atan2(cy - y, x - cx) * 180 / kPi;
    return d < 0 ? d + 360 : d;
  }
  // The distance between two directions in degrees, round the circle.
  static double apart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360 - d);
  }

  struct Tick {
    double direction;
    bool major;
  };
  struct Label {
    double value, direction;  // the value read and the direction of its place
  };
  struct Axis {
    std::vector<Tick> ticks;
    std::vector<Label> labels;
    std::vector<std::string> texts;
  };

  // Draws POLAR(10, 0, 2, yor, ystep) and reads back its angle axis.
  static Axis draw(real yor, real ystep) {
    real xe = 10, xo = 0, xs = 2;
    dt::takeDraws();
    at::texts.clear();
    vel::POLAR(xe, xo, xs, yor, ystep);
    EXPECT_EQ(VELGLB.level, 2);
    vel::QQSTRK();
    const double cx = static_cast<double>(VELGLB.userOriginX) + VELGLB.originX;
    const double cy = static_cast<double>(VELGLB.userOriginY) + VELGLB.originY;
    const double r = std::min(VELGLB.axisLengthX, VELGLB.axisLengthY) / 2;
    const double major = std::abs(VELGLB.majorTickLength), minor = std::abs(VELGLB.minorTickLength);
    Axis axis;
    // A tick: one line from the circle straight outwards.
    const std::vector<dt::Draw> d = dt::takeDraws();
    for (size_t i = 1; i < d.size(); ++i) {
      if (d[i].pen != 2 || d[i - 1].pen != 3) continue;
      // Either end may come first.
      const dt::Draw *inner = &d[i - 1], *outer = &d[i];
      if (std::hypot(inner->x - cx, inner->y - cy) > std::hypot(outer->x - cx, outer->y - cy)) std::swap(inner, outer);
      const double r1 = std::hypot(inner->x - cx, inner->y - cy), r2 = std::hypot(outer->x - cx, outer->y - cy);
      const double a1 = directionOf(inner->x, inner->y, cx, cy), a2 = directionOf(outer->x, outer->y, cx, cy);
      if (std::fabs(r1 - r) > 1.5 || r2 < r + 2 || apart(a1, a2) > 0.5) continue;
      const double len = r2 - r1;
      EXPECT_TRUE(std::fabs(len - major) < 1.5 || std::fabs(len - minor) < 1.5) << len;
      axis.ticks.push_back({a2, std::fabs(len - major) < std::fabs(len - minor)});
    }
    for (const at::Text& t : at::texts) {
      axis.texts.push_back(t.text);
      axis.labels.push_back({std::stod(t.text), directionOf(t.x + VELGLB.originX, t.y + VELGLB.originY, cx, cy)});
    }
    return axis;
  }

  // The direction in which POLAR draws the angle v.
  static double directionOfAngle(double v) {
    const double d = 90.0 * VELGLB.polarZeroMode + (VELGLB.polarDirectionMode == 1 ? 360 - v : v);
    return std::fmod(std::fmod(d, 360.0) + 360, 360.0);
  }

  // Every major tick has one label and every label its major tick, and
  // the label reads the angle of its tick.
  static void expectOneLabelAtEachMajorTick(const Axis& axis, const std::string& what) {
    std::vector<double> majors;
    for (const Tick& t : axis.ticks)
      if (t.major && std::none_of(majors.begin(), majors.end(), [&](double m) { return apart(m, t.direction) < 0.5; }))
        majors.push_back(t.direction);
    EXPECT_EQ(axis.labels.size(), majors.size()) << what;
    for (double m : majors) {
      int n = 0;
      for (const Label& l : axis.labels)
        if (apart(l.direction, m) < 5) {
          ++n;
          EXPECT_LT(apart(directionOfAngle(l.value), m), 0.5) << what << ": label " << l.value << " at the tick " << m;
        }
      EXPECT_EQ(n, 1) << what << ": labels at the tick in the direction " << m;
    }
  }

  static std::vector<double> sortedValues(const Axis& axis) {
    std::vector<double> v;
    for (const Label& l : axis.labels) v.push_back(l.value);
    std::sort(v.begin(), v.end());
    return v;
  }
  static std::vector<double> every(double from, double to, double step) {
    std::vector<double> v;
    for (double a = from; a <= to + 1e-9; a += step) v.push_back(a);
    return v;
  }
};

TEST_F(PolarAngleLabels, ALabelAtEveryMajorTick) {
  struct Case {
    real yor, ystep;
    std::vector<double> values;  // the labels drawn, ascending
  };
  const Case cases[] = {
      {0, 30, every(0, 330, 30)},                                  // no second label at 360
      {45, 30, every(15, 345, 30)},                                // ticks below the first label
      {90, 45, every(0, 315, 45)},                                 // 0 and 360: the one nearer 90
      {180, 45, every(0, 315, 45)},                                // as near: 0, not 360
      {360, -30, every(30, 360, 30)},                              // counting down from 360
      {0, -30, every(0, 330, 30)},                                 // a negative step from 0
      {20, 50, every(20, 320, 50)},                                // steps that do not divide 360
      {60, 50, every(10, 360, 50)},                                // ... the first below, 360 apart from 10
      {400, 30, every(10, 340, 30)},                               // a first label beyond 360
      {-45, 30, every(15, 345, 30)},                               // and below 0
      {-720, 90, every(0, 270, 90)},                               // far below, a step dividing 360
      {static_cast<real>(7.2), static_cast<real>(7.2), every(0, 352.8, 7.2)},  // 50 * 7.2 is 360 in decimals only
  };
  for (const Case& c : cases) {
    const std::string what = "POLAR(10, 0, 2, " + std::to_string(c.yor) + ", " + std::to_string(c.ystep) + ")";
    const Axis axis = draw(c.yor, c.ystep);
    expectOneLabelAtEachMajorTick(axis, what);
    const std::vector<double> values = sortedValues(axis);
    EXPECT_EQ(values.size(), c.values.size()) << what;
    for (size_t i = 0; i < values.size() && i < c.values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 0.06) << what;
    vel::ENDGRF();
  }
}

TEST_F(PolarAngleLabels, TickCountsAndOrientations) {
  struct Case {
    int ticks;
    const char *zero, *direction;
  };
  const Case cases[] = {{1, "RIGH", "ANTI"}, {3, "RIGH", "ANTI"}, {2, "TOP", "CLOC"}, {2, "BOTT", "ANTI"}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.ticks) + " " + c.zero + " " + c.direction;
    vel::TICKS(c.ticks, "Y");
    vel::POLMOD(c.zero, c.direction);
    const Axis axis = draw(45, 30);
    expectOneLabelAtEachMajorTick(axis, what);
    EXPECT_EQ(sortedValues(axis), every(15, 345, 30)) << what;
    vel::ENDGRF();
  }
  // Without ticks the labels stand at the same angles.
  vel::TICKS(0, "Y");
  vel::POLMOD("RIGH", "ANTI");
  const Axis axis = draw(45, 30);
  EXPECT_TRUE(axis.ticks.empty());
  EXPECT_EQ(sortedValues(axis), every(15, 345, 30));
  for (const Label& l : axis.labels) EXPECT_LT(apart(l.direction, l.value), 3) << l.value;
}

TEST_F(PolarAngleLabels, UserLabelsCountOnRoundTheCircle) {
  // MYLAB texts are numbered from the first label in the direction of the
  // step; the labels before it take the numbers after the last one.
  for (int i = 1; i <= 12; ++i) vel::MYLAB(std::string_view(std::to_string(i * 100)), i, "Y");
  vel::LABELS("MYLAB", "Y");
  const Axis axis = draw(45, 30);
  std::vector<std::string> expected;
  for (int i = 1; i <= 12; ++i) expected.push_back(std::to_string(i * 100));
  EXPECT_EQ(axis.texts, expected);
  // 100 at 45 degrees, ..., 1100 at 345, 1200 at 15.
  for (const Label& l : axis.labels) {
    const double angle = l.value == 1200 ? 15 : 45 + (l.value / 100 - 1) * 30;
    EXPECT_LT(apart(l.direction, angle), 3) << l.value;
  }
}

}  // namespace
