// The settings of the end of a window plot: keywords, the level check that
// warns and stores all the same, and the reset by RESALL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/defaults.h"
#include "control/level.h"
#include "control/velglb.h"
#include "raster/window_settings.h"
#include "support.h"

namespace {

using Lines = std::vector<std::string>;
using vel::VELGLB;

TEST(WindowSettings, KeywordsAndValues) {
  vel::JQQLEV(0, 0, "TEST");  // the level-0 defaults, then a plot's level
  // At level 1 the setters below store without warning; the level-0 test further down expects the
  // level warning instead.
  VELGLB.level = 1;
  struct Case {
    const char* keyword;
    int mode;
  };
  // Keywords match regardless of case, as "noer", "None" and "escape" show.
  const Case modes[] = {{"FULL", 0}, {"noer", 1}, {"None", 2}, {"NOHOLD", 3}, {"DELAY", 4}, {"NOMB", 5}};
  for (const auto& c : modes) {
    vel::WINMOD(c.keyword);
    EXPECT_EQ(VELGLB.windowFinishMode, c.mode) << c.keyword;
  }
  const Case keys[] = {{"NONE", 0}, {"RETURN", 1}, {"escape", 2}};
  for (const auto& c : keys) {
    vel::WINKEY(c.keyword);
    EXPECT_EQ(VELGLB.windowKeyMode, c.mode) << c.keyword;
  }
  vel::WINOPT(-3, "DELA");  // no range check
  EXPECT_EQ(VELGLB.windowDelay, -3);
  EXPECT_TRUE(vt::out().empty());

  // Unknown keywords warn and keep the earlier values: finish mode stays 5 from "NOMB", key mode 2
  // from "escape", delay -3.
  vel::WINMOD("WAIT");
  vel::WINKEY("SPACE");
  vel::WINOPT(7, "TIME");
  EXPECT_EQ(VELGLB.windowFinishMode, 5);
  EXPECT_EQ(VELGLB.windowKeyMode, 2);
  EXPECT_EQ(VELGLB.windowDelay, -3);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in WINMOD!   (WAIT)",
                                    " <<<< Warning   2: Incorrect parameter in WINKEY!   (SPACE)",
                                    " <<<< Warning   2: Incorrect parameter in WINOPT!   (TIME)"}));

  // RESALL brings back finish mode 0, key mode 0 and delay 10, whatever was set before.
  vel::RESALL();
  EXPECT_EQ(VELGLB.windowFinishMode, 0);
  EXPECT_EQ(VELGLB.windowKeyMode, 0);
  EXPECT_EQ(VELGLB.windowDelay, 10);
}

// Needs the level to be 0 when it runs. Both calls give warning 3 and still store: "NONE" gives
// finish mode 2, and the delay becomes 3.
TEST(WindowSettings, AtLevelZeroWarnAndStore) {
  vel::WINMOD("NONE");
  vel::WINOPT(3, "DELA");
  EXPECT_EQ(VELGLB.windowFinishMode, 2);
  EXPECT_EQ(VELGLB.windowDelay, 3);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   3: Incorrect level in WINMOD!   (   0)",
                                    " <<<< Warning   3: Incorrect level in WINOPT!   (   0)"}));
}

}  // namespace
