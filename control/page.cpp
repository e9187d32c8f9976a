/*
 * Keeps the page format, plot units, rotation, origin, scaling and screen mode in the shared
 * VELGLB state, and converts lengths and y positions for the page origin. Each setter returns
 * early when its JQQLEV or CHKINI check fails, while GETPAG and GETOR read their values after
 * CHKINI whatever it returns. Keyword options go through lookupKeyword, whose 1-based index picks
 * a table entry or a mode; an index of 0 leaves the state as it was. The y conversions flip y
 * against pageExtentY only under PAGORG BOTT.
 */
#include "control/page.h"

#include <array>
#include <cmath>
#include <string>

#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

// Sizes of a format in landscape form; portrait swaps the two sides.
struct PageFormat {
  const char* name;  // landscape form
  int longSide;      // 0.1 mm
  int shortSide;
};

constexpr std::array<PageFormat, 16> kPageFormatTable = {{
    {"DA4L", 2969, 2099},  {"DA3L", 4199, 2969}, {"DA2L", 5939, 4199}, {"DA1L", 8409, 5939},
    {"DA0L", 11889, 8409}, {"HP4L", 2716, 1899}, {"HP3L", 3989, 2716}, {"HP2L", 5339, 3359},
    {"HP1L", 7569, 5339},  {"KY4L", 2869, 1999}, {"PS4L", 2799, 1949}, {"USAL", 2789, 2159},
    {"USBL", 4319, 2789},  {"USCL", 5589, 4319}, {"USDL", 8639, 5589}, {"USEL", 11179, 8639},
}};

// 0.1 mm per plot unit of CM, INCH, POIN and TWIP.
constexpr std::array<double, 4> kUnitFactorTable = {1.0, 2.54, 0.352778, 0.176389};

// True only under PAGORG BOTT, and only while no routine converts y itself.
bool pageOriginAtBottom() { return VELGLB.pageOriginMode == 1 && VELGLB.internalCoordinatesOn != 1; }

}  // namespace

void SETPAG(FStr cpag) {
  if (JQQLEV(0, 0, "SETPAG") != 0) return;
  std::string key = keyword4(cpag);
  // Portrait is read from the raw fourth character, and the key is turned to its landscape form
  // for the lookup: "DA4P" matches DA4L, gives width 2099 and height 2969, and is stored back as
  // "DA4P".
  bool portrait = cpag.at(3) == 'P' || cpag.at(3) == 'p';
  if (key[3] == 'P') key[3] = 'L';
  for (const auto& row : kPageFormatTable) {
    if (key != row.name) continue;
    if (portrait) {
      key[3] = 'P';
      VELGLB.pageWidth = static_cast<real>(row.shortSide);
      VELGLB.pageHeight = static_cast<real>(row.longSide);
    } else {
      VELGLB.pageWidth = static_cast<real>(row.longSide);
      VELGLB.pageHeight = static_cast<real>(row.shortSide);
    }
    setField(VELGLB.pageName, key);
    // Choosing a format before any device is chosen selects GKSM, code 201.
    if (VELGLB.deviceChosenOn == 0) {
      VELGLB.deviceCode = 201;
      setField(VELGLB.deviceKeyword, "GKSM");
    }
    return;
  }
  // An unknown format only warns; the page stays as it was.
  WARNC1(2, cpag);
}

void PAGE(int nx, int ny) {
  if (JQQLEV(0, 0, "PAGE") != 0) return;
  if (nx <= 0 || ny <= 0) {
    WARNIN(2);
    return;
  }
  // With unitFactor 1, PAGE(2970, 2100) gives 2969 by 2099, the size of DA4L.
  VELGLB.pageWidth = VELGLB.unitFactor * static_cast<real>(nx - 1);
  VELGLB.pageHeight = VELGLB.unitFactor * static_cast<real>(ny - 1);
  setField(VELGLB.pageName, "PAGE");
}

void GETPAG(int& nx, int& ny) {
  CHKINI("GETPAG");  // returns the values at every level
  // Adds back the 1 that PAGE subtracts, clamped to the int range.
  nx = clampInt(static_cast<long long>(VELGLB.pageExtentX) + 1);
  ny = clampInt(static_cast<long long>(VELGLB.pageExtentY) + 1);
}

void UNITS(FStr copt) {
  if (JQQLEV(0, 0, "UNITS") != 0) return;
  int i = lookupKeyword("CM  +INCH+POIN+TWIP", copt);
  // For example, INCH gives index 2 and a factor of 2.54.
  if (i != 0) VELGLB.unitFactor = static_cast<real>(kUnitFactorTable[static_cast<size_t>(i - 1)]);
}

void PAGMOD(FStr copt) {
  if (JQQLEV(0, 0, "PAGMOD") != 0) return;
  // COMI and LAND both map to 0, MOVI and PORT to 1, NONE to 2.
  static constexpr int kModes[] = {0, 1, 0, 1, 2};
  int i = lookupKeyword("COMI+MOVI+LAND+PORT+NONE", copt);
  if (i != 0) VELGLB.pageRotationMode = kModes[i - 1];
}

void PAGORG(FStr copt) {
  if (CHKINI("PAGORG") != 0) return;
  int i = lookupKeyword("TOP +BOTT", copt);
  if (i != 0) VELGLB.pageOriginMode = i - 1;
}

void ORIGIN(int nx, int ny) {
  if (JQQLEV(1, 1, "ORIGIN") != 0) return;
  VELGLB.originX = nx;
  VELGLB.originY = ny;
}

void GETOR(int& nx, int& ny) {
  CHKINI("GETOR");  // returns the values at every level
  nx = VELGLB.originX;
  ny = VELGLB.originY;
}

void SCLFAC(real factor) {
  if (JQQLEV(0, 0, "SCLFAC") != 0) return;
  // The file headers state the page times this factor, which must be finite.
  if (!(factor > 0) || !std::isfinite(factor)) {
    WARNIN(2);
    return;
  }
  VELGLB.scaleFactor = factor;
  // An explicit factor also sets scalingMode to 0, DOWN.
  VELGLB.scalingMode = 0;
}

void SCLMOD(FStr copt) {
  if (JQQLEV(0, 0, "SCLMOD") != 0) return;
  int i = lookupKeyword("DOWN+FULL+NONE", copt);
  if (i != 0) VELGLB.scalingMode = i - 1;
}

void SCRMOD(FStr copt) {
  if (JQQLEV(0, 0, "SCRMOD") != 0) return;
  int i = lookupKeyword("ERAS+NOER+REVE+NORE+AUTO", copt);
  if (i == 0) return;
  // After a plot that ran without resetting the screen, the next one erases.
  VELGLB.screenMode = VELGLB.activeScreenMode == 3 ? 0 : i - 1;
}

// Rounds to the nearest unit: with unitFactor 2.54, a length of 100 gives 39.37 + 0.5, truncated
// to 39.
int JQQUNI(int length) { return truncInt(static_cast<real>(length) / VELGLB.unitFactor + static_cast<real>(0.5)); }

// Under BOTT with pageExtentY 2969, y = 100 becomes 2869.
long long wideYValue(int y) { return pageOriginAtBottom() ? static_cast<long long>(VELGLB.pageExtentY) - y : y; }

int JQQYVL(int y) { return truncInt(static_cast<double>(wideYValue(y))); }

real realYValue(real y) { return pageOriginAtBottom() ? static_cast<real>(VELGLB.pageExtentY) - y : y; }

}  // namespace vel
