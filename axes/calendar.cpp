#include "axes/calendar.h"

#include <limits>

#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr long long kDaysPer400Years = 146097;

int daysOfYear(long long year) { return JQQYEA(static_cast<int>(year)) == 1 ? 366 : 365; }

// Leap years from year 1 up to and including y (y >= 0).
long long leapYearsUpTo(long long y) { return y / 4 - y / 100 + y / 400; }

// Days from January 1st of the year to the date, 0 for January 1st.
long long daysIntoYear(int day, int month, int year) {
  long long n = day - 1;
  for (int m = 1; m < month; ++m) n += JQQMON(m, year);
  return n;
}

// Days from January 1st of year y1 to January 1st of year y2.
long long daysBetweenYears(long long y1, long long y2) {
  return 365 * (y2 - y1) + leapYearsUpTo(y2 - 1) - leapYearsUpTo(y1 - 1);
}

int clampToInt(long long v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

bool hasBaseDate() {
  if (VELGLB.baseDateSetOn == 1) return true;
  QQSERR("No base date is defined with BASDAT");
  WARNIN(101);
  return false;
}

}  // namespace

int JQQYEA(int year) { return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0; }

int JQQMON(int month, int year) {
  if (month < 1 || month > 12) return 0;
  return (month == 2 && JQQYEA(year) == 1) ? 29 : kMonthLengths[month - 1];
}

// The day count of the two dates in whole years plus the days into each
// year: years far apart cost no more than neighbours.
int dayNumberOf(int day, int month, int year) {
  if (!hasBaseDate()) return 0;
  const VelGlobal& g = VELGLB;
  long long n = daysBetweenYears(g.baseYear, year) + daysIntoYear(day, month, year) -
                daysIntoYear(g.baseDay, g.baseMonth, g.baseYear);
  return clampToInt(n);
}

void dateOfDayNumber(int n, int& day, int& month, int& year) {
  if (!hasBaseDate()) return;
  const VelGlobal& g = VELGLB;
  long long a = static_cast<long long>(g.baseDayOfYear) + n;
  long long y = g.baseYear;
  // Whole 400-year cycles first: each holds the same number of days.
  if (a > kDaysPer400Years) {
    long long cycles = (a - 1) / kDaysPer400Years;
    a -= cycles * kDaysPer400Years;
    y += 400 * cycles;
  } else if (a <= 0) {
    long long cycles = -a / kDaysPer400Years + 1;
    a += cycles * kDaysPer400Years;
    y -= 400 * cycles;
  }
  while (a > daysOfYear(y)) {
    a -= daysOfYear(y);
    ++y;
  }
  int m = 1;
  while (m < 12 && a > JQQMON(m, static_cast<int>(y))) {
    a -= JQQMON(m, static_cast<int>(y));
    ++m;
  }
  day = static_cast<int>(a);
  month = m;
  year = clampToInt(y);
}

void BASDAT(int day, int month, int year) {
  if (JQQLEV(0, 3, "BASDAT") != 0 || JQQDAT(day, month, year) != 0) return;
  VelGlobal& g = VELGLB;
  g.baseDateSetOn = 1;
  g.baseDay = day;
  g.baseMonth = month;
  g.baseYear = year;
  g.baseDayOfYear = static_cast<int>(daysIntoYear(day, month, year)) + 1;
}

int INCDAT(int day, int month, int year) {
  if (JQQLEV(0, 3, "INCDAT") != 0 || JQQDAT(day, month, year) != 0) return 0;
  return dayNumberOf(day, month, year);
}

void TRFDAT(int n, int& day, int& month, int& year) {
  if (JQQLEV(0, 3, "TRFDAT") != 0) return;
  dateOfDayNumber(n, day, month, year);
}

int NWKDAY(int day, int month, int year) {
  if (JQQLEV(0, 3, "NWKDAY") != 0 || JQQDAT(day, month, year) != 0) return 0;
  return weekdayOf(day, month, year);
}

int weekdayOf(int day, int month, int year) {
  VelGlobal& g = VELGLB;
  const int saved[4] = {g.baseDateSetOn, g.baseDay, g.baseMonth, g.baseYear};
  // 5 July 1999 was a Monday.
  g.baseDateSetOn = 1;
  g.baseDay = 5;
  g.baseMonth = 7;
  g.baseYear = 1999;
  int k = dayNumberOf(day, month, year);
  g.baseDateSetOn = saved[0];
  g.baseDay = saved[1];
  g.baseMonth = saved[2];
  g.baseYear = saved[3];
  int r = k % 7;
  if (r < 0) r += 7;
  return r + 1;
}

}  // namespace vel
