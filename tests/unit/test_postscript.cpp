#include "output/postscript.h"

#include <zlib.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "control/defaults.h"
#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/page.h"
#include "axes/graf.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "output/driver_start.h"
#include "output/pen_area.h"
#include "plots/curve.h"
#include "output/record_buffer.h"
#include "support.h"

using vel::VELGLB;

namespace {

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Starts a PostScript plot of the given device with its output in `file`.
void startPostScript(int device, std::string& file, void (*setup)() = nullptr) {
  vel::JQQLEV(0, 0, "TEST");
  if (setup) setup();
  vel::DEFVAR();
  VELGLB.level = 1;
  VELGLB.deviceCode = device;
  VELGLB.activeScreenMode = device == 502 ? 0 : 2;
  VELGLB.plotUnit = 15;
  VELGLB.recordCapacity = 80;
  VELGLB.recordLength = 0;
  vel::fio::captureUnit(15, &file);
  vel::VELI03();
}

}  // namespace

TEST(PostScript, HeaderOfTheDefaultPage) {
  std::string file;
  startPostScript(502, file);
  auto lines = split(file);
  vel::fio::captureUnit(15, nullptr);
  ASSERT_EQ(lines.size(), 6u + 79u + 2u);
  EXPECT_EQ(lines[0], "%!PS-Adobe-2.0");
  EXPECT_EQ(lines[1], "%%BoundingBox:       21      28     575     811");
  EXPECT_EQ(lines[2], "%%Creator: VELUMO  9.0 L");
  EXPECT_TRUE(lines[3].rfind("%%CreationDate: ", 0) == 0);
  EXPECT_EQ(lines[3].size(), 16u + 10u + 2u + 8u);
  EXPECT_EQ(lines[4], "%%EndComments");
  EXPECT_EQ(lines[5], "%%Page: 1 1");
  for (int i = 0; i < 79; ++i) EXPECT_EQ(lines[6 + static_cast<size_t>(i)], vel::kPostScriptProlog[i]);
  EXPECT_EQ(lines[85], "  150 cm   200 cm translate 5 cm setlinewidth   1.000476  1.000476 scale");
  EXPECT_EQ(lines[86], "    0     0  3898  5514 0 0 0 e ");
  EXPECT_EQ(VELGLB.scaleFactor, 1);
}

TEST(PostScript, EpsAndUprightPages) {
  std::string file;
  startPostScript(503, file, [] { vel::PAGMOD("NONE"); });
  auto lines = split(file);
  vel::fio::captureUnit(15, nullptr);
  EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(lines[2], "%%Creator: VELUMO  9.0 P");
  EXPECT_EQ(lines[5], "%%Page: 1 1");
  EXPECT_EQ(lines.size(), 86u);  // a reversed screen has no black background
}

TEST(PostScript, HardwarePage) {
  vel::HWPAGE(0, 100);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in HWPAGE!"});
  EXPECT_EQ(VELGLB.hardwarePageOn, 0);
  std::string file;
  startPostScript(504, file, [] { vel::HWPAGE(2100, 2970); });
  vel::fio::captureUnit(15, nullptr);
  // With a hardware page the device scale is the fitted scale itself.
  EXPECT_NEAR(VELGLB.deviceScale, 2.0, 1e-6);  // the fit, limited by DOWN to 0.05 mm per unit
  EXPECT_NE(file.find("  1.000000  1.000000 scale"), std::string::npos);

  // The largest hardware page: twice its size is taken in reals.
  file.clear();
  startPostScript(504, file, [] {
    VELGLB.level = 0;
    vel::HWPAGE(2147483647, 2147483647);
  });
  vel::fio::captureUnit(15, nullptr);
  EXPECT_EQ(VELGLB.hardwarePageSize[0], 2147483647);
  EXPECT_NEAR(VELGLB.deviceScale, 2.0, 1e-6);  // DOWN keeps the scale of the default page
  EXPECT_NE(file.find("%%BoundingBox:       21      28     617     870"), std::string::npos) << file.substr(0, 200);
}

TEST(PostScript, PolylinesAreWrittenInPiecesOfFifty) {
  std::string file;
  startPostScript(504, file);
  file.clear();
  vel::DRWPSC(10, 20, 2);  // a draw on an empty buffer starts at (0, 0)
  vel::DRWPSC(1.4, 2.6, 3);
  for (int i = 1; i <= 49; ++i) vel::DRWPSC(static_cast<vel::real>(i), 7, 2);
  vel::DRWPSC(50, 7, 2);
  vel::DRWPSC(0, 0, 999);
  vel::QPSBUF("", -1);
  vel::fio::captureUnit(15, nullptr);
  std::string tokens;
  for (char c : file)
    if (c != '\n') tokens += c;  // every line ends with its last token's blank
  std::string expect = "0 0 u 10 20 d p 1 3 u";
  for (int i = 1; i <= 49; ++i) expect.append(1, ' ').append(std::to_string(i)).append(" 7 d");
  expect += " p 49 7 u 50 7 d p ";
  EXPECT_EQ(tokens.substr(0, expect.size()), expect);
  for (const auto& line : split(file)) EXPECT_LE(line.size(), 80u);
}

TEST(PostScript, RecordsOfOtherRoutines) {
  std::string file;
  startPostScript(504, file);
  file.clear();
  vel::psColourRecord(255, 128, 0);
  vel::psLineWidthRecord(10);
  vel::psLineCapRecord(1);
  vel::psMiterLimitRecord(10);
  vel::psMiterLimitRecord(5);  // 0.71 points: raised to the least ratio PostScript takes
  vel::psBoxRecord(1, 2, 123456, 4, 0, 0, 0);
  vel::psNewPageRecords(2);
  vel::fio::captureUnit(15, nullptr);
  EXPECT_EQ(file,
            "255 128 0 f 10 cm setlinewidth 1 setlinecap 10 cm setmiterlimit 8 cm \n"
            "setmiterlimit 1 2 123456 4 0 0 0 e copypage \n%%Page: 1 2 \n");
}

TEST(PostScript, StrokesInAPenAreaAreCutBetweenGsaveAndGrestore) {
  std::string file;
  startPostScript(504, file);
  file.clear();
  const vel::PenArea box{false, 10, 20, 110.5, 70}, ring{true, 50, 50, 40, 0};
  vel::psPenArea(&box);
  vel::DRWPSC(1, 1, 3);
  vel::DRWPSC(20, 1, 2);
  vel::psPenArea(nullptr);  // the points so far were drawn in the area
  vel::psColourRecord(255, 0, 0);  // a record ends the area first
  vel::psPenArea(&ring);
  vel::DRWPSC(2, 2, 3);
  vel::DRWPSC(4, 4, 2);
  vel::psPenArea(nullptr);
  vel::DRWPSC(5, 5, 3);  // outside any area
  vel::DRWPSC(6, 6, 2);
  vel::DRWPSC(0, 0, 999);
  vel::QPSBUF("", -1);
  vel::fio::captureUnit(15, nullptr);
  std::string tokens;
  for (char c : file)
    if (c != '\n') tokens += c;
  EXPECT_EQ(tokens,
            "gsave newpath 10.00 cm 20.00 cm moveto 110.50 cm 20.00 cm lineto 110.50 cm 70.00 cm lineto 10.00 cm "
            "70.00 cm lineto closepath clip newpath 1 1 u 20 1 d p grestore 255 0 0 f gsave newpath 50.00 cm "
            "50.00 cm 40.00 cm 0 360 arc closepath clip newpath 2 2 u 4 4 d p grestore 5 5 u 6 6 d p ");
  for (const auto& line : split(file)) EXPECT_LE(line.size(), 80u);
}

TEST(PostScript, TheSetupLineKeepsItsScalesApart) {
  // Scales of 100 and more fill their F10.6 fields, and a page without
  // extent scaled to fit once gave "Infinity": each must stay a number token.
  struct Case {
    int nx, ny;
    const char* mode;
    double scale;
  };
  const Case cases[] = {{5, 9, "FULL", 376.92}, {3, 2, "FULL", 1507.69}, {1, 1, "FULL", 1.0769}, {1, 1, "DOWN", 1.0769}};
  for (const Case& c : cases) {
    std::string file;
    static const Case* current;
    current = &c;
    startPostScript(504, file, [] {
      VELGLB.level = 0;
      vel::PAGE(current->nx, current->ny);
      vel::SCLMOD(current->mode);
    });
    vel::fio::captureUnit(15, nullptr);
    const auto lines = split(file);
    ASSERT_GT(lines.size(), 85u);
    std::istringstream setup(lines[85]);
    std::vector<std::string> tokens;
    for (std::string t; setup >> t;) tokens.push_back(t);
    ASSERT_EQ(tokens.size(), 11u) << lines[85];
    EXPECT_EQ(tokens[10], "scale");
    EXPECT_EQ(tokens[8], tokens[9]);
    EXPECT_NEAR(std::stod(tokens[8]), c.scale, 0.01) << lines[85];
  }
}

TEST(PostScript, ALongCurveKeepsItsBytes) {
  // The point records of a long curve, as an application plots it: the
  // file, but for its date, must stay what it has always been, byte for
  // byte, however the numbers are formatted and written.
  vt::ScratchDir dir;
  struct Expected {
    const char* device;
    size_t bytes;
    unsigned long crc;  // of the double and the single precision library
  };
#if VEL_DOUBLE
  const Expected cases[] = {{"PS", 2522179, 0x673e2c99UL}, {"EPS", 2522188, 0xa9c37937UL}};
#else
  const Expected cases[] = {{"PS", 2522179, 0x39e8d6c8UL}, {"EPS", 2522188, 0xf7158366UL}};
#endif
  for (const Expected& c : cases) {
    const char* device = c.device;
    SCOPED_TRACE(device);
    const int n = 200000;
    std::vector<vel::real> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      xs[static_cast<size_t>(i)] = static_cast<vel::real>(t);
      ys[static_cast<size_t>(i)] = static_cast<vel::real>(std::exp(-t) * std::sin(400 * t));
    }
    vel::METAFL(device);
    vel::VELINI();
    vel::real xa = 0, xe = 1, xor_ = 0, xstp = 0.1, ya = -1.5, ye = 1.5, yor = -1.5, ystp = 0.5;
    vel::GRAF(xa, xe, xor_, xstp, ya, ye, yor, ystp);
    vel::CURVE(xs.data(), ys.data(), n);
    vel::VELFIN();
    std::string file = dir.read(std::string("velumo.") + (device[0] == 'E' ? "eps" : "ps"));
    const size_t date = file.find("%%CreationDate: ");
    ASSERT_NE(date, std::string::npos);
    file.erase(date, file.find('\n', date) - date);
    const unsigned long crc = crc32(0L, reinterpret_cast<const Bytef*>(file.data()), static_cast<uInt>(file.size()));
    EXPECT_EQ(file.size(), c.bytes);
    EXPECT_EQ(crc, c.crc);
  }
}
