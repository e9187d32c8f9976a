/*
 * Holds the library level in the global VELGLB and provides the checks that public routines make
 * first: the level range test, keyword lookup in fixed-width lists, and integer and date tests.
 * The first level check installs the level-0 defaults. The registered reset clears that flag and
 * the LSECHK switch, so the next check installs the defaults again. A failed check warns and
 * returns a code.
 */
#include "control/level.h"
#include "control/level_hook.h"

#include "axes/axis_services.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

VelGlobal VELGLB;

namespace {

bool firstCheckDone = false;
void (*levelCheckHook)(std::string_view) = nullptr;
int lseCheckSwitch = 0;  // LSECHK: 0 ON, 1 OFF; read by nobody else

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  firstCheckDone = false;
  lseCheckSwitch = 0;
});

// The level-0 defaults: installed once per process, by the first level check.
// Level-0 routines change them afterwards; RESALL does not touch them.
void installLevel0Defaults() {
  VelGlobal& g = VELGLB;
  g.level = 0;
  g.deviceCode = 0;
  g.warningUnit = kStandardOutputUnit;
  g.warningsOn = 1;
  g.errorDeviceMode = 0;
  g.errorFileNameSetOn = 0;
  g.errorFileOpenOn = 0;
  g.applicationMode = 0;
  g.fileMode = 0;
  g.plotFileNameMode = 0;
  g.epsilon = static_cast<real>(1e-35);
  g.pi = kPi;
  g.degreesToRadians = kPi / static_cast<real>(180);
  setField(g.pageName, "DA4L");
  g.pageWidth = 2969;
  g.pageHeight = 2099;
  g.pageRotationMode = 0;
  g.unitFactor = 1;
  g.scaleFactor = 1;
  g.scalingMode = 0;
  g.screenMode = 4;
  g.hardwarePageOn = 0;
  g.postScriptOriginOn = 0;
  g.metafileOffsetX = 0;
  g.cgmBackgroundOn = 0;
  g.cgmPictureNameOn = 0;
  g.cgmVersion = 1;
  g.pdfOptionBits = 1;
  g.wmfFormatMode = 0;
  g.imageFormatMode = 0;
  g.tiffResolution = 100;
  g.tiffResolutionUnit = 2;
  g.pngTransparencyOn = 0;
  g.gifTransparencyOn = 0;
  g.x11StoreMode = 2;
  g.windowGeometryMode = 0;
  g.externalWindowMode = 0;
  g.internalCoordinatesOn = 0;
  g.baseDateSetOn = 0;
  g.userSymbolPointCount = 0;
}

}  // namespace

void setLevelCheckHook(void (*hook)(std::string_view name)) { levelCheckHook = hook; }

int JQQLEV(int min, int max, std::string_view name) {
  if (!firstCheckDone) {
    firstCheckDone = true;
    // The defaults go in before the hook and the range test, so the very first call already tests
    // against level 0.
    installLevel0Defaults();
  }
  if (levelCheckHook != nullptr) levelCheckHook(name);
  // Up to eight characters of the name are recorded before the range test, even when the test
  // fails.
  setField(VELGLB.routineName, name.substr(0, 8));
  if (min > VELGLB.level || VELGLB.level > max) {
    WARNI1(3, VELGLB.level);
    return 1;
  }
  return 0;
}

int CHKINI(std::string_view name) { return JQQLEV(1, 3, name); }

int JQQIND(std::string_view list, int n, std::string_view key) {
  if (n > 0) {
    std::string k = keyword4(key);
    for (int i = 0; i < n; ++i) {
      size_t at = static_cast<size_t>(i) * 5;
      if (at >= list.size()) break;
      // An entry counts with its own characters: "OFF " also takes "OFFSET".
      std::string_view entry = trimmed(list.substr(at, 4));
      // Entries are tried in order and the first match wins, so a short entry placed first shadows
      // longer keys that begin with it.
      if (entry.empty() ? k == "    " : std::string_view(k).substr(0, entry.size()) == entry) return i + 1;
    }
  }
  WARNC1(2, key);
  return 0;
}

int JQQVAL(int value, int min, int max) {
  // JQQVAL(5, 1, 0) passes, because a max below min removes the upper bound.
  if (value >= min && (max < min || value <= max)) return 0;
  WARNI1(2, value);
  return 1;
}

int JQQDAT(int day, int month, int year) {
  bool bad = false;
  int offending = 0;
  if (day < 1 || day > 31) {
    bad = true;
    offending = day;
  } else if (month < 1 || month > 12) {
    bad = true;
    offending = month;
  } else if (year < 1000) {
    bad = true;
    offending = year;
  }
  // The February test runs last and reports the day. A 29th fails only when JQQYEA returns 0 for
  // the year.
  if (month == 2 && (day == 30 || day == 31 || (day == 29 && JQQYEA(year) == 0))) {
    bad = true;
    offending = day;
  }
  if (bad) {
    WARNI1(2, offending);
    return 1;
  }
  return 0;
}

void GETLEV(int& level) { level = VELGLB.level; }

void GETVER(real& version) { version = static_cast<real>(kVersion); }

void GETPLV(int& patch) { patch = kPatchLevel; }

void NOCHEK() {
  CHKINI("NOCHEK");  // warns at level 0, but switches the checks off anyway
  VELGLB.checkingOn = 0;
}

void LSECHK(FStr copt) {
  if (JQQLEV(0, 0, "LSECHK") != 0) return;
  int i = lookupKeyword("ON  +OFF ", copt);
  // i - 1 maps ON to 0 and OFF to 1. An unknown keyword, already warned about by JQQIND, leaves
  // the switch unchanged.
  if (i != 0) lseCheckSwitch = i - 1;
}

}  // namespace vel
