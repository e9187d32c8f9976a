/*
 * Checks the colour calls on plots set up by hand. openPlot puts level 1, a device code and a
 * colour depth straight into VELGLB and loads the rainbow table. recordPlot also routes unit 15
 * into a string, so the record buffer can be read back. Colours are either table indices, taken
 * modulo 256, or explicit colours with 0x01 in the top byte and red, green and blue from the low
 * byte up. A refused argument prints a warning line, which the tests collect with vt::takeLines.
 */
#include "control/colour.h"

#include <cmath>
#include <string>
#include <vector>

#include "control/colour_table.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/velglb.h"
#include "support.h"

using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

void openPlot(int device, int colourBits) {
  vel::JQQLEV(0, 0, "TEST");
  // The state is written directly rather than through a device, so each test starts from known
  // values, with index 300 landing on rainbow entry 44.
  VELGLB.level = 1;
  VELGLB.deviceCode = device;
  VELGLB.colourBits = colourBits;
  vel::SETVLT("RAIN");
}

// The record being assembled in the output record buffer.
std::string held() { return std::string(VELGLB.recordBuffer, static_cast<size_t>(VELGLB.recordLength)); }

// A plot whose record buffer writes to `records`.
void recordPlot(int device, int colourBits, std::string& records) {
  openPlot(device, colourBits);
  // The buffer starts empty with room for 80 characters. The tests set recordLength back to 0
  // before each call, so held shows only the fields that call added.
  VELGLB.plotUnit = 15;
  VELGLB.recordCapacity = 80;
  VELGLB.recordLength = 0;
  vel::fio::captureUnit(15, &records);
}

}  // namespace

TEST(Colour, SetAndGet) {
  openPlot(504, 24);
  vel::SETCLR(300);  // drawn as entry 44, recorded as given
  int c = 0;
  vel::GETCLR(c);
  EXPECT_EQ(c, 300);
  vel::SETCLR(-1);
  EXPECT_EQ(VELGLB.currentColour, 300);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in SETCLR!   (  -1)"});

  vel::real r, g, b;
  vel::GETRGB(r, g, b);  // entry 44 of the rainbow, 00 36 FF
  EXPECT_FLOAT_EQ(r, 0);
  EXPECT_FLOAT_EQ(g, 54.0f / 255);
  EXPECT_FLOAT_EQ(b, 1);

  VELGLB.level = 0;
  vel::GETCLR(c);  // answers after the level warning
  EXPECT_EQ(c, 300);
  // Unlike GETCLR, SETCLR changes nothing at level 0, so the colour stays 300.
  vel::SETCLR(5);
  EXPECT_EQ(VELGLB.currentColour, 300);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   3: Incorrect level in GETCLR!   (   0)",
                                    " <<<< Warning   3: Incorrect level in SETCLR!   (   0)"}));
}

TEST(Colour, ExplicitColours) {
  openPlot(504, 24);
  vel::SETRGB(1, 0.5f, 0);
  // 0x010080FF is the flag byte 01, blue 00, green 0x80 (0.5 * 255 = 127.5, rounded up to 128) and
  // red FF.
  EXPECT_EQ(VELGLB.currentColour, 16810239);
  EXPECT_EQ(vel::INTRGB(1, 0.5f, 0), 16810239);
  vel::real r, g, b;
  vel::GETRGB(r, g, b);
  EXPECT_FLOAT_EQ(r, 1);
  EXPECT_FLOAT_EQ(g, 128.0f / 255);
  EXPECT_FLOAT_EQ(b, 0);

  // Components are checked against 0..1 with a small tolerance. 1.002 and -0.002 fail with -1 and
  // no warning, while 1.0005 passes and is stored as 255.
  EXPECT_EQ(vel::INTRGB(1.002f, 0, 0), -1);
  EXPECT_EQ(vel::INTRGB(0, -0.002f, 0), -1);
  EXPECT_EQ(vel::INTRGB(0, 0, 1.0005f), 0x01FF0000);
  EXPECT_TRUE(vt::out().empty());
  vel::SETRGB(0, 0, 1.002f);
  EXPECT_EQ(VELGLB.currentColour, 16810239);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in SETRGB!"});

  int first, second, third;
  vel::GBYT03(16810239, first, second, third);  // blue, green, red of an explicit colour
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 128);
  EXPECT_EQ(third, 255);
  // -1 has every bit set, so each of the three bytes is 255.
  vel::GBYT03(-1, first, second, third);
  EXPECT_EQ(first + second + third, 3 * 255);
}

TEST(Colour, Names) {
  openPlot(504, 24);
  struct Case { const char* name; int colour; };
  // Names match without regard to case, and the four-letter forms give the same colour as the full
  // words. Colour names give explicit colours, while FORE and BACK give the indices 255 and 0.
  const Case cases[] = {{"black", 0x01000000}, {"BLAC", 0x01000000}, {"BLACK", 0x01000000}, {"Red", 0x010000FF},
                        {"oran", 0x010080FF}, {"FORE", 255}, {"back", 0}};
  for (const auto& c : cases) {
    vel::COLOR(c.name);
    EXPECT_EQ(VELGLB.currentColour, c.colour) << c.name;
  }
  vel::COLOR("pink");
  EXPECT_EQ(VELGLB.currentColour, 0);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in COLOR!   (pink)"});

  VELGLB.deviceCode = 501;  // the reversed grey table of PostScript draws in entry 255
  vel::SETVLT("RGREY");
  vel::COLOR("FORE");
  EXPECT_EQ(VELGLB.currentColour, 255);
  vel::COLOR("WHITE");
  EXPECT_EQ(VELGLB.currentColour, vel::kExplicitBlack);
}

TEST(Colour, CycleEntries) {
  openPlot(201, 8);
  const int red = VELGLB.colourCycle[1];
  // Entries are numbered 1 to 30 and stored from index 0, so 31 and 0 are refused. A negative
  // colour is refused too, and a call with both arguments wrong gives one warning for each.
  vel::CLRCYC(31, 5);
  vel::CLRCYC(2, -1);
  vel::CLRCYC(0, -7);
  EXPECT_EQ(VELGLB.colourCycle[1], red);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in CLRCYC!   (  31)",
                                    " <<<< Warning   2: Incorrect parameter in CLRCYC!   (  -1)",
                                    " <<<< Warning   2: Incorrect parameter in CLRCYC!   (   0)",
                                    " <<<< Warning   2: Incorrect parameter in CLRCYC!   (  -7)"}));
  vel::CLRCYC(30, 77);
  EXPECT_EQ(VELGLB.colourCycle[29], 77);
  VELGLB.level = 0;
  vel::CLRCYC(2, 0x01123456);  // works after the level warning
  EXPECT_EQ(VELGLB.colourCycle[1], 0x01123456);
  // Only the level warning is printed.
  EXPECT_EQ(vt::takeLines().size(), 1u);
}

TEST(Colour, HsvAndRgb) {
  // Both work without a plot.
  struct Case { float h, s, v, r, g, b; };
  const Case cases[] = {
      {360, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 0},        {120, 1, 1, 0, 1, 0},     {240, 1, 1, 0, 0, 1},
      {60, 1, 1, 1, 1, 0},  {300, 0.5f, 1, 1, 0.5f, 1}, {30, 0, 0.25f, 0.25f, 0.25f, 0.25f},
  };
  for (const auto& c : cases) {
    vel::real r = -1, g = -1, b = -1;
    vel::HSVRGB(c.h, c.s, c.v, r, g, b);
    EXPECT_NEAR(r, c.r, 1e-6) << c.h;
    EXPECT_NEAR(g, c.g, 1e-6) << c.h;
    EXPECT_NEAR(b, c.b, 1e-6) << c.h;
    if (c.r == 1 && c.g == 0 && c.b == 0) continue;  // red comes back as 360, below
    vel::real h, s, v;
    vel::RGBHSV(c.r, c.g, c.b, h, s, v);
    // A grey has no hue, so RGBHSV returns 0 for it whatever hue HSVRGB was given.
    EXPECT_NEAR(h, c.s == 0 ? 0 : c.h, 1e-4) << c.h;
    EXPECT_NEAR(s, c.s, 1e-6) << c.h;
    EXPECT_NEAR(v, c.v, 1e-6) << c.h;
  }
  vel::real h = -1, s = -1, v = -1;
  // Black given as +0 or as -0 must come back as three positive zeros, which signbit checks.
  for (vel::real zero : {vel::real(0), vel::real(-0.0)}) {
    vel::RGBHSV(zero, zero, zero, h, s, v);
    EXPECT_EQ(h + s + v, 0);
    EXPECT_FALSE(std::signbit(h) || std::signbit(s) || std::signbit(v));
  }
  vel::RGBHSV(1, 0, 0, h, s, v);
  EXPECT_NEAR(h, 360, 1e-4);
  vel::RGBHSV(0, 1, 1, h, s, v);
  EXPECT_NEAR(h, 180, 1e-4);
  EXPECT_TRUE(vt::out().empty());

  vel::real r = -1;
  // A hue above 360 or a saturation above 1 is refused and the outputs keep -1. All three outputs
  // alias r here.
  vel::HSVRGB(360.01f, 1, 1, r, r, r);
  vel::HSVRGB(0, 1.01f, 1, r, r, r);
  EXPECT_EQ(r, -1);
  vel::RGBHSV(0, 0, -0.01f, h, s, v);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in HSVRGB!",
                                    " <<<< Warning   2: Incorrect parameter in HSVRGB!",
                                    " <<<< Warning   2: Incorrect parameter in RGBHSV!"}));
}

TEST(Colour, MetafileColourFields) {
  using F = std::vector<std::string>;
  // The expected fields fit a split in which each full field 99 stands for 89 and the last field
  // holds the rest plus 9. For example, 255 = 89 + 89 + 77 gives 99, 99, 86. Index 0 is written as
  // 256, giving 99, 99, 87.
  EXPECT_EQ(vel::metafileColourFields(1), F{"10.0000000"});
  EXPECT_EQ(vel::metafileColourFields(88), F{"97.0000000"});
  EXPECT_EQ(vel::metafileColourFields(89), F{"98.0000000"});
  EXPECT_EQ(vel::metafileColourFields(90), (F{"99.0000000", "10.0000000"}));
  EXPECT_EQ(vel::metafileColourFields(255), (F{"99.0000000", "99.0000000", "86.0000000"}));
  EXPECT_EQ(vel::metafileColourFields(0), (F{"99.0000000", "99.0000000", "87.0000000"}));
  // Values outside the table are taken modulo 256.
  EXPECT_EQ(vel::metafileColourFields(256), vel::metafileColourFields(0));
  EXPECT_EQ(vel::metafileColourFields(-1), vel::metafileColourFields(255));
}

TEST(Colour, RecordsOfTheVectorFormats) {
  std::string records;
  recordPlot(201, 8, records);
  vel::SETCLR(90);
  // Index 90 needs two fields, which are written one after the other with no separator.
  EXPECT_EQ(held(), "99.000000010.0000000");
  VELGLB.recordLength = 0;
  vel::SETCLR(256 + 89);  // taken modulo 256
  EXPECT_EQ(held(), "98.0000000");
  VELGLB.recordLength = 0;
  // Loading a table may also add to the buffer, so the length is reset again before SETRGB.
  vel::SETVLT("SMAL");
  VELGLB.recordLength = 0;
  // On this 8-bit device an explicit colour is written as the nearest table index, with 11.0000000
  // standing for index 2, while currentColour keeps the explicit value.
  vel::SETRGB(0.9f, 0.1f, 0);  // the nearest index of the table: red
  EXPECT_EQ(held(), "11.0000000");
  EXPECT_EQ(VELGLB.currentColour, vel::INTRGB(0.9f, 0.1f, 0));

  recordPlot(504, 24, records);
  VELGLB.recordLength = 0;
  vel::SETRGB(1, 0.5f, 0);
  EXPECT_EQ(held(), "255 128 0 f ");
  VELGLB.recordLength = 0;
  vel::SETCLR(300);  // rainbow entry 44, 00 36 FF
  EXPECT_EQ(held(), "0 54 255 f ");
  // Capture ends before the check. All the fields above stayed in the buffer, so nothing reached
  // unit 15.
  vel::fio::captureUnit(15, nullptr);
  EXPECT_TRUE(records.empty());
}

TEST(Colour, EveryValueReachesTheDeviceSafely) {
  // Extreme values through the colour path of each kind of device: the value
  // is recorded and no table lookup leaves the table.
  const int devices[] = {72, 201, 211, 221, 301, 401, 501, 511, 601, 701, 801};
  // The values include INT_MIN and INT_MAX, the largest explicit colour and the first value above
  // it.
  const int values[] = {0, 255, 256, -1, -2147483647 - 1, 2147483647, 0x01FFFFFF, 0x02000000};
  for (int dev : devices) {
    openPlot(dev, dev == 201 || dev == 301 || dev == 401 ? 8 : 24);
    for (int v : values) {
      vel::QQSCLR(v);
      EXPECT_EQ(VELGLB.currentColour, v) << dev;
      // What the vector formats are given lies in the table and in 0..255.
      const vel::DeviceColour c = vel::deviceColourOf(v);
      EXPECT_TRUE(c.index >= 0 && c.index <= 255) << dev << ' ' << v << ' ' << c.index;
      for (int byte : {c.r, c.g, c.b}) EXPECT_TRUE(byte >= 0 && byte <= 255) << dev << ' ' << v << ' ' << byte;
      // An index is drawn as its entry modulo 256; an explicit colour as its bytes.
      const int entry = VELGLB.colourTable[v & 0xFF];
      // Table entries hold red in the high byte and explicit colours hold it in the low byte,
      // which is why the two packings differ.
      if (!vel::isExplicitColour(v))
        EXPECT_EQ((c.r << 16) | (c.g << 8) | c.b, entry & 0xFFFFFF) << dev << ' ' << v;
      else
        EXPECT_EQ(c.r | (c.g << 8) | (c.b << 16), v & 0xFFFFFF) << dev << ' ' << v;
    }
  }
}
