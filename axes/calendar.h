// Calendar dates and day numbers: day 0 is the base date of BASDAT, 1 the day
// after it, -1 the day before. Gregorian calendar from the year 1000 on.
#pragma once

namespace vel {

void BASDAT(int day, int month, int year);
// The day number of a date; 0 after a warning for a bad date or without a base date.
int INCDAT(int day, int month, int year);
// Day, month and year of day number n; unchanged without a base date.
void TRFDAT(int n, int& day, int& month, int& year);
// The weekday of a date, 1 Monday .. 7 Sunday; 0 for a bad date.
int NWKDAY(int day, int month, int year);

// Length of month 1..12 of a year.
int JQQMON(int month, int year);
// 1 for a leap year of the Gregorian calendar, else 0.
int JQQYEA(int year);

// The conversions without the level check, for the axis routines: they keep
// the name of the public routine that called them in later warnings.
int dayNumberOf(int day, int month, int year);
void dateOfDayNumber(int n, int& day, int& month, int& year);
// The weekday of a date, 1 Monday .. 7 Sunday, without checks.
int weekdayOf(int day, int month, int year);

}  // namespace vel
