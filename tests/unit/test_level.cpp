/*
 * Checks the level and parameter checks of the control layer, all of which act on the shared
 * global VELGLB. JQQLEV installs the level-0 defaults on its first call and records the routine
 * name that later warnings from JQQIND, JQQVAL, JQQDAT and lookupKeyword print. Each warning goes
 * to the output that vt::takeLines drains. The first test expects the warning unit to be zero, so
 * it relies on no earlier JQQLEV call in the process.
 */
#include "control/fortran_io.h"
#include "control/level.h"

#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "support.h"

using vel::VELGLB;

TEST(Level, FirstCheckInstallsLevel0Defaults) {
  EXPECT_EQ(VELGLB.warningUnit, 0);  // zero bytes before the first check
  vel::JQQLEV(0, 0, "METAFL");
  int level = -1;
  vel::GETLEV(level);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(VELGLB.warningUnit, 6);
  EXPECT_EQ(vel::fieldView(VELGLB.pageName), "DA4L");
  EXPECT_EQ(VELGLB.pageWidth, 2969);
  EXPECT_EQ(VELGLB.pageHeight, 2099);
  EXPECT_EQ(VELGLB.screenMode, 4);
  EXPECT_EQ(VELGLB.pdfOptionBits, 1);
  EXPECT_EQ(VELGLB.tiffResolution, 100);
  EXPECT_EQ(VELGLB.x11StoreMode, 2);
  EXPECT_FLOAT_EQ(VELGLB.pi, 3.1415927f);
  EXPECT_NEAR(VELGLB.degreesToRadians, 0.01745329277777778, 1e-9);
  // A later check does not install them again.
  VELGLB.pageWidth = 100;
  vel::JQQLEV(0, 3, "X");
  EXPECT_EQ(VELGLB.pageWidth, 100);
}

TEST(Level, WrongLevelWarnsWithTheRoutineName) {
  // Level 0 lies outside 1..3, so JQQLEV returns 1 and prints the current level in the
  // parentheses.
  EXPECT_EQ(vel::JQQLEV(1, 3, "LINE"), 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in LINE!   (   0)"});
  EXPECT_EQ(vel::JQQLEV(0, 3, "SORTR1"), 0);
  EXPECT_TRUE(vt::out().empty());
}

TEST(Level, KeywordLookup) {
  vel::JQQLEV(0, 3, "TEST");
  struct Case { const char* list; const char* key; int expect; };
  // A key matches without regard to case when it begins with an entry's letters, so OFFSET and Off
  // both give 2, and an empty key finds the blank second entry; only the miss returns 0 and warns.
  const Case cases[] = {
      {"ON  +OFF ", "on", 1}, {"ON  +OFF ", "OFFSET", 2}, {"ON  +OFF ", "Off", 2}, {"A   +    ", "", 2},
      {"CUT +ROUN+LONG", "round", 2}, {"CUT +ROUN+LONG", "xyz", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vel::lookupKeyword(c.list, c.key), c.expect) << c.key;
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in TEST!   (xyz)"});
  EXPECT_EQ(vel::JQQIND("ON  +OFF ", 0, "ON"), 0);  // an empty list warns at once
}

TEST(Level, IntegerRanges) {
  vel::JQQLEV(0, 3, "TEST");
  // An upper bound below the lower one leaves only the lower bound: -1 passes against -1, and -2
  // fails.
  EXPECT_EQ(vel::JQQVAL(-1, -1, -2), 0);
  EXPECT_EQ(vel::JQQVAL(1000000, -1, -2), 0);  // no upper bound
  EXPECT_EQ(vel::JQQVAL(-2, -1, -2), 1);
  EXPECT_EQ(vel::JQQVAL(5, 1, 10), 0);
  EXPECT_EQ(vel::JQQVAL(0, 1, 10), 1);
  EXPECT_EQ(vt::takeLines().back(), " <<<< Warning   2: Incorrect parameter in TEST!   (   0)");
}

TEST(Level, Dates) {
  vel::JQQLEV(0, 3, "TEST");
  // shown is the number the warning prints, the part judged wrong: 29.2.1900 fails on the day
  // because 1900 is no leap year, and 1.1.999 fails on the year.
  struct Case { int d, m, y, result; int shown; };
  const Case cases[] = {
      {29, 2, 1900, 1, 29}, {29, 2, 2000, 0, 0}, {31, 4, 2000, 0, 0}, {1, 1, 999, 1, 999},
      {0, 2, 2000, 1, 0},   {1, 13, 2000, 1, 13}, {30, 2, 2004, 1, 30}, {31, 12, 99999, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vel::JQQDAT(c.d, c.m, c.y), c.result) << c.d << "." << c.m << "." << c.y;
    auto lines = vt::takeLines();
    if (c.result) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], " <<<< Warning   2: Incorrect parameter in TEST!   (" + vel::fio::formatI(c.shown, 4) + ")");
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST(Level, NochekWarnsAtLevel0AndStillSwitchesOff) {
  VELGLB.checkingOn = 1;
  vel::NOCHEK();
  EXPECT_EQ(VELGLB.checkingOn, 0);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in NOCHEK!   (   0)"});
}

TEST(Level, VersionAndPatchLevel) {
  vel::real v = 0;
  int p = -1;
  vel::GETVER(v);
  vel::GETPLV(p);
  EXPECT_EQ(v, 9.0);
  EXPECT_EQ(p, 0);
}
