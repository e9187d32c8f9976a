// The scan-line filler, its sort, the hatch-line callback and the hatch
// passes of the area filler.
#include "draw/hatch.h"
#include "draw/transform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "control/level.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/frame.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"

using dt::Draw;
using vel::real;
using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

struct Span {
  double x1, x2, y;
};
std::vector<Span> spans;
void collect(const real* x, const real* y) {
  EXPECT_EQ(y[0], y[1]);
  spans.push_back({x[0], x[1], y[0]});
}

std::vector<Span> fillPolygon(const std::vector<real>& x, const std::vector<real>& y, real spacing) {
  spans.clear();
  vel::GKWFA(static_cast<int>(x.size()), x.data(), y.data(), spacing, collect);
  return spans;
}

// The linked list of GKSORT as the order of 1-based indices.
std::vector<int> order(const std::vector<real>& v) {
  const int n = static_cast<int>(v.size());
  std::vector<int> links(static_cast<size_t>(n) + 30, -7);
  vel::GKSORT(v.data(), n, links.data());
  std::vector<int> out;
  for (int i = links[static_cast<size_t>(n)]; i != 0 && out.size() <= v.size(); i = links[static_cast<size_t>(i) - 1])
    out.push_back(i);
  return out;
}

class Hatch : public dt::DrawTest {};

// The filler alone, after the first level check of the process (which sets
// the tolerance of equal crossings).
class ScanLines : public ::testing::Test {
 protected:
  void SetUp() override { vel::JQQLEV(0, 0, "TEST"); }
};

// A comb of `teeth` teeth of width w, gap g and depth d (y 0..d) on a base
// from y = d to y = d + 2.
void comb(int teeth, real w, real g, real d, std::vector<real>& x, std::vector<real>& y) {
  x = {0};
  y = {d + 2};
  for (int t = 0; t < teeth; ++t) {
    const real l = static_cast<real>(t) * (w + g);
    x.insert(x.end(), {l, l + w});
    y.insert(y.end(), {0, 0});
    if (t + 1 < teeth) {
      x.insert(x.end(), {l + w, l + w + g});
      y.insert(y.end(), {d, d});
    }
  }
  x.push_back(x.back());
  y.push_back(d + 2);
}

// Pairs of recorded draws (move, draw) as segments.
struct Seg {
  double x1, y1, x2, y2;
};
std::vector<Seg> segments(const std::vector<Draw>& d) {
  std::vector<Seg> s;
  for (size_t i = 0; i + 1 < d.size(); ++i) {
    if (d[i].pen == 3 && d[i + 1].pen == 2) s.push_back({d[i].x, d[i].y, d[i + 1].x, d[i + 1].y});
  }
  return s;
}

// The steps drawn since the last look, each from its left (then lower) end,
// sorted by where they start (by row first when `byRow`): two fills that
// draw the same lines in another order or direction compare equal. Steps not
// longer than `shortest` are left aside.
std::vector<Seg> sortedSteps(double shortest, bool byRow) {
  vel::QQSTRK();
  std::vector<Seg> lines;
  for (const auto& piece : dt::pieces(dt::takeDraws()))
    for (size_t i = 1; i < piece.size(); ++i)
      if (shortest < 0 || std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y) > shortest)
        lines.push_back({piece[i - 1].x, piece[i - 1].y, piece[i].x, piece[i].y});
  for (Seg& e : lines)
    if (e.x2 < e.x1 || (e.x2 == e.x1 && e.y2 < e.y1)) e = {e.x2, e.y2, e.x1, e.y1};
  auto key = [byRow](const Seg& e) {
    return byRow ? std::make_tuple(std::lround(e.y1), std::lround(e.x1))
                 : std::make_tuple(std::lround(e.x1), std::lround(e.y1));
  };
  std::sort(lines.begin(), lines.end(), [&](const Seg& a, const Seg& b) { return key(a) < key(b); });
  return lines;
}

// The same steps within the rounding of the build's reals.
bool sameSteps(const std::vector<Seg>& a, const std::vector<Seg>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].x1 - b[i].x1) + std::fabs(a[i].y1 - b[i].y1) + std::fabs(a[i].x2 - b[i].x2) +
            std::fabs(a[i].y2 - b[i].y2) > (sizeof(real) == 4 ? 0.2 : 0.01))
      return false;
  return true;
}

// Direction of a hatch line in degrees counter-clockwise on the page, 0..180.
int direction(const Seg& s) {
  double a = std::atan2(-(s.y2 - s.y1), s.x2 - s.x1) * 180 / 3.14159265358979;
  if (a < 0) a += 180;
  if (a >= 179.5) a -= 180;
  return static_cast<int>(std::lround(a));
}

}  // namespace

TEST_F(ScanLines, SortIntoALinkedList) {
  std::vector<int> links(32, -7);
  real one[] = {5};
  vel::GKSORT(one, 1, links.data());
  EXPECT_EQ(links[0], 0);
  EXPECT_EQ(links[1], 1);
  EXPECT_EQ(order({2, 1}), (std::vector<int>{2, 1}));
  EXPECT_EQ(order({1, 2}), (std::vector<int>{1, 2}));
  EXPECT_EQ(order({3, 3}), (std::vector<int>{1, 2}));
  EXPECT_EQ(order({4, 1, 3, 1, 0}), (std::vector<int>{5, 2, 4, 3, 1}));

  std::mt19937 rng(7);
  std::uniform_int_distribution<int> value(-50, 50);
  for (int n : {3, 17, 100, 1000, 65537}) {
    std::vector<real> v(static_cast<size_t>(n));
    for (auto& e : v) e = static_cast<real>(value(rng));
    const std::vector<int> o = order(v);
    ASSERT_EQ(o.size(), v.size()) << n;
    std::vector<int> seen(static_cast<size_t>(n) + 1, 0);
    for (size_t k = 0; k < o.size(); ++k) {
      ++seen[static_cast<size_t>(o[k])];
      if (k > 0) {
        EXPECT_LE(v[static_cast<size_t>(o[k - 1]) - 1], v[static_cast<size_t>(o[k]) - 1]);
      }
    }
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), n);
  }
}

TEST_F(ScanLines, ScanLinesOfTheSquareAlternate) {
  const auto s = fillPolygon({0, 10, 10, 0}, {0, 0, 10, 10}, 2);
  ASSERT_EQ(s.size(), 5u);  // y = 10 touches only the top edge
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_EQ(s[i].y, 2.0 * static_cast<double>(i));
    EXPECT_EQ(s[i].x1, i % 2 == 0 ? 0 : 10);
    EXPECT_EQ(s[i].x2, i % 2 == 0 ? 10 : 0);
  }
}

TEST_F(ScanLines, TouchingPointsAndDegeneratePolygonsGiveNoSpans) {
  // Touches itself at (10, 4): the equal crossings at 10 cancel.
  auto s = fillPolygon({0, 10, 20, 20, 10, 0}, {0, 4, 0, 8, 4, 8}, 4);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].y, 4);
  EXPECT_EQ(std::min(s[0].x1, s[0].x2), 0);
  EXPECT_EQ(std::max(s[0].x1, s[0].x2), 20);
  // A V whose tip lies on a scan line.
  s = fillPolygon({0, 5, 10}, {10, 4, 10}, 2);
  for (const auto& e : s) EXPECT_GT(std::fabs(e.x2 - e.x1), 0.1) << e.y;
  EXPECT_EQ(s.size(), 2u);  // y = 6 and 8; the tip at y = 4 cancels, y = 10 is the top
  // Two points, and points that are not numbers.
  EXPECT_TRUE(fillPolygon({0, 10}, {0, 10}, 1).empty());
  EXPECT_TRUE(fillPolygon({0, 10, NAN}, {0, 0, 10}, 1).empty());
  EXPECT_TRUE(fillPolygon({0, 10, 5}, {0, 0, INFINITY}, 1).empty());
}

TEST_F(ScanLines, CombIsFilledPassByPass) {
  // Six teeth between y = 0 and y = 10 standing on a base from y = 10 to 12:
  // 12 crossings on the lines through the teeth.
  std::vector<real> x, y;
  comb(6, 10, 10, 10, x, y);
  const auto s = fillPolygon(x, y, 2);
  // Lines y = 0, 2, 4, 6, 8 cross all six teeth; y = 10 and 12 are the base.
  std::vector<std::pair<double, double>> teeth;
  for (const auto& e : s) {
    if (e.y < 9) teeth.push_back({std::min(e.x1, e.x2), e.y});
  }
  ASSERT_EQ(teeth.size(), 30u);
  // Pass p hands out tooth p of every line (left to right), pass 5 teeth 5 and 6.
  for (int p = 0; p < 4; ++p) {
    for (int line = 0; line < 5; ++line) {
      EXPECT_EQ(teeth[static_cast<size_t>(5 * p + line)].first, 20.0 * p) << p << ' ' << line;
      EXPECT_EQ(teeth[static_cast<size_t>(5 * p + line)].second, 2.0 * line);
    }
  }
  for (int line = 0; line < 5; ++line) {
    EXPECT_EQ(teeth[static_cast<size_t>(20 + 2 * line)].first, 80);
    EXPECT_EQ(teeth[static_cast<size_t>(21 + 2 * line)].first, 100);
  }
}

TEST_F(Hatch, MoreThanAHundredCrossingsStopTheFill) {
  std::vector<real> x, y;
  comb(51, 2, 2, 10, x, y);  // 102 crossings on a line through the teeth
  vel::JQQLEV(1, 3, "AREAF");
  fillPolygon(x, y, 3);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning  26: Too many intersections in AREAF!   ( 101)"});
  EXPECT_TRUE(spans.empty());  // the first line already had too many
}

TEST_F(Hatch, PolygonsFarOffThePageAreFilledWhereTheyCanBeSeen) {
  // A strip 2e9 plot units high at spacing 0.2 would be ten billion scan
  // lines; those within reach of the page are drawn, and the fill returns.
  const auto start = std::chrono::steady_clock::now();
  const auto s = fillPolygon({0, 100, 100, 0}, {-1e9f, -1e9f, 1e9f, 1e9f}, static_cast<real>(0.2));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 10);
  double lo = 1e30, hi = -1e30;
  for (const auto& e : s) {
    lo = std::min(lo, e.y);
    hi = std::max(hi, e.y);
  }
  EXPECT_LE(lo, 0);
  EXPECT_GE(hi, 2099);
  EXPECT_LT(s.size(), 100000u);
  // Real values beyond any integer range too.
  EXPECT_LT(fillPolygon({0, 100, 100, 0}, {-1e30f, -1e30f, 1e30f, 1e30f}, 1).size(), 100000u);
  // Under a user transformation: the page seen through its inverse.
  vel::TRFROT(25, 1485, 1050);
  EXPECT_LT(fillPolygon({0, 100, 100, 0}, {-1e9f, -1e9f, 1e9f, 1e9f}, static_cast<real>(0.2)).size(), 200000u);
  vel::TRFRES();
  // A shift far down moves the page away: a big square around the origin is
  // not seen at all and returns at once (it scanned 16 million lines), one
  // reaching as far is filled across the page.
  vel::TRFSHF(0, -2000000000);
  const auto near = std::chrono::steady_clock::now();
  EXPECT_TRUE(fillPolygon({-2e7f, 2e7f, 2e7f, -2e7f}, {-2e7f, -2e7f, 2e7f, 2e7f}, 1).empty());
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - near).count(), 1);
  int seen = 0;
  for (const auto& e : fillPolygon({0, 100, 100, 0}, {-1e9f, -1e9f, 2.1e9f, 2.1e9f}, 1000))
    seen += e.y >= 2e9 && e.y <= 2e9 + 2099;
  EXPECT_GE(seen, 2);
  vel::TRFRES();
}

TEST_F(Hatch, TallAreasDrawWhatAnAreaCutBeyondThePageDraws) {
  // Hatch lines of an area a hundred times taller than the page are scanned
  // only where the page can show them; what reaches the page is what an area
  // cut just beyond it (scanned line by line) draws, with a page origin and
  // under a turning and shifting transformation too.
  vel::MYPAT(30, 1, 0, 0);  // lines 2 plot units apart at 30 degrees
  // The lines drawn, each from its left end, in order of position (the
  // direction in which a line is drawn alternates from the area's first line).
  // Corners touched within rounding are left aside.
  auto draw = [](real top, real bottom) {
    real x[] = {500, 900, 900, 500}, y[] = {top, top, bottom, bottom};
    vel::DAREAF(x, y, 4);
    return sortedSteps(0.5, false);
  };
  struct Case {
    int originX, originY;
    bool transformed;
  };
  for (const Case& c : {Case{0, 0, false}, Case{-300, 400, false}, Case{0, 0, true}, Case{-300, 400, true}}) {
    VELGLB.originX = c.originX;
    VELGLB.originY = c.originY;
    if (c.transformed) {
      vel::TRFROT(20, 1485, 1050);
      vel::TRFSHF(100, -50);
    }
    const auto cut = draw(-1500, 3600);
    const auto tall = draw(-2e5f, 2e5f);
    EXPECT_GT(cut.size(), 200u);
    EXPECT_TRUE(sameSteps(tall, cut)) << c.originX << " " << c.transformed << ": " << tall.size() << " " << cut.size();
    // Wholly beyond the page: nothing.
    EXPECT_TRUE(draw(-1e6f, -20000).empty());
    vel::TRFRES();
  }
  VELGLB.originX = VELGLB.originY = 0;
}

TEST_F(Hatch, TallSolidFillsDrawWhatAShapeCutBeyondThePageDraws) {
  // Solid spans (as sectors and filled symbols hand them on) are drawn
  // without the page origin: a slanted band far taller than the page draws
  // on it what the same band cut just beyond it draws, scanned line by line.
  auto draw = [](real top, real bottom) {
    // x = 500 + y / 10 .. 900 + y / 10 between the two heights.
    real x[] = {500 + top / 10, 900 + top / 10, 900 + bottom / 10, 500 + bottom / 10}, y[] = {top, top, bottom, bottom};
    vel::GKWFA(4, x, y, 2, vel::XLINE);
    return sortedSteps(-1, true);
  };
  struct Case {
    int originX, originY;
    bool transformed;
  };
  for (const Case& c : {Case{0, 0, false}, Case{-300, 400, false}, Case{-300, 400, true}}) {
    VELGLB.originX = c.originX;
    VELGLB.originY = c.originY;
    if (c.transformed) {
      vel::TRFROT(20, 1485, 1050);
      vel::TRFSHF(100, -50);
    }
    const auto cut = draw(-1500, 3600);
    const auto tall = draw(-2e5f, 2e5f);  // 200000 scan lines
    EXPECT_GT(cut.size(), 1000u);
    EXPECT_TRUE(sameSteps(tall, cut)) << c.originX << " " << c.transformed << ": " << tall.size() << " " << cut.size();
    vel::TRFRES();
  }
  VELGLB.originX = VELGLB.originY = 0;
}

TEST_F(Hatch, NoNumberInTheUserTransformationDrawsNoSpansAndNoFrames) {
  // A transformation that maps every point to no number leaves nothing that
  // can be seen: tall fills and thick frames draw nothing and return.
  // The transformation routines refuse such a map: it is set directly.
  vel::TRFSHF(10, 20);
  VELGLB.userTransform[4] = std::numeric_limits<real>::quiet_NaN();
  real x[] = {500, 900, 900, 500}, y[] = {-2e5f, -2e5f, 2e5f, 2e5f};
  vel::GKWFA(4, x, y, 2, vel::XLINE);
  vel::MYPAT(30, 1, 0, 0);
  vel::DAREAF(x, y, 4);
  vel::DFRAME(100, 200, 300, 200, 500, 0);  // 500 rectangles
  vel::QQSTRK();
  EXPECT_TRUE(dt::takeDraws().empty());
  vel::TRFRES();
  // The same frame without it: all its rectangles.
  vel::DFRAME(100, 200, 300, 200, 500, 0);
  vel::QQSTRK();
  EXPECT_FALSE(dt::takeDraws().empty());
}

TEST_F(Hatch, GroupsAndGapsOfLines) {
  vel::SHDPAT(15);  // pairs of lines at 45 degrees, two left out after each pair
  vel::MYPAT(0, 2, 1, 0);  // the same horizontally
  real x[] = {0, 100, 100, 0}, y[] = {0, 0, 200, 200};
  vel::DAREAF(x, y, 4);
  vel::QQSTRK();
  std::vector<double> ys;
  for (const auto& s : segments(dt::takeDraws())) ys.push_back(s.y1);
  // Scan lines 20 apart: 0, 20 drawn, 40, 60 left out, 80, 100 drawn ...
  EXPECT_EQ(ys, (std::vector<double>{0, 20, 80, 100, 160, 180}));
}

TEST_F(Hatch, CrossedPatternsAndTheirAngles) {
  // The directions of the hatch lines, pass by pass, and the line count of
  // each pass.
  auto hatch = [](int angle, int cross) {
    vel::MYPAT(angle, 1, 9, cross);
    real x[] = {1000, 1400, 1400, 1000}, y[] = {800, 800, 1200, 1200};
    vel::DAREAF(x, y, 4);
    vel::QQSTRK();
    std::vector<std::pair<int, int>> passes;
    for (const auto& e : segments(dt::takeDraws())) {
      if (passes.empty() || passes.back().first != direction(e)) passes.push_back({direction(e), 0});
      ++passes.back().second;
    }
    return passes;
  };
  struct Case {
    int angle;
    std::vector<int> directions;
  };
  const Case cases[] = {{45, {45, 135}}, {0, {0, 90}}, {100, {100, 80}}, {90, {90}}};
  for (const auto& c : cases) {
    const auto passes = hatch(c.angle, 1);
    std::vector<int> seen;
    for (const auto& p : passes) seen.push_back(p.first);
    EXPECT_EQ(seen, c.directions) << c.angle;
    // Each pass draws as many lines as the same pattern uncrossed at its angle
    // (at 90 degrees the second pass repeats the first).
    int total = 0;
    for (const auto& p : passes) total += p.second;
    int expected = 0;
    for (int a : c.angle == 90 ? std::vector<int>{90, 90} : c.directions) expected += hatch(a, 0).at(0).second;
    EXPECT_EQ(total, expected) << c.angle;
  }
}

TEST_F(Hatch, StyledPatternsRestoreTheLineStyle) {
  vel::LINTYP(2);
  vel::SHDPAT(17);  // dotted lines
  real x[] = {0, 100, 100, 0}, y[] = {0, 0, 100, 100};
  vel::DAREAF(x, y, 4);
  EXPECT_EQ(VELGLB.lineStyle, 2);
  EXPECT_EQ(VELGLB.dashCount, 2);
  const auto d = dt::takeDraws();
  EXPECT_GT(dt::moveCount(d), 12);  // dots, not 4 plain lines

  // An own pattern stays, restarted: taking the table style of its number
  // back lost the user's dashes for every line after the fill.
  int dashes[] = {5, 5, 20, 5};
  vel::MYLINE(dashes, 4);  // leaves the style number 2
  VELGLB.dashIndex = 3;
  real x2[] = {0, 100, 100, 0}, y2[] = {0, 0, 100, 100};
  vel::DAREAF(x2, y2, 4);
  EXPECT_EQ(VELGLB.lineStyle, 2);
  EXPECT_EQ(VELGLB.dashCount, 4);
  EXPECT_EQ(VELGLB.dashLengths[0], 5);
  EXPECT_EQ(VELGLB.dashLengths[2], 20);
  EXPECT_EQ(VELGLB.dashIndex, 1);
  EXPECT_EQ(VELGLB.dashRemaining, 5);
}

TEST_F(Hatch, OutlineFontSpansAreTurnedBack) {
  VELGLB.fillLineSin = 1;
  VELGLB.fillLineCos = 0;
  VELGLB.originX = 50;
  const real x[] = {-10, -30}, y[] = {5, 5};
  vel::FFLLIN(x, y);
  vel::QQSTRK();
  // Turned back by 90 degrees, no origin, no dashes: a vertical span.
  EXPECT_DRAWS(dt::takeDraws(), {{5, 10, 3}, {5, 30, 2}});
}

TEST_F(ScanLines, AFillThinnerThanTheLinesShowsAsOneLineOfItsLength) {
  auto rows = [](const std::vector<real>& x, const std::vector<real>& y, real spacing) {
    spans.clear();
    vel::fillInRows(static_cast<int>(x.size()), x.data(), y.data(), spacing, collect);
    return spans;
  };
  // A lens between two scan lines, and one a line crosses near its tip:
  // either way one span from its left to its right end, through the
  // middle of its height.
  for (real base : {real(2.2), real(1.9)}) {
    SCOPED_TRACE(base);
    const auto s = rows({10, 13, 20, 27, 30, 20}, {base, base + real(0.3), base + real(0.35), base + real(0.3), base, base}, 2);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].y, base + 0.175, 1e-5);
    EXPECT_EQ(std::min(s[0].x1, s[0].x2), 10);
    EXPECT_EQ(std::max(s[0].x1, s[0].x2), 30);
  }
  // As high as the distance of the lines or higher: the scan lines as GKWFA
  // draws them; flat: none.
  const std::vector<real> x{0, 10, 10, 0}, y{0, 0, 10, 10};
  const auto square = rows(x, y, 2);
  const auto scanned = fillPolygon(x, y, 2);
  ASSERT_EQ(square.size(), scanned.size());
  for (size_t i = 0; i < square.size(); ++i) EXPECT_EQ(square[i].y, scanned[i].y);
  // Small both ways (a cell of a fine grid, whose neighbours' lines cover
  // it): as GKWFA draws it, which the line between 2.2 and 2.5 misses.
  EXPECT_TRUE(rows({10, 11, 11, 10}, {2.2f, 2.2f, 2.5f, 2.5f}, 2).empty());
  EXPECT_TRUE(rows({0, 10, 10, 0}, {3, 3, 3, 3}, 2).empty());
  EXPECT_TRUE(rows({0, 10, NAN}, {3, 3, 3.5}, 2).empty());
}
