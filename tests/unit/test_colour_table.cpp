/*
 * Checks the colour table routines against the global state in VELGLB: the defaults that
 * resetColourDefaults picks per device, the tables of SETVLT, user tables, single entries,
 * nearest-index lookup, and saving and loading with VLTFIL. openPlot puts the globals into the
 * state of an open plot on a chosen device, colour depth and screen mode. It has to run before the
 * table routines, because their results differ with these three values. fillTable writes a marker
 * into every entry so that a test can see which entries a small table leaves alone, and warnings
 * are read back through vt::takeLines.
 */
#include "control/colour_table.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/colour.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "support.h"

using vel::VELGLB;
using Lines = std::vector<std::string>;

namespace {

// A plot open on the given device, as VELINI leaves it.
void openPlot(int device, int colourBits = 8, int screenMode = 0) {
  // Also called again within a test to move to another device or screen mode.
  VELGLB.level = 0;
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.level = 1;
  VELGLB.deviceCode = device;
  VELGLB.colourBits = colourBits;
  VELGLB.activeScreenMode = screenMode;
}

std::string tableName() {
  // GETVLT fills exactly 8 characters, padded with blanks as the expected names show, so the
  // string takes all 8 and needs no terminator.
  char name[8];
  vel::GETVLT(vel::FBuf(name, 8));
  return std::string(name, 8);
}

void fillTable(int value) {
  for (int& e : VELGLB.colourTable) e = value;
}

// The ofstream is a temporary, so it is flushed and closed at the end of this statement, before
// VLTFIL opens the file.
void writeFile(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

}  // namespace

TEST(ColourTable, DefaultTableOfEachDevice) {
  struct Case {
    int device, bits;
    int mode, entry0, entry255, background, foreground, white, black;
  };
  // Each case gives the device and colour bits, then the expected table mode, entries 0 and 255,
  // background and foreground indices, and the colours behind the names white and black.
  const Case cases[] = {
      // PostScript: reversed grey, a white page drawn in black, both names black.
      {501, 24, vel::kTableReversedGrey, 0xFFFFFF, 0x000000, 0, 255, vel::kExplicitBlack, vel::kExplicitBlack},
      // EPS keeps the rainbow; foreground and background stay 255 and 0.
      {503, 24, vel::kTableRainbow, 0x000000, 0xFFFFFF, 0, 255, vel::kExplicitWhite, vel::kExplicitBlack},
      // The own metafile: the rainbow on a black screen.
      {201, 8, vel::kTableRainbow, 0x000000, 0xFFFFFF, 0, 255, vel::kExplicitWhite, vel::kExplicitBlack},
      // CGM draws on white paper: white becomes black and the foreground entry 0.
      {211, 24, vel::kTableRainbow, 0x000000, 0xFFFFFF, 255, 0, vel::kExplicitBlack, vel::kExplicitBlack},
      {701, 24, vel::kTableRainbow, 0x000000, 0xFFFFFF, 255, 0, vel::kExplicitWhite, vel::kExplicitBlack},
  };
  for (const auto& c : cases) {
    openPlot(c.device, c.bits);
    vel::resetColourDefaults();
    SCOPED_TRACE(c.device);
    EXPECT_EQ(VELGLB.colourTableMode, c.mode);
    EXPECT_EQ(VELGLB.colourTable[0], c.entry0);
    EXPECT_EQ(VELGLB.colourTable[255], c.entry255);
    EXPECT_EQ(VELGLB.backgroundColour, c.background);
    EXPECT_EQ(VELGLB.foregroundColour, c.foreground);
    EXPECT_EQ(VELGLB.currentColour, c.foreground);
    EXPECT_EQ(VELGLB.colourNames[vel::kNameWhite], c.white);
    EXPECT_EQ(VELGLB.colourNames[vel::kNameBlack], c.black);
    EXPECT_EQ(VELGLB.colourRangeFirst, 1);
    EXPECT_EQ(VELGLB.colourRangeLast, 254);
  }
  EXPECT_TRUE(vt::out().empty());
}

TEST(ColourTable, PredefinedEntries) {
  openPlot(201);
  struct Case { const char* keyword; int mode; std::vector<std::pair<int, int>> entries; };
  // The keywords are abbreviated or in mixed case, so SETVLT matches them by leading letters
  // without regard to case.
  const Case cases[] = {
      {"RAINBO", vel::kTableRainbow, {{1, 0x220044}, {30, 0x0000FF}, {138, 0x00FF00}, {192, 0xFFFF00}, {254, 0xFF0000}}},
      {"Spectrum", vel::kTableSpectrum, {{1, 0xFF00FF}, {52, 0x0000FF}, {102, 0x00FFFF}, {204, 0xFFFF00}, {255, 0xFFFFFF}}},
      {"RRAI", vel::kTableReversedRainbow, {{0, 0xFFFFFF}, {1, 0xFF0000}, {254, 0x220044}, {255, 0x000000}}},
      {"GREY", vel::kTableGrey, {{0, 0}, {128, 0x808080}, {255, 0xFFFFFF}}},
      {"TEMP", vel::kTableTemperature,
       {{1, 0x020000}, {5, 0x090000}, {100, 0xAA0000}, {149, 0xFD3700}, {150, 0xFF3900}, {200, 0xFF9727},
        {254, 0xFFFDFB}, {255, 0xFFFFFF}}},
  };
  for (const auto& c : cases) {
    vel::SETVLT(c.keyword);
    EXPECT_EQ(VELGLB.colourTableMode, c.mode) << c.keyword;
    for (auto [i, v] : c.entries) EXPECT_EQ(VELGLB.colourTable[i], v) << c.keyword << " entry " << i;
  }
  EXPECT_EQ(tableName(), "TEMP    ");

  vel::SETVLT("BLUEISH");
  EXPECT_EQ(VELGLB.colourTableMode, vel::kTableTemperature);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in SETVLT!   (BLUEISH)"});
}

TEST(ColourTable, SmallAndVgaTablesLeaveTheRestAlone) {
  openPlot(201);
  fillTable(0x123456);
  // SMAL sets only entries 0..8, so entry 9 keeps the marker; the foreground becomes 1, the range
  // ends at 8 and the above-range colour is 9.
  vel::SETVLT("SMAL");
  EXPECT_EQ(VELGLB.colourTable[0], 0);
  EXPECT_EQ(VELGLB.colourTable[1], 0xFFFFFF);
  EXPECT_EQ(VELGLB.colourTable[8], 0xFF00FF);
  EXPECT_EQ(VELGLB.colourTable[9], 0x123456);
  EXPECT_EQ(VELGLB.foregroundColour, 1);
  EXPECT_EQ(VELGLB.aboveRangeColour, 9);
  EXPECT_EQ(VELGLB.colourRangeLast, 8);
  EXPECT_EQ(VELGLB.colourNames[vel::kNameBlack], vel::kExplicitWhite);

  // VGA sets entries 0..15, leaving 16 as the marker, with foreground 15 and the range ending at
  // 14.
  vel::SETVLT("VGA");
  EXPECT_EQ(VELGLB.colourTable[15], 0xFFFFFF);
  EXPECT_EQ(VELGLB.colourTable[16], 0x123456);
  EXPECT_EQ(VELGLB.foregroundColour, 15);
  EXPECT_EQ(VELGLB.colourRangeLast, 14);
  EXPECT_EQ(VELGLB.colourNames[vel::kNameWhite], vel::kExplicitBlack);
  EXPECT_EQ(VELGLB.colourNames[vel::kNameBlack], vel::kExplicitWhite);

  // The printer language has only the small table, whatever is asked for.
  openPlot(301);
  fillTable(0x123456);
  vel::SETVLT("RAIN");
  EXPECT_EQ(tableName(), "SMALL   ");
  EXPECT_EQ(VELGLB.colourTable[9], 0x123456);

  // On PostScript the small table's white paper comes first.
  openPlot(501, 24);
  vel::SETVLT("SMAL");
  EXPECT_EQ(VELGLB.colourTable[0], 0xFFFFFF);
  EXPECT_EQ(VELGLB.colourTable[1], 0);
}

TEST(ColourTable, ReversedScreen) {
  // Screen mode 2 reverses the grey table, with white at 0 and black at 255, swaps the outside
  // colours to 255 below and 0 above, and maps both names to black.
  openPlot(72, 24, 2);
  vel::SETVLT("GREY");
  EXPECT_EQ(VELGLB.colourTable[0], 0xFFFFFF);
  EXPECT_EQ(VELGLB.colourTable[255], 0);
  EXPECT_EQ(VELGLB.colourTable[128], 0x808080);
  EXPECT_EQ(VELGLB.colourNames[vel::kNameWhite], vel::kExplicitBlack);
  EXPECT_EQ(VELGLB.colourNames[vel::kNameBlack], vel::kExplicitBlack);
  EXPECT_EQ(VELGLB.belowRangeColour, 255);
  EXPECT_EQ(VELGLB.aboveRangeColour, 0);
  EXPECT_EQ(VELGLB.foregroundColour, 255);

  vel::SETVLT("RAIN");  // colour tables exchange the names instead
  EXPECT_EQ(VELGLB.colourNames[vel::kNameWhite], vel::kExplicitBlack);
  EXPECT_EQ(VELGLB.colourNames[vel::kNameBlack], vel::kExplicitWhite);

  openPlot(72, 24, 0);
  vel::SETVLT("GREY");
  EXPECT_EQ(VELGLB.colourTable[0], 0);
  EXPECT_EQ(VELGLB.backgroundColour, 0);
  EXPECT_EQ(VELGLB.foregroundColour, 255);
}

TEST(ColourTable, ColourCycleFollowsTheNames) {
  openPlot(201);
  vel::SETVLT("RAIN");
  const int* names = VELGLB.colourNames;
  // Positions 1, 9, 17 and 25 hold white's colour, and the cycle takes its colours from the name
  // table, not from fixed values.
  for (int k : {1, 9, 17, 25}) EXPECT_EQ(VELGLB.colourCycle[k - 1], names[vel::kNameWhite]) << k;
  EXPECT_EQ(VELGLB.colourCycle[1], names[vel::kNameRed]);
  EXPECT_EQ(VELGLB.colourCycle[7], names[vel::kNameMagenta]);
  EXPECT_EQ(VELGLB.colourCycle[28], names[vel::kNameBlue]);
  EXPECT_EQ(VELGLB.colourCycle[29], names[vel::kNameOrange]);
}

TEST(ColourTable, UserTableAtLevelZeroSurvivesTheNextTable) {
  vel::real r[3] = {1, 0, 0.5}, g[3] = {0, 1, 0.5}, b[3] = {0, 0, 0.5};
  // At level 0 MYVLT gives warning 3 but still stores the table; 0.5 becomes 0x80, so entry 2 is
  // 0x808080.
  vel::MYVLT(r, g, b, 3);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   3: Incorrect level in MYVLT!   (   0)"});
  EXPECT_EQ(VELGLB.userColourTableOn, 1);
  EXPECT_EQ(VELGLB.colourTable[0], 0xFF0000);
  EXPECT_EQ(VELGLB.colourTable[2], 0x808080);

  openPlot(201);
  // resetColourDefaults keeps the stored user entries and only clears the flag, so the next SETVLT
  // replaces them.
  vel::resetColourDefaults();
  EXPECT_EQ(VELGLB.colourTable[0], 0xFF0000);
  EXPECT_EQ(VELGLB.colourTable[1], 0x00FF00);
  EXPECT_EQ(VELGLB.colourTable[3], 0);  // untouched by both
  EXPECT_EQ(VELGLB.userColourTableOn, 0);
  vel::SETVLT("RAIN");
  EXPECT_EQ(VELGLB.colourTable[1], 0x220044);

  // A bad count or fraction changes nothing.
  r[1] = 1.0001f;
  // A fraction just above 1, a count of 0 and a count of 257 are each rejected, and entry 0 keeps
  // the rainbow value 0.
  vel::MYVLT(r, g, b, 3);
  vel::MYVLT(r, g, b, 0);
  vel::MYVLT(r, g, b, 257);
  EXPECT_EQ(VELGLB.colourTable[0], 0);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in MYVLT!",
                                    " <<<< Warning   2: Incorrect parameter in MYVLT!   (   0)",
                                    " <<<< Warning   2: Incorrect parameter in MYVLT!   ( 257)"}));
}

TEST(ColourTable, SingleEntries) {
  openPlot(201);
  vel::SETVLT("RAIN");
  // Indices 256 and -1 lie outside 0..255 and 1.01 is too far above 1, so entry 5 keeps its
  // rainbow value 0x330066.
  vel::SETIND(256, 1, 1, 1);
  vel::SETIND(-1, 1, 1, 1);
  vel::SETIND(5, 1.01f, 0, 0);
  EXPECT_EQ(VELGLB.colourTable[5], 0x330066);
  // Values a tiny amount outside 0..1 are accepted and clamped: 1.0005 gives FF, -0.0005 gives 00
  // and 0.5 gives 80.
  vel::SETIND(5, 1.0005f, -0.0005f, 0.5f);
  EXPECT_EQ(VELGLB.colourTable[5], 0xFF0080);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning   2: Incorrect parameter in SETIND!   ( 256)",
                                    " <<<< Warning   2: Incorrect parameter in SETIND!   (  -1)",
                                    " <<<< Warning   2: Incorrect parameter in SETIND!"}));

  vel::real r = -1, g = -1, b = -1;
  vel::GETIND(5, r, g, b);
  EXPECT_FLOAT_EQ(r, 1);
  EXPECT_FLOAT_EQ(g, 0);
  EXPECT_FLOAT_EQ(b, 128.0f / 255);
  vel::GETIND(33554431, r, g, b);  // explicit white
  EXPECT_FLOAT_EQ(r + g + b, 3);
  // Table entries hold red in the high byte, as 0xFF0080 shows, while explicit colours hold it in
  // the low byte, so 0x80 there is red 128 / 255.
  vel::GETIND(0x01000080, r, g, b);  // explicit colours keep red in the lowest byte
  EXPECT_FLOAT_EQ(r, 128.0f / 255);
  EXPECT_FLOAT_EQ(b, 0);
  r = -1;
  vel::GETIND(300, r, g, b);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in GETIND!   ( 300)"});

  // Any other value reads the entry modulo 256, negative values included.
  vel::QQGRGB(263, r, g, b);
  vel::real r7, g7, b7;
  vel::QQGRGB(7, r7, g7, b7);
  EXPECT_EQ(r, r7);
  EXPECT_EQ(b, b7);
  vel::QQGRGB(-1, r, g, b);
  EXPECT_FLOAT_EQ(r + g + b, 3);  // entry 255, white
}

TEST(ColourTable, NearestIndex) {
  openPlot(201);
  vel::SETVLT("SMAL");
  // In the small table, pure red is nearest to entry 2.
  EXPECT_EQ(vel::INDRGB(1, 0, 0), 2);
  vel::SETVLT("VGA");
  EXPECT_EQ(vel::INDRGB(1, 0, 0), 4);  // AA0000 beats AA5500 and FF5555
  EXPECT_EQ(vel::INDRGB(0, 0, 0), 0);
  vel::SETVLT("GREY");
  EXPECT_EQ(vel::INDRGB(0.5f, 0.5f, 0.5f), 128);
  // 1.002 lies outside 0..1 and gives -1 with a warning, and any call at level 0 also gives -1.
  EXPECT_EQ(vel::INDRGB(1.002f, 0, 0), -1);
  EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning   2: Incorrect parameter in INDRGB!"});
  VELGLB.level = 0;
  EXPECT_EQ(vel::INDRGB(0, 0, 0), -1);
}

TEST(ColourTable, SaveWritesEveryEntry) {
  vt::ScratchDir dir;
  openPlot(201);
  vel::SETVLT("RAIN");
  vel::VLTFIL("table.dat", "SAVE");
  // One line per entry, each fraction with six decimals in a ten-wide field: entry 1, 0x220044,
  // gives 0x22 / 255 = 0.133333 and 0x44 / 255 = 0.266667.
  std::istringstream in(dir.read("table.dat"));
  Lines lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 256u);
  EXPECT_EQ(lines[0], "  0.000000  0.000000  0.000000");
  EXPECT_EQ(lines[1], "  0.133333  0.000000  0.266667");
  EXPECT_EQ(lines[255], "  1.000000  1.000000  1.000000");
  EXPECT_EQ(VELGLB.colourFileSavedOn, 1);

  // An existing name gets a new version, and the name is kept.
  vel::VLTFIL("table.dat", "save");
  EXPECT_EQ(vel::fieldTrimmed(VELGLB.colourFileName), "table_1.dat");
  EXPECT_EQ(dir.read("table_1.dat"), dir.read("table.dat"));
  EXPECT_TRUE(vt::out().empty());
}

TEST(ColourTable, SaveAndLoadFailures) {
  vt::ScratchDir dir;
  openPlot(201);
  vel::SETVLT("RAIN");
  // A path into a missing directory and a missing file each give file warning 36, an unknown mode
  // gives warning 2, and nothing counts as saved.
  vel::VLTFIL("no/such/dir/table.dat", "SAVE");
  vel::VLTFIL("missing.dat", "LOAD");
  vel::VLTFIL("table.dat", "KEEP");
  EXPECT_EQ(VELGLB.colourFileSavedOn, 0);
  EXPECT_EQ(vt::takeLines(), (Lines{" <<<< Warning  36: File error in VLTFIL!", " <<<< Warning  36: File error in VLTFIL!",
                                    " <<<< Warning   2: Incorrect parameter in VLTFIL!   (KEEP)"}));
}

TEST(ColourTable, LoadSetsTheEntriesRead) {
  vt::ScratchDir dir;
  openPlot(201);
  vel::SETVLT("RAIN");
  std::string text;
  for (int i = 0; i < 9; ++i) text += "  1.000000  0.000000  0.000000\n";
  // The tenth line reads 500000 as 0.5, 1.0 as 1 and the missing third field as 0, giving
  // 0x80FF00; entry 10 is not in the file and keeps its rainbow value.
  text += "    500000  1.0     \r\n";  // six implied decimals, a short line and a CR
  writeFile("ten.dat", text);
  vel::VLTFIL("ten.dat", "LOAD");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(VELGLB.colourTable[i], 0xFF0000) << i;
  EXPECT_EQ(VELGLB.colourTable[9], 0x80FF00);
  EXPECT_EQ(VELGLB.colourTable[10], 0x330091);
  EXPECT_TRUE(vt::out().empty());

  // Saved and loaded again, a changed table comes back as it was.
  vel::SETIND(200, 0.2f, 0.4f, 0.6f);
  vel::VLTFIL("all.dat", "SAVE");
  std::vector<int> saved(VELGLB.colourTable, VELGLB.colourTable + 256);
  vel::SETVLT("GREY");
  vel::VLTFIL("all.dat", "LOAD");
  EXPECT_EQ(std::vector<int>(VELGLB.colourTable, VELGLB.colourTable + 256), saved);
}

TEST(ColourTable, BadFileChangesNothing) {
  vt::ScratchDir dir;
  openPlot(201);
  vel::SETVLT("RAIN");
  std::vector<int> before(VELGLB.colourTable, VELGLB.colourTable + 256);
  const std::string good = "  1.000000  0.000000  0.000000\n";
  // Each file has good lines first, then a line with letters, two decimal points or a NUL byte;
  // the good lines must not be applied either.
  const std::string bad[] = {
      good + good + "red green blue\n",
      good + "  0.5.0000  0.000000  0.000000\n",
      good + "  1.000000  0.00" + std::string(1, '\0') + "0  0.000000\n",
  };
  for (const std::string& text : bad) {
    writeFile("bad.dat", text);
    vel::VLTFIL("bad.dat", "LOAD");
    EXPECT_EQ(std::vector<int>(VELGLB.colourTable, VELGLB.colourTable + 256), before) << text;
    EXPECT_EQ(vt::takeLines(), Lines{" <<<< Warning  56: Incorrect file format in VLTFIL!"}) << text;
  }
}
