// Plot symbols, legends and curves: the figures that reach the dispatcher,
// the legend box and the automatic attributes of successive curves.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "axes/axis_services.h"
#include "axes/axis_system.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/plot.h"
#include "pdf_support.h"
#include "axes/legend.h"
#include "control/defaults.h"
#include "control/level.h"
#include "control/page.h"
#include "control/velglb.h"
#include "axes/axis_settings.h"
#include "draw/polyline.h"
#include "draw/shield_regions.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "plots/curve.h"
#include "support.h"
#include "text/symbols.h"
#include "text/text_services.h"
#include "text/text_settings.h"

using dt::Draw;
using dt::pieces;
using vel::real;
using vel::VELGLB;

namespace {

class Symbols : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    vel::DEFVAR();
    vel::RESALL();
    VELGLB.unitFactor = 1;
    VELGLB.checkingOn = 1;
    vt::takeLines();
  }
};

std::vector<Draw> drawn() {
  vel::QQSTRK();
  return dt::takeDraws();
}

real r(double v) { return static_cast<real>(v); }

TEST_F(Symbols, BuiltInFiguresTurnAndFill) {
  vel::HSYMBL(100);
  // The triangle of symbol 2 points to the top of the page, also when the
  // page origin is at the bottom.
  vel::SYMBOL(2, 500, 500);
  EXPECT_DRAWS(drawn(), {{500, 450, 3}, {550, 550, 2}, {450, 550, 2}, {500, 450, 2}});
  vel::PAGORG("BOTT");
  vel::SYMBOL(2, 500, 1599);
  EXPECT_DRAWS(drawn(), {{500, 450, 3}, {550, 550, 2}, {450, 550, 2}, {500, 450, 2}});
  vel::PAGORG("TOP");
  // Turned counter-clockwise by 90 degrees it points to the left.
  vel::SYMROT(90);
  vel::SYMBOL(2, 500, 500);
  EXPECT_DRAWS(drawn(), {{450, 500, 3}, {550, 450, 2}, {550, 550, 2}, {450, 500, 2}});
  vel::SYMROT(0);

  // The circle is a 16-sided figure with flat sides at +-49.
  vel::SYMBOL(15, 500, 500);
  auto d = drawn();
  ASSERT_EQ(d.size(), 19u);
  double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
  for (const auto& e : d) {
    xmin = std::min(xmin, e.x), xmax = std::max(xmax, e.x);
    ymin = std::min(ymin, e.y), ymax = std::max(ymax, e.y);
  }
  EXPECT_NEAR(xmin, 451, 1e-3);
  EXPECT_NEAR(xmax, 549, 1e-3);
  EXPECT_NEAR(ymin, 451, 1e-3);
  EXPECT_NEAR(ymax, 549, 1e-3);

  // Symbols 22 and 23: the upper half circle closed along its diameter; 23
  // adds the spans of its fill, all inside the half circle.
  vel::SYMBOL(22, 500, 500);
  d = drawn();
  ASSERT_EQ(d.size(), 11u);
  EXPECT_EQ(dt::moveCount(d), 1);
  EXPECT_NEAR(d.front().x, d.back().x, 1e-3);
  EXPECT_NEAR(d.front().y, d.back().y, 1e-3);
  for (const auto& e : d) EXPECT_LE(e.y, 500 + 1e-3);
  vel::SYMBOL(23, 500, 500);
  d = drawn();
  EXPECT_GT(dt::moveCount(d), 50);
  for (const auto& e : d) EXPECT_TRUE(e.y <= 500 + 1e-3 && e.y >= 450 - 1e-3) << e.y;
  // Outline figures have one piece per polyline: the square with a cross three.
  vel::SYMBOL(7, 500, 500);
  EXPECT_EQ(dt::moveCount(drawn()), 3);
  vel::SYMBOL(16, 500, 500);
  EXPECT_GT(dt::moveCount(drawn()), 100);
}

TEST_F(Symbols, WrongNumbersAndOffPagePoints) {
  vel::SYMBOL(24, 500, 500);
  vel::SYMBOL(-1, 500, 500);
  EXPECT_TRUE(drawn().empty());
  vel::HSYMBL(0);
  EXPECT_EQ(VELGLB.symbolSize, vel::JQQUNI(36));
  vel::SYMBOL(3, 3000, 10);  // off the page: reported, and drawn as far as the page shows it
  drawn();
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning   2: Incorrect parameter in SYMBOL!   (  24)",
                                 " <<<< Warning   2: Incorrect parameter in SYMBOL!   (  -1)",
                                 " <<<< Warning   2: Incorrect parameter in HSYMBL!   (   0)",
                                 " >>>> (    3000/      10) out of page in SYMBOL!"}));
  VELGLB.level = 0;
  vel::SYMBOL(3, 500, 500);
  vel::SYMROT(45);  // warns at level 0 and stores all the same
  EXPECT_EQ(VELGLB.symbolAngle, 45);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(Symbols, UserSymbol) {
  vel::HSYMBL(100);
  real x[] = {r(-1), r(1.5), r(0)};
  real y[] = {r(0), r(0), r(1)};
  vel::MYSYMB(x, y, 3, 40, 0);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: Values out of range in MYSYMB!"});
  vel::SYMBOL(40, 500, 500);  // kept as given, y up, not closed
  EXPECT_DRAWS(drawn(), {{450, 500, 3}, {575, 500, 2}, {500, 450, 2}});
  // Number 5 replaces the built-in diamond while it is defined; filled.
  vel::MYSYMB(x, y, 3, 5, 1);
  vel::SYMBOL(5, 500, 500);
  EXPECT_GT(dt::moveCount(drawn()), 10);
  vel::SYMBOL(40, 500, 500);
  EXPECT_TRUE(drawn().empty());
  vel::MYSYMB(x, y, 0, 5, 1);
  vel::MYSYMB(x, y, 3, -1, 1);
  vel::MYSYMB(x, y, 3, 5, 2);
  // 101 for the redefinition, 2 for SYMBOL(40), 2 for each refused MYSYMB.
  EXPECT_EQ(vt::takeLines().size(), 5u);
  EXPECT_EQ(VELGLB.userSymbolNumber, 5);
}

TEST_F(Symbols, UserCoordinatesAndShieldsUnderABottomOrigin) {
  dt::linearAxes(100, 100, 200, 1800);
  vel::RLSYMB(1, r(3.004), r(2.996));
  auto atUser = drawn();
  vel::SYMBOL(1, 500, 1500);
  EXPECT_DRAWS(atUser, drawn());
  vel::RLSYMB(1, 999, 999);
  auto d = drawn();
  ASSERT_FALSE(d.empty());
  EXPECT_NEAR(d.front().x, 999 - 0.2 * VELGLB.symbolSize, 1e-3);

  // A line through a symbol is cut where the symbol stands, not at its
  // mirror image, when the page origin is at the bottom.
  VELGLB.level = 1;
  vel::PAGORG("BOTT");
  vel::SHIELD("SYMB", "ON");
  vel::HSYMBL(100);
  vel::SYMBOL(0, 1000, 300);
  drawn();
  vel::LINE(0, 300, 2000, 300);
  auto line = pieces(drawn());
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(line[0].back().x, 940, 1);
  EXPECT_NEAR(line[1].front().x, 1060, 1);
  EXPECT_NEAR(line[0].front().y, 2099 - 300, 1e-3);
}

// Legend buffers: the box size, the warnings, and buffers shorter than the
// legend, whose missing characters count as blanks.
TEST_F(Symbols, LegendBoxAndBuffers) {
  char buffer[60];
  vel::FRAME(0);
  vel::LEGLIN(vel::FBuf(buffer, 60), "x", 1);
  vel::LEGINI(vel::FBuf(buffer, 59), 3, 20);
  vel::LEGINI(vel::FBuf(buffer, 60), 31, 2);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning  15: No call to LEGINI before in LEGLIN!",
                                 " <<<< Warning  17: Not enough store for the legend buffer in LEGINI!",
                                 " <<<< Warning   2: Incorrect parameter in LEGINI!   (  31)"}));
  vel::LEGINI(vel::FBuf(buffer, 60), 3, 20);
  vel::LEGLIN(vel::FBuf(buffer, 60), "Curve one", 1);
  vel::LEGLIN(vel::FBuf(buffer, 60), "Two", 2);
  vel::LEGLIN(vel::FBuf(buffer, 60), "A text longer than 20", 3);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{
                                 " <<<< Warning  16: String too long for legend line in LEGLIN!   (A text longer than 20)"});
  EXPECT_EQ(std::string(buffer, 40), std::string("Curve one") + std::string(11, ' ') + "Two" + std::string(17, ' '));

  const vel::FStr full(buffer, 60);
  const int h = VELGLB.characterHeight;
  const double d = VELGLB.lineSpacingFactor * h;
  const int text = vel::NLMESS("Curve one");
  int width = static_cast<int>(text + 2 * 0.5 * d);
  width = static_cast<int>(h * 5.0 + width);
  width = std::max(width, 0);
  EXPECT_EQ(vel::NXLEGN(full), std::max(width, static_cast<int>(vel::NLMESS("Legende") + d)));
  EXPECT_EQ(vel::NYLEGN(full), static_cast<int>(h + (1 + 2) * d + 1.5 * d + 0.5));
  EXPECT_EQ(VELGLB.legendWidth, vel::NXLEGN(full));

  // Multi-line entries: one LEG character makes two parts, f3 x D apart.
  vel::MIXLEG();
  vel::LEGLIN(vel::FBuf(buffer, 60), "Two/lines", 2);
  int pos = 0, count = 0;
  vel::QQGSTR(full, 2, 0, pos, count);
  EXPECT_EQ(count, 2);
  vel::QQGSTR(full, 2, 2, pos, count);
  EXPECT_EQ(std::string(buffer + pos, static_cast<size_t>(count)), "lines" + std::string(11, ' '));
  EXPECT_EQ(vel::NYLEGN(full), static_cast<int>(h + d + (1 + 2) * d + 1.5 * d + 0.5));

  // A buffer on the heap holding only the first line: nothing beyond it is
  // read, and the other lines count as blanks.
  std::unique_ptr<char[]> shortBuffer(new char[20]);
  std::copy(buffer, buffer + 20, shortBuffer.get());
  const vel::FStr part(shortBuffer.get(), 20);
  EXPECT_EQ(vel::NYLEGN(part), static_cast<int>(h + (1 + 2) * d + 1.5 * d + 0.5));
  vel::NXLEGN(part);
  EXPECT_EQ(VELGLB.legendTextWidth, text);
  dt::linearAxes(1, 1, 0, 0);
  VELGLB.axisRightX = 2500, VELGLB.axisTopY = 300;
  VELGLB.legendEntryCount = 3;
  vel::LEGEND(part, 7);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{});
  EXPECT_FALSE(drawn().empty());
}

TEST_F(Symbols, LegendSamplesAndWarnings) {
  char buffer[40] = {};
  const vel::FStr full(buffer, 40);
  vel::LEGINI(vel::FBuf(buffer, 40), 2, 20);
  vel::LEGLIN(vel::FBuf(buffer, 40), "a", 1);
  vel::LEGLIN(vel::FBuf(buffer, 40), "b", 2);
  dt::linearAxes(100, 100, 300, 1800);
  VELGLB.axisPositionX = 300, VELGLB.axisPositionY = 1800;
  VELGLB.axisRightX = 2500, VELGLB.axisTopY = 300;
  vel::FRAME(0);
  // One entry recorded for two lines: warning 42 with the difference; the
  // entry's line sample 4 H long in the upper right corner of the axes.
  VELGLB.markerIncrement = 0;
  vel::SLEGND(1);
  vel::LEGEND(full, 7);
  EXPECT_EQ(vt::takeLines(),
            std::vector<std::string>{" <<<< Warning  42: More legend lines than calls to curve in LEGEND!   (   1)"});
  const int h = VELGLB.characterHeight;
  const int nx = vel::NXLEGN(full);
  const int x = static_cast<int>(2500 - nx - 0.5 * h);
  const int x0 = static_cast<int>(x + 0.5 * VELGLB.lineSpacingFactor * h);
  auto d = drawn();
  auto sample = std::find_if(d.begin(), d.end(), [&](const Draw& e) { return e.pen == 3 && std::fabs(e.x - x0) < 1e-3; });
  ASSERT_TRUE(sample != d.end() && sample + 1 != d.end());
  EXPECT_NEAR(sample[1].x, x0 + 4 * h, 1e-3);
  EXPECT_NEAR(sample[1].y, sample[0].y, 1e-3);

  // Explicit entries: a pattern sample is a filled rectangle; an undefined
  // line warns 105; a wrong corner draws nothing.
  vel::LEGPAT(-1, 1, -1, -1, 16, 1);
  vel::LEGPAT(8, 0, 22, -2, -2, 31);
  EXPECT_EQ(vt::takeLines().size(), 6u);
  vel::LEGEND(full, 9);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning 105: Undefined legend line in LEGEND!   (   2)",
                                 " <<<< Warning   2: Incorrect parameter in LEGEND!   (   9)"}));
  EXPECT_TRUE(drawn().empty());
  vel::LEGPOS(100, 100);  // the corner is not looked at any more
  vel::LEGEND(full, 9);
  vt::takeLines();
  EXPECT_GT(dt::moveCount(drawn()), 10);
}

// Sets up a linear axis system: user (x, y) at plot (100 + 100 x, 1000 - 100 y).
void axes() {
  dt::linearAxes(100, 100, 100, 1000);
  VELGLB.axisPositionY = 1000;
}

std::vector<Draw> plotted(std::vector<double> xs, std::vector<double> ys) {
  std::vector<real> x(xs.begin(), xs.end()), y(ys.begin(), ys.end());
  vel::CURVE(x.data(), y.data(), static_cast<int>(x.size()));
  return drawn();
}

Draw at(double x, double y, int pen) { return {100 + 100 * x, 1000 - 100 * y, pen}; }

TEST_F(Symbols, CurveModes) {
  axes();
  struct Case {
    const char* mode;
    std::vector<double> x, y;
    std::vector<Draw> expected;
  };
  const double a = 1, b = 2, c = 3;
  const Case cases[] = {
      {"STEP", {0, 2, 3}, {a, b, c},
       {at(-1, a, 3), at(0, a, 2), at(1, a, 2), at(1, b, 2), at(2, b, 2), at(2.5, b, 2), at(2.5, c, 2), at(3, c, 2),
        at(3.5, c, 2)}},
      {"STAIRS", {0, 2, 3}, {a, b, c}, {at(0, a, 3), at(2, a, 2), at(2, b, 2), at(3, b, 2), at(3, c, 2)}},
      {"STEM", {1, 2}, {a, b}, {at(1, 0, 3), at(1, a, 2), at(2, 0, 3), at(2, b, 2)}},
      // Three sides of each bar from the lower edge, half of the spacing wide.
      {"BARS", {1, 3}, {a, b},
       {at(0.5, 0, 3), at(0.5, a, 2), at(1.5, a, 2), at(1.5, 0, 2), at(2.5, 0, 3), at(2.5, b, 2), at(3.5, b, 2),
        at(3.5, 0, 2)}},
  };
  VELGLB.barWidth = r(0.5);
  for (const auto& t : cases) {
    SCOPED_TRACE(t.mode);
    vel::POLCRV(t.mode);
    EXPECT_DRAWS(plotted(t.x, t.y), t.expected);
  }
  VELGLB.barWidth = -20;
  EXPECT_DRAWS(plotted({1}, {1}), {});  // one point needs symbols only
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CURVE!"});
  auto d = plotted({1, 3}, {a, b});
  ASSERT_EQ(d.size(), 8u);
  EXPECT_NEAR(d[2].x - d[1].x, 20, 1e-3);
  vel::POLCRV("FBARS");
  d = plotted({1, 3}, {a, b});
  EXPECT_GT(d.size(), 20u);
  EXPECT_EQ(VELGLB.currentPattern, 0);

  // Gaps: LINE breaks where |dX| exceeds the distance, STAIRS only where X grows by more.
  vel::POLCRV("LINE");
  vel::GAPCRV(r(1.5));
  EXPECT_EQ(pieces(plotted({1, 2, 4, 5}, {1, 1, 1, 1})).size(), 2u);
  EXPECT_EQ(pieces(plotted({5, 4, 2, 1}, {1, 1, 1, 1})).size(), 2u);
  vel::POLCRV("STAIRS");
  EXPECT_EQ(pieces(plotted({5, 4, 2, 1}, {1, 1, 1, 1})).size(), 1u);
  EXPECT_EQ(pieces(plotted({1, 2, 4, 5}, {1, 1, 1, 1})).size(), 2u);
}

TEST_F(Symbols, CurveSymbolsPassesAndLogarithmicAxes) {
  axes();
  vel::HSYMBL(20);
  std::vector<double> xs(10), ys(10, 1);
  for (int i = 0; i < 10; ++i) xs[i] = i;
  // Symbols only on points 1, 4, 7 and 10 (squares: one piece each).
  vel::INCMRK(-3);
  auto p = pieces(plotted(xs, ys));
  ASSERT_EQ(p.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(p[k].front().x, 100 + 300 * k - 10, 1e-3);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{});
  vel::INCMRK(-1);
  EXPECT_EQ(pieces(plotted({1}, {1})).size(), 1u);
  // Three passes 1 plot unit apart for THKCRV(3) in CM.
  vel::INCMRK(0);
  vel::THKCRV(3);
  p = pieces(plotted({0, 5}, {1, 1}));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[0][0].y, 900, 1e-3);
  EXPECT_NEAR(std::fabs(p[1][0].y - p[2][0].y), 2, 1e-3);
  EXPECT_EQ(VELGLB.parallelOffset, 0);
  // Non-positive values on a logarithmic axis: warning 27, nothing drawn.
  VELGLB.scalingModes[1] = 1;
  EXPECT_TRUE(plotted({1, 2}, {1, 0}).empty());
  EXPECT_EQ(vt::takeLines(),
            std::vector<std::string>{" <<<< Warning  27: Non positive values for log scaling in CURVE!"});
}

TEST_F(Symbols, AttributeCycle) {
  axes();
  vel::CHNCRV("BOTH");
  vel::INCMRK(1);
  std::vector<int> symbols, entries;
  const int before = VELGLB.currentColour;
  for (int i = 0; i < 31; ++i) {
    plotted({0, 1}, {1, 1});
    symbols.push_back(VELGLB.legendSymbols[std::min(i, 29)]);
    entries.push_back(VELGLB.legendEntryCount);
  }
  EXPECT_EQ(VELGLB.attributeCycleIndex, 2);  // the 31st curve took entry 1 again
  EXPECT_EQ(entries[4], 5);
  EXPECT_EQ(symbols[0], 0);
  EXPECT_EQ(symbols[1], 1);
  EXPECT_EQ(symbols[22], 22);
  EXPECT_EQ(symbols[23], 1);
  EXPECT_EQ(VELGLB.legendColours[2], VELGLB.colourCycle[2]);
  EXPECT_EQ(VELGLB.legendLineStyles[2], VELGLB.lineStyleCycle[2]);
  EXPECT_EQ(VELGLB.currentColour, before);  // restored after each curve

  // Groups of two curves share an entry.
  vel::RESATT();
  VELGLB.legendCurveNumber = 1;
  VELGLB.legendEntryCount = 0;
  vel::INCCRV(2);
  for (int i = 0; i < 4; ++i) plotted({0, 1}, {1, 1});
  EXPECT_EQ(VELGLB.legendEntryCount, 2);
  EXPECT_EQ(VELGLB.attributeCycleIndex, 3);
  vel::MARKER(24);
  vel::INCCRV(0);
  EXPECT_EQ(vt::takeLines().size(), 2u);
}

}  // namespace

namespace {

// The first whole plot: three curves with symbols in an axis system set up
// as GRAF sets it up, and a framed legend in its upper right corner, into a
// PDF that qpdf accepts and pdftoppm renders.
TEST(SymbolsPdf, ThreeCurvesWithALegend) {
  vt::ScratchDir dir;
  vel::METAFL("PDF");
  vel::VELINI();
  VELGLB.axisLengthX = 2000;
  VELGLB.axisLengthY = 1400;
  VELGLB.axisPositionX = 500;
  VELGLB.axisPositionY = 1800;
  vel::SXYSCL(0, 10, 0, 2, 0, 10, 0, 2);
  vel::SETCLP();
  VELGLB.level = 2;
  char cbuf[60];
  vel::LEGINI(vel::FBuf(cbuf, 60), 3, 20);
  vel::LEGLIN(vel::FBuf(cbuf, 60), "first", 1);
  vel::LEGLIN(vel::FBuf(cbuf, 60), "second", 2);
  vel::LEGLIN(vel::FBuf(cbuf, 60), "third", 3);
  vel::CHNCRV("BOTH");
  vel::INCMRK(5);
  std::vector<int> colours;
  for (int k = 0; k < 3; ++k) {
    std::vector<real> x(21), y(21);
    for (int i = 0; i < 21; ++i) {
      x[i] = r(i * 0.5);
      y[i] = r(1 + 2 * k + 0.5 * std::sin(i * 0.5));
    }
    colours.push_back(VELGLB.colourCycle[VELGLB.attributeCycleIndex - 1]);
    vel::CURVE(x.data(), y.data(), 21);
  }
  vel::LEGEND(vel::FStr(cbuf, 60), 7);
  const int legendWidth = vel::NXLEGN(vel::FStr(cbuf, 60));
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{});
  VELGLB.level = 1;
  vel::RESATT();
  vel::VELFIN();

  const std::string pdf = dir.path() + "/velumo.pdf";
  EXPECT_EQ(vt::runTool({"qpdf", "--check", pdf}).status, 0);
  const vt::Image img = vt::renderPdfPage(pdf);
  ASSERT_GT(img.width, 0);
  // Each curve colour is on the page, inside the axis system; a dark frame
  // line runs along the legend's left edge in the upper right corner.
  const double px = img.width / 2970.0;
  for (int colour : colours) {
    const auto want = vel::deviceColourOf(colour);
    int hits = 0;
    for (int yy = 0; yy < img.height; ++yy)
      for (int xx = 0; xx < img.width; ++xx) {
        auto p = img.pixel(xx, yy);
        if (std::abs(p[0] - want.r) < 40 && std::abs(p[1] - want.g) < 40 && std::abs(p[2] - want.b) < 40) {
          ++hits;
          EXPECT_TRUE(xx >= 500 * px - 8 && xx <= 2500 * px + 8) << xx;
        }
      }
    EXPECT_GT(hits, 40) << colour;
  }
  const int h = VELGLB.characterHeight;
  const double frameX = (2499 - legendWidth - 0.5 * h) * px;
  int dark = 0;
  for (int yy = static_cast<int>(450 * px); yy < static_cast<int>(550 * px); ++yy)
    for (int dx = -2; dx <= 2; ++dx) dark += img.grey(static_cast<int>(frameX) + dx, yy) < 100 ? 1 : 0;
  EXPECT_GT(dark, static_cast<int>(80 * px));
}

}  // namespace
