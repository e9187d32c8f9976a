#include "text/messages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/frame.h"
#include "draw/shield_regions.h"
#include "maps/map_paths.h"
#include "text/alphabets.h"
#include "text/character_engine.h"
#include "text/device_text.h"
#include "text/formula.h"
#include "text/text_settings.h"

namespace vel {

namespace {

// The string into the buffer (cut to 256 characters) with its language
// shifts applied; returns its length without trailing blanks.
int loadString(FStr cstr) {
  VelGlobal& g = VELGLB;
  const int n = std::min(cstr.n, kStringBufferLength);
  std::copy(cstr.p, cstr.p + n, g.stringBuffer);
  std::fill(g.stringBuffer + n, g.stringBuffer + kStringBufferLength, ' ');
  g.lastFallback = -1;
  STRSFT(g.stringBuffer, trimmedLength(std::string_view(g.stringBuffer, kStringBufferLength)));
  return trimmedLength(std::string_view(g.stringBuffer, kStringBufferLength));
}

// The PostScript font at string start: the base of substitute fonts.
void takeBaseFont() {
  VelGlobal& g = VELGLB;
  if (g.fontMode != 1 || g.postScriptMode == 0) return;
  std::copy(std::begin(g.fontName), std::end(g.fontName), g.baseFontName);
  const std::string_view name(g.baseFontName, sizeof g.baseFontName);
  const size_t german = name.find("-German");
  if (german != std::string_view::npos) std::fill(g.baseFontName + german, std::end(g.baseFontName), ' ');
  g.stringFontNumber = g.postScriptFontNumber;
}

void restoreBaseFont() {
  VelGlobal& g = VELGLB;
  if (g.substituteFontOn != 1) return;
  selectPostScriptFont(std::string_view(g.baseFontName, sizeof g.baseFontName));
  g.substituteFontOn = 0;
}

// Every string starts in the base alphabet with the settings copied.
void startString() {
  VelGlobal& g = VELGLB;
  g.mixedAlphabetActive = 0;
  g.stringFixedSpacingOn = g.fixedSpacingOn;
  g.currentAlphabet = g.stringBaseAlphabet = g.baseAlphabet;
  g.stringStartColour = g.currentColour;
  g.stringSpacing = g.characterSpacing;
  g.stringSlant = g.characterSlant;
  g.stringWidthFactor = g.characterWidthFactor;
  g.stringFixedFactor = g.fixedSpacingFactor;
  g.baselineOffset = g.baselineShift = 0;
}

void clearSavedPositions() {
  VelGlobal& g = VELGLB;
  if (g.mixedAlphabetsOn == 1) std::fill(std::begin(g.savedPositions), std::end(g.savedPositions), real{0});
}

// A height set by the string routines themselves: checked as HEIGHT checks
// it, the warning going out under the routine that is running.
void checkedHeight(int nh) {
  if (nh < 1 || nh > 10000) {
    WARNI1(2, nh);
    return;
  }
  setCharacterHeight(nh);
}

// Height and colour back to their values at string start.
void restoreHeightAndColour() {
  VelGlobal& g = VELGLB;
  if (g.characterHeight != g.stringStartHeight) setCharacterHeight(g.stringStartHeight);
  if (g.currentColour != g.stringStartColour) changeColour(g.stringStartColour);
}

// The end of the last character without its gap.
inline real endX() { return VELGLB.textPositionX - VELGLB.textAngleCos * cachedGap(); }
inline real endY() { return VELGLB.textPositionY + VELGLB.textAngleSin * cachedGap(); }

// Distance of the end of the last character from (0, 0), where measuring starts.
inline int measuredLength() { return nint(std::hypot(endX(), endY())); }

struct ScriptUse {
  int exponent = 0;  // the string used the exponent control character
  int index = 0;     // the string used the index control character
};

// The characters of the string buffer through the character engine, the
// exponent, index and reset control characters acting on the way. When
// longest is given, it receives the largest measured length seen after a
// character.
ScriptUse characterLoop(int n, int* longest) {
  VelGlobal& g = VELGLB;
  ScriptUse used;
  real tx = 0, ty = 0;  // the moves of the control characters, undone at the end
  const bool control = g.controlCharactersOn == 1;
  const int exp = static_cast<unsigned char>(g.controlCharacters[0]);
  const int ind = static_cast<unsigned char>(g.controlCharacters[1]);
  const int res = static_cast<unsigned char>(g.controlCharacters[2]);
  auto move = [&](real dx, real dy) {
    g.textPositionX += dx;
    g.textPositionY += dy;
    tx += dx;
    ty += dy;
  };
  for (int i = 0; i < n; ++i) {
    const int c = static_cast<unsigned char>(g.stringBuffer[i]);
    if (control) {
      if (c == exp) {
        used.exponent = 1;
        const real h = static_cast<real>(g.characterHeight);
        const real d = g.scriptShiftFactor * h;
        move(-d * g.textAngleSin, -d * g.textAngleCos);
        checkedHeight(nint(g.scriptSizeFactor * h));
        continue;
      }
      if (c == ind) {
        used.index = 1;
        checkedHeight(nint(g.scriptSizeFactor * static_cast<real>(g.characterHeight)));
        const real d = g.scriptShiftFactor * static_cast<real>(g.characterHeight);
        move(d * g.textAngleSin, d * g.textAngleCos);
        continue;
      }
      if (c == res) {
        checkedHeight(g.stringStartHeight);
        move(-tx, -ty);
        continue;
      }
    }
    ALFCHA(c);
    if (longest) *longest = std::max(*longest, measuredLength());
  }
  g.textPositionX -= tx;
  g.textPositionY -= ty;
  return used;
}

// The string as a formula: a measuring pass, then, when the formula is sound,
// the drawing pass from the same start. Returns the parser's error flag.
int formulaPasses(int n, bool measuring) {
  VelGlobal& g = VELGLB;
  const real x = g.textPositionX, y = g.textPositionY;
  const int mixed = g.mixedAlphabetsOn;
  g.mixedAlphabetsOn = 0;
  g.lengthModeOn = 1;
  int err = 0;
  g.texPosition = 1;
  g.texStringLength = n;
  QQPARSE(1, err);
  if (!measuring) g.lengthModeOn = 0;
  restoreHeightAndColour();
  if (err == 0) {
    g.textPositionX = x;
    g.textPositionY = y;
    g.texPosition = 1;
    QQPARSE(0, err);
  }
  g.mixedAlphabetsOn = mixed;
  return err;
}

// The page check of a string's start and end points.
void checkOnPage(const char* what, long long x, long long y, int n) {
  VelGlobal& g = VELGLB;
  if (x >= 0 && x <= g.pageExtentX && y >= 0 && y <= g.pageExtentY) return;
  ++g.warningCount;
  if (g.warningUnit == 0 || g.warningsOn != 1) return;
  QQERRFIL();
  std::string line = " <<<< Warning: ";
  line += what;
  line += " (";
  fio::appendI(line, x, 5);
  line += '/';
  fio::appendI(line, y, 5);
  line += ") in MESSAG out of page - (";
  line.append(g.stringBuffer, static_cast<size_t>(std::min(n, 8)));
  line += "...)";
  writeWarningRecord(line);
}

// The frame and the automatic shield around the string drawn from the upper
// left corner (nx, ny) (plot units, origin excluded).
void frameAndShield(FStr cstr, real nx, real ny, const ScriptUse& used) {
  VelGlobal& g = VELGLB;
  const bool shield = g.autoShieldFlags[kShieldByText - 1] == 1;
  if (!shield && g.messageFrameThickness == 0) return;
  int nh = 0, nd = 0, nl = 0;
  QQGMSG(cstr, nh, nd, nl);
  const real h = static_cast<real>(g.characterHeight);
  const real gap = (g.lineSpacingFactor - 1) * h;
  const real e = (g.scriptShiftFactor + g.scriptSizeFactor - 1) * h;
  const real u = static_cast<real>(used.exponent + used.index) * e;
  const real lift = u + (static_cast<real>(nh) - h) + gap;
  const real s = g.textAngleSin, c = g.textAngleCos;
  const int bw = truncInt(static_cast<real>(nl) + 2 * gap);
  const int bh = truncInt(static_cast<real>(nd + nh) + 2 * gap + u);
  const int bx = truncInt(nx - c * gap - s * lift);
  const int by = truncInt(ny + s * gap - c * lift);
  const real angle = static_cast<real>(g.textAngle);
  if (g.messageFrameThickness != 0) DFRAME(bx, by, bw, bh, g.messageFrameThickness, angle);
  if (shield) QQSHLD(kShieldByText, ShieldRegion::rectangle(bx, by, bw, bh, angle));
}

}  // namespace

void QQMESS(FStr cstr, int nx, int ny) {
  VelGlobal& g = VELGLB;
  // The level is checked under the public name; callers inside the library
  // get their own name back for the warnings they give afterwards.
  char caller[sizeof g.routineName];
  std::copy(std::begin(g.routineName), std::end(g.routineName), caller);
  if (JQQLEV(1, 3, "MESSAG") != 0) return;
  const int n = loadString(cstr);
  if (n == 0) return;
  g.lengthModeOn = 0;
  g.alphabetCache.alphabet = 0;
  g.stringStartHeight = g.characterHeight;
  takeBaseFont();
  startString();

  const real h1 = static_cast<real>(g.stringStartHeight - 1);
  const bool checks = g.contourLabelOn != 1 && g.planeOn == 0;
  if (!(nx == 999 && ny == 999)) {
    const long long cx = static_cast<long long>(nx) + g.originX;
    const long long cy = static_cast<long long>(ny) + g.originY;
    g.textPositionX = static_cast<real>(cx) + h1 * g.textAngleSin;
    g.textPositionY = static_cast<real>(cy) + h1 * g.textAngleCos;
    g.stringStartX = g.textPositionX;
    g.stringStartY = g.textPositionY;
    clearSavedPositions();
    if (checks) checkOnPage("Startpoint", cx, cy, n);
  }
  // The upper left corner of this string's own characters, also when it
  // continues the last one: its frame and shield are placed from it.
  const real cornerX = g.textPositionX - h1 * g.textAngleSin - static_cast<real>(g.originX);
  const real cornerY = g.textPositionY - h1 * g.textAngleCos - static_cast<real>(g.originY);

  ScriptUse used;
  if (g.texModeOn == 1)
    formulaPasses(n, false);
  else
    used = characterLoop(n, nullptr);

  if (checks) checkOnPage("Endpoint  ", nint(endX()), nint(endY()), n);
  restoreHeightAndColour();
  const bool continued = nx == 999 && ny == 999;
  frameAndShield(cstr, continued ? cornerX : static_cast<real>(nx), continued ? cornerY : static_cast<real>(ny), used);
  restoreBaseFont();
  std::copy(std::begin(caller), std::end(caller), g.routineName);
}

int NLMESS(FStr cstr) {
  VelGlobal& g = VELGLB;
  const int n = loadString(cstr);
  if (n == 0) return 0;
  const real savedX = g.textPositionX, savedY = g.textPositionY;
  const real savedStartX = g.stringStartX, savedStartY = g.stringStartY;
  g.lengthModeOn = 1;
  g.alphabetCache.alphabet = 0;
  g.stringStartHeight = g.characterHeight;
  takeBaseFont();
  g.textPositionX = g.textPositionY = 0;
  g.stringStartX = g.stringStartY = 0;
  startString();
  clearSavedPositions();

  int length = 0;
  if (g.texModeOn == 1) {
    // A formula the parser rejects is not drawn, so it measures 0.
    const int err = formulaPasses(n, true);
    length = err == 0 ? measuredLength() : 0;
  } else {
    characterLoop(n, &length);
  }

  restoreHeightAndColour();
  g.lengthModeOn = 0;
  g.textPositionX = savedX;
  g.textPositionY = savedY;
  g.stringStartX = savedStartX;
  g.stringStartY = savedStartY;
  restoreBaseFont();
  return length;
}

void QQGMSG(FStr cstr, int& nh, int& nd, int& nl) {
  const VelGlobal& g = VELGLB;
  nh = g.characterHeight;
  nd = 0;
  nl = NLMESS(cstr);
  if (g.texModeOn == 1 && nl != 0) {
    real top = 0, bottom = 0;
    formulaExtent(top, bottom);
    nh = truncInt(top + static_cast<real>(0.5));
    nd = truncInt(static_cast<real>(0.5) - bottom);
  }
}

void MESSAG(FStr cstr, int nx, int ny) {
  if (JQQLEV(1, 3, "MESSAG") != 0) return;
  if (!(nx == 999 && ny == 999)) ny = JQQYVL(ny);
  const VelGlobal& g = VELGLB;
  const int mode = g.textJustificationMode;
  if (mode == 1 || mode == 2) {
    // The point moves back along the text direction by half or all of the length.
    const real l = static_cast<real>(NLMESS(cstr));
    const real d = mode == 1 ? l / 2 : l;
    nx = roundHalfUp(static_cast<real>(nx) - g.textAngleCos * d);
    ny = roundHalfUp(static_cast<real>(ny) + g.textAngleSin * d);
  }
  QQMESS(cstr, nx, ny);
}

bool textPositionOfUserPoint(real x, real y, int& nx, int& ny) {
  nx = ny = 999;
  if (std::fabs(x - 999) < static_cast<real>(0.1) && std::fabs(y - 999) < static_cast<real>(0.1)) return true;
  if (!mapShowsPoint(x, y)) return false;
  real xp = 0, yp = 0;
  if (!userPointPlaced(x, y, xp, yp)) {
    // A point that has no place on the page is reported as the curves
    // report theirs, and the text is left out.
    CHKSCL(&x, &y, 1);
    return false;
  }
  nx = roundHalfUp(xp);
  ny = roundHalfUp(yp);
  return true;
}

void RLMESS(FStr cstr, real x, real y) {
  if (JQQLEV(2, 3, "RLMESS") != 0) return;
  int nx = 999, ny = 999;
  if (!textPositionOfUserPoint(x, y, nx, ny)) return;
  VelGlobal& g = VELGLB;
  g.internalCoordinatesOn = 1;
  MESSAG(cstr, nx, ny);
  g.internalCoordinatesOn = 0;
}

void DTEXT(FStr cstr, int nx, int ny, int nang, int nh) {
  // Height and angle are set as HEIGHT and ANGLE set them, without their
  // level checks, so that warnings keep the name of the calling routine.
  const VelGlobal& g = VELGLB;
  const int height = g.characterHeight, angle = g.textAngle;
  const bool newHeight = nh != height, newAngle = nang != angle;
  if (newHeight) checkedHeight(nh);
  if (newAngle) setTextAngle(nang);
  if (nx == 999 && ny == 999) nx = 1000;
  QQMESS(cstr, nx, ny);
  if (newHeight && g.characterHeight != height) setCharacterHeight(height);
  if (newAngle) setTextAngle(angle);
}

}  // namespace vel
