/*
 * Reads and writes the text settings kept in the global VELGLB record. resetTextSettings restores
 * a new plot's defaults but leaves height, angle and character coding alone. HEIGHT and ANGLE pass
 * their checks, then go through setCharacterHeight and setTextAngle, which also update any
 * selected device font. The other setters check their argument and store it. A rejected argument
 * gives a warning and leaves the old value.
 */
#include "text/text_settings.h"

#include <cmath>
#include <string>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "output/record_buffer.h"
#include "output/svg.h"
#include "text/device_text.h"

namespace vel {

void resetTextSettings() {
  VelGlobal& g = VELGLB;
  g.characterSlant = 0;
  g.characterSpacing = 0;
  g.characterWidthFactor = 1;
  g.fixedSpacingOn = 0;  // the factor keeps its value
  // Same value as IANGLE(15) gives: tan(90 - 15) degrees, about 3.732.
  g.italicShear = static_cast<real>(3.732);
  g.lineSpacingFactor = static_cast<real>(1.5);
  g.textJustificationMode = 0;
  g.messageFrameThickness = 0;
  g.characterFillOn = 0;
  g.characterBoxOn = 0;
  g.italicShearOn = 0;
  g.substituteFontOn = 0;

  setField(g.controlCharacters, "[]$/\\");
  g.controlCharactersOn = 0;
  g.shiftCharactersOn = 0;
  g.baseAlphabet = 1;
  g.currentAlphabet = 1;
  for (int& a : g.mixedAlphabets) a = 0;
  for (int& c : g.mixedShiftInCharacters) c = 0;
  for (int& c : g.mixedShiftOutCharacters) c = 0;
  g.mixedAlphabetsOn = 0;
  for (int& c : g.shiftCharacters) c = 0;

  g.strokeFontKind = 1;
  g.fontMode = 0;
  g.postScriptMode = 0;

  g.texModeOn = 0;
  g.texLimitsOn = 1;
  g.texItalicOn = 1;

  g.numberFormatMode = 0;
  setField(g.numberModeCharacters, ".000");

  g.symbolSize = JQQUNI(36);
  g.symbolAngle = 0;
  g.userSymbolNumber = 0;
}

void setCharacterHeight(int height) {
  VelGlobal& g = VELGLB;
  // The scaling cache is keyed by alphabet code, so alphabet 0 makes the engine recompute scales
  // for the new height.
  g.alphabetCache.alphabet = 0;
  g.characterHeight = height;
  // While a string is only being measured, nothing is sent to the device.
  if (g.fontMode == 1 && g.lengthModeOn != 1) {
    // A PostScript font: later text must carry the new size. Each PDF
    // character carries its own size.
    if (g.deviceCode == 801) {
      QQSVG2(0, 0, 9);
      QQSVG1(0);
    } else if (g.deviceCode != 511) {
      writePostScriptFontSelection();
    }
  }
  // X11 and bitmap fonts are loaded at a fixed size, so a new height needs a reload.
  if (g.fontMode == 2 || g.fontMode == 3) reloadHardwareFont();
}

void setTextAngle(int angle) {
  VelGlobal& g = VELGLB;
  g.textAngle = angle;
  // The cosine and sine are stored so that drawing does not recompute them for each character.
  const real a = static_cast<real>(angle) * g.degreesToRadians;
  g.textAngleCos = std::cos(a);
  g.textAngleSin = std::sin(a);
  // An X11 font is drawn rotated: it is loaded again for the new angle.
  if (g.fontMode == 2) reloadHardwareFont();
}

void HEIGHT(int nh) {
  // A nonzero result from either check rejects the call, and the old height stays.
  if (JQQLEV(1, 3, "HEIGHT") != 0) return;
  if (JQQVAL(nh, 1, 10000) != 0) return;
  setCharacterHeight(nh);
}

void ANGLE(int nang) {
  CHKINI("ANGLE");
  setTextAngle(nang);
}

namespace {

// tan of (90 - a) degrees with the library's eight-digit pi.
real tanOfComplement(real a) { return std::tan((90 - a) * kPi / 180); }

}  // namespace

void CHAANG(real xang) {
  CHKINI("CHAANG");
  // The negated test also rejects NaN.
  if (!(xang >= -60 && xang <= 60)) {
    WARNIN(2);
    return;
  }
  // 1 / tan(90 - a) equals tan(a); for example, xang 30 stores about 0.577.
  VELGLB.characterSlant = 1 / tanOfComplement(xang);
}

void CHASPC(real xspc) {
  CHKINI("CHASPC");
  VELGLB.characterSpacing = xspc;
}

void CHAWTH(real xwth) {
  CHKINI("CHAWTH");
  if (!(xwth > 0 && xwth < 2)) {
    WARNIN(2);
    return;
  }
  VELGLB.characterWidthFactor = xwth;
}

void FIXSPC(real xfac) {
  CHKINI("FIXSPC");
  if (!(xfac > 0)) {
    WARNIN(2);
    return;
  }
  VELGLB.fixedSpacingOn = 1;
  VELGLB.fixedSpacingFactor = xfac;
}

void IANGLE(int nang) {
  CHKINI("IANGLE");
  if (JQQVAL(nang, 1, 45) != 0) return;
  // nang must be 1..45; for example, 45 stores 1.0 and 15 stores about 3.732.
  VELGLB.italicShear = tanOfComplement(static_cast<real>(nang));
}

void LINESP(real xfac) {
  CHKINI("LINESP");
  VELGLB.lineSpacingFactor = xfac;
}

void TXTJUS(FStr cjus) {
  CHKINI("TXTJUS");
  const int i = lookupKeyword("LEFT+CENT+RIGH", cjus);
  // Keyword positions 1, 2 and 3 become modes 0, 1 and 2. A result of 0 leaves the mode unchanged.
  if (i != 0) VELGLB.textJustificationMode = i - 1;
}

void FRMESS(int nfrm) {
  CHKINI("FRMESS");
  VELGLB.messageFrameThickness = nfrm;
}

void CHABOX() { CHKINI("CHABOX"); }

void SHDCHA() { VELGLB.characterFillOn = 1; }

void GETANG(int& nang) {
  CHKINI("GETANG");
  nang = VELGLB.textAngle;
}

void GETHGT(int& nh) {
  CHKINI("GETHGT");
  nh = VELGLB.characterHeight;
}

}  // namespace vel
