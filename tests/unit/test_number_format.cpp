/*
 * Checks the numfmt writers against printf, character for character. Each helper pair builds the
 * same text twice: once from snprintf (the ref functions), and once from the nf put functions,
 * which write into a caller's buffer and return a pointer just past the last character. The
 * edge-value test crosses a fixed list of doubles with decimal counts and Fw.d field shapes, then
 * spot-checks the Fortran layer's formatF and the integer writers. The random test draws a million
 * values from six families and stops after ten mismatches. The last test runs the two-decimal
 * float path, putFixed2, over hand-picked and random floats.
 */
#include "control/number_format.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "control/fortran_io.h"
#include "support.h"

namespace {

namespace nf = vel::numfmt;

// The formatter the writers used before, built on printf: the reference.
std::string refFixed(double v, int d) {
  // 512 characters hold the longest text the tests ask for: "%.*f" of DBL_MAX prints 309 integer
  // digits, and the widest request adds 30 decimals and a sign.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", d, v);
  return buf;
}

std::string refIntRight(long long v, int w) {
  // "%*lld" pads on the left to w columns but never cuts: -10000 in width 3 comes out as "-10000",
  // all six characters.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*lld", w, v);
  return buf;
}

// Right-justifies body in w columns, or fills all w with asterisks when it does not fit: "-123.45"
// (7 characters) in w = 5 gives "*****".
std::string justified(const std::string& body, int w) {
  if (static_cast<int>(body.size()) > w) return std::string(static_cast<size_t>(w), '*');
  return std::string(static_cast<size_t>(w) - body.size(), ' ') + body;
}

// Iw differs from refIntRight only on overflow: 100000 in I5 gives "*****", not the six digits.
std::string refIntField(long long v, int w) { return justified(std::to_string(v), w); }

// Fw.d from printf's digits: the sign, the digits with the point, the zero
// before the point dropped when it does not fit, asterisks when nothing does.
std::string refFixedField(double v, int w, int d) {
  if (std::isnan(v)) return justified("NaN", w);
  // Infinity is spelled out only when its whole word fits ("Infinity" needs 8 columns, "-Infinity"
  // 9). Narrower fields get "Inf" or "-Inf", which justified turns into asterisks below 3 or 4
  // columns.
  if (std::isinf(v)) return justified(v < 0 ? (w >= 9 ? "-Infinity" : "-Inf") : (w >= 8 ? "Infinity" : "Inf"), w);
  // The digits come from the magnitude and the sign comes from signbit. This way -0.0, and
  // negatives that round to zero, still get their minus: -0.001 in F8.2 gives "   -0.00".
  std::string digits = refFixed(std::fabs(v), d);
  // Fw.0 still ends in a point. printf's "%.0f" rounds the tie 2.5 to the even "2", so F5.0 gives
  // "   2.".
  if (d == 0) digits += '.';
  std::string body = std::signbit(v) ? "-" : "";
  // The leading zero goes only when the text is too wide with it: -0.25 in F4.2 is "-0.25" (5
  // columns), so it becomes "-.25". rfind with position 0 is a prefix test.
  if (digits.rfind("0.", 0) == 0 && body.size() + digits.size() > static_cast<size_t>(w)) digits.erase(0, 1);
  return justified(body + digits, w);
}

std::string fixed(double v, int d) {
  char buf[512];
  // putFixed writes no terminator, so the string's length is the returned end pointer minus the
  // start of the buffer.
  return std::string(buf, static_cast<size_t>(nf::putFixed(buf, v, d) - buf));
}

std::string fixedField(double v, int w, int d) {
  // Filling with '?' makes any column putFixedField leaves unwritten show up in the comparison,
  // since the reference never contains '?'.
  std::string s(static_cast<size_t>(w), '?');
  nf::putFixedField(s.data(), v, w, d);
  return s;
}

std::string intRight(long long v, int w) {
  char buf[64];
  return std::string(buf, static_cast<size_t>(nf::putIntRight(buf, v, w) - buf));
}

std::string intField(long long v, int w) {
  std::string s(static_cast<size_t>(w), '?');
  nf::putIntField(s.data(), v, w);
  return s;
}

}  // namespace

TEST(NumberFormat, EdgeValuesAsPrintfAndTheFortranFieldsWriteThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // These values are exact and inexact ties (1.005 and 2.675 have no exact binary form), carries
  // such as 9.995, the int and integer-precision boundaries, huge values, subnormals, values
  // widened from float, NaN and both infinities.
  const double values[] = {
      0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.125, 1.005, 2.675, 0.045, 9.995, 99.995, 999.9995,
      0.00000005, 0.00000015, 0.99999995, 9.99999995, 0.0000000499999, 1e-7, 3e-8, 123.456, -123.456,
      2147483647.0, -2147483648.0, 2147483647.5, 1e9, -1e9, 999999999.995, 4503599627370495.5, 4503599627370496.0,
      9007199254740993.0, 1e15 + 0.5, 1e17, 1e18, 1.8446744073709552e19, 1e19, 1e22, 1e23, 1e300, -1e300, DBL_MAX,
      -DBL_MAX, DBL_MIN, 5e-324, -5e-324, 1e-310, static_cast<double>(0.1f), static_cast<double>(2969.0f / 3.0f),
      static_cast<double>(FLT_MAX), 1.0 / 3.0, 2.0 / 3.0, 0.05, 0.15, 0.25, 0.35, 1e-5, nan, -nan, inf, -inf};
  const int decimals[] = {0, 1, 2, 3, 4, 6, 7, 10, 17, 20, 30};
  // Pairs of {w, d}. Narrow shapes such as {3, 2}, {1, 0} and {4, 1} reach the dropped-zero and
  // asterisk branches of refFixedField.
  const int widths[][2] = {{10, 7}, {10, 1}, {8, 2}, {12, 2}, {12, 3}, {10, 6}, {4, 1}, {5, 0}, {3, 2}, {1, 0},
                           {20, 10}, {40, 17}, {60, 30}};
  for (double v : values) {
    for (int d : decimals) EXPECT_EQ(fixed(v, d), refFixed(v, d)) << v << " with " << d << " decimals";
    for (const auto& f : widths)
      EXPECT_EQ(fixedField(v, f[0], f[1]), refFixedField(v, f[0], f[1])) << v << " in F" << f[0] << "." << f[1];
  }
  // The Fortran layer writes its F fields with it.
  EXPECT_EQ(vel::fio::formatF(0.5, 10, 7), " 0.5000000");
  EXPECT_EQ(vel::fio::formatF(-0.5, 10, 7), "-0.5000000");
  // The leading zero is dropped because "-0.25" needs five columns.
  EXPECT_EQ(vel::fio::formatF(-0.25, 4, 2), "-.25");
  // 123.5 with one decimal needs five columns, so the four-column field is all asterisks.
  EXPECT_EQ(vel::fio::formatF(123.5, 4, 1), "****");
  EXPECT_EQ(vel::fio::formatF(2.5, 5, 0), "   2.");

  const long long ints[] = {0, 1, -1, 9, 10, -9, -10, 99999, 100000, -9999, -10000, 2147483647LL, -2147483648LL,
                            std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
  for (long long v : ints) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", v);
    // putInt writes the value with no padding; its end pointer gives the length, checked against
    // std::to_string.
    EXPECT_EQ(std::string(buf, static_cast<size_t>(nf::putInt(buf + 0, v) - buf)), std::to_string(v));
    // Width 1 makes every value of two or more characters overflow, so the asterisk path of
    // intField and the uncut path of intRight are both reached.
    for (int w : {1, 3, 5, 8, 12, 25}) {
      EXPECT_EQ(intRight(v, w), refIntRight(v, w)) << v << " in " << w;
      EXPECT_EQ(intField(v, w), refIntField(v, w)) << v << " in I" << w;
    }
  }
}

TEST(NumberFormat, AMillionRandomValuesAsPrintfWritesThem) {
  // A fixed seed makes any mismatch reproducible from its printed value.
  std::mt19937_64 rng(20240613);
  std::uniform_real_distribution<double> page(-5000, 5000), unit(0, 1);
  int mismatches = 0;
  // Stopping after ten mismatches keeps a broken writer from flooding the output with a million
  // failures.
  for (int i = 0; i < 1000000 && mismatches < 10; ++i) {
    double v;
    switch (i % 6) {
      case 0: v = page(rng); break;
      case 1: v = static_cast<double>(static_cast<float>(page(rng) * 4)); break;  // device coordinates, float build
      case 2: v = unit(rng); break;                                         // metafile fractions
      case 3: {  // exact binary fractions: ties of every decimal count
        // An integer in about ±1e7 divided by 2^k, with k from 0 to 11, is an exact binary
        // fraction. 3/8 = 0.375, for instance, is an exact tie at two decimals.
        v = static_cast<double>(static_cast<long long>(rng() % 20000000) - 10000000) / static_cast<double>(1 << (rng() % 12));
        break;
      }
      case 4: {  // any bit pattern that is a finite number
        const uint64_t bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        // Random bits can encode an infinity or a NaN. Those are replaced by 0, so this family
        // stays finite.
        if (!std::isfinite(v)) v = 0;
        break;
      }
      // ldexp scales a value in [0, 1) by 2^e, with e from -20 to 59, spreading magnitudes over
      // many digit counts.
      default: v = std::ldexp(unit(rng), static_cast<int>(rng() % 80) - 20); break;
    }
    const int d = static_cast<int>(rng() % 8);
    if (std::fabs(v) < 1e30 && fixed(v, d) != refFixed(v, d)) {
      ADD_FAILURE() << v << " with " << d << " decimals: " << fixed(v, d) << " instead of " << refFixed(v, d);
      ++mismatches;
    }
    static const int kFields[][2] = {{10, 7}, {8, 2}, {12, 2}, {12, 3}};
    // Shapes cycle with i % 4 while families cycle with i % 6. Every family therefore meets every
    // shape within each run of 12.
    const auto& f = kFields[i % 4];
    if (fixedField(v, f[0], f[1]) != refFixedField(v, f[0], f[1])) {
      ADD_FAILURE() << v << " in F" << f[0] << "." << f[1] << ": " << fixedField(v, f[0], f[1]);
      ++mismatches;
    }
    // Shifting by 0 to 63 bits spreads the magnitudes from many digits down to zero. Each value
    // then gets a random sign.
    const long long n = static_cast<long long>(rng() >> (rng() % 64)) * ((rng() & 1) ? 1 : -1);
    // Width 5 is narrower than most of these values, so both padding and overflow are exercised.
    if (intRight(n, 5) != refIntRight(n, 5)) {
      ADD_FAILURE() << n;
      ++mismatches;
    }
  }
}

TEST(NumberFormat, SinglePrecisionCoordinatesWithTwoDecimals) {
  // The short road of the vector writers' coordinates must give printf's
  // characters for every float: ties to the even neighbour (k / 8), the
  // sign of a negative zero and of what rounds to zero, the step from four
  // to five digits before the point, and the values beyond it.
  std::vector<float> values = {0.0f, -0.0f, 0.005f, -0.005f, 0.125f, 0.375f, 0.625f, -0.875f, 1.005f, 2.675f,
                               0.004f, -0.004f, 9.995f, 99.995f, 999.995f, 9999.99f, 9999.995f, 9999.996f, 10000.0f,
                               -9999.996f, 42949672.0f, 42949673.0f, 1e9f, -1e9f, 3e9f, FLT_MAX, -FLT_MAX, FLT_MIN,
                               1e-45f, -1e-45f, std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  std::mt19937 rng(4711);
  std::uniform_real_distribution<float> page(-100, 900), wide(-2e5f, 2e5f);
  for (int i = 0; i < 300000; ++i) {
    values.push_back(page(rng));
    values.push_back(wide(rng));
    // Multiples of 0.125 whose third decimal is 5 are exact ties at two decimals: 0.125 must give
    // "0.12" and 0.375 "0.38".
    values.push_back(static_cast<float>(static_cast<int>(rng() % 2000000) - 1000000) / 8.0f);  // exact ties
    // Raw bit patterns reach NaNs, infinities and subnormal floats as well as ordinary values.
    uint32_t bits = static_cast<uint32_t>(rng());
    float any;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
  }
  for (float v : values) {
    char got[nf::kFixedChars + 8];
    const std::string written(got, static_cast<size_t>(nf::putFixed2(got, v) - got));
    // Widening a float to double is exact, so printf's text for the double is the expected text
    // for the float. ASSERT stops at the first of the roughly 1.2 million mismatches.
    ASSERT_EQ(written, refFixed(static_cast<double>(v), 2)) << v;
  }
}
