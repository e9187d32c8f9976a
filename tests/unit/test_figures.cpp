// Circles, ellipses, arcs, sectors, frames, arrows, wind barbs and Bezier
// curves: recorded dispatcher calls, and the files of whole plots.
#include <cmath>
#include <functional>
#include "regex_support.h"
#include <string>
#include <vector>

#include "axes/axis_settings.h"
#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/angles.h"
#include "draw/arrows.h"
#include "draw/ellipse.h"
#include "draw/figure_settings.h"
#include "draw/frame.h"
#include "draw/line_routines.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/sector.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "output/pdf.h"
#include "output/record_buffer.h"
#include "pdf_support.h"
#include "support.h"

using dt::Draw;
using vel::real;
using vel::VELGLB;
using Lines = std::vector<std::string>;

// The plot symbols drawn, seen by wrapping DSYMBL at link time as XJDRAW is.
void realDSYMBL(int nsym, int nx, int ny) __asm__("__real__ZN3vel6DSYMBLEiii");
void wrappedDSYMBL(int nsym, int nx, int ny) __asm__("__wrap__ZN3vel6DSYMBLEiii");

namespace {

struct Symbol {
  int nsym, nx, ny, size;
  bool operator==(const Symbol&) const = default;
};
std::vector<Symbol> symbols;

}  // namespace

void wrappedDSYMBL(int nsym, int nx, int ny) {
  symbols.push_back({nsym, nx, ny, VELGLB.symbolSize});
  realDSYMBL(nsym, nx, ny);
}

namespace {

class Figures : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    vel::resetFigureSettings();
    vel::resetPatternDefaults();
    symbols.clear();
  }
};

// Points of the polylines drawn: the first point and every draw.
int points(const std::vector<Draw>& d) {
  int n = d.empty() ? 0 : 1;
  for (const auto& e : d) n += e.pen == 2 ? 1 : 0;
  return n;
}

std::vector<Draw> drawn() {
  vel::QQSTRK();
  return dt::takeDraws();
}

// Angle in degrees, counter-clockwise on the page, of p seen from (cx, cy).
double angleOf(const Draw& p, double cx, double cy) {
  double a = std::atan2(-(p.y - cy), p.x - cx) * 180 / 3.14159265358979;
  return a < 0 ? a + 360 : a;
}

std::string plot(const vt::ScratchDir& dir, const char* device, const char* file, const std::function<void()>& draw) {
  vel::METAFL(device);
  if (std::string(device) == "PDF") vel::PDFMOD("OFF", "COMP");
  vel::VELINI();
  draw();
  vel::VELFIN();
  return dir.read(file);
}

}  // namespace

TEST_F(Figures, CirclePointsFollowTheSpacing) {
  struct Case {
    int radius, spacing, low, high;
  };
  const Case cases[] = {{100, 10, 63, 64}, {1, 10, 0, 0}, {5000, 10, 1001, 1002}, {2, 1, 13, 14}};
  VELGLB.clipXMin = VELGLB.clipYMin = -100000;  // every point of the large circle reaches the device
  VELGLB.clipXMax = VELGLB.clipYMax = 100000;
  for (const auto& c : cases) {
    VELGLB.circleSpacing = static_cast<real>(c.spacing);
    vel::CIRCLE(1400, 1000, c.radius);
    const int n = points(drawn());
    EXPECT_TRUE(n >= c.low && n <= c.high) << c.radius << ": " << n;
  }
  vel::CIRCSP(1);
  vel::CIRCSP(0);
  EXPECT_EQ(VELGLB.circleSpacing, 1);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in CIRCSP!   (   0)"});
}

TEST_F(Figures, ArcsRunCounterClockwiseFromStartToEnd) {
  vel::ARCELL(1000, 1000, 300, 300, 30, 10, 0);
  auto d = drawn();
  ASSERT_GT(d.size(), 20u);
  EXPECT_NEAR(angleOf(d.front(), 1000, 1000), 30, 1e-3);
  EXPECT_NEAR(angleOf(d.back(), 1000, 1000), 10, 1e-3);
  double passed = 0;  // the long way round: through 180 degrees
  for (size_t i = 1; i < d.size(); ++i) {
    double step = angleOf(d[i], 1000, 1000) - angleOf(d[i - 1], 1000, 1000);
    if (step < -180) step += 360;
    EXPECT_GE(step, 0);
    passed += step;
  }
  EXPECT_NEAR(passed, 340, 1e-2);

  vel::ARCELL(1000, 1000, 300, 300, 10, 30, 0);
  d = drawn();
  EXPECT_NEAR(angleOf(d.back(), 1000, 1000) - angleOf(d.front(), 1000, 1000), 20, 1e-2);

  // An ellipse arc ends on the 45-degree ray from the centre.
  vel::ARCELL(1000, 1000, 200, 100, 0, 45, 0);
  d = drawn();
  EXPECT_NEAR(d.front().x, 1200, 1e-3);
  EXPECT_NEAR(angleOf(d.back(), 1000, 1000), 45, 1e-3);

  // With a fill pattern an arc is closed through the centre and filled.
  vel::SHDPAT(1);
  vel::ARCELL(1000, 1000, 300, 300, 0, 90, 0);
  d = drawn();
  bool centre = false;
  for (const auto& e : d) centre = centre || (std::fabs(e.x - 1000) < 1e-3 && std::fabs(e.y - 1000) < 1e-3);
  EXPECT_TRUE(centre);

  // From 360 to 0 degrees: nothing.
  vel::SHDPAT(0);
  vel::ARCELL(1000, 1000, 300, 300, 360, 0, 0);
  EXPECT_TRUE(drawn().empty());
  // Turned ellipse: the same points turned by 30 degrees.
  vel::ARCELL(1000, 1000, 200, 100, 0, 360, 30);
  d = drawn();
  EXPECT_NEAR(d.front().x, 1000 + 200 * std::cos(0.5235988), 1e-2);
  EXPECT_NEAR(d.front().y, 1000 - 200 * std::sin(0.5235988), 1e-2);
  // Angles of many turns and angles that are not numbers.
  vel::ARCELL(1000, 1000, 300, 300, static_cast<real>(1e30), static_cast<real>(2e30), 0);
  drawn();
  vel::ARCELL(1000, 1000, 300, 300, NAN, 90, 0);
  EXPECT_TRUE(drawn().empty());
  vel::ELLIPS(1000, 1000, 0, 5);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in ELLIPS!   (   0)"});
}

TEST_F(Figures, CircleThroughThreePoints) {
  real xm = -1, ym = -1, r = -1;
  vel::CIRC3P(0, 0, 2, 0, 0, 2, xm, ym, r);
  EXPECT_FLOAT_EQ(xm, 1);
  EXPECT_FLOAT_EQ(ym, 1);
  EXPECT_FLOAT_EQ(r, std::sqrt(static_cast<real>(2)));
  VELGLB.level = 0;
  vel::CIRC3P(0, 0, 1, 1, 2, 2, xm, ym, r);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning 101: Points are collinear in CIRC3P!"});
  EXPECT_FLOAT_EQ(xm, 1);
}

TEST_F(Figures, UserCoordinateCirclesOnPolarAxes) {
  dt::linearAxes(12.5, 12.5, 1000, 1000);
  VELGLB.axisSystemKind = 1;
  VELGLB.clipMode = 1;
  VELGLB.userOriginX = 1000;  // the centre of the polar axis system
  VELGLB.userOriginY = 1000;
  real px, py;
  vel::QQPOS2(4, 2, px, py);
  vel::RLCIRC(4, 2, 8);  // radius trunc(100 + 0.5) wherever the centre lies
  const auto d = drawn();
  ASSERT_FALSE(d.empty());
  EXPECT_NEAR(std::hypot(d.front().x - vel::nint(px), d.front().y - vel::nint(py)), 100, 1e-3);
}

TEST(Sector, PostScriptRecordAndItsChecks) {
  vt::ScratchDir dir;
  const std::string ps = plot(dir, "PS", "velumo.ps", [] {
    vel::SECTOR(1000, 1000, 0, 100, 0, 90, 3);
    vel::SECTOR(1000, 1000, 0, 100, static_cast<real>(1e8), static_cast<real>(1e8 + 90), 3);
  });
  std::string body = ps.substr(ps.find(" scale\n"));
  for (char& c : body) c = c == '\n' ? ' ' : c;
  // One record on the default (turned) page, both angles 90 larger.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(body, m, std::regex(" (\\d+) +(\\d+) +0 +(\\d+) +90\\.00 +180\\.00 +(\\d+) +(\\d+) +(\\d+) sec ")))
      << body;
  EXPECT_EQ(m[1].str(), m[2].str());
  EXPECT_TRUE(std::regex_search(m.suffix().str(), std::regex(" sec ")));  // the one many turns on
}

TEST(Sector, WarningsOfBadArguments) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.level = 1;
  VELGLB.deviceCode = 201;
  vel::SECTOR(1000, 1000, 0, 100, 45, 45, 3);
  vel::SECTOR(1000, 1000, 200, 100, 0, 90, 3);
  vel::SECTOR(1000, 1000, -1, 0, 0, 90, 3);
  vel::SECTOR(1000, 1000, 0, 100, 0, 90, -2);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   8: Start angle greater/equal end angle in SECTOR!",
                                    " <<<< Warning   7: First radius greater than second radius in SECTOR!",
                                    " <<<< Warning  51: Non positive parameter in SECTOR!   (   0)",
                                    " <<<< Warning   1: Negative parameter in SECTOR!   (  -1)",
                                    " <<<< Warning   2: Incorrect parameter in SECTOR!   (  -2)"}));
}

TEST(Sector, RenderedOnPostScriptAndPdf) {
  vt::ScratchDir dir;
  int before = 0, after = -1;
  real d = 0;
  const auto draw = [&] {
    vel::SETCLR(50);
    vel::GETCLR(before);
    vel::SECTOR(1000, 1000, 0, 400, 0, 90, vel::INTRGB(1, 0, 0));
    vel::SECTOR(1000, 1000, 0, 400, 3600, 3690, vel::INTRGB(1, 0, 0));  // ten turns on: the same quarter
    vel::GETCLR(after);
    d = VELGLB.deviceScale;
  };
  const std::string pdf = plot(dir, "PDF", "velumo.pdf", draw);
  EXPECT_EQ(before, after);
  // One area in red for each: the polygon of the arc and the centre,
  // filled by the even-odd rule, not scan lines.
  const std::string content = vt::PdfDoc(pdf).pageContent(0);
  EXPECT_NE(content.find("1 0 0 rg\n"), std::string::npos);
  size_t fills = 0, moves = 0;
  for (size_t at = content.find("f*\n"); at != std::string::npos; at = content.find("f*\n", at + 1)) ++fills;
  const std::regex move("([0-9.]+) ([0-9.]+) m\n");
  for (auto it = std::sregex_iterator(content.begin(), content.end(), move); it != std::sregex_iterator(); ++it)
    ++moves;
  EXPECT_EQ(fills, 2u);
  EXPECT_EQ(moves, 2u);
  const auto check = vt::runTool({"qpdf", "--check", dir.path() + "/velumo.pdf"});
  EXPECT_EQ(check.status, 0) << check.output;
  const vt::Image img = vt::renderPdfPage(dir.path() + "/velumo.pdf");
  auto rgb = [&](double x, double y) { return img.pixel(d * x, d * y); };
  EXPECT_EQ(rgb(1150, 850), (std::vector<int>{255, 0, 0}));  // inside the quarter (up and right)
  EXPECT_EQ(rgb(850, 850), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(rgb(1150, 1150), (std::vector<int>{255, 255, 255}));

  plot(dir, "PS", "velumo.ps", draw);
  const std::string out = dir.path() + "/ps.ppm";
  const auto gs = vt::runTool({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r72",
                               "-sPAPERSIZE=a4", "-sOutputFile=" + out, dir.path() + "/velumo.ps"});
  ASSERT_EQ(gs.status, 0) << gs.output;
  const vt::Image page = vt::readPpm(out);
  // The turned page: plot (x, y) at paper points (150 + f d y, 200 + f d x) * 72 / 508.
  const double f = VELGLB.scaleFactor, c = 0.1417322835;
  auto paper = [&](double x, double y) { return page.pixel((150 + f * d * y) * c, 842 - (200 + f * d * x) * c); };
  EXPECT_EQ(paper(1150, 850), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(paper(850, 850), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(paper(1150, 1150), (std::vector<int>{255, 255, 255}));
}

TEST_F(Figures, SectorsBeyondTheWindowAreClippedSpans) {
  VELGLB.deviceCode = 201;  // fills in lines: PostScript fills the sector cut to the window
  vel::CLPWIN(0, 0, 1100, 2100);
  vel::SECTOR(1000, 1000, 0, 400, 0, 90, 3);  // reaches x = 1400, beyond the window
  const auto d = drawn();
  ASSERT_GT(d.size(), 100u);
  for (const auto& e : d) EXPECT_LE(e.x, 1099.001);
  vel::SECTOR(1000, 1000, 100, 100, 0, 720, 3);  // equal radii: at most single lines
  drawn();
  // Far beyond a turn: one-degree steps would not advance in single precision.
  vel::SECTOR(1000, 1000, 0, 400, static_cast<real>(1e8), static_cast<real>(1e8) + 90, 3);
  EXPECT_GT(drawn().size(), 10u);
  EXPECT_TRUE(vt::out().empty());
}

TEST_F(Figures, UserCoordinateSectorsAreNotMirroredAgain) {
  dt::linearAxes(100, 100, 500, 1500);
  VELGLB.pageOriginMode = 1;  // PAGORG ("BOTT")
  vel::RLSEC(5, 3, 0, 2, 0, 360, 3);  // centre (1000, 1200), radius 200 measured along X
  const auto d = drawn();
  ASSERT_FALSE(d.empty());
  double yMin = 1e9, yMax = -1e9;
  for (const auto& e : d) {
    yMin = std::min(yMin, e.y);
    yMax = std::max(yMax, e.y);
  }
  EXPECT_NEAR(yMin, 1000, 2.5);
  EXPECT_NEAR(yMax, 1400, 2.5);
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
}

TEST_F(Figures, SectorRecordsWriteLargeNumbersInFull) {
  std::string file;
  VELGLB.deviceCode = 504;
  VELGLB.plotUnit = 15;
  VELGLB.recordCapacity = 80;
  VELGLB.recordLength = 0;
  VELGLB.pageExtentX = 80000;  // a page as large as PAGE allows, upright
  VELGLB.pageExtentY = 90000;
  VELGLB.clipXMax = 80000;
  VELGLB.clipYMax = 90000;
  VELGLB.deviceScale = 2;
  vel::fio::captureUnit(15, &file);
  vel::SECTOR(70000, 1000, 0, 500, 0, static_cast<real>(1e7), 3);
  vel::QPSBUF("", -1);
  vel::fio::captureUnit(15, nullptr);
  // The angles keep to one turn; the coordinates are written in full.
  EXPECT_NE(file.find("140000 178000 0 1000 0.00 360.00"), std::string::npos) << file;
  EXPECT_EQ(file.find('*'), std::string::npos);
}

TEST_F(Figures, FramesAreNestedRectangles) {
  auto corners = [](const std::vector<Draw>& d, size_t rect) {
    return std::vector<Draw>(d.begin() + static_cast<long>(5 * rect), d.begin() + static_cast<long>(5 * rect + 5));
  };
  vel::DFRAME(100, 200, 50, 30, 3, 0);
  auto d = drawn();
  ASSERT_EQ(d.size(), 15u);
  for (size_t k = 0; k < 3; ++k) {
    const double o = static_cast<double>(k);
    EXPECT_DRAWS(corners(d, k), {{100 - o, 200 - o, 3}, {149 + o, 200 - o, 2}, {149 + o, 229 + o, 2},
                                 {100 - o, 229 + o, 2}, {100 - o, 200 - o, 2}});
  }
  vel::FRAME(-1);
  vel::DFRAME(100, 200, 50, 30, 3, 0);
  d = drawn();
  EXPECT_DRAWS(corners(d, 2), {{102, 202, 3}, {147, 202, 2}, {147, 227, 2}, {102, 227, 2}, {102, 202, 2}});

  VELGLB.frameThickness = 1;
  VELGLB.unitFactor = static_cast<real>(2.54);
  vel::DFRAME(100, 200, 50, 30, 1, 0);
  d = drawn();
  ASSERT_EQ(d.size(), 15u);
  EXPECT_NEAR(d[5].x, 100 - 0.3937, 1e-4);
  EXPECT_NEAR(d[10].x, 100 - 0.7874, 1e-4);
  VELGLB.unitFactor = 1;

  vel::DFRAME(500, 500, 100, 50, 1, 90);  // standing upwards from its corner
  EXPECT_DRAWS(drawn(), {{500, 500, 3}, {500, 401, 2}, {549, 401, 2}, {549, 500, 2}, {500, 500, 2}});
  vel::DFRAME(500, 500, 100, 50, 1, static_cast<real>(0.0005));
  EXPECT_DRAWS(drawn(), {{500, 500, 3}, {599, 500, 2}, {599, 549, 2}, {500, 549, 2}, {500, 500, 2}});

  // In the frame colour, the current colour afterwards as before; nothing for 0.
  vel::SETCLR(7);
  vel::FRMCLR(3);
  vel::FRMCLR(-2);
  vel::DFRAME(0, 0, 100, 50, 0, 0);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(VELGLB.currentColour, 7);
  EXPECT_EQ(VELGLB.frameColour, 3);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in FRMCLR!   (  -2)"});
  // Inwards, a frame thicker than half the box ends in its middle: six
  // rectangles in a box 11 wide, none crossed over outside it.
  VELGLB.frameThickness = -1;
  vel::DFRAME(100, 100, 11, 21, 100, 0);
  d = drawn();
  EXPECT_EQ(dt::moveCount(d), 6);
  for (const auto& p : d) EXPECT_TRUE(p.x >= 100 && p.x <= 110 && p.y >= 100 && p.y <= 120) << p.x << " " << p.y;
  VELGLB.frameThickness = 1;
  // A thickness far beyond the page stops where nothing more can be seen.
  vel::FRMCLR(-1);
  vel::DFRAME(100, 100, 10, 10, 2000000000, 0);
  EXPECT_LT(drawn().size(), 5u * 10000);
  // Around a rectangle far below the page only the rectangles whose upper
  // side crosses the page are drawn, and all of those; turned the same.
  for (real angle : {real(0), real(30)}) {
    vel::DFRAME(100, 1000000000, 10, 10, 2000000000, angle);
    d = drawn();
    EXPECT_LT(d.size(), 5u * 20000) << angle;
    // What reaches the device is clipped: one piece per rectangle crossing.
    EXPECT_GT(dt::moveCount(d), angle == 0 ? 2080 : 3000) << angle;
  }
}

TEST_F(Figures, ArrowHeads) {
  struct Case {
    int code;
    std::vector<Draw> expected;
  };
  const double w = 40 * 1.5 / 4.5;
  const std::vector<Draw> shaft = {{100, 100, 3}, {300, 100, 2}};
  const std::vector<Draw> head = {{260, 100 - w, 3}, {300, 100, 2}, {260, 100 + w, 2}, {260, 100 - w, 2}};
  auto join = [](std::vector<Draw> a, const std::vector<Draw>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {1311, join({{100, 100, 3}, {260, 100, 2}}, head)},
      {1321, join(shaft, std::vector<Draw>(head.begin(), head.begin() + 3))},
      {1331, join(shaft, head)},
      {1332, join(join(shaft, head), {{140, 100 - w, 3}, {100, 100, 2}, {140, 100 + w, 2}, {140, 100 - w, 2}})},
      {1333, join(join(shaft, head), {{100, 100 - w, 3}, {140, 100, 2}, {100, 100 + w, 2}, {100, 100 - w, 2}})},
      {1300, shaft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    vel::VECTOR(100, 100, 300, 100, c.code);
    EXPECT_DRAWS(drawn(), c.expected);
  }
  // A filled head: the outline, then spans 0.75 apart inside it.
  vel::VECTOR(100, 100, 300, 100, 1301);
  auto d = drawn();
  ASSERT_GT(d.size(), 6u + 2 * 30);
  for (size_t i = 6; i < d.size(); ++i) {
    EXPECT_GE(d[i].x, 260 - 1e-3);
    EXPECT_LE(std::fabs(d[i].y - 100), w * (300 - d[i].x) / 40 + 1e-3);
  }
  // Two filled heads, outwards or the same way: spans beside both bases.
  for (int code : {1302, 1303}) {
    vel::VECTOR(100, 100, 300, 100, code);
    d = drawn();
    int nearStart = 0;
    for (const auto& e : d) nearStart += e.x > 99.9 && e.x < 140.1 && std::fabs(e.y - 100) < w ? 1 : 0;
    EXPECT_GT(nearStart, 40) << code;
  }
  vel::VECTOR(100, 100, 300, 100, 1351);
  EXPECT_DRAWS(drawn(), shaft);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in VECTOR!   (   5)"});
  // Upwards: the head points up.
  vel::VECTOR(500, 500, 500, 300, 311);
  d = drawn();
  EXPECT_DRAWS((std::vector<Draw>(d.end() - 4, d.end())),
               {{500 - 0.5 / 4.5 * 40, 340, 3}, {500, 300, 2}, {500 + 0.5 / 4.5 * 40, 340, 2}, {500 - 0.5 / 4.5 * 40, 340, 2}});
  // Two equal points have no direction: nothing at all, a bad digit still
  // reported.
  for (int code : {11, 1301, 1333, 1300}) {
    vel::VECTOR(500, 500, 500, 500, code);
    EXPECT_TRUE(drawn().empty()) << code;
  }
  vel::VECTOR(500, 500, 500, 500, 1351);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in VECTOR!   (   5)"});
}

TEST_F(Figures, WindBarbs) {
  VELGLB.symbolSize = 36;
  // Segments of a barb as (x1, y1, x2, y2) in the upright frame: the station
  // at (1000, 1000), staff 300 long, S = 36, S3 = 12.
  struct Case {
    real v;
    std::vector<Draw> expected;
  };
  const std::vector<Draw> staff = {{1000, 1000, 3}, {1000, 700, 2}};
  auto join = [](std::vector<Draw> a, const std::vector<Draw>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      // One half barb, set in by half a symbol size, at 45 degrees.
      {5, join(staff, {{1000, 718, 3}, {1018, 700, 2}})},
      // Four full barbs and a half barb, 12 apart from the outer end.
      {47, join(staff, {{1000, 700, 3}, {1036, 688, 2}, {1000, 712, 3}, {1036, 700, 2}, {1000, 724, 3}, {1036, 712, 2},
                        {1000, 736, 3}, {1036, 724, 2}, {1000, 748, 3}, {1018, 742, 2}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    vel::WINDBR(c.v, 1000, 1000, 300, 0);
    EXPECT_DRAWS(drawn(), c.expected);
  }
  // A pennant is a filled triangle: hatched lines on the metafile; then a
  // full and a half barb after it.
  vel::WINDBR(65, 1000, 1000, 300, 0);
  auto d = drawn();
  ASSERT_GT(d.size(), 10u);
  EXPECT_DRAWS((std::vector<Draw>(d.end() - 4, d.end())),
               {{1000, 724, 3}, {1036, 712, 2}, {1000, 736, 3}, {1018, 730, 2}});
  for (size_t i = 2; i + 4 < d.size(); ++i) EXPECT_TRUE(d[i].y >= 700 - 1e-3 && d[i].y <= 712 + 1e-3) << d[i].y;
  vel::WINDBR(48, 1000, 1000, 300, 0);
  d = drawn();
  for (size_t i = 2; i < d.size(); ++i) EXPECT_TRUE(d[i].y >= 700 - 1e-3 && d[i].y <= 712 + 1e-3) << d[i].y;
  EXPECT_EQ(VELGLB.currentPattern, 0);

  // Wind from 90 degrees: the staff points right, the barbs hang below it.
  vel::WINDBR(10, 1000, 1000, 300, 90);
  EXPECT_DRAWS(drawn(), {{1000, 1000, 3}, {1300, 1000, 2}, {1300, 1000, 3}, {1312, 1036, 2}});

  // Calm: two symbols 15, the inner four fifths the size.
  vel::WINDBR(static_cast<real>(0.4), 1000, 1000, 300, 0);
  EXPECT_EQ(symbols, (std::vector<Symbol>{{15, 1000, 1000, 36}, {15, 1000, 1000, 29}}));
  EXPECT_EQ(VELGLB.symbolSize, 36);
  EXPECT_EQ(dt::moveCount(drawn()), 2);
  // No plot, or speeds that are not numbers: nothing.
  VELGLB.level = 0;
  vel::WINDBR(20, 1000, 1000, 300, 0);
  VELGLB.level = 1;
  vel::WINDBR(NAN, 1000, 1000, 300, 0);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   3: Incorrect level in WINDBR!   (   0)"});
}

TEST(Bezier, PointsOfTheCurve) {
  real x[22] = {0, 10}, y[22] = {0, 20};
  real xp[5] = {-1, -1, -1, -1, -1}, yp[5] = {-1, -1, -1, -1, -1};
  vel::BEZIER(x, y, 2, xp, yp, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(xp[i], 2.5f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(yp[i], 5.0f * static_cast<float>(i));
  }
  // Three control points: the first and last points exactly, the middle one
  // the de Casteljau point at t = 0.5.
  real cx[3] = {0.1f, 5, 9.7f}, cy[3] = {0.3f, 10, 0.7f};
  vel::BEZIER(cx, cy, 3, xp, yp, 3);
  EXPECT_EQ(xp[0], cx[0]);
  EXPECT_EQ(yp[2], cy[2]);
  EXPECT_FLOAT_EQ(xp[1], 0.25f * 0.1f + 0.5f * 5 + 0.25f * 9.7f);
  xp[0] = -1;
  vel::BEZIER(x, y, 22, xp, yp, 5);
  vel::BEZIER(x, y, 2, xp, yp, 1);
  EXPECT_EQ(xp[0], -1);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in BEZIER!   (  22)",
                                    " <<<< Warning   2: Incorrect parameter in BEZIER!   (   1)"}));
}
