/*
 * Checks how plot devices and plot-file names are chosen. METAFL maps a keyword to a device code
 * and a stored four-character keyword, and QQGFXT gives each device code its default extension.
 * GFILNN turns a wanted file name into a free one when the file already exists, and FILMOD, SETFIL
 * and GETFIL set the file mode and name. Every test reads the shared VELGLB state and checks the
 * exact lines of output collected by the vt support helpers.
 */
#include "control/device.h"

#include <filesystem>
#include <string>

#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "support.h"

using vel::VELGLB;

namespace {
// Copies the wanted name into a blank-padded 256-character buffer. GFILNN rewrites it in place,
// and the trailing blanks are trimmed from the result.
std::string versionOf(const std::string& wanted) {
  char name[256];
  vel::FBuf buf(name, 256);
  buf.assign(wanted);
  vel::GFILNN(buf);
  return std::string(vel::trimmed(buf.sv()));
}
}  // namespace

TEST(Device, KeywordsChooseDevices) {
  struct Case { const char* keyword; int code; const char* stored; };
  // Keywords are matched without regard to case and stored upper-case, padded with blanks to four
  // characters. For example, "ps" gives 504 and "PS  ", and "Met7" and "MET1" share code 80 but
  // keep their own keywords.
  const Case cases[] = {
      {"ps", 504, "PS  "}, {"Met7", 80, "MET7"}, {"MET1", 80, "MET1"}, {"XWI1", 72, "XWI1"}, {"XWIN", 72, "XWIN"},
      {"pdf", 511, "PDF "}, {"EPS", 503, "EPS "}, {"gksm", 201, "GKSM"}, {"svg", 801, "SVG "}, {"HPA4", 402, "HPA4"},
  };
  for (const auto& c : cases) {
    vel::METAFL(c.keyword);
    EXPECT_EQ(VELGLB.deviceCode, c.code) << c.keyword;
    EXPECT_EQ(vel::fieldView(VELGLB.deviceKeyword), c.stored);
  }
  EXPECT_TRUE(vt::out().empty());
  // After all ten choices, deviceChosenOn is still expected to be 1.
  EXPECT_EQ(VELGLB.deviceChosenOn, 1);
}

TEST(Device, UnknownKeywordWarnsAndChangesNothing) {
  vel::METAFL("PS");
  // An unknown keyword keeps the earlier choice of 504 and reports warning 2 with the keyword that
  // was given.
  vel::METAFL("blurp");
  EXPECT_EQ(VELGLB.deviceCode, 504);
  EXPECT_EQ(vel::fieldView(VELGLB.deviceKeyword), "PS  ");
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in METAFL!   (blurp)"});
}

TEST(Device, ConsoleBecomesAWindowOnlyWithADisplay) {
  const char* display = std::getenv("DISPLAY");
  std::string saved = display ? display : "";
  // With DISPLAY removed, CONS keeps console code 101 and is not turned into a window.
  unsetenv("DISPLAY");
  vel::METAFL("CONS");
  EXPECT_EQ(VELGLB.deviceCode, 101);
  EXPECT_EQ(vel::fieldView(VELGLB.deviceKeyword), "CONS");
  // DISPLAY is restored only if it was set before, so an unset variable stays unset.
  if (display) setenv("DISPLAY", saved.c_str(), 1);
}

TEST(Device, DefaultExtensions) {
  struct Case { int code; const char* ext; int len; };
  // Extensions are blank-padded. A code of 504 gives "ps " with length 2, and the unknown code 999
  // gives three blanks with length 3.
  const Case cases[] = {{504, "ps ", 2}, {701, "java", 4}, {401, "hpg", 3}, {405, "hpg", 3},
                        {201, "met", 3}, {511, "pdf", 3}, {999, "   ", 3}};
  for (const auto& c : cases) {
    char ext[4];
    int len = 0;
    vel::QQGFXT(c.code, vel::FBuf(ext, 4), len);
    // The buffer has four characters and no terminator, so only the leading characters named by
    // each case are compared.
    EXPECT_EQ(std::string(ext, 4).substr(0, std::strlen(c.ext)), c.ext) << c.code;
    EXPECT_EQ(len, c.len) << c.code;
  }
}

TEST(Device, VersionNames) {
  vt::ScratchDir dir;
  vel::JQQLEV(0, 0, "TEST");
  EXPECT_EQ(versionOf("velumo.ps"), "velumo.ps");  // unchanged while it does not exist
  dir.touch("velumo.ps");
  // velumo_1 to velumo_9 exist, so the next free number for velumo.ps is 10.
  for (int i = 1; i <= 9; ++i) dir.touch("velumo_" + std::to_string(i) + ".ps");
  struct Case { const char* existing; const char* wanted; const char* expect; };
  // The stem is cut so that the stem and its suffix fit in eight characters, and blanks are
  // dropped. Directories and extensions are kept. For example, "plotting" becomes "plotti_1",
  // "velumo" with _10 becomes "velum_10", and "myplotfile" becomes "myplot_1".
  const Case cases[] = {
      {nullptr, "velumo.ps", "velum_10.ps"},
      {"plotting.svg", "plotting.svg", "plotti_1.svg"},
      {"abcdefg.pdf", "abcdefg.pdf", "abcdef_1.pdf"},
      {"my plot.ps", "my plot.ps", "myplot_1.ps"},
      {"maps.d/plot", "maps.d/plot", "maps.d/plot_1"},
      {"out/myplotfile.eps", "out/myplotfile.eps", "out/myplot_1.eps"},
  };
  for (const auto& c : cases) {
    if (c.existing) dir.touch(c.existing);
    EXPECT_EQ(versionOf(c.wanted), c.expect) << c.wanted;
  }
}

TEST(Device, DeleteModeRemovesTheOldFile) {
  vt::ScratchDir dir;
  dir.touch("velumo.met");
  // In delete mode the existing file is removed, and the name is returned without a number.
  vel::FILMOD("dele");
  EXPECT_EQ(versionOf("velumo.met"), "velumo.met");
  EXPECT_FALSE(vel::fileExists("velumo.met"));
  // An unknown mode prints exactly one message and leaves fileMode at 1.
  vel::FILMOD("nonsense");
  EXPECT_EQ(VELGLB.fileMode, 1);
  EXPECT_EQ(vt::takeLines().size(), 1u);
}

TEST(Device, FileNames) {
  vel::SETFIL("out.met");
  EXPECT_EQ(VELGLB.plotFileNameMode, 1);
  char name[10];
  // GETFIL fills all ten characters, padding with blanks, and warns that the current level 0 is
  // wrong.
  vel::GETFIL(vel::FBuf(name, 10));
  EXPECT_EQ(std::string(name, 10), "out.met   ");
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in GETFIL!   (   0)"});
}
