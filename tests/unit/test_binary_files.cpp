// The application's byte-stream files: opening, transfers, positions, and
// the checks and warnings of each routine.
#include <climits>
#include <string>
#include <vector>

#include "control/binary_files.h"
#include "support.h"

namespace {

void writeFile(const vt::ScratchDir& dir, const std::string& name, const std::string& bytes) {
  int iret = -9, n = -9;
  vel::OPENFL(name.c_str(), 50, 1, iret);
  ASSERT_EQ(iret, 0);
  vel::WRITFL(50, bytes.data(), static_cast<int>(bytes.size()), n);
  EXPECT_EQ(n, static_cast<int>(bytes.size()));
  // Closing comes before the read so the bytes compared are the ones the slot finished writing,
  // not ones it may still hold.
  vel::CLOSFL(50);
  EXPECT_EQ(dir.read(name), bytes);
}

}  // namespace

// Each bad slot (100 or -1) or mode (3 or -1) must set the status to -1 and write exactly one
// warning that quotes the offending value. The slots accepted in this file lie between 0 and 99,
// and the modes between 0 and 2.
TEST(BinaryFiles, ArgumentChecksWarnAndLeaveTheStatus) {
  vt::ScratchDir dir;
  dir.touch("a.bin");
  struct Case {
    int slot, mode;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {100, 0, " <<<< Warning   2: Incorrect parameter in OPENFL!   ( 100)"},
      {-1, 0, " <<<< Warning   2: Incorrect parameter in OPENFL!   (  -1)"},
      {3, 3, " <<<< Warning   2: Incorrect parameter in OPENFL!   (   3)"},
      {3, -1, " <<<< Warning   2: Incorrect parameter in OPENFL!   (  -1)"},
  };
  for (const Case& c : cases) {
    // The status starts at 77, so the check proves that OPENFL writes -1 rather than leaving the
    // variable as it was.
    int iret = 77;
    vel::OPENFL("a.bin", c.slot, c.mode, iret);
    EXPECT_EQ(iret, -1);
    EXPECT_EQ(vt::takeLines(), std::vector<std::string>{c.warning});
  }
  // Slot 100 is out of range and draws the parameter warning. Slot 7 is in range but was never
  // opened, so it draws warning 101 instead.
  vel::CLOSFL(100);
  vel::CLOSFL(7);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CLOSFL!",
                                                        " <<<< Warning 101: File is not open in CLOSFL!"}));
  int iret = 0;
  // A missing file opened for reading returns 1, which keeps an open failure apart from the -1 of
  // a refused argument.
  vel::OPENFL("missing.bin", 4, 0, iret);
  EXPECT_EQ(iret, 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: Open error in OPENFL!"});
}

TEST(BinaryFiles, SecondOpenOfASlotKeepsTheFirstStream) {
  vt::ScratchDir dir;
  writeFile(dir, "first.bin", "first");
  writeFile(dir, "second.bin", "second");
  int iret = -9;
  vel::OPENFL("first.bin", 16, 0, iret);
  ASSERT_EQ(iret, 0);
  // Reopening an occupied slot returns 2 and warns. The read below shows the slot still holds the
  // first file's stream.
  vel::OPENFL("second.bin", 16, 0, iret);
  EXPECT_EQ(iret, 2);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: File is already open in OPENFL!"});
  char buf[16] = {};
  int n = 0;
  vel::READFL(16, buf, 16, n);
  // Only n bytes are used, because a request for 16 bytes of a 5-byte file returns n = 5.
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "first");
  vel::CLOSFL(16);
  EXPECT_TRUE(vt::out().empty());
}

TEST(BinaryFiles, ReadsStopAtTheEndAndPositionsMove) {
  vt::ScratchDir dir;
  std::string forty;
  for (int i = 0; i < 40; ++i) forty.push_back(static_cast<char>('A' + i % 26));
  writeFile(dir, "forty.bin", forty);

  int iret = -9, n = -9, pos = -9;
  vel::OPENFL("forty.bin", 0, 0, iret);
  ASSERT_EQ(iret, 0);
  char buf[100];
  // A read asking for more than is left stops at the end: it returns 40 of the 100 requested. The
  // next read returns 0 rather than -1.
  vel::READFL(0, buf, 100, n);
  EXPECT_EQ(n, 40);
  EXPECT_EQ(std::string(buf, 40), forty);
  vel::READFL(0, buf, 100, n);
  EXPECT_EQ(n, 0);

  // POSIFL sets an absolute position and SKIPFL moves from it: 10 + 5 gives 15, and reading 3
  // bytes then leaves the position at 18.
  vel::POSIFL(0, 10, iret);
  EXPECT_EQ(iret, 0);
  vel::SKIPFL(0, 5, iret);
  EXPECT_EQ(iret, 0);
  vel::TELLFL(0, pos);
  EXPECT_EQ(pos, 15);
  vel::READFL(0, buf, 3, n);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), forty.substr(15, 3));
  vel::SKIPFL(0, -100, iret);  // before the start
  EXPECT_EQ(iret, -1);
  vel::SKIPFL(0, INT_MAX, iret);  // beyond what an int position can report
  EXPECT_EQ(iret, -1);
  vel::TELLFL(0, pos);
  // The two refused skips left the position at 18.
  EXPECT_EQ(pos, 18);
  vel::POSIFL(0, -1, iret);
  EXPECT_EQ(iret, -1);

  // Wrong directions, bad counts and closed slots give -1 without a message.
  vel::WRITFL(0, "x", 1, n);
  EXPECT_EQ(n, -1);
  vel::READFL(0, buf, -1, n);
  EXPECT_EQ(n, -1);
  vel::CLOSFL(0);
  vel::SKIPFL(0, 5, iret);
  EXPECT_EQ(iret, -1);
  vel::TELLFL(0, pos);
  EXPECT_EQ(pos, -1);
  vel::READFL(0, buf, 1, n);
  EXPECT_EQ(n, -1);
  vel::READFL(100, buf, 1, n);
  EXPECT_EQ(n, -1);
  // Slot 1 is open for writing only, so a read on it returns -1, just as on a closed or
  // out-of-range slot.
  vel::OPENFL("out.bin", 1, 1, iret);
  vel::READFL(1, buf, 1, n);
  EXPECT_EQ(n, -1);
  vel::CLOSFL(1);
  // None of the -1 results above wrote a line, and the write attempted on the read slot left the
  // file unchanged.
  EXPECT_TRUE(vt::out().empty());
  EXPECT_EQ(dir.read("forty.bin"), forty);
}

TEST(BinaryFiles, AppendModeWritesAtTheEnd) {
  vt::ScratchDir dir;
  writeFile(dir, "log.bin", "abc");
  int iret = -9, n = -9;
  vel::OPENFL("log.bin  ", 99, 2, iret);  // trailing blanks are not part of the name
  ASSERT_EQ(iret, 0);
  // Mode 2 appends, so "def" lands after the "abc" already in the file.
  vel::WRITFL(99, "def", 3, n);
  EXPECT_EQ(n, 3);
  vel::CLOSFL(99);
  EXPECT_EQ(dir.read("log.bin"), "abcdef");
}

TEST(BinaryFiles, LongNamesAreOpenedWholeOrNotAtAll) {
  vt::ScratchDir dir;
  const std::string name(100, 'n');
  writeFile(dir, name, "whole");
  // The file exists under the full 100-character name, as the read of the whole name in writeFile
  // showed.
  EXPECT_EQ(dir.read(name.substr(0, 79)), "");  // no file under a cut name

  // A name too long to be kept is refused rather than cut to another file.
  const std::string tooLong(300, 'm');
  int iret = -9;
  vel::OPENFL(tooLong.c_str(), 2, 1, iret);
  EXPECT_EQ(iret, 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: Open error in OPENFL!"});
  // Nothing is created under the first 256 characters either.
  EXPECT_EQ(dir.read(tooLong.substr(0, 256)), "");
}
