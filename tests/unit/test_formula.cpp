// Formula mode seen through the string routines: what formulas measure, where
// their parts are drawn, the syntax errors and their warnings.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "axes_support.h"
#include "control/velglb.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"
#include "text/formula.h"
#include "text/messages.h"
#include "text/text_settings.h"

using vel::real;
using vel::VELGLB;

namespace {

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  bool empty() const { return x0 > x1; }
  double centreX() const { return (x0 + x1) / 2; }
};

template <class Keep>
Box boxOf(const std::vector<dt::Draw>& d, Keep keep) {
  Box b;
  for (const auto& e : d) {
    if (!keep(e)) continue;
    b.x0 = std::min(b.x0, e.x);
    b.y0 = std::min(b.y0, e.y);
    b.x1 = std::max(b.x1, e.x);
    b.y1 = std::max(b.y1, e.y);
  }
  return b;
}

// At level 1 on the default page with the default font, height 36, formula
// mode on, every draw recorded.
class Formula : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    vel::TEXMOD("ON");
    vt::takeLines();
    dt::takeDraws();
  }
  std::vector<dt::Draw> message(const char* s, int nx = 100, int ny = 200) {
    dt::takeDraws();
    vel::MESSAG(s, nx, ny);
    vel::QQSTRK();
    return dt::takeDraws();
  }
  void box(const char* s, int& nh, int& nd, int& nl) { vel::QQGMSG(s, nh, nd, nl); }
};

// Baseline of a string at (100, 200) with height 36.
constexpr double kBaseline = 235;

TEST_F(Formula, ScriptsRiseAndShrinkByTheirStyle) {
  EXPECT_EQ(vel::NLMESS("x^2"), 105);  // outside math mode: three plain characters
  int nh = 0, nd = 0, nl = 0;
  // The exponent is trunc(0.6 x 36 + 0.5) = 22 high on a baseline raised by 1.1 x 22.
  box("$x^2$", nh, nd, nl);
  EXPECT_EQ(nh, static_cast<int>(1.1 * 22 + 22 + 0.5));
  EXPECT_EQ(nd, 0);
  box("$x_2$", nh, nd, nl);
  EXPECT_EQ(nh, 36);
  EXPECT_EQ(nd, static_cast<int>(0.6 * 22 + 0.5));
  // An exponent inside an index, in scriptscript height 18, rises 0.9 x 18.
  box("$x_{a^{b^c}}$", nh, nd, nl);
  EXPECT_EQ(nd, static_cast<int>(0.6 * 22 + 0.5));
  box("$x_{A^B}$", nh, nd, nl);
  EXPECT_EQ(nh, 36);  // -13.2 + 16.2 + 18 stays under the x
  // The drawn exponent: its strokes lie in the band of the raised, smaller glyph.
  const auto d = message("$x^2$");
  const Box two = boxOf(d, [](const dt::Draw& e) { return e.y < kBaseline - 24; });
  ASSERT_FALSE(two.empty());
  EXPECT_GE(two.y0, kBaseline - 1.1 * 22 - 22 - 1);
  EXPECT_LE(two.y1, kBaseline - 1.1 * 22 + 1);
  // Both scripts start at the same point: the end lies behind the wider one.
  EXPECT_EQ(vel::NLMESS("$x^a_b$"), vel::NLMESS("$x^a$"));
  EXPECT_EQ(vel::NLMESS("$x_b^a$"), vel::NLMESS("$x^a$"));
  EXPECT_EQ(vel::NLMESS("$x^{ab}_c$"), vel::NLMESS("$x^{ab}$"));
  EXPECT_EQ(vel::NLMESS("$x_c^{ab}$"), vel::NLMESS("$x^{ab}$"));
  EXPECT_GT(vel::NLMESS("$x^{ab}$"), vel::NLMESS("$x^a$"));
  EXPECT_TRUE(vt::takeWarnings().empty());
  // Consecutive formulas start from the text baseline in the full height.
  EXPECT_EQ(VELGLB.texRaise, 0);
  EXPECT_EQ(VELGLB.texStyle, 0);
  EXPECT_EQ(VELGLB.characterHeight, 36);
}

TEST_F(Formula, CommandsCharactersAndEscapes) {
  vel::TEXMOD("OFF");
  const auto dollar = message("$");
  const auto backslash = message("\\");
  const auto ab = message("ab");
  const auto aPlusB = message("a + b");
  vel::TEXMOD("ON");
  EXPECT_EQ(dt::show(message("\\$")), dt::show(dollar));
  EXPECT_EQ(dt::show(message("\\\\")), dt::show(backslash));
  EXPECT_EQ(dt::show(message("{ab")), dt::show(ab));  // an open group at the end draws without a warning
  EXPECT_EQ(dt::show(message("a + b")), dt::show(aPlusB));  // outside math mode nothing changes
  EXPECT_TRUE(vt::takeWarnings().empty());
  // The blank ending a command is consumed; commands work in both modes.
  EXPECT_EQ(vel::NLMESS("\\alpha b"), vel::NLMESS("\\alpha{}b"));
  EXPECT_EQ(vel::NLMESS("$\\alpha$"), vel::NLMESS("\\alpha"));
  EXPECT_GT(vel::NLMESS("$a\\not=b$"), 0);
  EXPECT_EQ(vel::NLMESS("$a\\not=b$"), vel::NLMESS("$a\\neq b$"));
  // Signs get the small space 0.2 x 36 on both sides in math mode.
  EXPECT_EQ(vel::NLMESS("$a+b$") - vel::NLMESS("$a{}b$"), std::lround(35 + 2 * 7.2));
  // Spaces in 1/18 of the height.
  EXPECT_EQ(vel::NLMESS("$a\\quad b$") - vel::NLMESS("$ab$"), 36);
  EXPECT_EQ(vel::NLMESS("$a\\, b$") - vel::NLMESS("$ab$"), 6);  // the name runs to the blank
  // Sizes scale the base height.
  EXPECT_EQ(vel::NLMESS("{\\Large A}"), std::lround(0.0 + 1.44 * 36 - 1));
  EXPECT_EQ(VELGLB.characterHeight, 36);
  // A style and a colour stay inside their group; the colour comes back.
  const int colour = VELGLB.currentColour;
  message("${\\red x}\\scriptstyle y$");
  EXPECT_EQ(VELGLB.currentColour, colour);
  EXPECT_EQ(VELGLB.characterHeight, 36);
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Formula, SyntaxErrorsWarnAndDrawNothing) {
  std::string fractions = "$";
  for (int i = 0; i < 21; ++i) fractions += "\\frac{1}{2}";
  const struct {
    std::string formula, text;
  } cases[] = {
      {"$x_1_2$", "Syntax error for Indices/Exponents"},
      {"$x^1^2$", "Syntax error for Indices/Exponents"},
      {"$\\frac 12$", "Syntax error for fractions"},
      {"$\\frac{1}$", "Missing denominator for fractions"},
      {"}", "Unbalanced parenthesis"},
      {"{{{{{{{{{", "Too many nested parenthesis"},
      {"$\\limits$", "Unknown TeX command"},
      {"\\ x", "Unknown TeX command"},
      {"$\\^2$", "Unknown TeX command"},
      {"\\" + std::string(40, 'a'), "Unknown TeX command"},
      {"$\\overline x$", "Syntax error for overstrike"},
      {"$\\underline x$", "Syntax error for understrike"},
      {"$\\vec x$", "Syntax error for vec"},
      {"$\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{\\sqrt{x}}}}}}}}}$", "Too many nested roots"},
      {"$\\sqrt x$", "Syntax error - missing root"},
      {"$x^{x^{x^{x^{x^{x^{x^{x^{x^y}}}}}}}}$", "Too many nested exponents/indices"},
      {fractions, "Too many fractions"},
      {"$\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{1}{2}}{2}}{2}}{2}}{2}}{2}}{2}}{2}}{2}$",
       "Too many fractions"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_TRUE(message(c.formula.c_str()).empty());
    const auto w = vt::takeWarnings();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], " <<<< Warning 101: " + c.text + " in MESSAG!");
    EXPECT_EQ(vel::NLMESS(vel::FStr(c.formula)), 0);  // nothing is drawn, so nothing is long
    vt::takeWarnings();
    EXPECT_EQ(VELGLB.characterHeight, 36);
  }
  // Sound neighbours of the cases above.
  for (const char* s : {"$x^1_2$", "$\\sqrt[3]{x}$", "$\\sum\\limits_a$", "]", "$\\frac{1}{2}$"}) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(message(s).empty());
    EXPECT_TRUE(vt::takeWarnings().empty());
  }
}

TEST_F(Formula, AFormulaAfterAnErrorIsDrawnAsAlone) {
  const auto alone = message("$x^2$");
  const int length = vel::NLMESS("$x^2$");
  // Errors inside an exponent, a fraction and a style change.
  for (const char* bad : {"$x^{y^{\\frac 12}}$", "$\\frac{a^{\\scriptstyle b_c_d}}{e}$", "$\\sqrt[{x_{\\tiny y}$"}) {
    SCOPED_TRACE(bad);
    message(bad);
    EXPECT_EQ(dt::show(message("$x^2$")), dt::show(alone));
    EXPECT_EQ(vel::NLMESS("$x^2$"), length);
  }
}

TEST_F(Formula, FractionsStackOnTheirBar) {
  int nh = 0, nd = 0, nl = 0;
  box("$\\frac{a}{b}$", nh, nd, nl);
  EXPECT_GT(nh, 36);
  EXPECT_GT(nd, 0);
  const auto d = message("$\\frac{a}{b}$");
  // The bar: one horizontal stroke 0.42 x 36 above the baseline.
  const double bar = kBaseline - 0.42 * 36;
  int bars = 0;
  double barX0 = 0, barX1 = 0;
  for (std::size_t i = 1; i < d.size(); ++i)
    if (d[i - 1].pen == 3 && d[i].pen == 2 && std::abs(d[i - 1].y - bar) < 0.01 && std::abs(d[i].y - bar) < 0.01) {
      ++bars;
      barX0 = d[i - 1].x;
      barX1 = d[i].x;
    }
  ASSERT_EQ(bars, 1);
  // Numerator above the bar, denominator below it, both centred on it.
  const Box a = boxOf(d, [&](const dt::Draw& e) { return e.y < bar - 1; });
  const Box b = boxOf(d, [&](const dt::Draw& e) { return e.y > bar + 1; });
  EXPECT_NEAR(a.centreX(), (barX0 + barX1) / 2, 3);
  EXPECT_NEAR(b.centreX(), (barX0 + barX1) / 2, 3);
  EXPECT_GT(bar - a.y1, 0.3 * 36 - 2);  // the numerator stands 0.3 h above the bar
  // A wider denominator widens the bar and centres the numerator over it.
  const auto w = message("$\\frac{a}{bbb}$");
  const Box wa = boxOf(w, [&](const dt::Draw& e) { return e.y < bar - 1; });
  const Box wb = boxOf(w, [&](const dt::Draw& e) { return e.y > bar + 1; });
  EXPECT_NEAR(wa.centreX(), wb.centreX(), 3);
  // What follows a fraction stands on the text baseline again.
  const auto after = message("$\\frac{a}{b}x$");
  const Box x = boxOf(after, [&](const dt::Draw& e) { return e.x > barX1 + 2; });
  EXPECT_NEAR(x.y1, kBaseline, 0.5);
  EXPECT_EQ(VELGLB.texRaise, 0);
  // Nested fractions keep their parts apart.
  box("$\\frac{\\frac{a}{b}}{\\frac{c}{d}}$", nh, nd, nl);
  int nh1 = 0, nd1 = 0, nl1 = 0;
  box("$\\frac{a}{b}$", nh1, nd1, nl1);
  EXPECT_GT(nh, nh1);
  EXPECT_GT(nd, nd1);
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Formula, LargeOperatorsCentreTheirLimits) {
  int nh = 0, nd = 0, nl = 0;
  box("$\\sum_{i=1}^n$", nh, nd, nl);
  EXPECT_EQ(nh, static_cast<int>(2.3 * 22 + 22 + 0.5));
  EXPECT_EQ(nd, static_cast<int>(0.5 + 1.8 * 22));
  const auto d = message("$\\sum_{i=1}^n$");
  // The sign reaches a little above the height and below the baseline.
  const Box upper = boxOf(d, [](const dt::Draw& e) { return e.y < kBaseline - 44; });
  const Box lower = boxOf(d, [](const dt::Draw& e) { return e.y > kBaseline + 10; });
  const Box sign = boxOf(d, [](const dt::Draw& e) { return e.y >= kBaseline - 44 && e.y <= kBaseline + 10; });
  EXPECT_NEAR(upper.centreX(), sign.centreX(), 4);
  EXPECT_NEAR(lower.centreX(), sign.centreX(), 4);
  EXPECT_LT(lower.x0, sign.x0);  // the wide lower limit overlaps the neighbours
  // The text after the sum goes on right after the sign.
  EXPECT_LT(vel::NLMESS("$\\sum_{i=1}^n$"), static_cast<int>(sign.x1 - 100 + 20));
  // Beside the sign as scripts, in TEXOPT's placement or by \nolimits.
  vel::TEXOPT("OFF", "LIMI");
  box("$\\sum_{i=1}^n$", nh, nd, nl);
  EXPECT_EQ(nh, static_cast<int>(1.1 * 22 + 22 + 0.5));
  EXPECT_GT(vel::NLMESS("$\\sum_{i=1}^n$"), static_cast<int>(sign.x1 - 100 + 20));
  vel::TEXOPT("ON", "LIMI");
  int nh2 = 0;
  box("$\\sum\\nolimits_{i=1}^n$", nh2, nd, nl);
  EXPECT_EQ(nh2, nh);
  // Integral limits move half a height right (upper) and left (lower).
  const auto in = message("$\\int_1^1$");
  const Box iu = boxOf(in, [](const dt::Draw& e) { return e.y < kBaseline - 44; });
  const Box il = boxOf(in, [](const dt::Draw& e) { return e.y > kBaseline + 10; });
  EXPECT_NEAR(iu.centreX() - il.centreX(), 36, 2);
  // More operators with limits than any fixed table holds.
  std::string many = "$";
  for (int i = 0; i < 25; ++i) many += "\\sum_i^n";
  const auto all = message(many.c_str());
  EXPECT_FALSE(all.empty());
  EXPECT_GT(vel::NLMESS(vel::FStr(many)), 0);
  const auto last = message("$\\sum_i^n$");
  const auto manyAgain = message(many.c_str());
  EXPECT_EQ(dt::show(manyAgain), dt::show(all));
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Formula, RootsAndLines) {
  const auto d = message("$\\sqrt{x}$");
  ASSERT_GE(d.size(), 8u);
  // The radical: the first stroke starts at half height, the top stroke runs to
  // the end of the radicand at T + 0.4 h above the baseline.
  const Box all = boxOf(d, [](const dt::Draw&) { return true; });
  EXPECT_NEAR(all.y0, kBaseline - 36 - 0.4 * 36, 0.5);
  int nh = 0, nd = 0, nl = 0;
  box("$\\sqrt{x}$", nh, nd, nl);
  EXPECT_EQ(nh, static_cast<int>(36 + 0.4 * 36 + 0.5));
  box("$\\sqrt[3]{x}$", nh, nd, nl);
  EXPECT_EQ(nl, vel::NLMESS("$\\sqrt{x}$"));  // the index overlaps the sign
  // Overlines over small letters lie 0.3 h lower than over capitals.
  const auto small = message("$\\overline{ace}$");
  const auto tall = message("$\\overline{ACE}$");
  const Box so = boxOf(small, [](const dt::Draw&) { return true; });
  const Box to = boxOf(tall, [](const dt::Draw&) { return true; });
  EXPECT_NEAR(so.y0 - to.y0, 0.3 * 36, 0.5);
  box("$\\underline{x}$", nh, nd, nl);
  EXPECT_EQ(nd, static_cast<int>(0.5 + 0.3 * 36));
  EXPECT_FALSE(message("$\\vec{v}$").empty());
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Formula, SwitchesAndTheirWarnings) {
  vel::TEXMOD("X");
  auto w = vt::takeWarnings();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NE(w[0].find("Warning   2"), std::string::npos);
  EXPECT_NE(w[0].find("X"), std::string::npos);
  EXPECT_EQ(VELGLB.texModeOn, 1);
  vel::TEXOPT("OFF", "ITAL");
  EXPECT_EQ(VELGLB.texItalicOn, 0);
  vel::TEXOPT("OF", "ITAL");
  vel::TEXOPT("ON", "ITA");
  EXPECT_EQ(vt::takeWarnings().size(), 2u);
  EXPECT_EQ(VELGLB.texItalicOn, 0);
  EXPECT_EQ(VELGLB.texLimitsOn, 1);
  VELGLB.level = 0;
  vel::TEXMOD("OFF");
  EXPECT_EQ(vt::takeWarnings().size(), 1u);  // the level, and the value is stored all the same
  EXPECT_EQ(VELGLB.texModeOn, 0);
}

TEST_F(Formula, AxisLabelsMeasureTheirExponentsPlainly) {
  // A ten-power label with the exponent and reset control characters.
  VELGLB.controlCharactersOn = 1;
  vel::TEXMOD("OFF");
  const int plain = vel::NLMESS("10[3$");
  const auto drawn = message("10[3$");
  VELGLB.controlCharactersOn = 0;
  vel::TEXMOD("ON");
  EXPECT_NE(vel::NLMESS("10[3$"), plain);
  {
    vel::PlainLabelText labels;
    EXPECT_EQ(VELGLB.texModeOn, 0);
    EXPECT_EQ(vel::NLMESS("10[3$"), plain);
    EXPECT_EQ(dt::show(message("10[3$")), dt::show(drawn));
  }
  EXPECT_EQ(VELGLB.texModeOn, 1);
  EXPECT_EQ(VELGLB.controlCharactersOn, 0);
}

}  // namespace
