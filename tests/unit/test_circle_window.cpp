// The clip circle of polar axes and round maps within the clip rectangle,
// and lines through points that lie nowhere.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/velglb.h"
#include "draw/clip.h"
#include "draw/line_routines.h"
#include "draw/line_style.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"

using dt::Draw;
using vel::real;
using vel::VELGLB;

namespace {

class CircleWindow : public dt::DrawTest {
 protected:
  // The circle of a polar axis system whose lower part lies below the page
  // (2099 plot units high).
  void circleBelowThePage() {
    VELGLB.circleClipOn = 1;
    VELGLB.clipCentreX = 500;
    VELGLB.clipCentreY = 2000;
    VELGLB.clipRadius = 300;
  }
};

struct Pt {
  real x, y;
};

void stroke(const std::vector<Pt>& p) {
  vel::QQMOVE(p[0].x, p[0].y);
  for (size_t i = 1; i < p.size(); ++i) vel::QQDRAW(p[i].x, p[i].y);
  vel::QQSTRK();
}

const real kInf = std::numeric_limits<real>::infinity();
const real kNaN = std::numeric_limits<real>::quiet_NaN();

}  // namespace

TEST_F(CircleWindow, CutAtThePageAsWell) {
  circleBelowThePage();
  struct Case {
    const char* what;
    std::vector<Pt> line;
    std::vector<Draw> expected;
  };
  const std::vector<Case> cases = {
      {"from inside down off the page", {{500, 1900}, {500, 2250}}, {{500, 1900, 3}, {500, 2099, 2}}},
      {"up from below the page through the circle", {{500, 2500}, {500, 1500}}, {{500, 2099, 3}, {500, 1700, 2}}},
      {"a chord below the page", {{200, 2200}, {800, 2200}}, {}},
      {"off the page and back",
       {{400, 2000}, {400, 2200}, {600, 2200}, {600, 2000}},
       {{400, 2000, 3}, {400, 2099, 2}, {600, 2099, 3}, {600, 2000, 2}}},
      // No point far off reaches the circle's arithmetic: the line ends on
      // the circle, not somewhere on the way to the far point.
      {"to a point far off", {{500, 2000}, {1e30f, 2000}}, {{500, 2000, 3}, {800, 2000, 2}}},
      {"from a point far off", {{-1e30f, 1950}, {500, 1950}}, {{204.196f, 1950, 3}, {500, 1950, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stroke(c.line);
    auto d = dt::takeDraws();
    ASSERT_EQ(d.size(), c.expected.size()) << dt::show(d);
    for (size_t i = 0; i < d.size(); ++i) {
      EXPECT_EQ(d[i].pen, c.expected[i].pen);
      // The crossings with the circle are found to 0.1 plot units.
      EXPECT_NEAR(d[i].x, c.expected[i].x, 0.1);
      EXPECT_NEAR(d[i].y, c.expected[i].y, 0.1);
    }
  }
  EXPECT_EQ(vel::JQQCLP(500, 2000), 0);
  EXPECT_EQ(vel::JQQCLP(500, 2200), 1);  // in the circle, below the page
  EXPECT_EQ(vel::JQQCLP(500, 1650), 1);  // on the page, beyond the circle

  // A window of CLPWIN holds the circle in as the page does.
  vel::CLPWIN(0, 0, 550, 2100);
  circleBelowThePage();
  stroke({{300, 2000}, {700, 2000}});
  EXPECT_DRAWS(dt::takeDraws(), {{300, 2000, 3}, {549, 2000, 2}});

  // The outlines of a line drawn wide in software keep within the page too.
  vel::CLPWIN(0, 0, 2969, 2100);
  circleBelowThePage();
  vel::LINWID(15);
  stroke({{300, 1900}, {500, 2300}, {700, 1900}});
  const auto d = dt::takeDraws();
  EXPECT_GT(d.size(), 10u);
  for (const auto& e : d) {
    EXPECT_LE(e.y, 2099.001) << dt::show({e});
    EXPECT_LE(std::hypot(e.x - 500, e.y - 2000), 300.1) << dt::show({e});
  }
}

// A point that lies nowhere (a user point that could not be converted, or
// an infinite one) is left out of the line, which breaks there: the next
// point drawn starts with a move, in the rectangle as in the circle.
TEST_F(CircleWindow, PointsThatLieNowhereBreakTheLine) {
  struct Case {
    const char* what;
    std::vector<Pt> line;
    std::vector<Draw> expected;
  };
  const std::vector<Case> cases = {
      {"not a number", {{400, 1900}, {450, 1950}, {kNaN, kNaN}, {550, 1950}, {600, 1900}},
       {{400, 1900, 3}, {450, 1950, 2}, {550, 1950, 3}, {600, 1900, 2}}},
      {"infinite", {{400, 1900}, {450, 1950}, {kInf, -kInf}, {550, 1950}, {600, 1900}},
       {{400, 1900, 3}, {450, 1950, 2}, {550, 1950, 3}, {600, 1900, 2}}},
      {"the first point", {{kNaN, kNaN}, {450, 1950}, {550, 1950}}, {{450, 1950, 3}, {550, 1950, 2}}},
      {"the last point", {{450, 1950}, {550, 1950}, {kNaN, 1950}}, {{450, 1950, 3}, {550, 1950, 2}}},
  };
  for (bool circle : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (circle ? " in the circle" : " in the rectangle"));
      if (circle) circleBelowThePage();
      stroke(c.line);
      EXPECT_DRAWS(dt::takeDraws(), c.expected);
    }
  }
}
