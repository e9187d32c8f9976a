#include "text/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "axes/axis_labels.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"

namespace vel {

namespace {

constexpr int kMaxDecimals = 100;

// True when a lies exactly halfway between two numbers of d decimals: its
// exact decimal expansion then ends in a 5 at decimal d + 1.
bool isDecimalTie(double a, int d) {
  if (a == 0 || !std::isfinite(a)) return false;
  int e = 0;
  double m = std::frexp(a, &e);
  auto bits = static_cast<uint64_t>(std::ldexp(m, 53));
  int exponent = e - 53;
  while ((bits & 1) == 0) {
    bits >>= 1;
    ++exponent;
  }
  return exponent < 0 && -exponent == d + 1;
}

// The full fixed-point text of x (no 40-character cut) into buf; returns its
// length. Large magnitudes and many decimals fit: 309 integer digits, 100
// decimals, sign and point.
int fullFixedPoint(double x, int ndig, char (&buf)[448]) {
  if (ndig < -1) ndig = -1;
  if (ndig > kMaxDecimals) ndig = kMaxDecimals;
  if (std::isnan(x)) return std::snprintf(buf, sizeof buf, "NaN");
  if (std::isinf(x)) return std::snprintf(buf, sizeof buf, x < 0 ? "-Inf" : "Inf");
  const int d = ndig < 0 ? 0 : ndig;
  double a = std::fabs(x);
  // printf rounds ties to even; a number printed with halves away from zero
  // is the next one up at an exact tie.
  if (isDecimalTie(a, d)) a = std::nextafter(a, HUGE_VAL);
  int n = 0;
  if (x < 0) buf[n++] = '-';
  n += std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "%.*f", d, a);
  if (ndig == 0 && n + 1 < static_cast<int>(sizeof buf)) buf[n++] = '.';
  buf[n] = '\0';
  return n;
}

void blankFill(char* s, int from, int to) {
  for (int i = from; i < to; ++i) s[i] = ' ';
}

}  // namespace

namespace {

// The fixed-point text cut to kNumberStringLength characters and blank-padded.
// signedZero false drops the minus sign of a negative number that rounds to
// zero at ndig decimals.
int fixedPointText(real x, int ndig, char* out, bool signedZero) {
  char buf[448];
  int n = fullFixedPoint(static_cast<double>(x), ndig, buf);
  if (!signedZero && n > 1 && buf[0] == '-' && std::strspn(buf + 1, "0.") == static_cast<size_t>(n - 1)) {
    std::memmove(buf, buf + 1, static_cast<size_t>(n));
    --n;
  }
  if (n > kNumberStringLength) n = kNumberStringLength;
  std::memcpy(out, buf, static_cast<size_t>(n));
  blankFill(out, n, kNumberStringLength);
  return n;
}

}  // namespace

int fixedPointString(real x, int ndig, char* out) { return fixedPointText(x, ndig, out, false); }

// The conversion utilities keep the sign of a negative number that rounds to
// zero ("-0.00"): an application may build its own text from it.
void FCHA(real x, int ndig, int& nl, FBuf cstr) {
  char s[kNumberStringLength];
  nl = fixedPointText(x, ndig, s, true);
  cstr.assign(std::string_view(s, static_cast<size_t>(nl)));
}

void FLEN(real x, int ndig, int& nl) {
  char s[kNumberStringLength];
  nl = fixedPointText(x, ndig, s, true);
}

void INTCHA(int nx, int& nl, FBuf cstr) {
  char buf[16];
  nl = std::snprintf(buf, sizeof buf, "%d", nx);
  cstr.assign(std::string_view(buf, static_cast<size_t>(nl)));
}

void INTLEN(int nx, int& nl) {
  long long v = nx;
  nl = v < 0 ? 2 : 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++nl;
}

void NUMFMT(FStr cfmt) {
  CHKINI("NUMFMT");
  int i = lookupKeyword("FLOA+EXP +FEXP+LOG ", cfmt);
  if (i != 0) VELGLB.numberFormatMode = i - 1;
}

void NUMODE(FStr cdec, FStr cgrp, FStr csgn, FStr cwdt) {
  if (JQQLEV(1, 3, "NUMODE") != 0) return;
  char* mode = VELGLB.numberModeCharacters;
  int i = lookupKeyword("POIN+COMM", cdec);
  if (i != 0) mode[0] = ".,"[i - 1];
  i = lookupKeyword("NONE+SPAC+POIN+COMM", cgrp);
  if (i != 0) mode[1] = "0 .,"[i - 1];
  i = lookupKeyword("NONE+SPAC+PLUS", csgn);
  if (i != 0) mode[2] = "0 +"[i - 1];
  i = lookupKeyword("NOEQ+EQUA", cwdt);
  if (i != 0) mode[3] = "01"[i - 1];
}

void GNUSTR(char* s, int nl, const char* mode) {
  constexpr int kLen = kNumberStringLength;
  if (nl > kLen) nl = kLen;
  if (nl < 0) nl = 0;
  int p = 0;  // 1-based position of the decimal character, 0 for none
  for (int i = 0; i < nl; ++i) {
    if (s[i] == '.') {
      s[i] = mode[0];
      p = i + 1;
      break;
    }
  }
  const char group = mode[1];
  if (group != '0') {
    // Only digits are grouped: a leading minus sign stays in front.
    const int sign = nl > 0 && s[0] == '-' ? 1 : 0;
    const int ni = (p == 0 ? nl : p - 1) - sign;
    const int nf = p == 0 ? 0 : nl - p;
    char out[kLen];
    int n = 0;
    auto put = [&](char c) {
      if (n < kLen) out[n++] = c;
    };
    if (sign) put('-');
    for (int i = 0; i < ni; ++i) {
      if (i > 0 && (ni - i) % 3 == 0) put(group);
      put(s[sign + i]);
    }
    if (p != 0) {
      put(s[p - 1]);
      for (int i = 0; i < nf; ++i) {
        if (i > 0 && i % 3 == 0) put(group);
        put(s[p + i]);
      }
    }
    std::memcpy(s, out, static_cast<size_t>(n));
    blankFill(s, n, kLen);
  }
  const char sign = mode[2];
  if (sign != '0' && s[0] != '-') {
    std::memmove(s + 1, s, kLen - 1);
    s[0] = sign;
  }
}

NumberText numberText(real x, int ndig, bool measuring) {
  const VelGlobal& g = VELGLB;
  const char exp = g.controlCharacters[0];
  const char res = g.controlCharacters[2];
  const int format = g.numberFormatMode;
  NumberText t{};
  t.usesControlCharacters = format != 0;
  auto append = [&](std::string_view s) {
    for (char c : s) {
      if (t.length < static_cast<int>(sizeof t.text)) t.text[t.length++] = c;
    }
  };
  char s[kNumberStringLength];
  std::string_view exponentPart;
  char full[kNumberStringLength];
  if (format == 1 || format == 2) {
    int nout = 0;
    GEXPNO(x, ndig, nout, FBuf(full, kNumberStringLength), format == 1 ? 1 : 2);
    const char split = format == 1 ? '*' : 'E';
    int at = kNumberStringLength;
    for (int i = 0; i < kNumberStringLength; ++i) {
      if (full[i] == split) {
        at = i;
        break;
      }
    }
    std::memcpy(s, full, static_cast<size_t>(at));
    blankFill(s, at, kNumberStringLength);
    exponentPart = trimmed(std::string_view(full + at, static_cast<size_t>(kNumberStringLength - at)));
    GNUSTR(s, trimmedLength(std::string_view(s, at)), g.numberModeCharacters);
  } else {
    int nl = fixedPointString(x, ndig, s);
    GNUSTR(s, nl, g.numberModeCharacters);
  }
  const std::string_view number = trimmed(std::string_view(s, kNumberStringLength));
  if (format == 3) {
    append("10");
    append(std::string_view(&exp, 1));
    append(number);
    append(std::string_view(&res, 1));
  } else if (format == 1 || format == 2) {
    append(number);
    if (measuring) {
      append(exponentPart.substr(0, 8));
    } else {
      append(std::string_view(&res, 1));
      append(exponentPart.substr(0, 7));
    }
  } else {
    append(number);
  }
  return t;
}

}  // namespace vel
