// The image and pixel routines on rasters: the settings, pixel access and
// its warnings, clipped rows and rectangles, Gouraud and depth-tested spans,
// TIFF files drawn back, PNG files into a buffer, raw bitmap files, images
// placed for the file inclusion, and the words of a CGM file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "control/colour.h"
#include "control/colour_table.h"
#include "control/device.h"
#include "control/new_page.h"
#include "control/page.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "raster/image_files.h"
#include "raster/image_readers.h"
#include "raster/file_include.h"
#include "raster/image_settings.h"
#include "raster/pixel_routines.h"
#include "raster/raster_fields.h"
#include "raster/raster_services.h"
#include "raster/spans.h"
#include "raster/window_services.h"
#include "image_files_support.h"
#include "support.h"

namespace {

using Lines = std::vector<std::string>;
using vel::VELGLB;

// A plot on a raster device ("VIRT" an index raster, "PPM" an RGB raster),
// with the warnings taken so far forgotten.
void plot(const char* device = "VIRT") {
  vel::METAFL(device);
  vel::VELINI();
  vt::takeLines();
}

std::string warning(int n, const char* text, const char* routine) {
  char line[160];
  std::snprintf(line, sizeof line, " <<<< Warning %3d: %s in %s!", n, text, routine);
  return line;
}

int rgbAt(int x, int y) {
  int v = 0;
  vel::QQVRPX(x, y, v, 1);
  return v & 0xFFFFFF;  // 0xBBGGRR
}

TEST(PixelRoutines, SettingsCheckTheirValues) {
  vt::ScratchDir dir;
  plot();
  struct Case {
    std::function<void()> call;
    std::string warning;  // empty: accepted
  };
  const Case cases[] = {
      {[] { vel::IMGMOD("RGB"); }, ""},
      {[] { vel::IMGMOD("XYZ"); }, " <<<< Warning   2: Incorrect parameter in IMGMOD!   (XYZ)"},
      {[] { vel::IMGBOX(-3, 5, 10, 10); }, " <<<< Warning   2: Incorrect parameter in IMGBOX!   (  -3)"},
      {[] { vel::IMGBOX(3, 5, 10, 0); }, " <<<< Warning   2: Incorrect parameter in IMGBOX!   (   0)"},
      {[] { vel::IMGBOX(100, 200, 300, 400); }, ""},
      {[] { vel::IMGCLP(800, 0, 100, 10); }, warning(2, "Incorrect parameter", "IMGCLP")},
      {[] { vel::IMGCLP(10, 20, 30, 40); }, ""},
      {[] { vel::IMGSIZ(100, -50); }, " <<<< Warning   2: Incorrect parameter in IMGSIZ!   ( -50)"},
      {[] { vel::IMGSIZ(100, 50); }, ""},
      {[] { vel::FILBOX(-1, 0, 10, 10); }, " <<<< Warning   1: Negative parameter in FILBOX!   (  -1)"},
      {[] { vel::FILBOX(2900, 0, 100, 10); }, warning(2, "Incorrect parameter", "FILBOX")},
      {[] { vel::FILBOX(100, 100, 500, 400); }, ""},
      {[] { vel::FILCLR("NONE"); }, ""},
      {[] { vel::TIFORG(5, -1); }, " <<<< Warning   2: Incorrect parameter in TIFORG!   (  -1)"},
      {[] { vel::TIFORG(5, 6); }, ""},
      {[] { vel::TIFWIN(1, 2, 0, 4); }, " <<<< Warning   2: Incorrect parameter in TIFWIN!   (   0)"},
      {[] { vel::TIFWIN(1, 2, 3, 4); }, ""},
  };
  for (const Case& c : cases) {
    c.call();
    const Lines lines = vt::takeLines();
    EXPECT_EQ(lines, c.warning.empty() ? Lines{} : Lines{c.warning});
  }
  auto v = [](const int* a, int n) { return std::vector<int>(a, a + n); };
  EXPECT_EQ(VELGLB.imagePixelMode, 1);
  EXPECT_EQ(v(VELGLB.imageBox, 4), (std::vector<int>{100, 200, 300, 400}));
  EXPECT_EQ(v(VELGLB.imageClipRect, 4), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(v(VELGLB.imageSize, 2), (std::vector<int>{100, 50}));
  EXPECT_EQ(v(VELGLB.includeBox, 4), (std::vector<int>{100, 100, 500, 400}));
  EXPECT_EQ(v(VELGLB.tiffOrigin, 2), (std::vector<int>{5, 6}));
  EXPECT_EQ(v(VELGLB.tiffWindow, 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(VELGLB.includeColourMode, 1);
  EXPECT_EQ(VELGLB.imageBoxOn + VELGLB.imageClipOn + VELGLB.imageSizeOn + VELGLB.fileBoxOn + VELGLB.tiffWindowOn, 5);
  // A new plot starts without them.
  vel::VELFIN();
  plot();
  EXPECT_EQ(VELGLB.imageBoxOn + VELGLB.imageClipOn + VELGLB.imageSizeOn + VELGLB.fileBoxOn + VELGLB.tiffWindowOn, 0);
}

TEST(PixelRoutines, AccessAndItsWarnings) {
  vt::ScratchDir dir;
  plot();
  int c = 0;
  vel::RPIXEL(0, 0, c);
  vel::IMGFIN();
  EXPECT_EQ(vt::takeLines(), (Lines{warning(55, "No call to IMGINI", "RPIXEL"), warning(55, "No call to IMGINI", "IMGFIN")}));
  vel::IMGINI();
  vel::IMGINI();
  EXPECT_EQ(vt::takeLines(), Lines{warning(54, "No call to IMGFIN", "IMGINI")});
  EXPECT_EQ(VELGLB.imageAccessOn, 1);
  // The default raster is 853 x 603: (853, 0) is outside.
  vel::RPIXEL(853, 0, c);
  EXPECT_EQ(vt::takeLines(), Lines{warning(58, "Array is out of screen", "RPIXEL")});
  vel::WPIXEL(853, 0, 5);
  vel::WPIXEL(852, 602, 5);
  EXPECT_EQ(vt::takeLines(), Lines{});
  vel::RPIXEL(852, 602, c);
  EXPECT_EQ(c, 5);
  // RPXROW: N = 0 reads nothing from IX > 0, but its last pixel lies
  // outside from IX = 0; a negative N does nothing.
  char row[8] = {};
  vel::RPXROW(row, 3, 0, 0);
  vel::RPXROW(row, 3, 0, -4);
  EXPECT_EQ(vt::takeLines(), Lines{});
  vel::RPXROW(row, 0, 0, 0);
  vel::RPXROW(row, 850, 0, 4);
  char rect[4];
  vel::RPIXLS(rect, 852, 601, 2, 2);
  EXPECT_EQ(vt::takeLines(), (Lines{warning(58, "Array is out of screen", "RPXROW"),
                                    warning(58, "Array is out of screen", "RPXROW"),
                                    warning(58, "Array is out of screen", "RPIXLS")}));
  vel::IMGFIN();
  EXPECT_EQ(VELGLB.imageAccessOn, 0);
  vel::VELFIN();
  // An image of IMGSIZ that cannot be had leaves the page its size.
  plot("PS");
  vel::IMGSIZ(1000000, 1000000);
  vel::IMGINI();
  EXPECT_EQ(vt::takeLines(), Lines{warning(53, "Not enough memory", "IMGINI")});
  EXPECT_EQ((std::vector<int>{VELGLB.currentWindowRect[2], VELGLB.currentWindowRect[3], VELGLB.imageAccessOn}),
            (std::vector<int>{853, 603, 0}));
  vel::VELFIN();
  // Devices without pixels.
  plot("CGM");
  vel::IMGINI();
  EXPECT_EQ(vt::takeLines(), Lines{warning(40, "Fileformat and output device are incompatible", "IMGINI")});
  EXPECT_EQ(VELGLB.imageAccessOn, 0);
  vel::VELFIN();
}

TEST(PixelRoutines, RowsAndRectanglesAreClipped) {
  vt::ScratchDir dir;
  plot();
  vel::IMGINI();
  // WPXROW from IX = -2: pixels 2..4 go to columns 0..2.
  const char five[] = {1, 2, 3, 4, 5};
  vel::WPXROW(five, -2, 0, 5);
  char got[4] = {};
  vel::RPXROW(got, 0, 0, 4);
  EXPECT_EQ(std::vector<int>(got, got + 4), (std::vector<int>{3, 4, 5, 0}));
  // In RGB mode three bytes a pixel are skipped; back in INDE mode one again.
  vel::IMGMOD("RGB");
  const unsigned char triples[] = {0, 0, 0, 0, 0, 0, 7, 7, 7};
  vel::WPXROW(reinterpret_cast<const char*>(triples), -2, 1, 3);
  vel::IMGMOD("INDE");
  vel::WPXROW(five, -2, 2, 5);
  vel::RPXROW(got, 0, 2, 3);
  EXPECT_EQ(std::vector<int>(got, got + 3), (std::vector<int>{3, 4, 5}));
  int c = 0;
  vel::RPIXEL(0, 1, c);
  EXPECT_EQ(c, vel::qqgind(7, 7, 7));
  // At the right edge the row is cut; beyond it nothing happens.
  vel::WPXROW(five, 851, 3, 5);
  vel::WPXROW(five, 853, 4, 5);
  vel::WPXROW(five, 0, 603, 5);
  vel::RPXROW(got, 850, 3, 3);
  EXPECT_EQ(std::vector<int>(got, got + 3), (std::vector<int>{0, 1, 2}));
  // A rectangle hanging over the top left corner.
  const char block[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // 3 x 3
  vel::WPIXLS(block, -1, -2, 3, 3);
  char back[2];
  vel::RPIXLS(back, 0, 0, 2, 1);
  EXPECT_EQ(std::vector<int>(back, back + 2), (std::vector<int>{8, 9}));
  vel::RPIXEL(0, 1, c);
  EXPECT_EQ(c, vel::qqgind(7, 7, 7));  // row 1 untouched
  EXPECT_EQ(vt::takeLines(), Lines{});
  vel::IMGFIN();
  vel::VELFIN();
}

TEST(PixelRoutines, GouraudTriangles) {
  vt::ScratchDir dir;
  plot("PPM");
  const int red = 0x010000FF, green = 0x0100FF00, blue = 0x01FF0000;
  const int xs[] = {0, 10, 0}, ys[] = {0, 0, 10}, colours[] = {red, green, blue};
  vel::QQDTRI(xs, ys, colours, 605);
  EXPECT_EQ(rgbAt(5, 0), 0x008080);   // (128, 128, 0)
  EXPECT_EQ(rgbAt(0, 5), 0x800080);   // (128, 0, 128)
  EXPECT_EQ(rgbAt(0, 0), 0x0000FF);
  EXPECT_EQ(rgbAt(10, 0), 0x00FF00);
  EXPECT_EQ(rgbAt(0, 10), 0xFF0000);
  EXPECT_EQ(rgbAt(6, 6), 0);          // outside the triangle
  // Three corners on one row: two spans through the middle corner.
  const int rx[] = {40, 20, 30}, ry[] = {50, 50, 50}, rc[] = {blue, red, green};
  vel::QQDTRI(rx, ry, rc, 605);
  EXPECT_EQ(rgbAt(20, 50), 0x0000FF);
  EXPECT_EQ(rgbAt(30, 50), 0x00FF00);
  EXPECT_EQ(rgbAt(25, 50), 0x008080);
  EXPECT_EQ(rgbAt(35, 50), 0x808000);
  // A flat bottom stops at the row of B and C; spans are cut at the pixel
  // clipping rectangle.
  vel::pixelClipRect = {100, 0, 104, 602};
  const int bx[] = {102, 90, 114}, by[] = {100, 112, 112}, bc[] = {red, red, red};
  vel::QQDTRI(bx, by, bc, 605);
  EXPECT_EQ(rgbAt(102, 100), 0x0000FF);
  EXPECT_EQ(rgbAt(100, 112), 0x0000FF);
  EXPECT_EQ(rgbAt(104, 112), 0x0000FF);
  EXPECT_EQ(rgbAt(99, 112), 0);
  EXPECT_EQ(rgbAt(105, 112), 0);
  EXPECT_EQ(rgbAt(102, 113), 0);
  // Corners far outside the raster draw only what lies inside.
  vel::pixelClipRect = {0, 0, 852, 602};
  const int fx[] = {-2000000000, 2000000000, 400}, fy[] = {-2000000000, 300, 2000000000};
  vel::QQDTRI(fx, fy, colours, 605);
  EXPECT_NE(rgbAt(400, 400), 0);
  vel::VELFIN();
}

TEST(PixelRoutines, Spans) {
  vt::ScratchDir dir;
  plot("PPM");
  const double white[] = {255, 255, 255}, black[] = {0, 0, 0}, grey[] = {100, 100, 100};
  // x1 = x2: one pixel in c1.
  vel::qqvhln2(7, 7, 3, grey, white);
  EXPECT_EQ(rgbAt(7, 3), 0x646464);
  EXPECT_EQ(rgbAt(8, 3), 0);
  unsigned char r = 255, g = 255, b = 255;
  vel::qqgrev(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{0, 0, 0}));
  r = 1;
  vel::qqgrev(r, g, b);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 0, 0}));
  // Depth-tested spans: equal depths pass, deeper ones do not.
  std::vector<float> depth(853 * 603, 1.0f);
  vel::qqvhln(10, 20, 5, grey, grey, 0.5, 0.5, depth.data());
  EXPECT_EQ(rgbAt(15, 5), 0x646464);
  EXPECT_FLOAT_EQ(depth[5 * 853 + 15], 0.5f);
  vel::qqvhln(10, 20, 5, white, white, 0.5, 0.5, depth.data());
  EXPECT_EQ(rgbAt(15, 5), 0xFFFFFF);
  vel::qqvhln(10, 20, 5, black, black, 0.6, 0.6, depth.data());
  EXPECT_EQ(rgbAt(15, 5), 0xFFFFFF);
  // Spans outside the raster write nothing; partly outside are cut.
  vel::qqvhln(-50, 5, 1, grey, grey, 0, 0, depth.data());
  vel::qqvhln(850, 900, 602, grey, grey, 0, 0, depth.data());
  vel::qqvhln(0, 10, 603, grey, grey, 0, 0, depth.data());
  EXPECT_EQ(rgbAt(0, 1), 0x646464);
  EXPECT_EQ(rgbAt(852, 602), 0x646464);
  vel::VELFIN();
  // A reversed screen with lighting: white is drawn black.
  vel::SCRMOD("REVERS");
  plot("PPM");
  vel::QQWEXT(3, 1);
  std::fill(depth.begin(), depth.end(), 1.0f);
  vel::qqvhln(10, 20, 5, white, white, 0, 0, depth.data());
  EXPECT_EQ(rgbAt(15, 5), 0);
  vel::QQWEXT(3, 0);
  vel::VELFIN();
}

TEST(PixelRoutines, TiffFilesAreDrawnBack) {
  vt::ScratchDir dir;
  // An RGB picture whose pixel (x, y) has red x and green y.
  vel::IMGFMT("RGB");
  plot("PPM");
  vel::IMGINI();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) vel::WPIXEL(x, y, 0x01000000 | x | y << 8);
  vel::IMGFIN();
  vel::RTIFF("rgb.tif");
  vel::VELFIN();

  plot("PPM");
  vel::TIFWIN(10, 10, 20, 20);
  vel::TIFORG(5, 5);
  vel::WTIFF("rgb.tif");
  EXPECT_EQ(vt::takeLines(), Lines{});
  EXPECT_EQ(rgbAt(5, 5), 0x000A0A);     // file pixel (10, 10)
  EXPECT_EQ(rgbAt(24, 24), 0x001D1D);   // file pixel (29, 29)
  EXPECT_EQ(rgbAt(25, 24), 0);
  EXPECT_EQ(rgbAt(24, 25), 0);
  EXPECT_EQ(rgbAt(4, 5), 0);
  // Not a file of the writer: another byte order, a bilevel file, a
  // truncated one, none at all.
  const std::string bytes = vt::readFile("rgb.tif");
  vt::writeFile("m.tif", std::string(1, 'M').append(bytes, 1));
  vt::writeFile("cut.tif", bytes.substr(0, 20000));
  vel::WTIFF("m.tif");
  vel::WTIFF("cut.tif");
  vel::WTIFF("none.tif");
  EXPECT_EQ(vt::takeLines(), (Lines{warning(56, "Incorrect file format", "WTIFF"),
                                    warning(56, "Incorrect file format", "WTIFF"), warning(36, "File error", "WTIFF")}));
  vel::VELFIN();

  // A palette file brings its colour map; its bytes are indices whatever
  // IMGMOD says.
  vel::IMGFMT("INDE");
  plot("VIRT");
  vel::SETIND(9, 0.2, 0.4, 0.6);
  vel::IMGINI();
  vel::WPIXEL(3, 4, 9);
  vel::IMGFIN();
  vel::RTIFF("palette.tif");
  vel::VELFIN();
  vel::IMGFMT("BILE");
  plot("VIRT");
  vel::RTIFF("bilevel.tif");
  vel::VELFIN();
  vel::IMGFMT("INDE");
  plot("PPM");
  vel::IMGMOD("RGB");
  vel::WTIFF("palette.tif");
  EXPECT_EQ(rgbAt(3, 4), 0x996633);
  EXPECT_EQ(VELGLB.colourTable[9], 0x336699);
  EXPECT_EQ(VELGLB.imagePixelMode, 1);
  vel::WTIFF("bilevel.tif");
  EXPECT_EQ(vt::takeLines(), Lines{warning(56, "Incorrect file format", "WTIFF")});
  vel::VELFIN();
}

TEST(PixelRoutines, PngIntoABuffer) {
  vt::ScratchDir dir;
  plot("VIRT");
  vel::IMGINI();
  for (int x = 0; x < 300; ++x) vel::WPIXEL(x, x / 2, x % 7);
  vel::IMGFIN();
  vel::RPNG("a.png");
  const std::string file = vt::readFile("a.png");
  int n = -1;
  vel::RBFPNG(nullptr, 0, n);
  EXPECT_EQ(n, static_cast<int>(file.size()));
  std::vector<char> buffer(file.size() + 10, 'x');
  vel::RBFPNG(buffer.data(), static_cast<int>(file.size()) - 1, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning 101: Buffer too small for PNG file in RBFPNG!"});
  vel::RBFPNG(buffer.data(), static_cast<int>(buffer.size()), n);
  EXPECT_EQ(n, static_cast<int>(file.size()));
  EXPECT_EQ(std::string(buffer.data(), file.size()), file);
  vel::VELFIN();
  plot("PS");
  vel::RBFPNG(buffer.data(), 100, n);
  EXPECT_EQ(vt::takeLines(), Lines{warning(40, "Fileformat and output device are incompatible", "RBFPNG")});
  vel::VELFIN();
}

TEST(PixelRoutines, RawBitmapFilesOfRasters) {
  vt::ScratchDir dir;
  plot("VIRT");
  vel::IMGINI();
  vel::WPIXEL(1, 2, 77);
  vel::IMGFIN();
  const std::string name = std::string(200, 'd') + ".bmp";  // names longer than 80 characters
  vel::RIMAGE(name.c_str());
  vel::ERASE();
  vel::WIMAGE(name.c_str());
  EXPECT_EQ(vt::takeLines(), Lines{});
  int c = 0;
  vel::QQVRPX(1, 2, c, 0);
  EXPECT_EQ(c, 77);
  vt::writeFile("bad.bmp", "!Bitxxx");
  vel::WIMAGE("bad.bmp");
  vel::WIMAGE("missing.bmp");
  EXPECT_EQ(vt::takeLines(), (Lines{warning(56, "Incorrect file format", "WIMAGE"), warning(36, "File error", "WIMAGE")}));
  // A complete dump of 16 bits per pixel, of the raster's own size, is
  // refused for its pixel size and changes nothing.
  const int w = VELGLB.currentWindowRect[2], h = VELGLB.currentWindowRect[3];
  char header[81];
  std::snprintf(header, sizeof header, "%-20s%5d %5d %5d %5d %5d %5d %5d %5d %5d       ", "!Bitmap VELUMO X11", w, h, 16,
                2 * w, 16, 32, 0, 2, 0);
  vt::writeFile("deep.bmp", std::string(header, 80) + std::string(static_cast<size_t>(2 * w * h), '\x42'));
  vel::WIMAGE("deep.bmp");
  EXPECT_EQ(vt::takeLines(), Lines{warning(56, "Incorrect file format", "WIMAGE")});
  vel::QQVRPX(1, 2, c, 0);
  EXPECT_EQ(c, 77);
  vel::QQVRPX(0, 0, c, 0);
  EXPECT_EQ(c, 0);
  vel::VELFIN();
}

TEST(PixelRoutines, ImagesPlacedForTheFileInclusion) {
  vt::ScratchDir dir;
  const std::vector<vt::Rgb> pal = {{0, 0, 0}, {255, 0, 0}};
  // 2 x 2: red in the upper left corner.
  vt::writeFile("a.bmp", vt::bmpFile(2, 2, 8, 0, pal, std::string("\x00\x00\x00\x00\x01\x00\x00\x00", 8)));
  plot("PPM");
  int ierr = 9;
  vel::QQINCFIL("a.bmp   ", 3, 1000, 500, 300, 300, 2, 2, ierr);
  EXPECT_EQ(ierr, 0);
  const int x0 = vel::roundHalfUp(1000 * VELGLB.deviceScale), y0 = vel::roundHalfUp(500 * VELGLB.deviceScale);
  EXPECT_EQ(rgbAt(x0, y0), 0x0000FF);
  EXPECT_EQ(rgbAt(x0 + 1, y0), 0);
  EXPECT_EQ(VELGLB.imagePixelMode, 0);
  EXPECT_EQ(VELGLB.imageBoxOn, 0);
  vel::QQINCFIL("missing.gif", 4, 0, 0, 10, 10, 2, 2, ierr);
  EXPECT_EQ(ierr, -1);
  vt::writeFile("cut.gif", "GIF89a\x02\x00");
  vel::QQINCFIL("cut.gif", 4, 0, 0, 10, 10, 2, 2, ierr);
  EXPECT_EQ(ierr, -3);
  vel::VELFIN();
}

TEST(PixelRoutines, WordsOfABinaryFile) {
  vt::ScratchDir dir;
  vt::writeFile("w.cgm", std::string("\x00\x20\xff\xfe\x7f", 5));
  int status = 1;
  vel::QQOPEN(16, "w.cgm", 2, status);
  ASSERT_EQ(status, 0);
  int first = 1;
  int16_t word = 0;
  ASSERT_TRUE(vel::GBYTE2(16, word, first));
  EXPECT_EQ(word, 0x20);
  EXPECT_EQ(first, 0);
  ASSERT_TRUE(vel::GBYTE2(16, word, first));
  EXPECT_EQ(word, -2);
  EXPECT_FALSE(vel::GBYTE2(16, word, first));
  first = 1;
  ASSERT_TRUE(vel::GBYTE2(16, word, first));
  EXPECT_EQ(word, 0x20);
  vel::QQOPEN(16, "missing", 2, status);
  EXPECT_EQ(status, 1);
}

}  // namespace
