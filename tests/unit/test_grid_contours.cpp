// Contour lines, labels and filled bands on grids: the lines through the
// draw recorder, the labels through the numbers the pen writes, the filled
// bands in the SVG, PDF and PNG files they end up in.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include "regex_support.h"
#include <sstream>
#include <string>
#include <vector>

#include "axes/axis_labels.h"
#include "axes/axis_services.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "contour/filled_grid.h"
#include "contour/grid_contours.h"
#include "contour/triangle_contours.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/line_style.h"
#include "graf3d/colour_scaling.h"
#include "graf3d/shading_options.h"
#include "plots/curve.h"
#include "axes_support.h"
#include "draw_support.h"
#include "pdf_support.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

struct Number {
  double value, x, y;
  int angle;
};
std::vector<Number> numbers;

}  // namespace

// The unit tests are linked with --wrap for DNUMQQ: every number a contour
// label writes is recorded with its position and the text angle, then drawn.
#if VEL_DOUBLE
#define VEL_DNUMQQ_SYMBOL "_ZN3vel6DNUMQQEdiii"
#else
#define VEL_DNUMQQ_SYMBOL "_ZN3vel6DNUMQQEfiii"
#endif
void realDNUMQQ(real, int, int, int) __asm__("__real_" VEL_DNUMQQ_SYMBOL);
void wrappedDNUMQQ(real, int, int, int) __asm__("__wrap_" VEL_DNUMQQ_SYMBOL);
void wrappedDNUMQQ(real x, int ndig, int nx, int ny) {
  numbers.push_back({x, static_cast<double>(nx), static_cast<double>(ny), VELGLB.textAngle});
  realDNUMQQ(x, ndig, nx, ny);
}

namespace {

struct Grid {
  int n, m;
  std::vector<real> x, y, z;
};

// The n x m grid over [a, b] x [c, d] with the values f(x, y).
Grid grid(int n, int m, double a, double b, double c, double d, const std::function<double(double, double)>& f) {
  Grid g{n, m, {}, {}, {}};
  for (int i = 0; i < n; ++i) g.x.push_back(static_cast<real>(a + (b - a) * i / (n - 1)));
  for (int j = 0; j < m; ++j) g.y.push_back(static_cast<real>(c + (d - c) * j / (m - 1)));
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) g.z.push_back(static_cast<real>(f(g.x[i], g.y[j])));
  return g;
}

void contur(Grid& g, double level) { vel::CONTUR(g.x.data(), g.n, g.y.data(), g.m, g.z.data(), static_cast<real>(level)); }

class GridContourDraws : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    // User (x, y) at plot (100 + 100 x, 1900 - 100 y).
    dt::linearAxes(100, 100, 100, 1900);
    vt::takeLines();
    dt::takeDraws();
    numbers.clear();
  }
  // The user coordinates of the recorded draws.
  static std::vector<std::pair<double, double>> userPoints(const std::vector<dt::Draw>& d) {
    std::vector<std::pair<double, double>> p;
    for (const auto& e : d) p.push_back({(e.x - 100) / 100, (1900 - e.y) / 100});
    return p;
  }
};

TEST_F(GridContourDraws, LinesAsTheTracerWalksThem) {
  // A 5 x 5 grid of zeros with Z(3, 3) = 1: one closed line of 9 points,
  // clockwise round the node.
  Grid spike = grid(5, 5, 1, 5, 1, 5, [](double x, double y) { return x == 3 && y == 3 ? 1 : 0; });
  contur(spike, 0.5);
  auto d = dt::takeDraws();
  ASSERT_EQ(d.size(), 9u) << dt::show(d);
  EXPECT_EQ(dt::moveCount(d), 1);
  const double want[9][2] = {{2.5, 3},         {2.6667, 3.3333}, {3, 3.5},         {3.3333, 3.3333}, {3.5, 3},
                             {3.3333, 2.6667}, {3, 2.5},         {2.6667, 2.6667}, {2.5, 3}};
  auto p = userPoints(d);
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(p[k].first, want[k][0], 1e-3) << k;
    EXPECT_NEAR(p[k].second, want[k][1], 1e-3) << k;
  }
  EXPECT_EQ(VELGLB.contourLineCount, 1);
  EXPECT_EQ(VELGLB.legendLineStyles[0], VELGLB.lineStyle);
  EXPECT_EQ(VELGLB.legendSymbols[0], -1);

  // Z(i, j) = X(i) on 5 x 3 nodes at 2.4: one open line walked upwards.
  Grid ramp = grid(5, 3, 1, 5, 1, 3, [](double x, double) { return x; });
  contur(ramp, 2.4);
  d = dt::takeDraws();
  ASSERT_EQ(d.size(), 7u) << dt::show(d);
  p = userPoints(d);
  const double ys[7] = {1, 1.4, 1.6, 2, 2.4, 2.6, 3};
  for (int k = 0; k < 7; ++k) {
    EXPECT_NEAR(p[k].first, 2.4, 1e-3) << k;
    EXPECT_NEAR(p[k].second, ys[k], 1e-3) << k;
  }

  // Everything at or below the level, or above it: nothing drawn, but the
  // legend entry is counted. So for grids of one row or column.
  contur(ramp, 5);
  contur(ramp, 0);
  Grid row = grid(5, 1, 1, 5, 1, 1, [](double x, double) { return x; });
  contur(row, 2.4);
  EXPECT_TRUE(dt::takeDraws().empty());
  EXPECT_EQ(VELGLB.contourLineCount, 5);

  // Values that are not numbers count as low: the line passes round them
  // at the high nodes, and nothing reaches the plot as NaN.
  spike.z[12] = std::numeric_limits<real>::quiet_NaN();
  spike.z[11] = 1;
  contur(spike, 0.5);
  d = dt::takeDraws();
  EXPECT_FALSE(d.empty());
  for (const auto& e : d) EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y));
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(GridContourDraws, LabelsCutGapsInEveryPassAndAreWrittenOnce) {
  // A circle of 1500 plot units: z = x^2 + y^2 at r = 7.5 user units.
  Grid bowl = grid(61, 61, -9, 9, -9, 9, [](double x, double y) { return x * x + y * y; });
  dt::linearAxes(100, 100, 1000, 1000);
  vel::LABELS("FLOA", "CON");
  auto run = [&](double level) {
    numbers.clear();
    contur(bowl, level);
    return dt::takeDraws();
  };
  // The pen compares the first segment of a line with the last one it drew:
  // a first run leaves the state that every later run starts from.
  run(56.25);
  const auto one = run(56.25);
  const auto labels = numbers;
  ASSERT_GE(labels.size(), 2u);
  const real gapLength = VELGLB.contourLabelLength, free = VELGLB.contourLabelGapLength;
  const double h = VELGLB.characterHeight;
  for (const auto& l : labels) {
    EXPECT_NEAR(l.value, 56.25, 1e-4);
    EXPECT_EQ(VELGLB.textAngle, 0);  // left as it was
  }

  // Label mode 3 (the later passes of a thick line): the same gaps, no text.
  VELGLB.contourLabelMode = 3;
  const auto gapsOnly = run(56.25);
  EXPECT_TRUE(numbers.empty());
  VELGLB.contourLabelMode = 1;
  // Each gap is a jump straight from a drawn point to a move, Ll long, and
  // its text starts Lg / 2 into it from its left end, half a character
  // height across the line.
  std::vector<std::pair<dt::Draw, dt::Draw>> gaps;
  for (size_t k = 1; k < gapsOnly.size(); ++k)
    if (gapsOnly[k].pen == 3 && std::hypot(gapsOnly[k].x - gapsOnly[k - 1].x, gapsOnly[k].y - gapsOnly[k - 1].y) > 1)
      gaps.push_back({gapsOnly[k - 1], gapsOnly[k]});
  ASSERT_EQ(gaps.size(), labels.size());
  for (size_t k = 0; k < gaps.size(); ++k) {
    const dt::Draw a = gaps[k].first, b = gaps[k].second;
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), gapLength, 0.01) << k;
    for (const dt::Draw& e : {a, b}) EXPECT_NEAR(std::hypot(e.x - 1000, e.y - 1000), 750, 15) << k;
    const Number& t = labels[k];
    const double ang = t.angle * 3.14159265358979 / 180;
    const dt::Draw left = (a.x < b.x || (std::fabs(a.x - b.x) < 1e-3 && a.y > b.y)) ? a : b;
    const double wantX = left.x + free / 2 * std::cos(ang) - h / 2 * std::sin(ang);
    const double wantY = left.y - free / 2 * std::sin(ang) - h / 2 * std::cos(ang);
    EXPECT_NEAR(t.x, wantX, 3) << k;
    EXPECT_NEAR(t.y, wantY, 3) << k;
    // The text turns with the chord, to whole degrees.
    const double chord = -std::atan((b.y - a.y) / (b.x - a.x)) * 180 / 3.14159265358979;
    EXPECT_NEAR(t.angle, chord, 0.51 + 1) << k;
  }

  // Three passes: the texts once, the same gaps in the later passes too
  // (the first pass writes its texts inside its gaps).
  auto jumps = [&](const std::vector<dt::Draw>& d) {
    int n = 0;
    for (size_t k = 1; k < d.size(); ++k)
      if (d[k].pen == 3 && std::fabs(std::hypot(d[k].x - d[k - 1].x, d[k].y - d[k - 1].y) - gapLength) < 0.01) ++n;
    return n;
  };
  EXPECT_EQ(jumps(one), 0);
  vel::THKCRV(3);
  const auto thick = run(56.25);
  EXPECT_EQ(numbers.size(), labels.size());
  EXPECT_EQ(jumps(thick), 2 * static_cast<int>(gaps.size()));
  EXPECT_EQ(VELGLB.parallelOffset, 0);
  EXPECT_EQ(VELGLB.contourLabelMode, 1);
  vel::THKCRV(1);

  // A circle narrower than two label lengths has no label.
  const auto small = run(1.44);
  EXPECT_LT(240, 2 * VELGLB.contourLabelLength);
  EXPECT_TRUE(numbers.empty());
  EXPECT_EQ(jumps(small), 0);
  EXPECT_LE(dt::moveCount(small), 2) << dt::show(small);
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(GridContourDraws, LabelAnglesRoundToWholeDegrees) {
  // A long straight line through CONTU0 at a chosen direction: its label
  // takes the direction rounded to the nearest degree, halves away from 0.
  vel::LABELS("FLOA", "CON");
  for (const double deg : {45.6, -45.6, 45.4, 90.0, -90.0, 0.0}) {
    const double a = deg * 3.14159265358979 / 180;
    std::vector<real> x, y;
    const double c = std::fabs(deg) == 90 ? 0 : std::cos(a);  // exactly vertical
    for (int k = 0; k <= 100; ++k) {
      x.push_back(static_cast<real>(2 + 0.1 * k * c));
      y.push_back(static_cast<real>(8 + 0.1 * k * std::sin(a)));
    }
    numbers.clear();
    vel::CONCRV(x.data(), y.data(), 101, 1);
    ASSERT_FALSE(numbers.empty()) << deg;
    const int want = deg == -90 ? 90 : static_cast<int>(std::lround(deg));
    EXPECT_EQ(numbers[0].angle, want) << deg;
  }
  dt::takeDraws();
}

TEST_F(GridContourDraws, SettersAndChecks) {
  struct Case {
    std::function<void()> call;
    const char* warning;
  };
  const real angle = VELGLB.contourLabelAngle, margin = VELGLB.contourLabelMargin, ratio = VELGLB.contourLabelArcRatio,
             gap = VELGLB.contourLabelGap;
  const Case bad[] = {
      {[] { vel::CONANG(361); }, " <<<< Warning   2: Incorrect parameter in CONANG!"},
      {[] { vel::CONANG(-1); }, " <<<< Warning   2: Incorrect parameter in CONANG!"},
      {[] { vel::CONMOD(0, 1); }, " <<<< Warning   2: Incorrect parameter in CONMOD!"},
      {[] { vel::CONMOD(-1, 2); }, " <<<< Warning   2: Incorrect parameter in CONMOD!"},
      {[] { vel::CONGAP(-0.5); }, " <<<< Warning   2: Incorrect parameter in CONGAP!"},
  };
  for (const Case& c : bad) {
    c.call();
    EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{c.warning});
  }
  EXPECT_EQ(VELGLB.contourLabelAngle, angle);
  EXPECT_EQ(VELGLB.contourLabelMargin, margin);
  EXPECT_EQ(VELGLB.contourLabelArcRatio, ratio);
  EXPECT_EQ(VELGLB.contourLabelGap, gap);
  vel::CONANG(360);
  vel::CONMOD(0, static_cast<real>(1.0001));
  vel::CONGAP(0);
  vel::CONLAB("a label longer than twenty");
  EXPECT_TRUE(vt::takeWarnings().empty());
  EXPECT_EQ(VELGLB.contourLabelAngle, 360);
  EXPECT_EQ(VELGLB.contourLabelMargin, 0);
  EXPECT_EQ(std::string(VELGLB.contourLabelText, 20), "a label longer than ");
  vel::CONLAB("km");
  EXPECT_EQ(std::string(VELGLB.contourLabelText, 20), "km                  ");

  // CONTUR outside an axis system: warning 3, nothing counted.
  Grid g = grid(3, 3, 1, 3, 1, 3, [](double x, double) { return x; });
  VELGLB.level = 1;
  contur(g, 1.5);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in CONTUR!   (   1)"});
  EXPECT_EQ(VELGLB.contourLineCount, 0);
}

TEST_F(GridContourDraws, ConmatOnALogarithmicAxis) {
  // X logarithmic from 10^0 to 10^2, 500 plot units per decade; Y 0..10.
  VELGLB.scalingModes[0] = 1;
  VELGLB.axisStartX = 0;
  VELGLB.axisEndX = 2;
  VELGLB.axisStartY = 0;
  VELGLB.axisEndY = 10;
  dt::linearAxes(500, 100, 100, 1900);
  // Z(i, j) = i on 3 x 2 nodes: the columns stand at 1, 50.5 and 100, so the
  // line of 1.5 lies half way between the first two.
  real z[6] = {1, 2, 3, 1, 2, 3};
  vel::CONMAT(z, 3, 2, static_cast<real>(1.5));
  const auto d = dt::takeDraws();
  ASSERT_GE(d.size(), 2u) << dt::show(d);
  for (const auto& e : d) EXPECT_NEAR(std::pow(10.0, (e.x - 100) / 500), 25.75, 1e-3);
  EXPECT_EQ(VELGLB.contourLineCount, 1);
  EXPECT_TRUE(vt::takeWarnings().empty());
  vel::CONMAT(z, 1, 0, static_cast<real>(1.5));
  EXPECT_EQ(vt::takeWarnings(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CONMAT!   (   1)",
                                                          " <<<< Warning   2: Incorrect parameter in CONMAT!   (   0)"}));
  // A zero on the logarithmic axis: warning 27, no legend entry.
  real xg[3] = {0, 50.5, 100}, yg[2] = {0, 10};
  vel::CONTUR(xg, 3, yg, 2, z, static_cast<real>(1.5));
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning  27: Non positive values for log scaling in CONTUR!"});
  EXPECT_EQ(VELGLB.contourLineCount, 1);
  EXPECT_TRUE(dt::takeDraws().empty());
}

// The filled shapes of an SVG file in order: rectangles (with their width
// and height) and polygons (with their number of corners).
struct Shape {
  bool rect;
  int corners;
  double w, h;
  std::string fill;
};

std::vector<Shape> svgShapes(const std::string& text) {
  std::vector<Shape> out;
  static const std::regex rect(R"re(<rect x="[^"]*" y="[^"]*" width="([^"]*)" height="([^"]*)"\s*fill="#(\w+)")re");
  static const std::regex poly(R"re(<polygon fill="#(\w+)" fill-rule="evenodd" points="([^"]*)")re");
  for (size_t pos = 0;;) {
    const size_t r = text.find("<rect", pos), q = text.find("<polygon", pos);
    if (r == std::string::npos && q == std::string::npos) break;
    std::smatch m;
    if (r < q) {
      const std::string rest = text.substr(r, 400);
      if (std::regex_search(rest, m, rect)) out.push_back({true, 4, std::stod(m[1]), std::stod(m[2]), m[3]});
      pos = r + 1;
    } else {
      const size_t end = text.find("/>", q);
      const std::string rest = text.substr(q, end - q + 2);
      if (std::regex_search(rest, m, poly)) {
        const std::string pts = m[2];
        out.push_back({false, static_cast<int>(std::count(pts.begin(), pts.end(), ',')), 0, 0, m[1]});
      }
      pos = q + 1;
    }
  }
  return out;
}

// CONSHD on an SVG page whose axis system maps user 0..100 onto axes of
// 2300 x 400 plot units; returns the filled shapes below the axis system's
// own (the page background and the axes draw no filled shapes).
class FilledCells : public ::testing::Test {
 protected:
  void SetUp() override {
    vel::JQQLEV(0, 0, "TEST");
    vel::METAFL("SVG");
    vel::SETPAG("DA4L");
    vel::VELINI();
    vel::AXSPOS(300, 1500);
    vel::AXSLEN(2300, 400);
    vel::grafOfValues(0, 100, 0, 50, 0, 100, 0, 50);
    vt::takeLines();
  }
  std::vector<Shape> finish() {
    vel::VELFIN();
    return svgShapes(dir.read("velumo.svg"));
  }
  vt::ScratchDir dir;
};

std::vector<int> cornerCounts(const std::vector<Shape>& shapes) {
  std::vector<int> c;
  for (const Shape& s : shapes) c.push_back(s.rect ? 0 : s.corners);
  return c;
}

TEST_F(FilledCells, CellsByTheirBands) {
  real x[2] = {10, 11}, y[2] = {10, 11}, lev[2] = {static_cast<real>(0.5), 2};
  // One band: one box.
  real flat[4] = {1, 1, 1, 1};
  vel::SETCLR(7);
  const int pattern = VELGLB.currentPattern;
  const int clip[4] = {VELGLB.clipXMin, VELGLB.clipYMin, VELGLB.clipXMax, VELGLB.clipYMax};
  vel::CONSHD(x, 2, y, 2, flat, lev, 2);
  EXPECT_EQ(VELGLB.currentColour, 7);
  EXPECT_EQ(VELGLB.currentPattern, pattern);
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
  EXPECT_EQ(VELGLB.legendPatternOn, 1);
  const int after[4] = {VELGLB.clipXMin, VELGLB.clipYMin, VELGLB.clipXMax, VELGLB.clipYMax};
  EXPECT_TRUE(std::equal(clip, clip + 4, after));
  // The saddle 0, 1, 0, 1 (corners round the cell) with its mean on the
  // separating level: one 8-corner lower polygon, two 4-corner upper pieces;
  // with 1.2 in the fourth corner the mean lies above: the reverse.
  real saddle[4] = {0, 1, 1, 0};
  vel::CONSHD(x, 2, y, 2, saddle, lev, 2);
  real raised[4] = {0, 1, static_cast<real>(1.2), 0};
  vel::CONSHD(x, 2, y, 2, raised, lev, 2);
  // Three bands in a cell of 23 x 4 plot units: 4 x 1 sub-cells.
  real steep[4] = {0, 1, 1, 3};
  real two[2] = {static_cast<real>(0.5), static_cast<real>(1.5)};
  vel::CONSHD(x, 2, y, 2, steep, two, 2);
  EXPECT_TRUE(vt::takeWarnings().empty());
  const auto shapes = finish();
  ASSERT_EQ(cornerCounts(shapes), (std::vector<int>{0, 8, 4, 4, 4, 4, 8, 0, 0, 0, 0})) << shapes.size();
  EXPECT_EQ(shapes[1].fill, shapes[4].fill);  // the lower band
  EXPECT_EQ(shapes[2].fill, shapes[6].fill);  // the upper band
  EXPECT_NE(shapes[1].fill, shapes[2].fill);
  const double s = VELGLB.deviceScale;
  EXPECT_NEAR(shapes[0].w, 23 * s + 1, 0.02);
  for (int k = 7; k < 11; ++k) {
    EXPECT_NEAR(shapes[k].w, 5.75 * s + 1, 0.02) << k;
    EXPECT_NEAR(shapes[k].h, 4 * s + 1, 0.02) << k;
  }
}

TEST_F(FilledCells, OuterBandsColoursAndWarnings) {
  // Whole cells of one colour in a column are one box.
  real x[3] = {10, 11, 12}, y[4] = {10, 11, 12, 13}, lev[2] = {1, 2};
  real low[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  real mid[12], high[12];
  std::fill(mid, mid + 12, static_cast<real>(1.5));
  std::fill(high, high + 12, 5);
  vel::CONSHD(x, 3, y, 4, mid, lev, 2);
  // SHDMOD "NONE" "CELL": the outer bands stay empty, the top one has no
  // legend entry.
  vel::SHDMOD("NONE", "CELL");
  VELGLB.legendColours[1] = -5;
  vel::CONSHD(x, 3, y, 4, low, lev, 2);
  vel::CONSHD(x, 3, y, 4, high, lev, 2);
  EXPECT_EQ(VELGLB.legendColours[1], -5);
  vel::CONSHD(x, 3, y, 4, mid, lev, 2);
  vel::SHDMOD("BOTH", "CELL");
  EXPECT_TRUE(vt::takeWarnings().empty());
  // Fewer CONCLR colours than levels: a warning, and the rest from the
  // colour scaling; an entry of -1 leaves its band empty.
  int colours[1] = {-1};
  vel::CONCLR(colours, 1);
  vel::CONSHD(x, 3, y, 4, mid, lev, 2);
  EXPECT_EQ(vt::takeWarnings(),
            std::vector<std::string>{" <<<< Warning 101: More contour levels as defined colours in CONSHD!"});
  vel::CONSHD(x, 3, y, 4, low, lev, 2);  // band 0: the below-range colour
  vt::takeWarnings();
  std::vector<int> many(257, 3);
  vel::CONCLR(many.data(), 257);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CONCLR!"});
  EXPECT_EQ(VELGLB.contourColourCount, 1);
  vel::CONSHD(x, 3, y, 4, mid, lev, 0);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CONSHD!   (   0)"});
  const auto shapes = finish();
  // mid: two columns of three cells, one box each; NONE: low and high
  // nothing, mid two boxes; CONCLR -1: nothing; low: two boxes.
  ASSERT_EQ(shapes.size(), 6u);
  for (const Shape& s : shapes) EXPECT_TRUE(s.rect);
  const double s = VELGLB.deviceScale;
  EXPECT_NEAR(shapes[0].w, 23 * s + 1, 0.02);
  EXPECT_NEAR(shapes[0].h, 12 * s + 1, 0.02);
}

TEST(LevelBands, ColourRule) {
  // Levels given as 3, 1, 2: sorted 1, 2, 3 from the caller's places 2, 3, 1.
  real lev[3] = {3, 1, 2};
  vel::SortedLevels sorted;
  vel::sortLevels(lev, 3, sorted);
  VELGLB.belowRangeColour = 201;
  VELGLB.aboveRangeColour = 202;
  VELGLB.outerBandFillMode = 0;
  vel::SETZPA(1, 3);
  const int c1 = vel::NZPOSN(1), c3 = vel::NZPOSN(3), cm = vel::NZPOSN(static_cast<real>(1.5));
  for (int k = 0; k < 256; ++k) VELGLB.contourColours[k] = 10 + k;
  struct Case {
    int mode, count, band, want;
  };
  const Case cases[] = {
      // LOWE: band k takes the colour of the caller's level that starts it.
      {0, 0, 0, 201}, {0, 0, 1, c1},  {0, 0, 3, c3},  {0, 3, 1, 11}, {0, 3, 2, 12}, {0, 3, 3, 10},
      // A place beyond the count takes the z scaling.
      {0, 2, 3, c3}, {0, 1, 1, c1},
      // MIDD and UPPE.
      {1, 0, 1, cm}, {1, 0, 3, c3}, {2, 0, 0, c1}, {2, 0, 2, c3}, {2, 0, 3, 202}, {2, 3, 0, 11},
      // UPPE above the last level: place NLEV + 1 of the list when it holds one.
      {2, 3, 3, 202}, {2, 4, 3, 13},
  };
  for (const Case& c : cases) {
    VELGLB.bandColourMode = c.mode;
    VELGLB.contourColourCount = c.count;
    EXPECT_EQ(vel::QQCNT4(sorted, c.band), c.want) << c.mode << " " << c.count << " " << c.band;
  }
  VELGLB.bandColourMode = 0;
  VELGLB.contourColourCount = 0;
}

// Filled bands of a function on an 81 x 81 grid over [-2pi, 2pi]^2, 20
// levels, rendered from PDF and PNG.
struct BandPicture {
  vt::Image image;
  std::vector<real> levels;
  std::vector<std::vector<int>> colours;  // of the bands 1..20 (above level k)
  double ox, oy, sx, sy;                  // plot = o + s * user (plot units)
  double scale;                           // pixels per plot unit
  std::string check;                      // what the file checker said when it failed
};

constexpr double kTwoPi = 6.283185307179586;

BandPicture renderBands(const char* format, const char* mode, const std::function<double(double, double)>& f,
                        const std::vector<real>& levels) {
  BandPicture p;
  p.levels = levels;
  vel::JQQLEV(0, 0, "TEST");
  vt::ScratchDir dir;
  vel::METAFL(format);
  vel::SETPAG("DA4L");
  vel::VELINI();
  vel::AXSPOS(400, 1900);
  vel::AXSLEN(1600, 1600);
  vel::grafOfValues(-7, 7, -6, 2, -7, 7, -6, 2);
  vel::SHDMOD("UPPE", "CELL");  // band 0 unfilled, as POLY leaves it
  vel::SHDMOD(mode, "CONT");
  Grid g = grid(81, 81, -kTwoPi, kTwoPi, -kTwoPi, kTwoPi, f);
  std::vector<real> lev = levels;
  vel::CONSHD(g.x.data(), g.n, g.y.data(), g.m, g.z.data(), lev.data(), static_cast<int>(lev.size()));
  EXPECT_TRUE(vt::takeWarnings().empty());
  for (real l : levels) {
    const auto c = vel::deviceColourOf(vel::NZPOSN(l));
    p.colours.push_back({c.r, c.g, c.b});
  }
  real x0, y0, x1, y1;
  vel::QQPOS2(0, 0, x0, y0);
  vel::QQPOS2(1, 1, x1, y1);
  p.ox = x0 + VELGLB.originX;
  p.oy = y0 + VELGLB.originY;
  p.sx = x1 - x0;
  p.sy = y1 - y0;
  const int width = VELGLB.pageExtentX;
  vel::SHDMOD("CELL", "CONT");
  vel::SHDMOD("BOTH", "CELL");
  vel::VELFIN();
  const std::string path = dir.path() + "/velumo." + (std::string(format) == "PDF" ? "pdf" : "png");
  if (std::string(format) == "PDF") {
    const auto q = vt::runTool({"qpdf", "--check", path});
    if (q.status != 0) p.check = q.output;
    const auto r = vt::runTool({"pdftoppm", "-r", "72", "-aa", "no", "-aaVector", "no", path, dir.path() + "/page"});
    if (r.status != 0) p.check += r.output;
    p.image = vt::readPpm(dir.path() + "/page-1.ppm");
  } else {
    const auto q = vt::runTool({"pngcheck", "-v", path});
    if (q.status != 0) p.check = q.output;
    const auto r = vt::runTool({"sh", "-c", "pngtopnm '" + path + "' > '" + dir.path() + "/page.ppm'"});
    if (r.status != 0) p.check += r.output;
    p.image = vt::readPpm(dir.path() + "/page.ppm");
  }
  p.scale = static_cast<double>(p.image.width) / width;
  return p;
}

// Probes a lattice of points: where every point within `radius` pixels lies
// in one band of f, the pixel has that band's colour (the background below
// level: the background). Returns the number of pixels probed.
int probeBands(const BandPicture& a, const BandPicture& b, const std::function<double(double, double)>& f,
               double radius) {
  int probed = 0, failures = 0;
  auto band = [&](double ux, double uy) {
    const double z = f(ux, uy);
    int k = 0;
    while (k < static_cast<int>(a.levels.size()) && z > a.levels[k]) ++k;
    return k;
  };
  const double r = radius / (a.scale * std::fabs(a.sx));
  for (int i = 0; i < 120; ++i)
    for (int j = 0; j < 120; ++j) {
      const double ux = -6 + 12 * (i + 0.5) / 120, uy = -6 + 12 * (j + 0.5) / 120;
      const int k = band(ux, uy);
      bool same = true;
      for (double dx : {-r, 0.0, r})
        for (double dy : {-r, 0.0, r}) same = same && band(ux + dx, uy + dy) == k;
      if (!same) continue;
      ++probed;
      const std::vector<int> want = k == 0 ? a.image.pixel(2, 2) : a.colours[static_cast<size_t>(k - 1)];
      const double px = (a.ox + a.sx * ux) * a.scale, py = (a.oy + a.sy * uy) * a.scale;
      const auto pa = a.image.pixel(std::floor(px), std::floor(py)), pb = b.image.pixel(std::floor(px), std::floor(py));
      if ((pa != want || pb != want) && ++failures <= 5)
        ADD_FAILURE() << "at (" << ux << ", " << uy << ") band " << k << ": " << pa[0] << "," << pa[1] << ","
                      << pa[2] << " / " << pb[0] << "," << pb[1] << "," << pb[2] << " want " << want[0] << ","
                      << want[1] << "," << want[2];
    }
  return probed;
}

TEST(FilledBands, CellAndPolygonsPaintTheBandsOnPdfAndPng) {
  const auto sincos = [](double x, double y) { return std::sin(x) * std::cos(y); };
  std::vector<real> levels;
  for (int k = 0; k < 20; ++k) levels.push_back(static_cast<real>(-0.95 + 0.1 * k));
  const auto ramp = [](double x, double) { return x; };
  std::vector<real> steps;
  for (int k = 0; k < 20; ++k) steps.push_back(static_cast<real>(-5.7 + 0.6 * k));
  for (const char* format : {"PDF", "PNG"}) {
    const BandPicture cell = renderBands(format, "CELL", sincos, levels);
    const BandPicture poly = renderBands(format, "POLY", sincos, levels);
    ASSERT_TRUE(cell.check.empty() && poly.check.empty()) << cell.check << poly.check;
    ASSERT_GT(cell.image.width, 0) << format;
    // The bands are a few pixels wide: most probes lie near a line.
    EXPECT_GT(probeBands(cell, poly, sincos, 2), 800) << format;
    const BandPicture cellRamp = renderBands(format, "CELL", ramp, steps);
    const BandPicture polyRamp = renderBands(format, "POLY", ramp, steps);
    EXPECT_GT(probeBands(cellRamp, polyRamp, ramp, 2), 8000) << format;
  }
}

TEST(ContourLabels, GhostscriptShowsTheTextsInTheGaps) {
  vel::JQQLEV(0, 0, "TEST");
  vt::ScratchDir dir;
  vel::METAFL("PS");
  vel::SETPAG("DA4P");
  vel::VELINI();
  vel::AXSPOS(200, 2200);
  vel::AXSLEN(1800, 1800);
  vel::grafOfValues(-9, 9, -9, 3, -9, 9, -9, 3);
  vel::LABELS("FLOA", "CON");
  Grid bowl = grid(61, 61, -9, 9, -9, 9, [](double x, double y) { return x * x + y * y; });
  numbers.clear();
  contur(bowl, 56.25);  // a circle of 1500 plot units
  const auto labels = numbers;
  ASSERT_GE(labels.size(), 2u);
  const double ll = VELGLB.contourLabelLength, lg = VELGLB.contourLabelGapLength, h = VELGLB.characterHeight;
  const double d = VELGLB.deviceScale, f = VELGLB.scaleFactor;
  const int height = VELGLB.pageExtentY;
  vel::VELFIN();
  const auto r = vt::runTool({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=png16m", "-r144",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + dir.path() + "/page.png", dir.path() + "/velumo.ps"});
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(vt::runTool({"sh", "-c", "pngtopnm '" + dir.path() + "/page.png' > '" + dir.path() + "/page.ppm'"}).status, 0);
  const vt::Image img = vt::readPpm(dir.path() + "/page.ppm");
  // The darkest pixel within `w` pixels of the plot point (px, py).
  auto darkest = [&](double px, double py, int w) {
    const double c = 0.1417322835 * 2;
    const double ix = (150 + f * d * px) * c, iy = 2 * 842 - (200 + f * d * (height - py)) * c;
    int g = 255;
    for (int dx = -w; dx <= w; ++dx)
      for (int dy = -w; dy <= w; ++dy) g = std::min(g, img.grey(static_cast<int>(ix) + dx, static_cast<int>(iy) + dy));
    return g;
  };
  for (const Number& t : labels) {
    // The gap from A to B along the text direction w; the text starts Lg / 2
    // after A, half a character height across the line.
    const double a = t.angle * 3.14159265358979 / 180, wx = std::cos(a), wy = -std::sin(a);
    const double ax = t.x + h / 2 * std::sin(a) - lg / 2 * wx, ay = t.y + h / 2 * std::cos(a) - lg / 2 * wy;
    const double bx = ax + ll * wx, by = ay + ll * wy;
    EXPECT_LT(darkest(ax - 20 * wx, ay - 20 * wy, 2), 100) << "line before the gap";
    EXPECT_LT(darkest(bx + 20 * wx, by + 20 * wy, 2), 100) << "line after the gap";
    EXPECT_GT(darkest(ax + lg / 4 * wx, ay + lg / 4 * wy, 1), 200) << "free space at the start of the gap";
    EXPECT_GT(darkest(bx - lg / 4 * wx, by - lg / 4 * wy, 1), 200) << "free space at the end of the gap";
    int text = 255;
    for (double u = lg / 2; u < ll - lg / 2; u += 4)
      text = std::min(text, darkest(ax + u * wx, ay + u * wy, 3));
    EXPECT_LT(text, 100) << "the text in the gap";
  }
}

}  // namespace
