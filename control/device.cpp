/*
 * Translates device keywords into device codes and codes into plot-file extensions, and chooses
 * the plot-file name under the file mode that FILMOD sets. METAFL and SETFIL store their choice in
 * VELGLB only when JQQLEV reports no error. GFILNN then applies the mode to the wanted name: DELE
 * removes an existing file, BREA stops the program when the file exists, and the default mode
 * looks for the first free name with a _N version tag, stopping after 9999 versions.
 */
#include "control/device.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/stop.h"
#include "control/strings.h"
#include "control/utilities.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "raster/window_services.h"

namespace vel {

namespace {

struct DeviceKeyword {
  const char* keyword;
  int code;
};

// Searched from the first row; the first equal row wins (XWIN and XWI1 both 72).
constexpr std::array<DeviceKeyword, 37> kDeviceKeywordTable = {{
    {"GKSM", 201}, {"CGM ", 211}, {"KYOC", 301}, {"HPGL", 401}, {"HPA4", 402}, {"HPA3", 403}, {"HPA2", 404},
    {"HPA1", 405}, {"CONS", 101}, {"TEKT", 151}, {"VT34", 103}, {"LN03", 161}, {"POST", 501}, {"PSCL", 502},
    {"XWIN", 72},  {"XWI1", 72},  {"XWI2", 73},  {"XWI3", 74},  {"XWI4", 75},  {"XWI5", 76},  {"XWI6", 77},
    {"XWI7", 78},  {"XWI8", 79},  {"XWND", 80},  {"TIFF", 601}, {"IMAG", 602}, {"VIRT", 603}, {"PNG ", 604},
    {"JAVA", 701}, {"WMF ", 221}, {"PPM ", 605}, {"PDF ", 511}, {"EPS ", 503}, {"BMP ", 606}, {"PS  ", 504},
    {"SVG ", 801}, {"GIF ", 607},
}};

struct FileExtension {
  int code;
  const char* extension;
};

// Codes not listed here, other than 701, get a blank extension.
constexpr std::array<FileExtension, 23> kFileExtensionTable = {{
    {201, "met"}, {211, "cgm"}, {301, "kyo"}, {401, "hpg"}, {402, "hpg"}, {403, "hpg"}, {404, "hpg"}, {405, "hpg"},
    {151, "tek"}, {161, "ln3"}, {501, "psc"}, {502, "psc"}, {601, "tif"}, {602, "img"}, {604, "png"}, {221, "wmf"},
    {605, "ppm"}, {511, "pdf"}, {503, "eps"}, {606, "bmp"}, {504, "ps "}, {801, "svg"}, {607, "gif"},
}};

constexpr int kMaxVersions = 9999;

// Writes both lines, indented five columns, to standard output, then stops with status 1; it never
// returns.
[[noreturn]] void stopWithLines(std::string_view line1, std::string_view line2) {
  fio::writeRecord(kStandardOutputUnit, fio::Rec().X(5).A(line1));
  fio::writeRecord(kStandardOutputUnit, fio::Rec().X(5).A(line2));
  stopProgram(1);
}

}  // namespace

// A blank name counts as absent, and so does any failure of stat, not only a missing file.
bool fileExists(std::string_view name) {
  std::string path(trimmed(name));
  if (path.empty()) return false;
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

void METAFL(FStr cdev) {
  if (JQQLEV(0, 0, "METAFL") != 0) return;
  int code = 0;
  QQGDNR(cdev, code);
  if (code == 0) return;
  if (code == 101) {
    // The console keyword means a window when a display can be opened.
    int displayOpen = 0;
    QQWCHK(displayOpen);
    // The console code 101 becomes the window code 80 when QQWCHK reports that a display can be
    // opened.
    if (displayOpen == 1) code = 80;
  }
  VELGLB.deviceCode = code;
  setField(VELGLB.deviceKeyword, keyword4(cdev));
  VELGLB.deviceChosenOn = 1;
}

void GETMFL(FBuf cdev) {
  CHKINI("GETMFL");  // returns the keyword at every level
  cdev.assign(fieldView(VELGLB.deviceKeyword));
}

void SETFIL(FStr cfil) {
  if (JQQLEV(0, 0, "SETFIL") != 0) return;
  setField(VELGLB.plotFileName, cfil.sv());
  VELGLB.plotFileNameMode = 1;
}

void GETFIL(FBuf cfil) {
  CHKINI("GETFIL");  // returns the name at every level
  cfil.assign(fieldView(VELGLB.plotFileName));
}

void FILMOD(FStr cmode) {
  if (JQQLEV(0, 3, "FILMOD") != 0) return;
  int i = lookupKeyword("COUN+DELE+BREA", cmode);
  // COUN, DELE and BREA give modes 0, 1 and 2, as GFILNN tests them; an unknown keyword leaves the
  // mode unchanged.
  if (i != 0) VELGLB.fileMode = i - 1;
}

void QQGDNR(FStr keyword, int& code) {
  std::string k = keyword4(keyword);
  // A string comparison on four characters, so MET1 through MET9 all map to code 80.
  if (k >= "MET1" && k <= "MET9") {
    code = 80;
    return;
  }
  for (const auto& row : kDeviceKeywordTable) {
    if (k == row.keyword) {
      code = row.code;
      return;
    }
  }
  code = 0;
  // An unknown keyword yields code 0, which METAFL takes as leaving the device unchanged.
  WARNC1(2, keyword);
}

void QQGFXT(int code, FBuf extension, int& length) {
  length = 3;
  if (code == 701) {
    extension.assign("java");
    length = 4;
    return;
  }
  for (const auto& row : kFileExtensionTable) {
    if (row.code == code) {
      extension.assign(row.extension);
      // The extension "ps " is padded to three characters, so only its first two count.
      if (code == 504) length = 2;
      return;
    }
  }
  extension.assign("   ");
}

void GFILNN(FBuf name) {
  std::string_view wanted = trimmed(name.sv());
  switch (VELGLB.fileMode) {
    case 1:  // DELE: the old file goes; streams the library holds are not touched
      if (fileExists(wanted)) ::unlink(std::string(wanted).c_str());
      return;
    case 2:  // BREA
      if (fileExists(wanted)) stopWithLines("<<<< STOP in VELINI <<<<", "File:  " + std::string(wanted) + "  exist!");
      return;
    default:
      break;
  }
  if (!fileExists(wanted)) return;

  const int n = static_cast<int>(wanted.size());
  int s = 0, d = 0;  // 1-based positions of the last '/' and the last '.'
  for (int i = 1; i <= n; ++i) {
    if (wanted[static_cast<size_t>(i - 1)] == '/') s = i;
    if (wanted[static_cast<size_t>(i - 1)] == '.') d = i;
  }
  // A dot before the last slash belongs to a directory name, so such a name has no extension.
  if (d == 0 || d < s) d = n + 1;  // no extension

  // Blanks inside the base name disappear, so "my plot" keeps all its letters.
  std::string base;
  for (char c : wanted.substr(static_cast<size_t>(s), static_cast<size_t>(d - 1 - s)))
    if (c != ' ') base += c;

  for (int version = 1;; ++version) {
    if (version > kMaxVersions) stopWithLines("<<<< STOP in VELINI <<<<", "More than 9999 file versions!");
    // The base name in an 8-character window, with "_N" over its last places.
    char window[8];
    setField(window, base);
    std::string tag(1, '_');
    tag += std::to_string(version);
    // The tag overwrites the last places of the window; for example, base "longbasename" becomes
    // "longbase" and then "longba_1", and version 10 gives "longb_10".
    std::memcpy(window + 8 - tag.size(), tag.data(), tag.size());
    int squeezed = 0;
    DSBLNK(FBuf(window, 8), 8, squeezed);
    std::string candidate(wanted.substr(0, static_cast<size_t>(s)));
    // Only the first `squeezed` characters of the window are used, as DSBLNK reports them.
    candidate.append(window, static_cast<size_t>(squeezed));
    if (d <= n) candidate.append(wanted.substr(static_cast<size_t>(d - 1)));
    if (candidate.size() > 256) candidate.resize(256);
    // The first candidate that does not exist is taken, so existing versions are never
    // overwritten.
    if (!fileExists(candidate)) {
      name.assign(candidate);
      return;
    }
  }
}

}  // namespace vel
