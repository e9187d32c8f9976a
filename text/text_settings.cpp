#include "text/text_settings.h"

#include <cmath>

#include "control/strings.h"
#include "control/velglb.h"

namespace vel {

void resetTextSettings() {
  VelGlobal& g = VELGLB;
  g.characterSlant = 0;
  g.characterSpacing = 0;
  g.characterWidthFactor = 1;
  g.fixedSpacingOn = 0;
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
  g.mixedAlphabetsOn = 0;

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

void setCharacterHeight(int height) { VELGLB.characterHeight = height; }

void setTextAngle(int angle) {
  VelGlobal& g = VELGLB;
  g.textAngle = angle;
  const real a = static_cast<real>(angle) * g.degreesToRadians;
  g.textAngleCos = std::cos(a);
  g.textAngleSin = std::sin(a);
}

}  // namespace vel
