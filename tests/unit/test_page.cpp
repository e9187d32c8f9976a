/*
 * Exercises the page routines through the shared VELGLB state. SETPAG and PAGE store a page size
 * and name, UNITS stores the unit factor, and DEFVAR derives the page extents and axis defaults
 * from those. JQQUNI, JQQYVL, GETPAG and GETOR read values back. DEFVAR has to run after the page
 * and unit calls for its extents to reflect them. Rejected parameters leave the stored settings
 * unchanged and produce a warning, read through vt::takeLines.
 */
#include "control/page.h"

#include <cmath>

#include "control/defaults.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "support.h"

using vel::VELGLB;

TEST(Page, Formats) {
  struct Case { const char* name; double w, h; const char* stored; };
  // Names are accepted in any case and stored in upper case.
  const Case cases[] = {
      {"da4p", 2099, 2969, "DA4P"}, {"DA4L", 2969, 2099, "DA4L"}, {"usal", 2789, 2159, "USAL"},
      {"HP1P", 5339, 7569, "HP1P"}, {"da0l", 11889, 8409, "DA0L"},
  };
  for (const auto& c : cases) {
    vel::SETPAG(c.name);
    EXPECT_EQ(VELGLB.pageWidth, c.w) << c.name;
    EXPECT_EQ(VELGLB.pageHeight, c.h) << c.name;
    EXPECT_EQ(vel::fieldView(VELGLB.pageName), c.stored);
  }
  // No warning for any of the valid names; the short name "DA4" below is rejected.
  EXPECT_TRUE(vt::out().empty());
  vel::SETPAG("DA4");
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in SETPAG!   (DA4)"});
}

TEST(Page, SetpagChoosesTheMetafileOnlyWithoutMetafl) {
  vel::SETPAG("DA3L");
  EXPECT_EQ(VELGLB.deviceCode, 201);
  EXPECT_EQ(vel::fieldView(VELGLB.deviceKeyword), "GKSM");
  // Once METAFL has chosen a device, SETPAG no longer switches to code 201 and the PS choice (504)
  // stays.
  vel::METAFL("PS");
  vel::SETPAG("DA4L");
  EXPECT_EQ(VELGLB.deviceCode, 504);
}

TEST(Page, FreeSizeAndUnits) {
  // The stored size is one less than the size given, and GETPAG below reports the size again.
  vel::PAGE(3000, 2000);
  EXPECT_EQ(VELGLB.pageWidth, 2999);
  EXPECT_EQ(VELGLB.pageHeight, 1999);
  EXPECT_EQ(vel::fieldView(VELGLB.pageName), "PAGE");
  vel::PAGE(0, 10);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in PAGE!"});

  vel::UNITS("INCH");
  EXPECT_FLOAT_EQ(VELGLB.unitFactor, 2.54f);
  // Values are divided by the factor 2.54 and rounded: 24 / 2.54 = 9.45 gives 9, and 300 / 2.54 =
  // 118.1 gives 118.
  EXPECT_EQ(vel::JQQUNI(24), 9);
  EXPECT_EQ(vel::JQQUNI(300), 118);
  // An unknown unit keeps the previous factor.
  vel::UNITS("furlong");
  EXPECT_FLOAT_EQ(VELGLB.unitFactor, 2.54f);

  // The extents of the default page in inches, and the derived axis defaults.
  vel::SETPAG("DA4L");
  vel::DEFVAR();
  // 2969 / 2.54 = 1168.9 rounds to 1169, and 2099 / 2.54 = 826.4 rounds to 826.
  EXPECT_EQ(VELGLB.pageExtentX, 1169);
  EXPECT_EQ(VELGLB.pageExtentY, 826);
  vel::UNITS("CM");
  vel::DEFVAR();
  EXPECT_EQ(VELGLB.pageExtentX, 2969);
  EXPECT_EQ(VELGLB.pageExtentY, 2099);
  // The default axis lengths are two thirds of the page size: 2970 × 2/3 = 1980 and 2100 × 2/3 =
  // 1400.
  EXPECT_EQ(VELGLB.defaultAxisLengths[0], 1980);
  EXPECT_EQ(VELGLB.defaultAxisLengths[1], 1400);
  EXPECT_EQ(VELGLB.defaultAxisPosition[0], 494);
  EXPECT_EQ(VELGLB.defaultAxisPosition[1], 1799);
  int nx = 0, ny = 0;
  vel::GETPAG(nx, ny);
  EXPECT_EQ(nx, 2970);
  EXPECT_EQ(ny, 2100);
}

TEST(Page, ScalingAndScreenModes) {
  vel::SCLMOD("FULL");
  EXPECT_EQ(VELGLB.scalingMode, 1);
  // A factor that is not a finite positive number warns and changes nothing.
  for (double bad : {0.0, -0.5, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    vel::SCLFAC(static_cast<vel::real>(bad));
    EXPECT_EQ(VELGLB.scaleFactor, 1) << bad;
    EXPECT_EQ(VELGLB.scalingMode, 1) << bad;
    EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in SCLFAC!"}) << bad;
  }
  // A valid factor also sets the scaling mode back to 0.
  vel::SCLFAC(0.5);
  EXPECT_EQ(VELGLB.scaleFactor, static_cast<vel::real>(0.5));
  EXPECT_EQ(VELGLB.scalingMode, 0);

  vel::SCRMOD("REVE");
  EXPECT_EQ(VELGLB.screenMode, 2);
  VELGLB.activeScreenMode = 3;  // the plot before ran with NORE
  // With the active screen mode at 3, the same REVE request yields 0 instead of 2.
  vel::SCRMOD("REVE");
  EXPECT_EQ(VELGLB.screenMode, 0);

  vel::PAGMOD("PORT");
  EXPECT_EQ(VELGLB.pageRotationMode, 1);
  vel::PAGMOD("COMI");
  EXPECT_EQ(VELGLB.pageRotationMode, 0);
  vel::PAGMOD("NONE");
  EXPECT_EQ(VELGLB.pageRotationMode, 2);
}

TEST(Page, OriginAndYConversion) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.level = 1;
  VELGLB.pageExtentY = 2099;
  // From the bottom, y is turned into pageExtentY − y: 0 becomes 2099. With internal coordinates
  // on, the value passes unconverted.
  vel::PAGORG("BOTT");
  EXPECT_EQ(vel::JQQYVL(0), 2099);
  VELGLB.internalCoordinatesOn = 1;
  EXPECT_EQ(vel::JQQYVL(0), 0);
  VELGLB.internalCoordinatesOn = 0;
  vel::PAGORG("TOP");
  EXPECT_EQ(vel::JQQYVL(5), 5);
  vel::ORIGIN(10, 20);
  int x = 0, y = 0;
  vel::GETOR(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  VELGLB.level = 2;
  // ORIGIN is accepted only at level 1, so the earlier 10 stays.
  vel::ORIGIN(1, 1);  // level 1 only
  EXPECT_EQ(VELGLB.originX, 10);
}

TEST(Page, TheLargestPageAndFarYValuesStayInTheIntRange) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  vel::JQQLEV(0, 0, "TEST");
  vel::PAGE(kMax, kMax);
  vel::DEFVAR();
  // nx - 1 in both precisions, although a float rounds the width up to 2^31.
  EXPECT_EQ(VELGLB.pageExtentX, kMax - 1);
  EXPECT_EQ(VELGLB.pageExtentY, kMax - 1);
  EXPECT_EQ(VELGLB.defaultAxisLengths[0], 1431655765);
  VELGLB.level = 1;
  int nx = 0, ny = 0;
  vel::GETPAG(nx, ny);
  EXPECT_EQ(nx, kMax);
  EXPECT_EQ(ny, kMax);

  // Counted from the bottom, y values beyond the page are converted exactly,
  // and clamped where an int must hold them.
  VELGLB.level = 0;
  vel::PAGE(3000, 2100);
  vel::DEFVAR();
  VELGLB.level = 1;
  vel::PAGORG("BOTT");
  // 2099 minus the smallest int exceeds the int range. wideYValue holds the exact value, and
  // JQQYVL clamps it to the largest int.
  EXPECT_EQ(vel::wideYValue(kMin), 2099LL + 2147483648LL);
  EXPECT_EQ(vel::JQQYVL(kMin), kMax);
  EXPECT_EQ(vel::wideYValue(kMax), 2099LL - kMax);
  EXPECT_EQ(vel::JQQYVL(kMax), 2099 - kMax);
  // 2099 − 100 = 1999 within the page.
  EXPECT_EQ(vel::JQQYVL(100), 1999);
}
