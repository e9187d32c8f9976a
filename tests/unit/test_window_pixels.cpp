// Pixel access to windows on Xvfb servers: pixel values by screen depth,
// raw bitmap dumps written and read back, Gouraud triangles in the window
// image, and the driver's cursor loops fed with events from another client.
// gtest before Xlib, whose macros (None, Bool) collide with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

#include <cstdio>
#include <string>
#include <vector>

#include "control/process_state.h"
#include "raster/raster_fields.h"
#include "raster/spans.h"
#include "raster/window_image.h"
#include "raster/window_services.h"
#include "raster/window_state.h"
#include "image_files_support.h"
#include "support.h"
#include "xvfb_support.h"

namespace {

using vel::windowDriver;

// Starts the driver on the display as VELINI does for window 1, with a table
// of black, red, green, blue and grey (entry 255 white).
void start(int x = 0, int y = 0, int geometryMode = 0, int width = 0, int height = 0) {
  int bits = 8;
  vel::QQWINI(72, 2969, 2099, geometryMode, x, y, width, height, bits, 0, 2, 0);
  std::vector<int> t(256, 0x808080);
  t[0] = 0;
  t[1] = 0xFF0000;
  t[2] = 0x00FF00;
  t[3] = 0x0000FF;
  t[255] = 0xFFFFFF;
  vel::QQWVLT(1, t.data());
}

int rgbOf(int x, int y) {
  int v = 0;
  vel::QQWRPX(x, y, v, 1);
  return v;
}

class WindowPixels : public ::testing::Test {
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
    vel::testing::resetProcessState();
    vt::watchdog(0);
  }
  static vt::Xvfb* server;
};
vt::Xvfb* WindowPixels::server = nullptr;

TEST(WindowPixelValues, ByScreenDepth) {
  struct Case {
    const char* screen;
    int orangeBack;  // (255, 128, 0) read back, 0x01BBGGRR
    int redBack;     // (255, 0, 0) read back
    int index2Back;  // index 2 read back
  };
  const Case cases[] = {
      {"320x240x24", 0x010080FF, 0x010000FF, 2},
      {"320x240x16", 0x010080F8, 0x010000F8, 2},
      // 129 shared cells: indices 1 and 2 share a cell, which reads as 1.
      {"320x240x8", 0x010000FF, 0x010000FF, 1},
  };
  vt::watchdog(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    vt::Xvfb server(c.screen);
    ASSERT_TRUE(server.ok());
    start();
    int error = -1;
    vel::QQWIMG(0, error);
    ASSERT_EQ(error, 0);
    vel::QQWWPX(5, 6, 0x010080FF);
    EXPECT_EQ(rgbOf(5, 6), c.orangeBack);
    vel::QQWWPX(7, 6, 2);
    int index = -1;
    vel::QQWRPX(7, 6, index, 0);
    EXPECT_EQ(index, c.index2Back);
    const unsigned char row[] = {255, 0, 0, 0, 0, 255};
    vel::QQWROW(row, 212, 8, 2, 1);  // 213 wide: the second pixel lies outside
    EXPECT_EQ(rgbOf(212, 8), c.redBack);
    unsigned char rect[6] = {9, 9, 9, 9, 9, 9};
    vel::QQWRDR(rect, 212, 8, 2, 1, 1);
    EXPECT_EQ(std::vector<int>(rect + 3, rect + 6), (std::vector<int>{0, 0, 0}));
    // Put back, the pixels are on the screen.
    vel::QQWIMG(1, error);
    XImage* im = XGetImage(windowDriver.display, windowDriver.drawable, 5, 6, 1, 1, AllPlanes, ZPixmap);
    const unsigned long p = XGetPixel(im, 0, 0);
    XDestroyImage(im);
    if (std::string(c.screen).ends_with("x24")) {
      EXPECT_EQ(p, 0xFF8000u);
    } else if (std::string(c.screen).ends_with("x16")) {
      EXPECT_EQ(p, 0xFC00u);
    }
    vel::QQWFIN(3);
  }
  vt::watchdog(0);
}

TEST_F(WindowPixels, RawDumpsOfTheWindow) {
  vt::ScratchDir dir;
  start();
  vel::QQWFLL(10, 10, 20, 5, 1);
  int error = -1;
  vel::QQWIMG(0, error);
  ASSERT_EQ(error, 0);
  vel::QQWFIL("w.bmp", 0, error);
  EXPECT_EQ(error, 0);
  const std::string file = vt::readFile("w.bmp");
  const XImage* im = vel::windowImage.image;
  ASSERT_EQ(file.size(), 80 + static_cast<size_t>(im->bytes_per_line) * im->height);
  char header[81];
  std::snprintf(header, sizeof header, "!Bitmap VELUMO X11  %5d %5d    24 %5d    32    32     0     0     0       ",
                im->width, im->height, im->bytes_per_line);
  EXPECT_EQ(file.substr(0, 80), std::string(header, 80));
  // Erased and read back: the same bytes.
  const std::string before(im->data, file.size() - 80);
  std::fill(im->data, im->data + (file.size() - 80), 0);
  vel::QQWFIL("w.bmp", 1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(std::string(im->data, file.size() - 80), before);
  // Not a dump: the image stays as it is.
  vt::writeFile("x.bmp", "!Bitmop" + file.substr(7));
  vel::QQWFIL("x.bmp", 1, error);
  EXPECT_EQ(error, 3);
  EXPECT_EQ(std::string(im->data, file.size() - 80), before);
  // A dump of a raster (8 bits per pixel, table indices) is converted.
  std::string dump = "!Bitmap VELUMO VIRT     3     1     8     3     8    32     0     1     0       ";
  dump += std::string("\x01\x02\x03", 3);
  vt::writeFile("v.bmp", dump);
  vel::QQWFIL("v.bmp", 1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(rgbOf(0, 0), 0x010000FF);
  EXPECT_EQ(rgbOf(1, 0), 0x0100FF00);
  EXPECT_EQ(rgbOf(2, 0), 0x01FF0000);
  vel::QQWFIL("missing/w.bmp", 0, error);
  EXPECT_EQ(error, 1);
  vel::QQWIMG(1, error);
  EXPECT_EQ(vel::windowImage.image, nullptr);
}

TEST_F(WindowPixels, ADrawableThatIsGoneHasNoImage) {
  start();
  vt::takeLines();
  // The server answers with an error instead of an image: that ends the
  // fetch, not the program.
  const Drawable kept = windowDriver.drawable;
  windowDriver.drawable = 0x3FFFFF0;
  int error = -1;
  vel::QQWIMG(0, error);
  windowDriver.drawable = kept;
  EXPECT_EQ(error, 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{"<<<< Error in GetImage!"});
  // Without an image the pixel routines do nothing.
  vel::QQWWPX(1, 1, 3);
  EXPECT_EQ(rgbOf(1, 1), 0);
}

TEST_F(WindowPixels, GouraudTriangleInTheWindow) {
  start();
  int error = -1;
  vel::QQWIMG(0, error);
  const int xs[] = {0, 10, 0}, ys[] = {0, 0, 10}, colours[] = {0x010000FF, 0x0100FF00, 0x01FF0000};
  vel::QQDTRI(xs, ys, colours, 72);
  EXPECT_EQ(rgbOf(5, 0), 0x01008080);
  EXPECT_EQ(rgbOf(0, 5), 0x01800080);
  EXPECT_EQ(rgbOf(6, 6), 0x01000000);
  // Depth-tested spans of the window.
  std::vector<float> depth(static_cast<size_t>(windowDriver.width * windowDriver.height), 1.0f);
  const double grey[] = {100, 100, 100};
  vel::qqwhln(20, 30, 40, grey, grey, 0.5, 0.5, depth.data());
  EXPECT_EQ(rgbOf(25, 40), 0x01646464);
  vel::QQWIMG(1, error);
}

// Events of another client for the driver's window.
class EventSender {
 public:
  EventSender() : display_(XOpenDisplay(nullptr)) {}
  ~EventSender() {
    if (display_) XCloseDisplay(display_);
  }
  void button(int type, unsigned button, int x, int y) {
    XEvent e{};
    e.xbutton.type = type;
    e.xbutton.window = windowDriver.window;
    e.xbutton.button = button;
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.same_screen = True;
    send(e);
  }
  void motion(int x, int y) {
    XEvent e{};
    e.xmotion.type = MotionNotify;
    e.xmotion.window = windowDriver.window;
    e.xmotion.x = x;
    e.xmotion.y = y;
    e.xmotion.same_screen = True;
    send(e);
  }
  void key(KeySym sym) {
    XEvent e{};
    e.xkey.type = KeyPress;
    e.xkey.window = windowDriver.window;
    e.xkey.keycode = XKeysymToKeycode(display_, sym);
    e.xkey.same_screen = True;
    send(e);
  }
  // Waits until the driver's connection has them.
  void flush() {
    XSync(display_, False);
    XSync(windowDriver.display, False);
  }

 private:
  void send(XEvent& e) {
    e.xany.display = display_;
    XSendEvent(display_, windowDriver.window, False, 0, &e);
  }
  Display* display_;
};

TEST_F(WindowPixels, CursorLoops) {
  start();
  EventSender s;
  // Points: five clicks of button 1 with room for three, then button 3.
  for (int i = 0; i < 5; ++i) s.button(ButtonPress, Button1, 10 * i, 20 * i);
  s.button(ButtonPress, Button3, 0, 0);
  s.flush();
  int xs[5] = {}, ys[5] = {}, n = -1, iret = -1;
  vel::QQWCU1(xs, ys, 3, n, iret);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(iret, 1);
  EXPECT_EQ((std::vector<int>{xs[2], ys[2]}), (std::vector<int>{20, 40}));
  // A drag: motion before the press is dropped; the press is point 1.
  s.motion(1, 1);
  s.button(ButtonPress, Button1, 10, 11);
  s.motion(12, 13);
  s.button(ButtonRelease, Button1, 12, 13);
  s.flush();
  vel::QQWCU2(xs, ys, 5, n, iret);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(iret, 0);
  EXPECT_EQ((std::vector<int>{xs[0], ys[0], xs[1], ys[1]}), (std::vector<int>{10, 11, 12, 13}));
  // One point: button 2 does not count.
  s.button(ButtonPress, Button2, 1, 2);
  s.button(ButtonPress, Button1, 100, 200);
  s.flush();
  int x = 0, y = 0;
  vel::QQWCU3(x, y);
  EXPECT_EQ((std::vector<int>{x, y}), (std::vector<int>{100, 200}));

  // Positions: SET moves the pointer into the clipping rectangle and keeps
  // the arguments; GET reads it; STAN waits for a key.
  vel::pixelClipRect = {0, 0, 99, 99};
  int key = -1;
  x = 150, y = 50;
  vel::QQWCU4(x, y, key, 1);
  EXPECT_EQ((std::vector<int>{x, y, key}), (std::vector<int>{150, 50, 0}));
  x = y = -1;
  vel::QQWCU4(x, y, key, 3);
  EXPECT_EQ((std::vector<int>{x, y, key}), (std::vector<int>{99, 50, 0}));
  const std::pair<KeySym, int> keys[] = {{XK_Return, 13}, {XK_Escape, 27}, {XK_a, 97}, {XK_Left, 1}, {XK_Down, 4}};
  for (const auto& [sym, code] : keys) {
    s.key(XK_Shift_L);  // no character: ignored
    s.key(sym);
    s.flush();
    x = 30, y = 40;
    vel::QQWCU4(x, y, key, 0);
    EXPECT_EQ((std::vector<int>{x, y, key}), (std::vector<int>{30, 40, code})) << sym;
  }
  s.button(ButtonPress, Button3, 5, 5);
  s.flush();
  vel::QQWCU4(x, y, key, 2);
  EXPECT_EQ(key, 6);
}

}  // namespace
