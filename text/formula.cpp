#include "text/formula.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "control/colour.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/polyline.h"
#include "text/alphabets.h"
#include "text/character_engine.h"
#include "text/text_settings.h"

namespace vel {

namespace {

// Token codes between lexer and parser.
constexpr int kEndToken = -1;
constexpr int kCommandToken = 257;
constexpr int kExponentToken = 267;
constexpr int kIndexToken = 268;
constexpr int kOrdinaryClass = 256;
constexpr int kCommandClass = 257;
constexpr int kSpecialClass = 258;

// Codes of the structure commands.
constexpr int kFrac = 259, kLim = 261, kLimits = 262, kNoLimits = 263, kOverline = 264, kUnderline = 265,
              kVec = 266, kSum = 314, kProd = 315, kInt = 318, kOint = 319, kSqrt = 320;

constexpr int kMaxGroups = 8, kMaxScripts = 8, kMaxRoots = 8, kMaxNestedFractions = 8, kMaxFractions = 20;
constexpr std::size_t kNameLength = sizeof(VelGlobal{}.texCommandName);

// Height factor of each style: display, text, script, scriptscript.
constexpr real kStyleFactor[4] = {1.0, 1.0, static_cast<real>(0.6), static_cast<real>(0.5)};

struct Code {
  std::string_view name;
  int code;
};
struct Factor {
  std::string_view name;
  real value;
};

constexpr Code kGreek[] = {
    {"alpha", 'a'}, {"beta", 'b'},    {"gamma", 'c'},   {"delta", 'd'}, {"epsilon", 'e'}, {"zeta", 'z'},
    {"eta", 'h'},   {"theta", 'q'},   {"iota", 'i'},    {"kappa", 'k'}, {"lambda", 'l'},  {"mu", 'm'},
    {"nu", 'n'},    {"xi", 'x'},      {"pi", 'p'},      {"rho", 'r'},   {"sigma", 's'},   {"tau", 't'},
    {"upsilon", 'y'}, {"phi", 'f'},   {"chi", 'g'},     {"psi", 'u'},   {"omega", 'w'},   {"Gamma", 'C'},
    {"Delta", 'D'}, {"Theta", 'Q'},   {"Lambda", 'L'},  {"Xi", 'X'},    {"Pi", 'P'},      {"Sigma", 'S'},
    {"Upsilon", 'Y'}, {"Phi", 'F'},   {"Psi", 'U'},     {"Omega", 'W'}};
constexpr Factor kSpaces[] = {{"quad", 18}, {"qquad", 36}, {",", 3}, {":", 4}, {";", 5}, {"!", -3}};
constexpr Code kSymbols[] = {
    {"pm", 70},       {"mp", 71},        {"times", 68},    {"div", 69},      {"cdot", 46},     {"ast", 42},
    {"star", 42},     {"cap", 76},       {"cup", 77},      {"vee", 112},     {"wedge", 113},   {"setminus", 92},
    {"odot", 106},    {"oplus", 104},    {"ominus", 105},  {"le", 72},       {"leq", 72},      {"subset", 78},
    {"subseteq", 82}, {"in", 87},        {"ge", 74},       {"geq", 74},      {"supset", 79},   {"supseteq", 83},
    {"ni", 89},       {"neq", 73},       {"cong", 122},    {"equiv", 66},    {"parallel", 84}, {"sim", 126},
    {"mid", 124},     {"notin", 88},     {"not=", 73},     {"to", 97},       {"uparrow", 98},  {"emptyset", 121},
    {"nabla", 110},   {"surd", 120},     {"partial", 109}, {"forall", 107},  {"exists", 85},   {"infty", 108},
    {"perp", 75},
    // the long names
    {"leftarrow", 99}, {"Leftarrow", 102}, {"rightarrow", 97}, {"Rightarrow", 101}, {"Leftrightarrow", 103},
    {"downarrow", 100}, {"backslash", 92}};
constexpr Code kStructures[] = {{"sum", kSum},   {"int", kInt},          {"oint", kOint},          {"prod", kProd},
                                {"sqrt", kSqrt}, {"frac", kFrac},        {"lim", kLim},            {"overline", kOverline},
                                {"underline", kUnderline}, {"vec", kVec}};
constexpr Code kLimitPlacements[] = {{"limits", kLimits}, {"nolimits", kNoLimits}};
constexpr Code kFonts[] = {{"rm", 1}, {"gr", 2}, {"it", 4}, {"cal", 5}, {"ru", 6}};
constexpr Code kStyles[] = {{"displaystyle", 0}, {"textstyle", 1}, {"scriptstyle", 2}, {"scriptscriptstyle", 3},
                            {"D", 0},            {"T", 1},         {"S", 2},           {"SS", 3}};
constexpr Factor kSizes[] = {{"tiny", static_cast<real>(0.482)},  {"scriptsize", static_cast<real>(0.578)},
                             {"footnotesize", static_cast<real>(0.695)}, {"small", static_cast<real>(0.83)},
                             {"normalsize", 1},                   {"large", static_cast<real>(1.2)},
                             {"Large", static_cast<real>(1.44)},  {"LARGE", static_cast<real>(1.728)},
                             {"huge", static_cast<real>(2.0736)}, {"Huge", static_cast<real>(2.488)}};
constexpr std::string_view kColours[] = {"black",  "red",     "green", "blue", "cyan", "yellow",
                                         "orange", "magenta", "white", "fore", "back"};
constexpr std::string_view kFunctions[] = {"arccos", "arcsin", "arctan", "arg", "cos", "cosh", "cot",
                                           "coth",   "csc",    "dec",    "dim", "exp", "hom",  "ln",
                                           "log",    "sec",    "sin",    "sinh", "tan", "tanh"};

template <class T, std::size_t N>
const T* findName(const T (&table)[N], std::string_view name) {
  for (const T& e : table)
    if (e.name == name) return &e;
  return nullptr;
}
template <std::size_t N>
bool hasName(const std::string_view (&table)[N], std::string_view name) {
  return std::find(std::begin(table), std::end(table), name) != std::end(table);
}

// The last command name without its padding.
std::string_view commandName() {
  const VelGlobal& g = VELGLB;
  std::size_t n = kNameLength;
  while (n > 0 && g.texCommandName[n - 1] == ' ') --n;
  return {g.texCommandName, n};
}

// Checks a command name against one table; -1 when it is not there.
int lookUp(std::string_view name, int table, real& value) {
  value = 0;
  switch (table) {
    case 1:
      if (const Code* e = findName(kGreek, name)) return e->code;
      return -1;
    case 2:
      if (const Factor* e = findName(kSpaces, name)) {
        value = e->value / 18;
        return 0;
      }
      return -1;
    case 3:
      if (const Code* e = findName(kSymbols, name)) return e->code;
      return -1;
    case 4:
      if (const Code* e = findName(kStructures, name)) return e->code;
      return -1;
    case 5:
      if (const Code* e = findName(kLimitPlacements, name)) return e->code;
      return -1;
    case 6:
      if (const Code* e = findName(kFonts, name)) return e->code;
      return -1;
    case 7:
      if (const Code* e = findName(kStyles, name)) return e->code;
      return -1;
    case 8:
      if (const Factor* e = findName(kSizes, name)) {
        value = e->value;
        return 0;
      }
      return -1;
    case 9:
      return hasName(kColours, name) ? 0 : -1;
    case 10:
      return hasName(kFunctions, name) ? 0 : -1;
    default:
      return -1;
  }
}

char bufferAt(int position) { return VELGLB.stringBuffer[position - 1]; }

bool endsCommandName(char c, char tex) {
  return c == ' ' || c == tex || std::strchr("{}^_$[]-+/*()=", c) != nullptr;
}

// ---------------------------------------------------------------------------
// Layout primitives: the current point moves along the text direction, the
// formula baseline lies texRaise above the text baseline.

struct Point {
  real x, y;
};

Point here() { return {VELGLB.textPositionX, VELGLB.textPositionY}; }
void moveTo(Point p) {
  VELGLB.textPositionX = p.x;
  VELGLB.textPositionY = p.y;
}
// Distance from p to the current point along the text direction.
real advancedFrom(Point p) {
  const VelGlobal& g = VELGLB;
  return (g.textPositionX - p.x) * g.textAngleCos - (g.textPositionY - p.y) * g.textAngleSin;
}
// The point a along the text direction and u up from p.
Point offset(Point p, real a, real u) {
  const VelGlobal& g = VELGLB;
  return {p.x + a * g.textAngleCos - u * g.textAngleSin, p.y - a * g.textAngleSin - u * g.textAngleCos};
}

void QQSPACE(real d) { moveTo(offset(here(), d, 0)); }

real height() { return static_cast<real>(VELGLB.characterHeight); }

// The space that follows a character of the current alphabet and height.
real gap() {
  VelGlobal& g = VELGLB;
  if (g.alphabetCache.alphabet == 0) SALFPA(g.currentAlphabet);
  return cachedGap();
}

void smallSpaceFromHeight() { VELGLB.texSmallSpace = static_cast<real>(0.2) * height(); }

void setHeight(int h) {
  if (h >= 1 && h <= 10000 && h != VELGLB.characterHeight) setCharacterHeight(h);
}

int styleHeight(int style) {
  return truncInt(static_cast<real>(VELGLB.texBaseHeight) * kStyleFactor[style] + static_cast<real>(0.5));
}

void QQSHGT1(int h) {
  setHeight(h);
  smallSpaceFromHeight();
}

void QQSHGT2(int style) {
  VelGlobal& g = VELGLB;
  style = std::clamp(style, 0, 3);
  if (style != g.texStyle && (style >= 2 || g.texStyle >= 2)) setHeight(styleHeight(style));
  g.texStyle = style;
  smallSpaceFromHeight();
}

// One style smaller: 1 exponent or upper limit, 2 index or lower limit,
// 3 numerator, 4 denominator.
void QQHEIGHT(int k) {
  VelGlobal& g = VELGLB;
  const int old = g.texStyle;
  int style = std::min(old + 1, 3);
  if ((k == 1 || k == 2) && old == 0) style = 2;
  if (style >= 2 && style != old) setHeight(styleHeight(style));
  g.texStyle = style;
  if (k == 2 || k == 4) g.texIndexFlag = 1;
  smallSpaceFromHeight();
}

// Moves the formula baseline for 1 exponent, 2 index, 5 upper limit,
// 6 lower limit, 7 root index.
void QQSHIFT(int k) {
  VelGlobal& g = VELGLB;
  const real s = static_cast<real>(styleHeight(std::clamp(g.texStyle, 0, 3)));
  switch (k) {
    case 1:
      g.texRaise += (g.texIndexFlag == 1 ? static_cast<real>(0.9) : static_cast<real>(1.1)) * s;
      break;
    case 2:
      g.texRaise -= static_cast<real>(0.6) * s;
      break;
    case 5:
      g.texRaise += static_cast<real>(2.3) * s;
      break;
    case 6:
      g.texRaise -= static_cast<real>(1.8) * s;
      break;
    case 7:
      g.texRaise += static_cast<real>(1.25) * s;
      break;
    default:
      break;
  }
}

// The radical sign from (x0, y0) over a radicand of width wd, largest
// character height t and depth d; e lifts the horizontal stroke.
void QQPLSQRT(real x0, real y0, real wd, real t, real d, real e) {
  if (VELGLB.lengthModeOn == 1) return;
  const real h = height();
  const Point p{x0, y0};
  auto to = [&](real a, real u, bool draw) {
    const Point q = offset(p, a, u);
    if (draw)
      QQDRAW(q.x, q.y);
    else
      QQMOVE(q.x, q.y);
  };
  const real top = t + static_cast<real>(0.4) * h + e;
  to(0, h / 2, false);
  to(h / 4, h / 2, true);
  to(h / 2, -d, true);
  to(h / 2, -d, true);
  to(h, top, true);
  to(wd + static_cast<real>(1.2) * h, top, true);
  to(static_cast<real>(0.15) * h, h / 2, false);
  to(static_cast<real>(0.4) * h, -d, true);
}

void line(Point from, Point to) {
  if (VELGLB.lengthModeOn == 1) return;
  QQMOVE(from.x, from.y);
  QQDRAW(to.x, to.y);
}

// ---------------------------------------------------------------------------
// Measurements that the measuring pass takes and the drawing pass reads, in
// the order in which the constructs appear.

struct FractionMeasure {
  real numeratorWidth, denominatorWidth;    // without the trailing gap
  real numeratorHeight, denominatorHeight;  // largest character height plus depth
  real numeratorDepth, denominatorExcess;
};

struct Tables {
  std::array<FractionMeasure, kMaxFractions> fractions{};
  std::vector<real> limitWidths;  // one per limit, grows with the formula
};
Tables tables;

// ---------------------------------------------------------------------------

enum class Flow { kGo, kStop };  // kStop: end of the string or a syntax error

enum class Close { kNone, kBrace, kBracket };

struct Group {
  int colour, height, baseHeight, style, indexFlag, alphabet, fontCommand;
  real raise;       // restored at the end
  real startRaise;  // the raise the group's own characters start from
  Point start;
  real tallest;  // largest character height drawn directly in the group
  real depth;    // how far the raise went below the starting raise
  int letters;   // 1: a tall character, 2: a letter with a descender
};

// The atom that a script attaches to.
struct Base {
  enum Kind { kOrdinary, kLimitOperator, kSideOperator } kind = kOrdinary;
  int scripts = 0;  // 0 none, 1 after the first script, 2 done
  int firstKind = 0;
  bool integral = false;
  Point operatorEnd{};
  real operatorWidth = 0, operatorGap = 0;
  Point scriptStart{};
  real firstWidth = 0;
};

struct OpenFraction {
  int index;
  real bar;             // raise of the bar
  real numeratorHeight;
  bool inNumerator;
};

constexpr int kLineKinds = 3;

constexpr auto noOpen = [](auto&) {};
constexpr auto noFinish = [](auto&) {};

class Parser {
 public:
  explicit Parser(int mode) : measuring_(mode == 1) {}

  int run() {
    VelGlobal& g = VELGLB;
    g.texBaseHeight = g.characterHeight;
    h0_ = g.characterHeight;
    g.texMathOn = 0;
    g.texRootIndexOn = 0;
    g.texTop = g.texBottom = 0;
    g.texStyle = 0;
    g.texIndexFlag = 0;
    g.texRaise = 0;
    smallSpaceFromHeight();
    limitsAbove_ = g.texLimitsOn == 1;
    if (measuring_) {
      tables.fractions.fill({});
      tables.limitWidths.clear();
    }
    sequence(Close::kNone);
    return error_ ? 1 : 0;
  }

 private:
  Flow fail(std::string_view text) {
    VelGlobal& g = VELGLB;
    constexpr std::string_view name = "MESSAG";
    std::fill(std::begin(g.routineName), std::end(g.routineName), ' ');
    std::copy(name.begin(), name.end(), g.routineName);
    QQSERR(text);
    WARNIN(101);
    error_ = true;
    return Flow::kStop;
  }

  // Tokens up to the end of the string or the closer of the enclosing group.
  Flow sequence(Close close) {
    VelGlobal& g = VELGLB;
    Base base;
    for (;;) {
      const int token = QQLEXAN();
      if (token == kEndToken) return Flow::kStop;
      if (g.texTokenClass == kSpecialClass) {
        if (token == '}') {
          if (close == Close::kBrace) return Flow::kGo;
          return fail("Unbalanced parenthesis");
        }
        if (token == ']') {
          if (close == Close::kBracket) return Flow::kGo;
          return fail("Syntax error - missing root");
        }
        if (token == kExponentToken || token == kIndexToken) {
          if (script(token, base) == Flow::kStop) return Flow::kStop;
          continue;
        }
        if (token == '{') {
          base = Base{};
          if (group(noOpen, noFinish) == Flow::kStop) return Flow::kStop;
          continue;
        }
        // A bracket read as special outside a root index draws as itself.
        base = Base{};
        character(token);
        continue;
      }
      base = Base{};
      if (atom(token, base) == Flow::kStop) return Flow::kStop;
    }
  }

  // A character or a command.
  Flow atom(int token, Base& base) {
    if (VELGLB.texTokenClass == kCommandClass) return command(base);
    character(token);
    return Flow::kGo;
  }

  // A group: its state is saved, the construct finishes it, then everything
  // comes back.
  template <class Open, class Finish>
  Flow group(Open open, Finish finish) {
    VelGlobal& g = VELGLB;
    if (depth_ >= kMaxGroups) return fail("Too many nested parenthesis");
    Group& grp = groups_[depth_++];
    grp = Group{g.currentColour, g.characterHeight, g.texBaseHeight, g.texStyle, g.texIndexFlag, g.currentAlphabet,
                fontCommand_, g.texRaise, g.texRaise, here(), 0, 0, 0};
    open(grp);
    if (sequence(Close::kBrace) == Flow::kStop) return Flow::kStop;
    finish(grp);
    if (error_) return Flow::kStop;
    --depth_;
    if (g.currentColour != grp.colour) changeColour(grp.colour);
    g.texBaseHeight = grp.baseHeight;
    QQSHGT1(grp.height);
    QQSHGT2(grp.style);
    g.texIndexFlag = grp.indexFlag;
    g.currentAlphabet = grp.alphabet;
    fontCommand_ = grp.fontCommand;
    g.texRaise = grp.raise;
    return Flow::kGo;
  }

  // Draws a character at the formula baseline from the given alphabet.
  real QQPLCHA(int code) {
    VelGlobal& g = VELGLB;
    const Point start = here();
    moveTo(offset(start, 0, g.texRaise));
    ALFCHA(code);
    moveTo(offset(here(), 0, -g.texRaise));
    const real w = advancedFrom(start);
    const real h = height();
    g.texTop = std::max(g.texTop, g.texRaise + h);
    g.texBottom = std::min(g.texBottom, g.texRaise);
    for (int i = 0; i < depth_; ++i) groups_[i].depth = std::max(groups_[i].depth, groups_[i].startRaise - g.texRaise);
    if (depth_ > 0) {
      Group& grp = groups_[depth_ - 1];
      grp.tallest = std::max(grp.tallest, h);
      // Small letters without ascenders leave room above an overline.
      const bool lower = code >= 'a' && code <= 'z';
      if (!lower || std::strchr("bdfhiklmtz", code) != nullptr) grp.letters |= 1;
      if (lower && std::strchr("gjpqy", code) != nullptr) grp.letters |= 2;
    }
    return w;
  }

  void characterFrom(int alphabet, int code) {
    VelGlobal& g = VELGLB;
    const int saved = g.currentAlphabet;
    g.currentAlphabet = alphabet;
    QQPLCHA(code);
    g.currentAlphabet = saved;
  }

  void character(int code) {
    VelGlobal& g = VELGLB;
    if (g.texMathOn != 1) {
      QQPLCHA(code);
      return;
    }
    int alphabet = g.currentAlphabet;
    if (fontCommand_ == 0 && g.texItalicOn == 1) {
      const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
      alphabet = letter ? kItalicAlphabet : kStandardAlphabet;
    }
    const bool sign = code != 0 && std::strchr("=*+-/", code) != nullptr;
    if (sign) QQSPACE(g.texSmallSpace);
    characterFrom(alphabet, code);
    if (sign) QQSPACE(g.texSmallSpace);
  }

  Flow command(Base& base) {
    VelGlobal& g = VELGLB;
    const std::string_view name = commandName();
    real value = 0;
    int code = lookUp(name, 1, value);
    if (code >= 0) {
      characterFrom(kGreekAlphabet, code);
      return Flow::kGo;
    }
    if (lookUp(name, 2, value) >= 0) {
      QQSPACE(value * height());
      return Flow::kGo;
    }
    if ((code = lookUp(name, 3, value)) >= 0) {
      characterFrom(kMathAlphabet, code);
      return Flow::kGo;
    }
    if ((code = lookUp(name, 6, value)) >= 0) {
      g.currentAlphabet = code;
      fontCommand_ = 1;
      return Flow::kGo;
    }
    if ((code = lookUp(name, 7, value)) >= 0) {
      QQSHGT2(code);
      return Flow::kGo;
    }
    if (lookUp(name, 8, value) >= 0) {
      g.texBaseHeight = nint(static_cast<real>(h0_) * value);
      QQSHGT1(g.texBaseHeight);
      return Flow::kGo;
    }
    if (lookUp(name, 9, value) >= 0) {
      char colour[kNameLength];
      std::copy(std::begin(g.texCommandName), std::end(g.texCommandName), colour);
      COLOR(FStr(std::string_view(colour, name.size())));
      return Flow::kGo;
    }
    if (lookUp(name, 10, value) >= 0) {
      char letters[kNameLength];
      const std::size_t n = name.size();
      std::copy(name.begin(), name.end(), letters);
      QQSPACE(gap());
      for (std::size_t i = 0; i < n; ++i) characterFrom(kStandardAlphabet, static_cast<unsigned char>(letters[i]));
      QQSPACE(gap());
      return Flow::kGo;
    }
    if ((code = lookUp(name, 4, value)) >= 0) return structure(code, base);
    return fail("Unknown TeX command");
  }

  Flow structure(int code, Base& base) {
    switch (code) {
      case kSum:
      case kProd:
      case kInt:
      case kOint:
      case kLim:
        largeOperator(code, base);
        return Flow::kGo;
      case kFrac:
        return fraction();
      case kSqrt:
        return root();
      default:
        return lined(code);
    }
  }

  void largeOperator(int code, Base& base) {
    VelGlobal& g = VELGLB;
    QQSPACE(gap());
    const Point start = here();
    if (code == kLim) {
      for (const char c : {'l', 'i', 'm'}) characterFrom(kStandardAlphabet, c);
    } else {
      const int c = code == kSum ? 'r' : code == kProd ? 's' : code == kInt ? 'v' : 'w';
      characterFrom(kMathAlphabet, c);
    }
    base = Base{};
    base.operatorEnd = here();
    base.operatorGap = gap();
    base.operatorWidth = advancedFrom(start) - base.operatorGap;
    base.integral = code == kInt || code == kOint;
    // An explicit placement right after the operator holds for the rest of the formula.
    if (QQLOOKUP() == g.controlCharacters[4]) {
      const int position = g.texPosition, math = g.texMathOn, tokenClass = g.texTokenClass;
      real value = 0;
      const int token = QQLEXAN();
      const int placement = token == kCommandToken ? lookUp(commandName(), 5, value) : -1;
      if (placement == kLimits || placement == kNoLimits) {
        limitsAbove_ = placement == kLimits;
      } else {
        g.texPosition = position;
        g.texMathOn = math;
        g.texTokenClass = tokenClass;
      }
    }
    base.kind = limitsAbove_ ? Base::kLimitOperator : Base::kSideOperator;
  }

  // A script of the base: the next character, command or group.
  Flow script(int token, Base& base) {
    VelGlobal& g = VELGLB;
    const bool exponent = token == kExponentToken;
    if (base.scripts == 0) {
      if (scriptDepth_ >= kMaxScripts) return fail("Too many nested exponents/indices");
      base.scripts = 1;
      base.firstKind = token;
      base.scriptStart = here();
    } else if (base.scripts == 1 && token != base.firstKind) {
      base.scripts = 2;
    } else {
      return fail("Syntax error for Indices/Exponents");
    }
    const int style = g.texStyle, indexFlag = g.texIndexFlag;
    const real raise = g.texRaise;
    const real h = height();
    const bool limits = base.kind == Base::kLimitOperator;
    std::size_t limit = 0;
    if (limits) {
      moveTo(base.operatorEnd);
      limit = limitCount_++;
      if (!measuring_) {
        const real width = limit < tables.limitWidths.size() ? tables.limitWidths[limit] : 0;
        real d = -(base.operatorWidth / 2 + base.operatorGap + width / 2);
        if (base.integral) d += exponent ? h / 2 : -h / 2;
        QQSPACE(d);
      }
      QQHEIGHT(exponent ? 1 : 2);
      QQSHIFT(exponent ? 5 : 6);
    } else {
      QQHEIGHT(exponent ? 1 : 2);
      QQSHIFT(exponent ? 1 : 2);
    }
    const Point start = here();
    ++scriptDepth_;
    if (scriptBody() == Flow::kStop) return Flow::kStop;
    --scriptDepth_;
    const real width = advancedFrom(start);
    const real scriptGap = gap();
    if (limits && measuring_) {
      if (tables.limitWidths.size() <= limit) tables.limitWidths.resize(limit + 1, 0);
      tables.limitWidths[limit] = width - scriptGap;
    }
    const bool second = base.scripts == 2;
    const char next = QQLOOKUP();
    const bool more = !second && g.texMathOn == 1 && (next == '^' || next == '_');
    if (!second) base.firstWidth = width;
    if (more) {
      moveTo(limits ? base.operatorEnd : base.scriptStart);
    } else {
      if (limits) {
        moveTo(base.operatorEnd);
      } else {
        if (second && width < base.firstWidth) moveTo(offset(base.scriptStart, base.firstWidth, 0));
        if (base.kind == Base::kSideOperator) QQSPACE(scriptGap);
      }
      QQSPACE(scriptGap);
      base.scripts = 3;
    }
    QQSHGT2(style);
    g.texIndexFlag = indexFlag;
    g.texRaise = raise;
    return Flow::kGo;
  }

  Flow scriptBody() {
    VelGlobal& g = VELGLB;
    const int token = QQLEXAN();
    if (token == kEndToken) return Flow::kStop;
    if (g.texTokenClass == kSpecialClass) {
      if (token == '{') return group(noOpen, noFinish);
      if (token == '[' || token == ']') {
        character(token);
        return Flow::kGo;
      }
      return fail("Syntax error for Indices/Exponents");
    }
    Base inner;
    return atom(token, inner);
  }

  // Reads the "{" that must come next, or reports the error text.
  bool openingBrace() {
    if (QQLOOKUP() != '{') return false;
    QQLEXAN();
    return VELGLB.texTokenClass == kSpecialClass;
  }

  Flow fraction() {
    VelGlobal& g = VELGLB;
    if (fractionCount_ >= kMaxFractions || fractionDepth_ >= kMaxNestedFractions) return fail("Too many fractions");
    QQSPACE(gap());
    const Point start = here();
    if (!openingBrace()) return fail("Syntax error for fractions");
    const int index = fractionCount_++;
    FractionMeasure& m = tables.fractions[static_cast<std::size_t>(index)];
    const OpenFraction* parent = fractionDepth_ > 0 ? &fractions_[fractionDepth_ - 1] : nullptr;
    OpenFraction& f = fractions_[fractionDepth_++];
    f = OpenFraction{index, 0, 0, true};

    const auto openNumerator = [&](Group& grp) {
      QQHEIGHT(3);
      const real hn = height();
      f.numeratorHeight = hn;
      if (!parent)
        f.bar = g.texRaise + static_cast<real>(0.42) * hn;
      else if (parent->inNumerator)
        f.bar = parent->bar + static_cast<real>(0.3) * parent->numeratorHeight + m.denominatorHeight +
                static_cast<real>(0.3) * hn;
      else
        f.bar = parent->bar - static_cast<real>(0.3) * parent->numeratorHeight - m.numeratorHeight -
                static_cast<real>(0.3) * hn;
      if (!measuring_) {
        g.texRaise = f.bar + static_cast<real>(0.3) * hn + m.numeratorDepth;
        grp.startRaise = g.texRaise;
        QQSPACE((std::max(m.numeratorWidth, m.denominatorWidth) - m.numeratorWidth) / 2);
        grp.start = here();
      }
    };
    const Flow numerator = group(openNumerator, [&](Group& grp) {
      if (!measuring_) return;
      m.numeratorWidth = advancedFrom(grp.start) - gap();
      m.numeratorHeight = grp.tallest + grp.depth;
      m.numeratorDepth = std::max(m.numeratorDepth, grp.depth);
    });
    if (numerator == Flow::kStop) return Flow::kStop;
    moveTo(start);
    if (!openingBrace()) return fail("Missing denominator for fractions");
    f.inNumerator = false;

    const auto openDenominator = [&](Group& grp) {
      QQHEIGHT(4);
      const real hd = height();
      if (!measuring_) {
        g.texRaise = f.bar - static_cast<real>(0.3) * hd - hd - m.denominatorExcess;
        grp.startRaise = g.texRaise;
        QQSPACE((std::max(m.numeratorWidth, m.denominatorWidth) - m.denominatorWidth) / 2);
        grp.start = here();
      }
    };
    const Flow denominator = group(openDenominator, [&](Group& grp) {
      if (!measuring_) return;
      const real hd = height();
      m.denominatorWidth = advancedFrom(grp.start) - gap();
      m.denominatorExcess = std::max(m.denominatorExcess, grp.tallest - hd);
      m.denominatorHeight = grp.tallest + grp.depth;
      if (parent) {
        FractionMeasure& p = tables.fractions[static_cast<std::size_t>(parent->index)];
        const real least = static_cast<real>(0.3) * hd - static_cast<real>(0.5) * parent->numeratorHeight;
        if (parent->inNumerator)
          p.numeratorDepth = std::max(p.numeratorDepth, m.denominatorHeight + least);
        else
          p.denominatorExcess = std::max(p.denominatorExcess, m.numeratorHeight + least);
      }
    });
    if (denominator == Flow::kStop) return Flow::kStop;
    --fractionDepth_;
    const real widest = std::max(m.numeratorWidth, m.denominatorWidth);
    moveTo(start);
    const real after = gap();
    QQSPACE(after + widest + after);
    if (!measuring_) line(offset(start, 0, f.bar), offset(start, widest, f.bar));
    return Flow::kGo;
  }

  Flow root() {
    VelGlobal& g = VELGLB;
    if (rootDepth_ >= kMaxRoots) return fail("Too many nested roots");
    QQSPACE(gap());
    const real h = height();
    const Point start = here();
    const real raise = g.texRaise;
    for (int i = 0; i < rootDepth_; ++i) roots_[i] += static_cast<real>(0.4) * h;
    const int level = rootDepth_++;
    roots_[level] = 0;
    const int indexOn = g.texRootIndexOn;
    g.texRootIndexOn = 1;
    if (QQLOOKUP() == '[') {
      QQLEXAN();
      const int style = g.texStyle, indexFlag = g.texIndexFlag;
      QQHEIGHT(1);
      QQSHIFT(7);
      if (sequence(Close::kBracket) == Flow::kStop) return Flow::kStop;
      QQSHGT2(style);
      g.texIndexFlag = indexFlag;
      g.texRaise = raise;
      moveTo(start);
    }
    g.texRootIndexOn = indexOn;
    QQSPACE(static_cast<real>(1.2) * h);
    if (!openingBrace()) return fail("Syntax error - missing root");
    real width = 0, tallest = 0, depth = 0;
    const Flow radicand = group(noOpen, [&](Group& grp) {
      width = advancedFrom(grp.start);
      tallest = grp.tallest;
      depth = grp.depth;
    });
    if (radicand == Flow::kStop) return Flow::kStop;
    g.texTop = std::max(g.texTop, raise + tallest + static_cast<real>(0.4) * h + roots_[level]);
    if (!measuring_) {
      const Point p = offset(start, 0, raise);
      QQPLSQRT(p.x, p.y, width, tallest, depth, 0);
    }
    --rootDepth_;
    QQSPACE(gap());
    return Flow::kGo;
  }

  // Overline (0), underline (1) or vector arrow (2) over a group.
  Flow lined(int code) {
    VelGlobal& g = VELGLB;
    const int kind = code == kOverline ? 0 : code == kUnderline ? 1 : 2;
    if (!openingBrace()) {
      constexpr std::string_view texts[kLineKinds] = {"Syntax error for overstrike", "Syntax error for understrike",
                                                       "Syntax error for vec"};
      return fail(texts[kind]);
    }
    ++linesOpen_[kind];
    const Flow flow = group(noOpen, [&](Group& grp) {
      const real h = height();
      const real n = static_cast<real>(linesOpen_[kind]);
      const real gp = gap();
      real at = 0;
      if (kind == 1) {
        at = grp.startRaise - static_cast<real>(0.3) * h * n;
        g.texBottom = std::min(g.texBottom, at);
      } else {
        at = grp.startRaise + grp.tallest + static_cast<real>(0.3) * h * n;
        g.texTop = std::max(g.texTop, at);
        if ((grp.letters & 1) == 0) at -= static_cast<real>(0.3) * h;
      }
      if (measuring_) return;
      const Point end = offset(here(), -gp, at);
      line(offset(grp.start, 0, at), end);
      if (kind == 2) {
        line(end, offset(here(), -2 * gp, at + gp));
        line(end, offset(here(), -2 * gp, at - gp));
      }
    });
    if (flow == Flow::kStop) return Flow::kStop;
    --linesOpen_[kind];
    return Flow::kGo;
  }

  bool measuring_;
  bool error_ = false;
  bool limitsAbove_ = true;
  int h0_ = 0;
  int fontCommand_ = 0;
  int depth_ = 0;
  int scriptDepth_ = 0;
  int rootDepth_ = 0;
  int fractionDepth_ = 0;
  int fractionCount_ = 0;
  std::size_t limitCount_ = 0;
  int linesOpen_[kLineKinds] = {};
  real roots_[kMaxRoots] = {};
  Group groups_[kMaxGroups] = {};
  OpenFraction fractions_[kMaxNestedFractions] = {};
};

}  // namespace

void TEXMOD(FStr cmode) {
  CHKINI("TEXMOD");
  const int i = lookupKeyword("OFF +ON  ", cmode);
  if (i != 0) VELGLB.texModeOn = i - 1;
}

void TEXOPT(FStr copt, FStr ctype) {
  CHKINI("TEXOPT");
  const int on = lookupKeyword("ON  +OFF ", copt);
  if (on == 0) return;
  const int type = lookupKeyword("LIMI+ITAL", ctype);
  if (type == 0) return;
  const int value = on == 1 ? 1 : 0;
  if (type == 1)
    VELGLB.texLimitsOn = value;
  else
    VELGLB.texItalicOn = value;
}

int QQLEXAN() {
  VelGlobal& g = VELGLB;
  const char tex = g.controlCharacters[4];
  const int length = std::clamp(g.texStringLength, 0, kStringBufferLength);
  // Each round consumes a character, so the loop ends with the string.
  for (;;) {
    if (g.texMathOn == 1)
      while (g.texPosition <= length && bufferAt(g.texPosition) == ' ') ++g.texPosition;
    if (g.texPosition < 1 || g.texPosition > length) return kEndToken;
    const char c = bufferAt(g.texPosition++);
    const int code = static_cast<unsigned char>(c);
    if (c == tex) {
      std::fill(std::begin(g.texCommandName), std::end(g.texCommandName), ' ');
      g.texTokenClass = kCommandClass;
      if (g.texPosition > length) return kCommandToken;
      const char d = bufferAt(g.texPosition);
      if (d == tex || (d != 0 && std::strchr("{}_$[]", d) != nullptr)) {
        ++g.texPosition;
        g.texTokenClass = kOrdinaryClass;
        return static_cast<unsigned char>(d);
      }
      std::size_t n = 0;
      while (g.texPosition <= length && !endsCommandName(bufferAt(g.texPosition), tex)) {
        if (n < kNameLength) g.texCommandName[n++] = bufferAt(g.texPosition);
        ++g.texPosition;
      }
      const bool more = g.texPosition <= length;
      if (n == 3 && std::string_view(g.texCommandName, 3) == "not" && more && bufferAt(g.texPosition) == '=') {
        g.texCommandName[3] = '=';
        ++g.texPosition;
      } else if (more && bufferAt(g.texPosition) == ' ') {
        ++g.texPosition;
      }
      return kCommandToken;
    }
    if (c == '{' || c == '}') {
      g.texTokenClass = kSpecialClass;
      return code;
    }
    if (c == '^' || c == '_') {
      if (g.texMathOn == 1) {
        g.texTokenClass = kSpecialClass;
        return c == '^' ? kExponentToken : kIndexToken;
      }
      g.texTokenClass = kOrdinaryClass;
      return code;
    }
    if (c == '[' || c == ']') {
      g.texTokenClass = g.texRootIndexOn == 1 ? kSpecialClass : kOrdinaryClass;
      return code;
    }
    if (c == '$') {
      g.texMathOn = g.texMathOn == 1 ? 0 : 1;
      continue;
    }
    g.texTokenClass = kOrdinaryClass;
    return code;
  }
}

char QQLOOKUP() {
  const VelGlobal& g = VELGLB;
  const int length = std::clamp(g.texStringLength, 0, kStringBufferLength);
  for (int i = std::max(g.texPosition, 1); i <= length; ++i)
    if (bufferAt(i) != ' ') return bufferAt(i);
  return ' ';
}

void QQCHKTEX(FStr cname, int itab, real& xval, int& ival) {
  std::string_view name = cname;
  name = name.substr(0, std::min(name.size(), kNameLength));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  ival = lookUp(name, itab, xval);
}

void QQPARSE(int mode, int& err) { err = Parser(mode).run(); }

void formulaExtent(real& top, real& bottom) {
  top = VELGLB.texTop;
  bottom = VELGLB.texBottom;
}

PlainLabelText::PlainLabelText() : texMode_(VELGLB.texModeOn), controlCharacters_(VELGLB.controlCharactersOn) {
  VELGLB.texModeOn = 0;
  VELGLB.controlCharactersOn = 1;
}

PlainLabelText::~PlainLabelText() {
  VELGLB.texModeOn = texMode_;
  VELGLB.controlCharactersOn = controlCharacters_;
}

}  // namespace vel
