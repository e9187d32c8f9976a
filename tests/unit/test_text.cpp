// Strings at a position, the character engine, the text settings and the
// alphabets, seen through the public routines and the draws that reach the
// device dispatcher.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "axes_support.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/shield_regions.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"
#include "text/alphabets.h"
#include "text/font_store.h"
#include "text/messages.h"
#include "text/number_output.h"
#include "text/numbers.h"
#include "text/text_settings.h"

using vel::real;
using vel::VELGLB;

namespace {

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  bool empty() const { return x0 > x1; }
};

Box boxOf(const std::vector<dt::Draw>& d) {
  Box b;
  for (const auto& e : d) {
    b.x0 = std::min(b.x0, e.x);
    b.y0 = std::min(b.y0, e.y);
    b.x1 = std::max(b.x1, e.x);
    b.y1 = std::max(b.y1, e.y);
  }
  return b;
}

// Level 1 with the defaults of a new plot (the default font loaded), drawing
// to the metafile device with every draw recorded.
class Text : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    vt::takeLines();
    dt::takeDraws();
  }
  // The draws of one call, the pending polyline stroked.
  template <class F>
  std::vector<dt::Draw> drawsOf(F f) {
    dt::takeDraws();
    f();
    vel::QQSTRK();
    return dt::takeDraws();
  }
  std::vector<dt::Draw> message(const char* s, int nx, int ny) {
    return drawsOf([&] { vel::MESSAG(s, nx, ny); });
  }
};

TEST_F(Text, LengthsOfStrings) {
  EXPECT_EQ(vel::NLMESS("ABC"), 105);  // (36 - 1) per character of the monospaced default font
  EXPECT_EQ(vel::NLMESS("A"), 35);
  EXPECT_EQ(vel::NLMESS(""), 0);
  EXPECT_EQ(vel::NLMESS("    "), 0);
  EXPECT_EQ(vel::NLMESS("A B "), 105);  // trailing blanks do not count, inner ones do
  const std::string long300(300, 'W');
  EXPECT_EQ(vel::NLMESS(vel::FStr(long300)), 256 * 35);  // cut to 256 characters
  vel::ANGLE(30);
  EXPECT_EQ(vel::NLMESS("ABC"), 105);  // measured along the text direction
  vel::ANGLE(0);
  vel::HEIGHT(50);
  EXPECT_EQ(vel::NLMESS("ABC"), 147);
  vel::CHAWTH(0.5);
  EXPECT_EQ(vel::NLMESS("ABC"), 74);  // 3 x 24.5 = 73.5, rounded
  vel::CHAWTH(1);
  vel::CHASPC(0.5);  // a gap of half the height after each character, none after the last
  EXPECT_EQ(vel::NLMESS("ABC"), 3 * 49 + 2 * 25);
  // Measuring leaves the position and the settings alone.
  VELGLB.textPositionX = 7;
  VELGLB.textPositionY = 9;
  vel::NLMESS("x[y");
  EXPECT_EQ(VELGLB.textPositionX, 7);
  EXPECT_EQ(VELGLB.textPositionY, 9);
  EXPECT_EQ(VELGLB.characterHeight, 50);
  EXPECT_EQ(VELGLB.lengthModeOn, 0);
  EXPECT_TRUE(dt::takeDraws().empty());
}

TEST_F(Text, StartOnTheBaselineAndContinueAfterTheLastString) {
  auto d = message("ABC", 100, 200);
  ASSERT_FALSE(d.empty());
  // The baseline lies height - 1 below the corner; the characters stand on it.
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 205);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionY, 235);
  Box b = boxOf(d);
  EXPECT_GE(b.x0, 100);
  EXPECT_LE(b.x1, 205);
  EXPECT_GE(b.y0, 200);
  EXPECT_LE(b.y1, 235.01);
  EXPECT_NEAR(b.y1, 235, 0.01);  // "A" stands on the baseline

  // (999, 999) continues on the same baseline; (999, 500) is a position.
  d = message("DE", 999, 999);
  EXPECT_GE(boxOf(d).x0, 205);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 275);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionY, 235);
  message("D", 999, 500);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 999 + 35);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionY, 535);

  // Angle 90: the baseline point is (NX + 35, NY) and the text runs up.
  vel::ANGLE(90);
  d = message("ABC", 100, 1000);
  b = boxOf(d);
  EXPECT_NEAR(VELGLB.textPositionX, 135, 1e-3);
  EXPECT_NEAR(VELGLB.textPositionY, 1000 - 105, 1e-3);
  EXPECT_GE(b.x0, 99.99);
  EXPECT_LE(b.x1, 135.01);
  EXPECT_GE(b.y0, 894.99);
  EXPECT_LE(b.y1, 1000.01);

  // The origin moves the text; the page origin at the bottom turns y.
  vel::ANGLE(0);
  VELGLB.originX = 50;
  message("A", 100, 200);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 185);
  VELGLB.originX = 0;
  VELGLB.pageOriginMode = 1;
  message("A", 100, 200);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionY, 2099 - 200 + 35);
  VELGLB.pageOriginMode = 0;
  EXPECT_TRUE(vt::takeLines().empty());
}

TEST_F(Text, JustificationMovesThePointBackAlongTheText) {
  vel::TXTJUS("CENTER");
  EXPECT_EQ(VELGLB.textJustificationMode, 1);
  message("ABCD", 1000, 200);  // 140 long: starts 70 before the point
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 1070);
  vel::TXTJUS("RIGH");
  message("ABCD", 1000, 200);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 1000);
  // Justified, the pair (999, 999) is shifted and drawn there, not continued.
  message("AB", 999, 999);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 999);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionY, 999 + 35);
  vel::ANGLE(90);
  message("ABCD", 1000, 1000);  // moves down the page by the length
  EXPECT_NEAR(VELGLB.textPositionX, 1035, 1e-3);
  EXPECT_NEAR(VELGLB.textPositionY, 1000, 1e-3);
}

TEST_F(Text, OffThePageIsReportedAndStillDrawn) {
  const int before = VELGLB.warningCount;
  auto d = message("Hello world", -50, 100);
  EXPECT_FALSE(d.empty());
  d = message("ABCDEF", 2900, 100);
  EXPECT_FALSE(d.empty());
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{" <<<< Warning: Startpoint (  -50/  100) in MESSAG out of page - (Hello wo...)",
                                      " <<<< Warning: Endpoint   ( 3110/  135) in MESSAG out of page - (ABCDEF...)"}));
  EXPECT_EQ(VELGLB.warningCount, before + 2);
  // A continued string is not checked at its start; contour labels and
  // text on a 3-D plane are not checked at all.
  message("A", 999, 999);
  EXPECT_EQ(vt::takeLines().size(), 1u);  // its end is still off the page
  VELGLB.contourLabelOn = 1;
  message("A", -50, -50);
  VELGLB.contourLabelOn = 0;
  // Counted but not written with warnings off.
  VELGLB.warningsOn = 0;
  message("A", -50, -50);
  VELGLB.warningsOn = 1;
  EXPECT_TRUE(vt::takeLines().empty());
  EXPECT_EQ(VELGLB.warningCount, before + 5);  // both ends of the last one
}

TEST_F(Text, ExponentIndexAndResetCharacters) {
  vel::MIXALF();
  // "10[5": the 5 at 0.8 of the height (29), raised by 0.6 of it (21.6).
  auto d = message("10[5", 100, 200);
  EXPECT_EQ(VELGLB.characterHeight, 36);
  EXPECT_NEAR(VELGLB.textPositionX, 100 + 70 + 28, 1e-3);
  EXPECT_NEAR(VELGLB.textPositionY, 235, 1e-3);  // back on the baseline
  EXPECT_NEAR(boxOf(d).y0, 235 - 21.6 - 28, 0.01);
  // The measure is the slanted distance to the raised end, never shorter than before.
  EXPECT_EQ(vel::NLMESS("10[5"), 100);
  EXPECT_EQ(vel::NLMESS("10[5$"), 100);
  EXPECT_EQ(vel::NLMESS("10]5$3"), 70 + 28 + 35);
  // "[[": raised again from the reduced height; "$" goes back in one step.
  message("1[2[3$4", 100, 300);
  EXPECT_NEAR(VELGLB.textPositionX, 100 + 35 + 28 + 22 + 35, 1e-3);
  EXPECT_NEAR(VELGLB.textPositionY, 335, 1e-3);
  // Off, the three characters are drawn as any other.
  VELGLB.controlCharactersOn = 0;
  EXPECT_EQ(vel::NLMESS("10[5"), 140);
  // Other control characters.
  vel::NEWMIX();
  vel::MIXALF();
  EXPECT_EQ(vel::NLMESS("10^5%"), 100);  // the reset moves back, the measure stays
  vel::SETMIX("#", "RESET");
  char c[1];
  vel::GETMIX(vel::FBuf(c, 1), "RES");
  EXPECT_EQ(c[0], '#');
  vel::GETMIX(vel::FBuf(c, 1), "TEX");
  EXPECT_EQ(c[0], '\\');
  vel::GETMIX(vel::FBuf(c, 1), "XYZ");
  EXPECT_EQ(c[0], ' ');
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in GETMIX!   (XYZ)"}));
}

TEST_F(Text, HeightAngleAndColourComeBackAtStringEnd) {
  vel::MIXALF();
  vel::SETCLR(5);
  message("2[3", 100, 100);  // ends inside an exponent
  EXPECT_EQ(VELGLB.characterHeight, 36);
  EXPECT_EQ(VELGLB.currentColour, 5);
  EXPECT_NEAR(VELGLB.textPositionY, 135, 1e-3);
  // DTEXT draws with its own height and angle and restores both; (999, 999)
  // is drawn at (1000, 999).
  vel::DTEXT("AB", 999, 999, 90, 50);
  EXPECT_NEAR(VELGLB.textPositionX, 1000 + 49, 1e-3);
  EXPECT_NEAR(VELGLB.textPositionY, 999 - 98, 1e-3);
  EXPECT_EQ(VELGLB.characterHeight, 36);
  EXPECT_EQ(VELGLB.textAngle, 0);
  EXPECT_DOUBLE_EQ(VELGLB.textAngleCos, 1);
  EXPECT_TRUE(vt::takeLines().empty());
}

TEST_F(Text, SettingsAndTheirWarnings) {
  vel::HEIGHT(0);
  vel::HEIGHT(10001);
  EXPECT_EQ(VELGLB.characterHeight, 36);
  vel::HEIGHT(10000);
  EXPECT_EQ(VELGLB.characterHeight, 10000);
  vel::CHAANG(61);
  vel::CHAANG(-61);
  EXPECT_EQ(VELGLB.characterSlant, 0);
  vel::CHAANG(60);
  EXPECT_NEAR(VELGLB.characterSlant, 1.73205078, 1e-6);
  vel::CHAWTH(2);
  vel::CHAWTH(0);
  EXPECT_EQ(VELGLB.characterWidthFactor, 1);
  vel::CHAWTH(1.99f);
  EXPECT_NEAR(VELGLB.characterWidthFactor, 1.99, 1e-6);
  vel::IANGLE(46);
  EXPECT_NEAR(VELGLB.italicShear, 3.732, 1e-6);
  vel::IANGLE(15);
  EXPECT_NEAR(VELGLB.italicShear, 3.73205110, 1e-5);
  vel::TXTJUS("MIDDLE");
  EXPECT_EQ(VELGLB.textJustificationMode, 0);
  vel::FIXSPC(0);
  EXPECT_EQ(VELGLB.fixedSpacingOn, 0);
  int v = 0;
  vel::ANGLE(90);
  vel::GETANG(v);
  EXPECT_EQ(v, 90);
  EXPECT_NEAR(VELGLB.textAngleCos, 0, 1e-7);
  EXPECT_DOUBLE_EQ(VELGLB.textAngleSin, 1);
  vel::GETHGT(v);
  EXPECT_EQ(v, 10000);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning   2: Incorrect parameter in HEIGHT!   (   0)",
                                 " <<<< Warning   2: Incorrect parameter in HEIGHT!   (****)",
                                 " <<<< Warning   2: Incorrect parameter in CHAANG!",
                                 " <<<< Warning   2: Incorrect parameter in CHAANG!",
                                 " <<<< Warning   2: Incorrect parameter in CHAWTH!",
                                 " <<<< Warning   2: Incorrect parameter in CHAWTH!",
                                 " <<<< Warning   2: Incorrect parameter in IANGLE!   (  46)",
                                 " <<<< Warning   2: Incorrect parameter in TXTJUS!   (MIDDLE)",
                                 " <<<< Warning   2: Incorrect parameter in FIXSPC!",
                             }));
  // At level 0 HEIGHT has no effect; the other setters warn and still store.
  VELGLB.level = 0;
  vel::HEIGHT(20);
  vel::CHASPC(0.25);
  VELGLB.level = 1;
  EXPECT_EQ(VELGLB.characterHeight, 10000);
  EXPECT_NEAR(VELGLB.characterSpacing, 0.25, 1e-7);
  EXPECT_EQ(vt::takeLines().size(), 2u);
}

TEST_F(Text, FixedSpacingCentresStrokeGlyphsInTheirCells) {
  vel::COMPLX();
  const int proportional = vel::NLMESS("il");
  vel::FIXSPC(0.7);  // cells of 0.98 x (H - 1)
  const real cell = static_cast<real>(1.4 * 0.7 * 35);
  EXPECT_EQ(vel::NLMESS("il"), static_cast<int>(std::lround(2 * cell)));
  EXPECT_EQ(vel::NLMESS("WW"), vel::NLMESS("il"));
  EXPECT_LT(proportional, vel::NLMESS("il"));
  // The narrow "i" is centred: its strokes lie around the middle of its cell.
  auto d = message("i", 100, 100);
  const Box b = boxOf(d);
  EXPECT_NEAR((b.x0 + b.x1) / 2, 100 + cell / 2, 2.5);
}

TEST_F(Text, ComplexFontScalesBlankAndGaps) {
  vel::COMPLX();
  vel::HEIGHT(37);
  // Blank: 9 grid units x 1.8, then the gap 37 x 0.25, not counted after the last character.
  message(" ", 0, 0);  // a blank string draws nothing and does not move
  message("A ", 100, 100);
  const real afterA = VELGLB.textPositionX;
  message("A  ", 100, 100);
  EXPECT_NEAR(VELGLB.textPositionX - afterA, 0, 1e-4);  // trailing blanks are cut
  message("A B", 100, 100);
  const real withBlank = VELGLB.textPositionX;
  message("AB", 100, 100);
  EXPECT_NEAR(withBlank - VELGLB.textPositionX, 9 * 1.8 + 9.25, 1e-3);
}

TEST_F(Text, ItalicsAreTheRomanSheared) {
  const auto roman = message("Ab", 100, 200);
  vel::BASALF("ITAL");
  const auto italic = message("Ab", 100, 200);
  ASSERT_EQ(roman.size(), italic.size());
  // Every point leans right by its height above the baseline over the shear 3.732.
  for (size_t i = 0; i < roman.size(); ++i) {
    EXPECT_NEAR(italic[i].y, roman[i].y, 1e-3);
    EXPECT_NEAR(italic[i].x - roman[i].x, (235 - roman[i].y) / 3.732, 1e-3) << i;
  }
  // The complex font has italic lower-case letters of its own; capitals are sheared.
  vel::COMPLX();
  vel::BASALF("STAN");
  const auto complexRoman = message("Ab", 100, 200);
  vel::BASALF("ITAL");
  const auto complexItalic = message("Ab", 100, 200);
  EXPECT_NE(complexRoman.size(), complexItalic.size());
  EXPECT_NEAR(complexItalic.front().x - complexRoman.front().x, (235 - complexRoman.front().y) / 3.732, 1e-3);
}

// With a PostScript font on SVG output the characters are text elements,
// placed by the font's widths.
TEST_F(Text, DeviceFontCharactersOnSvg) {
  vt::ScratchDir dir;
  VELGLB.level = 0;
  vel::METAFL("SVG");
  vel::VELINI();
  VELGLB.fontMode = 1;
  VELGLB.postScriptFontNumber = 4;
  VELGLB.postScriptAscender = 718;
  VELGLB.widthTable['A' - 32] = 70;  // entry i (from 1) for code i + 31
  // The height 36 is the ascender of a font of 36 / 0.718 points (at 3.5
  // plot units to the point), and a width of 70 advances by 70/140 of that.
  const double advance = 36 * 0.28346456692913385 * 1000 / 718 * 3.5 * 70 / 140;
  vel::MESSAG("AA", 100, 200);
  EXPECT_EQ(vel::NLMESS("AA"), static_cast<int>(2 * advance + 3.6 + 0.5));  // and the gap 3.6
  VELGLB.fontMode = 0;
  VELGLB.protocolOn = 0;
  vel::VELFIN();
  const std::string svg = dir.read("velumo.svg");
  const double s = VELGLB.deviceScale;
  std::vector<double> xs;
  for (size_t at = svg.find("<text x=\""); at != std::string::npos; at = svg.find("<text x=\"", at + 1)) {
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(svg.c_str() + at, "<text x=\"%lf\" y=\"%lf\">A</text>", &x, &y), 2) << svg.substr(at, 40);
    EXPECT_NEAR(y, 235 * s, 0.01);
    xs.push_back(x);
  }
  ASSERT_EQ(xs.size(), 2u) << svg;
  EXPECT_NEAR(xs[0], 100 * s, 0.006);  // two decimals of a pixel
  EXPECT_NEAR(xs[1], (100 + advance + 3.6) * s, 0.006);
}

TEST_F(Text, GreekAndMixedAlphabets) {
  // Greek letters come from the Greek slot; digits and punctuation from slot 1.
  const int latin = vel::NLMESS("abc");
  vel::BASALF("GREEK");
  const int greek = vel::NLMESS("abc");
  EXPECT_NE(greek, latin);
  EXPECT_EQ(vel::NLMESS("123"), 105);
  EXPECT_EQ(vel::NLMESS("\x80"), 35);  // beyond the 95 positions: a blank
  EXPECT_TRUE(message("\x80", 100, 100).empty());
  char name[10];
  vel::GETALF(vel::FBuf(name, 10));
  EXPECT_EQ(std::string(name, 10), "GREEK     ");
  vel::BASALF("MATH");
  vel::GETALF(vel::FBuf(name, 10));
  EXPECT_EQ(std::string(name, 10), "MATHEMATIC");
  vel::BASALF("STAN");

  // A mixed alphabet: the braces switch and are not drawn.
  vel::SMXALF("GREE", "{", "}", 1);
  EXPECT_EQ(vel::NLMESS("a{abc}d"), 35 + greek + 35);
  auto mixed = message("a{abc}d", 100, 100);
  vel::MIXALF();  // not the control characters: no effect on alphabets
  VELGLB.controlCharactersOn = 0;
  EXPECT_EQ(VELGLB.currentAlphabet, 1);  // the next string starts outside
  char in[1], out[1];
  int n = -1;
  vel::GMXALF("GREEK", vel::FBuf(in, 1), vel::FBuf(out, 1), n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(in[0], '{');
  EXPECT_EQ(out[0], '}');
  vel::GMXALF("SCRI", vel::FBuf(in, 1), vel::FBuf(out, 1), n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(in[0], ' ');
  // The base alphabet cannot be mixed in; numbers outside 1..6 are refused.
  vel::SMXALF("STAN", "<", ">", 2);
  vel::SMXALF("GREE", "<", ">", 7);
  EXPECT_EQ(VELGLB.mixedAlphabets[1], 0);
  // Instruction text is not drawn but acts: H0.5 halves the height of "y".
  vel::SMXALF("INST", "<", ">", 2);
  EXPECT_EQ(vel::NLMESS("x<H0.5>y"), 52);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning  19: The basealphabet cannot be used in SMXALF!",
                                 " <<<< Warning   2: Incorrect parameter in SMXALF!   (   7)",
                             }));
}

TEST_F(Text, ReducedAlphabetsFallBackToSlotOne) {
  struct Case {
    int alphabet, index, mapped, fallback;
  };
  vel::COMPLX();
  const Case cases[] = {
      {6, 34, 8, 0},  {6, 66, 38, 0}, {6, 5, 2, 0},   {6, 29, 5, 0},  {6, 17, 17, 1}, {6, 100, 32, 1},
      {2, 34, 2, 0},  {2, 66, 28, 0}, {2, 17, 17, 1}, {5, 96, 54, 0}, {3, 96, 32, 1}, {4, 66, 2, 0},
      {4, 99, 28, 0}, {4, 34, 34, 1}, {1, 50, 50, 0},
  };
  for (const Case& c : cases) {
    VELGLB.currentAlphabet = c.alphabet;
    int fallback = -1;
    EXPECT_EQ(vel::GCSPEC(c.index, fallback), c.mapped) << c.alphabet << " " << c.index;
    EXPECT_EQ(fallback, c.fallback) << c.alphabet << " " << c.index;
  }
  VELGLB.currentAlphabet = 1;
  // Script of a non-gothic font: after a script letter the first slot-1
  // character gets a slot-1 gap in front; the next fallback in a row none.
  vel::BASALF("SCRI");
  const int joined = vel::NLMESS("a1");
  const int alone = vel::NLMESS("1");
  const int letter = vel::NLMESS("a");
  EXPECT_EQ(joined, letter + static_cast<int>(std::lround(36 * 0.25)) + alone);
  EXPECT_EQ(vel::NLMESS("a12"), joined + vel::NLMESS("12") - alone);
}

TEST_F(Text, LanguageShiftsAndInputCodings) {
  auto shifted = [](const char* in) {
    std::string s(in);
    vel::STRSFT(s.data(), static_cast<int>(s.size()));
    return std::vector<int>(s.begin(), s.end());
  };
  auto bytes = [](std::initializer_list<int> v) {
    std::vector<int> r;
    for (int c : v) r.push_back(static_cast<char>(c));
    return r;
  };
  vel::EUSHFT("GERM", "!");
  EXPECT_EQ(shifted("!a!o!u!s"), bytes({130, 131, 132, 133, ' ', ' ', ' ', ' '}));
  EXPECT_EQ(shifted("!!x"), bytes({'!', 'x', ' '}));
  EXPECT_EQ(shifted("!x!"), bytes({'!', 'x', '!'}));  // warning 18; a last shift character stays
  vel::EUSHFT("SPAN", "~");
  EXPECT_EQ(shifted("~?~!"), bytes({186, 185, ' ', ' '}));
  vel::EUSHFT("FREN", "&");
  EXPECT_EQ(shifted("&c"), bytes({143, ' '}));
  vel::EUSHFT("DANI", "!");  // already German: refused
  char c[1];
  vel::GETSHF("ACUT", vel::FBuf(c, 1));
  EXPECT_EQ(c[0], '\0');
  vel::GETSHF("GERM", vel::FBuf(c, 1));
  EXPECT_EQ(c[0], '!');

  vel::CHACOD("ISO1");
  EXPECT_EQ(shifted("!a"), bytes({228, ' '}));
  EXPECT_EQ(vel::QQGCOD(228), 130);
  EXPECT_EQ(vel::QQGCOD(161), 185);
  EXPECT_EQ(vel::QQGCOD(191), 186);
  EXPECT_EQ(vel::QQGCOD(215), 32);
  EXPECT_EQ(vel::QQGCOD(200), 159);
  EXPECT_EQ(vel::QQGCOD(170), 32);
  EXPECT_EQ(vel::QQGCOD(240), 188);
  vel::CHACOD("ISO2");
  EXPECT_EQ(vel::QQGCOD(177), 201);  // a with ogonek
  EXPECT_EQ(vel::QQGCOD(161), 191);
  EXPECT_EQ(vel::QQGCOD(254), 240);
  EXPECT_EQ(vel::QQGCOD(193), 148);
  EXPECT_EQ(vel::QQGCOD(208), 187);
  EXPECT_EQ(vel::QQGCOD(223), 133);
  EXPECT_EQ(vel::QQGCOD(253), 183);
  EXPECT_EQ(vel::QQGCOD(255), 32);
  EXPECT_EQ(vel::QQGCOD(150), 32);
  EXPECT_EQ(vel::QQGCOD(65), 65);
  vel::CHACOD("STAN");
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning  18: Incorrect character after the EUSHFT operator in EUSHFT!   (x)",
                                 " <<<< Warning  57: Control characters must be different in EUSHFT!",
                             }));
  // The coding outlives the plot: a new plot does not reset it.
  vel::CHACOD("ISO1");
  VELGLB.level = 0;
  at::atLevel1();
  EXPECT_EQ(VELGLB.characterCoding, 1);
  vel::CHACOD("STAN");
}

TEST_F(Text, FramesAndShieldsSurroundTheirOwnCharacters) {
  vel::FRMESS(3);
  auto d = message("ABC", 500, 500);
  // Margin G = (1.5 - 1) x 36 = 18 around the 105 x 36 text.
  const Box b = boxOf(d);
  EXPECT_NEAR(b.x0, 500 - 18 - 2, 0.5);
  EXPECT_NEAR(b.x1, 500 + 105 + 18 - 1 + 2, 0.5);
  EXPECT_NEAR(b.y0, 500 - 18 - 2, 0.5);
  // Continued at (999, 999): framed where its characters are.
  d = message("DE", 999, 999);
  const Box c = boxOf(d);
  EXPECT_NEAR(c.x0, 605 - 18 - 2, 0.5);
  EXPECT_NEAR(c.x1, 605 + 70 + 18 - 1 + 2, 0.5);
  EXPECT_NEAR(c.y0, 500 - 18 - 2, 0.5);
  vel::FRMESS(0);

  vel::SHIELD("MESSAG", "ON");
  message("ABC", 500, 900);
  int n = 0;
  vel::SHLIND(n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(VELGLB.shieldSource, 0);
  message("   ", 500, 900);  // nothing drawn, nothing shielded
  vel::SHLIND(n);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(vt::takeLines().empty());
}

TEST_F(Text, OutlineCharactersAreFilledOnRequest) {
  vel::HELVE();
  vel::HEIGHT(100);
  const auto outline = message("O", 100, 100);
  vel::SHDCHA();
  const auto filled = message("O", 100, 100);
  EXPECT_GT(filled.size(), outline.size() + 40);
  // The fill lines are vertical, 2 plot units apart, and stay inside the outline's box.
  const Box b = boxOf(outline), f = boxOf(filled);
  EXPECT_NEAR(f.x0, b.x0, 1e-3);
  EXPECT_NEAR(f.y1, b.y1, 1e-3);
  // In length mode nothing is drawn or filled.
  dt::takeDraws();
  vel::NLMESS("OOO");
  EXPECT_TRUE(dt::takeDraws().empty());
}

TEST_F(Text, UserCoordinates) {
  dt::linearAxes(10, 10, 100, 1000);
  VELGLB.textPositionX = 0;
  vel::RLMESS("A", 999.05f, 998.95f);  // continues
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 35);
  vel::RLMESS("A", 999.2f, 999);
  EXPECT_NEAR(VELGLB.textPositionX, 100 + 9992 + 35, 1e-3);
  EXPECT_EQ(vt::takeLines().size(), 2u);  // far off the page
  vel::RLMESS("A", 10, 20);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 235);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionY, 800 + 35);
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
  vel::RLNUMB(12, -1, 10, 20);
  EXPECT_DOUBLE_EQ(VELGLB.textPositionX, 270);
  VELGLB.level = 1;
  vel::RLMESS("A", 1, 1);
  vel::RLNUMB(1, 1, 1, 1);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   3: Incorrect level in RLMESS!   (   1)",
                                                        " <<<< Warning   3: Incorrect level in RLNUMB!   (   1)"}));
}

// NUMBER draws exactly the string of its format and mode, as MESSAG would.
TEST_F(Text, NumbersDrawTheirStrings) {
  struct Case {
    double x;
    int ndig;
    const char* format;
    const char* mode[4];
    const char* text;  // the control characters are "[" and "$"
  };
  const Case cases[] = {
      {1234567.5, 1, "FLOA", {"COMM", "POIN", "NONE", "NOEQ"}, "1.234.567,5"},
      {-123456.5, 1, "FLOA", {"POIN", "SPAC", "PLUS", "NOEQ"}, "-123 456.5"},
      {12.5, 1, "FLOA", {"POIN", "SPAC", "PLUS", "NOEQ"}, "+12.5"},
      {2.5, 0, "FLOA", {"POIN", "NONE", "NONE", "NOEQ"}, "3."},
      {-0.4, -1, "FLOA", {"POIN", "NONE", "NONE", "NOEQ"}, "0"},  // no minus zero on the page
      {3.0, -1, "LOG", {"POIN", "NONE", "NONE", "NOEQ"}, "10[3$"},
      {0.0, 2, "EXP", {"POIN", "NONE", "NONE", "NOEQ"}, "0.00"},
      {-1500.0, 1, "FEXP", {"POIN", "NONE", "NONE", "NOEQ"}, "-1.5$E3"},
      {1500.0, 2, "EXP", {"COMM", "NONE", "NONE", "NOEQ"}, "1,50$*10[3$"},
  };
  for (const Case& c : cases) {
    vel::NUMFMT(c.format);
    vel::NUMODE(c.mode[0], c.mode[1], c.mode[2], c.mode[3]);
    const auto number = drawsOf([&] { vel::NUMBER(static_cast<real>(c.x), c.ndig, 300, 300); });
    VELGLB.controlCharactersOn = 1;
    const auto text = message(c.text, 300, 300);
    VELGLB.controlCharactersOn = 0;
    EXPECT_DRAWS(number, text);
    EXPECT_FALSE(number.empty()) << c.text;
  }
  EXPECT_EQ(VELGLB.controlCharactersOn, 0);

  // Equal-width digits: fixed spacing for the call only.
  vel::NUMFMT("FLOA");
  vel::NUMODE("POIN", "NONE", "NONE", "EQUA");
  EXPECT_EQ(vel::NLNUMB(11.5, 1), static_cast<int>(std::lround(4 * 1.4 * 0.7 * 35)));
  EXPECT_EQ(VELGLB.fixedSpacingOn, 0);
  vel::NUMODE("POIN", "NONE", "NONE", "NOEQ");

  EXPECT_EQ(vel::NLNUMB(3.25, 2), 4 * 35);
  vel::NUMFMT("FEXP");
  EXPECT_EQ(vel::NLNUMB(-1500, 1), 6 * 35);
  vel::NUMFMT("FLOA");
  EXPECT_EQ(vel::NLNUMB(1, 101), 0);
  dt::takeDraws();
  vel::NUMBER(1, -2, 100, 100);
  VELGLB.level = 0;
  EXPECT_EQ(vel::NLNUMB(1, 1), 0);
  VELGLB.level = 1;
  EXPECT_TRUE(dt::takeDraws().empty());
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning   2: Incorrect parameter in NLNUMB!   ( 101)",
                                 " <<<< Warning   2: Incorrect parameter in NUMBER!   (  -2)",
                                 " <<<< Warning   3: Incorrect level in NLNUMB!   (   0)",
                             }));

  // Huge numbers and 100 decimals: at most 40 characters drawn and measured.
  for (const char* f : {"FLOA", "LOG", "EXP"}) {
    vel::NUMFMT(f);
    EXPECT_LE(vel::NLNUMB(static_cast<real>(1e30), 100), 40 * 35 + 35) << f;
  }
  vel::NUMFMT("FLOA");
  EXPECT_EQ(vel::NLNUMB(static_cast<real>(1e30), 100), 40 * 35);
  // DNUMQQ: plain fixed point at a plot position, no mode.
  vel::NUMODE("COMM", "SPAC", "PLUS", "EQUA");
  const auto plain = drawsOf([] { vel::DNUMQQ(1234.5, 1, 300, 300); });
  EXPECT_DRAWS(plain, message("1234.5", 300, 300));
}

}  // namespace
