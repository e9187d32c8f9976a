// Shield regions and the shield filter: what the list stores, and which
// moves and draws reach the dispatcher for segments across its entries.
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/level.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "draw/shield_filter.h"
#include "draw/shield_regions.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"

using dt::Draw;
using vel::real;
using vel::VELGLB;

namespace {

class Shields : public dt::DrawTest {};

std::vector<int> words() { return {VELGLB.shieldWords, VELGLB.shieldWords + VELGLB.shieldWordCount}; }

real r(double v) { return static_cast<real>(v); }

std::vector<Draw> filter(double x1, double y1, double x2, double y2) {
  dt::takeDraws();
  vel::QQBL01(r(x1), r(y1), r(x2), r(y2));
  return dt::takeDraws();
}

bool warned(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(Shields, SegmentsAcrossEntries) {
  struct Case {
    const char* what;
    std::vector<double> segment;
    std::vector<Draw> expected;
  };
  vel::SHLREC(20, 0, 21, 101);         // 20..40 x 0..100
  vel::SHLCIR(500, 500, 100);
  vel::SHLELL(1000, 500, 200, 50, 30);
  vel::SHLRCT(1500, 300, 100, 50, 90);  // stands upwards from its corner: 1500..1549 x 201..300
  vel::SHLPIE(2000, 1000, 100, 300, 60);
  const double c30 = 200 * std::cos(M_PI / 6), s30 = 200 * std::sin(M_PI / 6);
  const std::vector<Case> cases = {
      {"across a rectangle", {0, 50, 100, 50}, {{20, 50, 2}, {40, 50, 3}, {100, 50, 2}}},
      {"the same reversed", {100, 50, 0, 50}, {{40, 50, 2}, {20, 50, 3}, {0, 50, 2}}},
      {"ending on the edge", {0, 50, 20, 50}, {{20, 50, 2}}},
      {"inside a rectangle", {25, 10, 35, 90}, {{35, 90, 3}}},
      {"inside a circle", {450, 500, 550, 520}, {{550, 520, 3}}},
      {"inside the turned ellipse", {1000 - 150 * std::cos(M_PI / 6), 500 + 75, 1000 + 150 * std::cos(M_PI / 6), 500 - 75},
       {{1000 + 150 * std::cos(M_PI / 6), 500 - 75, 3}}},
      {"across a circle", {300, 500, 700, 500}, {{400, 500, 2}, {600, 500, 3}, {700, 500, 2}}},
      {"across the turned rectangle", {1400, 290, 1700, 290}, {{1500, 290, 2}, {1549, 290, 3}, {1700, 290, 2}}},
      {"pie, direction 0", {2000, 1000, 2200, 1000}, {{2100, 1000, 3}, {2200, 1000, 2}}},
      {"pie, direction 30", {2000, 1000, 2000 + c30, 1000 - s30}, {{2000 + c30 / 2, 1000 - s30 / 2, 3}, {2000 + c30, 1000 - s30, 2}}},
      {"pie, direction 90", {2000, 1000, 2000, 800}, {{2000, 800, 2}}},
      {"a point inside", {30, 50, 30.0005, 50}, {{30.0005, 50, 3}}},
      {"a point outside", {10, 50, 10.0005, 50}, {{10.0005, 50, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DRAWS(filter(c.segment[0], c.segment[1], c.segment[2], c.segment[3]), c.expected);
  }

  // An entry switched off neither cuts nor hides.
  vel::SHLVIS(1, "OFF");
  EXPECT_DRAWS(filter(0, 50, 100, 50), {{100, 50, 2}});
  vel::SHLVIS(1, "ON");
  EXPECT_DRAWS(filter(0, 50, 100, 50), {{20, 50, 2}, {40, 50, 3}, {100, 50, 2}});
}

TEST_F(Shields, StrokesPassTheFilterUntilTheListIsEmpty) {
  vel::SHLREC(100, 0, 100, 2000);
  vel::QQMOVE(0, 500);
  vel::QQDRAW(300, 500);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 500, 3}, {100, 500, 2}, {199, 500, 3}, {300, 500, 2}});
  // A stroke pending when the list changes is filtered against the old list.
  vel::QQMOVE(0, 600);
  vel::QQDRAW(300, 600);
  vel::SHLDEL(0);
  EXPECT_DRAWS(dt::takeDraws(), {{0, 600, 3}, {100, 600, 2}, {199, 600, 3}, {300, 600, 2}});
  vel::QQMOVE(0, 700);
  vel::QQDRAW(300, 700);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 700, 3}, {300, 700, 2}});
}

TEST_F(Shields, HiddenLineDrawsGoThroughTheFilter) {
  vel::QQBLDR(10, 10, 3);
  vel::QQBLDR(50, 10, 2);
  EXPECT_DRAWS(dt::takeDraws(), {{10, 10, 3}, {50, 10, 2}});
  vel::SHLREC(20, 0, 10, 100);
  vel::QQBLDR(0, 50, 3);
  vel::QQBLDR(100, 50, 2);
  EXPECT_DRAWS(dt::takeDraws(), {{0, 50, 3}, {20, 50, 2}, {29, 50, 3}, {100, 50, 2}});
}

// A polygon of many corners: only the crossings of its edges are cut, so a
// long line is not flooded with cut points.
TEST_F(Shields, ManyCornerPolygonIsCutWhereItIs) {
  constexpr int n = 400;
  std::vector<int> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * M_PI * i / n;
    x[i] = static_cast<int>(std::lround(1500 + 300 * std::cos(a)));
    y[i] = static_cast<int>(std::lround(1000 + 300 * std::sin(a)));
  }
  vel::SHLPOL(x.data(), y.data(), n);
  ASSERT_EQ(VELGLB.shieldCount, 1);
  vt::takeLines();
  const auto d = filter(0, 1000.5, 2969, 1000.5);
  EXPECT_FALSE(warned(vt::takeLines(), "Warning  26"));
  ASSERT_EQ(d.size(), 3u) << dt::show(d);
  EXPECT_NEAR(d[0].x, 1200, 0.6);
  EXPECT_EQ(d[0].pen, 2);
  EXPECT_NEAR(d[1].x, 1800, 0.6);
  EXPECT_EQ(d[1].pen, 3);
  EXPECT_EQ(d[2].pen, 2);
}

TEST_F(Shields, PolygonInsideTestAvoidsCorners) {
  // A point at a corner's height is tested 0.1 lower: the tip of this
  // triangle at y = 100 lies outside, a point just below it inside.
  const int x[3] = {100, 200, 300}, y[3] = {200, 100, 200};
  vel::SHLPOL(const_cast<int*>(x), const_cast<int*>(y), 3);
  EXPECT_EQ(vel::QQBL06(200, 100), 3);   // tested at 100.1: inside
  EXPECT_EQ(vel::QQBL06(200, 99.5), 2);
  EXPECT_EQ(vel::QQBL06(150, 150), 3);
  EXPECT_EQ(vel::QQBL06(120, 150), 2);
}

TEST_F(Shields, IdentifiersAndDeletion) {
  for (int i = 0; i < 3; ++i) vel::SHLREC(10 * i, 0, 5, 5);
  EXPECT_EQ(words()[1], 1);
  EXPECT_EQ(words()[13], 3);
  vel::SHLDEL(2);
  vel::SHLREC(100, 0, 5, 5);
  int n = 0;
  vel::SHLIND(n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(words(), (std::vector<int>{100, 1, 0, 0, 4, 4, 100, 3, 20, 0, 24, 4, 100, 4, 100, 0, 104, 4}));
  vel::SHLDEL(7);  // unknown: nothing
  EXPECT_EQ(VELGLB.shieldCount, 3);
  for (int id : {1, 3, 4}) vel::SHLDEL(id);
  EXPECT_EQ(VELGLB.shieldCount, 0);
  vel::SHLREC(0, 0, 5, 5);
  EXPECT_EQ(words()[1], 1);

  // SHLRES counts the application's entries added since the list was empty,
  // deleted ones included.
  vel::SHLREC(10, 0, 5, 5);
  vel::SHLREC(20, 0, 5, 5);
  vel::SHLRES(1);
  EXPECT_EQ(VELGLB.shieldCount, 2);
  vel::SHLREC(30, 0, 5, 5);
  vel::SHLDEL(1);
  vel::SHLRES(1);  // the deleted entry still counts as one of the last: nothing is removed
  EXPECT_EQ(VELGLB.shieldCount, 2);
  vel::SHLRES(2);
  EXPECT_EQ(VELGLB.shieldCount, 1);
  EXPECT_EQ(VELGLB.shieldWords[1], 2);
  vel::SHLRES(100);
  EXPECT_EQ(VELGLB.shieldCount, 0);
}

TEST_F(Shields, StoredValues) {
  struct Case {
    const char* what;
    void (*add)();
    std::vector<int> stored;
  };
  const std::vector<Case> cases = {
      {"rectangle", [] { vel::SHLREC(10, 20, 30, 40); }, {100, 1, 10, 20, 39, 59}},
      {"tiny angle: a rectangle", [] { vel::SHLRCT(10, 20, 30, 40, r(0.0005)); }, {100, 1, 10, 20, 39, 59}},
      {"turned rectangle", [] { vel::SHLRCT(10, 20, 30, 40, 90); }, {200, 1, 10, 20, 39, 59, 1571}},
      {"circle", [] { vel::SHLCIR(10, 20, 30); }, {300, 1, 10, 20, 30}},
      {"ellipse", [] { vel::SHLELL(10, 20, 30, 40, -90); }, {400, 1, 10, 20, 30, 40, 4712}},
      {"pie through 0", [] { vel::SHLPIE(10, 20, 30, 300, 60); }, {500, 1, 10, 20, 30, 5236, 7330}},
      {"full pie: a circle", [] { vel::SHLPIE(10, 20, 30, 0, 360); }, {300, 1, 10, 20, 30}},
      {"polygon without repeated points",
       [] {
         int x[5] = {0, 0, 100, 100, 0}, y[5] = {0, 0, 0, 100, 0};
         vel::SHLPOL(x, y, 5);
       },
       {600, 1, 3, 0, 0, 100, 0, 100, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VELGLB.shieldCount = 0;
    VELGLB.shieldWordCount = 0;
    c.add();
    EXPECT_EQ(words(), c.stored);
  }
}

TEST_F(Shields, OriginAndPageOrigin) {
  VELGLB.originX = 5;
  VELGLB.originY = 7;
  VELGLB.pageOriginMode = 1;  // y from the bottom: round regions mirror y, rectangles do not
  vel::SHLREC(10, 20, 1, 1);
  vel::SHLCIR(10, 20, 3);
  int x[3] = {0, 10, 0}, y[3] = {0, 0, 10};
  vel::SHLPOL(x, y, 3);
  EXPECT_EQ(words(), (std::vector<int>{100, 1, 15, 27, 15, 27, 300, 2, 15, 2086, 3, 600, 3, 3, 5, 2106, 15, 2106,
                                       5, 2096}));
}

TEST_F(Shields, RefusedArguments) {
  struct Case {
    const char* what;
    void (*call)();
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"width 0", [] { vel::SHLREC(0, 0, 0, 5); }, "Warning   2: Incorrect parameter in SHLREC!   (   0)"},
      {"height -3", [] { vel::SHLRCT(0, 0, 5, -3, 10); }, "Warning   2: Incorrect parameter in SHLRCT!   (  -3)"},
      {"angle NaN", [] { vel::SHLRCT(0, 0, 5, 5, std::numeric_limits<real>::quiet_NaN()); }, "in SHLRCT!   (NaN)"},
      {"radius 0", [] { vel::SHLCIR(0, 0, 0); }, "Warning   2: Incorrect parameter in SHLCIR!   (   0)"},
      {"radius 100001", [] { vel::SHLPIE(0, 0, 100001, 0, 90); }, "in SHLPIE!   (****)"},
      {"pie end infinite", [] { vel::SHLPIE(0, 0, 10, 0, std::numeric_limits<real>::infinity()); },
       "in SHLPIE!   (Infinity)"},
      {"semi-axis 0", [] { vel::SHLELL(0, 0, 5, 0, 0); }, "in SHLELL!   (   0)"},
      {"two corners", [] { int x[2] = {0, 1}, y[2] = {0, 1}; vel::SHLPOL(x, y, 2); }, "in SHLPOL!   (   2)"},
      {"two distinct corners",
       [] { int x[3] = {0, 100, 0}, y[3] = {0, 0, 0}; vel::SHLPOL(x, y, 3); },
       "Warning  30: Incorrect number of points in SHLPOL!   (   2)"},
      {"beyond 32 bits", [] { vel::SHLREC(INT_MAX - 5, 0, 10, 10); }, "in SHLREC!   (2147483651)"},
      {"negative identifier", [] { vel::SHLDEL(-1); }, "in SHLDEL!   (  -1)"},
      {"no entries to remove", [] { vel::SHLRES(0); }, "in SHLRES!   (   0)"},
      {"unknown mode", [] { vel::SHLVIS(0, "HALF"); }, "in SHLVIS!   (HALF)"},
  };
  vel::SHLREC(2000, 2000, 5, 5);
  const std::vector<int> before = words();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vt::takeLines();
    c.call();
    const auto lines = vt::takeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.warning), std::string::npos) << lines[0];
    EXPECT_EQ(words(), before);
  }
}

TEST_F(Shields, FullList) {
  for (int i = 0; i < 164; ++i) vel::SHLREC(i, 0, 1, 1);
  vel::SHLCIR(100, 100, 5);
  vel::SHLCIR(200, 100, 5);
  ASSERT_EQ(VELGLB.shieldWordCount, 994);
  vel::SHLREC(0, 0, 1, 1);
  EXPECT_EQ(VELGLB.shieldWordCount, 1000);
  const std::vector<int> full = words();
  vt::takeLines();
  vel::SHLCIR(0, 0, 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning  47: Blanking buffer overflow in SHLCIR!"});
  EXPECT_EQ(words(), full);
  EXPECT_EQ(VELGLB.shieldCount, 167);
}

TEST_F(Shields, LevelZero) {
  vel::SHLREC(0, 0, 5, 5);
  vel::SHLREC(10, 0, 5, 5);
  VELGLB.level = 0;
  vt::takeLines();
  vel::SHLREC(20, 0, 5, 5);
  EXPECT_EQ(VELGLB.shieldCount, 2);
  vel::SHLDEL(1);
  EXPECT_EQ(VELGLB.shieldCount, 1);
  int n = 0;
  vel::SHLIND(n);
  EXPECT_EQ(n, 1);
  const auto lines = vt::takeLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], " <<<< Warning   3: Incorrect level in SHLREC!   (   0)");
  EXPECT_EQ(lines[1], " <<<< Warning   3: Incorrect level in SHLDEL!   (   0)");
  EXPECT_EQ(lines[2], " <<<< Warning   3: Incorrect level in SHLIND!   (   0)");
}

// Frames of the regions, with the frame routines recorded.
struct FrameCall {
  std::string routine;
  std::vector<double> args;
  int entriesThen;
  int transformThen;
};
std::vector<FrameCall> frameCalls;
bool recordingFrames = false;

}  // namespace

// The unit tests are linked with --wrap for DFRAME and ELPSLN: while a frame
// test runs, the calls are recorded instead of drawn.
#if VEL_DOUBLE
#define VEL_DFRAME_SYMBOL "_ZN3vel6DFRAMEEiiiiid"
#define VEL_ELPSLN_SYMBOL "_ZN3vel6ELPSLNEiiiidddii"
#else
#define VEL_DFRAME_SYMBOL "_ZN3vel6DFRAMEEiiiiif"
#define VEL_ELPSLN_SYMBOL "_ZN3vel6ELPSLNEiiiifffii"
#endif
void realDFRAME(int, int, int, int, int, real) __asm__("__real_" VEL_DFRAME_SYMBOL);
void realELPSLN(int, int, int, int, real, real, real, int, int) __asm__("__real_" VEL_ELPSLN_SYMBOL);
void wrappedDFRAME(int, int, int, int, int, real) __asm__("__wrap_" VEL_DFRAME_SYMBOL);
void wrappedELPSLN(int, int, int, int, real, real, real, int, int) __asm__("__wrap_" VEL_ELPSLN_SYMBOL);

void wrappedDFRAME(int nx, int ny, int nw, int nh, int nthick, real angle) {
  if (!recordingFrames) return realDFRAME(nx, ny, nw, nh, nthick, angle);
  frameCalls.push_back({"DFRAME", {double(nx), double(ny), double(nw), double(nh), double(nthick), angle},
                        VELGLB.shieldCount, VELGLB.userTransformOn});
}

// Records the call and leaves the pen where an arc from alpha to beta ends.
void wrappedELPSLN(int nx, int ny, int na, int nb, real alpha, real beta, real theta, int solid, int sector) {
  if (!recordingFrames) return realELPSLN(nx, ny, na, nb, alpha, beta, theta, solid, sector);
  frameCalls.push_back({"ELPSLN",
                        {double(nx), double(ny), double(na), double(nb), alpha, beta, theta, double(solid), double(sector)},
                        VELGLB.shieldCount, VELGLB.userTransformOn});
  const double b = beta * M_PI / 180;
  vel::QQMOVE(r(nx + na * std::cos(b)), r(ny - nb * std::sin(b)));
}

namespace {

class ShieldFrames : public Shields {
 protected:
  void SetUp() override {
    Shields::SetUp();
    frameCalls.clear();
    recordingFrames = true;
    VELGLB.userTransformOn = 1;  // the identity: frames keep it
    VELGLB.userTransform[0] = VELGLB.userTransform[4] = 1;
  }
  void TearDown() override {
    recordingFrames = false;
    Shields::TearDown();
  }
};

TEST_F(ShieldFrames, RectanglesAndRoundRegions) {
  VELGLB.frameThickness = 2;
  vel::SHLREC(10, 20, 30, 40);
  vel::SHLRCT(10, 20, 30, 40, 45);
  ASSERT_EQ(frameCalls.size(), 2u);
  EXPECT_EQ(frameCalls[0].args, (std::vector<double>{10, 20, 30, 40, 2, 0}));
  EXPECT_EQ(frameCalls[1].args, (std::vector<double>{10, 20, 30, 40, 2, 45}));
  // Drawn before the region exists, and through the user transformation
  // as the region is: a frame drawn flat framed a place the shield had left.
  EXPECT_EQ(frameCalls[0].entriesThen, 0);
  EXPECT_EQ(frameCalls[1].entriesThen, 1);
  EXPECT_EQ(frameCalls[0].transformThen, 1);
  EXPECT_EQ(VELGLB.userTransformOn, 1);

  frameCalls.clear();
  VELGLB.frameThickness = -3;
  VELGLB.pageOriginMode = 1;
  vel::SHLCIR(500, 99, 2);  // rings of radius 2, 1 and 0: the last one is refused by the ellipse routine
  ASSERT_EQ(frameCalls.size(), 3u);
  EXPECT_EQ(frameCalls[0].args, (std::vector<double>{500, 2000, 2, 2, 0, 360, 0, 0, 0}));
  EXPECT_EQ(frameCalls[2].args[2], 0);
  VELGLB.pageOriginMode = 0;

  frameCalls.clear();
  VELGLB.frameThickness = 2;
  vel::SHLELL(500, 500, 50, 20, 30);
  ASSERT_EQ(frameCalls.size(), 2u);
  EXPECT_EQ(frameCalls[1].args, (std::vector<double>{500, 500, 51, 21, 0, 360, 30, 0, 0}));

  // No frame setting makes a region routine run away: rings that lie wholly
  // off the page are not drawn.
  frameCalls.clear();
  VELGLB.frameThickness = INT_MAX;
  vel::SHLCIR(500, 500, 10);
  EXPECT_EQ(frameCalls.size(), 2933u);  // radii 10 .. 2942, the farthest page corner lies 2941.6 away
  VELGLB.frameThickness = INT_MIN;
  frameCalls.clear();
  vel::SHLELL(500, 500, 10, 20, 0);
  EXPECT_EQ(frameCalls.size(), 11u);  // semi-axes a from 10 down to 0, the last one refused
  // Nor rings that stay nearer to their centre than the page: a circle far
  // below it draws none of its 65536 rings (it drew them all, in seconds),
  // one 100 units below it the rings from radius 100 on (less a line width).
  VELGLB.frameThickness = INT_MAX;
  frameCalls.clear();
  vel::SHLCIR(500, -1000000000, 10);
  EXPECT_TRUE(frameCalls.empty());
  frameCalls.clear();
  vel::SHLCIR(500, -100, 10);
  ASSERT_FALSE(frameCalls.empty());
  EXPECT_GE(frameCalls.front().args[2], 98 - std::abs(VELGLB.lineWidth));
  EXPECT_LE(frameCalls.front().args[2], 99);
  EXPECT_EQ(frameCalls.back().args[2], 3307);  // the farthest page corner lies 3306.2 away
  // On a page as high as an int every ring reaches it: 65536 rings at most.
  VELGLB.pageExtentY = INT_MAX;
  VELGLB.frameThickness = INT_MAX - 1;
  frameCalls.clear();
  vel::SHLCIR(500, 500, 10);
  EXPECT_EQ(frameCalls.size(), 65536u);
  VELGLB.pageExtentY = 2099;
  VELGLB.frameThickness = 2;

  // Automatic regions and FRAME(0) draw no frame.
  frameCalls.clear();
  vel::JQQLEV(1, 3, "MESSAG");
  vel::QQSHLD(vel::kShieldByText, vel::ShieldRegion::rectangle(0, 0, 10, 10, 30));
  VELGLB.frameThickness = 0;
  vel::SHLCIR(100, 100, 10);
  EXPECT_TRUE(frameCalls.empty());
}

TEST_F(ShieldFrames, PieFrameClosesThroughItsApex) {
  VELGLB.frameThickness = 1;
  vel::SHLPIE(1000, 1000, 100, 0, 90);
  vel::SHLPIE(1500, 1000, 100, 0, 180);  // opposite edges: through the middle of the arc's ends
  ASSERT_EQ(frameCalls.size(), 2u);
  EXPECT_EQ(frameCalls[0].args, (std::vector<double>{1000, 1000, 100, 100, 0, 90, 0, 0, 0}));
  EXPECT_DRAWS(dt::takeDraws(), {{1000, 900, 3}, {1000, 1000, 2}, {1100, 1000, 2},
                                 {1400, 1000, 3}, {1500, 1000, 2}, {1600, 1000, 2}});
}

TEST_F(ShieldFrames, PolygonOutlines) {
  VELGLB.frameThickness = 2;
  int x[4] = {500, 600, 600, 500}, y[4] = {500, 500, 600, 600};  // clockwise on the page
  vel::SHLPOL(x, y, 4);
  EXPECT_DRAWS(dt::takeDraws(), {{500, 500, 3}, {600, 500, 2}, {600, 600, 2}, {500, 600, 2}, {500, 500, 2},
                                 {499, 499, 3}, {601, 499, 2}, {601, 601, 2}, {499, 601, 2}, {499, 499, 2}});
  EXPECT_EQ(VELGLB.userTransformOn, 1);
  // The region's own frame is not hidden, an older region hides its part.
  VELGLB.frameThickness = 1;
  int x2[4] = {550, 650, 650, 550}, y2[4] = {550, 550, 650, 650};
  vel::SHLPOL(x2, y2, 4);
  EXPECT_DRAWS(dt::takeDraws(), {{550, 550, 3}, {600, 550, 3}, {650, 550, 2}, {650, 650, 2}, {550, 650, 2},
                                 {550, 600, 2}, {550, 550, 3}});
  // On a page as high as an int, the rings of an outline of about a
  // thousand corners stop near 2^22 points (cut where older regions hide them).
  VELGLB.pageExtentY = INT_MAX;
  VELGLB.frameThickness = INT_MAX - 1;
  std::vector<int> cx(1024), cy(1024);
  for (int i = 0; i < 1024; ++i) {
    cx[static_cast<size_t>(i)] = static_cast<int>(1000 + 400 * std::cos(i * 2 * M_PI / 1024));
    cy[static_cast<size_t>(i)] = static_cast<int>(1000 - 400 * std::sin(i * 2 * M_PI / 1024));
  }
  vel::SHLPOL(cx.data(), cy.data(), 1024);
  const size_t points = dt::takeDraws().size();
  EXPECT_GT(points, 1000000u);
  EXPECT_LT(points, 4300000u);
  VELGLB.pageExtentY = 2099;
}

TEST_F(ShieldFrames, OutlineRunsStraightOnAcrossTheLeftwardDirection) {
  // Edges just above and just below the direction -x meet at a corner that
  // runs straight on; the outline must go on around the polygon.
  VELGLB.clipXMin = -10000;
  VELGLB.clipXMax = 10000;
  const real x[4] = {6500, 3500, 500, 3500}, y[4] = {501, 500, 501, 1500};
  vel::QQBL08(x, y, 4, 0);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{6500, 501, 3}, {3500, 500, 2}, {500, 501, 2}, {3500, 1500, 2}, {6500, 501, 2}});
}

TEST_F(Shields, AutomaticShields) {
  vel::SHLREC(0, 0, 5, 5);
  vel::JQQLEV(1, 3, "MESSAG");
  vel::QQSHLD(vel::kShieldByText, vel::ShieldRegion::rectangle(10, 0, 5, 5));
  vel::QQSHLD(vel::kShieldByText, vel::ShieldRegion::circle(100, 100, 5));
  vel::QQSHLD(vel::kShieldBySymbol, vel::ShieldRegion::rectangle(20, 0, 5, 5, 45));
  EXPECT_EQ(VELGLB.shieldSource, 0);
  EXPECT_EQ(VELGLB.shieldCount, 4);
  EXPECT_EQ(VELGLB.shieldWords[6], 110);  // rectangle of a text
  // Warnings carry the name of the routine that is drawing.
  vt::takeLines();
  vel::QQSHLD(vel::kShieldByText, vel::ShieldRegion::rectangle(10, 0, 0, 5));
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in MESSAG!   (   0)"});

  vel::SHIELD("MESS", "NOVI");
  EXPECT_EQ(vel::QQBL06(12, 2), 2);
  EXPECT_EQ(vel::QQBL06(22, 2), 3);
  vel::SHIELD("message", "visible");
  EXPECT_EQ(vel::QQBL06(12, 2), 3);
  vel::SHIELD("MESS", "ON");
  EXPECT_EQ(VELGLB.autoShieldFlags[0], 1);
  vel::SHIELD("MESS", "DELE");
  EXPECT_EQ(VELGLB.shieldCount, 2);
  EXPECT_EQ(VELGLB.autoShieldFlags[0], 1);
  vel::SHIELD("SYMB", "ON");
  vel::SHIELD("SYMB", "RESE");
  EXPECT_EQ(VELGLB.autoShieldFlags[1], 0);
  EXPECT_EQ(VELGLB.shieldCount, 1);
  EXPECT_EQ(VELGLB.shieldWords[0], 100);  // the application's entry stays

  // SHLDEL(0) removes the application's entries only; SHLVIS(0) switches all.
  vel::QQSHLD(vel::kShieldByLegend, vel::ShieldRegion::rectangle(10, 0, 5, 5));
  vel::SHLVIS(0, "OFF");
  EXPECT_EQ(VELGLB.shieldWords[0] % 10 + VELGLB.shieldWords[6] % 10, 2);
  vel::SHLDEL(0);
  EXPECT_EQ(VELGLB.shieldCount, 1);
  EXPECT_EQ(VELGLB.shieldWords[0], 151);  // a legend's rectangle, switched off

  vt::takeLines();
  vel::SHIELD("TEXT", "SOME");
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in SHIELD!   (TEXT)",
                                                       " <<<< Warning   2: Incorrect parameter in SHIELD!   (SOME)"}));
}

}  // namespace
