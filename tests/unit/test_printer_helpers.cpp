// SYMFIL: the helper programs are started with one argument per part, found
// on PATH, and never through a shell. A recording helper stands in for them.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control/colour_table.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/printer_helpers.h"
#include "control/velglb.h"
#include "support.h"

using vel::VELGLB;

namespace {

// Test fixture that puts two recording helpers, veldrv and velhpj, first on PATH. Each helper
// appends its name and its arguments to dir_/record, then exits with HELPER_STATUS, or 0 when that
// is unset.
class Symfil : public ::testing::Test {
 protected:
  void SetUp() override {
    // getenv gives null when PATH is unset, so an empty string is kept for TearDown to restore.
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    bin_ = dir_.path() + "/bin";
    std::filesystem::create_directories(bin_);
    // Each argument in brackets, so that blanks and empty ones show.
    for (const char* helper : {"veldrv", "velhpj"}) {
      const std::string file = bin_ + "/" + helper;
      // Script: the called name via basename, then " [arg]" for each argument, then a newline. The
      // brackets make blank and empty arguments visible in the record.
      std::ofstream(file) << "#!/bin/sh\n"
                             "printf '%s' \"$(basename \"$0\")\" >> \"" +
                                 dir_.path() +
                                 "/record\"\n"
                                 "for a; do printf ' [%s]' \"$a\"; done >> \"" +
                                 dir_.path() +
                                 "/record\"\n"
                                 "echo >> \"" +
                                 dir_.path() + "/record\"\nexit ${HELPER_STATUS:-0}\n";
      // Without the execute bits the helper would not be found or started through PATH.
      chmod(file.c_str(), 0755);
    }
    // The helper directory goes in front, so these helpers shadow any installed ones of the same
    // name.
    setenv("PATH", (bin_ + ":" + oldPath_).c_str(), 1);
  }
  // PATH and HELPER_STATUS are restored even when a test fails, so a failing helper never leaks
  // into later tests.
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("HELPER_STATUS");
  }

  // A plot on a new file (the end protocol is left out of the output).
  void plot(const char* device, const char* file) {
    vel::METAFL(device);
    vel::SETFIL(file);
    vel::FILMOD("DELE");
    vel::VELINI();
    vel::ERRMOD("PROT", "OFF");
    vel::VELFIN();
  }

  // The helper calls recorded so far, then forgotten.
  std::vector<std::string> calls() {
    std::vector<std::string> lines;
    std::ifstream in(dir_.path() + "/record");
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Removing the record means each calls() returns only the calls made since the previous one.
    std::filesystem::remove(dir_.path() + "/record");
    return lines;
  }


  vt::ScratchDir dir_;
  std::string bin_, oldPath_;
};

}  // namespace

TEST_F(Symfil, VectorHelperGetsOneArgumentPerPart) {
  plot("POST", "velumo.ps");
  // Lower-case arguments arrive upper-cased, as [LP] [KEEP].
  vel::SYMFIL("lp", "keep");
  EXPECT_EQ(calls(), std::vector<std::string>{"veldrv [velumo.ps] [LP] [KEEP] [RGRE] [-Q]"});

  vel::SCRMOD("REVE");
  vel::VELINI();
  vel::VLTFIL("mycol.dat", "SAVE");
  vel::ERRMOD("PROT", "OFF");
  vel::VELFIN();
  // With x11StoreMode 0 the call gets -BS, with 1 it gets -NB. The leading blank of " ps" and the
  // unknown "XXXX" both still give [PS] [KEEP]; only XXXX adds warning 2.
  VELGLB.x11StoreMode = 0;
  vel::SYMFIL(" ps", "NODE");
  VELGLB.x11StoreMode = 1;
  vel::SYMFIL("ps", "XXXX");
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "veldrv [velumo.ps] [PS] [KEEP] [RGRE] [REVE] [-Q] [-BS] [V=mycol.dat]",
                         "veldrv [velumo.ps] [PS] [KEEP] [RGRE] [REVE] [-Q] [-NB] [V=mycol.dat]"}));
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in SYMFIL!   (XXXX)"});
}

TEST_F(Symfil, RasterHelperAndLaterFormats) {
  plot("PNG", "pic.png");
  vel::SYMFIL("prin", "KEEP");
  plot("SVG", "pic.svg");
  vel::SYMFIL("prin", "KEEP");
  EXPECT_EQ(calls(), (std::vector<std::string>{"velhpj [pic.png] [PRIN] [KEEP] [RAIN]",
                                               "veldrv [pic.svg] [PRIN] [KEEP] [RAIN] [REVE] [-Q]"}));
}

TEST_F(Symfil, FileNamesStayOneArgumentAndRunNothing) {
  const char* name = "a;touch x\".ps";
  plot("POST", name);
  vel::SYMFIL("lp", "KEEP");
  const std::string odd = "b c $(touch y) `touch z` 'q'.ps";
  plot("POST", odd.c_str());
  vel::SYMFIL("lp", "KEEP");
  EXPECT_EQ(calls(), (std::vector<std::string>{"veldrv [a;touch x\".ps] [LP] [KEEP] [RGRE] [-Q]",
                                               "veldrv [" + odd + "] [LP] [KEEP] [RGRE] [-Q]"}));
  // None of the shell commands in the names ran, which shows the names were never given to a
  // shell.
  for (const char* made : {"x", "y", "z"}) EXPECT_FALSE(std::filesystem::exists(made)) << made;
  EXPECT_TRUE(std::filesystem::exists(name));
}

TEST_F(Symfil, DeletionAndItsWarnings) {
  // Each call from here to the VELFIN below, except the one at 646, gives a warning and starts no
  // helper; the warnings are checked in order at 652.
  vel::SYMFIL("lp", "KEEP");  // no device chosen yet: no plot file
  vel::METAFL("POST");
  vel::SYMFIL("lp", "KEEP");  // before VELFIN of the first plot
  plot("POST", "velumo.ps");
  // With device "none" the plot file is deleted without any helper call. The second request at 644
  // gives warning 22.
  vel::SYMFIL("none", "dele");
  EXPECT_FALSE(std::filesystem::exists("velumo.ps"));
  vel::SYMFIL("none", "DELE");
  plot("POST", "velumo.ps");
  // The only helper call: DELE is passed on to veldrv. The next call finds the file already
  // deleted, and the call inside VELINI/VELFIN gives the level warning.
  vel::SYMFIL("lp", "DELE");
  vel::SYMFIL("lp", "KEEP");
  vel::VELINI();
  vel::SYMFIL("lp", "KEEP");
  vel::VELFIN();
  EXPECT_EQ(calls(), std::vector<std::string>{"veldrv [velumo.ps] [LP] [DELE] [RGRE] [-Q]"});
  EXPECT_EQ(vt::takeWarnings(), (std::vector<std::string>{
                            " <<<< Warning  20: No metafile in SYMFIL!",
                            " <<<< Warning  21: The routine must be called after VELFIN in SYMFIL!",
                            " <<<< Warning  22: The metafile is deleted before in SYMFIL!",
                            " <<<< Warning  22: The metafile is deleted before in SYMFIL!",
                            " <<<< Warning   3: Incorrect level in SYMFIL!   (   1)",
                        }));
}

TEST_F(Symfil, FailedHelperKeepsThePlot) {
  plot("POST", "velumo.ps");
  // Status 3 makes the helper fail. The plot is kept although DELE was asked, and plotFinishedOn
  // stays 1.
  setenv("HELPER_STATUS", "3", 1);
  vel::SYMFIL("lp", "DELE");
  unsetenv("HELPER_STATUS");
  // With veldrv gone the start itself fails, so only one call is recorded but both attempts warn.
  std::filesystem::remove(bin_ + "/veldrv");
  vel::SYMFIL("lp", "DELE");
  EXPECT_EQ(calls().size(), 1u);
  EXPECT_EQ(vt::takeWarnings(), (std::vector<std::string>{" <<<< Warning 101: Helper program failed in SYMFIL!",
                                                  " <<<< Warning 101: Helper program failed in SYMFIL!"}));
  EXPECT_EQ(VELGLB.plotFinishedOn, 1);
  EXPECT_TRUE(std::filesystem::exists("velumo.ps"));

  // QQSYST runs argv directly and returns the program's exit status.
  const char* argv[] = {"true", nullptr};
  EXPECT_EQ(vel::QQSYST(argv), 0);
  const char* failing[] = {"sh", "-c", "exit 7", nullptr};
  EXPECT_EQ(vel::QQSYST(failing), 7);
}
