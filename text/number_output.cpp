/*
 * Writes and measures numbers as text. NUMBER and NLNUMB build their string with numberText and
 * pass it to MESSAG or NLMESS. RLNUMB turns a user point into a plot position and then calls
 * NUMBER. DNUMQQ draws plain fixed-point text through QQMESS. A NumberTextSettings object lives
 * for the span of one MESSAG or NLMESS call, so its spacing and control-character switches apply
 * only to that string.
 */
#include "text/number_output.h"

#include "control/level.h"
#include "control/velglb.h"
#include "text/messages.h"
#include "text/numbers.h"

namespace vel {

namespace {

// The settings a number string is written with, switched for one call and
// then restored: equal-width digits as fixed spacing, and the control
// characters of the exponent forms.
class NumberTextSettings {
 public:
  explicit NumberTextSettings(const NumberText& t) {
    VelGlobal& g = VELGLB;
    fixedOn_ = g.fixedSpacingOn;
    fixedFactor_ = g.fixedSpacingFactor;
    controlOn_ = g.controlCharactersOn;
    // The fourth NUMODE character is '1' after the EQUA keyword. Digits are then drawn with fixed
    // spacing at factor 0.7.
    if (g.numberModeCharacters[3] == '1') {
      g.fixedSpacingOn = 1;
      g.fixedSpacingFactor = static_cast<real>(0.7);
    }
    // This only ever switches the control characters on. A FLOA string holds none, so the user's
    // own setting stays in force for it.
    if (t.usesControlCharacters) g.controlCharactersOn = 1;
  }
  ~NumberTextSettings() {
    VelGlobal& g = VELGLB;
    g.fixedSpacingOn = fixedOn_;
    g.fixedSpacingFactor = fixedFactor_;
    g.controlCharactersOn = controlOn_;
  }
  NumberTextSettings(const NumberTextSettings&) = delete;
  NumberTextSettings& operator=(const NumberTextSettings&) = delete;

 private:
  int fixedOn_;
  real fixedFactor_;
  int controlOn_;
};

constexpr int kMinDecimals = -1;
constexpr int kMaxDecimals = 100;

}  // namespace

void NUMBER(real x, int ndig, int nx, int ny) {
  if (JQQLEV(1, 3, "NUMBER") != 0) return;
  // ndig may be -1 (rounded integer, no point) up to 100 decimals. Any other value returns without
  // drawing.
  if (JQQVAL(ndig, kMinDecimals, kMaxDecimals) != 0) return;
  const NumberText t = numberText(x, ndig, false);
  const NumberTextSettings settings(t);
  MESSAG(FStr(t.text, t.length), nx, ny);
}

void RLNUMB(real x, int ndig, real xp, real yp) {
  if (JQQLEV(2, 3, "RLNUMB") != 0) return;
  if (JQQVAL(ndig, kMinDecimals, kMaxDecimals) != 0) return;
  int nx = 999, ny = 999;
  if (!textPositionOfUserPoint(xp, yp, nx, ny)) return;
  VelGlobal& g = VELGLB;
  g.internalCoordinatesOn = 1;
  NUMBER(x, ndig, nx, ny);
  g.internalCoordinatesOn = 0;
}

int NLNUMB(real x, int ndig) {
  if (JQQLEV(1, 3, "NLNUMB") != 0) return 0;
  if (JQQVAL(ndig, kMinDecimals, kMaxDecimals) != 0) return 0;
  const NumberText t = numberText(x, ndig, true);
  const NumberTextSettings settings(t);
  return NLMESS(FStr(t.text, t.length));
}

void DNUMQQ(real x, int ndig, int nx, int ny) {
  char s[kNumberStringLength];
  const int n = fixedPointString(x, ndig, s);
  if (n > 0) QQMESS(FStr(s, n), nx, ny);
}

}  // namespace vel
