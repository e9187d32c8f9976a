// Helpers for the fixed-width, blank-padded character fields of the global
// record and for keyword handling.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vel {

// Length without trailing blanks (the Fortran notion of a string's length).
inline int trimmedLength(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return static_cast<int>(n);
}

inline std::string_view trimmed(std::string_view s) { return s.substr(0, static_cast<size_t>(trimmedLength(s))); }

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The first four characters, blank-padded and upper-cased: the form in which
// keywords are compared.
inline std::string keyword4(std::string_view s) {
  std::string k(4, ' ');
  for (size_t i = 0; i < 4 && i < s.size(); ++i) k[i] = upperAscii(s[i]);
  return k;
}

// Stores s in a fixed-width field, cut or blank-padded.
template <size_t N>
void setField(char (&field)[N], std::string_view s) {
  size_t k = s.size() < N ? s.size() : N;
  std::memcpy(field, s.data(), k);
  std::memset(field + k, ' ', N - k);
}

template <size_t N>
std::string_view fieldView(const char (&field)[N]) {
  return {field, N};
}

// The field without trailing blanks (and without trailing zero bytes, which a
// field holds before anything was stored in it).
template <size_t N>
std::string_view fieldTrimmed(const char (&field)[N]) {
  size_t n = N;
  while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\0')) --n;
  return {field, n};
}

}  // namespace vel
