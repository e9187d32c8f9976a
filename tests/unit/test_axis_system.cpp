// The shared pieces of axis systems: scaling checks, clipping values and the
// SETGRF side modes.
#include <string>
#include <vector>

#include "axes/axis_system.h"
#include "axes/axis_system_settings.h"
#include "axes_support.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

class AxisSystem : public ::testing::Test {
 protected:
  void SetUp() override { at::atLevel1(); }
  // The numbers of the warnings ERRAXS writes, and its error flag.
  std::pair<std::vector<int>, int> errors(real a, real e, real o, real s, int n = 2, int nx = 1, int ny = 1) {
    int ierr = -1;
    vel::ERRAXS(a, e, o, s, n, nx, ny, ierr);
    std::vector<int> numbers;
    for (const std::string& l : vt::takeLines()) numbers.push_back(std::stoi(l.substr(13, 4)));
    return {numbers, ierr};
  }
};

TEST_F(AxisSystem, ScalingChecks) {
  using R = std::pair<std::vector<int>, int>;
  EXPECT_EQ(errors(0, 10, 0, 2), R({}, 0));
  EXPECT_EQ(errors(0, 10, 3, 2), R({}, 0));
  EXPECT_EQ(errors(0, 10, 11, 2), R({12}, 0));
  EXPECT_EQ(errors(0, 10, 0, -2), R({50}, 0));
  EXPECT_EQ(errors(5, 5, 5, 1), R({10, 50}, 1));
  EXPECT_EQ(errors(10, 0, 10, -2), R({}, 0));
  EXPECT_EQ(errors(10, 0, -1, 2), R({12, 50}, 0));
  EXPECT_EQ(errors(0, 1, 0, 0, 1), R({9, 11}, 1));
  EXPECT_EQ(errors(0, 1, 0, 1, 2, -5, -2147483647), R({4, 5}, 0));
  EXPECT_EQ(errors(0, std::nanf(""), 0, 1), R({10, 50}, 1));  // an end that is not a number is refused
}

TEST_F(AxisSystem, ClippingValues) {
  VELGLB.originX = 10;
  VELGLB.originY = -20;
  vel::SETCLP();  // default grace -1 on a file device: one unit inside
  EXPECT_EQ(VELGLB.axisClipXMin, 505);
  EXPECT_EQ(VELGLB.axisClipYMin, 1799 - 20 - 1399 + 1);
  EXPECT_EQ(VELGLB.axisClipXMax, 504 + 1979 - 1);
  EXPECT_EQ(VELGLB.axisClipYMax, 1779 - 1);
  EXPECT_EQ(VELGLB.axisTopY, 400);
  EXPECT_EQ(VELGLB.axisRightX, 2473);
  EXPECT_FLOAT_EQ(VELGLB.clipCentreX, 504 + 990);
  EXPECT_FLOAT_EQ(VELGLB.clipRadius, 699);
  // A window of 0.3 pixels per plot unit: 4 units inside.
  VELGLB.deviceCode = 72;
  VELGLB.deviceScale = 0.3f;
  vel::SETCLP();
  EXPECT_EQ(VELGLB.axisClipXMin, 508);
  // A big grace stays on the page; a device scale of nearly 0 does not overflow.
  VELGLB.graceMargin = 5000;
  vel::SETCLP();
  EXPECT_EQ(VELGLB.axisClipXMin, 0);
  EXPECT_EQ(VELGLB.axisClipXMax, 2969);
  VELGLB.graceMargin = -1;
  VELGLB.deviceScale = 1e-30f;
  vel::SETCLP();
  EXPECT_GT(VELGLB.axisClipXMin, VELGLB.axisClipXMax);
}

TEST_F(AxisSystem, SideModesAreAppliedAndUndone) {
  vel::SETGRF("NAME", "NONE", "LINE", "TICK");
  vel::setField(VELGLB.axisNames[1], "Y axis");
  struct Case {
    int side;
    int labelType, tickCount, lineSwitch;
    bool name;
  };
  const Case cases[] = {{1, 1, 2, 1, false}, {4, 0, 0, 0, false}, {3, 0, 0, 1, false}, {2, 0, 2, 1, false}};
  for (const Case& c : cases) {
    const int axis = c.side == 1 || c.side == 3 ? 0 : 1;
    vel::SGRAFP(c.side, 0);
    EXPECT_EQ(VELGLB.labelTypes[axis], c.labelType) << c.side;
    EXPECT_EQ(VELGLB.tickCounts[axis], c.tickCount) << c.side;
    EXPECT_EQ(VELGLB.axisLineSwitches[axis], c.lineSwitch) << c.side;
    EXPECT_EQ(vel::fieldTrimmed(VELGLB.axisNames[1]).empty(), axis == 1) << c.side;
    vel::SGRAFP(c.side, 1);
    EXPECT_EQ(VELGLB.labelTypes[axis] * 100 + VELGLB.tickCounts[axis] * 10 + VELGLB.axisLineSwitches[axis], 121);
    EXPECT_EQ(vel::fieldTrimmed(VELGLB.axisNames[1]), "Y axis");
  }
}

}  // namespace
