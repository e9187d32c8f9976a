/*
 * Checks how SHDPAT takes a pattern number apart into angle, type, density and cross parts, and
 * the hatch distance and line groups it derives for the device. It also checks how MYPAT builds a
 * pattern number from parts, and the 30-entry cycle that PATCYC fills. openPlot puts each test at
 * level 1 on a given device code. Results are read back from VELGLB fields, with parts()
 * collecting the four pattern parts for comparison.
 */
#include "draw/pattern.h"

#include <string>
#include <vector>

#include "control/level.h"
#include "control/velglb.h"
#include "support.h"

using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

void openPlot(int device) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.level = 1;
  VELGLB.deviceCode = device;
}

struct Parts { int angle, type, density, cross; };

Parts parts() { return {VELGLB.patternAngle, VELGLB.patternType, VELGLB.patternDensity, VELGLB.patternCrossOn}; }

bool operator==(const Parts& a, const Parts& b) {
  return a.angle == b.angle && a.type == b.type && a.density == b.density && a.cross == b.cross;
}

}  // namespace

TEST(Pattern, CodesAreTakenApart) {
  openPlot(201);
  struct Case { int n; Parts p; float distance; };
  // Numbers up to 17 select built-in patterns. 100 and larger read as angle × 1000 + type × 100 +
  // density × 10 + a last digit: 45153 gives angle 45, type 1, density 5, and 179999 gives 179, 9,
  // 9.
  const Case cases[] = {
      {1, {45, 1, 5, 0}, 27},   {2, {150, 4, 5, 0}, 1},  {5, {45, 1, 5, 1}, 27}, {11, {45, 3, 1, 0}, 15},
      {14, {0, 4, 5, 1}, 1},    {16, {0, 1, 0, 0}, 2},   {17, {0, 5, 5, 0}, 27}, {100, {0, 1, 0, 0}, 2},
      {45153, {45, 1, 5, 1}, 27}, {45152, {45, 1, 5, 0}, 27}, {179999, {179, 9, 9, 1}, 47},
  };
  for (const auto& c : cases) {
    vel::SHDPAT(c.n);
    int n = -1;
    vel::GETPAT(n);
    EXPECT_EQ(n, c.n);
    EXPECT_TRUE(parts() == c.p) << c.n;
    EXPECT_FLOAT_EQ(VELGLB.hatchDistance, c.distance) << c.n;
  }
  EXPECT_TRUE(vt::out().empty());

  // A negative number is rejected with a warning, and the last valid pattern, 179999, stays
  // selected.
  vel::SHDPAT(-1);
  EXPECT_EQ(VELGLB.currentPattern, 179999);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in SHDPAT!   (  -1)"});
}

TEST(Pattern, GroupsOfLines) {
  openPlot(201);
  // Patterns 6 and 12 set line groups (2 lines with gap 2, and 8 lines with gap 40), which
  // patterns of single lines do not reset.
  vel::SHDPAT(6);  // pairs, density 1
  EXPECT_EQ(VELGLB.hatchGroupLines, 2);
  EXPECT_EQ(VELGLB.hatchGroupGap, 2);
  vel::SHDPAT(12);  // bands of 8, density 7
  EXPECT_EQ(VELGLB.hatchGroupLines, 8);
  EXPECT_EQ(VELGLB.hatchGroupGap, 40);
  vel::SHDPAT(1);  // single lines leave the group settings as they were
  EXPECT_EQ(VELGLB.hatchGroupLines, 8);
  EXPECT_EQ(VELGLB.hatchGroupGap, 40);
}

TEST(Pattern, DistanceInPlotUnits) {
  openPlot(221);
  // On device 221 the distances are in that device's plot units: 0.4 for patterns 0 and 16, 2 for
  // MYPAT(0, 0, 0, 0) and 20 for the pairs of pattern 6.
  vel::SHDPAT(0);
  EXPECT_FLOAT_EQ(VELGLB.hatchDistance, 0.4f);
  vel::SHDPAT(16);
  EXPECT_FLOAT_EQ(VELGLB.hatchDistance, 0.4f);
  vel::MYPAT(0, 0, 0, 0);
  EXPECT_FLOAT_EQ(VELGLB.hatchDistance, 2);
  vel::SHDPAT(6);  // pairs keep their own distance
  EXPECT_FLOAT_EQ(VELGLB.hatchDistance, 20);

  VELGLB.deviceCode = 201;
  VELGLB.unitFactor = static_cast<vel::real>(2.54);
  vel::SHDPAT(1);
  // The device-201 distance of 27 is divided by the unit factor when that factor is 2.54.
  EXPECT_FLOAT_EQ(VELGLB.hatchDistance, 27 / 2.54f);
}

TEST(Pattern, OwnPatterns) {
  openPlot(201);
  // MYPAT composes 30 × 1000 + 2 × 100 + 3 × 10 + 1 = 30231 and sets the group gap to 4.
  vel::MYPAT(30, 2, 3, 1);
  EXPECT_EQ(VELGLB.currentPattern, 30231);
  EXPECT_TRUE(parts() == (Parts{30, 2, 3, 1}));
  EXPECT_EQ(VELGLB.hatchGroupGap, 4);

  vel::MYPAT(180, 1, 0, 0);
  // Each out-of-range argument gets its own warning with its value, and the pattern stays 30231.
  // This holds for an angle of 180 or -1, a cross of 2, a type of 9 and a density of 10.
  vel::MYPAT(-1, 9, 10, 2);
  EXPECT_EQ(VELGLB.currentPattern, 30231);
  EXPECT_TRUE(parts() == (Parts{30, 2, 3, 1}));
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in MYPAT!   ( 180)",
                                    " <<<< Warning   2: Incorrect parameter in MYPAT!   (  -1)",
                                    " <<<< Warning   2: Incorrect parameter in MYPAT!   (   2)",
                                    " <<<< Warning   2: Incorrect parameter in MYPAT!   (   9)",
                                    " <<<< Warning   2: Incorrect parameter in MYPAT!   (  10)"}));

  // Selections work without a plot, after the level warning.
  VELGLB.level = 0;
  // At level 0 MYPAT warns about the level but still selects 0 × 1000 + 1 × 100 = 100.
  vel::MYPAT(0, 1, 0, 0);
  EXPECT_EQ(VELGLB.currentPattern, 100);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   3: Incorrect level in MYPAT!   (   0)"});
}

TEST(Pattern, Cycle) {
  openPlot(201);
  vel::MYPAT(10, 1, 1, 1);
  // The reset cycle runs through the patterns 0 to 17, then starts again at 0 for the remaining
  // twelve entries.
  vel::resetPatternDefaults();
  EXPECT_EQ(VELGLB.currentPattern, 0);
  EXPECT_EQ(VELGLB.patternType, 0);
  const int expected[30] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EXPECT_EQ(std::vector<int>(VELGLB.patternCycle, VELGLB.patternCycle + 30), std::vector<int>(expected, expected + 30));

  // The entry index must lie in 1..30 and the pattern in 0..180000. 180001 is too wide for the
  // warning's four-column field and shows as "****".
  vel::PATCYC(31, 5);
  vel::PATCYC(1, 180001);
  vel::PATCYC(0, -1);
  EXPECT_EQ(VELGLB.patternCycle[0], 0);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in PATCYC!   (  31)",
                                    " <<<< Warning   2: Incorrect parameter in PATCYC!   (****)",
                                    " <<<< Warning   2: Incorrect parameter in PATCYC!   (   0)",
                                    " <<<< Warning   2: Incorrect parameter in PATCYC!   (  -1)"}));
  // Both upper bounds themselves are accepted: entry 30, pattern 180000.
  vel::PATCYC(30, 180000);
  EXPECT_EQ(VELGLB.patternCycle[29], 180000);
}
