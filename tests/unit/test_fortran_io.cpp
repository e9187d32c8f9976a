#include "control/fortran_io.h"

#include <cmath>

#include "support.h"

using vel::fio::formatE;
using vel::fio::formatF;
using vel::fio::formatI;

TEST(FortranFormat, IntegerFields) {
  struct Case { long long v; int w; const char* expect; };
  const Case cases[] = {
      {0, 4, "   0"}, {3, 4, "   3"}, {-12, 4, " -12"}, {1234, 4, "1234"}, {12345, 4, "****"}, {-1000, 4, "****"},
      {1234, 10, "      1234"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatI(c.v, c.w), c.expect) << c.v;
}

TEST(FortranFormat, FixedFields) {
  struct Case { double v; int w, d; const char* expect; };
  const Case cases[] = {
      {9.0, 10, 7, " 9.0000000"},   {0.0, 10, 7, " 0.0000000"},  {1.0, 10, 7, " 1.0000000"},
      {99.0, 10, 7, "99.0000000"},  {0.5, 10, 7, " 0.5000000"},  {0.5, 8, 7, ".5000000"},
      {29.69, 10, 1, "      29.7"}, {20.99, 10, 1, "      21.0"}, {9.0, 4, 1, " 9.0"},
      {-0.25, 6, 2, " -0.25"},      {123.0, 5, 2, "*****"},       {1.000476, 10, 6, "  1.000476"},
      {2.675, 6, 2, "  2.67"},  // the binary value lies below the half
      {0.1, 10, 6, "  0.100000"},   {3.0, 4, 0, "  3."},       {0.25, 4, 1, " 0.2"}, {2.5, 3, 0, " 2."}, {-0.4, 4, 0, " -0."},
  };
  for (const auto& c : cases) EXPECT_EQ(formatF(c.v, c.w, c.d), c.expect) << c.v;
}

TEST(FortranFormat, ExponentFields) {
  EXPECT_EQ(formatE(1234.6, 12, 4), "  0.1235E+04");
  EXPECT_EQ(formatE(1234.5, 12, 4), "  0.1234E+04");  // an exact half goes to even, as gfortran does
  EXPECT_EQ(formatE(-0.001, 12, 4), " -0.1000E-02");
  EXPECT_EQ(formatE(0.0, 12, 4), "  0.0000E+00");
  EXPECT_EQ(formatE(1e100, 12, 4), "  0.1000+101");
}

TEST(FortranFormat, ReadFieldsWithAndWithoutExponent) {
  // An F10.1 field, and the exponent forms of ES10.3 a reader of it takes;
  // past the range of a double the field is still read as digits and a
  // power of ten.
  struct Case { const char* field; bool finite; double value, digits; int exponent; bool scientific; };
  const Case cases[] = {
      {"      29.7", true, 29.7, 297, -1, false},      {"       297", true, 29.7, 297, -1, false},
      {" 2.969E-02", true, 0.02969, 2969, -5, true},   {" 1.000E+08", true, 1e8, 1000, 5, true},
      {" 2.969+311", false, 0, 2969, 308, true},      {"      -0.0", true, -0.0, -0.0, 0, false},
  };
  for (const Case& c : cases) {
    vel::fio::DecimalField f;
    ASSERT_TRUE(vel::fio::readDecimal(c.field, 1, f)) << c.field;
    EXPECT_EQ(f.digits, c.digits) << c.field;
    EXPECT_EQ(f.exponent, c.exponent) << c.field;
    EXPECT_EQ(f.scientific, c.scientific) << c.field;
    double v = 12345;
    EXPECT_EQ(vel::fio::readF(c.field, 1, v), c.finite) << c.field;
    if (c.finite) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.field;
      EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.field;
    }
  }
  vel::fio::DecimalField f;
  for (const char* bad : {"   2.9E", "      ****", "  Infinity", " 2.969E+0x"})
    EXPECT_FALSE(vel::fio::readDecimal(bad, 1, f)) << bad;
}

TEST(FortranFormat, RecordsPositionAndOverwrite) {
  // T moves back and the next item overwrites, as in the usage log.
  vel::fio::Rec r;
  r.A("a-rather-long-user").T(14).A("DATE").X(2).A("T");
  EXPECT_EQ(r.str(), "a-rather-longDATE  T");
  vel::fio::Rec s;
  s.A("x").T(5).A("y");
  EXPECT_EQ(s.str(), "x   y");
}
