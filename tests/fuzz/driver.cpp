// The fuzz driver: plays one call sequence against the library it is linked
// with, as an application program would call it.
//
// usage: fuzz_driver SEQUENCE-FILE
//
// The file holds one call per line: the routine's name and one token per
// argument (the harness, fuzz.py, writes it and documents the tokens):
//   i:N  h:N  r:TEXT      an int, a 16-bit int or a real (in or in/out)
//   c:HEX                 a character argument with the bytes in hex
//   ia:N:F ra:N:F ha:N:F ba:N:F   an array of N elements with fill F:
//        z zeros, eV all V, g 0,1,2.., d N,N-1,.., mM k mod M, lV,V,.. a list
// and the line "@finish" calls VELFIN when a plot is still open.
//
// When the library ends the program (its documented stops) the driver says
// in which call on standard error, so the harness can tell a stop from a crash.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "velumo.h"

namespace {

volatile double resultSink;

struct Slot {
  char kind = 'i';
  int i = 0;
  int16_t h = 0;
  vel_real r = 0;
  std::vector<char> bytes;  // characters and byte arrays
  std::vector<int> ia;
  std::vector<vel_real> ra;
  std::vector<int16_t> ha;
};

// A real as the library's precision holds it; values beyond the float range
// become infinities instead of an undefined conversion.
vel_real toReal(double v) {
#ifndef VELUMO_DOUBLE
  if (v > FLT_MAX) return INFINITY;
  if (v < -FLT_MAX) return -INFINITY;
#endif
  return static_cast<vel_real>(v);
}

class Args {
 public:
  std::vector<Slot> slots;

  int* intp(int k) { return &slots[k].i; }
  int16_t* shortp(int k) { return &slots[k].h; }
  vel_real* realp(int k) { return &slots[k].r; }
  int* intArray(int k) { return slots[k].ia.data(); }
  vel_real* realArray(int k) { return slots[k].ra.data(); }
  int16_t* shortArray(int k) { return slots[k].ha.data(); }
  const char* byteArray(int k) { return slots[k].bytes.data(); }
  char* chars(int k) { return slots[k].bytes.data(); }
  int length(int k) { return static_cast<int>(slots[k].bytes.size()) - 1; }  // without the guard byte
  // A function's result is stored where the compiler must keep it.
  template <class T>
  void result(T v) {
    resultSink = static_cast<double>(v);
  }
};

struct Routine {
  const char* name;
  const char* kinds;
  void (*call)(Args&);
};

#include "fuzz_calls.inc"

const Routine* findRoutine(const std::string& name) {
  for (const Routine& r : kRoutines)
    if (name == r.name) return &r;
  return nullptr;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Fills n elements by the fill code of the sequence file.
template <class T, class Convert>
void fill(std::vector<T>& v, long n, const std::string& f, Convert conv) {
  // One spare element, never read by a correct routine, keeps data() valid for n = 0.
  v.assign(static_cast<size_t>(n > 0 ? n : 0) + 1, conv(0));
  const char code = f.empty() ? 'z' : f[0];
  const std::string rest = f.size() > 1 ? f.substr(1) : "";
  if (code == 'e') {
    const double x = std::strtod(rest.c_str(), nullptr);
    for (long k = 0; k < n; ++k) v[k] = conv(x);
  } else if (code == 'g') {
    for (long k = 0; k < n; ++k) v[k] = conv(static_cast<double>(k));
  } else if (code == 'd') {
    for (long k = 0; k < n; ++k) v[k] = conv(static_cast<double>(n - k));
  } else if (code == 'm') {
    const long m = std::max(1L, std::strtol(rest.c_str(), nullptr, 10));
    for (long k = 0; k < n; ++k) v[k] = conv(static_cast<double>(k % m));
  } else if (code == 'l') {
    const char* p = rest.c_str();
    for (long k = 0; k < n && *p; ++k) {
      char* end = nullptr;
      v[k] = conv(std::strtod(p, &end));
      p = *end == ',' ? end + 1 : end;
    }
  }
}

int toInt(double x) { return x >= 2147483647.0 ? 2147483647 : (x <= -2147483648.0 ? INT32_MIN : (x == x ? static_cast<int>(x) : 0)); }
int16_t toShort(double x) { return static_cast<int16_t>(x >= 32767 ? 32767 : (x <= -32768 ? -32768 : (x == x ? x : 0))); }

// The token prefix that an argument kind of the routine table takes.
std::string tokenKind(const std::string& kind) {
  if (kind == "b[]") return "ba";
  if (kind.size() == 3) return std::string(1, kind[0]) + "a";
  return kind.substr(0, 1);
}

bool parseToken(const std::string& tok, const std::string& expected, Slot& s) {
  const size_t colon = tok.find(':');
  if (colon == std::string::npos) return false;
  const std::string kind = tok.substr(0, colon), value = tok.substr(colon + 1);
  if (kind != tokenKind(expected)) return false;
  if (kind == "i") {
    s.i = static_cast<int>(std::strtoll(value.c_str(), nullptr, 10));
  } else if (kind == "h") {
    s.h = static_cast<int16_t>(std::strtol(value.c_str(), nullptr, 10));
  } else if (kind == "r") {
    s.r = toReal(std::strtod(value.c_str(), nullptr));
  } else if (kind == "c") {
    for (size_t k = 0; k + 1 < value.size(); k += 2)
      s.bytes.push_back(static_cast<char>(hexValue(value[k]) * 16 + hexValue(value[k + 1])));
    s.bytes.push_back('\0');  // a guard byte; the length passed excludes it
  } else if (kind.size() == 2 && kind[1] == 'a') {
    const size_t c2 = value.find(':');
    const long n = std::strtol(value.substr(0, c2).c_str(), nullptr, 10);
    const std::string f = c2 == std::string::npos ? "z" : value.substr(c2 + 1);
    if (kind[0] == 'i') fill(s.ia, n, f, toInt);
    else if (kind[0] == 'r') fill(s.ra, n, f, toReal);
    else if (kind[0] == 'h') fill(s.ha, n, f, toShort);
    else fill(s.bytes, n, f, [](double x) { return static_cast<char>(toInt(x) & 0xFF); });
  } else {
    return false;
  }
  return true;
}

int callIndex = 0;
const char* callName = "";
bool finished = false;

void reportExit() {
  if (!finished) std::fprintf(stderr, "fuzz-driver: the program ended in call %d (%s)\n", callIndex, callName);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEQUENCE-FILE\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  std::atexit(reportExit);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> toks;
    for (size_t p = 0; p < line.size();) {
      size_t q = line.find(' ', p);
      if (q == std::string::npos) q = line.size();
      if (q > p) toks.push_back(line.substr(p, q - p));
      p = q + 1;
    }
    ++callIndex;
    if (toks[0] == "@finish") {
      callName = "VELFIN";
      int level = 0;
      GETLEV(&level);
      if (level > 0) VELFIN();
      continue;
    }
    const Routine* r = findRoutine(toks[0]);
    if (!r) {
      std::fprintf(stderr, "fuzz-driver: line %d: no routine %s in this library\n", lineNumber, toks[0].c_str());
      finished = true;
      return 2;
    }
    std::vector<std::string> kinds;
    for (const char* p = r->kinds; *p;) {
      const char* q = std::strchr(p, ' ');
      if (!q) q = p + std::strlen(p);
      if (q > p) kinds.emplace_back(p, q);
      p = *q ? q + 1 : q;
    }
    if (kinds.size() != toks.size() - 1) {
      std::fprintf(stderr, "fuzz-driver: line %d: %s takes %zu arguments\n", lineNumber, r->name, kinds.size());
      finished = true;
      return 2;
    }
    Args a;
    a.slots.resize(toks.size() - 1);
    for (size_t k = 1; k < toks.size(); ++k) {
      if (!parseToken(toks[k], kinds[k - 1], a.slots[k - 1])) {
        std::fprintf(stderr, "fuzz-driver: line %d: bad token %s\n", lineNumber, toks[k].c_str());
        finished = true;
        return 2;
      }
    }
    callName = r->name;
    r->call(a);
  }
  finished = true;
  std::fprintf(stderr, "fuzz-driver: done, %d calls\n", callIndex);
  return 0;
}
