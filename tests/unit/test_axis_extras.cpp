// Titles, single axes, crossing lines, grids, extra labels and polar axis
// systems: the places of their texts (recorded at DTEXT), the lines that
// reach the dispatcher, their warnings and the settings they leave.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "axes/axis_drawing.h"
#include "axes/axis_extras.h"
#include "axes/axis_queries.h"
#include "axes/axis_services.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes/polar.h"
#include "axes/titles.h"
#include "axes_support.h"
#include "control/reset.h"
#include "control/velglb.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"
#include "text/alphabets.h"
#include "text/messages.h"
#include "text/text_settings.h"

using vel::real;
using vel::VELGLB;

namespace {

class AxisExtras : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    vt::takeLines();
    dt::takeDraws();
    at::texts.clear();
    at::recordingTexts = true;
  }
  void TearDown() override {
    at::recordingTexts = false;
    if (VELGLB.level == 2) vel::ENDGRF();
    dt::DrawTest::TearDown();
  }
  static std::vector<std::string> warningLines() {
    std::vector<std::string> w;
    for (const std::string& l : vt::takeLines())
      if (l.find("Warning") != std::string::npos) w.push_back(l);
    return w;
  }
  // Draws since the last call as line segments (a move and the draw after it).
  struct Segment {
    double x1, y1, x2, y2;
  };
  static std::vector<Segment> segments() {
    vel::QQSTRK();
    std::vector<Segment> s;
    const std::vector<dt::Draw> d = dt::takeDraws();
    for (size_t i = 1; i < d.size(); ++i)
      if (d[i].pen == 2) s.push_back({d[i - 1].x, d[i - 1].y, d[i].x, d[i].y});
    return s;
  }
  // Polylines since the last call, each as its points.
  static std::vector<std::vector<dt::Draw>> polylines() {
    vel::QQSTRK();
    std::vector<std::vector<dt::Draw>> p;
    for (const dt::Draw& d : dt::takeDraws()) {
      if (d.pen == 3 || p.empty()) p.emplace_back();
      p.back().push_back(d);
    }
    return p;
  }
  static void defaultGraf() { vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2); }
  // The radii (rounded) of the polylines of at least 20 points whose points
  // all lie at one distance from (cx, cy), beyond 600: circles are drawn in
  // several pieces.
  static std::vector<int> circleRadii(const std::vector<std::vector<dt::Draw>>& lines, double cx, double cy) {
    std::vector<int> radii;
    for (const auto& p : lines) {
      if (p.size() < 20) continue;
      double lo = 1e9, hi = 0;
      for (const dt::Draw& d : p) {
        const double r = std::hypot(d.x - cx, d.y - cy);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
      }
      const int r = static_cast<int>(std::lround((lo + hi) / 2));
      if (hi - lo < 1.5 && hi > 600 && std::find(radii.begin(), radii.end(), r) == radii.end()) radii.push_back(r);
    }
    std::sort(radii.begin(), radii.end());
    return radii;
  }
};

// --- Titles -----------------------------------------------------------------

TEST_F(AxisExtras, TitlePlaces) {
  defaultGraf();
  const int h = VELGLB.characterHeight;
  const int nx = VELGLB.axisPositionX, ny = VELGLB.axisPositionY, lx = VELGLB.axisLengthX, ly = VELGLB.axisLengthY;
  const int w = vel::NLMESS("Title 1");
  struct Case {
    const char* what;
    void (*setup)();
    int line;
    int x, y;
  };
  const double f = VELGLB.lineSpacingFactor;
  const Case cases[] = {
      {"line 1 above, centred", [] {}, 1, nx + (lx - w) / 2, static_cast<int>(ny - ly - h * 3 * f - 3 * h)},
      {"line 4 sits on the axis system", [] {}, 4, nx + (lx - w) / 2, ny - ly - 3 * h},
      {"below", [] { vel::TITPOS("BELO"); }, 1, nx + (lx - w) / 2, ny + 4 * h},
      {"line 2 below", [] { vel::TITPOS("belo"); }, 2, nx + (lx - w) / 2, static_cast<int>(h * f + ny + 4 * h)},
      {"left", [] { vel::LFTTIT(); }, 1, nx, static_cast<int>(ny - ly - h * 3 * f - 3 * h)},
      {"right", [] { vel::TITJUS("RIGH"); }, 4, nx + lx - w, ny - ly - 3 * h},
      {"shifted up", [] { vel::VKYTIT(100); }, 4, nx + (lx - w) / 2, ny - ly - 100 - 3 * h},
      {"shifted below", [] {
         vel::TITPOS("BELO");
         vel::VKYTIT(100);
       }, 1, nx + (lx - w) / 2, ny - 100 + 4 * h},
  };
  for (const Case& c : cases) {
    vel::RESET("TITL");
    vel::TITJUS("CENT");
    vel::TITPOS("ABOV");
    vel::VKYTIT(0);
    c.setup();
    vel::TITLIN("Title 1", c.line);
    at::texts.clear();
    vel::TITLE();
    ASSERT_EQ(at::texts.size(), 1u) << c.what;
    EXPECT_EQ(at::texts[0].x, c.x) << c.what;
    EXPECT_EQ(at::texts[0].y, c.y) << c.what;
    EXPECT_EQ(at::texts[0].height, h) << c.what;
  }
  EXPECT_TRUE(warningLines().empty());
}

TEST_F(AxisExtras, TitleInTheDefaultAxisSystem) {
  defaultGraf();
  vel::TITLIN("Title 1", 1);
  at::texts.clear();
  vel::TITLE();
  ASSERT_EQ(at::texts.size(), 1u);
  EXPECT_EQ(at::texts[0].x, 1361);
  EXPECT_EQ(at::texts[0].y, 129);
  vel::TITPOS("BELO");
  at::texts.clear();
  vel::TITLE();
  ASSERT_EQ(at::texts.size(), 1u);
  EXPECT_EQ(at::texts[0].y, 1943);
}

TEST_F(AxisExtras, BlankLinesKeepTheirSlotsAndUnderline) {
  defaultGraf();
  vel::TITLIN("First", 1);
  vel::TITLIN("T", -2);
  vel::TITLIN("Fourth", 4);
  vel::TITLIN("Fourth", -4);
  vel::TITLIN("Fourth", 4);  // a positive number clears the mark again
  (void)segments();
  at::texts.clear();
  vel::TITLE();
  ASSERT_EQ(at::texts.size(), 3u);
  const int h = VELGLB.characterHeight;
  const double f = VELGLB.lineSpacingFactor;
  EXPECT_EQ(at::texts[0].text.substr(0, 5), "First");
  EXPECT_NEAR(at::texts[1].y - at::texts[0].y, h * f, 1);
  EXPECT_NEAR(at::texts[2].y - at::texts[1].y, 2 * h * f, 1);
  // One underline, under line 2 only: 1.2 h below its top, h/2 beyond both ends.
  const int x = at::texts[1].x, y = at::texts[1].y, w = vel::NLMESS("T");
  const int yu = static_cast<int>(y + 1.2 * h);
  int found = 0;
  for (const Segment& s : segments()) {
    if (s.y1 != s.y2) continue;
    if (s.y1 > y + h + VELGLB.originY && s.y1 < y + 2 * h + VELGLB.originY) {
      ++found;
      EXPECT_EQ(s.y1, yu + VELGLB.originY);
      EXPECT_EQ(std::min(s.x1, s.x2), x - h / 2 + VELGLB.originX);
      EXPECT_EQ(std::max(s.x1, s.x2), x + w + h / 2 + VELGLB.originX);
    }
  }
  EXPECT_EQ(found, 1);
  // All lines blank: nothing at all.
  vel::RESET("TITL");
  at::texts.clear();
  vel::TITLE();
  EXPECT_TRUE(at::texts.empty());
  EXPECT_TRUE(segments().empty());
}

TEST_F(AxisExtras, TitleHeightAndWarnings) {
  defaultGraf();
  vel::TITLIN("x", 5);
  vel::TITLIN("x", -5);
  vel::TITLIN("x", 0);
  vel::TITLIN("x", -2147483647 - 1);
  vel::HTITLE(0);
  vel::TITJUS("MIDD");
  vel::TITPOS("OVER");
  EXPECT_EQ(warningLines(), std::vector<std::string>({
                                " <<<< Warning   2: Incorrect parameter in TITLIN!   (   5)",
                                " <<<< Warning   2: Incorrect parameter in TITLIN!   (   5)",
                                " <<<< Warning   2: Incorrect parameter in TITLIN!   (   0)",
                                " <<<< Warning   2: Incorrect parameter in TITLIN!   (   5)",
                                " <<<< Warning   2: Incorrect parameter in HTITLE!   (   0)",
                                " <<<< Warning   2: Incorrect parameter in TITJUS!   (MIDD)",
                                " <<<< Warning   2: Incorrect parameter in TITPOS!   (OVER)",
                            }));
  EXPECT_EQ(VELGLB.titleHeight, 0);
  EXPECT_EQ(VELGLB.titleJustifyMode, 0);
  EXPECT_EQ(VELGLB.titlePositionMode, 0);
  vel::HTITLE(60);
  vel::TITLIN("Title", 4);
  at::texts.clear();
  vel::TITLE();
  ASSERT_EQ(at::texts.size(), 1u);
  EXPECT_EQ(at::texts[0].height, 60);
  EXPECT_EQ(at::texts[0].y, VELGLB.axisPositionY - VELGLB.axisLengthY - 180);
  int nh = 0;
  vel::GETHGT(nh);
  EXPECT_EQ(nh, 36);
  // TITLE needs an axis system; the setters store at level 0 after warning 3.
  vel::ENDGRF();
  at::texts.clear();
  vel::TITLE();
  EXPECT_TRUE(at::texts.empty());
  VELGLB.level = 0;
  vel::VKYTIT(-40);
  EXPECT_EQ(VELGLB.titleShift, -40);
  EXPECT_EQ(warningLines().size(), 2u);
}

// --- Single axes, crossing lines, grids ---------------------------------------

TEST_F(AxisExtras, CrossDrawsTickedLinesThroughTheOrigin) {
  vel::grafOfValues(-1, 1, -1, 0.5, -1, 1, -1, 0.5);
  at::texts.clear();
  (void)segments();
  vel::CROSS();
  EXPECT_TRUE(at::texts.empty());  // no labels, no name
  const std::vector<Segment> s = segments();
  const double x0 = vel::NXPOSN(0) + VELGLB.originX, y0 = vel::NYPOSN(0) + VELGLB.originY;
  int horizontal = 0, vertical = 0, ticks = 0;
  for (const Segment& e : s) {
    if (e.y1 == y0 && e.y2 == y0 && std::fabs(e.x2 - e.x1) > 1000) ++horizontal;
    if (e.x1 == x0 && e.x2 == x0 && std::fabs(e.y2 - e.y1) > 1000) ++vertical;
    if (std::fabs(e.x2 - e.x1) <= 24 && std::fabs(e.y2 - e.y1) <= 24) ++ticks;
  }
  EXPECT_EQ(horizontal, 1);
  EXPECT_EQ(vertical, 1);
  EXPECT_GE(ticks, 2 * 9);
  EXPECT_EQ(VELGLB.labelTypes[0], 1);  // the label types are given back
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
  vel::XAXGIT();
  const std::vector<Segment> line = segments();
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].y1, vel::YPOSN(0) + VELGLB.originY);
  vel::ENDGRF();

  vel::grafOfValues(0, 1, 0, 0.5, 0, 1, 0, 0.5);
  (void)segments();
  vel::CROSS();
  vel::AXGIT();
  EXPECT_TRUE(segments().empty());
  EXPECT_TRUE(warningLines().empty());
}

TEST_F(AxisExtras, GridLineCounts) {
  defaultGraf();
  (void)segments();
  vel::GRID(1, 1);
  const int lx = VELGLB.axisLengthX, ly = VELGLB.axisLengthY;
  auto count = [&](const std::vector<Segment>& s, bool vertical) {
    int n = 0;
    for (const Segment& e : s) {
      if (vertical && e.x1 == e.x2 && std::fabs(e.y2 - e.y1) == ly - 1) ++n;
      if (!vertical && e.y1 == e.y2 && std::fabs(e.x2 - e.x1) == lx - 1) ++n;
    }
    return n;
  };
  // Labels at 0, 2, ..., 10: the lines at 0 and 10 would lie on the frame
  // and are left out.
  std::vector<Segment> s = segments();
  EXPECT_EQ(count(s, true), 4);
  EXPECT_EQ(count(s, false), 4);
  EXPECT_EQ(s.size(), 8u);
  vel::GRID(2, 0);
  s = segments();
  EXPECT_EQ(count(s, true), 9);
  EXPECT_EQ(s.size(), 9u);
  EXPECT_TRUE(warningLines().empty());
  vel::GRID(-1, 1);
  EXPECT_EQ(warningLines(), std::vector<std::string>({" <<<< Warning   2: Incorrect parameter in GRID!   (  -1)"}));
  s = segments();
  EXPECT_EQ(count(s, false), 4);
  EXPECT_EQ(s.size(), 4u);
  // Where nothing was drawn along an edge, the grid line there is drawn;
  // only the left edge has a line here.
  VELGLB.axisEdgeLines = vel::kEdgeLeft;
  vel::GRID(1, 1);
  s = segments();
  EXPECT_EQ(count(s, true), 5);
  EXPECT_EQ(count(s, false), 6);
  const int x0 = VELGLB.axisPositionX + VELGLB.originX;
  EXPECT_TRUE(std::none_of(s.begin(), s.end(), [&](const Segment& e) { return e.x1 == x0 && e.x2 == x0; }));
}

// Crossed axes lie on the edges only where they cross at the ranges' starts:
// crossing in the middle, they leave every edge to the grid.
TEST_F(AxisExtras, GridBesideCrossedAxes) {
  vel::AXSTYP("CROSS");
  vel::grafOfValues(-10, 10, -10, 4, -10, 10, -10, 4);
  (void)segments();
  vel::GRID(1, 1);
  const int x0 = VELGLB.axisPositionX + VELGLB.originX, y0 = VELGLB.axisPositionY + VELGLB.originY;
  const std::vector<Segment> s = segments();
  EXPECT_TRUE(std::any_of(s.begin(), s.end(), [&](const Segment& e) { return e.x1 == x0 && e.x2 == x0; }));
  EXPECT_TRUE(std::any_of(s.begin(), s.end(), [&](const Segment& e) { return e.y1 == y0 && e.y2 == y0; }));
  vel::AXSTYP("RECT");
}

TEST_F(AxisExtras, PolarGridCirclesAndRays) {
  vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2);
  (void)segments();
  vel::GRDPOL(1, 0);
  const double cx = vel::NXPOSN(0) + VELGLB.originX, cy = vel::NYPOSN(0) + VELGLB.originY;
  // Each circle is clipped to the quarter inside the axis rectangle, which
  // may leave it in two pieces.
  std::vector<double> radii;
  for (const auto& p : polylines()) {
    double r = 0;
    for (const dt::Draw& d : p) r = std::max(r, std::hypot(d.x - cx, d.y - cy));
    if (radii.empty() || std::none_of(radii.begin(), radii.end(), [&](double q) { return std::fabs(q - r) < 2; }))
      radii.push_back(r);
  }
  std::sort(radii.begin(), radii.end());
  ASSERT_EQ(radii.size(), 5u);
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(radii[k - 1], std::abs(vel::NXPOSN(2.0f * k) - vel::NXPOSN(0)), 1.5) << k;
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
  // Eight rays from the corner: those along the lower and the left edge
  // would lie on the frame and are clipped away with the three outside; the
  // one at 45 degrees is left.
  vel::GRDPOL(0, 8);
  const std::vector<Segment> left = segments();
  ASSERT_FALSE(left.empty());
  for (const Segment& e : left) EXPECT_NEAR(e.x2 - e.x1, -(e.y2 - e.y1), 1.5) << e.x1 << " " << e.y1;
  EXPECT_TRUE(warningLines().empty());
  // Counts far finer than a plot unit draw each circle and each ray once: 50,000
  // circles asked for on a radius of some hundred units, 100,000 rays on a
  // perimeter of a few thousand.
  const int reach = std::abs(vel::NXPOSN(10) - vel::NXPOSN(0));
  vel::GRDPOL(10000, 0);
  EXPECT_LE(polylines().size(), 2u * static_cast<size_t>(reach));
  vel::GRDPOL(0, 100000);
  const std::vector<Segment> rays = segments();
  EXPECT_GT(rays.size(), static_cast<size_t>(reach));
  EXPECT_LE(rays.size(), static_cast<size_t>(7 * reach));
  vel::ENDGRF();
  vel::SCALE("LOG", "X");
  vel::grafOfValues(0, 2, 0, 1, 0, 10, 0, 2);
  vel::GRDPOL(1, 0);
  EXPECT_EQ(warningLines(), std::vector<std::string>({" <<<< Warning 101: Non linear scaling in GRDPOL!"}));
  vel::ENDGRF();
  vel::SCALE("LIN", "X");
  vel::grafOfValues(1, 10, 1, 2, 1, 10, 1, 2);
  vel::GRDPOL(1, 1);
  EXPECT_EQ(warningLines(),
            std::vector<std::string>({" <<<< Warning 101: No origin found in axis system scaling in GRDPOL!"}));
}

// The circles and rays of a polar grid reach the farther end of the X axis on
// either side of the origin: a range ending at the origin, a falling axis and
// one reaching farther left than right draw their mirror image's grid.
TEST_F(AxisExtras, PolarGridReachesTheFartherEndOfX) {
  struct Ranges {
    real xa, xe, xor_, xstep, ya, ye;
  };
  // The distinct radii of the circles (each the farthest point of a polyline
  // of many points), and the farthest point of the rays.
  auto grid = [this](const Ranges& r, std::vector<double>& radii, double& rays) {
    vel::grafOfValues(r.xa, r.xe, r.xor_, r.xstep, r.ya, r.ye, r.ya, 2);
    (void)segments();
    const double cx = vel::NXPOSN(0) + VELGLB.originX, cy = vel::NYPOSN(0) + VELGLB.originY;
    vel::GRDPOL(1, 0);
    radii.clear();
    for (const auto& p : polylines()) {
      double far = 0;
      for (const dt::Draw& d : p) far = std::max(far, std::hypot(d.x - cx, d.y - cy));
      if (p.size() > 5 && std::none_of(radii.begin(), radii.end(), [&](double q) { return std::fabs(q - far) < 2; }))
        radii.push_back(far);
    }
    std::sort(radii.begin(), radii.end());
    vel::GRDPOL(0, 12);
    rays = 0;
    for (const Segment& s : segments())
      rays = std::max({rays, std::hypot(s.x1 - cx, s.y1 - cy), std::hypot(s.x2 - cx, s.y2 - cy)});
    EXPECT_TRUE(warningLines().empty());
    vel::ENDGRF();
  };
  const struct {
    const char* what;
    Ranges ranges, mirror;
  } cases[] = {
      {"ending at the origin", {-10, 0, -10, 2, 0, 10}, {0, 10, 0, 2, 0, 10}},
      {"falling to the origin", {10, 0, 10, -2, 0, 10}, {0, 10, 0, 2, 0, 10}},
      {"farther left", {-10, 4, -10, 2, -10, 10}, {-4, 10, -4, 2, -10, 10}},
  };
  for (const auto& c : cases) {
    std::vector<double> radii, expected;
    double rays = 0, expectedRays = 0;
    grid(c.mirror, expected, expectedRays);
    grid(c.ranges, radii, rays);
    ASSERT_EQ(expected.size(), 5u) << c.what;
    EXPECT_EQ(radii.size(), expected.size()) << c.what;
    for (size_t k = 0; k < std::min(radii.size(), expected.size()); ++k)
      EXPECT_NEAR(radii[k], expected[k], 1.5) << c.what << " circle " << k;
    EXPECT_NEAR(rays, expectedRays, 1.5) << c.what;
  }
  // Steps too fine to count one by one still fill the grid out to the end of
  // the axis, with each whole radius once.
  vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2);
  (void)segments();
  const double cx = vel::NXPOSN(0) + VELGLB.originX, cy = vel::NYPOSN(0) + VELGLB.originY;
  const int reach = std::abs(vel::NXPOSN(10) - vel::NXPOSN(0));
  vel::GRDPOL(2000000000, 0);
  const auto lines = polylines();
  double far = 0;
  for (const auto& p : lines)
    for (const dt::Draw& d : p) far = std::max(far, std::hypot(d.x - cx, d.y - cy));
  EXPECT_NEAR(far, reach, 1.5);
  EXPECT_LE(lines.size(), 2u * static_cast<size_t>(reach));
}

TEST_F(AxisExtras, AddlabPlacesTickAndLabelLikeTheAxisLabels) {
  defaultGraf();
  (void)segments();
  at::texts.clear();
  vel::ADDLAB("x", 2.5, 2, "X");
  const int px = vel::NXPOSN(2.5), py = VELGLB.axisPositionY;
  const int w = vel::NLMESS("x");
  ASSERT_EQ(at::texts.size(), 1u);
  EXPECT_EQ(at::texts[0].x, static_cast<int>(vel::XPOSN(2.5) - w / 2));
  EXPECT_EQ(at::texts[0].y, py + VELGLB.labelDistances[0] + VELGLB.majorTickLength);
  const std::vector<Segment> s = segments();  // the tick, then the strokes of the text
  ASSERT_GE(s.size(), 1u);
  EXPECT_EQ(s[0].x1, px + VELGLB.originX);
  EXPECT_EQ(s[0].x2, px + VELGLB.originX);
  EXPECT_EQ(std::fabs(s[0].y2 - s[0].y1), VELGLB.majorTickLength);
  EXPECT_GT(std::max(s[0].y1, s[0].y2), py + VELGLB.originY);  // below the axis
  EXPECT_GT(VELGLB.labelDistances[0], 0);                      // SETTIC(0, 0) at the end

  // XTOP: above the upper edge; YLEF: right of the right edge.
  at::texts.clear();
  vel::ADDLAB("x", 2.5, 0, "XTOP");
  vel::ADDLAB("y", 5, 0, "YLEF");
  vel::ADDLAB("y", 5, 0, "Y");
  ASSERT_EQ(at::texts.size(), 3u);
  const int h = VELGLB.characterHeight, top = VELGLB.axisPositionY - VELGLB.axisLengthY + 1;
  EXPECT_LT(at::texts[0].y + h, top);
  EXPECT_GT(at::texts[1].x, VELGLB.axisPositionX + VELGLB.axisLengthX);
  EXPECT_LT(at::texts[2].x + vel::NLMESS("y"), VELGLB.axisPositionX);
  EXPECT_TRUE(warningLines().empty());
  vel::ADDLAB("z", 1, 1, "Z");  // needs level 3
  vel::ADDLAB("z", 1, 1, "W");
  EXPECT_EQ(warningLines().size(), 2u);
}

TEST_F(AxisExtras, SingleAxisAtLevel1) {
  vel::XAXIS(0, 10, 0, 2, 1000, "X-Axis", 0, 500, 1500);
  std::vector<std::string> t;
  for (const auto& e : at::texts) t.push_back(e.text);
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t.back().substr(0, 6), "X-Axis");
  EXPECT_GT(at::texts[0].y, 1500);  // below
  at::texts.clear();
  vel::XAXIS(0, 10, 0, 2, 1000, "X-Axis", 1, 500, 1500);
  ASSERT_EQ(at::texts.size(), 7u);
  for (const auto& e : at::texts) EXPECT_LT(e.y, 1500) << e.text;  // above
  EXPECT_EQ(VELGLB.level, 1);
  at::texts.clear();
  vel::YAXIS(0, 0, 0, 2, 1000, "Y", 0, 500, 1500);  // equal ends: refused, nothing drawn
  EXPECT_TRUE(at::texts.empty());
  EXPECT_FALSE(warningLines().empty());
}

// --- Polar axis systems --------------------------------------------------------

TEST_F(AxisExtras, PolarDefaults) {
  real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
  (void)segments();
  vel::POLAR(xe, xo, xs, yo, ys);
  EXPECT_EQ(VELGLB.level, 2);
  EXPECT_EQ(VELGLB.axisSystemKind, 1);
  EXPECT_TRUE(warningLines().empty());
  EXPECT_EQ(VELGLB.userOriginX + VELGLB.originX, 1484);
  EXPECT_EQ(VELGLB.userOriginY + VELGLB.originY, 1099);
  // The angle labels come last: 0, 30, ..., 330, none at 360.
  std::vector<double> angles;
  for (size_t i = at::texts.size() - 12; i < at::texts.size(); ++i) angles.push_back(std::stod(at::texts[i].text));
  std::vector<double> expected;
  for (int a = 0; a < 360; a += 30) expected.push_back(a);
  EXPECT_EQ(angles, expected);
  // The angle axis circle: the one radius of the round pieces around the pole.
  EXPECT_EQ(circleRadii(polylines(), 1484, 1099), std::vector<int>({700}));
  // A point of radius 10 at angle 0 lies on the circle to the right, and to the
  // top after POLMOD("TOP", "CLOC").
  real xp = 0, yp = 0;
  vel::QQPOS2(10, 0, xp, yp);
  EXPECT_NEAR(xp - VELGLB.userOriginX, 699.5, 0.01);
  EXPECT_NEAR(yp, VELGLB.userOriginY, 0.01);
  vel::POLMOD("TOP", "CLOC");
  vel::QQPOS2(10, 0, xp, yp);
  EXPECT_NEAR(xp, VELGLB.userOriginX, 0.01);
  EXPECT_NEAR(VELGLB.userOriginY - yp, 699.5, 0.01);
}

TEST_F(AxisExtras, PolarAngleLabelsAndTicksBeyondThePrecisionOfTheFirstLabel) {
  // Counting down from 1e38 in steps of half a degree never leaves 1e38: the
  // one label and the one pair of ticks are drawn once, not a hundred
  // thousand times over themselves.
  real xe = 10, xo = 0, xs = 2, yo = static_cast<real>(1e38), ys = static_cast<real>(-0.5);
  (void)segments();
  at::texts.clear();
  vel::POLAR(xe, xo, xs, yo, ys);
  EXPECT_EQ(VELGLB.level, 2);
  size_t labels = 0;
  for (const auto& t : at::texts) labels += t.text.find("E+38") != std::string::npos || t.text.size() > 30;
  EXPECT_EQ(labels, 1u);
  EXPECT_LT(segments().size(), 2000u);  // the radius axes, their labels and the circle
}

TEST_F(AxisExtras, PolarRestoresLengthsAndRefusesLogScaling) {
  vel::AXSLEN(2000, 1000);
  real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
  vel::POLAR(xe, xo, xs, yo, ys);
  EXPECT_EQ(VELGLB.level, 2);
  int nx = 0, ny = 0, nz = 0;
  vel::GETLEN(nx, ny, nz);
  EXPECT_EQ(nx, 2000);
  EXPECT_EQ(ny, 1000);
  // The clipping circle lies around the pole.
  EXPECT_NEAR(VELGLB.clipCentreX, VELGLB.userOriginX + VELGLB.originX, 0.01);
  EXPECT_NEAR(VELGLB.clipCentreY, VELGLB.userOriginY + VELGLB.originY, 0.01);
  EXPECT_NEAR(VELGLB.clipRadius, 500, 1.5);
  vel::ENDGRF();
  vel::SCALE("LOG", "X");
  vel::POLAR(xe, xo, xs, yo, ys);
  EXPECT_EQ(VELGLB.level, 1);
  EXPECT_EQ(warningLines(),
            std::vector<std::string>({" <<<< Warning 101: Polar axis systems must have linear scaling in POLAR!"}));
  vel::POLMOD("SIDE", "CLOC");
  EXPECT_EQ(VELGLB.polarZeroMode, 0);
  EXPECT_EQ(VELGLB.polarDirectionMode, 1);
  EXPECT_EQ(warningLines().size(), 1u);
}

TEST_F(AxisExtras, PolarFrameCircles) {
  struct Case {
    int frame;
    std::vector<int> radii;  // of the angle axis circle and the frame circles
  };
  const Case cases[] = {{1, {700}}, {3, {700, 701, 702}}, {-2, {699, 700}}};
  for (const Case& c : cases) {
    vel::FRAME(c.frame);
    real xe = 10, xo = 0, xs = 2, yo = 0, ys = 30;
    (void)polylines();
    vel::POLAR(xe, xo, xs, yo, ys);
    const double cx = VELGLB.userOriginX + VELGLB.originX, cy = VELGLB.userOriginY + VELGLB.originY;
    EXPECT_EQ(circleRadii(polylines(), cx, cy), c.radii) << c.frame;
    vel::ENDGRF();
  }
}

// --- Instruction codes -----------------------------------------------------------

class InstructionCodes : public AxisExtras {
 protected:
  void SetUp() override {
    AxisExtras::SetUp();
    vel::SMXALF("INST", "<", ">", 2);
    vt::takeLines();
  }
};

TEST_F(InstructionCodes, MeasuredLengths) {
  EXPECT_EQ(vel::NLMESS("x<H0.5>y"), 52);
  EXPECT_EQ(vel::NLMESS("A<S3>"), 71);
  const int h = VELGLB.characterHeight;
  const int x = vel::NLMESS("x");
  // T puts the next character 100 units from the start; G returns to a tab.
  EXPECT_EQ(vel::NLMESS("abc<T100>x"), 100 + x);
  EXPECT_EQ(vel::NLMESS("ab<P3>c<G3>xxxx"), vel::NLMESS("abxxxx"));
  EXPECT_EQ(vel::NLMESS("<A2>x"), 2 * h + x);
  EXPECT_EQ(vel::NLMESS("x<H0.5>y"), vel::NLMESS("x<h.5>y<HX>"));  // lower case, X form
  // H relative to the current height, negative to the start height.
  EXPECT_EQ(vel::NLMESS("<H0.5><H0.5>x"), vel::NLMESS("<H-0.25>x"));
  // E and R: the reset returns to the start height.
  EXPECT_EQ(vel::NLMESS("<E><R>x"), x);
  EXPECT_EQ(VELGLB.characterHeight, h);
  EXPECT_TRUE(warningLines().empty());
}

TEST_F(InstructionCodes, WarningsLeaveTheStringGoingOn) {
  const int x = vel::NLMESS("x");
  struct Case {
    const char* text;
    const char* warning;
  };
  const Case cases[] = {
      {"<Z61>x", " <<<< Warning  43: Instruction code: incorrect parameter   (Z61)"},
      {"<P21>x", " <<<< Warning  44: Instruction code: incorrect tabulator index   (P21)"},
      {"<P2.5>x", " <<<< Warning  45: Instruction code: no integer value   (P2.5)"},
      {"<Q>x", " <<<< Warning  46: Instruction code: unknown command   (Q)"},
      {"<N-1>x", " <<<< Warning  43: Instruction code: incorrect parameter   (N-1)"},
      {"<AX>x", " <<<< Warning  43: Instruction code: incorrect parameter   (AX)"},
      {"<TX>x", " <<<< Warning  45: Instruction code: no integer value   (TX)"},
      // Values past the int range, and past 64 bits, do not overflow.
      {"<T99999999999>x", " <<<< Warning  43: Instruction code: incorrect parameter   (T99999999999)"},
      {"<T9999999999999999999>x",
       " <<<< Warning  43: Instruction code: incorrect parameter   (T9999999999999999999)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vel::NLMESS(c.text), x) << c.text;
    // The routine name of the warning is the last one that checked the level.
    std::vector<std::string> w = warningLines();
    ASSERT_EQ(w.size(), 1u) << c.text;
    const size_t in = w[0].find(" in "), bang = w[0].find("!");
    ASSERT_TRUE(in != std::string::npos && bang != std::string::npos) << w[0];
    EXPECT_EQ(w[0].substr(0, in) + w[0].substr(bang + 1), c.warning) << c.text;
  }
}

TEST_F(InstructionCodes, LinesAndSymbolsOnlyWhenDrawing) {
  (void)segments();
  const int n = vel::NLMESS("ab<P1>cd<L1>");
  EXPECT_EQ(n, vel::NLMESS("abcd"));
  EXPECT_TRUE(segments().empty());
  // Drawn: an underline from tab 1 to the end of "cd", 0.2 h below the baseline.
  const int h = VELGLB.characterHeight;
  vel::MESSAG("ab<P1>cd<L1>", 500, 500);
  const std::vector<Segment> s = segments();
  int found = 0;
  const double baseline = 500 + h - 1 + VELGLB.originY;
  for (const Segment& e : s) {
    if (e.y1 == e.y2 && std::fabs(e.y1 - (baseline + 0.2 * h)) <= 1.5) {
      ++found;
      EXPECT_NEAR(std::min(e.x1, e.x2), 500 + vel::NLMESS("ab") + VELGLB.originX, 2);
      EXPECT_NEAR(std::max(e.x1, e.x2), 500 + n + VELGLB.originX, 2);
    }
  }
  EXPECT_EQ(found, 1);
  // N selects a colour for the rest of the string; the end restores it.
  const int colour = VELGLB.currentColour;
  vel::MESSAG("a<N12>b", 500, 500);
  EXPECT_EQ(VELGLB.currentColour, colour);
  EXPECT_TRUE(warningLines().empty());
}

}  // namespace
