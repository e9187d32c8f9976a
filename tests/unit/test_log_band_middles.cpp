// The colour of a band between two contour levels with SHDMOD MIDD COLOR:
// on a logarithmic Z axis the middle of the band is the mean of the two
// levels' exponents, where the colour bar shows it; a level without a
// logarithm does not count; on a linear axis the middle is the mean of the
// two values.
#include <cmath>
#include <limits>
#include <vector>

#include "contour/level_bands.h"
#include "control/level.h"
#include "control/velglb.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

class LogBandMiddles : public ::testing::Test {
 protected:
  void SetUp() override {
    vel::JQQLEV(0, 0, "TEST");
    VELGLB.level = 1;
    VELGLB.colourRangeFirst = 1;
    VELGLB.colourRangeLast = 254;
    VELGLB.belowRangeColour = 0;
    VELGLB.aboveRangeColour = 255;
    VELGLB.axisLengthZ = 1001;
    VELGLB.zScaleRangeOn = 0;
    VELGLB.contourColourCount = 0;
    VELGLB.outerBandFillMode = 0;
    VELGLB.bandColourMode = 1;
  }
  void TearDown() override {
    VELGLB.bandColourMode = 0;
    VELGLB.scalingModes[2] = 0;
  }
};

// The colour that a range of 254 colours from lo to hi gives t.
int colourAt(double t, double lo, double hi) { return static_cast<int>(1 + (t - lo) * 254 / (hi - lo)); }

}  // namespace

TEST_F(LogBandMiddles, MiddleOfEachBand) {
  const real r = static_cast<real>(std::sqrt(10.0));
  // Sorted: -1, 0, 1, r, 10, 10r, 100; the colour range is 10^0..10^2.
  const real levels[] = {10, 0, 100, 1, -1, r, 10 * r};
  vel::SortedLevels sorted;
  vel::sortLevels(levels, 7, sorted);

  VELGLB.scalingModes[2] = 1;
  vel::setLevelColourRange(sorted);
  struct Case {
    int band;
    int colour;
  };
  const Case logCases[] = {
      {3, colourAt(0.25, 0, 2)},  // 1..r: 10^0.25 (the mean of the values lies at 10^0.318)
      {4, colourAt(0.75, 0, 2)},  // r..10
      {6, colourAt(1.75, 0, 2)},  // 10r..100
      {2, 1},                     // 0..1: 0 has no logarithm, 1 stands for the band
      {1, 0},                     // -1..0: neither has, below the range as before
      {7, 254},                   // above the last level: its colour
  };
  for (const Case& c : logCases) EXPECT_EQ(vel::QQCNT4(sorted, c.band), c.colour) << "log, band " << c.band;

  // A linear axis keeps the mean of the values.
  VELGLB.scalingModes[2] = 0;
  vel::setLevelColourRange(sorted);
  const Case linearCases[] = {
      {3, colourAt((1 + r) / 2, -1, 100)},
      {6, colourAt((10 * r + 100) / 2, -1, 100)},
      {1, colourAt(-0.5, -1, 100)},
  };
  for (const Case& c : linearCases) EXPECT_EQ(vel::QQCNT4(sorted, c.band), c.colour) << "linear, band " << c.band;
}

TEST_F(LogBandMiddles, FarLevels) {
  // The middle of levels near the ends of the real range neither overflows
  // nor underflows.
  VELGLB.scalingModes[2] = 1;
  const real big = std::numeric_limits<real>::max(), small = std::numeric_limits<real>::min();
  const real levels[] = {small, big / 4, big};
  vel::SortedLevels sorted;
  vel::sortLevels(levels, 3, sorted);
  vel::setLevelColourRange(sorted);
  const double lo = std::log10(static_cast<double>(small)), hi = std::log10(static_cast<double>(big));
  const double middle = (std::log10(static_cast<double>(big / 4)) + hi) / 2;
  EXPECT_EQ(vel::QQCNT4(sorted, 2), colourAt(middle, lo, hi));
  EXPECT_EQ(vel::QQCNT4(sorted, 1), colourAt((lo + std::log10(static_cast<double>(big / 4))) / 2, lo, hi));
}
