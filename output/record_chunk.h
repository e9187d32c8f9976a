// A short record (or record piece) of the text plot formats, built on the
// stack: the per-point writers of HP-GL, the printer language and Java use it
// so that a point costs no allocation and no formatted-output call.
//
// Numbers are converted by std::to_chars in number() alone; that is the one
// place to change for another integer-to-text routine.
#pragma once

#include <charconv>
#include <cstring>
#include <string_view>

namespace vel {

class RecordPiece {
 public:
  RecordPiece& text(std::string_view s) {
    size_t k = s.size() < room() ? s.size() : room();
    std::memcpy(buf_ + n_, s.data(), k);
    n_ += k;
    return *this;
  }
  // An integer field of the form Iw with its blanks removed.
  RecordPiece& number(long long v) {
    auto r = std::to_chars(buf_ + n_, buf_ + kSize, v);
    if (r.ec == std::errc()) n_ = static_cast<size_t>(r.ptr - buf_);
    return *this;
  }
  // An integer right-aligned in w columns (Iw). A value that does not fit is
  // written in full instead of as asterisks, so the file stays readable.
  RecordPiece& field(long long v, int w) {
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, v);
    size_t len = static_cast<size_t>(r.ptr - digits);
    for (size_t i = len; i < static_cast<size_t>(w) && room() > 0; ++i) buf_[n_++] = ' ';
    return text(std::string_view(digits, len));
  }
  std::string_view view() const { return {buf_, n_}; }
  size_t size() const { return n_; }

 private:
  static constexpr size_t kSize = 160;
  size_t room() const { return kSize - n_; }
  char buf_[kSize];
  size_t n_ = 0;
};

}  // namespace vel
