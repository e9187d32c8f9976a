// Tektronix terminals and files, HP-GL, the printer language and Java applet
// source: the bytes of each record, through the encoders and the public
// routines.
#include <algorithm>
#include <climits>
#include <compare>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "control/colour.h"
#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/new_page.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "output/device_box.h"
#include "output/dispatcher.h"
#include "output/hpgl.h"
#include "output/java.h"
#include "output/record_buffer.h"
#include "output/tektronix.h"
#include "support.h"

using vel::VELGLB;

namespace {

// The Tektronix control bytes as the decoder below treats them: GS, FS and US each set the mode in
// force (vector, point and alpha), ESC starts a two-byte command, and FF follows the double ESC at
// the start of a file.
constexpr char GS = 29, FS = 28, US = 31, ESC = 27, FF = 12;

// Lets expected streams be written as sums such as 32 + 6 or 96 + 8, each value cut to one char.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

// The unfinished record, the bytes the buffer holds but has not yet written to the plot unit;
// recordLength bounds it.
std::string held() { return std::string(VELGLB.recordBuffer, static_cast<size_t>(VELGLB.recordLength)); }

// A started plot on a device without going through VELINI: the record buffer
// writes to `records`.
void encoderOn(int device, std::string& records) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.level = 1;
  VELGLB.deviceCode = device;
  // A capacity of 80 is what the overflow test counts against: 78 bytes held plus a 4-byte address
  // exceed it.
  VELGLB.recordCapacity = 80;
  VELGLB.recordLength = 0;
  // Must match the unit captured below, so that records written out land in `records` and not in a
  // file.
  VELGLB.plotUnit = 15;
  // The byte a move begins with; every expected move sequence starts with GS.
  VELGLB.tektronixPrefix[0] = GS;
  vel::fio::captureUnit(15, &records);
}

// getline drops each '\n', and a trailing newline gives no empty last line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A whole plot through the public routines in a scratch directory; returns
// the plot file.
template <class Body>
std::string plotFile(const char* device, const char* file, Body body, const char* page = nullptr) {
  // Device and page are chosen before VELINI starts the plot, and body runs between VELINI and
  // VELFIN; the file is read while the scratch directory is still in scope.
  vt::ScratchDir dir;
  vel::METAFL(device);
  if (page) vel::SETPAG(page);
  vel::VELINI();
  body();
  vel::VELFIN();
  return dir.read(file);
}

// The points a 10-bit Tektronix stream plots: (mode byte, x, y) for every
// complete address, GS or FS being the mode in force.
struct TekPoint {
  // The last GS, FS or US seen before the address, 0 before any.
  char mode;
  int x, y;
  // Compares mode, then x, then y, which gives std::set its order: among FS dots the smallest is
  // (0, 0) and the largest (1023, 791).
  auto operator<=>(const TekPoint&) const = default;
  // Lets gtest print a failing point; the mode is left out.
  friend std::ostream& operator<<(std::ostream& os, const TekPoint& p) { return os << '(' << p.x << ',' << p.y << ')'; }
};

// Addresses come as HiY (32..63), LoY (96..127), HiX (32..63), LoX (64..95), and LoX completes a
// point; bytes left out keep their last value. Example: 38, 104, 35, 68 give hiY 6, loY 8, hiX 3,
// loX 4, so x = 3*32+4 = 100 and y = 6*32+8 = 200.
std::vector<TekPoint> decodeTek(const std::string& s) {
  std::vector<TekPoint> points;
  char mode = 0;
  int hiY = 0, loY = 0, hiX = 0;
  bool afterLoY = false;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Records are split by newlines, and an address may run across a record end, so newlines are
    // skipped without resetting any field.
    if (c == '\n') continue;
    if (c == GS || c == FS || c == US) {
      mode = static_cast<char>(c);
      // After a mode byte the next 32..63 byte is HiY again.
      afterLoY = false;
    } else if (c == ESC) {
      ++i;  // ESC and the byte after it are commands, not addresses
    } else if (c >= 32 && c < 64) {
      (afterLoY ? hiX : hiY) = c - 32;
    } else if (c >= 96 && c < 128) {
      loY = c - 96;
      afterLoY = true;
    } else if (c >= 64 && c < 96) {
      // Example: hiY 24, loY 23, hiX 31, loX 31 give (1023, 791), the top right address of a
      // 10-bit screen.
      points.push_back({mode, hiX * 32 + (c - 64), hiY * 32 + loY});
      // A 32..63 byte after a complete point starts a new address, so it is HiY.
      afterLoY = false;
    }
  }
  return points;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tektronix

TEST(Tektronix, AddressBytesOfMovesAndDraws) {
  struct Case {
    const char* what;
    int device;
    // The first pair is a move (pen 3); the others are draws (pen 2).
    std::vector<std::pair<int, int>> moveThenDraws;  // device coordinates, 0-based
    std::string lastBytes;                           // what the last call appended
  };
  // Example: from (100, 200) to (132, 200) HiX changes from 3 to 4, and LoY (200 % 32 = 8) must be
  // sent before it, since a 32..63 byte is HiX only after LoY. For the LN03 (5, 6) the extra byte
  // carries y % 4 = 2 and x % 4 = 1 as 96 + 8 + 1, the rest encodes (1, 1).
  const Case cases[] = {
      {"move to the origin", 151, {{0, 0}}, bytes({GS, 32, 96, 32, 64})},
      {"one unit right: LoX only", 151, {{100, 200}, {101, 200}}, bytes({64 + 5})},
      {"new HiX: LoY, HiX, LoX", 151, {{100, 200}, {132, 200}}, bytes({96 + 8, 32 + 4, 64 + 4})},
      {"new HiY only: HiY, LoX", 151, {{100, 200}, {100, 232}}, bytes({32 + 7, 64 + 4})},
      {"everything new", 151, {{0, 0}, {1023, 791}}, bytes({32 + 24, 96 + 23, 32 + 31, 64 + 31})},
      {"device -1 clamped to 0", 151, {{-1, -1}}, bytes({GS, 32, 96, 32, 64})},
      {"far outside clamped to the corner", 101, {{5000, INT_MAX - 1}},
       bytes({GS, 32 + 24, 96 + 23, 32 + 31, 64 + 31})},
      {"LN03 move to (5, 6)", 161, {{5, 6}}, bytes({GS, 32, 96 + 8 + 1, 96 + 1, 32, 64 + 1})},
      {"LN03 new Extra: Extra, LoY, LoX", 161, {{5, 6}, {6, 6}}, bytes({96 + 8 + 2, 96 + 1, 64 + 1})},
      {"LN03 one step of 4: LoX only", 161, {{5, 6}, {9, 6}}, bytes({64 + 2})},
      {"LN03 new HiX: LoY, HiX, LoX", 161, {{5, 6}, {133, 6}}, bytes({96 + 1, 32 + 1, 64 + 1})},
      {"LN03 clamped", 161, {{-1, 99999}}, bytes({GS, 32 + 23, 96 + 12 + 0, 96 + 31, 32, 64})},
  };
  // encoderOn runs again for each case, so no address bytes carry over from the case before.
  for (const Case& c : cases) {
    std::string records;
    encoderOn(c.device, records);
    std::string before;
    int pen = 3;
    for (auto [x, y] : c.moveThenDraws) {
      // Taken before each call, so that only the bytes of the last call are compared.
      before = held();
      // DTDR12 takes 0-based coordinates and DTDRAW 1-based ones, hence x + 1 and y + 1 for the
      // other devices.
      if (c.device == 161)
        vel::DTDR12(x, y, pen);
      else
        vel::DTDRAW(x + 1, y + 1, pen);
      pen = 2;
    }
    EXPECT_EQ(held().substr(before.size()), c.lastBytes) << c.what;
    // No record was full, so every byte is still held in the buffer.
    EXPECT_TRUE(records.empty()) << c.what;
  }
  // Releases unit 15 from the capture, which refers to strings local to the loop.
  vel::fio::captureUnit(15, nullptr);
}

TEST(Tektronix, PointsFarOffThePageAreClampedByTheDispatcher) {
  for (int device : {151, 161}) {
    std::string records;
    encoderOn(device, records);
    // VELINI is not called, so the page and scale the dispatcher converts with are set by hand.
    VELGLB.pageExtentX = 2969;
    VELGLB.pageExtentY = 2099;
    VELGLB.pageRotationMode = 0;
    VELGLB.deviceScale = static_cast<vel::real>(0.5);
    vel::XJDRAW(static_cast<vel::real>(1e30), static_cast<vel::real>(1e30), 3);   // right, below the page
    vel::XJDRAW(static_cast<vel::real>(-1e30), static_cast<vel::real>(-1e30), 3);  // left, above it
    // Plot y grows downwards and device y upwards: the first move lands at the lower right, (1023,
    // 0), and the second at the upper left, (0, 791), or (0, 3071) on the LN03.
    const std::string expected =
        device == 161 ? bytes({GS, 32, 96 + 3, 96, 32 + 31, 64 + 31, GS, 32 + 23, 96 + 12, 96 + 31, 32, 64})
                      : bytes({GS, 32, 96, 32 + 31, 64 + 31, GS, 32 + 24, 96 + 23, 32, 64});
    EXPECT_EQ(held(), expected) << device;
  }
  vel::fio::captureUnit(15, nullptr);
}

TEST(Tektronix, ARecordThatWouldOverflowRestartsAtTheLastPoint) {
  std::string records;
  encoderOn(151, records);
  // The move writes 5 bytes; with the 73 below the buffer holds 78.
  vel::DTDRAW(101, 201, 3);
  vel::QQSBUF(std::string(73, 'x'));  // 78 bytes held
  vel::DTDRAW(133, 233, 2);           // 4 bytes: HiY, LoY, HiX, LoX
  const std::string moveTo100x200 = bytes({GS, 32 + 6, 96 + 8, 32 + 3, 64 + 4});
  EXPECT_EQ(records, moveTo100x200 + std::string(73, 'x') + "\n");
  // 78 + 4 exceeds the capacity of 80, so the held record is written with a newline and the new
  // record starts with a move to (100, 200), the point the draw starts from. The draw then needs
  // LoY as well, because HiX changes: 132 = 4*32+4, 232 = 7*32+8.
  EXPECT_EQ(held(), moveTo100x200 + bytes({32 + 7, 96 + 8, 32 + 4, 64 + 4}));
  vel::fio::captureUnit(15, nullptr);
}

TEST(Tektronix, FilesStartAndEndWithTheirSequences) {
  struct Case {
    const char* device;
    const char* file;
    std::string start, end;
  };
  const Case cases[] = {
      {"TEKT", "velumo.tek", bytes({ESC, ESC, FF}), bytes({ESC, '2'})},
      {"LN03", "velumo.ln3", std::string("\x1b[?38h\x0c"), std::string("\x1b[?38l")},
  };
  for (const Case& c : cases) {
    // A frame along the page edges: the lower left corner is device (0, 0).
    std::string file = plotFile(c.device, c.file, [] {
      // Page y 2099 is the bottom edge, so this frame starts at device (0, 0).
      vel::LINE(0, 2099, 2969, 2099);
      vel::LINE(2969, 2099, 2969, 0);
    });
    ASSERT_FALSE(file.empty()) << c.device;
    EXPECT_EQ(file.substr(0, c.start.size()), c.start) << c.device;
    // The end sequence is followed by the newline that closes the last record.
    EXPECT_EQ(file.substr(file.size() - c.end.size() - 1), c.end + "\n") << c.device;
    std::vector<std::string> lines = linesOf(file);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 80u) << c.device;
      if (i > 0) {
        // Every later record starts with GS, the move a restarted record begins with.
        EXPECT_EQ(lines[i][0], GS) << c.device << " record " << i;
      }
    }
  }
  std::string tek = plotFile("TEKT", "velumo.tek", [] { vel::LINE(0, 2099, 100, 2099); });
  EXPECT_NE(tek.find(bytes({GS, 32, 96, 32, 64})), std::string::npos);
}

TEST(Tektronix, ConsolesWriteToStandardOutput) {
  vt::ScratchDir dir;  // the warnings of a console plot go to the error file
  vel::METAFL("CONS");
  // Code 101 is what the rest of this test expects; any other code ends the test.
  if (VELGLB.deviceCode != 101) GTEST_SKIP() << "a display is open: CONS is a window";
  vel::VELINI();
  vel::LINE(0, 2099, 2969, 0);
  vel::SENDBF();
  vel::VELFIN();
  const std::string& out = vt::out();
  // The start sequence follows a leading space.
  EXPECT_EQ(out.substr(0, 4), bytes({' ', ESC, ESC, FF})) << out;
  EXPECT_NE(out.find(bytes({ESC, '2'}) + "\n " + bytes({ESC, '2'}) + "\n"), std::string::npos);
}

TEST(Tektronix, BoxesAreDottedWithTheLevelOfTheirColour) {
  // The box's device rectangle, y upwards, as the dither computes it.
  struct Rect {
    int left, lower, right, upper;
  };
  auto deviceRect = [](int x1, int y1, int x2, int y2) {
    const double d = VELGLB.deviceScale;
    auto rnd = [d](double v) { return static_cast<int>(v * d + 0.5); };
    // Page y is turned upwards: the lower edge comes from y2 and the upper from y1, each scaled
    // and rounded up from .5.
    return Rect{rnd(x1), rnd(VELGLB.pageExtentY - y2), rnd(x2), rnd(VELGLB.pageExtentY - y1)};
  };
  struct Case {
    int colour;
    bool (*dotted)(int dx, int dy);
  };
  // Colour 19 sets every dot, 20 none, 8 a checkerboard and 1 every eighth dot in both directions,
  // counted from the lower left corner of the rectangle.
  const Case cases[] = {
      {19, [](int, int) { return true; }},
      {8, [](int dx, int dy) { return (dx + dy) % 2 == 0; }},
      {20, [](int, int) { return false; }},
      {1, [](int dx, int dy) { return dx % 8 == 0 && dy % 8 == 0; }},
  };
  for (const Case& c : cases) {
    Rect r{};
    int vectors = 0;
    // The rectangle and the vector count are read inside the body, while the plot is started.
    std::string file = plotFile("TEKT", "velumo.tek", [&] {
      r = deviceRect(100, 1000, 150, 1040);
      int before = VELGLB.vectorCount;
      vel::DBOX(100, 1000, 150, 1040, c.colour);
      vectors = VELGLB.vectorCount - before;
    });
    std::set<TekPoint> expected;
    for (int y = r.lower; y <= r.upper; ++y)
      for (int x = r.left; x <= r.right; ++x)
        if (c.dotted(x - r.left, y - r.lower)) expected.insert({FS, x, y});
    std::set<TekPoint> dots;
    for (const TekPoint& p : decodeTek(file))
      if (p.mode == FS) dots.insert(p);
    EXPECT_EQ(dots, expected) << "colour " << c.colour;
    // Each dot counts as one vector.
    EXPECT_EQ(vectors, static_cast<int>(expected.size())) << "colour " << c.colour;
    EXPECT_EQ(file.find(FS) == std::string::npos, expected.empty()) << "colour " << c.colour;
    if (!expected.empty()) {
      // A dotted box also writes a US byte.
      EXPECT_NE(file.find(US), std::string::npos);
    }
  }
}

TEST(Tektronix, BoxesBeyondTheScreenAreCutToIt) {
  std::string file = plotFile("TEKT", "velumo.tek", [] {
    // The clip window lies far beyond the page, so only the cut to the screen limits the box.
    VELGLB.clipXMin = -100000;
    VELGLB.clipYMin = -100000;
    VELGLB.clipXMax = 100000;
    VELGLB.clipYMax = 100000;
    vel::DBOX(-50000, -50000, 50000, 50000, 9);
  });
  // Every address of the screen; a record restart plots its last point again.
  std::set<TekPoint> dots;
  for (const TekPoint& p : decodeTek(file))
    if (p.mode == FS) dots.insert(p);
  // Every one of the 1024 by 792 addresses; the set drops the points a record restart plots twice.
  EXPECT_EQ(dots.size(), 1024u * 792u);
  EXPECT_EQ(*dots.begin(), (TekPoint{FS, 0, 0}));
  EXPECT_EQ(*dots.rbegin(), (TekPoint{FS, 1023, 791}));
}

// ---------------------------------------------------------------------------
// HP-GL

TEST(Hpgl, Records) {
  std::string file = plotFile("HPGL", "velumo.hpg", [] {
    vel::SETCLR(10);
    // Example: 30 plot units become 120 plotter units, and page y pageExtentY - 1177.75 becomes
    // 4711.
    vel::XJDRAW(30, static_cast<vel::real>(VELGLB.pageExtentY - 1177.75), 2);  // plotter units (120, 4711)
  });
  std::vector<std::string> lines = linesOf(file);
  ASSERT_GE(lines.size(), 2u);
  // The first record starts with a space.
  EXPECT_EQ(lines[0], " SP1;");
  EXPECT_NE(lines[1].find("SP10;PD120,4711;"), std::string::npos) << lines[1];
  EXPECT_EQ(lines.back().substr(lines.back().size() - 6), "PU0,0;");

  std::string records;
  encoderOn(401, records);
  // Pen 3 gives PU.
  vel::hpglPoint(-12, 123456789, 3);
  vel::hpglColour(7);
  EXPECT_EQ(held(), "PU-12,123456789;SP7;");  // written in full, never as asterisks
  vel::fio::captureUnit(15, nullptr);
}

TEST(Hpgl, SheetFormatsTurnPortraitPages) {
  std::string file = plotFile("HPA4", "velumo.hpg", [] { vel::XJDRAW(0, 0, 3); }, "DA4P");
  const double d = VELGLB.deviceScale;
  // Computed as the encoder rounds: the page's y extent becomes x.
  const int X = static_cast<int>(d * VELGLB.pageExtentY + 0.5), Y = static_cast<int>(d * VELGLB.pageExtentX + 0.5);
  EXPECT_GT(X, Y);  // the long side of the page lies along x
  // A move to plot (0, 0) comes out at (X, Y), the far corner of the turned page.
  EXPECT_NE(file.find("PU" + std::to_string(X) + "," + std::to_string(Y) + ";"), std::string::npos) << file;
}

// ---------------------------------------------------------------------------
// The printer language

TEST(Printer, StartPointsPagesAndEnd) {
  std::string file = plotFile("KYOC", "velumo.kyo", [] {
    for (int i = 0; i < 6; ++i) vel::XJDRAW(static_cast<vel::real>(i), 0, i == 0 ? 3 : 2);
    vel::NEWPAG();
  });
  std::vector<std::string> lines = linesOf(file);
  ASSERT_GE(lines.size(), 2u);
  const std::string start = "!R! UNIT C;SPO L;SLM 0;SRM 28.7;STM 0;SBM 20;UNIT D;";
  // Each point piece is 14 characters (for example "MAP    0,   0;"), so 52 + 2 * 14 = 80 and the
  // third point starts the next record.
  EXPECT_EQ(start.size(), 52u);
  // Pieces of 4, 5 and 5 characters: two whole points fill the first record.
  EXPECT_EQ(lines[0], start + "MAP    0,   0;DAP    1,   0;");
  EXPECT_NE(file.find("PAGE;"), std::string::npos);
  EXPECT_EQ(lines.back().substr(lines.back().size() - 9), "RES;EXIT;");
  for (const std::string& l : lines) EXPECT_LE(l.size(), 80u);

  std::string portrait = plotFile("KYOC", "velumo.kyo", [] {}, "DA4P");
  // A portrait page swaps the orientation and the right and bottom margins; with nothing drawn,
  // the start and the end share one record.
  EXPECT_EQ(linesOf(portrait)[0], "!R! UNIT C;SPO P;SLM 0;SRM 20;STM 0;SBM 28.7;UNIT D;RES;EXIT;");
}

TEST(Printer, PointPieces) {
  std::string records;
  encoderOn(301, records);
  vel::printerPoint(5, 12, 3);
  // Pen 3 gives MAP and pen 2 DAP.
  EXPECT_EQ(held(), "MAP    5,  12;");
  vel::printerPoint(-5, 12345, 2);
  EXPECT_EQ(held(), "MAP    5,  12;DAP   -5,12345;");  // a wide field in full, not "****"
  vel::fio::captureUnit(15, nullptr);
}

TEST(Printer, BoxFill) {
  std::string box39 = plotFile("KYOC", "velumo.kyo", [] {
    VELGLB.deviceScale = 1;  // plot units are dots
    vel::DBOX(10, 20, 109, 69, 39);
  });
  const std::string piece =
      "MAP   10,  20; FPAT 255,255,255,255,255,255,255,255; BLK  100,  50;";
  EXPECT_EQ(piece.size(), 67u);
  EXPECT_NE(box39.find(piece), std::string::npos) << box39;

  std::string box30 = plotFile("KYOC", "velumo.kyo", [] { vel::DBOX(10, 20, 109, 69, 30); });
  EXPECT_EQ(box30.find("FPAT"), std::string::npos);

  std::string box8 = plotFile("KYOC", "velumo.kyo", [] {
    VELGLB.deviceScale = 1;
    vel::DBOX(10, 20, 109, 69, 8);
  });
  // 170 and 85 are the bit rows 10101010 and 01010101, a checkerboard.
  EXPECT_NE(box8.find("FPAT 170, 85,170, 85,170, 85,170, 85; BLK"), std::string::npos) << box8;
}

TEST(Printer, FilledArcs) {
  std::string records;
  encoderOn(301, records);
  VELGLB.deviceScale = 1;
  VELGLB.originX = 0;
  VELGLB.originY = 0;
  vel::KDARC(100, 200, 50, 20, 30, 120, 9);
  // The fourth argument comes before the third, and each angle is written as 90 minus it: 30 and
  // 120 become 60 and -30.
  const std::string arc = "MAP  100, 200; FPAT 255,255,255,255,255,255,255,255; ARC   20,  50,  60, -30;";
  EXPECT_EQ(arc.size(), 77u);
  EXPECT_EQ(held(), arc);

  // Levels 1..9: the box patterns with the bits of each row reversed.
  for (int n = 1; n <= 9; ++n) {
    VELGLB.recordLength = 0;
    vel::KDARC(0, 0, 1, 2, 0, 90, n);
    // Eight fields of three characters with seven commas between them: 8*3 + 7 = 31.
    std::string rows = held().substr(held().find("FPAT ") + 5, 31);
    for (int i = 0; i < 8; ++i) {
      int row = std::stoi(rows.substr(static_cast<size_t>(4 * i), 3));
      int reversed = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (vel::kDitherPatterns[n - 1][i] & (1 << bit)) reversed |= 128 >> bit;
      EXPECT_EQ(row, reversed) << "level " << n << " row " << i;
    }
  }

  VELGLB.recordLength = 0;
  vel::KDARC(0, 0, 1, 2, 0, 90, 0);
  EXPECT_EQ(held(), "");  // level 0 writes nothing

  // The origin and the device scale; radii far too large for I4 are written
  // in full, as a record of their own when the piece outgrows a record.
  VELGLB.deviceScale = 2;
  VELGLB.originX = 10;
  VELGLB.originY = 5;
  vel::QQSBUF("RES;");
  vel::KDARC(0, 0, 1000000000, 7, 0, 90, 9);
  // The origin (10, 5) at scale 2 gives MAP 20, 10, and the radius 1e9 * 2 is written in full. The
  // piece does not fit after "RES;", so that record is written first and the buffer is left empty.
  EXPECT_EQ(records, "RES;\nMAP   20,  10; FPAT 255,255,255,255,255,255,255,255; ARC   14,2000000000,  90,   0;\n");
  EXPECT_EQ(VELGLB.recordLength, 0);
  // Angles beyond the int range: the record holds numbers within it.
  records.clear();
  vel::KDARC(0, 0, 1, 2, -3e9f, 3e9f, 9);
  EXPECT_EQ(records, "MAP   20,  10; FPAT 255,255,255,255,255,255,255,255; ARC    4,   2,2147483647,-2147483557;\n");
  vel::fio::captureUnit(15, nullptr);
}

// ---------------------------------------------------------------------------
// Java

TEST(Java, FileLines) {
  // Read inside the body, so it is the table entry in force while the plot is drawn.
  int entry = 0;  // colour 2 of the table in force while the plot is drawn
  std::string file = plotFile("JAVA", "velumo.java", [&entry] {
    entry = VELGLB.colourTable[2];
    VELGLB.deviceScale = 1;  // plot units are pixels
    vel::XJDRAW(10, 20, 3);
    vel::XJDRAW(300, 20, 2);
    // Example: green 0.5 becomes 128 (0.5 * 255 = 127.5, rounded up).
    vel::SETRGB(1, static_cast<vel::real>(0.5), 0);
    vel::ERASE();
    // fillRect takes inclusive sizes: 14 - 5 + 1 = 10 and 26 - 6 + 1 = 21.
    vel::DBOX(5, 6, 14, 26, 2);
  });
  std::vector<std::string> lines = linesOf(file);
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "// VELUMO Java Metafile");
  EXPECT_EQ(lines[1], "// Creator: VELUMO  9.0");
  EXPECT_EQ(lines[2].substr(0, 12), "// Date   : ");
  EXPECT_EQ(lines[2].size(), 32u);
  EXPECT_EQ(lines[3], "// Size   :   853   603");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "import java.applet.*;");
  EXPECT_EQ(lines[6], "import java.awt.*;");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "public class velumo extends Applet {");
  EXPECT_EQ(lines[9], "public void paint(Graphics g) {");
  const std::vector<std::string> body(lines.begin() + 10, lines.end());
  // The entry's bits 16 to 23, 8 to 15 and 0 to 7 give the three Color components in that order.
  const std::string blue = "  g.setColor (new Color (" + std::to_string((entry >> 16) & 255) + "," +
                           std::to_string((entry >> 8) & 255) + "," + std::to_string(entry & 255) + "));";
  const std::vector<std::string> expected = {
      "  g.drawLine (10,20,300,20);", "  g.setColor (new Color (255,128,0));", "  g.clearRect (0,0,853,603);",
      blue, "  g.fillRect (5,6,10,21);", "  }", "}"};
  ASSERT_GE(body.size(), expected.size());
  // Only the tail is compared, since the statements before it depend on the colour the plot starts
  // with.
  EXPECT_EQ(std::vector<std::string>(body.end() - static_cast<long>(expected.size()), body.end()), expected);
}

TEST(Java, ClassNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"plot.java", "plot"},          {"/tmp/dir/plot.java", "plot"},   {"a.b.c", "a"},
      {"my-plot.java", "my_plot"},    {"3d plot.java", "_3d_plot"},     {"final.java", "final_"},
      {"velumo.java   ", "velumo"},   {"dir.x/name", "name"},           {".java", "_"},
      {"Plot$1_ok.java", "Plot$1_ok"},
  };
  // From the cases: the directory and everything from the first dot of the name on are dropped,
  // trailing blanks are trimmed, characters other than letters, digits, '_' and '$' become '_', a
  // leading digit gets '_' before it, "final" gets one after it, and an empty name becomes "_".
  for (auto [file, cls] : cases) EXPECT_EQ(vel::javaClassName(file), cls) << file;
}

TEST(Java, LongPlotsGoOnInNewMethods) {
  // The lines of the file that name a paint method, and the most statements
  // any one method holds.
  struct Methods {
    std::vector<std::string> lines;
    int statements = 0, most = 0;
  };
  auto plot = [](int draws) {
    std::string file = plotFile("JAVA", "velumo.java", [draws] {
      vel::XJDRAW(0, 0, 3);
      for (int i = 1; i <= draws; ++i) vel::XJDRAW(static_cast<vel::real>(i % 100), 0, 2);
    });
    Methods m;
    int inMethod = 0;
    for (const std::string& l : linesOf(file)) {
      if (l.find("paint") != std::string::npos) m.lines.push_back(l);
      // The count restarts at each method header, so `most` is the largest count held by one
      // method.
      if (l.find("void paint") != std::string::npos) inMethod = 0;
      // Calls such as "  paint2 (g);" do not start with "  g." and are not counted.
      if (l.rfind("  g.", 0) == 0) {
        ++m.statements;
        m.most = std::max(m.most, ++inMethod);
      }
    }
    return m;
  };
  // The statements of an empty plot, so that the draws make exactly 2000 or 4001 in all.
  const int atStart = plot(0).statements;  // the colour the plot starts with
  Methods full = plot(2000 - atStart);
  // 2000 statements still fit in one method.
  EXPECT_EQ(full.lines, std::vector<std::string>{"public void paint(Graphics g) {"});
  EXPECT_EQ(full.statements, 2000);
  Methods longer = plot(4001 - atStart);
  // 4001 statements need three methods, 2000 + 2000 + 1, each one ending with a call to the next.
  EXPECT_EQ(longer.lines, (std::vector<std::string>{"public void paint(Graphics g) {", "  paint2 (g);",
                                                    "private void paint2(Graphics g) {", "  paint3 (g);",
                                                    "private void paint3(Graphics g) {"}));
  EXPECT_EQ(longer.most, 2000);
}
