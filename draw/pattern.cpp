#include "draw/pattern.h"

#include <array>

#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

constexpr std::array<int, 18> kPatternTable = {0,     45150, 150450, 135150, 45450, 45151, 135210, 45451, 30140,
                                               45211, 151,   45310,  70470,  45311, 451,   45210,  100,   550};

// Takes the code apart and derives the hatch settings. The metafile format
// for Windows (221) draws an unhatched single-line pattern of density 0 with
// 0.4 instead of 2 tenths of a millimetre; only SHDPAT asks for that.
void applyPatternCode(int code, bool wmfFineLines) {
  VelGlobal& g = VELGLB;
  g.patternAngle = code / 1000;
  g.patternType = (code % 1000) / 100;
  g.patternDensity = (code % 100) / 10;
  g.patternCrossOn = code % 2;
  real distance;
  switch (g.patternType) {
    case 2:
      distance = 20;
      g.hatchGroupLines = 2;
      g.hatchGroupGap = g.patternDensity + 1;
      break;
    case 3:
      distance = 15;
      g.hatchGroupLines = 3;
      g.hatchGroupGap = g.patternDensity + 1;
      break;
    case 4:
      distance = 1;
      g.hatchGroupLines = 8;
      g.hatchGroupGap = 5 * g.patternDensity + 5;
      break;
    default:
      distance = static_cast<real>(5 * g.patternDensity + 2);
      if (wmfFineLines && g.deviceCode == 221 && g.patternDensity == 0) distance = static_cast<real>(0.4);
      break;
  }
  g.hatchDistance = distance / g.unitFactor;
}

void selectPattern(int n) {
  applyPatternCode(n <= 17 ? kPatternTable[static_cast<size_t>(n)] : n, true);
  VELGLB.currentPattern = n;
}

}  // namespace

void selectShadingPattern(int n) { selectPattern(n < 0 ? 0 : n); }

void SHDPAT(int n) {
  CHKINI("SHDPAT");  // works at every level after the level warning
  if (JQQVAL(n, 0, -1) != 0) return;
  selectPattern(n);
}

void MYPAT(int iang, int itype, int idens, int icross) {
  CHKINI("MYPAT");  // works at every level after the level warning
  int bad = JQQVAL(iang, 0, 179);
  bad += JQQVAL(icross, 0, 1);
  bad += JQQVAL(itype, 0, 7);
  bad += JQQVAL(idens, 0, 9);
  if (bad != 0) return;
  int code = icross + 10 * idens + 100 * itype + 1000 * iang;
  applyPatternCode(code, false);
  VELGLB.currentPattern = code;
}

void GETPAT(int& n) {
  CHKINI("GETPAT");  // answers at every level after the level warning
  n = VELGLB.currentPattern;
}

void PATCYC(int index, int ipat) {
  CHKINI("PATCYC");  // works at every level after the level warning
  int bad = JQQVAL(index, 1, 30);
  bad += JQQVAL(ipat, 0, 180000);
  if (bad != 0) return;
  VELGLB.patternCycle[index - 1] = ipat;
}

void fillPatternCycle() {
  for (int i = 1; i <= 30; ++i) VELGLB.patternCycle[i - 1] = i % 18 == 0 ? 17 : i % 18 - 1;
}

void resetPatternDefaults() {
  fillPatternCycle();
  selectPattern(0);
}

}  // namespace vel
