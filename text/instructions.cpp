/*
 * Carries out one instruction of a text string: a command letter, optionally followed by a number
 * or by X, which stands for the string's starting setting. INSCMD upper-cases the letter, rejects
 * unknown letters with warning 46 and parses the value with readValue. It then moves the text
 * position along the baseline, changes shift, height, spacing, alphabet, colour, width or slant,
 * or draws lines and symbols. Distances are multiples of the current character height or of the
 * height the string began with. Positions are measured from the string start, so tabs can be saved
 * and returned to.
 */
#include "text/instructions.h"

#include <cmath>
#include <string_view>

#include "control/colour.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/polyline.h"
#include "text/character_engine.h"
#include "text/text_services.h"
#include "text/text_settings.h"

namespace vel {

namespace {

constexpr int kBadParameter = 43;
constexpr int kBadTab = 44;
constexpr int kNoInteger = 45;
constexpr int kUnknownCommand = 46;

// The value after the command letter.
struct Value {
  enum Kind { kNone, kDefault, kInteger, kReal } kind = kNone;
  long long integer = 0;  // kInteger; saturates instead of overflowing
  bool tooLarge = false;  // the integer part left the 64-bit range
  double number = 0;      // kInteger and kReal
};

// Reads the characters after the letter. False after warning 43 for a
// character that belongs to no value.
bool readValue(const char* cmd, int len, std::string_view text, Value& v) {
  // A lone letter has no value (kNone); an X right after the letter gives kDefault, whatever
  // follows it.
  if (len <= 1) return true;
  if (cmd[1] == 'X') {
    v.kind = Value::kDefault;
    return true;
  }
  constexpr long long kLimit = 1000000000000000000LL;  // 10^18: one more digit still fits
  long long whole = 0;
  double fraction = 0, scale = 1;
  bool dot = false, negative = false;
  for (int i = 1; i < len; ++i) {
    const char c = cmd[i];
    if (c >= '0' && c <= '9') {
      const int d = c - '0';
      if (!dot) {
        if (whole >= kLimit) {
          v.tooLarge = true;
        } else {
          whole = whole * 10 + d;
        }
      } else {
        scale /= 10;
        fraction += d * scale;
      }
    } else if (c == '.') {
      dot = true;
      scale = 1;  // a further point starts the fraction again
    } else if (c == '-') {
      negative = true;
    } else {
      WARNC1(kBadParameter, text);
      return false;
    }
  }
  // An integer part past the limit is carried as 1e18 in number, and integerOf rejects it through
  // tooLarge.
  const double magnitude = v.tooLarge ? 1e18 : static_cast<double>(whole) + fraction;
  v.number = negative ? -magnitude : magnitude;
  v.integer = negative ? -whole : whole;
  // For example, "H1.5" gives whole 1, fraction 0.5, kReal and number 1.5; "C-3" gives kInteger
  // -3. A minus sign anywhere in the value negates it.
  v.kind = dot ? Value::kReal : Value::kInteger;
  return true;
}

// The integer a command needs: its default without a value, else the value
// within min..max. Warning 45 for a real or the "X" form, warning badRange
// (43 or 44) for a value outside the range, the 64-bit overflow included.
bool integerOf(const Value& v, std::string_view text, int fallback, int min, int max, int badRange, int& n) {
  if (v.kind == Value::kNone) {
    n = fallback;
    return true;
  }
  if (v.kind != Value::kInteger) {
    WARNC1(kNoInteger, text);
    return false;
  }
  if (v.tooLarge || v.integer < min || v.integer > max) {
    WARNC1(badRange, text);
    return false;
  }
  n = static_cast<int>(v.integer);
  return true;
}

constexpr int kIntMin = -2147483647 - 1;
constexpr int kIntMax = 2147483647;

// Returns the fallback when no value is given; an integer value is read as its number.
real realOf(const Value& v, real fallback) { return v.kind == Value::kNone ? fallback : static_cast<real>(v.number); }

// The text position d plot units from the string start along the baseline.
void positionFromStart(real d) {
  VelGlobal& g = VELGLB;
  // The baseline runs along (cos, -sin) of the text angle from the string start, the same
  // direction advance uses.
  g.textPositionX = g.stringStartX + d * g.textAngleCos;
  g.textPositionY = g.stringStartY - d * g.textAngleSin;
}

void advance(real d) {
  VelGlobal& g = VELGLB;
  g.textPositionX += d * g.textAngleCos;
  g.textPositionY -= d * g.textAngleSin;
}

// A height set by a command; false after warning 43 when it is out of range.
bool commandHeight(long long nh, std::string_view text) {
  // Heights below 1 or above 10000 never reach setCharacterHeight.
  if (nh < 1 || nh > 10000) {
    WARNC1(kBadParameter, text);
    return false;
  }
  setCharacterHeight(static_cast<int>(nh));
  return true;
}

// Underline (lift -0.2 H, lines 1 or 1 and 2) or strike-through (0.5 H) from
// tab n to the end of the last character.
void textLines(int tab, int lines, real step) {
  VelGlobal& g = VELGLB;
  // In length mode the string is only measured, so no lines are drawn.
  if (g.lengthModeOn == 1) return;
  const real c = g.textAngleCos, s = g.textAngleSin;
  // t is the saved distance of the tab along the baseline. The line ends one gap before the
  // current position, so the spacing after the last character is not lined.
  const real t = g.savedPositions[tab - 1], gap = g.alphabetCache.gap;
  for (int k = 1; k <= lines; ++k) {
    // lift is perpendicular to the baseline. With h = 30 an underline lies 6 below it, the second
    // line of J 12 below, and a strike-through 15 above, plus offset and shift.
    const real lift = g.baselineOffset + g.baselineShift + static_cast<real>(k) * step;
    // Text far out and a page origin: the origin is taken off in 64 bits.
    const int x1 = clampInt(0LL + nint(g.stringStartX + t * c - lift * s) - g.originX);
    const int y1 = clampInt(0LL + nint(g.stringStartY - t * s - lift * c) - g.originY);
    const int x2 = clampInt(0LL + nint(g.textPositionX - gap * c - lift * s) - g.originX);
    const int y2 = clampInt(0LL + nint(g.textPositionY + gap * s - lift * c) - g.originY);
    LINEQQ(x1, y1, x2, y2);
  }
}

}  // namespace

void INSCMD(const char* cmd, int len) {
  VelGlobal& g = VELGLB;
  if (len < 1) return;
  // Longer instructions are cut to the buffer length.
  if (len > kInstructionBufferLength) len = kInstructionBufferLength;
  char buf[kInstructionBufferLength];
  for (int i = 0; i < len; ++i) buf[i] = cmd[i];
  // Only the letter and the character after it are upper-cased, so "h1" and "hx" both work; digits
  // are unaffected.
  for (int i = 0; i < 2 && i < len; ++i)
    if (buf[i] >= 'a' && buf[i] <= 'z') buf[i] = static_cast<char>(buf[i] - 'a' + 'A');
  const std::string_view text(buf, static_cast<size_t>(len));
  const char letter = buf[0];
  if (std::string_view("ACFTPGUDEIRHKLJVOSMNWYZ").find(letter) == std::string_view::npos) {
    WARNC1(kUnknownCommand, text);
    return;
  }
  Value v;
  if (!readValue(buf, len, text, v)) return;
  const bool xForm = v.kind == Value::kDefault;
  // h is the current character height and s0 the height the string began with.
  const real h = static_cast<real>(g.characterHeight);
  const real s0 = static_cast<real>(g.stringStartHeight);
  int n = 0;

  switch (letter) {
    case 'A':
      if (xForm) {
        WARNC1(kBadParameter, text);  // no distance is defined for it
        return;
      }
      // A value r moves r character heights along the baseline; with no value it moves one.
      advance(realOf(v, 1) * h);
      return;
    case 'C':
      if (!integerOf(v, text, 1, kIntMin, kIntMax, kBadParameter, n)) return;
      // Refreshes the cache for the string's base alphabet, so gap and scaleX belong to that
      // alphabet.
      SALFPA(g.stringBaseAlphabet);
      advance(static_cast<real>(n) * g.alphabetCache.gap);
      return;
    case 'F': {
      if (!integerOf(v, text, 1, kIntMin, kIntMax, kBadParameter, n)) return;
      SALFPA(g.stringBaseAlphabet);
      // With fixed spacing a blank is one cell: width factor 1, cell factor 1.4 and factor 0.8 at
      // h = 21 give 1.4 * 0.8 * 20 = 22.4. Otherwise it is the font's blank width, scaled from
      // grid units.
      const real blank = g.stringFixedSpacingOn == 1
                             ? g.stringWidthFactor * g.fixedCellFactor * g.stringFixedFactor * (h - 1)
                             : static_cast<real>(g.blankWidth) * g.alphabetCache.scaleX;
      advance(static_cast<real>(n) * blank);
      return;
    }
    case 'T':
      if (!integerOf(v, text, 0, kIntMin, kIntMax, kBadParameter, n)) return;
      // Positions absolutely, n plot units from the string start, or at the start with no value.
      positionFromStart(static_cast<real>(n));
      return;
    case 'P':
      if (!integerOf(v, text, 1, 1, kSavedPositions, kBadTab, n)) return;
      // Stores the distance from the string start projected onto the baseline direction, which G
      // later reads back.
      g.savedPositions[n - 1] = (g.textPositionX - g.stringStartX) * g.textAngleCos -
                                (g.textPositionY - g.stringStartY) * g.textAngleSin;
      return;
    case 'G':
      if (!integerOf(v, text, 1, 1, kSavedPositions, kBadTab, n)) return;
      positionFromStart(g.savedPositions[n - 1]);
      return;
    case 'U':
    case 'D': {
      real shift = 0;
      if (!xForm) {
        const real r = realOf(v, 1);
        // A positive r shifts by r start heights; a zero or negative r shifts by |r| current
        // heights; no value gives one start height. U and D replace the shift rather than add to
        // it.
        shift = std::fabs(r) * (r > 0 ? s0 : h);
      }
      g.baselineShift = letter == 'U' ? shift : -shift;
      return;
    }
    case 'E':
    case 'I':
      if (xForm) {
        g.baselineShift = 0;
        setCharacterHeight(g.stringStartHeight);
      } else if (v.kind != Value::kNone) {
        WARNC1(kBadParameter, text);
      } else {
        // Exponent and index add to the shift and shrink the height to 0.6 h, so they nest. With h
        // = 20, an exponent lifts by 15 and the letters after it are 12 high.
        g.baselineShift += letter == 'E' ? static_cast<real>(0.75) * h : static_cast<real>(-0.35) * h;
        commandHeight(nint(static_cast<real>(0.6) * h), text);
      }
      return;
    case 'R':
      if (v.kind != Value::kNone) {
        WARNC1(kBadParameter, text);
        return;
      }
      g.baselineShift = 0;
      setCharacterHeight(g.stringStartHeight);
      return;
    case 'H': {
      if (xForm) {
        setCharacterHeight(g.stringStartHeight);
        return;
      }
      const double r = v.kind == Value::kNone ? 0.6 : v.number;
      // With h = 20 and s0 = 30, H1.5 gives 30, H-2 gives 60 and no value gives 12. H0 gives 0,
      // which commandHeight rejects.
      const double nh = r > 0 ? std::round(r * h) : std::round(-r * s0);  // halves away from zero
      // Results too large to convert are passed as 0, so they are rejected as well.
      commandHeight(std::fabs(nh) < 1e9 ? static_cast<long long>(nh) : 0, text);
      return;
    }
    case 'K': {
      if (xForm) {
        g.stringFixedSpacingOn = 0;
        const int alph = g.stringBaseAlphabet >= 1 && g.stringBaseAlphabet <= 6 ? g.stringBaseAlphabet : 1;
        // Ending fixed spacing brings back the proportional gap: the spacing plus the slot's
        // default spacing, in character heights. A base alphabet outside 1..6 falls back to slot
        // 1.
        g.alphabetCache.gap = h * (g.stringSpacing + g.alphabetSlots[alph - 1].defaultSpacing);
        return;
      }
      g.stringFixedSpacingOn = 1;
      // Fixed spacing uses factor 0.8 with no value, and the gap leaves out the slot's default
      // spacing.
      g.stringFixedFactor = realOf(v, static_cast<real>(0.8));
      g.alphabetCache.gap = h * g.stringSpacing;
      return;
    }
    case 'L':
    case 'J':
    case 'V':
      if (!integerOf(v, text, 1, 1, kSavedPositions, kBadTab, n)) return;
      if (letter == 'V') {
        // V strikes through at half the height; L underlines once and J twice, 0.2 h apart.
        textLines(n, 1, static_cast<real>(0.5) * h);
      } else {
        textLines(n, letter == 'J' ? 2 : 1, static_cast<real>(-0.2) * h);
      }
      return;
    case 'O':
      g.baselineOffset = xForm ? 0 : realOf(v, 1) * h;
      return;
    case 'S': {
      // Symbol numbers run from 0 to 21, with 0 when no value is given.
      if (!integerOf(v, text, 0, 0, 21, kBadParameter, n)) return;
      SALFPA(g.stringBaseAlphabet);
      if (g.lengthModeOn != 1) {
        // The symbol is drawn at the character height and the text angle; the caller's symbol size
        // and angle are put back afterwards.
        const int size = g.symbolSize;
        const real angle = g.symbolAngle;
        g.symbolSize = g.characterHeight;
        g.symbolAngle = static_cast<real>(g.textAngle);
        const real c = g.textAngleCos, sn = g.textAngleSin;
        // The centre lies half a height ahead and half a height above the shifted baseline, so the
        // symbol fills one character cell.
        const real up = g.baselineOffset + g.baselineShift + h / 2;
        const int cx = clampInt(0LL + nint(g.textPositionX + h / 2 * c - up * sn) - g.originX);
        const int cy = clampInt(0LL + nint(g.textPositionY - h / 2 * sn - up * c) - g.originY);
        DSYMBL(n, cx, cy);
        g.symbolSize = size;
        g.symbolAngle = angle;
      }
      // The advance happens in length mode too, so measuring and drawing end at the same place.
      advance(h + g.alphabetCache.gap);
      return;
    }
    case 'M':
      if (xForm) {
        g.stringBaseAlphabet = g.baseAlphabet;
        return;
      }
      if (!integerOf(v, text, 1, 1, 6, kBadParameter, n)) return;
      g.stringBaseAlphabet = n;
      return;
    case 'N':
      if (xForm) {
        changeColour(g.stringStartColour);
        return;
      }
      if (!integerOf(v, text, 1, 0, 255, kBadParameter, n)) return;
      changeColour(n);
      return;
    case 'W':
      g.stringWidthFactor = xForm ? g.characterWidthFactor : realOf(v, 1);
      // Clears the cached alphabet number, as LCINIT does, so values cached with the old factor
      // are not taken as current.
      g.alphabetCache.alphabet = 0;
      return;
    case 'Y':
      g.stringSpacing = xForm ? g.characterSpacing : realOf(v, 0);
      // Clears the cached alphabet number for the same reason, here after the spacing changes.
      g.alphabetCache.alphabet = 0;
      return;
    case 'Z': {
      if (xForm) {
        g.stringSlant = g.characterSlant;
        return;
      }
      const real a = realOf(v, 0);
      // Written as a negated range test so that a NaN angle is rejected too.
      if (!(a >= -60 && a <= 60)) {
        WARNC1(kBadParameter, text);
        return;
      }
      // 1/tan(90 - a) equals tan(a), the sideways shift per unit of height: 45 degrees gives 1 and
      // 30 degrees about 0.577. Angles under half a degree give no slant.
      g.stringSlant = std::fabs(a) < static_cast<real>(0.5)
                          ? 0
                          : static_cast<real>(1 / std::tan((90 - a) * static_cast<real>(3.1415927) / 180));
      return;
    }
    default:
      return;
  }
}

}  // namespace vel
