/*
 * Builds the text of axis labels from values and keeps the per-axis label settings that shape it.
 * GLABXY lets buildLabel choose by the axis's label type: user labels, calendar dates (through
 * dateOfDayNumber, QQLBDT and QQLBD2), exponent forms (through GEXPNO), powers of ten, fixed-point
 * numbers, times of day or map degrees. Each form is written into a bounded Label and then copied
 * to the caller's buffer. LABELS, LABDIG, DIGITS, LABTYP, LABMOD, MYLAB and the small switches
 * below write the VELGLB fields that buildLabel and QQLBDT read, so they take effect on labels
 * drawn after them.
 */
#include "axes/axis_labels.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "axes/axis_system_settings.h"
#include "axes/calendar.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "text/numbers.h"

namespace vel {

namespace {

// The order matches kLabelTypeList: LABELS stores the keyword's index minus one as the type, so
// kNone is 0 and kDate is 14, and kTraits is indexed the same way.
enum LabelType { kNone, kFloat, kExp, kLog, kCLog, kELog, kMap, kDMap, kLMap, kTime, kHour, kSeconds, kMyLab, kFExp, kDate };

constexpr std::string_view kLabelTypeList = "NONE+FLOA+EXP +LOG +CLOG+ELOG+MAP +DMAP+LMAP+TIME+HOUR+SECO+MYLA+FEXP+DATE";

// Class, exponent flag and logarithmic form of each label type.
struct LabelTypeTraits {
  int labelClass, exponentFlag, logForm;
};
// Rows follow LabelType. Class 1 is used by TIME, HOUR and SECO, class 2 by the MAP forms and
// class 3 by DATE. Log form 1 writes "10" with the exponent raised, form 2 writes the power as a
// plain number, and form 3 (ELOG) writes the exponent itself.
constexpr LabelTypeTraits kTraits[15] = {{0, 0, 2}, {0, 0, 2}, {0, 1, 2}, {0, 0, 1}, {0, 1, 1},
                                         {0, 0, 3}, {2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {1, 0, 2},
                                         {1, 0, 2}, {1, 0, 2}, {0, 0, 2}, {0, 0, 2}, {3, 0, 2}};

constexpr const char* kDaysEnglish[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char* kDaysGerman[7] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Sonnabend", "Sonntag"};
constexpr const char* kMonthsEnglish[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthsGerman[12] = {"Januar", "Februar", "M!arz",     "April",   "Mai",      "Juni",
                                           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// A label under construction: at most kLabelLength characters, every write
// past the end is dropped.
class Label {
 public:
  // text_ starts as blanks, so a position skipped by set stays a blank.
  Label() { clear(); }
  void clear() {
    for (char& c : text_) c = ' ';
    length_ = 0;
  }
  void append(std::string_view s) {
    for (char c : s) put(length_, c);
  }
  void append(char c) { put(length_, c); }
  // Writes c at 1-based position pos when it lies inside the label.
  void set(int pos, char c) {
    if (pos >= 1 && pos <= kLabelLength) {
      text_[pos - 1] = c;
      if (pos > length_) length_ = pos;
    }
  }
  std::string_view view() const { return {text_, static_cast<size_t>(length_)}; }

 private:
  // at moves only while it is inside the label, so every character past kLabelLength is dropped
  // and length_ never exceeds it.
  void put(int& at, char c) {
    if (at < kLabelLength) text_[at++] = c;
  }
  char text_[kLabelLength];
  int length_ = 0;
};

// limit caps the copied characters, for example 20 for map and log exponents, even when
// fixedPointString wrote more.
std::string fixedPoint(real x, int ndig, int limit) {
  char s[kNumberStringLength];
  int n = fixedPointString(x, ndig, s);
  return std::string(s, static_cast<size_t>(n < limit ? n : limit));
}

std::string twoDigits(long long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}

// "(I1)" below 10, else "(I2.2)": days and months of the short form.
std::string shortNumber(int v) { return v >= 0 && v < 10 ? std::to_string(v) : twoDigits(v); }

std::string upper(std::string s) {
  for (char& c : s) c = upperAscii(c);
  return s;
}

real power10(real x) { return static_cast<real>(std::pow(10.0, static_cast<double>(x))); }

// Seconds of a time label as the time of day, 0..86399: whole days of any
// size drop out without a loop.
long long secondsOfDay(real v) {
  // Rounds to whole seconds and folds any value into one day; for example -30 gives 86370, and
  // 90000 gives 3600. A non-finite value gives 0.
  double s = std::round(static_cast<double>(v));
  if (!std::isfinite(s)) return 0;
  s = std::fmod(s, 86400.0);
  if (s < 0) s += 86400;
  return static_cast<long long>(s);
}

// Colons appear only after TIMOPT has set timeOptionOn. TIME rounds to the nearest minute and
// carries into the hour: 86370 s gives h 23 and r 3570, and nint(59.5) = 60 turns into 00:00. HOUR
// rounds to the nearest hour modulo 24, while the seconds form truncates.
void timeLabel(real v, int type, Label& out) {
  const long long s = secondsOfDay(v);
  long long h = s / 3600;
  const long long r = s - 3600 * h;
  const bool colons = VELGLB.timeOptionOn == 1;
  if (type == kTime) {
    long long m = nint(static_cast<real>(r) / 60);
    if (m == 60) {
      m = 0;
      ++h;
    }
    h %= 24;
    out.append(twoDigits(h));
    if (colons) out.append(':');
    out.append(twoDigits(m));
  } else if (type == kHour) {
    out.append(std::to_string(nint(static_cast<real>(s) / 3600) % 24));
  } else {
    const long long m = r / 60;
    const long long t = r - 60 * m;
    out.append(twoDigits(h % 24));
    if (colons) out.append(':');
    out.append(twoDigits(m));
    if (colons) out.append(':');
    out.append(twoDigits(t));
  }
}

// DMAP keeps the sign of v, and the other map forms use |v|. The number of n characters is
// followed by 'o' between control characters 0 and 2, which fills n+3 positions.
void mapLabel(real v, int type, int digits, int iaxis, Label& out) {
  const VelGlobal& g = VELGLB;
  const std::string number = fixedPoint(type == kDMap ? v : std::fabs(v), digits, 20);
  const int n = static_cast<int>(number.size());
  out.append(number);
  out.append(g.controlCharacters[0]);
  out.append('o');
  out.append(g.controlCharacters[2]);
  if (type == kDMap) return;
  const bool lower = type == kLMap;
  const bool xAxis = iaxis == 1;
  if (v > static_cast<real>(0.001)) {
    // A direction letter goes to position n+5, so position n+4 stays the blank left by clear.
    out.set(n + 5, xAxis ? (lower ? 'e' : 'E') : (lower ? 'n' : 'N'));
  } else if (v < static_cast<real>(-0.001)) {
    out.set(n + 5, xAxis ? (lower ? 'w' : 'W') : (lower ? 's' : 'S'));
  } else if (!xAxis) {
    out.set(n + 6, g.controlCharacters[2]);
  }
}

// Cases are tried in a fixed order: user labels, dates, exponent forms, log form 1, class 0, then
// time or map. So MYLA, DATE, EXP and FEXP ignore the log form.
void buildLabel(real x, int ilab, int ilog, int iaxis, Label& out) {
  const VelGlobal& g = VELGLB;
  const int axis = iaxis - 1;
  const int type = g.labelTypes[axis];
  const int labelClass = g.labelClasses[axis];
  const int digits = g.labelDigits[axis];
  const int logForm = g.logLabelForms[axis];
  const bool logarithmic = ilog == 1;
  if (type == kMyLab) {
    int count = g.userLabelCounts[axis];
    if (count < 0) count = -count;
    // The stored count may be negative and only its size counts; ilab is 0-based and stays below
    // 20, the number of user label slots.
    if (ilab >= 0 && ilab < count && ilab < 20) out.append(trimmed(fieldView(g.userLabels[axis][ilab])));
    return;
  }
  if (type == kDate) {
    if (g.baseDateSetOn != 1) return;  // no day numbers without a base date
    int day = 1, month = 1, year = g.baseYear;
    // x is taken as a day number counted from the base date, rounded to the nearest whole day.
    dateOfDayNumber(nint(x), day, month, year);
    char text[kLabelLength];
    QQLBDT(day, month, year, iaxis, FBuf(text, kLabelLength));
    out.append(trimmed(std::string_view(text, kLabelLength)));
    return;
  }
  if (type == kExp || type == kFExp) {
    char text[kLabelLength];
    int nout = 0;
    // On a logarithmic axis x is an exponent, so the power itself is written in exponent form.
    GEXPNO(logarithmic ? power10(x) : x, digits, nout, FBuf(text, kLabelLength), type == kExp ? 1 : 2);
    out.append(trimmed(std::string_view(text, kLabelLength)));
    return;
  }
  if (logarithmic && logForm == 1) {
    out.append("10");
    out.append(g.controlCharacters[0]);
    out.append(fixedPoint(x, digits, 20));
    out.append(g.controlCharacters[2]);
    return;
  }
  if (labelClass == 0) {
    out.append(fixedPoint(logarithmic && logForm == 2 ? power10(x) : x, digits, kLabelLength));
    return;
  }
  const real v = logarithmic ? power10(x) : x;
  if (labelClass == 1) {
    timeLabel(v, type, out);
  } else if (labelClass == 2) {
    mapLabel(v, type, digits, iaxis, out);
  }
}

}  // namespace

// An axis number outside 1..3 gives an empty label.
void GLABXY(real x, int ilab, int ilog, int iaxis, FBuf cstr) {
  Label label;
  if (iaxis >= 1 && iaxis <= 3) buildLabel(x, ilab, ilog, iaxis, label);
  cstr.assign(label.view());
}

// Scales |x| into [1, 10) and counts the exponent. For example x = -0.045 gives m = 4.5 and e =
// -2, then the sign is restored. Mode 1 appends "*10" with e raised between control characters 0
// and 2, and any other mode appends "E-2". Below epsilon no exponent is appended. nout is the text
// length capped at the buffer size.
void GEXPNO(real x, int ndig, int& nout, FBuf cstr, int mode) {
  const VelGlobal& g = VELGLB;
  real m = std::fabs(x);
  int e = 0;
  if (std::isfinite(m) && m > g.epsilon) {
    // Bounded by the exponent range of the real type.
    for (int i = 0; i < 1000 && m < 1; ++i) {
      m *= 10;
      --e;
    }
    for (int i = 0; i < 1000 && m >= 10; ++i) {
      m /= 10;
      ++e;
    }
  }
  if (x < 0) m = -m;
  char mantissa[kNumberStringLength];
  const int nm = fixedPointString(m, ndig, mantissa);
  std::string text(mantissa, static_cast<size_t>(nm));
  if (!(std::fabs(x) < g.epsilon)) {
    if (mode == 1) {
      text += "*10";
      text += g.controlCharacters[0];
      text += std::to_string(e);
      text += g.controlCharacters[2];
    } else {
      text += 'E';
      text += std::to_string(e);
    }
  }
  cstr.assign(text);
  nout = static_cast<int>(text.size() < static_cast<size_t>(cstr.n) ? text.size() : static_cast<size_t>(cstr.n));
}

// A form value not handled below leaves its part empty, and QQLBD2 then drops that part with its
// separator. An axis number outside 1..3 uses the settings of axis 1.
void QQLBDT(int day, int month, int year, int iaxis, FBuf cstr) {
  const VelGlobal& g = VELGLB;
  const int axis = iaxis >= 1 && iaxis <= 3 ? iaxis - 1 : 0;
  const bool german = g.dateLanguages[axis] == 1;
  const bool capitals = g.dateCaseModes[axis] == 1;
  std::string dayPart, monthPart, yearPart;

  switch (g.dateDayForms[axis]) {
    case 1: dayPart = shortNumber(day); break;
    case 4: dayPart = twoDigits(day); break;
    case 0:
    case 3: {
      const int w = weekdayOf(day, month, year);
      std::string name = german ? kDaysGerman[w - 1] : kDaysEnglish[w - 1];
      // The short day name has three English letters or two German ones, with Saturday written as
      // "Sa". The tables start on Monday, so weekdayOf's 1 picks Monday.
      if (g.dateDayForms[axis] == 0) name = german ? (w == 6 ? "Sa" : name.substr(0, 2)) : name.substr(0, 3);
      dayPart = capitals ? upper(name) : name;
      break;
    }
    default: break;
  }
  const int mi = month >= 1 && month <= 12 ? month - 1 : 0;
  switch (g.dateMonthForms[axis]) {
    case 0: {
      std::string name = german ? kMonthsGerman[mi] : kMonthsEnglish[mi];
      // German March keeps four characters in the short form and every other month keeps three.
      name = name.substr(0, german && month == 3 ? 4 : 3);
      monthPart = capitals ? upper(name) : name;
      break;
    }
    case 3: {
      std::string name = german ? kMonthsGerman[mi] : kMonthsEnglish[mi];
      monthPart = capitals ? upper(name) : name;
      break;
    }
    case 5: monthPart = std::string(1, kMonthsEnglish[mi][0]); break;
    case 1: monthPart = shortNumber(month); break;
    case 4: monthPart = twoDigits(month); break;
    default: break;
  }
  switch (g.dateYearForms[axis]) {
    case 0: yearPart = fio::formatI(year, 4); break;
    // Adding 100 before the second modulo keeps negative years in 0..99; for example -5 gives 95.
    case 1: yearPart = twoDigits(((year % 100) + 100) % 100); break;
    default: break;
  }

  const std::string* parts[3];
  // Rows follow the LABMOD FOR list DMY, DYM, MDY, MYD, YDM, YMD, with 0 for day, 1 for month and
  // 2 for year. An order outside 0..5 falls back to DMY.
  static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  const std::string* byKind[3] = {&dayPart, &monthPart, &yearPart};
  const int order = g.dateOrderForms[axis] >= 0 && g.dateOrderForms[axis] <= 5 ? g.dateOrderForms[axis] : 0;
  for (int i = 0; i < 3; ++i) parts[i] = byKind[kOrders[order][i]];
  const int sep = g.dateSeparators[axis];
  auto part = [&](int i) { return FStr(std::string_view(*parts[i])); };
  auto length = [&](int i) { return static_cast<int>(parts[i]->size()); };
  // The separator is the low byte of the character code that LABMOD SEP stored.
  QQLBD2(part(0), length(0), part(1), length(1), part(2), length(2), static_cast<char>(sep & 0xff), cstr);
}

// Each part contributes at most its given length. Empty parts are skipped, so a separator appears
// only between two non-empty parts.
void QQLBD2(FStr s1, int n1, FStr s2, int n2, FStr s3, int n3, char sep, FBuf cstr) {
  std::string out;
  const FStr parts[3] = {s1, s2, s3};
  const int lengths[3] = {n1, n2, n3};
  for (int i = 0; i < 3; ++i) {
    const int n = lengths[i] < parts[i].n ? lengths[i] : parts[i].n;
    if (n <= 0) continue;
    if (!out.empty()) out += sep;
    out.append(parts[i].p, static_cast<size_t>(n));
  }
  cstr.assign(out);
}

// cax first selects the bar, pie or contour label modes, and anything else sets axis label types.
// An unknown keyword leaves the mode unchanged, but for CON it still clears contourUserLabelsOn.
// In the CON case NONE gives 0, and FLOA or CONL gives 1.
void LABELS(FStr clab, FStr cax) {
  CHKINI("LABELS");
  VelGlobal& g = VELGLB;
  const std::string key = key3(cax);
  if (key == "BAR") {
    int i = lookupKeyword("NONE+SECO+FIRS+MAXI+MINI+DELT+POSI", clab);
    if (i != 0) g.barLabelMode = i - 1;
  } else if (key == "PIE") {
    int i = lookupKeyword("NONE+PERC+DATA+BOTH", clab);
    if (i != 0) g.pieLabelMode = i - 1;
  } else if (key == "CON") {
    int i = lookupKeyword("NONE+FLOA+CONL", clab);
    if (i != 0) g.contourLabelMode = i == 1 ? 0 : 1;
    g.contourUserLabelsOn = i == 3 ? 1 : 0;
  } else {
    int i = lookupKeyword(kLabelTypeList, clab);
    if (i == 0) return;
    const int type = i - 1;
    // Bit 0 of the mask stands for X, bit 1 for Y and bit 2 for Z; each named axis gets the type
    // with its kTraits class, exponent flag and log form.
    const int axes = namedAxes(cax);
    for (int axis = 0; axis < 3; ++axis) {
      if (!(axes & (1 << axis))) continue;
      g.labelTypes[axis] = type;
      g.labelClasses[axis] = kTraits[type].labelClass;
      g.exponentLabelFlags[axis] = kTraits[type].exponentFlag;
      g.logLabelForms[axis] = kTraits[type].logForm;
    }
  }
}

namespace {

void setDigits(int ndig, FStr cax) {
  // ndig is checked against the range -1..100 before anything is stored.
  if (JQQVAL(ndig, -1, 100) != 0) return;
  VelGlobal& g = VELGLB;
  const std::string key = key3(cax);
  if (key == "BAR") {
    g.barLabelDigits = ndig;
  } else if (key == "CON") {
    g.contourLabelDigits = ndig;
  } else if (key == "PIE") {
    // PIE sets both pie digit counts; DAT and PER set one each.
    g.pieDataDigits = ndig;
    g.piePercentDigits = ndig;
  } else if (key == "DAT") {
    g.pieDataDigits = ndig;
  } else if (key == "PER") {
    g.piePercentDigits = ndig;
  } else {
    GAXSOP(cax, ndig, g.labelDigits[0], g.labelDigits[1], g.labelDigits[2]);
  }
}

}  // namespace

void LABDIG(int ndig, FStr cax) {
  CHKINI("LABDIG");
  setDigits(ndig, cax);
}

void DIGITS(int ndig, FStr cax) {
  CHKINI("DIGITS");
  setDigits(ndig, cax);
}

// Sets label digits to -1 on all three axes, through DIGITS in the Fortran 77 form and directly
// otherwise.
void INTAX() {
  CHKINI("INTAX");
  if (kFortran77) {
    DIGITS(-1, "XYZ");
    return;
  }
  for (int& d : VELGLB.labelDigits) d = -1;
}

void LABTYP(FStr ctyp, FStr cax) {
  CHKINI("LABTYP");
  VelGlobal& g = VELGLB;
  if (key3(cax) == "PIE") {
    int i = lookupKeyword("CENT+LEFT+RIGH+TYPS+OUTW+INWA", ctyp);
    if (i != 0) g.pieLabelAlignMode = i - 1;
    return;
  }
  int i = lookupKeyword("HORI+VERT", ctyp);
  if (i != 0) GAXSOP(cax, i - 1, g.labelDirectionModes[0], g.labelDirectionModes[1], g.labelDirectionModes[2]);
}

void LABMOD(FStr ckey, FStr cmode, FStr cax) {
  CHKINI("LABMOD");
  VelGlobal& g = VELGLB;
  const std::string key = key3(ckey);
  int* field = nullptr;
  std::string_view list;
  if (key == "YEA") {
    field = g.dateYearForms;
    list = "FULL+SHOR+NONE";
  } else if (key == "DAY") {
    field = g.dateDayForms;
    list = "NAME+SHOR+NONE+FULL+LONG";
  } else if (key == "MON") {
    field = g.dateMonthForms;
    list = "NAME+SHOR+NONE+FULL+LONG+TINY";
  } else if (key == "LAN") {
    field = g.dateLanguages;
    list = "ENGL+GERM";
  } else if (key == "FOR") {
    field = g.dateOrderForms;
    list = "DMY +DYM +MDY +MYD +YDM +YMD ";
  } else if (key == "CAS") {
    field = g.dateCaseModes;
    list = "NONE+UPPE";
  } else if (key == "STE") {
    field = g.dateLabelStepModes;
    list = "DAYS+MONT+QUAR+HALF+YEAR+DMON";
  } else if (key == "SEP") {
    // SEP stores the code of the first character of cmode instead of looking up a keyword; an
    // unknown key draws warning 2.
    const int c = static_cast<unsigned char>(cmode.at(0));
    GAXSOP(cax, c, g.dateSeparators[0], g.dateSeparators[1], g.dateSeparators[2]);
    return;
  } else {
    WARNC1(2, ckey);
    return;
  }
  int i = lookupKeyword(list, cmode);
  if (i != 0) GAXSOP(cax, i - 1, field[0], field[1], field[2]);
}

void MYLAB(FStr cstr, int itick, FStr cax) {
  CHKINI("MYLAB");
  // itick selects one of 20 slots per axis. Filling a slot that is not blank draws warning 6, and
  // the count only grows to the highest itick set.
  if (JQQVAL(itick, 1, 20) != 0) return;
  VelGlobal& g = VELGLB;
  const int axes = namedAxes(cax);
  for (int axis = 0; axis < 3; ++axis) {
    if (!(axes & (1 << axis))) continue;
    char(&slot)[32] = g.userLabels[axis][itick - 1];
    if (!fieldTrimmed(slot).empty()) WARNI1(6, itick);
    setField(slot, cstr);
    if (g.userLabelCounts[axis] < itick) g.userLabelCounts[axis] = itick;
  }
}

void RGTLAB() {
  CHKINI("RGTLAB");
  VELGLB.rightJustifiedLabelsOn = 1;
}

void TIMOPT() {
  CHKINI("TIMOPT");
  VELGLB.timeOptionOn = 1;
}

void SETBAS(real xf) {
  CHKINI("SETBAS");
  VELGLB.scriptShiftFactor = xf;
}

void SETEXP(real xf) {
  CHKINI("SETEXP");
  VELGLB.scriptSizeFactor = xf;
}

}  // namespace vel
