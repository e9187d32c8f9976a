#include "control/number_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vel::numfmt {

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kPow10Int[] = {1ULL,
                                  10ULL,
                                  100ULL,
                                  1000ULL,
                                  10000ULL,
                                  100000ULL,
                                  1000000ULL,
                                  10000000ULL,
                                  100000000ULL,
                                  1000000000ULL,
                                  10000000000ULL,
                                  100000000000ULL,
                                  1000000000000ULL,
                                  10000000000000ULL,
                                  100000000000000ULL,
                                  1000000000000000ULL,
                                  10000000000000000ULL,
                                  100000000000000000ULL};
constexpr int kFastDecimals = 17;

constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int digitCount(uint64_t u) {
  int n = 1;
  for (uint64_t limit = 10; n < 20 && u >= limit; limit *= 10) ++n;
  return n;
}

// The digits of the numbers on a page, which all fit 32 bits: compared, not
// counted in a loop.
inline int digitCount32(uint32_t u) {
  if (u < 10000) return u < 100 ? (u < 10 ? 1 : 2) : (u < 1000 ? 3 : 4);
  if (u < 100000000) return u < 1000000 ? (u < 100000 ? 5 : 6) : (u < 10000000 ? 7 : 8);
  return u < 1000000000 ? 9 : 10;
}

inline char* digitsBackward(char* end, uint64_t u, int count) {
  for (; count >= 2; count -= 2) {
    const unsigned r = static_cast<unsigned>(u % 100);
    u /= 100;
    end -= 2;
    end[0] = kTwoDigits[2 * r];
    end[1] = kTwoDigits[2 * r + 1];
  }
  if (count == 1) *--end = static_cast<char>('0' + u % 10);
  return end;
}

// The digits of u, most significant first, written in place from the last
// one (no library copy: the hot paths write short numbers); returns the end.
// The digits of u ending at end, two at a time from the right.
template <typename U>
void digitsBefore(char* end, U u) {
  char* p = end;
  while (u >= 100) {
    const unsigned r = static_cast<unsigned>(u % 100);
    u /= 100;
    p -= 2;
    p[0] = kTwoDigits[2 * r];
    p[1] = kTwoDigits[2 * r + 1];
  }
  if (u >= 10) {
    p[-2] = kTwoDigits[2 * u];
    p[-1] = kTwoDigits[2 * u + 1];
  } else {
    p[-1] = static_cast<char>('0' + u);
  }
}

char* putUnsigned(char* out, uint64_t u) {
  if (u <= UINT32_MAX) {  // 32-bit division is the cheaper one
    const uint32_t v = static_cast<uint32_t>(u);
    char* const end = out + digitCount32(v);
    digitsBefore(end, v);
    return end;
  }
  char* const end = out + digitCount(u);
  digitsBefore(end, u);
  return end;
}

// a = m 2^e with an integer m below 2^53 (a finite, non-negative).
void split(double a, uint64_t& m, int& e) {
  int exp2 = 0;
  const double fr = std::frexp(a, &exp2);
  m = static_cast<uint64_t>(std::ldexp(fr, 53));
  e = exp2 - 53;
}

// Arbitrary precision, for what the 128-bit form cannot hold (values of 2^64
// and more, or more than 17 decimals): little-endian 32-bit words.
struct BigInt {
  static constexpr int kWords = 40;  // 1280 bits: any double times 10^30
  uint32_t w[kWords] = {};
  int n = 0;  // words in use

  void set(uint64_t v) {
    n = 0;
    while (v) {
      w[n++] = static_cast<uint32_t>(v);
      v >>= 32;
    }
  }
  void multiply(uint32_t f) {
    uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
      const uint64_t p = static_cast<uint64_t>(w[i]) * f + carry;
      w[i] = static_cast<uint32_t>(p);
      carry = p >> 32;
    }
    if (carry && n < kWords) w[n++] = static_cast<uint32_t>(carry);
  }
  void shiftLeft(int bits) {
    const int words = bits / 32, rest = bits % 32;
    if (n == 0) return;
    int top = n + words + 1;
    if (top > kWords) top = kWords;
    for (int i = top - 1; i >= 0; --i) {
      const int src = i - words;
      uint64_t v = src >= 0 && src < n ? static_cast<uint64_t>(w[src]) << rest : 0;
      if (rest && src - 1 >= 0 && src - 1 < n) v |= static_cast<uint64_t>(w[src - 1]) >> (32 - rest);
      w[i] = static_cast<uint32_t>(v);
    }
    n = top;
    while (n > 0 && w[n - 1] == 0) --n;
  }
  bool bit(int k) const { return k / 32 < n && ((w[k / 32] >> (k % 32)) & 1u); }
  bool anyBelow(int k) const {  // any bit below position k
    for (int i = 0; i < k / 32 && i < n; ++i)
      if (w[i]) return true;
    return k / 32 < n && (w[k / 32] & ((1u << (k % 32)) - 1u));
  }
  void shiftRight(int bits) {
    const int words = bits / 32, rest = bits % 32;
    for (int i = 0; i < n; ++i) {
      const int src = i + words;
      uint64_t v = src < n ? w[src] >> rest : 0;
      if (rest && src + 1 < n) v |= static_cast<uint64_t>(w[src + 1]) << (32 - rest);
      w[i] = static_cast<uint32_t>(v);
    }
    n = n > words ? n - words : 0;
    while (n > 0 && w[n - 1] == 0) --n;
  }
  void addOne() {
    for (int i = 0; i < n; ++i)
      if (++w[i] != 0) return;
    if (n < kWords) w[n++] = 1;
  }
  uint32_t divide(uint32_t dv) {  // returns the remainder
    uint64_t r = 0;
    for (int i = n - 1; i >= 0; --i) {
      const uint64_t cur = (r << 32) | w[i];
      w[i] = static_cast<uint32_t>(cur / dv);
      r = cur % dv;
    }
    while (n > 0 && w[n - 1] == 0) --n;
    return static_cast<uint32_t>(r);
  }
};

// The digits of the big integer; returns the end.
char* putBig(char* out, BigInt& b) {
  if (b.n == 0) {
    *out++ = '0';
    return out;
  }
  uint32_t chunks[40];  // 9 digits each
  int k = 0;
  while (b.n > 0 && k < 40) chunks[k++] = b.divide(1000000000u);
  out = putUnsigned(out, chunks[--k]);
  while (k > 0) {
    char digits[kIntChars];
    const int n = static_cast<int>(putUnsigned(digits, chunks[--k]) - digits);
    for (int i = n; i < 9; ++i) *out++ = '0';
    std::memcpy(out, digits, static_cast<size_t>(n));
    out += n;
  }
  return out;
}

// n = a 10^d rounded to an integer as printf rounds (a finite, non-negative,
// d <= 17), when it is below 2^64; false otherwise.
bool scaledRound(double a, int d, uint64_t& n) {
  const double p = a * kPow10[d];
  if (p < 4503599627370496.0) {  // 2^52: whole and fraction are exact
    // The product is within half an ulp of the exact value; away from a tie
    // it rounds as the exact value does.
    const double whole = std::floor(p);
    const double frac = p - whole;
    if (std::fabs(frac - 0.5) > p * 5e-16) {
      n = static_cast<uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
      return true;
    }
  } else if (p >= 1.8e19) {
    return false;
  }
  // Near a tie, or above 2^52: a 10^d = m 10^d 2^e exactly.
  uint64_t m;
  int e;
  split(a, m, e);
  const unsigned __int128 N = static_cast<unsigned __int128>(m) * kPow10Int[d];
  unsigned __int128 q = 0;
  if (e >= 0) {
    if (e >= 64 || (N >> (64 - e)) != 0) return false;
    q = N << e;
  } else if (-e < 128) {  // else a 10^d < 1/2
    const int k = -e;
    q = N >> k;
    const unsigned __int128 r = N & ((static_cast<unsigned __int128>(1) << k) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (k - 1);
    if (r > half || (r == half && (q & 1))) ++q;
  }
  if (q > UINT64_MAX) return false;
  n = static_cast<uint64_t>(q);
  return true;
}

// The digits of a (finite, non-negative) rounded to d decimals (0..30),
// without the decimal point, at least d + 1 of them; returns the end (at most
// 309 + d digits).
char* fixedDigits(char* out, double a, int d) {
  char* const start = out;
  uint64_t n;
  if (d <= kFastDecimals && scaledRound(a, d, n)) {
    out = putUnsigned(out, n);
  } else {
    // Large values and many decimals: m 10^d shifted by e, in full.
    uint64_t m;
    int e;
    split(a, m, e);
    static BigInt b;  // the library is single-threaded
    b = BigInt{};
    b.set(m);
    for (int left = d; left > 0;) {
      const int step = left > 9 ? 9 : left;
      b.multiply(static_cast<uint32_t>(kPow10Int[step]));
      left -= step;
    }
    if (e >= 0) {
      b.shiftLeft(e);
    } else {
      const int k = -e;
      const bool half = b.bit(k - 1);
      const bool rest = b.anyBelow(k - 1);
      b.shiftRight(k);
      if (half && (rest || (b.n > 0 && (b.w[0] & 1)))) b.addOne();
    }
    out = putBig(out, b);
  }
  // At least d + 1 digits: leading zeros for values below 1.
  const int have = static_cast<int>(out - start);
  if (have < d + 1) {
    const int pad = d + 1 - have;
    std::memmove(start + pad, start, static_cast<size_t>(have));
    std::memset(start, '0', static_cast<size_t>(pad));
    out += pad;
  }
  return out;
}

void fill(char* out, char c, int n) {
  if (n > 0) std::memset(out, c, static_cast<size_t>(n));
}

// Right-justifies n characters in w columns, asterisks when they do not fit.
void justify(char* out, const char* body, int n, int w) {
  if (n > w) {
    fill(out, '*', w);
    return;
  }
  fill(out, ' ', w - n);
  std::memcpy(out + (w - n), body, static_cast<size_t>(n));
}

}  // namespace

char* putInt(char* out, long long v) {
  if (v < 0) *out++ = '-';
  const uint64_t u = v < 0 ? 0ULL - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return putUnsigned(out, u);
}

char* putIntRight(char* out, long long v, int w) {
  char body[kIntChars];
  const int n = static_cast<int>(putInt(body, v) - body);
  if (n < w) {
    fill(out, ' ', w - n);
    out += w - n;
  }
  std::memcpy(out, body, static_cast<size_t>(n));
  return out + n;
}

void putIntField(char* out, long long v, int w) {
  if (w <= 0) return;
  char body[kIntChars];
  justify(out, body, static_cast<int>(putInt(body, v) - body), w);
}

char* putFixed(char* out, double v, int d) {
  d = d < 0 ? 0 : (d > kMaxDecimals ? kMaxDecimals : d);
  if (std::isnan(v)) {
    if (std::signbit(v)) *out++ = '-';
    std::memcpy(out, "nan", 3);
    return out + 3;
  }
  if (std::signbit(v)) *out++ = '-';
  if (std::isinf(v)) {
    std::memcpy(out, "inf", 3);
    return out + 3;
  }
  uint64_t n;
  if (d <= kFastDecimals && scaledRound(std::fabs(v), d, n)) {
    // The whole part, the point and d digits, without moving anything.
    out = putUnsigned(out, n / kPow10Int[d]);
    if (d == 0) return out;
    *out++ = '.';
    return digitsBackward(out + d, n % kPow10Int[d], d) + d;
  }
  char* digits = out;
  char* end = fixedDigits(digits, std::fabs(v), d);
  if (d == 0) return end;
  // Insert the decimal point before the last d digits.
  std::memmove(end - d + 1, end - d, static_cast<size_t>(d));
  end[-d] = '.';
  return end + 1;
}

char* putFixed2(char* out, float v) {
  const double a = std::fabs(static_cast<double>(v) * 100.0);
  if (!(a < 4294967295.0)) return putFixed(out, v, 2);  // not finite, or beyond 32 bits
  if (std::signbit(v)) *out++ = '-';
  uint32_t n = static_cast<uint32_t>(a);
  const double frac = a - static_cast<double>(n);  // exact, as a is
  if (frac > 0.5 || (frac == 0.5 && (n & 1u))) ++n;  // the nearest, a tie to the even one
  const uint32_t whole = n / 100, hundredths = n - whole * 100;
  if (std::endian::native == std::endian::little && whole < 10000) {
    // The numbers of a page: four digits, the point and two, assembled in
    // one word (the first character in its lowest byte) and stored at once,
    // the leading zeros shifted out; no branch depends on how many digits
    // there are.
    const uint32_t high = whole / 100, low = whole - high * 100;
    const auto pair = [](uint32_t v) {
      uint16_t two;
      std::memcpy(&two, kTwoDigits + 2 * v, 2);
      return static_cast<uint64_t>(two);
    };
    uint64_t word = pair(high) | pair(low) << 16 | uint64_t{'.'} << 32 | pair(hundredths) << 40;
    const int skip = 3 - (whole >= 10) - (whole >= 100) - (whole >= 1000);
    word >>= 8 * skip;
    std::memcpy(out, &word, 8);
    return out + 7 - skip;
  }
  char* const point = out + digitCount32(whole);
  digitsBefore(point, whole);
  point[0] = '.';
  point[1] = kTwoDigits[2 * hundredths];
  point[2] = kTwoDigits[2 * hundredths + 1];
  return point + 3;
}

void putFixedField(char* out, double v, int w, int d) {
  if (w <= 0) return;
  d = d < 0 ? 0 : (d > kMaxDecimals ? kMaxDecimals : d);
  if (std::isnan(v) || std::isinf(v)) {
    const char* t = std::isnan(v) ? "NaN" : (v < 0 ? (w >= 9 ? "-Infinity" : "-Inf") : (w >= 8 ? "Infinity" : "Inf"));
    justify(out, t, static_cast<int>(std::strlen(t)), w);
    return;
  }
  const double a = std::fabs(v);
  if (w <= 22 && a >= kPow10[w]) {  // more digits before the point than the field has columns
    fill(out, '*', w);
    return;
  }
  uint64_t scaled;
  if (d <= kFastDecimals && scaledRound(a, d, scaled)) {
    // Written from the right: the decimals, the point, the whole part (its
    // lone zero left out when the field is too narrow for it), the sign.
    uint64_t whole = scaled / kPow10Int[d];
    uint64_t frac = scaled - whole * kPow10Int[d];
    const bool minus = std::signbit(v);
    const int wholeDigits = digitCount(whole);
    int len = (minus ? 1 : 0) + wholeDigits + 1 + d;
    const bool dropZero = whole == 0 && len > w;
    if (dropZero) --len;
    if (len > w) {
      fill(out, '*', w);
      return;
    }
    char* p = out + w;
    p = digitsBackward(p, frac, d);
    *--p = '.';
    if (!dropZero) p = digitsBackward(p, whole, wholeDigits);
    if (minus) *--p = '-';
    while (p > out) *--p = ' ';
    return;
  }
  char digits[kFixedChars + 320];
  const int k = static_cast<int>(fixedDigits(digits, a, d) - digits);
  char body[kFixedChars + 330];
  int n = 0;
  if (std::signbit(v)) body[n++] = '-';
  int intDigits = k - d;
  const bool optionalZero = intDigits == 1 && digits[0] == '0';
  if (optionalZero && n + intDigits + 1 + d > w) {
    intDigits = 0;  // the zero before the point is left out when it does not fit
  } else {
    std::memcpy(body + n, digits, static_cast<size_t>(intDigits));
    n += intDigits;
  }
  body[n++] = '.';
  std::memcpy(body + n, digits + (k - d), static_cast<size_t>(d));
  n += d;
  justify(out, body, n, w);
}

char* putFixedTrimmed(char* out, double v, int w, int d) {
  if (w <= 0) return out;
  char field[kFixedChars + 330];
  const int cols = w < static_cast<int>(sizeof field) ? w : static_cast<int>(sizeof field);
  putFixedField(field, v, cols, d);
  int i = 0;
  while (i < cols && field[i] == ' ') ++i;
  std::memcpy(out, field + i, static_cast<size_t>(cols - i));
  return out + (cols - i);
}

}  // namespace vel::numfmt
