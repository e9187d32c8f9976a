#include "control/utilities.h"

#include <string>

#include "control/velglb.h"
#include "support.h"

using vel::real;

TEST(Utilities, Strings) {
  EXPECT_EQ(vel::TRMLEN("ABC  "), real(3.5));
  EXPECT_EQ(vel::TRMLEN("     "), real(0.5));
  EXPECT_EQ(vel::TRMLEN(""), real(0.5));

  std::string s = "aBz9\xe4";
  vel::UPSTR(vel::FBuf(s.data(), 5));
  EXPECT_EQ(s, "ABZ9\xe4");

  std::string t = "  1 2 ";
  int m = -1;
  vel::DSBLNK(vel::FBuf(t.data(), 6), 6, m);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(t, "121 2 ");
}

TEST(Utilities, SortWithCompanion) {
  real x[] = {2, 1, 1};
  real y[] = {10, 20, 30};
  vel::SORTR2(x, y, 3, "A");
  EXPECT_EQ(std::vector<real>(x, x + 3), (std::vector<real>{1, 1, 2}));
  EXPECT_EQ(std::vector<real>(y, y + 3), (std::vector<real>{30, 20, 10}));

  real d[] = {3, 9, 1, 7, 5, 2};
  vel::SORTR1(d, 6, "descending");
  EXPECT_EQ(std::vector<real>(d, d + 6), (std::vector<real>{9, 7, 5, 3, 2, 1}));
  EXPECT_TRUE(vt::out().empty());
}

TEST(Utilities, SortWithABadOptionWarnsAndLeavesTheArray) {
  vel::VELGLB.warningUnit = 0;  // the sort sets it back to 6 before VELINI
  real x[] = {2, 1};
  vel::SORTR1(x, 2, "X");
  EXPECT_EQ(x[0], 2);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in SORTR1!   (X)"});
  vel::SORTR1(x, 0, "A");
  vel::SORTR1(x, 1, "A");
  EXPECT_EQ(x[0], 2);
}

TEST(Utilities, Bits) {
  int32_t t = 0;
  vel::BITSI4(4, static_cast<int32_t>(0xF0000000u), 0, t, 4, 0);
  EXPECT_EQ(static_cast<uint32_t>(t), 0x0F000000u);
  t = 0x12345678;
  vel::BITSI4(8, 0x000000AB, 24, t, 0, 1);
  EXPECT_EQ(static_cast<uint32_t>(t), 0xAB345678u);
  vel::BITSI4(32, 7, 0, t, 0, 0);
  EXPECT_EQ(t, 7);
  int16_t h = 0;
  vel::BITSI2(4, static_cast<int16_t>(0xF000), 0, h, 12, 0);
  EXPECT_EQ(h, 0x000F);
  // Fields reaching past the word give defined results.
  vel::BITSI4(40, 5, -3, t, 90, 1);  // more than the word: the whole word is copied
  EXPECT_EQ(t, 5);
  h = 0x7FFF;
  vel::BITSI2(12, 1, 10, h, 10, 1);  // positions 10..21: only 10..15 lie in the word
  EXPECT_EQ(h, 0x7FC1);
  t = 0x7FFFFFFF;
  vel::BITSI4(8, 0x0F, 28, t, 28, 0);  // positions 28..35, cut at the word's end; keep 0 clears the rest
  EXPECT_EQ(t, 0x0F);

  int16_t low = 0, high = 0;
  vel::GBYT01(static_cast<int16_t>(0x80FF), low, high);
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, -128);

  int16_t a2[] = {0x0102};
  vel::SWAPI2(a2, 1);
  EXPECT_EQ(a2[0], 0x0201);
  int32_t a4[] = {0x01020304};
  vel::SWAPI4(a4, 1);
  EXPECT_EQ(a4[0], 0x04030201);
}
