/*
 * Reads the map data files: FileSource hands out 4-byte values from an open file a 64 KiB block at
 * a time, and mapgPoint parses the two free-format numbers that start a MAPG text line. The
 * FileSource constructor records how many bytes follow the current position. refill and skip then
 * keep that count, left_, in step with the buffer, so remaining() never promises more than the
 * file holds.
 */
#include "maps/map_files.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>

#include "control/data_files.h"
#include "control/fortran_io.h"
#include "control/warnings.h"

namespace vel {

FileSource::FileSource(std::FILE* f) : f_(f), buf_(std::make_unique<unsigned char[]>(kBlock)) {
  struct stat st;
  const long at = f ? std::ftell(f) : -1;
  // Only a regular file whose position is known sets left_; otherwise it stays 0 and refill yields
  // nothing.
  if (f && at >= 0 && fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= at) {
    left_ = static_cast<long long>(st.st_size) - at;
  }
}

bool FileSource::refill() {
  // Keep the bytes of a value cut by the block boundary.
  const size_t keep = len_ - pos_;
  if (keep) std::memmove(buf_.get(), buf_.get() + pos_, keep);
  len_ = keep;
  pos_ = 0;
  if (!f_ || left_ <= 0) return false;
  const size_t want = kBlock - keep;
  const size_t got = std::fread(buf_.get() + keep, 1, want, f_);
  len_ += got;
  // A short read means end of file, so nothing more is expected from it.
  left_ = got < want ? 0 : left_ - static_cast<long long>(got);
  if (left_ < 0) left_ = 0;
  // True only when at least one whole value is buffered.
  return len_ >= 4;
}

bool FileSource::skip(long long count) {
  if (count < 0 || count > remaining()) {
    pos_ = len_;
    left_ = 0;
    return false;
  }
  // count is in values: skipping 10 values with 12 bytes buffered drops those 12 and seeks 28
  // bytes on.
  long long bytes = 4 * count;
  consumed_ += count;
  const long long inBuffer = static_cast<long long>(len_ - pos_);
  if (bytes <= inBuffer) {
    pos_ += static_cast<size_t>(bytes);
    return true;
  }
  bytes -= inBuffer;
  pos_ = len_ = 0;
  // The file position is at the end of the buffered bytes, so a relative seek lands on the right
  // value.
  if (std::fseek(f_, static_cast<long>(bytes), SEEK_CUR) != 0) {
    left_ = 0;
    return false;
  }
  left_ -= bytes;
  return true;
}

namespace {

bool separator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// One number of free-format input: [sign] digits [. digits] [exponent], with
// at least one digit in the mantissa; the exponent letter E or D. The token
// is copied with a D exponent turned into E for strtod.
bool number(const char* s, size_t n, double& value) {
  // The 120-character limit keeps the copy and its terminator within text.
  if (n == 0 || n > 120) return false;
  char text[128];
  size_t i = 0, digits = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  while (i < n && digit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  size_t exponentAt = n;
  if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    exponentAt = i++;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t start = i;
    while (i < n && digit(s[i])) ++i;
    if (i == start) return false;
  }
  if (i != n) return false;
  std::memcpy(text, s, n);
  // "1.5D3" becomes "1.5E3", which strtod reads as 1500.
  if (exponentAt < n) text[exponentAt] = 'E';
  text[n] = '\0';
  value = std::strtod(text, nullptr);
  return std::isfinite(value);
}

}  // namespace

bool mapgPoint(const char* line, size_t length, real& lon, real& lat) {
  double v[2];
  size_t i = 0;
  for (double& x : v) {
    while (i < length && separator(line[i])) ++i;
    const size_t start = i;
    while (i < length && !separator(line[i])) ++i;
    if (!number(line + start, i - start, x)) return false;
  }
  lon = static_cast<real>(v[0]);
  lat = static_cast<real>(v[1]);
  return std::isfinite(lon) && std::isfinite(lat);
}

std::FILE* openMapFile(int number) {
  int unit = kDataUnit, status = 1;
  SOPNFL(number, unit, status);
  if (status != 0) return nullptr;
  return fio::inputUnit(unit);
}

void closeMapFile() { fio::closeInputUnit(kDataUnit); }

}  // namespace vel
