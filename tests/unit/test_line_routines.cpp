/*
 * Checks the clipping window, the clip modes and borders, and the line routines in plot and user
 * coordinates against VELGLB. Two sources are compared: the moves and draws that dt::takeDraws
 * returns as (x, y, pen) entries, where pen 3 starts a stroke and 2 continues it, and the warnings
 * from vt::takeLines. Lines stay buffered until QQSTRK or a new clipping window strokes them, so
 * each test strokes before it reads the draws. linearAxes sets up a level-2 axis system directly
 * in the globals, so that the user-coordinate routines have a mapping.
 */
#include "draw/line_routines.h"

#include "control/page.h"
#include "control/velglb.h"
#include "draw/line_style.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

class LineRoutines : public dt::DrawTest {};

struct Window {
  int nx, ny, nw, nh;
  bool operator==(const Window&) const = default;
};

// Starts from -1, so any field that GETCLP leaves unfilled shows up in the comparison.
Window getclp() {
  Window w{-1, -1, -1, -1};
  vel::GETCLP(w.nx, w.ny, w.nw, w.nh);
  return w;
}

// A linear axis system at level 2: x 0..100 on 100..1100, y 0..10 on
// 1500 up to 500; the axis rectangle as clipping rectangle.
void linearAxes() {
  VELGLB.level = 2;
  VELGLB.axisStartX = 0;
  VELGLB.axisStartY = 0;
  VELGLB.axisScaleX = 10;
  // With this scale, Y 5 maps to 1500 - 5 * 100 = 1000, the height that the RLINE draws below
  // expect.
  VELGLB.axisScaleY = 100;
  VELGLB.mappingOriginX = 100;
  VELGLB.mappingOriginY = 1500;
  VELGLB.valueMinX = 0;
  VELGLB.valueMaxX = 100;
  VELGLB.valueMinY = 0;
  VELGLB.valueMaxY = 10;
  VELGLB.axisClipXMin = 100;
  VELGLB.axisClipYMin = 500;
  VELGLB.axisClipXMax = 1100;
  VELGLB.axisClipYMax = 1500;
  // Sets the same unit that JQQLEV installs on its first check, the one the warnings are written
  // to.
  VELGLB.warningUnit = 6;
}

}  // namespace

TEST_F(LineRoutines, ClippingWindow) {
  // CLPWIN takes a corner plus width and height, so the last pixel is 100 + 200 - 1 = 299 across
  // and 100 + 50 - 1 = 149 down; a window also sets the border mode to 1.
  vel::CLPWIN(100, 100, 200, 50);
  EXPECT_EQ(VELGLB.clipXMin, 100);
  EXPECT_EQ(VELGLB.clipXMax, 299);
  EXPECT_EQ(VELGLB.clipYMin, 100);
  EXPECT_EQ(VELGLB.clipYMax, 149);
  EXPECT_EQ(VELGLB.clipBorderMode, 1);
  EXPECT_EQ(getclp(), (Window{100, 100, 200, 50}));

  vel::CLPWIN(0, 0, 2970, 2100);  // exactly the page
  EXPECT_EQ(getclp(), (Window{0, 0, 2970, 2100}));
  EXPECT_TRUE(vt::out().empty());
  // A width one past the page is refused with no value shown, while a negative y and a zero height
  // show the offending value; none of the three calls changes the window.
  vel::CLPWIN(0, 0, 2971, 10);
  vel::CLPWIN(5, -3, 10, 10);
  vel::CLPWIN(5, 5, 10, 0);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CLPWIN!",
                                                        " <<<< Warning   2: Incorrect parameter in CLPWIN!   (  -3)",
                                                        " <<<< Warning   2: Incorrect parameter in CLPWIN!   (   0)"}));
  EXPECT_EQ(getclp(), (Window{0, 0, 2970, 2100}));

  // Counted from the bottom, the window hangs down from its upper edge.
  vel::PAGORG("BOTT");
  // Counted from the bottom, y 1999 maps to 2099 - 1999 = 100, the upper edge, and the height of
  // 50 reaches down to 149.
  vel::CLPWIN(100, 1999, 200, 50);
  EXPECT_EQ(VELGLB.clipYMin, 100);
  EXPECT_EQ(VELGLB.clipYMax, 149);
  EXPECT_EQ(getclp(), (Window{100, 1999, 200, 50}));
  vel::CLPWIN(0, 2099, 10, 2100);  // from the top edge down to the bottom
  EXPECT_EQ(getclp(), (Window{0, 2099, 10, 2100}));
  // y 20 maps to 2099 - 20 = 2079, and 22 rows from there pass the last row 2099, so the call is
  // refused.
  vel::CLPWIN(0, 20, 10, 22);  // would reach below the page
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CLPWIN!"});

  // Values at the ends of the int range are refused, never wrapped.
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  // A value that does not fit into four places prints as ****; the window from the earlier call
  // survives all three calls.
  vel::CLPWIN(0, kMin, 10, 10);
  vel::CLPWIN(0, 10, kMax, kMax);
  vel::CLPWIN(kMax, kMax, kMax, kMax);
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CLPWIN!   (****)",
                                      " <<<< Warning   2: Incorrect parameter in CLPWIN!",
                                      " <<<< Warning   2: Incorrect parameter in CLPWIN!   (****)"}));
  EXPECT_EQ(getclp(), (Window{0, 2099, 10, 2100}));
}

TEST_F(LineRoutines, ANewWindowStrokesThePendingLineAgainstTheOldOne) {
  vel::QQMOVE(0, 10);
  vel::QQDRAW(500, 10);
  // The new window first strokes the line drawn so far, clipped to the whole page, and only then
  // does the second line get cut to x 100..199.
  vel::CLPWIN(100, 0, 100, 100);
  vel::QQMOVE(0, 10);
  vel::QQDRAW(500, 10);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 10, 3}, {500, 10, 2}, {100, 10, 3}, {199, 10, 2}});
}

TEST_F(LineRoutines, ClipModesAndBorders) {
  struct Case {
    const char* key;
    int mode;
  };
  for (const Case& c : {Case{"RECT", 3}, Case{"none", 1}, Case{"Circle", 2}, Case{"auto", 0}}) {
    vel::CLPMOD(c.key);
    EXPECT_EQ(VELGLB.clipMode, c.mode) << c.key;
  }
  // NOCLIP sets the same mode as NONE, and a refused keyword such as OVAL leaves that mode in
  // place.
  vel::NOCLIP();
  EXPECT_EQ(VELGLB.clipMode, 1);
  vel::CLPMOD("OVAL");
  EXPECT_EQ(VELGLB.clipMode, 1);
  // Without an axis system, at level 1, CLPBOR only warns.
  vel::CLPBOR("AXIS");
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CLPMOD!   (OVAL)",
                                                        " <<<< Warning   3: Incorrect level in CLPBOR!   (   1)"}));

  linearAxes();
  vel::CLPMOD("AUTO");
  // AXIS takes the axis rectangle inclusively as the window: 1100 - 100 + 1 = 1001 wide, and the
  // same high.
  vel::CLPBOR("AXIS");
  EXPECT_EQ(VELGLB.clipBorderMode, 2);
  EXPECT_EQ(getclp(), (Window{100, 500, 1001, 1001}));
  vel::RLINE(-50, 5, 50, 5);  // the axis system's own switch leaves the window alone
  EXPECT_EQ(getclp(), (Window{100, 500, 1001, 1001}));
  vel::CLPBOR("PAGE");
  EXPECT_EQ(VELGLB.clipBorderMode, 0);
  EXPECT_EQ(getclp(), (Window{0, 0, 2970, 2100}));
  vel::CLPWIN(10, 10, 10, 10);
  vel::CLPBOR("BOX");
  EXPECT_EQ(VELGLB.clipBorderMode, 0);  // reset all the same
  EXPECT_EQ(getclp(), (Window{10, 10, 10, 10}));
}

TEST_F(LineRoutines, SolidPlotCoordinateRoutines) {
  real x[3] = {100, 200, 150};
  real y[3] = {100, 100, 200};
  vel::XPOLYL(x, y, 3);
  // A polyline of a single point adds no draws, while the three-point one closes back to its first
  // point.
  vel::XPOLYL(x, y, 1);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{100, 100, 3}, {200, 100, 2}, {150, 200, 2}, {100, 100, 2}});

  vel::LINTYP(2);  // ignored by the solid routines
  VELGLB.originX = 50;  // and so is the origin
  vel::PAGORG("BOTT");
  // With the origin at the bottom, XMOVE and XDRAW mirror y 0 to 2099.
  vel::XMOVE(0, 0);
  vel::XDRAW(30, 0);
  vel::XPOLYL(x, y, 2);  // not mirrored
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{0, 2099, 3}, {30, 2099, 2}, {100, 100, 3}, {200, 100, 2}, {100, 100, 2}});
}

TEST_F(LineRoutines, StyledPlotCoordinateRoutines) {
  VELGLB.originX = 50;
  VELGLB.originY = 10;
  vel::PAGORG("BOTT");
  // x becomes 0 + 50 = 50; y mirrors to 2099 - 100 = 1999 before the origin's 10 is added, giving
  // 2009.
  vel::STRTPT(0, 100);
  vel::CONNPT(100, 100);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{50, 2009, 3}, {150, 2009, 2}});
  VELGLB.level = 0;
  vel::STRTPT(0, 0);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in STRTPT!   (   0)"});
}

TEST_F(LineRoutines, UserCoordinateRoutines) {
  vel::RLINE(0, 0, 10, 10);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in RLINE!   (   1)"});

  linearAxes();
  // The start at -20 lies outside the scaling, which warns with both values; X 50 maps to 100 + 50
  // * 10 = 600.
  vel::RLINE(-20, 5, 50, 5);  // clipped to the axis system, stroked at once
  EXPECT_EQ(vt::takeLines(),
            std::vector<std::string>{" <<<< ( -0.2000E+02 /  0.5000E+01) out of axis scaling!"});
  EXPECT_DRAWS(dt::takeDraws(), {{100, 1000, 3}, {600, 1000, 2}});
  EXPECT_EQ(getclp(), (Window{0, 0, 2970, 2100}));  // switched back

  vel::RLSTRT(0, 0);
  vel::RLCONN(100, 10);
  vel::QQSTRK();
  EXPECT_DRAWS(dt::takeDraws(), {{100, 1500, 3}, {1100, 500, 2}});

  VELGLB.scalingModes[1] = 1;  // a logarithmic Y axis refuses 0
  // Both calls refuse the non-positive Y, so nothing is left for QQSTRK to draw.
  vel::RLINE(1, 0, 2, 1);
  vel::RLCONN(1, -1);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning  27: Non positive values for log scaling in RLINE!",
                                                        " <<<< Warning  27: Non positive values for log scaling in RLCONN!"}));
  vel::QQSTRK();
  EXPECT_TRUE(dt::takeDraws().empty());
}
