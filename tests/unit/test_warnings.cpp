/*
 * Checks how warnings are numbered, worded, counted and routed, through the text lines that
 * vt::takeLines() collects and the global VELGLB record. JQQLEV sets the routine name that each
 * warning ends with. ERRMOD and UNIT decide whether a warning is printed or only counted.
 * ERRDEV("FILE") sends warnings to an error file that opens at the first warning.
 */
#include "control/warnings.h"

#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "support.h"

using vel::VELGLB;

namespace {
// Names the routine VELINI before setting the level directly, so level checks pass and warnings
// end with "in VELINI!".
void atLevel(int level) {
  vel::JQQLEV(0, 3, "VELINI");
  VELGLB.level = level;
}
}  // namespace

TEST(Warnings, LineLayouts) {
  // The unknown keyword XYZ gives warning 2 under ERRDEV, since JQQLEV has not yet named TEST.
  vel::ERRDEV("XYZ");
  vel::JQQLEV(0, 3, "TEST");
  vel::WARNIN(36);
  // The keyword shows trimmed of its trailing blanks, as "(KEY)", while the integer on the next
  // line is right-justified in four places, as "( -17)".
  vel::WARNC1(2, "KEY   ");
  vel::WARNI1(2, -17);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Warning   2: Incorrect parameter in ERRDEV!   (XYZ)",
                                 " <<<< Warning  36: File error in TEST!",
                                 " <<<< Warning   2: Incorrect parameter in TEST!   (KEY)",
                                 " <<<< Warning   2: Incorrect parameter in TEST!   ( -17)",
                             }));
  // The ERRDEV complaint counts as well, so the four lines give a count of four.
  EXPECT_EQ(VELGLB.warningCount, 4);
}

TEST(Warnings, BadNumberGivesTwoLines) {
  vel::JQQLEV(0, 3, "TEST");
  // Numbers without a text, such as 59 and 0, each give two lines: an ERRMES complaint, then a
  // warning with an empty message.
  vel::WARNIN(59);
  vel::WARNIN(0);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{
                                 " <<<< Incorrect parameter in ERRMES!  59",
                                 " <<<< Warning  59:  in TEST!",
                                 " <<<< Incorrect parameter in ERRMES!   0",
                                 " <<<< Warning   0:  in TEST!",
                             }));
}

TEST(Warnings, OwnMessagesAboveHundred) {
  vel::JQQLEV(0, 3, "TRFCO1");
  // Numbers above 100 take their text from QQSERR.
  vel::QQSERR("No conversion necessary");
  vel::WARNIN(101);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: No conversion necessary in TRFCO1!"});
}

TEST(Warnings, SwitchedOffWarningsAreCountedOnly) {
  atLevel(1);
  vel::ERRMOD("WARN", "OFF");
  vel::WARNIN(2);
  EXPECT_TRUE(vt::out().empty());
  EXPECT_EQ(VELGLB.warningCount, 1);
  // Warnings switched back on still print nothing once UNIT(0) is set, yet they are counted.
  VELGLB.warningsOn = 1;
  vel::UNIT(0);
  vel::WARNIN(2);
  EXPECT_TRUE(vt::out().empty());
  EXPECT_EQ(VELGLB.warningCount, 2);
}

TEST(Warnings, UnitRange) {
  atLevel(1);
  struct Case { int unit; bool accepted; };
  const Case cases[] = {{0, true}, {1000, true}, {20, true}, {15, false}, {16, false}, {1001, false}, {-1, false}};
  for (const auto& c : cases) {
    // Each case starts again from unit 6, so a rejected unit shows up as no change plus exactly
    // one warning.
    VELGLB.warningUnit = 6;
    vel::UNIT(c.unit);
    EXPECT_EQ(VELGLB.warningUnit, c.accepted ? c.unit : 6) << c.unit;
    auto lines = vt::takeLines();
    EXPECT_EQ(lines.size(), c.accepted ? 0u : 1u) << c.unit;
  }
}

TEST(Warnings, ErrmodBeforeVeliniWarnsAndActs) {
  vel::ERRMOD("ALL", "OFF");
  // The warning is about level 0 before VELINI, yet the OFF still turns off all three switches.
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in ERRMOD!   (   0)"});
  EXPECT_EQ(VELGLB.warningsOn, 0);
  EXPECT_EQ(VELGLB.protocolOn, 0);
  EXPECT_EQ(VELGLB.checkingOn, 0);
}

TEST(Warnings, ErrmodWithAnUnknownKeywordChangesNothing) {
  atLevel(1);
  VELGLB.protocolOn = 1;
  vel::ERRMOD("PROT", "MAYBE");
  EXPECT_EQ(VELGLB.protocolOn, 1);
  EXPECT_EQ(vt::takeLines().size(), 1u);
}

TEST(Warnings, ErrorFileIsCreatedAtTheFirstWarning) {
  vt::ScratchDir dir;
  vel::ERRDEV("FILE");
  atLevel(1);
  // The first warning creates velumo.err and writes only there, not to the collected output.
  VELGLB.warningUnit = vel::kErrorUnit;
  EXPECT_FALSE(vel::fileExists("velumo.err"));
  vel::WARNIN(36);
  EXPECT_TRUE(vt::out().empty());
  EXPECT_EQ(VELGLB.errorFileOpenOn, 1);
  // The unit is closed before the file is read back.
  EXPECT_TRUE(vel::fio::closeUnit(vel::kErrorUnit));
  EXPECT_EQ(dir.read("velumo.err"), " <<<< Warning  36: File error in VELINI!\n");
}

TEST(Warnings, ErrorFileGetsAVersionNameUnderCoun) {
  vt::ScratchDir dir;
  // Because velumo.err already exists, the next free versioned name, velumo_1.err, is used.
  dir.touch("velumo.err");
  vel::ERRDEV("FILE");
  atLevel(1);
  VELGLB.warningUnit = vel::kErrorUnit;
  vel::WARNIN(2);
  EXPECT_EQ(vel::fieldTrimmed(VELGLB.errorFileName), "velumo_1.err");
  vel::fio::closeUnit(vel::kErrorUnit);
  EXPECT_EQ(dir.read("velumo_1.err"), " <<<< Warning   2: Incorrect parameter in VELINI!\n");
}

TEST(Warnings, TextsOfTheTwoNameConventions) {
  struct Case { int n; const char* f90; const char* f77; };
  const Case cases[] = {
      {10, "Begin and end of scaling are equal", "Begin and end  of scaling areequal"},
      {19, "The basealphabet cannot be used", "The basalphabet cannot be used"},
      {39, "Too many pages for CGM-File (max. length * 327 cm)", "Too many pages for CGM-File (max. length 327 cm)"},
      {1, "Negative parameter", "Negative parameter"},
      {58, "Array is out of screen", "Array is out of screen"},
  };
  // The two conventions differ for numbers 10, 19 and 39 and agree for 1 and 58.
  for (const auto& c : cases) {
    EXPECT_EQ(vel::warningText(c.n, false), c.f90);
    EXPECT_EQ(vel::warningText(c.n, true), c.f77);
  }
  EXPECT_EQ(vel::warningText(59, false), "");
}
