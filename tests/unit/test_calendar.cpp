// Day numbers, dates and weekdays.
#include <string>
#include <vector>

#include "axes/calendar.h"
#include "control/level.h"
#include "control/velglb.h"
#include "support.h"

namespace {

// Fields are in TRFDAT's output order: day, month, year. All three at -1 means TRFDAT wrote
// nothing.
struct Date {
  int d, m, y;
  bool operator==(const Date&) const = default;
};

Date trfdat(int n) {
  // The -1 prefill makes a refused call, such as one made with no base date, show up as {-1, -1,
  // -1}.
  Date t{-1, -1, -1};
  vel::TRFDAT(n, t.d, t.m, t.y);
  return t;
}

TEST(Calendar, DayNumbersAndDatesBothWays) {
  vel::BASDAT(1, 1, 2000);  // works at level 0
  struct Case {
    Date date;
    int n;
  };
  // Day numbers count from the base date, which is day 0. For example, 1 March 2000 is 60 because
  // January's 31 days and the 29 of leap February come first. Each case is checked both ways.
  const Case cases[] = {{{1, 1, 2000}, 0},      {{1, 3, 2000}, 60},       {{31, 12, 1999}, -1},
                        {{1, 1, 2001}, 366},    {{29, 2, 2000}, 59},      {{1, 3, 1900}, -36465},
                        {{1, 1, 1601}, -145731}, {{31, 12, 9999}, 2921939}, {{15, 6, 2500}, 182787}};
  for (const Case& c : cases) {
    EXPECT_EQ(vel::INCDAT(c.date.d, c.date.m, c.date.y), c.n) << c.date.d << "." << c.date.m << "." << c.date.y;
    EXPECT_EQ(trfdat(c.n), c.date) << c.n;
  }
  // A base date inside a year.
  vel::BASDAT(15, 3, 2004);
  // 15 March 2004 is day 31 + 29 + 15 = 75 of its year. So 1 January 2004 is 74 days earlier, and
  // 1 January 2005 is 366 - 74 = 292.
  EXPECT_EQ(vel::VELGLB.baseDayOfYear, 75);
  EXPECT_EQ(vel::INCDAT(1, 1, 2004), -74);
  EXPECT_EQ(trfdat(-74), (Date{1, 1, 2004}));
  EXPECT_EQ(trfdat(292), (Date{1, 1, 2005}));
  EXPECT_TRUE(vt::out().empty());
}

TEST(Calendar, FarDaysCostNoMoreThanNearOnes) {
  vel::BASDAT(1, 1, 2000);
  // Day numbers at the ends of the int range: whole 400-year cycles.
  Date far = trfdat(2147483647);
  EXPECT_EQ(vel::INCDAT(far.d, far.m, far.y), 2147483647);
  Date before = trfdat(-2147483647 - 1);
  EXPECT_EQ(before.y < -5000000, true);
  EXPECT_EQ(vel::INCDAT(31, 12, 2000000000), 2147483647);  // clamped, not wrapped
}

TEST(Calendar, Weekdays) {
  // Weekdays are numbered Monday 1 to Sunday 7: 5 July 1999 was a Monday and 4 July 1999 a Sunday.
  EXPECT_EQ(vel::NWKDAY(5, 7, 1999), 1);
  EXPECT_EQ(vel::NWKDAY(4, 7, 1999), 7);
  EXPECT_EQ(vel::NWKDAY(1, 1, 2000), 6);
  EXPECT_EQ(vel::NWKDAY(1, 1, 1000), 3);
  // NWKDAY needs no base date and leaves it as it was.
  EXPECT_EQ(vel::VELGLB.baseDateSetOn, 0);
  vel::BASDAT(2, 2, 2002);
  EXPECT_EQ(vel::NWKDAY(3, 2, 2002), 7);
  EXPECT_EQ(vel::INCDAT(3, 2, 2002), 1);
  EXPECT_TRUE(vt::out().empty());
}

TEST(Calendar, LeapYearsAndMonths) {
  for (int y : {2000, 2004, 1600}) EXPECT_EQ(vel::JQQYEA(y), 1) << y;
  for (int y : {1900, 2001, 2100}) EXPECT_EQ(vel::JQQYEA(y), 0) << y;
  EXPECT_EQ(vel::JQQMON(2, 2000), 29);
  EXPECT_EQ(vel::JQQMON(2, 1900), 28);
  EXPECT_EQ(vel::JQQMON(9, 1900), 30);
}

TEST(Calendar, BadDatesAndNoBaseDate) {
  EXPECT_EQ(vel::INCDAT(1, 1, 2000), 0);
  Date t = trfdat(5);
  EXPECT_EQ(t, (Date{-1, -1, -1}));
  // 2001 is not a leap year, so the base date is refused and stays unset.
  vel::BASDAT(29, 2, 2001);
  EXPECT_EQ(vel::VELGLB.baseDateSetOn, 0);
  vel::BASDAT(1, 1, 2000);
  EXPECT_EQ(vel::INCDAT(29, 2, 2001), 0);
  // A month of 13 returns 0 and warns with the value.
  EXPECT_EQ(vel::NWKDAY(1, 13, 2001), 0);
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{
                " <<<< Warning 101: No base date is defined with BASDAT in INCDAT!",
                " <<<< Warning 101: No base date is defined with BASDAT in TRFDAT!",
                " <<<< Warning   2: Incorrect parameter in BASDAT!   (  29)",
                " <<<< Warning   2: Incorrect parameter in INCDAT!   (  29)",
                " <<<< Warning   2: Incorrect parameter in NWKDAY!   (  13)"}));
}

}  // namespace
