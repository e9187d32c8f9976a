// TRIANG: the triangles are checked with exact integer arithmetic, made
// independently of the library's own predicates: every coordinate (a float
// or double, so a dyadic rational) is scaled to an integer, and orientations,
// in-circle determinants and areas are computed on big integers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "contour/delaunay.h"
#include "contour/predicates.h"
#include "support.h"

using vel::real;

namespace {

// A signed integer of any size: magnitude in 32-bit limbs, least first.
class Big {
 public:
  Big() = default;
  static Big fromShifted(uint64_t mantissa, int shift, bool negative) {
    Big r;
    std::vector<uint32_t> m;
    for (int i = 0; i < shift / 32; ++i) m.push_back(0);
    const int bits = shift % 32;
    unsigned __int128 v = static_cast<unsigned __int128>(mantissa) << bits;
    while (v != 0) {
      m.push_back(static_cast<uint32_t>(v));
      v >>= 32;
    }
    r.mag_ = std::move(m);
    r.trim();
    r.neg_ = negative && !r.mag_.empty();
    return r;
  }
  int sign() const { return mag_.empty() ? 0 : neg_ ? -1 : 1; }
  Big operator-() const {
    Big r = *this;
    r.neg_ = !r.neg_ && !r.mag_.empty();
    return r;
  }
  friend Big operator+(const Big& a, const Big& b) {
    if (a.neg_ == b.neg_) return make(add(a.mag_, b.mag_), a.neg_);
    const int c = compare(a.mag_, b.mag_);
    if (c == 0) return Big();
    return c > 0 ? make(sub(a.mag_, b.mag_), a.neg_) : make(sub(b.mag_, a.mag_), b.neg_);
  }
  friend Big operator-(const Big& a, const Big& b) { return a + (-b); }
  friend Big operator*(const Big& a, const Big& b) {
    if (a.mag_.empty() || b.mag_.empty()) return Big();
    std::vector<uint32_t> r(a.mag_.size() + b.mag_.size(), 0);
    for (size_t i = 0; i < a.mag_.size(); ++i) {
      uint64_t carry = 0;
      for (size_t j = 0; j < b.mag_.size(); ++j) {
        const uint64_t t = static_cast<uint64_t>(a.mag_[i]) * b.mag_[j] + r[i + j] + carry;
        r[i + j] = static_cast<uint32_t>(t);
        carry = t >> 32;
      }
      r[i + b.mag_.size()] = static_cast<uint32_t>(carry);
    }
    return make(std::move(r), a.neg_ != b.neg_);
  }
  friend bool operator==(const Big& a, const Big& b) { return a.neg_ == b.neg_ && a.mag_ == b.mag_; }

 private:
  static Big make(std::vector<uint32_t> m, bool negative) {
    Big r;
    r.mag_ = std::move(m);
    r.trim();
    r.neg_ = negative && !r.mag_.empty();
    return r;
  }
  void trim() {
    while (!mag_.empty() && mag_.back() == 0) mag_.pop_back();
  }
  static int compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
      if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
  }
  static std::vector<uint32_t> add(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<uint32_t> r(std::max(a.size(), b.size()) + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i + 1 < r.size(); ++i) {
      const uint64_t t = (i < a.size() ? a[i] : 0ULL) + (i < b.size() ? b[i] : 0ULL) + carry;
      r[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    r.back() = static_cast<uint32_t>(carry);
    return r;
  }
  // |a| - |b| for |a| >= |b|.
  static std::vector<uint32_t> sub(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<uint32_t> r(a.size(), 0);
    int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      int64_t t = static_cast<int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
      borrow = t < 0;
      if (t < 0) t += int64_t{1} << 32;
      r[i] = static_cast<uint32_t>(t);
    }
    return r;
  }

  std::vector<uint32_t> mag_;
  bool neg_ = false;
};

// The points of one test, as exact integers at a common power of two.
class ExactPoints {
 public:
  template <class T>
  ExactPoints(const std::vector<T>& x, const std::vector<T>& y) {
    const int n = static_cast<int>(x.size());
    int low = std::numeric_limits<int>::max();
    for (int k = 0; k < n; ++k)
      for (double v : {static_cast<double>(x[k]), static_cast<double>(y[k])})
        if (std::isfinite(v) && v != 0) low = std::min(low, lowestBit(v));
    for (int k = 0; k < n; ++k) {
      px_.push_back(toBig(x[k], low));
      py_.push_back(toBig(y[k], low));
    }
  }
  // Twice the signed area of (a, b, c), 0-based point numbers.
  Big orient(int a, int b, int c) const {
    return (px_[a] - px_[c]) * (py_[b] - py_[c]) - (py_[a] - py_[c]) * (px_[b] - px_[c]);
  }
  // Positive when d lies strictly inside the circle through a, b, c (counter-clockwise).
  int incircle(int a, int b, int c, int d) const {
    const Big adx = px_[a] - px_[d], ady = py_[a] - py_[d];
    const Big bdx = px_[b] - px_[d], bdy = py_[b] - py_[d];
    const Big cdx = px_[c] - px_[d], cdy = py_[c] - py_[d];
    const Big det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) +
                    (bdx * bdx + bdy * bdy) * (cdx * ady - adx * cdy) +
                    (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    return det.sign();
  }

 private:
  // |v| = m * 2^exponent with m odd.
  static uint64_t oddMantissa(double v, int& exponent) {
    int e;
    const double f = std::frexp(v, &e);  // v = f * 2^e, 0.5 <= |f| < 1
    auto m = static_cast<uint64_t>(std::fabs(std::ldexp(f, 53)));
    exponent = e - 53;
    while ((m & 1) == 0) {
      m >>= 1;
      ++exponent;
    }
    return m;
  }
  static int lowestBit(double v) {
    int exponent;
    oddMantissa(v, exponent);
    return exponent;
  }
  static Big toBig(double v, int low) {
    if (!std::isfinite(v) || v == 0) return Big();
    int exponent;
    const uint64_t m = oddMantissa(v, exponent);
    return Big::fromShifted(m, exponent - low, v < 0);
  }

  std::vector<Big> px_, py_;
};

struct Result {
  std::vector<int> i1, i2, i3;
  int ntri = -1;
  std::vector<real> x, y;  // with the enclosing triangle
};

Result triangulate(std::vector<real> x, std::vector<real> y, int nmax = -1) {
  const int n = static_cast<int>(x.size());
  x.resize(x.size() + 3, real(-7));
  y.resize(y.size() + 3, real(-7));
  if (nmax < 0) nmax = 2 * n + 1;
  Result r;
  r.i1.assign(std::max(nmax, 1), -9);
  r.i2.assign(std::max(nmax, 1), -9);
  r.i3.assign(std::max(nmax, 1), -9);
  vel::TRIANG(x.data(), y.data(), n, r.i1.data(), r.i2.data(), r.i3.data(), nmax, r.ntri);
  r.i1.resize(std::max(r.ntri, 0));
  r.i2.resize(std::max(r.ntri, 0));
  r.i3.resize(std::max(r.ntri, 0));
  r.x = std::move(x);
  r.y = std::move(y);
  return r;
}

// The points that must be used: finite, and the lowest-numbered of equal ones.
std::vector<int> expectedVertices(const std::vector<real>& x, const std::vector<real>& y) {
  std::map<std::pair<real, real>, int> first;
  for (int k = 0; k < static_cast<int>(x.size()); ++k)
    if (std::isfinite(x[k]) && std::isfinite(y[k])) first.emplace(std::make_pair(x[k] + real(0), y[k] + real(0)), k);
  std::vector<int> v;
  for (const auto& [p, k] : first) v.push_back(k);
  std::sort(v.begin(), v.end());
  return v;
}

// Number of the given points on the boundary of their convex hull, and twice
// the hull's area (monotone chains that keep collinear boundary points).
std::pair<int, Big> hull(const ExactPoints& e, const std::vector<real>& x, const std::vector<real>& y,
                         std::vector<int> pts) {
  std::sort(pts.begin(), pts.end(), [&](int a, int b) { return x[a] != x[b] ? x[a] < x[b] : y[a] < y[b]; });
  std::vector<int> h;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t base = h.size();
    for (int p : pts) {
      while (h.size() >= base + 2 && e.orient(h[h.size() - 2], h.back(), p).sign() < 0) h.pop_back();
      h.push_back(p);
    }
    h.pop_back();  // the last point starts the other chain
    std::reverse(pts.begin(), pts.end());
  }
  Big area;
  for (size_t k = 1; k + 1 < h.size(); ++k) area = area + e.orient(h[0], h[k], h[k + 1]);
  return {static_cast<int>(h.size()), area};
}

// Checks that the result is the Delaunay triangulation of the points: every
// triangle counter-clockwise and listed once, starting at its lowest number,
// sorted; every edge shared by at most two triangles, in opposite
// directions; the triangles filling the convex hull (equal area, 2n - h - 2
// of them, all points used); every inner edge locally Delaunay, which for a
// triangulation means that no point lies strictly inside any circumcircle.
// `used`: the points (0-based) that must be used, if not all distinct
// finite ones.
void expectDelaunay(const std::vector<real>& x, const std::vector<real>& y, const Result& r,
                    std::vector<int> used = {}) {
  const int n = static_cast<int>(x.size());
  const ExactPoints e(x, y);
  if (used.empty()) used = expectedVertices(x, y);
  ASSERT_GT(r.ntri, 0);
  std::vector<char> seen(n, 0);
  std::map<std::pair<int, int>, int> edges;  // directed edge -> third vertex
  Big area;
  for (int k = 0; k < r.ntri; ++k) {
    const int a = r.i1[k], b = r.i2[k], c = r.i3[k];
    ASSERT_TRUE(a >= 1 && a <= n && b >= 1 && b <= n && c >= 1 && c <= n) << k;
    ASSERT_TRUE(a < b && a < c) << "triangle " << k << " does not start at its lowest number";
    if (k > 0) {
      ASSERT_TRUE(std::tie(r.i1[k - 1], r.i2[k - 1], r.i3[k - 1]) < std::tie(a, b, c)) << k;
    }
    const Big twice = e.orient(a - 1, b - 1, c - 1);
    ASSERT_EQ(twice.sign(), 1) << "triangle " << k << " (" << a << ", " << b << ", " << c << ") is not counter-clockwise";
    area = area + twice;
    for (auto [u, v, w] : {std::tuple{a, b, c}, std::tuple{b, c, a}, std::tuple{c, a, b}}) {
      ASSERT_TRUE(edges.emplace(std::make_pair(u, v), w).second) << "edge " << u << "-" << v << " twice";
      seen[u - 1] = 1;
    }
  }
  std::vector<int> usedNow;
  for (int k = 0; k < n; ++k)
    if (seen[k]) usedNow.push_back(k);
  EXPECT_EQ(usedNow, used);

  const auto [h, hullArea] = hull(e, x, y, used);
  EXPECT_EQ(r.ntri, 2 * static_cast<int>(used.size()) - h - 2);
  EXPECT_TRUE(area == hullArea) << "the triangles do not cover the convex hull";
  int boundary = 0;
  for (const auto& [uv, w] : edges) {
    const auto other = edges.find({uv.second, uv.first});
    if (other == edges.end()) {
      ++boundary;
      continue;
    }
    ASSERT_LE(e.incircle(uv.first - 1, uv.second - 1, w - 1, other->second - 1), 0)
        << "edge " << uv.first << "-" << uv.second << " is not locally Delaunay";
  }
  EXPECT_EQ(boundary, h);
}

// A small deterministic generator.
struct Random {
  uint64_t state = 0x2545F4914F6CDD1DULL;
  double next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

std::vector<std::string> noLines;

}  // namespace

TEST(Triangulation, UnitSquare) {
  const Result r = triangulate({0, 1, 1, 0}, {0, 0, 1, 1});
  ASSERT_EQ(r.ntri, 2);
  expectDelaunay({0, 1, 1, 0}, {0, 0, 1, 1}, r);
  // The enclosing triangle of the points, d three times the larger side.
  const real expected[3][2] = {{-2.098f, -1}, {3.098f, -1}, {0.5f, 3.5f}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(r.x[4 + k], expected[k][0], 1e-6) << k;
    EXPECT_NEAR(r.y[4 + k], expected[k][1], 1e-6) << k;
  }
  EXPECT_EQ(vt::takeLines(), noLines);
}

TEST(Triangulation, TooFewPointsAndBadArguments) {
  const std::string collinear = " <<<< Warning 101: Cannot calculate circle - points are collinear in TRIANG!";
  struct Case {
    std::vector<real> x, y;
    int nmax;  // -1: 2N + 1
    std::vector<std::string> lines;
  };
  const real nan = std::numeric_limits<real>::quiet_NaN();
  const Case cases[] = {
      {{0.5f}, {0.5f}, -1, {collinear}},
      {{2, 2, 2}, {3, 3, 3}, -1, {collinear}},                          // all coincide
      {{nan, 1, nan}, {0, nan, 0}, -1, {collinear}},                   // no finite point
      {{0, 1}, {0, 1}, -1, {}},                                        // two points: no triangle, silently
      {{0, 1, 2}, {0, 1, 2}, -1, {}},                                  // collinear
      {{0, 0.25f, 0.5f, 0.75f, 1}, {1, 0.75f, 0.5f, 0.25f, 0}, -1, {}},  // five on a line
      {{0, 1, 1, 0}, {0, 0, 1, 1}, 8, {" <<<< Warning   2: Incorrect parameter in TRIANG!"}},
  };
  for (const Case& c : cases) {
    const Result r = triangulate(c.x, c.y, c.nmax);
    EXPECT_EQ(r.ntri, 0) << c.x.size();
    EXPECT_EQ(vt::takeLines(), c.lines) << c.x.size();
    if (c.nmax >= 0) {
      // Nothing written: neither triangles nor the enclosing triangle.
      const int n = static_cast<int>(c.x.size());
      for (int k = n; k < n + 3; ++k) EXPECT_EQ(r.x[k], real(-7));
    }
  }
  // NMAX = 2N leaves the triangle arrays as they were.
  std::vector<real> x = {0, 1, 1, 0, -7, -7, -7}, y = {0, 0, 1, 1, -7, -7, -7};
  std::vector<int> i1(9, -9), i2(9, -9), i3(9, -9);
  int ntri = 5;
  vel::TRIANG(x.data(), y.data(), 4, i1.data(), i2.data(), i3.data(), 8, ntri);
  EXPECT_EQ(ntri, 0);
  EXPECT_EQ(i1, std::vector<int>(9, -9));
  EXPECT_EQ(i2, std::vector<int>(9, -9));
  EXPECT_EQ(i3, std::vector<int>(9, -9));
  vt::takeLines();
  for (int n : {0, -3}) {
    vel::TRIANG(x.data(), y.data(), n, i1.data(), i2.data(), i3.data(), 9, ntri);
    EXPECT_EQ(ntri, 0);
  }
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in TRIANG!   (   0)",
                                                       " <<<< Warning   2: Incorrect parameter in TRIANG!   (  -3)"}));
}

TEST(Triangulation, DuplicatesAndNonFinitePointsAreInNoTriangle) {
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  // Point 5 repeats point 2 and point 6 point 1: the lower number is kept.
  // Points 3, 4, 7 and 8 lie within 1e-35 of (0, 0) (8 is -0 where 4 is +0):
  // point 3 stays. 9 and 10 are not finite.
  const std::vector<real> x = {0, 1, real(1e-36), 0, 1, 0, real(1e-36), real(-0.0), nan, 2, 1};
  const std::vector<real> y = {1, 0, 0, real(1e-36), 0, 1, 0, 0, 5, inf, 1};
  const Result r = triangulate(x, y);
  ASSERT_EQ(r.ntri, 2);
  expectDelaunay(x, y, r, {0, 1, 2, 10});
  // The enclosing triangle is made from the finite points.
  EXPECT_NEAR(r.x[11], 0.5 - 0.866 * 3, 1e-6);
  EXPECT_NEAR(r.y[13], 0.5 + 3, 1e-6);
  EXPECT_EQ(vt::takeLines(), noLines);
}

TEST(Triangulation, GridOfSquaresFillsItsArea) {
  std::vector<real> x, y;
  for (int j = 0; j <= 40; ++j)
    for (int i = 0; i <= 40; ++i) {
      x.push_back(real(-2) + real(4) * static_cast<real>(i) / 40);
      y.push_back(real(-2) + real(4) * static_cast<real>(j) / 40);
    }
  const Result r = triangulate(x, y);
  EXPECT_EQ(r.ntri, 3200);
  double area = 0;
  for (int k = 0; k < r.ntri; ++k) {
    const double ax = x[r.i1[k] - 1], ay = y[r.i1[k] - 1], bx = x[r.i2[k] - 1], by = y[r.i2[k] - 1],
                 cx = x[r.i3[k] - 1], cy = y[r.i3[k] - 1];
    area += 0.5 * ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
  }
  EXPECT_NEAR(area, 16, 1e-4);
  expectDelaunay(x, y, r);
}

// Point sets that trouble inexact arithmetic, each checked exactly.
TEST(Triangulation, DelaunayOfHardPointSets) {
  struct Set {
    const char* name;
    std::vector<real> x, y;
  };
  std::vector<Set> sets;
  Random rnd;
  {
    Set s{"10^4 uniform points", {}, {}};
    for (int k = 0; k < 10000; ++k) {
      s.x.push_back(static_cast<real>(rnd.next()));
      s.y.push_back(static_cast<real>(rnd.next()));
    }
    sets.push_back(std::move(s));
  }
  {
    Set s{"two concentric circles", {}, {}};
    for (int k = 0; k < 1000; ++k) {
      const double a = 2 * M_PI * (k / 2) / 500, r = k % 2 ? 1.0 : 2.5;
      s.x.push_back(static_cast<real>(3 + r * std::cos(a)));
      s.y.push_back(static_cast<real>(-1 + r * std::sin(a)));
    }
    sets.push_back(std::move(s));
  }
  {
    Set s{"300 x 300 grid", {}, {}};
    for (int j = 0; j < 300; ++j)
      for (int i = 0; i < 300; ++i) {
        s.x.push_back(static_cast<real>(0.7 + 0.01 * i));
        s.y.push_back(static_cast<real>(-1.3 + 0.01 * j));
      }
    sets.push_back(std::move(s));
  }
  {
    Set s{"points within 1e-9 of a line", {}, {}};
    for (int k = 0; k < 2000; ++k) {
      const double t = rnd.next();
      s.x.push_back(static_cast<real>(t));
      s.y.push_back(static_cast<real>(0.3 + 0.6 * t + 1e-9 * (rnd.next() - 0.5)));
    }
    sets.push_back(std::move(s));
  }
  for (const Set& s : sets) {
    SCOPED_TRACE(s.name);
    const Result r = triangulate(s.x, s.y);
    expectDelaunay(s.x, s.y, r);
    // The same input gives the same arrays.
    const Result again = triangulate(s.x, s.y);
    EXPECT_EQ(again.i1, r.i1);
    EXPECT_EQ(again.i2, r.i2);
    EXPECT_EQ(again.i3, r.i3);
  }
  EXPECT_EQ(vt::takeLines(), noLines);
}

// Directly: no point lies strictly inside the circumcircle of any triangle,
// and for points in general position the triangles do not depend on the
// order in which the points are given.
TEST(Triangulation, EmptyCircumcirclesWhateverTheOrder) {
  Random rnd;
  std::vector<real> x, y;
  for (int k = 0; k < 300; ++k) {
    x.push_back(static_cast<real>(rnd.next() * 10 - 5));
    y.push_back(static_cast<real>(rnd.next() * 4));
  }
  const Result r = triangulate(x, y);
  const ExactPoints e(x, y);
  for (int k = 0; k < r.ntri; ++k)
    for (int p = 0; p < static_cast<int>(x.size()); ++p)
      ASSERT_LE(e.incircle(r.i1[k] - 1, r.i2[k] - 1, r.i3[k] - 1, p), 0) << "point " << p + 1 << ", triangle " << k;

  std::vector<int> perm(x.size());
  std::iota(perm.begin(), perm.end(), 0);
  std::reverse(perm.begin(), perm.end());
  std::rotate(perm.begin(), perm.begin() + 100, perm.end());
  std::vector<real> px, py;
  for (int k : perm) {
    px.push_back(x[k]);
    py.push_back(y[k]);
  }
  const Result q = triangulate(px, py);
  ASSERT_EQ(q.ntri, r.ntri);
  std::vector<std::array<int, 3>> mine, theirs;
  for (int k = 0; k < r.ntri; ++k) {
    mine.push_back({r.i1[k], r.i2[k], r.i3[k]});
    std::array<int, 3> t = {perm[q.i1[k] - 1] + 1, perm[q.i2[k] - 1] + 1, perm[q.i3[k] - 1] + 1};
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    theirs.push_back(t);
  }
  std::sort(theirs.begin(), theirs.end());
  EXPECT_EQ(theirs, mine);
}

// The predicates against exact arithmetic, on cases where the plain
// floating-point evaluation gets the sign wrong or cannot tell it.
TEST(Triangulation, PredicatesAgreeWithExactArithmetic) {
  Random rnd;
  std::vector<double> x, y;
  auto add = [&](double px, double py) {
    x.push_back(px);
    y.push_back(py);
    return static_cast<int>(x.size()) - 1;
  };
  std::vector<std::array<int, 3>> triples;
  std::vector<std::array<int, 4>> quads;
  // Points a few ulps off the line through two others.
  const int b0 = add(12, 12), b1 = add(24, 24);
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < 64; j += 7) triples.push_back({add(0.5 + i * 0x1p-53, 0.5 + j * 0x1p-53), b0, b1});
  for (int k = 0; k < 2000; ++k) {
    const double ax = rnd.next() * 1e3, ay = rnd.next(), bx = -rnd.next() * 1e-3, by = rnd.next() * 1e5;
    const double t = rnd.next() * 3 - 1;
    const int a = add(ax, ay), b = add(bx, by);
    triples.push_back({a, b, add(ax + t * (bx - ax), ay + t * (by - ay))});
  }
  // Two tiny points and a large one, so that every difference is inexact;
  // the rounded differences and their first-order errors cancel, and the
  // sign rests on the products of rounding errors (or is zero).
  for (int k = 1; k <= 500; ++k) {
    const double s0 = k * 0x1p-70, s1 = -(k % 7 + 1) * 0x1p-66, s2 = 0x1p20 + k, d = (k % 5 - 2) * 0x1p-68;
    triples.push_back({add(s0, 3 * (s0 + d)), add(s1, 3 * (s1 + d)), add(s2, 3 * s2)});
  }
  // Points on circles, rounded, far from the origin so that the differences
  // are inexact; and exactly co-circular points of a grid.
  for (int k = 0; k < 2000; ++k) {
    const double cx = (rnd.next() - 0.5) * 1e7, cy = rnd.next() * 1e-3, r = 1e-3 + rnd.next() * 10;
    std::array<int, 4> q;
    double angle = rnd.next() * 6;
    for (int& v : q) {
      v = add(cx + r * std::cos(angle), cy + r * std::sin(angle));
      angle += 0.1 + rnd.next();
    }
    quads.push_back(q);
  }
  // Corners of Pythagorean triangles on a circle of radius 5, moved and
  // scaled (rounded), the fourth a few ulps off.
  for (int k = 0; k < 2000; ++k) {
    const double ox = rnd.next() * 1e3, oy = -rnd.next() * 1e2, sc = 0.5 + rnd.next();
    const double ulp = 0x1p-42 * (k % 2 ? 1 : 1e-3);
    quads.push_back({add(ox + 5 * sc, oy), add(ox + 3 * sc, oy + 4 * sc), add(ox - 3 * sc, oy + 4 * sc),
                     add(ox + ulp * (k % 5 - 2), oy + 5 * sc + ulp * (k % 3 - 1))});
  }
  // The corners of a rectangle are co-circular whatever their coordinates;
  // coordinates of very different sizes make every difference inexact.
  for (int k = 0; k < 500; ++k) {
    const double x0 = (rnd.next() - 0.5) * 1e-20, x1 = 1 + rnd.next() * 1e5;
    const double y0 = rnd.next() * 1e8, y1 = -rnd.next() * 1e-12;
    const double nudge = k % 3 == 0 ? 0 : std::nextafter(y1, k % 3 == 1 ? 1.0 : -1.0) - y1;
    quads.push_back({add(x0, y0), add(x1, y0), add(x1, y1), add(x0, y1 + nudge)});
  }
  for (int k = 0; k < 100; ++k) {
    const double ox = 0.1 * k, oy = 1e5;
    quads.push_back({add(ox, oy), add(ox + 0.125, oy), add(ox + 0.125, oy + 0.25), add(ox, oy + 0.25)});
  }
  const ExactPoints e(x, y);
  auto sign = [](double v) { return (v > 0) - (v < 0); };
  auto pt = [&](int k) { return std::array<double, 2>{x[k], y[k]}; };
  int zeros = 0;
  for (const auto& [a, b, c] : triples) {
    const auto pa = pt(a), pb = pt(b), pc = pt(c);
    const int exact = e.orient(a, b, c).sign();
    ASSERT_EQ(sign(vel::geom::orient2d(pa.data(), pb.data(), pc.data())), exact) << a << " " << b << " " << c;
    zeros += exact == 0;
  }
  for (const auto& [a, b, c, d] : quads) {
    auto pa = pt(a), pb = pt(b), pc = pt(c);
    const auto pd = pt(d);
    const int turn = e.orient(a, b, c).sign();
    if (turn < 0) std::swap(pa, pb);
    const int exact = turn < 0 ? e.incircle(b, a, c, d) : e.incircle(a, b, c, d);
    ASSERT_EQ(sign(vel::geom::incircle(pa.data(), pb.data(), pc.data(), pd.data())), exact) << a;
    zeros += exact == 0;
  }
  EXPECT_GT(zeros, 100);
}
