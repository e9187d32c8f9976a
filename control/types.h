// Basic types shared by every part of the library: the build's real type,
// the Fortran character arguments and the real-to-integer conversions.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#ifndef VEL_DOUBLE
#error "VEL_DOUBLE must be defined to 0 (single precision) or 1 (double precision)"
#endif

namespace vel {

#if VEL_DOUBLE
using real = double;
#else
using real = float;
#endif

// A character argument as Fortran passes it: a pointer and a hidden length.
// A negative length counts as 0.
struct FStr {
  const char* p = "";
  int n = 0;

  constexpr FStr() = default;
  constexpr FStr(const char* s, int len) : p(s ? s : ""), n(s && len > 0 ? len : 0) {}
  FStr(const char* s) : p(s ? s : ""), n(s ? static_cast<int>(std::strlen(s)) : 0) {}
  constexpr FStr(std::string_view s) : p(s.data()), n(static_cast<int>(s.size())) {}

  constexpr std::string_view sv() const { return {p, static_cast<size_t>(n)}; }
  constexpr operator std::string_view() const { return sv(); }
  // Character at 0-based position i, blank beyond the end (Fortran blank padding).
  constexpr char at(int i) const { return i >= 0 && i < n ? p[i] : ' '; }
};

// An output character argument: the caller's buffer of n characters.
struct FBuf {
  char* p = nullptr;
  int n = 0;

  constexpr FBuf() = default;
  constexpr FBuf(char* s, int len) : p(s), n(s && len > 0 ? len : 0) {}

  // Assigns s, cut or blank-padded to the caller's length.
  void assign(std::string_view s) const {
    if (n <= 0) return;
    size_t k = s.size() < static_cast<size_t>(n) ? s.size() : static_cast<size_t>(n);
    std::memcpy(p, s.data(), k);
    std::memset(p + k, ' ', static_cast<size_t>(n) - k);
  }
  std::string_view sv() const { return {p, static_cast<size_t>(n)}; }
};

// A routine of the application passed as an argument, as Fortran passes an
// EXTERNAL: its address. The library calls it through the type it documents.
using Routine = void (*)();

// Real-to-integer conversions. Every conversion of a real to an integer in the
// library goes through these: NaN gives 0 and values outside the int range are
// clamped, so no conversion is ever undefined.
template <class T>
constexpr int truncInt(T v) {
  if (!(v == v)) return 0;  // NaN
  if (v >= static_cast<T>(2147483647.0)) return std::numeric_limits<int>::max();
  if (v <= static_cast<T>(-2147483648.0)) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// "Add 0.5 and truncate toward zero" (the rounding of device coordinates).
template <class T>
constexpr int roundHalfUp(T v) {
  return truncInt(v + static_cast<T>(0.5));
}

// Nearest integer, halves away from zero (Fortran NINT).
template <class T>
constexpr int nint(T v) {
  return v >= 0 ? truncInt(v + static_cast<T>(0.5)) : truncInt(v - static_cast<T>(0.5));
}

// v without the sign of a negative zero (every other value unchanged): the
// values the library returns never read -0.
inline real unsignedZero(real v) { return v == 0 ? static_cast<real>(0) : v; }

// A 64-bit integer result clamped to the int range: integer arithmetic on
// coordinates and extents is done in 64 bits and brought back with this.
constexpr int clampInt(long long v) {
  return v > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
         : v < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                               : static_cast<int>(v);
}

// True in the Fortran-77 builds (lower-case names). Defined by the binding
// library that is linked, so the core is compiled only once per precision.
extern const bool kFortran77;

}  // namespace vel
