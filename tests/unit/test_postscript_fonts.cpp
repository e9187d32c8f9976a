// PostScript fonts: the metrics PSFONT installs, the records it writes into
// PostScript files, the character records, and HWFONT's choice per device.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "output/postscript.h"
#include "draw_support.h"
#include "support.h"
#include "text/device_text.h"
#include "text/font_store.h"
#include "text/messages.h"
#include "text/postscript_widths.h"
#include "text/text_settings.h"

using vel::VELGLB;

namespace {

class PostScriptFonts : public dt::DrawTest {
 protected:
  void start(const char* format) {
    VELGLB.level = 0;
    vel::METAFL(format);
    vel::VELINI();
  }
  std::string finish(const char* file) {
    VELGLB.protocolOn = 0;
    vel::VELFIN();
    return dir.read(file);
  }
  static std::string name() { return std::string(vel::fieldTrimmed(VELGLB.fontName)); }
  vt::ScratchDir dir;
};

TEST_F(PostScriptFonts, WidthTablesOfTheFonts) {
  start("PS");
  const int* w = VELGLB.widthTable;
  vel::PSFONT("Times-Roman");
  EXPECT_EQ(w['A' - 32], 102);
  EXPECT_EQ(w['W' - 32], 133);
  EXPECT_EQ(w[104], 86 + 102 / 2);        // code 136: E + A / 2
  EXPECT_EQ(w[107], 62 + (2 * 62) / 3);   // code 139: e + 2 a / 3
  EXPECT_EQ(w[134 - 32], w['A' - 32]);    // borrowed widths
  EXPECT_EQ(w[186 - 32], w['?' - 32]);
  for (int i = 155; i < 209; ++i) EXPECT_EQ(w[i], 35) << i;  // codes 187..240: the blank
  EXPECT_EQ(VELGLB.postScriptAscender, 683);
  EXPECT_EQ(VELGLB.fontMode, 1);
  EXPECT_EQ(VELGLB.strokeFontKind, vel::kComplexFontKind);

  vel::PSFONT("Courier");
  for (int i = 0; i < 209; ++i) EXPECT_EQ(w[i], 84) << i;
  vel::PSFONT("bookman-demiitalic");
  EXPECT_EQ(VELGLB.postScriptFontNumber, 29);
  for (int i = 0; i < 102; ++i) EXPECT_EQ(w[i], vel::kPostScriptWidths[24][i]) << i;
  vel::PSFONT("HELVETICA-BOLD");
  EXPECT_EQ(name(), "Helvetica-Bold-German");
  EXPECT_EQ(VELGLB.postScriptFontNumber, 5);
  EXPECT_TRUE(vt::takeWarnings().empty());
  finish("velumo.ps");
}

// Names are escaped in PostScript strings and the re-encoded name stays
// within 40 characters; an unknown name gets Times-Roman's metrics.
TEST_F(PostScriptFonts, UnknownLongNameIsEscapedAndCut) {
  start("PS");
  const std::string longName = "My(Font)\\With-A-Very-Long-Name-Beyond-Forty";
  vel::PSFONT(longName.c_str());
  EXPECT_EQ(VELGLB.postScriptFontNumber, 0);
  EXPECT_EQ(VELGLB.widthTable['A' - 32], 102);
  EXPECT_EQ(name(), longName.substr(0, 33) + "-German");
  const auto lines = vt::takeLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "  <<<< Warning: " + longName + " is not a standard font!");
  EXPECT_EQ(VELGLB.warningCount, 0);
  const std::string ps = finish("velumo.ps");
  EXPECT_NE(ps.find("(My\\(Font\\)\\\\With-A-Very-Long-Name-Beyond-Forty) "), std::string::npos) << ps;
  EXPECT_NE(ps.find("(My\\(Font\\)\\\\With-A-Very-Long-Name-Be-German) GermanVec"), std::string::npos) << ps;
}

// '%' and '/' would send the interpreter to a device or a path.
TEST_F(PostScriptFonts, NameWithDeviceOrPathCharactersIsMadeSafe) {
  start("PS");
  vel::PSFONT("%s%n/x");
  EXPECT_EQ(name(), "-s-n-x-German");
  const std::string ps = finish("velumo.ps");
  EXPECT_NE(ps.find("(-s-n-x) "), std::string::npos);
  EXPECT_EQ(ps.find("%s"), std::string::npos);
}

// A name longer than a file record is cut to what one record holds with its
// escapes and parentheses: Ghostscript reads the string whole.
TEST_F(PostScriptFonts, NameLongerThanARecordKeepsItsParenthesis) {
  for (const char* format : {"PS", "EPS"}) {
    vt::ScratchDir own;
    start(format);
    const std::string longName = std::string(40, 'A') + "((" + std::string(40, 'B');
    vel::PSFONT(longName.c_str());
    const int capacity = VELGLB.recordCapacity;
    VELGLB.protocolOn = 0;
    vel::VELFIN();
    const std::string ps = own.read(format[0] == 'E' ? "velumo.eps" : "velumo.ps");
    const size_t at = ps.find("(AAAA");
    ASSERT_NE(at, std::string::npos);
    const size_t end = ps.find('\n', at);
    const std::string line = ps.substr(at, end - at);
    EXPECT_LE(static_cast<int>(line.size()), capacity) << line;
    EXPECT_EQ(line[line.find_last_not_of(' ')], ')') << line;
    EXPECT_NE(line.find("AAA\\(\\(BBB"), std::string::npos) << line;
  }
}

TEST_F(PostScriptFonts, PdfKeepsTheStateAndWritesNoRecords) {
  start("PDF");
  vel::PSFONT("Symbol");
  EXPECT_EQ(name(), "Symbol");
  EXPECT_EQ(VELGLB.postScriptFontNumber, 34);
  EXPECT_EQ(VELGLB.fontMode, 1);
  finish("velumo.pdf");
}

TEST_F(PostScriptFonts, HardwareFontPerDevice) {
  struct Case {
    const char* format;
    int fontMode;
    const char* warning;
  };
  const Case cases[] = {
      {"PS", 1, nullptr},
      {"CGM", 0, nullptr},
      {"WMF", 0, " <<<< Warning 101: X11 fonts can only be used for screen output in X11FNT!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    start(c.format);
    vt::takeLines();
    vel::HWFONT();
    EXPECT_EQ(VELGLB.fontMode, c.fontMode);
    EXPECT_EQ(VELGLB.strokeFontKind, vel::kComplexFontKind);
    const auto warnings = vt::takeWarnings();
    if (c.warning) {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(warnings[0], c.warning);
    } else {
      EXPECT_TRUE(warnings.empty());
    }
    VELGLB.protocolOn = 0;
    vel::VELFIN();
  }
}

// A refused X11 or bitmap font leaves the PostScript font in force, with
// COMPLX behind it.
TEST_F(PostScriptFonts, RefusedDeviceFontsKeepThePostScriptFont) {
  start("PS");
  vel::PSFONT("Courier");
  vel::SIMPLX();
  vel::PSFONT("Courier");
  vel::X11FNT("-*-Times-Bold-R-Normal-", "STAN");
  vel::BMPFNT("COMP");
  vel::WINFNT("Arial");
  EXPECT_EQ(VELGLB.fontMode, 1);
  EXPECT_EQ(name(), "Courier-German");
  EXPECT_EQ(VELGLB.widthTable[0], 84);
  EXPECT_EQ(VELGLB.strokeFontKind, vel::kComplexFontKind);
  const auto w = vt::takeWarnings();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[1], " <<<< Warning 101: Bitmap fonts can only be used for raster output in BMPFNT!");
  EXPECT_EQ(w[2], " <<<< Warning 101: Windows fonts cannot be used in WINFNT!");
  finish("velumo.ps");
}

// Character records: the cell middle on the baseline; a portrait page is
// upright, the default landscape page turned by 90 degrees.
TEST_F(PostScriptFonts, CharacterRecordsOnPortraitAndLandscapePages) {
  for (const char* page : {"DA4L", "DA4P"}) {
    SCOPED_TRACE(page);
    vt::ScratchDir own;
    VELGLB.level = 0;
    vel::METAFL("PS");
    vel::SETPAG(page);
    vel::VELINI();
    vel::PSFONT("Courier");
    vel::MESSAG("A", 100, 200);
    const double ds = VELGLB.deviceScale;
    const int h = VELGLB.characterHeight;
    const double w = h * 84 / 40.0 * 0.28346456692913385 * 1000 / 629;  // Courier's ascender
    const double x = 100 + w / 2, y = 200 + h - 1;  // the baseline
    char want[64];
    if (page[3] == 'L')
      std::snprintf(want, sizeof want, " 65 %d %d 90 c ", static_cast<int>(y * ds + 0.5), static_cast<int>(x * ds + 0.5));
    else
      std::snprintf(want, sizeof want, " 65 %d %d 0 c ", static_cast<int>(x * ds + 0.5),
                    static_cast<int>((VELGLB.pageExtentY - y) * ds + 0.5));
    VELGLB.protocolOn = 0;
    vel::VELFIN();
    const std::string ps = own.read("velumo.ps");
    EXPECT_NE(ps.find(want), std::string::npos) << want << ps.substr(ps.size() - 80);
  }
}

// The sizes of the font commands of a PostScript file, in order.
std::vector<double> fontCommandSizes(const std::string& ps) {
  std::vector<double> sizes;
  for (size_t at = ps.find(" font "); at != std::string::npos; at = ps.find(" font ", at + 1)) {
    const size_t start = ps.find_last_of(' ', at - 1);
    sizes.push_back(std::stod(ps.substr(start + 1, at - start - 1)));
  }
  return sizes;
}

// The font command selects the size the widths are measured for: the
// character height is the ascender (718/1000 of Helvetica's size), and an
// advance of w is w/140 of the size; in points of the page's user space,
// not cut to whole points.
TEST_F(PostScriptFonts, FontCommandHasTheMeasuredSize) {
  start("PS");
  vel::PSFONT("Helvetica");
  vel::HEIGHT(50);
  const double plotToPoints = VELGLB.deviceScale * 0.1417322835;
  const auto sizes = fontCommandSizes(finish("velumo.ps"));
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[0], 36 * 0.28346456692913385 * 1000 / 718 * 3.5 * plotToPoints, 0.001);
  EXPECT_NEAR(sizes[1], 50 * 0.28346456692913385 * 1000 / 718 * 3.5 * plotToPoints, 0.001);
}

// On a hardware page a few units high the device scale is tiny: the font
// size stays above 0, since a font scaled to 0 stops the interpreter.
TEST_F(PostScriptFonts, FontOnATinyHardwarePageHasASize) {
  vt::ScratchDir own;
  VELGLB.level = 0;
  vel::HWPAGE(2421, 8);
  vel::METAFL("PSCL");
  vel::VELINI();
  vel::HWFONT();
  VELGLB.protocolOn = 0;
  vel::VELFIN();
  const auto sizes = fontCommandSizes(own.read("velumo.psc"));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_GT(sizes[0], 0);
}

// On a page of more than 99999 device units a position needs more than the
// five places of a record: it is written in full, never as asterisks.
TEST_F(PostScriptFonts, CharacterRecordsOnAHugePage) {
  vt::ScratchDir own;
  VELGLB.level = 0;
  vel::METAFL("POST");
  vel::PAGE(8, 114483870);
  vel::VELINI();
  vel::PSFONT("Courier");
  vel::MESSAG("XY", 32, 64);
  VELGLB.protocolOn = 0;
  vel::VELFIN();
  const std::string ps = own.read("velumo.psc");
  const size_t at = ps.find(" 88 ");
  ASSERT_NE(at, std::string::npos);
  int code = 0, x = 0, y = 0, angle = 0;
  char op = 0;
  ASSERT_EQ(std::sscanf(ps.c_str() + at, "%d %d %d %d %c", &code, &x, &y, &angle, &op), 5) << ps.substr(at, 60);
  EXPECT_EQ(op, 'c');
  EXPECT_GT(std::max(x, y), 99999);
  EXPECT_EQ(ps.find("**"), std::string::npos);
}

}  // namespace
