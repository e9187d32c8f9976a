/*
 * Checks where data files are found: SOPNFL opens a numbered data file under an installation
 * directory taken once per process from VELUMO, and QQGETENV and QGENVC copy environment values
 * into fixed-length buffers.
 */
#include "control/data_files.h"

#include <cstdlib>
#include <filesystem>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/velglb.h"
#include "support.h"

TEST(DataFiles, InstallationDirectoryFromTheEnvironment) {
  vt::ScratchDir dir;
  vel::JQQLEV(0, 0, "TEST");
  std::filesystem::create_directories(dir.path() + "/inst/map");
  dir.touch("inst/map/map7.dat");
  // Trailing blanks in the value are dropped, as the successful open shows.
  setenv("VELUMO", (dir.path() + "/inst   ").c_str(), 1);
  int unit = 0, status = -1;
  vel::SOPNFL(7, unit, status);
  EXPECT_EQ(unit, 16);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(vt::out().empty());
  // Read once per process: a later change of the environment is not seen.
  setenv("VELUMO", "/nowhere", 1);
  vel::SOPNFL(12, unit, status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Open error: " + dir.path() + "/inst/map/map12.dat"});
  unsetenv("VELUMO");
}

TEST(DataFiles, DefaultDirectoryAndSilentLog) {
  unsetenv("VELUMO");
  vel::JQQLEV(0, 0, "TEST");
  // With VELUMO unset, the directory falls back to /usr/local/velumo.
  EXPECT_EQ(vel::installationDirectory(), "/usr/local/velumo");
  int unit = 0, status = 0;
  vel::SOPNFL(18, unit, status);  // no log: no message
  EXPECT_EQ(unit, 15);
  EXPECT_NE(status, 0);
  vel::SOPNFL(21, unit, status);
  // Only file 21 is reported, under its own name gshhs_l.b rather than a mapN.dat name.
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Open error: /usr/local/velumo/map/gshhs_l.b"});
}

TEST(DataFiles, EnvironmentValues) {
  setenv("VELUMO_TEST_VALUE", "abc", 1);
  char value[6];
  vel::QQGETENV("VELUMO_TEST_VALUE   ", vel::FBuf(value, 6));
  // The value is padded with blanks to the buffer length, and an unset name gives all blanks.
  EXPECT_EQ(std::string(value, 6), "abc   ");
  vel::QQGETENV("VELUMO_SURELY_UNSET", vel::FBuf(value, 6));
  EXPECT_EQ(std::string(value, 6), "      ");
  // A value longer than the buffer is cut, never written past it.
  char small[5] = {'x', 'x', 'x', 'x', 'x'};
  vel::QGENVC("VELUMO_TEST_VALUE", small, 3);
  EXPECT_EQ(std::string(small, 5), std::string("ab\0xx", 5));
  unsetenv("VELUMO_TEST_VALUE");
}
