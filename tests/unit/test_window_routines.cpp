// The window routines apart from a display: the level-0 settings, the
// geometry requests and their checks, external drawables, the cursor
// settings, the screen colours reversed, and the calls refused on devices
// that are not windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "control/colour_table.h"
#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "raster/cursor_input.h"
#include "raster/window_routines.h"
#include "support.h"

namespace {

using Lines = std::vector<std::string>;
using vel::VELGLB;

TEST(WindowRoutines, SettingsAndTheirChecks) {
  vel::WINAPP("WIND");
  vel::X11MOD("pixmap");
  vel::CLRMOD("FULL");
  EXPECT_EQ((std::vector<int>{VELGLB.applicationMode, VELGLB.x11StoreMode, VELGLB.colourCellMode}),
            (std::vector<int>{1, 3, 1}));
  vel::WINAPP("CONS");
  vel::WINDOW(-1, 5, 10, 10);
  vel::WINDOW(1, 5, 10, 0);
  vel::WINSIZ(-4, 10);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in WINDOW!   (  -1)",
                                    " <<<< Warning   2: Incorrect parameter in WINDOW!   (   0)",
                                    " <<<< Warning   2: Incorrect parameter in WINSIZ!   (  -4)"}));
  EXPECT_EQ(VELGLB.windowGeometryMode, 0);
  vel::WINDOW(1, 2, 300, 200);
  EXPECT_EQ(VELGLB.windowGeometryMode, 1);
  vel::WINSIZ(400, 250);
  EXPECT_EQ(VELGLB.windowGeometryMode, 2);
  EXPECT_EQ(std::vector<int>(VELGLB.requestedWindow, VELGLB.requestedWindow + 4), (std::vector<int>{1, 2, 400, 250}));
  // An external drawable keeps the picture in a pixmap of the library; a
  // dialog widget that does not exist changes nothing more (the widget
  // query says why).
  vel::SETXID(77, "WIDG");
  EXPECT_EQ(VELGLB.externalWindowMode, 3);
  EXPECT_EQ(VELGLB.x11StoreMode, 3);
  vel::SETXID(0, "NONE");
  EXPECT_EQ(VELGLB.x11StoreMode, 0);
  EXPECT_EQ(vt::takeLines(), Lines{"<<<< Not call to WGINI before GWGXID!"});
}

TEST(WindowRoutines, CursorSettings) {
  vel::METAFL("VIRT");
  vel::VELINI();
  vel::CSRUNI("PIXEL");
  vel::CSRTYP("ARROW");
  vel::CSRMOD("READ", "POSITION");
  vel::CSRMOD("GET", "XYZ");
  EXPECT_EQ((std::vector<int>{VELGLB.cursorUnitMode, VELGLB.cursorShapeMode, VELGLB.cursorPositionMode}),
            (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in CSRMOD!   (XYZ)"});
  // Not a window: the cursor routines say so, SETCSR says nothing.
  int x = 0, y = 0, key = 0;
  vel::CSRPT1(x, y);
  vel::CSRPOS(x, y, key);
  vel::SETCSR("CROSS");
  EXPECT_EQ(key, -1);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning 101: Bad output device in CSRPT1!",
                                    " <<<< Warning 101: Bad output device in CSRPOS!"}));
  // OPNWIN and WINTIT on a raster.
  vel::OPNWIN(2);
  vel::OPNWIN(9);
  vel::WINTIT("x");
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning  56: Incorrect file format in OPNWIN!",
                                    " <<<< Warning   2: Incorrect parameter in OPNWIN!   (   9)",
                                    " <<<< Warning  56: Incorrect file format in WINTIT!"}));
  int id = 0;
  vel::GETXID(id, "SCREEN");
  EXPECT_EQ(id, -1);
  vel::VELFIN();
  // Before VELINI the CSR settings warn and are made all the same.
  vt::takeLines();
  vel::CSRUNI("PLOT");
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   3: Incorrect level in CSRUNI!   (   0)"});
  EXPECT_EQ(VELGLB.cursorUnitMode, 0);
}

TEST(WindowRoutines, ReversedScreenColours) {
  vel::METAFL("VIRT");
  vel::VELINI();
  const int first = VELGLB.colourTable[0], last = VELGLB.colourTable[255];
  vel::REVSCR();
  EXPECT_EQ((std::vector<int>{VELGLB.colourTable[0], VELGLB.colourTable[255]}), (std::vector<int>{last, first}));
  vel::SETVLT("SMALL");
  const int one = VELGLB.colourTable[1];
  vel::REVSCR();
  EXPECT_EQ(VELGLB.colourTable[0], one);
  vel::VELFIN();
}

TEST(WindowRoutines, ScreenQuestionsWithoutADisplay) {
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display ? display : "";
  unsetenv("DISPLAY");
  char dsp[4];
  int w = -1, h = -1, bpp = -1;
  vel::GETDSP(vel::FBuf(dsp, 4));
  vel::GETSCR(w, h);
  vel::GETBPP(bpp);
  EXPECT_EQ((std::vector<std::string>{std::string(dsp, 4)}), (std::vector<std::string>{"NONE"}));
  EXPECT_EQ((std::vector<int>{w, h, bpp}), (std::vector<int>{0, 0, 8}));
  if (display) setenv("DISPLAY", kept.c_str(), 1);
}

}  // namespace
