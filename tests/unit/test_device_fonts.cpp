// The driver side of device fonts: the code maps, the BDF reader and its
// limits, BDF characters drawn into rasters and windows, the twelve shipped
// bitmap fonts, the PostScript width tables, and X11 fonts loaded by matrix
// names from an Xvfb server.
// gtest before Xlib, whose macros (None, Bool) collide with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/process_state.h"
#include "output/record_buffer.h"
#include "pdf_support.h"
#include "raster/device_fonts.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"
#include "raster/window_state.h"
#include "support.h"
#include "text/postscript_widths.h"
#include "xvfb_support.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// An index raster of w x h pixels with drawing colour 7.
void raster(int w, int h) {
  int table[256];
  for (int i = 0; i < 256; ++i) table[i] = i * 0x010101;
  vel::QQVVLT(3, table);
  int result = -1;
  vel::QQVINI(0, 0, w, h, 1, 0, 0, result);
  ASSERT_EQ(result, 0);
  vel::QQVCLR(7);
}

Pixels lit() {
  const vel::RasterView v = vel::rasterView();
  Pixels out;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) {
      int value = 0;
      vel::QQVRPX(x, y, value, 0);
      if (value != 0) out.insert({x, y});
    }
  return out;
}

// A BDF file of the given character records ("ENCODING ..." up to the
// bitmap lines), announced by CHARS n.
std::string font(int n, const std::vector<std::string>& chars, const std::string& before = "") {
  std::string s = "STARTFONT 2.1\nFONT test\nSIZE 10 75 75\nFONTBOUNDINGBOX 8 10 0 -2\n" + before;
  s += "CHARS " + std::to_string(n) + "\n";
  for (const std::string& c : chars) s += "STARTCHAR c\n" + c + "ENDCHAR\n";
  return s + "ENDFONT\n";
}

std::string glyph(int encoding, const std::string& bbx, const std::string& rows, int dwidth = 6) {
  return "ENCODING " + std::to_string(encoding) + "\nDWIDTH " + std::to_string(dwidth) + " 0\nBBX " + bbx +
         "\nBITMAP\n" + rows;
}

// Writes text as a file in the scratch directory and reads it as the
// current BDF font.
int load(const vt::ScratchDir& dir, const std::string& text, const char* name = "f.bdf") {
  std::ofstream(dir.path() + "/" + name) << text;
  return vel::qqgetbdf((dir.path() + "/" + name).c_str());
}

TEST(DeviceFontCodes, MapsOfTheThreeCodings) {
  struct Case {
    int coding, code, font;
  } cases[] = {
      {vel::kCodingStandard, 65, 65},  {vel::kCodingStandard, 127, 196}, {vel::kCodingStandard, 190, 254},
      {vel::kCodingIso1, 133, 223},    {vel::kCodingIso1, 200, 32},      {vel::kCodingIso1, 241, 32},
      {vel::kCodingIso1, -3, 32},      {vel::kCodingIso2, 127, 196},     {vel::kCodingIso2, 134, 32},
      {vel::kCodingIso2, 191, 161},    {vel::kCodingIso2, 240, 254},     {vel::kCodingBdfIso2, 185, 161},
      {vel::kCodingBdfIso2, 191, 260}, {vel::kCodingBdfIso2, 200, 379},  {vel::kCodingBdfIso2, 214, 262},
      {vel::kCodingBdfIso2, 240, 355}, {vel::kCodingStandard, 32, 32},   {vel::kCodingBdfIso2, 126, 126},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vel::fontCodeOf(c.coding, c.code), c.font) << c.coding << " " << c.code;
}

TEST(BdfFonts, TheTableChoosesTheFileByFamilyAndHeight) {
  struct Case {
    int family, height;
    const char* file;
  } cases[] = {{1, 1, "complx10"},  {1, 10, "complx10"}, {1, 12, "complx12"}, {1, 13, "complx14"},
               {1, 16, "complx14"}, {1, 17, "complx18"}, {2, 8, "simplx8"},   {2, 9, "simplx10"},
               {2, 12, "simplx12"}, {2, 13, "simplx14"}, {3, 11, "helve12"},  {3, 500, "helve18"}};
  for (const Case& c : cases) EXPECT_STREQ(vel::bdfFileName(c.family, c.height), c.file) << c.family << c.height;
  EXPECT_EQ(vel::bdfFileName(0, 10), nullptr);
  EXPECT_EQ(vel::bdfFileName(4, 10), nullptr);
  int16_t widths[vel::kDeviceFontWidths];
  int error = 0;
  vel::QQBDF1(4, 10, widths, 0, error);
  EXPECT_EQ(error, 1);
}

TEST(BdfFonts, ReadingTakesTheAnnouncedRecordsOnly) {
  vt::ScratchDir dir;
  // A record before CHARS and one beyond its count are not taken; lower-case
  // hexadecimal, carriage returns and an over-long comment are read.
  const std::string before = "ENCODING 70\nBBX 1 1 0 0\nBITMAP\n80\nENDCHAR\n";
  std::string text = font(2, {glyph(65, "8 1 0 0", "a0\r\n", 7), glyph(66, "8 1 0 0", "Ff\n"), glyph(67, "1 1 0 0", "80\n")},
                          before + "COMMENT " + std::string(2000, 'x') + "\n");
  ASSERT_EQ(load(dir, text), 0);
  const vel::BdfFont* f = vel::currentBdfFont();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->characterCount, 2);
  EXPECT_EQ(f->pointSize, 10);
  EXPECT_EQ(f->boxYOffset, -2);
  EXPECT_EQ(f->characters[0].encoding, 65);
  EXPECT_EQ(f->characters[0].bitmap, "a0\n");
  EXPECT_EQ(f->characters[0].dwidthX, 7);
  EXPECT_EQ(f->characters[1].encoding, 66);
  int16_t widths[vel::kDeviceFontWidths];
  vel::bdfWidths(*f, 0, widths);
  EXPECT_EQ(widths['A' - 32], 70);
  EXPECT_EQ(widths['B' - 32], 60);
  EXPECT_EQ(widths['C' - 32], 0);  // beyond the count
  EXPECT_EQ(widths['F' - 32], 0);  // before CHARS
}

TEST(BdfFonts, DamagedFilesAreRefusedAndTheCurrentFontStays) {
  vt::ScratchDir dir;
  ASSERT_EQ(load(dir, font(1, {glyph(65, "1 1 0 0", "80\n")})), 0);
  const vel::BdfFont* good = vel::currentBdfFont();
  std::string longBitmap;
  for (int i = 0; i < vel::kBdfMaxBitmapBytes / 500 + 1; ++i) longBitmap += std::string(500, 'F') + "\n";
  const std::vector<std::string> damaged = {
      font(1, {glyph(65, "100000 1 0 0", "80\n")}),     // absurd BBX width
      font(1, {glyph(65, "1 -4 0 0", "80\n")}),         // negative height
      font(1, {glyph(65, "1 1 99999999999 0", "80\n")}), // offset beyond the int range
      font(1, {glyph(65, "8 1 0 0", longBitmap)}),       // one bitmap too long
      "STARTFONT 2.1\nCHARS -5\n",                       // negative count
      "STARTFONT 2.1\nCHARS 9999999\n",                  // absurd count
      "STARTFONT 2.1\nENCODING 65\nBITMAP\n80\nENDCHAR\n",  // no CHARS at all
      "\x89PNG\r\n\x1a\n",
  };
  for (const std::string& text : damaged) {
    EXPECT_EQ(load(dir, text), 1) << text.substr(0, 80);
    EXPECT_EQ(vel::currentBdfFont(), good);
  }
  EXPECT_EQ(vel::qqgetbdf((dir.path() + "/missing.bdf").c_str()), 1);
  EXPECT_EQ(vel::qqgetbdf(nullptr), 1);
  EXPECT_EQ(vel::currentBdfFont(), good);
  // A character without a bitmap is a character all the same.
  ASSERT_EQ(load(dir, font(2, {"ENCODING 32\nDWIDTH 4 0\n", glyph(65, "1 1 0 0", "80\n")})), 0);
  EXPECT_EQ(vel::currentBdfFont()->characterCount, 2);
  EXPECT_EQ(vel::currentBdfFont()->find(65)->encoding, 65);
  // Fewer records than announced are kept as they are.
  ASSERT_EQ(load(dir, font(5, {glyph(65, "1 1 0 0", "80\n")})), 0);
  EXPECT_EQ(vel::currentBdfFont()->characterCount, 1);
}

TEST(BdfFonts, BitsArePlacedFromTheTopRowAtTheNearestPixel) {
  vt::ScratchDir dir;
  raster(40, 40);
  // "A0" in a character of 8 x 1 sets columns 0 and 2; rows count down from
  // BBX height + y offset - 1, columns from the x offset; a descender row
  // lies below the baseline.
  ASSERT_EQ(load(dir, font(3, {glyph(65, "8 1 0 0", "A0\n"), glyph(66, "2 3 1 -1", "80\n40\nc0\n"),
                               glyph(67, "1 2 0 0", "80\n80\n")})),
            0);
  vel::QQBDF2('A', 10, 20, 0, 601);
  EXPECT_EQ(lit(), (Pixels{{10, 20}, {12, 20}}));
  vel::QQVERS();
  vel::QQBDF2('B', 10, 20, 0, 601);
  EXPECT_EQ(lit(), (Pixels{{11, 19}, {12, 20}, {11, 21}, {12, 21}}));
  // Turned by 90 degrees the rows become columns; by 180 degrees the two
  // rows of C stay apart (rounding to the nearest pixel, not toward zero).
  vel::QQVERS();
  vel::QQBDF2('B', 10, 20, 90, 601);
  EXPECT_EQ(lit(), (Pixels{{9, 19}, {10, 18}, {11, 19}, {11, 18}}));
  vel::QQVERS();
  vel::QQBDF2('C', 10, 20, 180, 601);
  EXPECT_EQ(lit(), (Pixels{{10, 20}, {10, 21}}));
  vel::QQVERS();
  vel::QQBDF2('B', 10, 20, 270, 601);
  EXPECT_EQ(lit(), (Pixels{{11, 21}, {10, 22}, {9, 21}, {9, 22}}));
  // Pixels outside the raster are skipped.
  vel::QQVERS();
  vel::QQBDF2('A', 38, 0, 0, 601);
  EXPECT_EQ(lit(), (Pixels{{38, 0}}));
  vel::QQBDF2('A', -2000000000, 2000000000, 45, 601);
  EXPECT_EQ(lit(), (Pixels{{38, 0}}));
  vel::qqbdfpix(601, 5, 6);
  vel::qqbdfpix(601, 40, 6);
  EXPECT_EQ(lit(), (Pixels{{38, 0}, {5, 6}}));
  vel::QQVFIN();
}

TEST(BdfFonts, AMissingCharacterDrawsTheThirtyThirdRecordOrNothing) {
  vt::ScratchDir dir;
  raster(20, 20);
  ASSERT_EQ(load(dir, font(2, {glyph(65, "1 1 0 0", "80\n"), glyph(66, "1 1 0 0", "80\n")})), 0);
  vel::QQBDF2('Z', 5, 5, 0, 601);
  EXPECT_TRUE(lit().empty());
  std::vector<std::string> chars;
  for (int e = 32; e < 72; ++e) chars.push_back(glyph(e, e == 64 ? "2 1 0 0" : "1 1 0 0", e == 64 ? "C0\n" : "80\n"));
  ASSERT_EQ(load(dir, font(40, chars)), 0);
  vel::QQBDF2('Z', 5, 5, 0, 601);  // 'Z' is missing: the 33rd record, '@'
  EXPECT_EQ(lit(), (Pixels{{5, 5}, {6, 5}}));
  vel::QQVFIN();
}

// The twelve shipped fonts, read through QQBDF1 from the source tree as the
// installation directory: every font has the 211 encodings in ascending
// order, and every library code has its own character under each coding.
TEST(BdfFonts, TheShippedFontsHoldEveryCharacterOfEachCoding) {
  setenv("VELUMO", VELUMO_SOURCE_DIR, 1);
  std::vector<int> encodings;
  for (int e = 32; e <= 126; ++e) encodings.push_back(e);
  encodings.push_back(161);
  for (int e = 191; e <= 255; ++e) encodings.push_back(e);
  for (int code = 191; code <= 240; ++code) encodings.push_back(vel::fontCodeOf(vel::kCodingBdfIso2, code));
  std::sort(encodings.begin(), encodings.end());
  const int heights[4][2] = {{10, 8}, {12, 10}, {14, 12}, {18, 14}};
  for (int family = 1; family <= 3; ++family)
    for (const auto& h : heights) {
      const int height = family == 2 ? h[1] : h[0];
      for (int coding = 0; coding <= 2; ++coding) {
        int16_t widths[vel::kDeviceFontWidths] = {};
        int error = -1;
        vel::QQBDF1(family, height, widths, coding, error);
        ASSERT_EQ(error, 0) << vel::bdfFileName(family, height);
        for (int code = 32; code <= 240; ++code) {
          const bool blank = vel::fontCodeOf(coding == 2 ? 3 : coding, code) == 32;
          EXPECT_GT(widths[code - 32], 0) << vel::bdfFileName(family, height) << " " << code;
          if (blank) {
            EXPECT_EQ(widths[code - 32], widths[0]);
          }
        }
      }
      const vel::BdfFont* f = vel::currentBdfFont();
      std::vector<int> got;
      for (const vel::BdfCharacter& c : f->characters) {
        got.push_back(c.encoding);
        EXPECT_EQ(c.bitmap.find_first_of("abcdef"), std::string::npos);
      }
      EXPECT_EQ(got, encodings) << vel::bdfFileName(family, height);
    }
  unsetenv("VELUMO");
}

TEST(BdfFonts, AnEmptyInstallationGivesError1AndKeepsTheFontInForce) {
  vt::ScratchDir dir;
  setenv("VELUMO", dir.path().c_str(), 1);
  ASSERT_EQ(load(dir, font(1, {glyph(65, "1 1 0 0", "80\n")})), 0);
  const vel::BdfFont* before = vel::currentBdfFont();
  int16_t widths[vel::kDeviceFontWidths] = {};
  int error = 0;
  vel::QQBDF1(2, 10, widths, vel::kCodingIso2, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(vel::currentBdfFont(), before);
  EXPECT_EQ(vel::qqgiso(200), 32);  // the coding of the failed selection was not taken
  unsetenv("VELUMO");
}

TEST(PostScriptWidths, TheTablesHoldTheLibrarysWidths) {
  struct Case {
    int table;
    char code;
    int width;
  } cases[] = {{1, ' ', 35}, {1, '0', 70}, {1, 'A', 102}, {1, 'E', 86}, {1, 'W', 133}, {1, 'a', 62},
               {1, 'i', 39}, {1, 'm', 109}, {5, ' ', 39}, {5, '7', 78}, {5, 'A', 94},  {5, 'a', 78},
               {5, 'i', 31}};
  for (const Case& c : cases) EXPECT_EQ(vel::kPostScriptWidths[c.table - 1][c.code - 32], c.width) << c.table << c.code;
  // The German letters: A umlaut as wide as A in Times-Bold; a code the
  // Symbol font lacks is as wide as its blank.
  EXPECT_EQ(vel::kPostScriptWidths[1][127 - 32], vel::kPostScriptWidths[1]['A' - 32]);
  EXPECT_EQ(vel::kPostScriptWidths[20][127 - 32], vel::kPostScriptWidths[20][0]);
}

// The prolog procedures that PostScript-font text uses: a font re-encoded
// with the German letters, selected with font, and characters drawn centred
// on their point by c, as Ghostscript renders them.
TEST(PostScriptProlog, ReEncodedFontsDrawCentredCharacters) {
  vt::ScratchDir dir;
  vel::METAFL("PS");
  vel::SETPAG("DA4P");
  vel::VELINI();
  vel::QPSBUF("(Times-Roman) ");
  vel::QPSBUF("(Times-Roman-German) ");
  vel::QPSBUF("GermanVec ReEncodeSmall ");
  vel::QPSBUF("(Times-Roman-German) ");
  vel::QPSBUF("   40 font ");
  vel::QPSBUF("   65  1000  3000     0 c ");
  vel::QPSBUF("  127  2500  3000    90 c ");
  vel::VELFIN();
  const std::string ps = dir.read("velumo.ps");
  const size_t at = ps.find(" scale\n");
  ASSERT_NE(at, std::string::npos);
  const double f = std::atof(ps.substr(at - 10, 10).c_str());
  const vt::ToolResult r = vt::runTool({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r72",
                                        "-sPAPERSIZE=a4", "-sOutputFile=" + dir.path() + "/page.ppm",
                                        dir.path() + "/velumo.ps"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  const vt::Image img = vt::readPpm(dir.path() + "/page.ppm");
  auto dark = [&](double x0, double y0, double x1, double y1) {
    int n = 0;
    for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
      for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) n += img.grey(x, y) >= 0 && img.grey(x, y) < 128;
    return n;
  };
  auto point = [&](int dx, int dy, double& px, double& py) {
    px = (150 + f * dx) * 0.1417322835;
    py = 842 - (200 + f * dy) * 0.1417322835;
  };
  double x, y;
  point(1000, 3000, x, y);
  // The A of 40 points stands on the baseline, centred on the point.
  EXPECT_GT(dark(x - 14, y - 28, x - 1, y), 40);
  EXPECT_GT(dark(x + 1, y - 28, x + 14, y), 40);
  EXPECT_EQ(dark(x - 40, y + 3, x + 40, y + 30), 0);
  // The A umlaut turned by 90 degrees: its top (the dots) points left.
  point(2500, 3000, x, y);
  EXPECT_GT(dark(x - 32, y - 14, x, y + 14), 60);
  EXPECT_EQ(dark(x + 3, y - 30, x + 30, y + 30), 0);
}

TEST(X11Fonts, MatrixNamesAndMalformedPatterns) {
  EXPECT_EQ(vel::x11FontMatrix(20, 0), "[25.000000 0.000000 0.000000 25.000000]");
  EXPECT_EQ(vel::x11FontMatrix(20, 30), "[21.650635 12.500000 ~12.500000 21.650635]");
  EXPECT_EQ(vel::x11FontMatrix(20, 180), "[~24.999962 0.043632 ~0.043632 ~24.999962]");
  EXPECT_EQ(vel::x11FontMatrix(20, -90).find("~0.000000"), std::string::npos);
  int16_t widths[vel::kDeviceFontWidths];
  int error = 0;
  const char* good = "-*-*-*-*-iso8859-1";
  for (const char* start : {"-*-Times-Bold-R-Normal", "*-Times-Bold-R-Normal-", "-*-Times-Bold-R-", "", "-a-b-c-d-e-f-"}) {
    vel::QQWFNT(start, good, 20, 0, widths, 0, error);
    EXPECT_EQ(error, 2) << start;
  }
  vel::QQWFNT("-*-Times-Bold-R-Normal-", "*-*-*-*-iso8859-1", 20, 0, widths, 0, error);
  EXPECT_EQ(error, 2);
  vel::QQWFNT(nullptr, good, 20, 0, widths, 0, error);
  EXPECT_EQ(error, 2);
}

class WindowFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new vt::Xvfb("800x600x24"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server->ok()) << "Xvfb did not start";
    setenv("DISPLAY", server->display().c_str(), 1);
    vt::watchdog(30);
    int x = 0, y = 0, w = 0, h = 0, bits = 8;
    vel::QQWINI(72, 2969, 2099, 0, x, y, w, h, bits, 0, 0, 0);  // drawn straight into the window
    int table[256];
    for (int i = 0; i < 256; ++i) table[i] = i * 0x010101;
    vel::QQWVLT(3, table);
    vel::QQWCLR(0);
    vel::QQWERS();
    vel::QQWCLR(255);
    ASSERT_GT(w, 300);
    ASSERT_GT(h, 220);
  }
  void TearDown() override {
    vel::testing::resetProcessState();
    vt::watchdog(0);
  }

  // The pixels of the window that are not black inside a box.
  static int litIn(int x0, int y0, int x1, int y1) {
    const vel::WindowDriverState& d = vel::windowDriver;
    XImage* img = XGetImage(d.display, d.drawable, x0, y0, x1 - x0 + 1, y1 - y0 + 1, AllPlanes, ZPixmap);
    int n = 0;
    for (int y = 0; y <= y1 - y0; ++y)
      for (int x = 0; x <= x1 - x0; ++x) n += XGetPixel(img, x, y) != 0;
    XDestroyImage(img);
    return n;
  }

  static vt::Xvfb* server;
};
vt::Xvfb* WindowFonts::server = nullptr;

TEST_F(WindowFonts, AStandardFontIsLoadedDrawnAndKeptWhenTheNextLoadFails) {
  int16_t widths[vel::kDeviceFontWidths] = {};
  int error = -1;
  vel::QQWFNT("-*-Times-Bold-R-Normal-", "-*-*-*-*-iso8859-1", 20, 0, widths, vel::kCodingIso1, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(vel::windowDriver.fontLoaded, 1);
  EXPECT_GT(widths['W' - 32], widths['i' - 32]);
  EXPECT_GT(widths['i' - 32], 0);
  EXPECT_EQ(widths[200 - 32], widths[0]);  // ISO-8859-1 has no letter 200 of the library: a blank
  EXPECT_GT(widths[127 - 32], 0);          // A umlaut
  vel::QQWCHA('A', 100, 100);
  XSync(vel::windowDriver.display, False);
  EXPECT_GT(litIn(100, 80, 120, 100), 10);
  EXPECT_EQ(litIn(130, 60, 200, 100), 0);

  int16_t other[vel::kDeviceFontWidths] = {};
  vel::QQWFNT("-*-NoSuchFamily-Bold-R-Normal-", "-*-*-*-*-iso8859-1", 20, 0, other, vel::kCodingIso1, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(other[33], 0);  // no widths on failure
  vel::QQWCHA('H', 150, 100);  // still the Times font
  XSync(vel::windowDriver.display, False);
  EXPECT_GT(litIn(150, 80, 170, 100), 10);

  // A turned font: its widths are the upright ones; the text runs upwards.
  int16_t turned[vel::kDeviceFontWidths] = {};
  vel::QQWFNT("-*-Helvetica-Medium-R-Normal-", "-*-*-*-*-iso8859-1", 20, 90, turned, vel::kCodingIso1, error);
  ASSERT_EQ(error, 0);
  EXPECT_GT(turned['M' - 32], 0);
  vel::QQWCHA('I', 200, 200);
  XSync(vel::windowDriver.display, False);
  EXPECT_GT(litIn(180, 185, 200, 200), 5);

  // A new window forgets (and frees) the font.
  int x = 0, y = 0, w = 0, h = 0;
  vel::QQWOPN(73, 2969, 2099, 0, x, y, w, h);
  EXPECT_EQ(vel::windowDriver.fontLoaded, 0);
}

TEST_F(WindowFonts, BitmapCharactersAreDrawnIntoTheWindow) {
  vt::ScratchDir dir;
  setenv("VELUMO", VELUMO_SOURCE_DIR, 1);
  int16_t widths[vel::kDeviceFontWidths] = {};
  int error = -1;
  vel::QQBDF1(3, 18, widths, 0, error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(widths['M' - 32], 90);
  vel::QQBDF2('M', 50, 50, 0, 72);
  XSync(vel::windowDriver.display, False);
  EXPECT_GT(litIn(50, 37, 58, 50), 15);
  EXPECT_EQ(litIn(60, 30, 100, 60), 0);
  unsetenv("VELUMO");
}

}  // namespace
