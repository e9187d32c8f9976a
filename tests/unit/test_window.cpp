// The window driver on Xvfb servers: window geometry, polylines, polygons and
// boxes read back from the drawable, the store modes, titles, the colour
// cells of each kind of screen, and the waits that a queued event ends.
// gtest before Xlib, whose macros (None, Bool) collide with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "control/process_state.h"
#include "control/velglb.h"
#include "raster/raster_fields.h"
#include "raster/window_services.h"
#include "raster/window_state.h"
#include "xvfb_support.h"

namespace {

using vel::windowDriver;

constexpr int kStor = 0, kAuto = 2, kPixm = 3;

// Table entries: 0 black, 1 red, 2 green, 3 blue, 255 white, the rest grey.
std::vector<int> testTable(int entry5 = 0x808080) {
  std::vector<int> t(256, 0x808080);
  t[0] = 0x000000;
  t[1] = 0xFF0000;
  t[2] = 0x00FF00;
  t[3] = 0x0000FF;
  t[5] = entry5;
  t[255] = 0xFFFFFF;
  return t;
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// Starts the driver as VELINI does for a device code, and loads the test table.
Geometry start(int storeMode = kAuto, int code = 72, int colourCellMode = 0) {
  Geometry g;
  int bits = 8;
  vel::QQWINI(code, 2969, 2099, 0, g.x, g.y, g.width, g.height, bits, colourCellMode, storeMode, 0);
  vel::QQWVLT(1, testTable().data());
  return g;
}

unsigned long pixelAt(Drawable d, int x, int y) {
  XImage* img = XGetImage(windowDriver.display, d, x, y, 1, 1, AllPlanes, ZPixmap);
  unsigned long p = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  return p;
}
unsigned long pixelAt(int x, int y) { return pixelAt(windowDriver.drawable, x, y); }

// The 8-bit colour of a pixel value in the driver's colormap.
unsigned colourOf(unsigned long pixel) {
  XColor c{};
  c.pixel = pixel;
  XQueryColor(windowDriver.display, windowDriver.colormap, &c);
  return (c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8);
}

std::string titleOf(Window w) {
  char* name = nullptr;
  XFetchName(windowDriver.display, w, &name);
  std::string s = name ? name : "";
  if (name) XFree(name);
  return s;
}

bool windowExists(Window w) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  XQueryTree(windowDriver.display, DefaultRootWindow(windowDriver.display), &root, &parent, &children, &n);
  bool found = false;
  for (unsigned i = 0; i < n; ++i) found = found || children[i] == w;
  if (children) XFree(children);
  return found;
}

class WindowDriver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new vt::Xvfb("640x480x24"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server->ok()) << "Xvfb did not start";
    setenv("DISPLAY", server->display().c_str(), 1);
    vt::watchdog(30);
  }
  void TearDown() override {
    // The connection goes before the server does.
    vel::testing::resetProcessState();
    vt::watchdog(0);
  }

  static vt::Xvfb* server;
  const unsigned long red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, black = 0, white = 0xFFFFFF;
};
vt::Xvfb* WindowDriver::server = nullptr;

TEST_F(WindowDriver, GeometryByDeviceCodeAndGeometryMode) {
  // 640 x 480 screen; the default page is 2969 x 2099 plot units.
  struct Case {
    int code, pageWidth, pageHeight, mode;
    Geometry asked, got;
  };
  const Case cases[] = {
      {72, 2969, 2099, 0, {}, {203, 168, 426, 301}},           // two thirds of the width, bottom right
      {80, 2969, 2099, 0, {}, {11, 32, 618, 437}},             // XWND: the screen less 22
      {72, 2099, 2969, 0, {}, {403, 149, 226, 320}},           // portrait page: two thirds of the height
      {80, 2099, 2969, 0, {}, {319, 31, 310, 438}},            // XWND portrait: the screen less 42
      {73, 2969, 2099, 0, {}, {203, 31, 426, 301}},            // top right
      {74, 2969, 2099, 0, {}, {11, 31, 426, 301}},             // top left
      {75, 2969, 2099, 0, {}, {11, 168, 426, 301}},            // bottom left
      {76, 2969, 2099, 0, {}, {107, 99, 426, 301}},            // centred, 10 lower
      {78, 2969, 2099, 0, {}, {91, 91, 426, 301}},             // cascade
      {72, 2969, 2099, 1, {10, 20, 5000, 5000}, {10, 20, 618, 438}},  // WINDOW: cut to the screen
      {74, 2969, 2099, 2, {10, 20, 300, 200}, {11, 31, 300, 200}},    // WINSIZ: position by the code
  };
  int bits = 0;
  Geometry g;
  vel::QQWINI(72, 2969, 2099, 0, g.x, g.y, g.width, g.height, bits, 0, kAuto, 0);
  EXPECT_EQ(bits, 24);
  for (const auto& c : cases) {
    Geometry r = c.asked;
    vel::QQWOPN(c.code, c.pageWidth, c.pageHeight, c.mode, r.x, r.y, r.width, r.height);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.width, r.height}),
              (std::vector<int>{c.got.x, c.got.y, c.got.width, c.got.height}))
        << "code " << c.code << " mode " << c.mode;
    XWindowAttributes a;
    XGetWindowAttributes(windowDriver.display, windowDriver.window, &a);
    EXPECT_EQ(a.width, c.got.width);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_EQ(vel::pixelClipRect.right, c.got.width - 1);
    EXPECT_EQ(vel::pixelClipRect.bottom, c.got.height - 1);
  }
}

TEST_F(WindowDriver, PositionBeyondSixteenBitsIsClampedNotWrapped) {
  // WINDOW may put a window anywhere beyond the screen: its position is
  // clamped to the 16 bits the protocol carries, so that it stays beyond the
  // screen instead of wrapping round to the top left corner.
  Geometry g;
  int bits = 0;
  vel::QQWINI(72, 2969, 2099, 0, g.x, g.y, g.width, g.height, bits, 0, kAuto, 0);
  const Geometry asked[] = {{640, 0, 100, 80}, {40000, 10, 100, 80}, {10, INT_MAX, 100, 80},
                            {INT_MAX, INT_MAX, INT_MAX, INT_MAX}};
  for (const Geometry& a : asked) {
    Geometry r = a;
    vel::QQWOPN(73, 2969, 2099, 1, r.x, r.y, r.width, r.height);
    EXPECT_EQ(r.x, a.x);
    EXPECT_EQ(r.y, a.y);
    XWindowAttributes w;
    XGetWindowAttributes(windowDriver.display, windowDriver.window, &w);
    EXPECT_EQ(w.x, std::min(a.x, 32767));
    EXPECT_EQ(w.y, std::min(a.y, 32767));
    EXPECT_EQ(w.map_state, IsViewable);
    vel::QQWFLL(0, 0, 10, 10, 255);  // drawing goes on
  }
}

TEST_F(WindowDriver, PolylinesGoOutInBatchesOfFifty) {
  start();
  vel::QQWCLR(1);
  // A move and 119 draws 3 pixels apart along row 20: batches of 50, 50 and
  // 22 points, each starting at the last point of the one before.
  vel::QQWDRW(10, 20, 3);
  for (int i = 1; i < 120; ++i) vel::QQWDRW(10 + 3 * i, 20, 2);
  EXPECT_EQ(windowDriver.pointCount, 22);
  EXPECT_EQ(windowDriver.points[0].x, 10 + 3 * 98);
  vel::QQWDRW(0, 0, 999);
  for (int x = 10; x <= 10 + 3 * 119; ++x) ASSERT_EQ(pixelAt(x, 20), red) << x;
  EXPECT_EQ(pixelAt(9, 20), black);
  EXPECT_EQ(pixelAt(10 + 3 * 119 + 1, 20), black);
  EXPECT_EQ(pixelAt(100, 19), black);

  // A repeated point is not stored; a move and a draw to the same point draw
  // one pixel; a move alone draws nothing.
  vel::QQWDRW(50, 50, 3);
  vel::QQWDRW(50, 50, 2);
  EXPECT_EQ(windowDriver.pointCount, 1);
  vel::QQWDRW(60, 60, 3);
  vel::QQWDRW(0, 0, 999);
  EXPECT_EQ(pixelAt(50, 50), red);
  EXPECT_EQ(pixelAt(60, 60), black);

  // Coordinates beyond 16 bits are clamped, never wrapped round.
  vel::QQWDRW(10, 40, 3);
  vel::QQWDRW(100000, 40, 2);
  vel::QQWDRW(0, 0, 999);
  EXPECT_EQ(pixelAt(300, 40), red);
  EXPECT_EQ(pixelAt(5, 40), black);
}

TEST_F(WindowDriver, PolygonsBoxesTrianglesAndErase) {
  start();
  // Six points for a polygon announced with four: the square only.
  vel::QQWCLR(2);
  vel::QQWPOL(4, 0, 1);
  const int pts[][2] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}, {300, 50}, {300, 250}};
  for (const auto& p : pts) vel::QQWPOL(p[0], p[1], 2);
  vel::QQWPOL(0, 0, 9);
  EXPECT_EQ(pixelAt(100, 100), green);
  EXPECT_EQ(pixelAt(250, 100), black);
  EXPECT_EQ(pixelAt(160, 100), black);

  vel::QQWFLL(200, 200, 10, 5, 3);
  EXPECT_EQ(pixelAt(200, 200), blue);
  EXPECT_EQ(pixelAt(209, 204), blue);
  EXPECT_EQ(pixelAt(210, 204), black);
  EXPECT_EQ(pixelAt(209, 205), black);
  vel::QQWFLL(220, 200, 0, 5, 1);  // an empty box draws nothing
  vel::QQWFLL(220, 200, 5, -3, 1);
  EXPECT_EQ(pixelAt(220, 200), black);

  const int tx[3] = {300, 360, 300}, ty[3] = {200, 200, 260};
  vel::QQWFTR(tx, ty, 0x010000FF);  // explicit red
  EXPECT_EQ(pixelAt(310, 210), red);
  EXPECT_EQ(pixelAt(355, 250), black);

  vel::QQWCLR(255);
  vel::QQWERS();
  EXPECT_EQ(pixelAt(0, 0), white);
  EXPECT_EQ(pixelAt(425, 300), white);
}

TEST_F(WindowDriver, ExplicitAndOddColours) {
  start();
  struct Case {
    int colour;
    unsigned long pixel;
  };
  const Case cases[] = {
      {0x01204080, 0x804020},  // explicit: red in the low byte
      {1, 0xFF0000},
      {257, 0xFF0000},  // indices wrap round the table
      {-255, 0xFF0000},
      {INT_MAX, 0xFFFFFF},
  };
  int row = 10;
  for (const auto& c : cases) {
    vel::QQWCLR(c.colour);
    vel::QQWDRW(10, row, 3);
    vel::QQWDRW(20, row, 2);
    vel::QQWDRW(0, 0, 999);
    EXPECT_EQ(pixelAt(15, row), c.pixel) << c.colour;
    row += 2;
  }
}

TEST_F(WindowDriver, ColourIsSetAgainAfterAWindowOpensAndATableLoads) {
  Geometry g = start();
  // Opening a window sets the drawing colour to white behind the colour
  // routine's back: the same colour given again must take effect.
  vel::QQWCLR(1);
  vel::QQWOPN(73, 2969, 2099, 0, g.x, g.y, g.width, g.height);
  vel::QQWCLR(1);
  vel::QQWDRW(10, 10, 3);
  vel::QQWDRW(30, 10, 2);
  vel::QQWDRW(0, 0, 999);
  EXPECT_EQ(pixelAt(20, 10), red);
  // A new table changes the pixel of an index on a true-colour screen.
  vel::QQWCLR(5);
  vel::QQWVLT(1, testTable(0x00FF00).data());
  vel::QQWCLR(5);
  vel::QQWDRW(10, 20, 3);
  vel::QQWDRW(30, 20, 2);
  vel::QQWDRW(0, 0, 999);
  EXPECT_EQ(pixelAt(20, 20), green);
}

TEST_F(WindowDriver, StoreModeDrawsIntoAPixmapShownOnRequest) {
  start(kStor);
  int window = 0, drawable = 0;
  vel::QQWXID(0, window);
  vel::QQWXID(2, drawable);
  EXPECT_NE(window, drawable);
  EXPECT_EQ(windowDriver.window, static_cast<Window>(window));
  int other = 0;
  vel::QQWXID(1, other);
  EXPECT_EQ(other, -1);

  vel::QQWCLR(3);
  vel::QQWDRW(10, 10, 3);
  vel::QQWDRW(100, 10, 2);
  vel::QQWDRW(0, 0, 999);
  XSync(windowDriver.display, False);
  EXPECT_EQ(pixelAt(50, 10), blue);
  EXPECT_EQ(pixelAt(windowDriver.window, 50, 10), black);
  vel::QQWSBF();
  EXPECT_EQ(pixelAt(windowDriver.window, 50, 10), blue);

  // Reopening the slot replaces the window and its pixmap and keeps the cells.
  const Window oldWindow = windowDriver.window;
  const int layout = windowDriver.cellLayout;
  Geometry g;
  vel::QQWOPN(72, 2969, 2099, 0, g.x, g.y, g.width, g.height);
  EXPECT_NE(windowDriver.window, oldWindow);
  EXPECT_FALSE(windowExists(oldWindow));
  EXPECT_EQ(windowDriver.cellLayout, layout);
  EXPECT_EQ(pixelAt(50, 10), black);
  int state = 0;
  vel::QQWSTA(1, state);
  EXPECT_EQ(state, 1);
  vel::QQWSTA(2, state);
  EXPECT_EQ(state, 0);
}

TEST_F(WindowDriver, PixmapOnlyModeShowsNothingAndNeverWaits) {
  start(kPixm);
  XWindowAttributes a;
  XGetWindowAttributes(windowDriver.display, windowDriver.window, &a);
  EXPECT_EQ(a.map_state, IsUnmapped);
  vel::QQWNPG();     // would wait for a click if the window were shown
  vel::QQWFIN(0);    // FULL: no wait, windows and connection stay
  EXPECT_EQ(windowDriver.displayOpen, 1);
}

TEST_F(WindowDriver, StoreModeMayChangeBetweenPlotsOnAKeptConnection) {
  start(kAuto);
  vel::QQWFIN(2);  // NONE: the window and the connection stay
  EXPECT_EQ(windowDriver.displayOpen, 1);
  EXPECT_EQ(titleOf(windowDriver.window), "VELUMO 1");
  // The next plot draws into a pixmap; the kept slot's drawable is its
  // window, which must not be freed as a pixmap.
  Geometry g;
  int bits = 8;
  vel::QQWINI(72, 2969, 2099, 0, g.x, g.y, g.width, g.height, bits, 0, kStor, 0);
  EXPECT_EQ(bits, 24);  // also on a kept connection
  vel::QQWFIN(2);
  vel::QQWINI(72, 2969, 2099, 0, g.x, g.y, g.width, g.height, bits, 0, kAuto, 0);
  XSync(windowDriver.display, False);
  vel::QQWFIN(3);  // NOHO: everything closed
  EXPECT_EQ(windowDriver.displayOpen, 0);
  EXPECT_EQ(windowDriver.display, nullptr);
}

TEST_F(WindowDriver, TitlesFollowTheCurrentWindow) {
  Geometry g = start(kStor);
  const Window w1 = windowDriver.window;
  EXPECT_EQ(titleOf(w1), "VELUMO 1 / Working");
  vel::QQWOPN(73, 2969, 2099, 0, g.x, g.y, g.width, g.height);
  const Window w2 = windowDriver.window;
  EXPECT_EQ(titleOf(w1), "VELUMO 1");
  EXPECT_EQ(titleOf(w2), "VELUMO 2 / Working");
  vel::QQWSEL(1);
  EXPECT_EQ(titleOf(w1), "VELUMO 1 / Working");
  EXPECT_EQ(titleOf(w2), "VELUMO 2");
  vel::QQWTIT("My plot");
  vel::QQWSEL(2);
  EXPECT_EQ(titleOf(w1), "My plot");
  // The end of the plot selects and titles the first window.
  // The selection gives the first window its working title, user title or
  // not, and the end keeps it.
  vel::QQWMB2();
  vel::QQWFIN(11);  // NOER, Return also ends the wait
  EXPECT_EQ(windowDriver.window, w1);
  EXPECT_EQ(titleOf(w1), "VELUMO 1 / Working");
  vel::QQWFIN(4 + 10 * 0);  // DELA 0: up to a second, then all closed
  EXPECT_EQ(windowDriver.displayOpen, 0);
}

TEST_F(WindowDriver, QueuedButtonPressEndsTheWaitAndFullClosesAll) {
  start(kStor);
  vel::QQWDRW(5, 5, 3);
  vel::QQWDRW(50, 5, 2);
  vel::QQWMB2();
  vel::QQWFIN(0);
  EXPECT_EQ(windowDriver.displayOpen, 0);
  EXPECT_EQ(windowDriver.previousSlot, -1);
  for (const auto& s : windowDriver.slots) EXPECT_EQ(s.openState, 0);
  // A new plot opens a new connection and takes colour cells again.
  start(kAuto);
  EXPECT_EQ(windowDriver.displayOpen, 1);
  EXPECT_EQ(windowDriver.cellLayout, vel::kCellsTrueColour);
  vel::QQWMB2();
  vel::QQWNPG();  // the queued press is the click for the next page
  EXPECT_EQ(titleOf(windowDriver.window), "VELUMO 1");
  vel::QQWFIN(3);
}

// Sends an event to a window from a connection of its own.
void sendFromOutside(Window w, XEvent e) {
  Display* other = XOpenDisplay(nullptr);
  if (!other) return;
  e.xany.window = w;
  if (e.type == ClientMessage) {
    e.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(other, "WM_DELETE_WINDOW", False));
  }
  XSendEvent(other, w, False, 0, &e);
  XSync(other, False);
  XCloseDisplay(other);
}

TEST_F(WindowDriver, CloseRequestOfAnotherWindowClosesOnlyThatWindow) {
  Geometry g = start(kStor);
  vel::QQWOPN(73, 2969, 2099, 0, g.x, g.y, g.width, g.height);
  const Window w2 = windowDriver.window;
  vel::QQWSEL(1);
  const Window w1 = windowDriver.window;
  XSync(windowDriver.display, False);
  // During the wait a window manager asks to close window 2, then the user
  // presses button 2 in window 1.
  pid_t child = fork();
  if (child == 0) {
    usleep(300000);
    XEvent e{};
    e.type = ClientMessage;
    sendFromOutside(w2, e);
    usleep(100000);
    e = XEvent{};
    e.xbutton.type = ButtonPress;
    e.xbutton.button = Button2;
    e.xbutton.same_screen = True;
    sendFromOutside(w1, e);
    _exit(0);
  }
  ASSERT_GT(child, 0);
  vel::QQWFIN(1);  // NOER: the windows stay afterwards
  waitpid(child, nullptr, 0);
  int state = -1;
  vel::QQWSTA(2, state);
  EXPECT_EQ(state, 0);
  EXPECT_FALSE(windowExists(w2));
  vel::QQWSTA(1, state);
  EXPECT_EQ(state, 1);
  EXPECT_TRUE(windowExists(w1));
  EXPECT_EQ(windowDriver.displayOpen, 1);
}

// Colour cells on each kind of screen, each on its own server. Table entry
// 1 is red, 2 green, 3 blue.
TEST(WindowColourCells, LayoutByScreen) {
  struct Case {
    const char* screen;
    const char* visualClass;
    int colourCellMode;
    int leftFree;  // free cells another client leaves in the shared colormap, -1 all
    int layout, cellCount;
    unsigned index2, index3;  // colours shown by indices 2 and 3
  };
  const unsigned red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  const Case cases[] = {
      // 129 shared cells: index 2 shares the cell of index 1.
      {"320x240x8", nullptr, 0, -1, vel::kCellsShared, 129, red, blue},
      {"320x240x8", nullptr, 2, -1, vel::kCellsShared, 129, green, blue},
      {"320x240x8", nullptr, 1, -1, vel::kCellsPrivate, 256, green, blue},
      // 65 shared cells: indices 1, 2 and 3 share cell 1, which shows entry 3.
      {"320x240x8", nullptr, 0, 100, vel::kCellsShared, 65, blue, blue},
      // A full shared colormap: a private one with 129 cells of our own.
      {"320x240x8", nullptr, 0, 20, vel::kCellsPrivate, 129, red, blue},
      {"320x240x8", "4", 0, -1, vel::kCellsTrueColour, 256, green, blue},
      {"320x240x16", nullptr, 0, -1, vel::kCellsTrueColour, 256, green, blue},
      // DirectColor at 16 bits has no cell rule: pixel values 0 and 255.
      {"320x240x16", "5", 0, -1, vel::kCellsNone, 0, 255, 255},
  };
  vt::watchdog(60);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " class " + (c.visualClass ? c.visualClass : "default") + " mode " +
                 std::to_string(c.colourCellMode) + " left free " + std::to_string(c.leftFree));
    vt::Xvfb server(c.screen, c.visualClass);
    ASSERT_TRUE(server.ok());
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    if (c.leftFree >= 0) {
      // Another client takes all free cells but leftFree.
      const Colormap shared = DefaultColormap(other, 0);
      unsigned long planes[1], pixels[256];
      unsigned free = 256;
      while (free > 0 && !XAllocColorCells(other, shared, False, planes, 0, pixels, free)) --free;
      XFreeColors(other, shared, pixels, static_cast<int>(free), 0);
      ASSERT_GT(free, static_cast<unsigned>(c.leftFree));
      ASSERT_TRUE(XAllocColorCells(other, shared, False, planes, 0, pixels, free - static_cast<unsigned>(c.leftFree)));
      XSync(other, False);
    }
    start(kAuto, 72, c.colourCellMode);
    EXPECT_EQ(windowDriver.cellLayout, c.layout);
    EXPECT_EQ(windowDriver.cellCount, c.cellCount);
    for (int index : {2, 3}) {
      vel::QQWCLR(index);
      vel::QQWDRW(10, 10 * index, 3);
      vel::QQWDRW(40, 10 * index, 2);
      vel::QQWDRW(0, 0, 999);
      const unsigned long p = pixelAt(20, 10 * index);
      const unsigned want = index == 2 ? c.index2 : c.index3;
      if (c.layout == vel::kCellsNone)
        EXPECT_EQ(p, want) << index;
      else
        EXPECT_EQ(colourOf(p), want) << index;
    }
    vel::QQWFIN(3);
    XCloseDisplay(other);
  }
  vt::watchdog(0);
}

}  // namespace
