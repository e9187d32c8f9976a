#include "control/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

namespace {

// The shell sort with halving gaps and the exchange of equal values, step by
// step: the reference the sorts must agree with.
void referenceShellSort(real* x, real* y, int n, bool ascending) {
  for (int gap = n / 2; gap > 0; gap /= 2)
    for (int i = gap; i < n; ++i)
      for (int j = i; j - gap >= 0; j -= gap) {
        if (!(ascending ? x[j] <= x[j - gap] : x[j] >= x[j - gap])) break;
        std::swap(x[j], x[j - gap]);
        if (y) std::swap(y[j], y[j - gap]);
      }
}

bool sameBits(const std::vector<real>& a, const std::vector<real>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(real)) == 0);
}

}  // namespace

TEST(Utilities, SortsGiveTheResultOfTheShellSortsExchanges) {
  std::mt19937 rng(7);
  const real nan = std::numeric_limits<real>::quiet_NaN();
  for (int round = 0; round < 400; ++round) {
    const int n = static_cast<int>(rng() % 300);
    const int distinct = 1 + static_cast<int>(rng() % 6);  // few values: many ties
    std::vector<real> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const unsigned r = rng() % 40;
      x[i] = r == 0 ? nan : (r == 1 ? real(-0.0) : static_cast<real>(static_cast<int>(rng() % distinct)));
      y[i] = static_cast<real>(i);
    }
    const bool ascending = round % 2 == 0;
    std::vector<real> rx = x, ry = y;
    referenceShellSort(rx.data(), ry.data(), n, ascending);
    std::vector<real> sx = x, sy = y;
    vel::SORTR2(sx.data(), sy.data(), n, ascending ? "A" : "D");
    ASSERT_TRUE(sameBits(sx, rx) && sameBits(sy, ry)) << "round " << round;
    // SORTR1 leaves the same values in the same places (a zero's sign aside).
    std::vector<real> s1 = x;
    vel::SORTR1(s1.data(), n, ascending ? "A" : "D");
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(s1[i] == rx[i] || (std::isnan(s1[i]) && std::isnan(rx[i]))) << "round " << round << " at " << i;
  }
}

TEST(Utilities, ManyEqualValuesSortWithoutQuadraticWork) {
  // 200,000 equal values took minutes with exchanges along every chain.
  constexpr int n = 200000;
  std::vector<real> x(n, real(0.5)), y(n);
  for (int i = 0; i < n; ++i) y[i] = static_cast<real>(i);
  vel::SORTR1(x.data(), n, "A");
  EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](real v) { return v == real(0.5); }));
  vel::SORTR2(x.data(), y.data(), n, "D");
  std::vector<real> sorted = y;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[i], static_cast<real>(i));
  // The order of the companions is the exchange rule's, here on a size the
  // reference can still afford.
  std::vector<real> a(3001, real(1)), b(3001), ra, rb;
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<real>(i);
  ra = a;
  rb = b;
  referenceShellSort(ra.data(), rb.data(), 3001, true);
  vel::SORTR2(a.data(), b.data(), 3001, "A");
  EXPECT_TRUE(sameBits(b, rb));
}

TEST(Utilities, BitPositionsAnywhereInTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int nbits, sourcePos, targetPos, keep;
    uint32_t expected;    // BITSI4 of 0xF0F0F0F0 into 0x12345678
    uint16_t expected16;  // BITSI2 of 0xF0F0 into 0x1234
  };
  // A field that lies outside the word copies nothing; keep leaves the rest.
  const Case cases[] = {
      {4, kMax, 0, 0, 0u, 0u},
      {4, kMin, 0, 0, 0u, 0u},
      {4, 0, kMax, 0, 0u, 0u},
      {4, 0, kMin, 0, 0u, 0u},
      {4, kMax, kMin, 1, 0x12345678u, 0x1234u},
      {4, kMin, kMax, 1, 0x12345678u, 0x1234u},
      {4, 0, kMin + 1, 1, 0x12345678u, 0x1234u},
      {31, kMin, kMin, 0, 0u, 0xF0F0u},  // a whole 16-bit word is copied as it stands
      {-5, kMax, kMax, 0, 0u, 0u},
  };
  for (const Case& c : cases) {
    int32_t t = 0x12345678;
    vel::BITSI4(c.nbits, static_cast<int32_t>(0xF0F0F0F0u), c.sourcePos, t, c.targetPos, c.keep);
    EXPECT_EQ(static_cast<uint32_t>(t), c.expected) << c.nbits << " " << c.sourcePos << " " << c.targetPos;
    int16_t h = 0x1234;
    vel::BITSI2(c.nbits, static_cast<int16_t>(0xF0F0), c.sourcePos, h, c.targetPos, c.keep);
    EXPECT_EQ(static_cast<uint16_t>(h), c.expected16) << c.nbits << " " << c.sourcePos << " " << c.targetPos;
  }
}
