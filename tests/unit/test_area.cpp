// Filled areas, rectangles, triangles and the page routines, through the
// public routines; the files they write are read back and rendered.
#include "draw/area.h"

#include "draw/figure_settings.h"

#include <cmath>
#include <functional>
#include "regex_support.h"
#include <sstream>
#include <string>
#include <vector>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/colour_table.h"
#include "control/device.h"
#include "control/level.h"
#include "control/new_page.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/line_routines.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/rectangles.h"
#include "draw/stroke.h"
#include "draw/triangle.h"
#include "draw_support.h"
#include "output/device_box.h"
#include "output/dispatcher.h"
#include "output/pdf.h"
#include "pdf_support.h"
#include "support.h"

using dt::Draw;
using vel::real;
using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

// One plot: level-0 settings, then the drawing, then the file's text.
std::string plot(const vt::ScratchDir& dir, const char* device, const char* file, const std::function<void()>& before,
                 const std::function<void()>& draw) {
  vel::METAFL(device);
  if (before) before();
  vel::VELINI();
  draw();
  vel::VELFIN();
  return dir.read(file);
}

// The body of a PostScript file (after the set-up line) as one line of tokens.
std::string body(const std::string& ps) {
  const size_t at = ps.find(" scale\n");
  std::string b = ps.substr(at == std::string::npos ? 0 : at + 7);
  for (char& c : b) c = c == '\n' ? ' ' : c;
  return std::regex_replace(b, std::regex(" +"), " ");
}

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Renders page 1 of a PostScript or PDF file at 72 dpi with Ghostscript.
vt::Image render(const vt::ScratchDir& dir, const std::string& file) {
  const std::string out = dir.path() + "/page.ppm";
  const auto r = vt::runTool({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r72",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + out, dir.path() + "/" + file});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  return vt::readPpm(out);
}

// Where a plot point of an upright PostScript page lands at 72 dpi: device
// units of 0.05 mm, scaled by the page fit, behind the translation of the
// set-up line.
struct PsPage {
  double d, f;
  int height;
  void pixel(double x, double y, int& px, int& py) const {
    const double c = 0.1417322835;
    px = static_cast<int>(std::lround((150 + f * d * x) * c));
    py = static_cast<int>(std::lround(842 - (200 + f * d * (height - y)) * c));
  }
};
PsPage psPage() { return {VELGLB.deviceScale, VELGLB.scaleFactor, VELGLB.pageExtentY}; }

class Areas : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    vel::resetFigureSettings();
  }
};

}  // namespace

TEST(Area, SolidFillOnPostScriptIsOnePath) {
  vt::ScratchDir dir;
  PsPage page{};
  int xs[] = {10, 30, 50}, ys[] = {20, 40, 20};
  const std::string ps = plot(dir, "PS", "velumo.ps", [] { vel::SETPAG("DA4P"); }, [&] {
    vel::SHDPAT(16);
    vel::AREAF(xs, ys, 3);
    // Collinear points enclose nothing: their outline alone.
    int cx[] = {10, 30, 50}, cy[] = {20, 40, 60};
    vel::AREAF(cx, cy, 3);
    page = psPage();
  });
  const std::string b = body(ps);
  // The outline (a polyline ending in p), then the filled path.
  auto point = [&](int x, int y) {
    return std::to_string(vel::roundHalfUp(page.d * x)) + " " + std::to_string(vel::roundHalfUp(page.d * (2969 - y)));
  };
  const std::string path = " 19 5477 u " + point(30, 40) + " d " + point(50, 20) + " d 19 5477 d eofill";
  const std::string line = " 19 5477 u " + point(30, 40) + " d " + point(50, 60) + " d 19 5477 d p showpage";
  EXPECT_EQ(point(10, 20), "19 5477");
  EXPECT_TRUE(has(b, " p" + path + line)) << b;

  // A big triangle renders filled.
  int bx[] = {300, 1800, 300}, by[] = {300, 300, 2600};
  plot(dir, "PS", "velumo_1.ps", [] { vel::SETPAG("DA4P"); }, [&] {
    vel::SHDPAT(16);
    vel::AREAF(bx, by, 3);
    page = psPage();
  });
  const vt::Image img = render(dir, "velumo_1.ps");
  int px, py;
  page.pixel(700, 900, px, py);
  EXPECT_LT(img.grey(px, py), 60);
  page.pixel(1500, 2000, px, py);
  EXPECT_GT(img.grey(px, py), 200);
}

TEST_F(Areas, DeviceFillOnlyWhereTheDeviceCanAndTheAreaIsClear) {
  // No dispatcher calls for a device fill on PostScript (its path is written
  // directly, cut to the window where the area reaches beyond it); a hatched
  // area sends its lines through the dispatcher. Shields and the circle of a
  // round map act on each line.
  struct Case {
    int device, pattern;
    bool outsideCorner, shield, azimuthal, roundMap, hatched;
  };
  const Case cases[] = {
      {504, 16, false, false, false, false, false}, {504, 100, false, false, false, false, true},
      {504, 16, true, false, false, false, false},  {504, 16, false, true, false, false, true},
      {504, 16, false, false, true, false, false},  {504, 16, false, false, true, true, true},
      {511, 16, true, false, false, false, false},  {201, 16, false, false, false, false, true},
      {211, 16, false, false, false, false, true},  {401, 16, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    VELGLB.level = 0;
    dt::atLevel(1);
    VELGLB.deviceCode = c.device;
    VELGLB.areaOutlineOn = 0;
    vel::SHDPAT(c.pattern);
    if (c.outsideCorner) vel::CLPWIN(0, 0, 1000, 1000);
    VELGLB.shieldCount = c.shield ? 1 : 0;
    VELGLB.projectionCode = c.azimuthal ? 30 : 0;
    if (c.roundMap) {
      VELGLB.roundMapOn = 1;
      VELGLB.circleClipOn = 1;
      VELGLB.clipCentreX = 500;
      VELGLB.clipCentreY = 500;
      VELGLB.clipRadius = 450;
    }
    int x[] = {100, 900, 900, 100}, y[] = {100, 100, c.outsideCorner ? 1100 : 900, 900};
    dt::takeDraws();
    vel::AREAF(x, y, 4);
    vel::QQSTRK();
    VELGLB.shieldCount = 0;
    VELGLB.roundMapOn = 0;
    VELGLB.circleClipOn = 0;
    EXPECT_EQ(!dt::takeDraws().empty(), c.hatched) << c.device << ' ' << c.pattern << c.outsideCorner << c.shield
                                                   << c.azimuthal << c.roundMap;
  }
}

TEST_F(Areas, HatchedSolidFillIsClippedToTheWindow) {
  vel::SHDPAT(16);
  vel::CLPWIN(0, 0, 500, 2100);
  int x[] = {400, 600, 600, 400}, y[] = {100, 100, 110, 110};
  vel::AREAF(x, y, 4);
  vel::QQSTRK();
  double maxX = 0;
  int lines = 0;
  for (const auto& d : dt::takeDraws()) {
    maxX = std::max(maxX, d.x);
    lines += d.pen == 3 ? 1 : 0;
  }
  EXPECT_LE(maxX, 499);
  EXPECT_GE(lines, 6);  // lines 2 plot units (0.2 mm) apart, and the outline
}

TEST_F(Areas, PolygonRoutinesCheckTheirArguments) {
  int x[] = {10, 500}, y[] = {10, 10};
  vel::AREAF(x, y, 1);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in AREAF!   (   1)"});
  vel::AREAF(x, y, 1000001);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in AREAF!   (****)"});
  EXPECT_TRUE(dt::takeDraws().empty());

  // Two points: the segment there and back; a hatch of them draws nothing.
  vel::SHDPAT(16);
  vel::AREAF(x, y, 2);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{10, 10, 3}, {500, 10, 2}, {10, 10, 2}});

  vel::NOARLN();
  vel::SHDPAT(0);
  int sq[] = {10, 50, 50}, sy[] = {10, 10, 50};
  vel::AREAF(sq, sy, 3);
  vel::QQSTRK();
  EXPECT_TRUE(dt::takeDraws().empty());
  EXPECT_TRUE(vt::out().empty());

  // More points than the fixed arrays hold draw the same.
  VELGLB.areaOutlineOn = 1;
  std::vector<int> cx, cy;
  for (int i = 0; i < 60; ++i) {
    cx.push_back(1000 + static_cast<int>(std::lround(300 * std::cos(i * 0.10471976))));
    cy.push_back(1000 + static_cast<int>(std::lround(300 * std::sin(i * 0.10471976))));
  }
  vel::SHDPAT(1);
  vel::AREAF(cx.data(), cy.data(), 60);
  vel::QQSTRK();
  EXPECT_GT(dt::takeDraws().size(), 60u + 2 * 15u);

  // A point that is not a number: the outline is drawn, nothing is filled.
  real fx[] = {100, 200, NAN}, fy[] = {100, 100, 200};
  vel::DAREAF(fx, fy, 3);
  vel::QQSTRK();
  EXPECT_TRUE(dt::takeDraws().empty());
}

TEST_F(Areas, UserCoordinatePolygons) {
  dt::linearAxes(10, 10, 100, 1000);
  real x[] = {0, 10, 10}, y[] = {0, 0, 5};
  vel::RLAREA(x, y, 3);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{100, 1000, 3}, {200, 1000, 2}, {200, 950, 2}, {100, 1000, 2}});
  VELGLB.scalingModes[0] = 1;  // logarithmic X
  vel::RLAREA(x, y, 3);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning  27: Non positive values for log scaling in RLAREA!"});
}

TEST(Area, PdfFillFollowsTheCurrentColour) {
  vt::ScratchDir dir;
  const std::string pdf = plot(dir, "PDF", "velumo.pdf", [] { vel::PDFMOD("OFF", "COMP"); }, [] {
    vel::SETRGB(0, 0, 1);  // blue
    vel::SHDPAT(16);
    real tx[] = {1000, 1200, 1000}, ty[] = {1500, 1500, 1700};
    vel::QQFTRI(tx, ty, vel::INTRGB(1, 0, 0));  // a red triangle
    int x[] = {200, 900, 900, 200}, y[] = {200, 200, 900, 900};
    vel::AREAF(x, y, 4);
    int c = 0;
    vel::GETCLR(c);
    EXPECT_EQ(c, vel::INTRGB(0, 0, 1));
  });
  const double d = VELGLB.deviceScale;
  vt::PdfDoc doc(pdf);
  const std::string content = doc.pageContent(0);
  // The area path is closed and filled by the even-odd rule, in blue.
  const size_t fill = content.rfind("h\nf*\n");
  ASSERT_NE(fill, std::string::npos) << content;
  const size_t colour = content.rfind(" rg\n", fill);
  ASSERT_NE(colour, std::string::npos);
  EXPECT_EQ(content.substr(content.rfind('\n', colour) + 1, colour - content.rfind('\n', colour) - 1), "0 0 1");

  const auto check = vt::runTool({"qpdf", "--check", dir.path() + "/velumo.pdf"});
  EXPECT_EQ(check.status, 0) << check.output;
  const vt::Image img = vt::renderPdfPage(dir.path() + "/velumo.pdf");
  // The turned landscape page as the reader shows it: plot (x, y) at d (x, y).
  auto at = [&](double x, double y) { return img.pixel(d * x, d * y); };
  EXPECT_EQ(at(550, 550), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(at(1050, 1550), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(1500, 550), (std::vector<int>{255, 255, 255}));
}

TEST_F(Areas, RoundedRectangles) {
  vel::RNDREC(0, 0, 200, 100, 9);
  vel::QQSTRK();
  const auto d = dt::takeDraws();
  // From the upper end of the left side (0, 50), clockwise; each corner a
  // quarter circle of radius 50 about its centre in 8 or 9 points (K = 7).
  ASSERT_GE(d.size(), 4u * 8 + 2);
  EXPECT_DRAWS(std::vector<Draw>{d.front()}, {{0, 50, 3}});
  EXPECT_DRAWS(std::vector<Draw>{d.back()}, {{0, 50, 2}});
  const double cx[] = {50, 149, 149, 50}, cy[] = {50, 50, 49, 49};
  int corner = 0, points = 0;
  std::vector<int> perCorner;
  for (size_t i = 1; i + 1 < d.size(); ++i) {
    auto onCorner = [&](int k) { return std::fabs(std::hypot(d[i].x - cx[k], d[i].y - cy[k]) - 50) < 0.001; };
    if (!onCorner(corner)) {
      perCorner.push_back(points);
      points = 0;
      ++corner;
      ASSERT_LT(corner, 4);
      ASSERT_TRUE(onCorner(corner)) << i << ' ' << d[i].x << ' ' << d[i].y;
    }
    ++points;
  }
  perCorner.push_back(points);
  ASSERT_EQ(perCorner.size(), 4u);
  for (int n : perCorner) EXPECT_TRUE(n == 8 || n == 9) << n;

  vel::RNDREC(0, 0, 100, 100, 10);
  vel::RNDREC(0, 0, 0, 100, 1);
  vel::RECTAN(0, 0, 0, 10);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in RNDREC!   (  10)",
                                    " <<<< Warning   2: Incorrect parameter in RNDREC!   (   0)",
                                    " <<<< Warning   2: Incorrect parameter in RECTAN!"}));
  // Corners too small to show: a plain rectangle.
  vel::RNDREC(0, 0, 100, 100, 1);
  vel::RECTAN(10, 10, -5, 20);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 0, 3}, {99, 0, 2}, {99, 99, 2}, {0, 99, 2}, {0, 0, 2},
                                 {10, 10, 3}, {4, 10, 2}, {4, 29, 2}, {10, 29, 2}, {10, 10, 2}});
}

TEST_F(Areas, RectanglesInUserCoordinates) {
  dt::linearAxes(10, 20, 100, 1000);
  vel::RLREC(1, 10, 3, 2);  // corner (110, 800), 30 by 40
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{110, 800, 3}, {139, 800, 2}, {139, 839, 2}, {110, 839, 2}, {110, 800, 2}});
  VELGLB.axisSystemKind = 1;  // polar: both sizes from the radius factor
  VELGLB.clipMode = 1;        // (no clip circle)
  VELGLB.userOriginX = 1000;  // the centre of the polar axis system
  VELGLB.userOriginY = 1000;
  real px, py;
  vel::QQPOS2(1, 10, px, py);
  const double x0 = vel::nint(px), y0 = vel::nint(py);
  vel::RLREC(1, 10, 3, 2);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{x0, y0, 3}, {x0 + 29, y0, 2}, {x0 + 29, y0 + 19, 2}, {x0, y0 + 19, 2}, {x0, y0, 2}});
  vel::RLRND(1, 10, NAN, 2, 3);
  EXPECT_TRUE(dt::takeDraws().empty());
}

TEST(Area, TrianglesOnPostScript) {
  vt::ScratchDir dir;
  PsPage page{};
  int after = -1;
  const std::string ps = plot(dir, "PS", "velumo.ps", [] { vel::SETPAG("DA4P"); }, [&] {
    vel::SHDPAT(5);
    vel::SETRGB(1, 0, 0);
    real x[] = {300, 1200, 300}, y[] = {300, 300, 1400};
    vel::TRIFLL(x, y);
    vel::GETPAT(after);
    vel::CLPWIN(0, 1500, 2099, 1469);
    real x2[] = {300, 1200, 300}, y2[] = {1600, 1600, 3200};  // a corner below the window
    vel::TRIFLL(x2, y2);
    page = psPage();
  });
  EXPECT_EQ(after, 5);
  const std::string b = body(ps);
  // The colour record, then six device integers and "tri".
  std::smatch m;
  ASSERT_TRUE(std::regex_search(b, m, std::regex(" 255 0 0 f (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+) tri ")))
      << b;
  EXPECT_EQ(m[1].str(), std::to_string(vel::roundHalfUp(page.d * 300)));
  EXPECT_EQ(m[2].str(), std::to_string(vel::roundHalfUp(page.d * (2969 - 300))));
  EXPECT_EQ(b.find(" tri ", static_cast<size_t>(m.position(0) + m.length(0))), std::string::npos);  // the second is outlined and hatched

  const vt::Image img = render(dir, "velumo.ps");
  int px, py;
  page.pixel(500, 600, px, py);
  EXPECT_LT(img.grey(px, py), 120);
  page.pixel(500, 1800, px, py);  // inside the hatched one
  int red = 0;
  for (int dy = -3; dy <= 3; ++dy) red += img.grey(px, py + dy) < 200 ? 1 : 0;
  EXPECT_GT(red, 0);
  page.pixel(310, 2990, px, py);  // in the triangle, beyond the window
  EXPECT_GT(img.grey(px, py), 240);
}

TEST_F(Areas, TrianglesBeyondTheWindowAreOutlinedAndCut) {
  VELGLB.deviceCode = 504;
  VELGLB.originX = 100;
  vel::SHDPAT(3);
  real x[] = {-50, 200, 200}, y[] = {100, 100, 300};
  vel::TRIFLL(x, y);  // the first corner lies at x = 50 with the origin: inside
  EXPECT_TRUE(dt::takeDraws().empty());
  real x2[] = {-150, 200, 200};
  vel::TRIFLL(x2, y);
  vel::QQSTRK();
  const auto d = dt::takeDraws();
  // The outline, clipped, with the origin added once; the fill, solid for
  // the call, is a path cut to the window that goes to the file directly.
  ASSERT_GE(d.size(), 3u);
  EXPECT_LE(d.size(), 5u);
  EXPECT_DRAWS((std::vector<Draw>(d.begin(), d.begin() + 3)), {{0, 100, 3}, {300, 100, 2}, {300, 300, 2}});
  int pattern = 0;
  vel::GETPAT(pattern);
  EXPECT_EQ(pattern, 3);
  EXPECT_EQ(VELGLB.patternAngle, 135);
}

TEST_F(Areas, BoxesWriteThePendingLinesFirst) {
  for (int device : {201, 151, 401}) {
    VELGLB.deviceCode = device;
    vel::LINE(10, 10, 100, 100);
    vel::DBOX(20, 20, 30, 30, 3);
    const auto d = dt::takeDraws();
    if (device == 151) {
      EXPECT_EQ(d.size(), 2u) << device;  // the line; the dither plots its points itself
    } else {
      ASSERT_GE(d.size(), 4u) << device;
      EXPECT_DRAWS((std::vector<Draw>(d.begin(), d.begin() + 2)), {{10, 10, 3}, {100, 100, 2}});
    }
  }
  // A box far higher than any paper gets at most 16384 hatch lines.
  VELGLB.deviceCode = 201;
  const int pageY = VELGLB.pageExtentY, clipY = VELGLB.clipYMax;
  VELGLB.pageExtentY = 1000000000;
  VELGLB.clipYMax = 1000000000;
  vel::DBOX(20, 20, 30, 900000000, 3);
  const auto tall = dt::takeDraws();
  EXPECT_GT(tall.size(), 2u * 16000);
  EXPECT_LE(tall.size(), 2u * 16386);
  EXPECT_EQ(tall.back().y, 900000000);
  VELGLB.pageExtentY = pageY;
  VELGLB.clipYMax = clipY;
  vel::DBOX(20, 20, 30, 30, -3);
  vel::RECFLL(20, 20, 10, 10, -3);
  EXPECT_TRUE(dt::takeDraws().empty());
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in RECFLL!   (  -3)"});
}

TEST(Area, PageFillAndBorder) {
  vt::ScratchDir dir;
  int before = -1, after = -2;
  const std::string ps = plot(dir, "PS", "velumo.ps", nullptr, [&] {
    vel::ORIGIN(100, 100);
    vel::SETCLR(50);
    vel::GETCLR(before);
    vel::PAGFLL(vel::INTRGB(0, 1, 0));
    vel::PAGFLL(-1);
    vel::GETCLR(after);
    vel::PAGERA();
  });
  EXPECT_EQ(before, after);
  const std::string b = body(ps);
  // The whole turned page, in green, half a unit beyond the middles of its
  // outer units.
  EXPECT_TRUE(has(b, " 0 0 3899 5515 0 255 0 e ")) << b;
  const vt::Image img = render(dir, "velumo.ps");
  EXPECT_LT(img.rgb[static_cast<size_t>(3 * (400 * img.width + 300))], 10);
  EXPECT_GT(img.rgb[static_cast<size_t>(3 * (400 * img.width + 300) + 1)], 240);
}

TEST_F(Areas, PageBorderAndHeader) {
  VELGLB.characterHeight = 36;  // the header is written at 0.6 of it
  vel::PAGERA();
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 0, 3}, {0, 2099, 2}, {2969, 2099, 2}, {2969, 0, 2}, {0, 0, 2}});
  vel::PAGFLL(-1);
  vel::PAGHDR("A", "B", 5, 0);
  vel::PAGHDR("A", "B", 1, 2);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in PAGFLL!   (  -1)",
                                    " <<<< Warning   2: Incorrect parameter in PAGHDR!   (   5)",
                                    " <<<< Warning   2: Incorrect parameter in PAGHDR!   (   2)"}));
  const int height = VELGLB.characterHeight, angle = VELGLB.textAngle;
  vel::PAGHDR("A", "B", 3, 1);
  EXPECT_EQ(VELGLB.characterHeight, height);
  EXPECT_EQ(VELGLB.textAngle, angle);

  struct Case {
    int position, direction, x, y;
  };
  const Case cases[] = {{1, 0, 100, 2099 - 15 - 20}, {2, 0, 2969 - 100 - 500, 2099 - 15 - 20},
                        {3, 0, 2969 - 100 - 500, 15}, {4, 0, 100, 15},
                        {1, 1, 15, 2099 - 100},       {2, 1, 2969 - 15, 2099 - 500 - 100},
                        {3, 1, 2969 - 15, 100},       {4, 1, 15, 100 + 500}};
  for (const auto& c : cases) {
    int x = 0, y = 0;
    vel::pageHeaderPosition(c.position, c.direction, 500, 20, x, y);
    EXPECT_EQ(x, c.x) << c.position << c.direction;
    EXPECT_EQ(y, c.y) << c.position << c.direction;
  }

  const std::string date = "01.02.2003", time = "04:05:06";
  EXPECT_EQ(vel::pageHeaderText("Run 7   ", "final", date, time), "Run 7 01.02.2003, 04:05:06, VELUMO 9.0 final");
  EXPECT_EQ(vel::pageHeaderText("   ", "x", date, time), " 01.02.2003, 04:05:06, VELUMO 9.0 x");
  EXPECT_EQ(vel::pageHeaderText(std::string(99, 'a'), "second", date, time), std::string(99, 'a') + " " + date +
                                                                                 ", " + time + ", VELUMO 9.0");
  const std::string longest = vel::pageHeaderText(std::string(150, 'b'), "second", date, time);
  EXPECT_EQ(longest, std::string(100, 'b') + " " + date + ", " + time + ", VELUMO 9.");  // cut at 132
  EXPECT_EQ(vel::pageHeaderText("c", std::string(200, 'd'), date, time).size(), 132u);
}

TEST(Area, NewPagesOfEpsAndTheMetafileWriteOnlyThePendingLines) {
  vt::ScratchDir dir;
  for (const char* device : {"EPS", "GKSM"}) {
    std::string withPage, without;
    for (bool page : {true, false}) {
      const std::string file = std::string("velumo") + (page ? "" : "_1") + (device[0] == 'E' ? ".eps" : ".met");
      (page ? withPage : without) = plot(dir, device, file.c_str(), nullptr, [page] {
        vel::LINE(100, 100, 500, 500);
        if (page) vel::NEWPAG();
      });
    }
    // The files differ at most in the creation date.
    auto strip = [](std::string s) { return std::regex_replace(s, std::regex("%%CreationDate: [^\n]*"), ""); };
    EXPECT_EQ(strip(withPage), strip(without)) << device;
  }
}

TEST_F(Areas, WmfPolygonsBeyondTheirSixteenBitCountAreHatched) {
  // A WMF polygon record holds at most 32767 points; a larger solid area is
  // hatched through the line pipeline instead of sent as one polygon.
  VELGLB.deviceCode = 221;
  VELGLB.areaOutlineOn = 0;
  vel::SHDPAT(16);
  const int n = 40000;
  std::vector<int> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    const double t = 6.283185307179586 * i / n;
    x[i] = 500 + static_cast<int>(std::lround(300 * std::cos(t)));
    y[i] = 500 + static_cast<int>(std::lround(300 * std::sin(t)));
  }
  dt::takeDraws();
  vel::AREAF(x.data(), y.data(), n);
  vel::QQSTRK();
  EXPECT_FALSE(dt::takeDraws().empty());
}
