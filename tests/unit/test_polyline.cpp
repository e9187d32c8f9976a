#include "draw/polyline.h"

#include <cmath>
#include <limits>

#include "control/page.h"
#include "control/velglb.h"
#include "draw/line_style.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"

using dt::Draw;
using vel::real;
using vel::VELGLB;

namespace {
class Polyline : public dt::DrawTest {};
}  // namespace

TEST_F(Polyline, FullBufferStrokesAndRestartsFromItsLastPoint) {
  vel::QQMOVE(0, 500);
  for (int i = 1; i <= 150; ++i) vel::QQDRAW(static_cast<real>(i), 500);
  auto first = dt::takeDraws();
  ASSERT_EQ(first.size(), 100u);  // stroked once, at the 100th point
  EXPECT_EQ(dt::moveCount(first), 1);
  EXPECT_EQ(first.back().x, 99);
  EXPECT_EQ(VELGLB.polylineCount, 52);  // old point 100 and 51 more
  EXPECT_EQ(VELGLB.polylineX[0], 99);

  vel::QQSTRK();
  auto second = dt::takeDraws();
  ASSERT_EQ(second.size(), 52u);
  EXPECT_EQ(second.front().pen, 3);
  EXPECT_EQ(second.front().x, 99);
  EXPECT_EQ(second.back().x, 150);
  EXPECT_EQ(VELGLB.polylineCount, 0);

  // A draw on a buffer emptied by a stroke continues from the last point stroked.
  vel::QQDRAW(7, 8);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{150, 500, 3}, {7, 8, 2}});
}

TEST_F(Polyline, AChangeBetweenTwoSegmentsLosesNeither) {
  // Before anything was stroked, a draw on the empty buffer starts a polyline.
  vel::QQDRAW(7, 8);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{7, 8, 3}});

  vel::STRTQQ(0, 0);
  vel::CONNQQ(100, 0);
  vel::QQSTRK();  // what a colour, width or window change does
  vel::CONNQQ(100, 50);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 0, 3}, {100, 0, 2}, {100, 0, 3}, {100, 50, 2}});
}

TEST_F(Polyline, SolidStyledLinesAddTheOriginAndDrawOncePerCall) {
  VELGLB.originX = 10;
  VELGLB.originY = 20;
  vel::STRTQQ(0, 0);
  vel::CONNQQ(100, 0);
  vel::CONNQQ(100, 50);
  EXPECT_EQ(VELGLB.polylineCount, 3);
  EXPECT_TRUE(dt::draws().empty());  // nothing is stroked before it must be
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{10, 20, 3}, {110, 20, 2}, {110, 70, 2}});
  EXPECT_EQ(VELGLB.currentPointX, 110);
  EXPECT_EQ(VELGLB.currentPointY, 70);
}

TEST_F(Polyline, DashesOfAnExactMultipleEndWithABoundaryAndAZeroLengthPiece) {
  vel::LINTYP(2);  // 10 drawn, 10 gap
  vel::STRTQQ(0, 100);
  vel::CONNQQ(20, 100);
  EXPECT_EQ(VELGLB.dashIndex, 1);
  EXPECT_EQ(VELGLB.dashPenUp, 0);
  EXPECT_EQ(VELGLB.dashRemaining, 10);  // the next segment starts with a full dash
  vel::CONNQQ(40, 100);
  vel::CONNQQ(45, 100);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 100, 3},
                                 {10, 100, 2},
                                 {20, 100, 3},
                                 {20, 100, 2},
                                 {30, 100, 2},
                                 {40, 100, 3},
                                 {40, 100, 2},
                                 {45, 100, 2}});
  EXPECT_EQ(VELGLB.dashRemaining, 5);

  // The pattern goes on across STRTQQ; INITYP restarts it.
  vel::STRTQQ(0, 200);
  vel::CONNQQ(10, 200);
  EXPECT_EQ(VELGLB.dashPenUp, 1);
  vel::INITYP();
  EXPECT_EQ(VELGLB.dashPenUp, 0);
  EXPECT_EQ(VELGLB.dashRemaining, 10);
}

TEST_F(Polyline, ParallelOffsetMovesToTheFirstShiftedStartThenJoinsWithDraws) {
  VELGLB.parallelOffset = 1;
  vel::STRTQQ(10, 10);
  EXPECT_EQ(VELGLB.polylineCount, 0);  // the move waits for the direction
  vel::CONNQQ(110, 10);                // to the right: shifted up the page
  vel::CONNQQ(110, 110);               // downwards: shifted to the right
  vel::STRTQQ(110, 200);
  vel::CONNQQ(10, 200);  // to the left: shifted down the page
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(),
               {{10, 9, 3}, {110, 9, 2}, {111, 10, 2}, {111, 110, 2}, {110, 201, 3}, {10, 201, 2}});
  EXPECT_EQ(VELGLB.currentPointX, 10);  // the current point is never shifted
  EXPECT_EQ(VELGLB.currentPointY, 200);
}

TEST_F(Polyline, ThickLinesAreBundlesOfOffsetStrokes) {
  VELGLB.curveThickness = 4;
  vel::THKLIN(100, 500, 300, 500);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{100, 500, 3},
                                 {300, 500, 2},
                                 {100, 499, 3},
                                 {300, 499, 2},
                                 {100, 501, 3},
                                 {300, 501, 2},
                                 {100, 498, 3},
                                 {300, 498, 2}});
  EXPECT_EQ(VELGLB.parallelOffset, 0);
}

TEST_F(Polyline, LineChecksTheLevelAndMirrorsForTheBottomOrigin) {
  VELGLB.level = 0;
  vel::LINE(0, 0, 100, 0);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in LINE!   (   0)"});
  EXPECT_EQ(VELGLB.polylineCount, 0);

  VELGLB.level = 1;
  vel::PAGORG("BOTT");
  VELGLB.originY = 5;
  vel::LINE(0, 10, 100, 20);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 2094, 3}, {100, 2084, 2}});
}

TEST_F(Polyline, PointsArePlacedOnTheThreeDimensionalPlane) {
  VELGLB.axisPositionX = 100;
  VELGLB.axisPositionY = 600;  // lower-left corner of the frame
  VELGLB.axisLengthX = 501;
  VELGLB.axisLengthY = 401;
  VELGLB.originX = 7;
  VELGLB.originY = 3;
  const real origin[3] = {3, 4, 5};
  for (int k = 0; k < 3; ++k) VELGLB.planeOrigin[k] = origin[k];
  VELGLB.planeEdges[0][0] = 10;  // frame x runs along the plane's x
  VELGLB.planeEdges[1][1] = 20;  // frame y along the plane's y
  // x' = x, y' = y, w' = z: a central projection from the origin onto z = 1.
  VELGLB.viewMatrix[0][0] = 1;
  VELGLB.viewMatrix[1][1] = 1;
  VELGLB.viewMatrix[2][2] = 1;
  VELGLB.viewMatrix[3][2] = 1;
  VELGLB.projectionRadius = 50;
  VELGLB.projectionCentreX = 1000;
  VELGLB.projectionCentreY = 900;
  VELGLB.planeOn = 1;

  vel::QQMOVE(107, 603);  // lower-left corner of the frame, origin included
  vel::QQDRAW(607, 203);  // upper-right corner
  vel::QQDRAW(357, 403);  // middle
  // Each lands where the plane point (x, y, 5) is projected.
  EXPECT_NEAR(VELGLB.polylineX[0], 7 + 1000 + 50 * 3.0 / 5, 1e-3);
  EXPECT_NEAR(VELGLB.polylineY[0], 3 + 900 - 50 * 4.0 / 5, 1e-3);
  EXPECT_NEAR(VELGLB.polylineX[1], 7 + 1000 + 50 * 13.0 / 5, 1e-3);
  EXPECT_NEAR(VELGLB.polylineY[1], 3 + 900 - 50 * 24.0 / 5, 1e-3);
  EXPECT_NEAR(VELGLB.polylineX[2], 7 + 1000 + 50 * 8.0 / 5, 1e-3);
  EXPECT_NEAR(VELGLB.polylineY[2], 3 + 900 - 50 * 14.0 / 5, 1e-3);
}

TEST_F(Polyline, ADashedLineFarOffThePageFinishesWithItsPatternNearTheEnd) {
  vel::LINTYP(2);
  vel::STRTQQ(-1.0e9f, 100);
  vel::CONNQQ(95, 100);
  vel::QQSTRK();
  auto d = dt::takeDraws();
  ASSERT_GE(d.size(), 4u);
  EXPECT_EQ(d.back().x, 95);
  int drawn = 0;
  for (const auto& e : d) {
    EXPECT_GE(e.x, 0);
    drawn += e.pen == 2 ? 1 : 0;
  }
  EXPECT_GE(drawn, 4);
  if constexpr (sizeof(real) == 8) {
    // Whole cycles of 20 from the start: dashes from 0 to 10, 20 to 30, ...
    EXPECT_DRAWS(std::vector<Draw>(d.begin(), d.begin() + 4), {{0, 100, 3}, {10, 100, 2}, {20, 100, 3}, {30, 100, 2}});
    EXPECT_DRAWS(std::vector<Draw>(d.end() - 3, d.end()), {{80, 100, 3}, {90, 100, 2}, {95, 100, 3}});
  }
}

namespace {

struct CutCase {
  const char* name;
  int width;        // LINWID in plot units (software outlines above 1)
  int cap, join;    // LNCAP and LNJOIN modes
  real miterLimit;
  std::vector<int> dashes;  // MYLINE entries
  real rotation;    // TRFROT about the page centre, degrees (0: none)
  real offset;      // parallel offset
  std::vector<std::pair<real, real>> points;  // STRTQQ at the first, CONNQQ to the others
};

std::vector<Draw> drawCase(const CutCase& c, bool whole) {
  dt::atLevel(1);
  vel::testing::dashWholeSegments(whole);
  VELGLB.lineWidth = c.width;
  VELGLB.lineCapMode = c.cap;
  VELGLB.lineJoinMode = c.join;
  VELGLB.miterLimit = c.miterLimit;
  std::vector<int> d = c.dashes;
  vel::MYLINE(d.data(), static_cast<int>(d.size()));
  if (c.rotation != 0) vel::TRFROT(c.rotation, 1485, 1050);
  VELGLB.parallelOffset = c.offset;
  vel::STRTQQ(c.points[0].first, c.points[0].second);
  for (size_t i = 1; i < c.points.size(); ++i) vel::CONNQQ(c.points[i].first, c.points[i].second);
  vel::QQSTRK();
  vel::testing::dashWholeSegments(false);
  VELGLB.parallelOffset = 0;
  return dt::takeDraws();
}

}  // namespace

TEST_F(Polyline, SegmentsCutToTheirVisiblePartDrawWhatTheWholeSegmentsDraw) {
  // Each case is drawn twice: dashed from end to end, and cut to what can
  // be seen; whatever reaches the device must be the same.
  const CutCase cases[] = {
      {"thin, far end", 1, 2, 2, 2, {10, 10}, 0, 0, {{500, 1000}, {2.0e5f, 1000}, {600, 1100}}},
      {"thin, far start", 1, 2, 2, 2, {10, 7}, 0, 0, {{-3.0e5f, 999}, {2000, 1001}}},
      {"wide, through the page", 60, 2, 2, 2, {30, 15, 10, 15}, 0, 0, {{-50000, -30000}, {80000, 50000}}},
      {"wide round caps", 200, 1, 1, 2, {40, 30}, 0, 0, {{1500, 1000}, {1500, -90000}, {1600, 90000}}},
      {"sharp vertex just out of sight", 40, 0, 0, 1.0e6f, {100000, 1}, 0, 0, {{500, 1000}, {3100, 1000}, {500, 1050}}},
      {"vertex far out in a gap", 40, 0, 0, 1.0e6f, {20, 2900}, 0, 0, {{500, 1000}, {90000, 1000}, {500, 1050}}},
      {"rotated", 40, 2, 2, 2, {25, 25}, 30, 0, {{100, 100}, {60000, 40000}}},
      {"shifted", 1, 2, 2, 2, {10, 10}, 0, 3, {{-40000, 500}, {1000, 500}, {1000, 70000}}},
      {"wholly unseen", 80, 2, 0, 4, {10, 10}, 0, 0, {{-90000, -5000}, {-80000, -6000}, {100, 100}}},
      {"long and unseen", 1, 2, 2, 2, {3, 4}, 0, 0, {{-4.0e6f, -3.0e6f}, {-1.0e6f, -5.0e6f}, {-2000, 300}, {900, 300}}},
  };
  for (const CutCase& c : cases) {
    const std::vector<Draw> whole = drawCase(c, true);
    const std::vector<Draw> cut = drawCase(c, false);
    EXPECT_FALSE(whole.empty()) << c.name;
    if constexpr (sizeof(real) == 8) {
      EXPECT_TRUE(dt::sameDraws(cut, whole, 1e-6)) << c.name << ": " << cut.size() << " draws, whole " << whole.size();
    } else {
      // Dashed from far away in single precision, the whole segment drifts
      // by units; the cut one starts afresh where it becomes visible.
      EXPECT_NEAR(static_cast<double>(cut.size()), static_cast<double>(whole.size()), 10 + whole.size() / 50.0)
          << c.name;
    }
  }
}

TEST_F(Polyline, PointsThatAreNotNumbersDrawNothing) {
  // They once reached the devices, whose conversions made them 0: lines to
  // the corner of the page. Wide lines of them were outlined at full cost.
  const real nan = std::numeric_limits<real>::quiet_NaN();
  for (int width : {1, 300}) {
    VELGLB.lineWidth = width;
    vel::QQMOVE(100, 100);
    vel::QQDRAW(nan, 200);
    vel::QQDRAW(300, nan);
    vel::QQSTRK();
    const auto d = dt::takeDraws();
    ASSERT_FALSE(d.empty());  // the move to the first point, the outline of its cap
    for (const auto& e : d) EXPECT_LE(std::hypot(e.x - 100, e.y - 100), width) << dt::show(d);
    for (int i = 0; i < 500; ++i) vel::QQDRAW(nan, nan);
    vel::QQSTRK();
    EXPECT_TRUE(dt::takeDraws().empty()) << width;
  }
}
