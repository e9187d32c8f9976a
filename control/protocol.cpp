/*
 * Makes the local date and time, the user name, the usage log record and the end protocol that
 * VELFIN prints. qqtime reads the clock once per call, and dateAndTime turns its result into
 * fixed-width date and time strings that DATTIM, VELLOG and DPRCOL all share, so every field keeps
 * its width. VELLOG appends a single record per process to the log that SOPNFL opens, and the
 * reset hook lets a reset process log again. DPRCOL writes a framed block to the warning unit, and
 * the flag it is given decides which file lines end that block.
 */
#include "control/protocol.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "control/data_files.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/utilities.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

// True once VELLOG has opened the log in this process; VELLOG checks it first and returns at once
// while it is set.
bool usageLogged = false;

// The reset hook clears the mark, so that a process reset for tests writes its usage record again.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] { usageLogged = false; });

// Assigns a date or time string: the Fortran-77 builds blank-pad a longer
// argument, the Fortran-90 builds keep its further characters.
void assignKeepingTail(FBuf target, std::string_view s) {
  // Fortran-77 builds replace the whole target, so any characters past the 10 of the date or the 8
  // of the time come back blank.
  if (kFortran77) {
    target.assign(s);
    return;
  }
  // Other builds overwrite only the first min(target length, string length) characters: a
  // 12-character date argument gets dd.mm.yyyy in positions 0 to 9 and keeps positions 10 and 11,
  // while a 6-character one gets just dd.mm.
  int n = std::min<int>(target.n, static_cast<int>(s.size()));
  for (int i = 0; i < n; ++i) target.p[i] = s[static_cast<size_t>(i)];
}

// Date and time as DATTIM writes them: day, month and year with
// "(I2.2,A,I2.2,A,I4)", the time with "(I2.2,A,I2.2,A,I2.2)". Every field
// keeps its width: a year past 9999 shows its last four digits.
void dateAndTime(char date[11], char time[9]) {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  qqtime(day, month, year, hour, minute, second);
  // Each two-digit field is reduced modulo 100 so that %02u never prints more than two digits;
  // with the year kept to four digits, the date is exactly 10 characters and the time exactly 8.
  auto two = [](int v) { return static_cast<unsigned>(v) % 100u; };
  // The buffer is far larger than the 11 bytes needed, so snprintf never truncates; the memcpy
  // then takes the 10 characters together with their terminating zero.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04u", two(day), two(month), static_cast<unsigned>(year) % 10000u);
  std::memcpy(date, buf, 11);
  // The time has 8 characters plus the terminating zero, which makes the 9 bytes copied.
  std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", two(hour), two(minute), two(second));
  std::memcpy(time, buf, 9);
}

// A count written with Iw and then squeezed to the left.
std::string leftAligned(long long v, int w) {
  // m is the length that DSBLNK leaves once the blanks are squeezed out, and every position from m
  // up to w is blanked; with w 10, the count 42 gives "42" followed by eight blanks.
  std::string s = fio::formatI(v, w);
  int m = 0;
  DSBLNK(FBuf(s.data(), w), w, m);
  for (int i = m; i < w; ++i) s[static_cast<size_t>(i)] = ' ';
  return s;
}

// "<<  " + a 58-character field holding the label and a name + "  <<".
std::string fileLine(std::string_view label, std::string_view name) {
  // The label starts at column 0 and the name at column 10, cut to 48 characters, so 10 + 48 fills
  // the 58 exactly and the field never grows; the labels used here have 9 characters and stop
  // short of column 10. With the 6 leading and 4 trailing characters the line is 68 wide, the
  // width of the frame.
  std::string field(58, ' ');
  field.replace(0, label.size(), label);
  std::string_view shown = name.substr(0, std::min<size_t>(48, name.size()));
  field.replace(10, shown.size(), shown);
  return "  <<  " + field + "  <<";
}

}  // namespace

void qqtime(int& day, int& month, int& year, int& hour, int& minute, int& second) {
  // When the clock or localtime_r fails, the zeroed tm gives day 0, month 1, year 1900 and time
  // 00:00:00 instead of an error.
  std::time_t now = std::time(nullptr);
  std::tm t{};
  if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &t)) t = std::tm{};
  day = t.tm_mday;
  month = t.tm_mon + 1;
  // tm_year counts from 1900; the sum stays in range for every year a clock can show.
  year = t.tm_year > INT_MAX - 1900 ? INT_MAX : t.tm_year + 1900;
  hour = t.tm_hour;
  minute = t.tm_min;
  second = t.tm_sec;
}

// Only the 10 date and 8 time characters are passed on; the terminating zeros stay behind in the
// local arrays.
void DATTIM(FBuf date, FBuf time) {
  char d[11], t[9];
  dateAndTime(d, t);
  assignKeepingTail(date, std::string_view(d, 10));
  assignKeepingTail(time, std::string_view(t, 8));
}

// The length counts up to the last non-blank character, and a name that trims to nothing still
// reports 1, so callers always take at least one character.
void GUSRID(FBuf name, int& length) {
  QQGETENV("LOGNAME", name);
  length = trimmedLength(name.sv());
  if (length == 0) length = 1;
}

void VELLOG() {
  if (usageLogged) return;
  int unit = 0, status = 0;
  SOPNFL(18, unit, status);
  if (status != 0) return;  // no log: the next call tries again
  // The mark is set as soon as the log is open, so a record is attempted at most once per process
  // even when writing it fails.
  usageLogged = true;
  char name[20];
  int n = 0;
  GUSRID(FBuf(name, 20), n);
  char date[11], time[9];
  dateAndTime(date, time);
  fio::Rec r;
  // T(14) puts the date at column 14, then two blanks, the time, one blank and the version written
  // as F4.1.
  r.A(std::string_view(name, static_cast<size_t>(n))).T(14).A(std::string_view(date, 10)).X(2).A(std::string_view(time, 8));
  r.X(1).F(kVersion, 4, 1);
  if (!kFortran77) r.A("  f90");
  fio::writeRecord(unit, r);
  // The log is closed after its single record, so the unit is not held for the rest of the run.
  fio::closeUnit(unit);
}

void DPRCOL(int flag) {
  const VelGlobal& g = VELGLB;
  // Without a warning unit or with the protocol turned off, nothing is printed at all.
  if (g.warningUnit == 0 || g.protocolOn == 0) return;
  char date[11], time[9];
  dateAndTime(date, time);
  std::string vectors = leftAligned(g.vectorCount, 10);
  std::string warnings = leftAligned(g.warningCount, 8);
  // The patch letter counts from 'A': patch level 1 gives 'A' (64 + 1) and 2 gives 'B'; a level of
  // 0 or less shows a blank.
  char patch = kPatchLevel > 0 ? static_cast<char>(64 + kPatchLevel) : ' ';
  // The frame is 68 characters wide, the same as the title line: 2 + 2 + 16 + 26 + 3 + 1 + 1 + 15
  // + 2.
  const std::string frame = "  " + std::string(66, '<');

  writeWarningRecord("   ");
  writeWarningRecord(frame);
  writeWarningRecord(fio::Rec()
                         .X(2)
                         .A("<<")
                         .X(16)
                         .A("END  OF  VELUMO / VERSION ")
                         .F(kVersion, 3, 1)
                         .X(1)
                         .A(std::string_view(&patch, 1))
                         .X(15)
                         .A("<<"));
  writeWarningRecord(fio::Rec()
                         .X(2)
                         .A("<<  Date    : ")
                         .A(std::string_view(date, 10))
                         .X(2)
                         .A("Time    : ")
                         .A(std::string_view(time, 8))
                         .X(2)
                         .A("Pageformat: ")
                         .A(fieldView(g.pageName))
                         .A("  <<"));
  writeWarningRecord(fio::Rec()
                         .X(2)
                         .A("<<  Vectors : ")
                         .A(vectors)
                         .X(2)
                         .A("Warnings: ")
                         .A(warnings)
                         .X(2)
                         .A("Fileformat: ")
                         .A(fieldView(g.deviceKeyword))
                         .A("  <<"));
  // Flag 0 keeps the Metafile line with an empty name, 1 and 11 show the plot file name, and 10
  // (an error file but no plot file) drops the line entirely.
  if (flag != 10) {
    bool named = flag == 1 || flag == 11;
    writeWarningRecord(fileLine("Metafile:", named ? fieldView(g.plotFileName) : std::string_view()));
  }
  // The Err-file line appears only for flags 10 and 11, which VELFIN builds by adding 10 when it
  // closes the error file.
  if (flag >= 10) writeWarningRecord(fileLine("Err-file:", fieldView(g.errorFileName)));
  writeWarningRecord(frame);
  writeWarningRecord("   ");
}

}  // namespace vel
