// Wide lines on a raster, drawn through the stroker: every pixel whose centre
// lies well inside the line is set, at every angle and on curves, and none
// lies far outside it.
#include <cmath>
#include <functional>
#include <string>

#include "control/velglb.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "raster/raster_fields.h"
#include "raster/raster_services.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

constexpr int kSide = 161;  // pixels of the square raster, one plot unit each

class LineBody : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    int table[256];
    for (int i = 0; i < 256; ++i) table[i] = i * 0x010101;
    vel::QQVVLT(3, table);
    int w = kSide, h = kSide, result = -1;
    vel::QQVINI(0, 0, w, h, 1, 0, 0, result);
    ASSERT_EQ(result, 0);
    vel::QQVCLR(7);
    VELGLB.deviceCode = 601;  // TIFF: the virtual raster
    VELGLB.deviceScale = 1;
    VELGLB.unitFactor = 1;
    VELGLB.pageExtentX = VELGLB.pageExtentY = kSide - 1;
    VELGLB.clipXMin = VELGLB.clipYMin = 0;
    VELGLB.clipXMax = VELGLB.clipYMax = kSide - 1;
    VELGLB.lineCapMode = 0;  // CUT: no pixel beyond the ends
  }
  void TearDown() override {
    vel::QQVFIN();
    dt::DrawTest::TearDown();
  }

  // Draws the polyline with the width and checks each pixel by the distance
  // of its centre from the centre line: clear beyond half the width plus a
  // pixel and a half, and set within half the width
  // less half a pixel where the nearest point of the centre line lies inside
  // a segment (round the ends and the outer side of a corner the caps and
  // joins decide).
  void check(const std::vector<std::pair<double, double>>& p, int width, const std::string& what) {
    vel::QQVERS();
    VELGLB.lineWidth = width;
    vel::QQMOVE(static_cast<real>(p[0].first), static_cast<real>(p[0].second));
    for (size_t i = 1; i < p.size(); ++i) vel::QQDRAW(static_cast<real>(p[i].first), static_cast<real>(p[i].second));
    vel::QQSTRK();
    const double hw = width / 2.0;
    int holes = 0, stray = 0;
    std::string first;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        double d = HUGE_VAL;
        bool foot = false;
        for (size_t i = 1; i < p.size(); ++i) {
          const double ax = p[i - 1].first, ay = p[i - 1].second, vx = p[i].first - ax, vy = p[i].second - ay;
          const double t = ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy);
          const double u = t < 0 ? 0 : (t > 1 ? 1 : t), e = std::hypot(x - ax - u * vx, y - ay - u * vy);
          if (e < d) d = e, foot = t > 0 && t < 1;
        }
        int value = 0;
        vel::QQVRPX(x, y, value, 0);
        if (foot && d <= hw - 0.5 && value == 0) {
          if (holes++ == 0) first = " first at " + std::to_string(x) + ", " + std::to_string(y);
        }
        if (d > hw + 1.5 && value != 0) ++stray;
      }
    EXPECT_EQ(holes, 0) << what << first;
    EXPECT_EQ(stray, 0) << what;
  }
};

}  // namespace

TEST_F(LineBody, StraightLinesAtEveryAngleAreSolid) {
  for (int width : {4, 9, 24}) {
    for (int degrees = 0; degrees < 180; degrees += 3) {
      const double a = degrees * 3.14159265358979 / 180, c = 80;
      const double dx = 55 * std::cos(a), dy = 55 * std::sin(a);
      check({{c - dx, c - dy}, {c + dx, c + dy}}, width, "width " + std::to_string(width) + " at " +
                                                             std::to_string(degrees) + " degrees");
    }
  }
}

TEST_F(LineBody, CurvesAndCornersAreSolid) {
  for (int width : {4, 9, 24}) {
    for (int join : {0, 1, 2}) {
      VELGLB.lineJoinMode = join;
      // A circle of 300 points (pieces of the polyline buffer joined), and a
      // zigzag with sharp corners.
      std::vector<std::pair<double, double>> circle, zigzag;
      for (int i = 0; i <= 300; ++i) {
        const double a = 2 * 3.14159265358979 * i / 300;
        circle.push_back({80 + 50 * std::cos(a), 80 + 50 * std::sin(a)});
      }
      for (int i = 0; i < 6; ++i) zigzag.push_back({25 + 22 * i, i % 2 == 0 ? 40.0 : 120.0});
      const std::string what = "width " + std::to_string(width) + ", join " + std::to_string(join);
      check(circle, width, "circle, " + what);
      check(zigzag, width, "zigzag, " + what);
    }
  }
}
