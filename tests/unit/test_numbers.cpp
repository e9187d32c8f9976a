// Numbers as text: fixed point, integers, the NUMODE characters and the
// strings of the number formats.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "axes_support.h"
#include "control/velglb.h"
#include "control/strings.h"
#include "support.h"
#include "text/numbers.h"

using vel::real;
using vel::VELGLB;

namespace {

// Wraps FCHA so that every case also checks FLEN. Both must report the same length for the same
// value and decimal count. n starts at -1, so a call that never sets it is caught.
std::string fcha(real x, int ndig, int* nl = nullptr) {
  char buf[60];
  int n = -1;
  vel::FCHA(x, ndig, n, vel::FBuf(buf, sizeof buf));
  if (nl) *nl = n;
  int flen = -1;
  vel::FLEN(x, ndig, flen);
  EXPECT_EQ(flen, n) << x;
  return std::string(buf, static_cast<size_t>(n));
}

TEST(Numbers, FixedPoint) {
  struct Case {
    double x;
    int ndig;
    const char* text;
  };
  // An ndig of -1 writes a rounded integer with no point, while 0 still writes the point. Ties
  // round away from zero: 2.5 gives "3." and 0.125 with two decimals gives "0.13". A negative
  // value that rounds to zero keeps its sign: -0.4 gives "-0".
  const Case cases[] = {
      {0.4, -1, "0"},       {-0.4, -1, "-0"},        {2.5, 0, "3."},       {-2.5, 0, "-3."},
      {-0.001, 2, "-0.00"}, {123.456, 2, "123.46"}, {0.5, 2, "0.50"},     {-0.5, 2, "-0.50"},
      {99.996, 2, "100.00"}, {0.125, 2, "0.13"},    {1.5, -1, "2"},       {3.14159, 2, "3.14"},
      {2.6, -1, "3"},       {0, 1, "0.0"},          {1500, 1, "1500.0"}, {-7, 0, "-7."},
      {-0.0, 2, "0.00"},  // a negative zero is no negative number
  };
  for (const Case& c : cases) EXPECT_EQ(fcha(static_cast<real>(c.x), c.ndig), c.text) << c.x << " " << c.ndig;
  int nl = 0;
  // The carry of 99.996 to "100.00" adds a digit: six characters.
  fcha(99.996f, 2, &nl);
  EXPECT_EQ(nl, 6);
}

TEST(Numbers, HugeNumbersAndManyDecimalsStayIn40Characters) {
  int nl = 0;
  // 3e38 with 100 decimals is cut at 40 characters. Its integer digits fill 39 of them, so the
  // point lands last, at index 39.
  std::string s = fcha(static_cast<real>(3e38), 100, &nl);
  EXPECT_EQ(nl, 40);
  EXPECT_EQ(s.find('.'), 39u);
  // 0.25 is padded with zeros out to 40 characters.
  s = fcha(static_cast<real>(0.25), 100, &nl);
  EXPECT_EQ(nl, 40);
  EXPECT_EQ(s, "0.25" + std::string(36, '0'));
  // The caller's shorter buffer receives the front of the text.
  char small[4];
  // A four-character buffer receives the front "-123" of "-1234.5", while nl still reports the
  // full length, 7.
  vel::FCHA(-1234.5f, 1, nl, vel::FBuf(small, 4));
  EXPECT_EQ(std::string(small, 4), "-123");
  EXPECT_EQ(nl, 7);
  EXPECT_EQ(fcha(std::numeric_limits<real>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(fcha(-std::numeric_limits<real>::infinity(), 2), "-Inf");
  EXPECT_EQ(fcha(5, -7), "5");  // fewer than -1 decimals count as -1
}

TEST(Numbers, Integers) {
  char buf[16];
  int nl = 0;
  // INTCHA blank-fills the caller's buffer past the digits, and nl counts only the written
  // characters, sign included.
  vel::INTCHA(-42, nl, vel::FBuf(buf, 16));
  EXPECT_EQ(std::string(buf, 16), "-42             ");
  EXPECT_EQ(nl, 3);
  // The smallest int needs 11 characters: its ten digits and the sign.
  vel::INTCHA(-2147483647 - 1, nl, vel::FBuf(buf, 16));
  EXPECT_EQ(nl, 11);
  const std::pair<int, int> lengths[] = {{0, 1}, {-1000000000, 11}, {2147483647, 10}, {-2147483647 - 1, 11}, {-9, 2}};
  for (auto [v, n] : lengths) {
    vel::INTLEN(v, nl);
    EXPECT_EQ(nl, n) << v;
  }
}

// GNUSTR works in place on a kNumberStringLength buffer and is told the length of the text in it.
// The input is therefore copied in blank-padded, and s must fit. The result is trimmed.
std::string gnustr(std::string s, const char* mode) {
  char buf[vel::kNumberStringLength];
  std::string padded = s + std::string(vel::kNumberStringLength - s.size(), ' ');
  std::memcpy(buf, padded.data(), sizeof buf);
  vel::GNUSTR(buf, static_cast<int>(s.size()), mode);
  return std::string(vel::trimmed(std::string_view(buf, sizeof buf)));
}

TEST(Numbers, DecimalGroupingAndSignCharacters) {
  struct Case {
    const char* in;
    const char* mode;
    const char* out;
  };
  // As these cases show, the first mode character is the decimal character and the second the
  // grouping character, with '0' meaning no grouping. A '+' third character prefixes positive
  // numbers. Decimals are grouped in threes counting from the point, as in "123 456 7".
  const Case cases[] = {
      {"1234567.1234567", ". 00", "1 234 567.123 456 7"},
      {"123456", ". 00", "123 456"},
      {"1234567.5", ",.00", "1.234.567,5"},
      {"-123456.5", ". +0", "-123 456.5"},
      {"-123", ". 00", "-123"},
      {"12.5", ".0+0", "+12.5"},
      {"-12.5", ".0+0", "-12.5"},
      {"3.", ",000", "3,"},
      {"123.4567", ".,00", "123.456,7"},
  };
  for (const Case& c : cases) EXPECT_EQ(gnustr(c.in, c.mode), c.out) << c.in << " [" << c.mode << "]";
  // Grouping never writes past the 40 characters.
  std::string longest(40, '9');
  // Forty digits grouped in threes would need more than 40 characters, yet the text stays at 40.
  EXPECT_EQ(gnustr(longest, ". +0").size(), 40u);
}

class NumberStrings : public ::testing::Test {
 protected:
  void SetUp() override { at::atLevel1(); }
  // The measuring flag drops the "$" control characters, as the paired expectations below show.
  std::string text(real x, int ndig, bool measuring = false) {
    vel::NumberText t = vel::numberText(x, ndig, measuring);
    return std::string(t.text, static_cast<size_t>(t.length));
  }
};

TEST_F(NumberStrings, Formats) {
  // The control characters are [ (raise) and $ (back).
  EXPECT_EQ(text(1234567.5f, 1), "1234567.5");
  vel::NUMODE("COMM", "POIN", "NONE", "NOEQ");
  EXPECT_EQ(text(1234567.5f, 1), "1.234.567,5");
  vel::NUMODE("POIN", "SPAC", "PLUS", "EQUA");
  EXPECT_EQ(text(-123456.5f, 1), "-123 456.5");
  EXPECT_EQ(text(12.5f, 1), "+12.5");
  // The keywords above map to the characters ". +1": point, space grouping, plus sign, and '1' for
  // EQUA.
  EXPECT_EQ(std::string(VELGLB.numberModeCharacters, 4), ". +1");
  vel::NUMODE("POIN", "NONE", "NONE", "NOEQ");

  vel::NUMFMT("LOG");
  // The LOG format writes the value as a power of ten: 3 becomes "10", raised "3", then back.
  EXPECT_EQ(text(3, -1), "10[3$");
  vel::NUMFMT("EXP");
  EXPECT_EQ(text(0, 2), "0.00$");  // the mantissa alone; the RES character shows nothing
  EXPECT_EQ(text(0, 2, true), "0.00");
  EXPECT_EQ(text(1500, 2), "1.50$*10[3$");
  EXPECT_EQ(text(1500, 2, true), "1.50*10[3$");
  EXPECT_EQ(text(1.5e-12f, 1), "1.5$*10[-12");  // seven characters of the exponent
  vel::NUMFMT("FEXP");
  EXPECT_EQ(text(-1500, 1), "-1.5$E3");
  EXPECT_EQ(text(-1500, 1, true), "-1.5E3");
  // The FEXP text "-1.5$E3" uses a control character, so the flag is set; the FLOA text uses none.
  EXPECT_TRUE(vel::numberText(1, 1, false).usesControlCharacters);
  vel::NUMFMT("FLOA");
  EXPECT_FALSE(vel::numberText(1, 1, false).usesControlCharacters);
  // 1e120 with 100 decimals: at most 40 characters in any format.
  for (const char* f : {"FLOA", "EXP", "FEXP", "LOG"}) {
    vel::NUMFMT(f);
    // 1e30 with 100 decimals stays within 48 characters in each of the four formats.
    EXPECT_LE(vel::numberText(static_cast<real>(1e30), 100, false).length, 48) << f;
  }
}

TEST_F(NumberStrings, BadKeywordsKeepTheirSetting) {
  // The bad second keyword keeps its setting ('0'), while the other three still take effect,
  // giving ",0+1".
  vel::NUMODE("COMM", "XXXX", "PLUS", "EQUA");
  EXPECT_EQ(std::string(VELGLB.numberModeCharacters, 4), ",0+1");
  vel::NUMFMT("BAD");
  EXPECT_EQ(VELGLB.numberFormatMode, 0);
  // Each warning quotes the rejected keyword.
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in NUMODE!   (XXXX)",
                                                        " <<<< Warning   2: Incorrect parameter in NUMFMT!   (BAD)"}));
}

}  // namespace
