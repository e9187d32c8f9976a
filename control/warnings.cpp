/*
 * Turns warning numbers 1 to 58 into message texts and writes warning records to the unit chosen
 * by UNIT. WARNIN, WARNC1 and WARNI1 all go through prepare. prepare calls ERRMES, which counts
 * the warning and stores its text in messageText. prepare then opens the error file through
 * QQERRFIL when the modes require it. The record names the routine and may carry a bracketed
 * argument. ERRDEV, ERRFIL and ERRMOD only set the fields these steps read, so an ERRFIL name
 * matters only if it is set before the file is first created.
 */
#include "control/warnings.h"

#include <array>
#include <string>

#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"

namespace vel {

namespace {

// Indexed by warning number minus one. Its 58 entries match the 1 to 58 bounds tested in
// warningText and ERRMES, so adding a message means changing all three.
constexpr std::array<std::string_view, 58> kWarningMessageTable = {
    "Negative parameter",
    "Incorrect parameter",
    "Incorrect level",
    "X coordinate out of page",
    "Y coordinate out of page",
    "Same tick number as in a call before",
    "First radius greater than second radius",
    "Start angle greater/equal end angle",
    "Step equal zero",
    "Begin and end of scaling are equal",
    "Axis length < 2",
    "Startlabel out of scaling",
    "Linear scaling must be used",
    "Linear interpolation must be used",
    "No call to LEGINI before",
    "String too long for legend line",
    "Not enough store for the legend buffer",
    "Incorrect character after the EUSHFT operator",
    "The basealphabet cannot be used",
    "No metafile",
    "The routine must be called after VELFIN",
    "The metafile is deleted before",
    "Non positive minimum for log scaling (set to 0.1)",
    "Non positive maximum for log scaling (set to 1.0)",
    "Minimum equal maximum (added -1 and +1)",
    "Too many intersections",
    "Non positive values for log scaling",
    "Number of bars unequal number of main ticks",
    "Sum of data is zero",
    "Incorrect number of points",
    "Incorrect number of points for spline interpolation",
    "No increasing X coordinates for spline interpolation",
    "Incorrect viewpoint",
    "No call to GRFINI before",
    "Confusion of GRAF3D and GRAF3",
    "File error",
    "Incorrect filename",
    "Singular matrix",
    "Too many pages for CGM-File (max. length * 327 cm)",
    "Fileformat and output device are incompatible",
    "Incorrect device for HPGL file",
    "More legend lines than calls to curve",
    "Instruction code: incorrect parameter",
    "Instruction code: incorrect tabulator index",
    "Instruction code: no integer value",
    "Instruction code: unknown command",
    "Blanking buffer overflow",
    "No call to PSFONT",
    "Fileformat is not PostScript",
    "Incorrect sign for step",
    "Non positive parameter",
    "Hiddenline overflow",
    "Not enough memory",
    "No call to IMGFIN",
    "No call to IMGINI",
    "Incorrect file format",
    "Control characters must be different",
    "Array is out of screen",
};

// The Fortran-77 builds spell three texts differently.
std::string_view fortran77Text(int n) {
  // Only warnings 10, 19 and 39 differ. The empty result of the default case makes warningText
  // fall back to the shared table.
  switch (n) {
    case 10: return "Begin and end  of scaling areequal";
    case 19: return "The basalphabet cannot be used";
    case 39: return "Too many pages for CGM-File (max. length 327 cm)";
    default: return {};
  }
}

// The target of warning records: unit 17 stands for the error file, and while
// that file is not open (before its first warning, or when it could not be
// created) records go to standard output rather than being lost.
int effectiveWarningUnit() {
  int u = VELGLB.warningUnit;
  if (u == kErrorUnit && !fio::isUnitOpen(kErrorUnit)) return kStandardOutputUnit;
  return u;
}

// " <<<< Warning   n: message in ROUTINE!"
fio::Rec warningLine(int n) {
  // Both fields pass through fieldTrimmed, so an untouched field prints as nothing. For example,
  // warning 2 from SORTR1 gives " <<<< Warning   2: Incorrect parameter in SORTR1!".
  fio::Rec r;
  r.A(" <<<< Warning").I(n, 4).A(": ").A(fieldTrimmed(VELGLB.messageText)).A(" in ");
  r.A(fieldTrimmed(VELGLB.routineName)).A("!");
  return r;
}

// Common part of the issuing routines: false when nothing is to be written.
bool prepare(int n) {
  // ERRMES runs before the enabled test, so warningCount rises even while warnings are off or the
  // unit is 0.
  ERRMES(n);
  if (VELGLB.warningUnit == 0 || VELGLB.warningsOn == 0) return false;
  // Creating the error file first lets the record that follows reach unit 17 rather than standard
  // output.
  QQERRFIL();
  return true;
}

}  // namespace

std::string_view warningText(int n, bool fortran77) {
  if (n < 1 || n > 58) return {};
  if (fortran77) {
    std::string_view t = fortran77Text(n);
    if (!t.empty()) return t;
  }
  return kWarningMessageTable[static_cast<size_t>(n - 1)];
}

void writeWarningRecord(std::string_view record) { fio::writeRecord(effectiveWarningUnit(), record); }

void ERRMES(int n) {
  ++VELGLB.warningCount;
  // Numbers above 100 are only counted. Numbers 59 to 100, and those below 1, write a record of
  // their own and blank the text.
  if (VELGLB.warningUnit == 0 || n > 100 || VELGLB.warningsOn == 0) return;
  if (n >= 1 && n <= 58) {
    setField(VELGLB.messageText, warningText(n));
  } else {
    writeWarningRecord(fio::Rec().A(" <<<< Incorrect parameter in ERRMES!").I(n, 4));
    setField(VELGLB.messageText, "");
  }
}

void WARNIN(int n) {
  if (!prepare(n)) return;
  writeWarningRecord(warningLine(n));
}

void WARNC1(int n, std::string_view text) {
  if (!prepare(n)) return;
  writeWarningRecord(warningLine(n).A("   (").A(trimmed(text)).A(")"));
}

void WARNI1(int n, int value) {
  if (!prepare(n)) return;
  writeWarningRecord(warningLine(n).A("   (").I(value, 4).A(")"));
}

void QQSERR(std::string_view text) { setField(VELGLB.messageText, text.substr(0, 60)); }

void QQERRFIL() {
  const VelGlobal& g = VELGLB;
  // The file is needed in application mode 1, after ERRDEV "FILE" (mode 1), or when plot records
  // go to standard output past level 0.
  bool needed = g.applicationMode == 1 || g.errorDeviceMode == 1 || (g.level != 0 && g.plotUnit == kStandardOutputUnit);
  // errorFileOpenOn is set only after a successful open, so a failed create is tried again at the
  // next warning.
  if (!needed || g.errorFileOpenOn != 0) return;
  if (VELGLB.errorFileNameSetOn == 0) setField(VELGLB.errorFileName, "velumo.err");
  FBuf name(VELGLB.errorFileName, sizeof VELGLB.errorFileName);
  // GFILNN receives the name buffer and may rewrite it, so the path is read from the field
  // afterwards.
  GFILNN(name);
  std::string path(fieldTrimmed(VELGLB.errorFileName));
  if (fio::openUnit(kErrorUnit, path, fio::OutFile::Mode::Create) != 0) return;
  VELGLB.errorFileOpenOn = 1;
}

void UNIT(int n) {
  CHKINI("UNIT");  // acts at every level after the level warning
  // Unit 0 is accepted and silences warnings, since prepare tests for it.
  if (n < 0 || n > 1000 || n == kPlotUnit || n == kDataUnit) {
    WARNI1(2, n);
    return;
  }
  VELGLB.warningUnit = n;
}

void GETUNI(int& n) {
  CHKINI("GETUNI");
  n = VELGLB.warningUnit;
}

void ERRDEV(FStr cdev) {
  if (JQQLEV(0, 0, "ERRDEV") != 0) return;
  // lookupKeyword gives the 1-based keyword position, so CONS stores 0 and FILE stores 1. An
  // unknown word returns 0 and leaves the mode unchanged.
  int i = lookupKeyword("CONS+FILE", cdev);
  if (i != 0) VELGLB.errorDeviceMode = i - 1;
}

void ERRFIL(FStr cfil) {
  if (JQQLEV(0, 0, "ERRFIL") != 0) return;
  setField(VELGLB.errorFileName, cfil.sv());
  VELGLB.errorFileNameSetOn = 1;
}

void ERRMOD(FStr citem, FStr copt) {
  CHKINI("ERRMOD");  // acts at every level after the level warning
  // ALL (item 4) sets all three switches at once; an unknown item or option changes nothing.
  int item = lookupKeyword("WARN+CHEC+PROT+ALL ", citem);
  int sw = lookupKeyword("OFF +ON  ", copt);
  if (item == 0 || sw == 0) return;
  int on = sw - 1;
  if (item == 1 || item == 4) VELGLB.warningsOn = on;
  if (item == 2 || item == 4) VELGLB.checkingOn = on;
  if (item == 3 || item == 4) VELGLB.protocolOn = on;
}

}  // namespace vel
