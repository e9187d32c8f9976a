// Readers of the map data files: the outline files (map/mapN.dat, 4-byte
// integers in host order, read by the pen decoder of MAP and by the country
// decoder of the shaded maps), the coastline files (big-endian polygons of
// the GSHHS layout) and the text files of MAPFIL's MAPG format.
//
// A file is read in large blocks and decoded in memory; the decoders take any
// source with the interface of MemorySource, so that the same code reads a
// file and a buffer. Every count is checked against what the source still
// holds: a short or corrupt file ends early, never past a buffer.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "control/types.h"

namespace vel {

// 4-byte values from a buffer, in host order.
class MemorySource {
 public:
  MemorySource(const void* data, size_t size) : p_(static_cast<const unsigned char*>(data)), n_(size / 4) {}
  bool next(int32_t& v) {
    if (i_ >= n_) return false;
    std::memcpy(&v, p_ + 4 * i_, 4);
    ++i_;
    return true;
  }
  // Skips up to count values; false when fewer were left.
  bool skip(long long count) {
    if (count < 0 || static_cast<unsigned long long>(count) > n_ - i_) {
      i_ = n_;
      return false;
    }
    i_ += static_cast<size_t>(count);
    return true;
  }
  // Whole values not yet read.
  long long remaining() const { return static_cast<long long>(n_ - i_); }
  long long consumed() const { return static_cast<long long>(i_); }

 private:
  const unsigned char* p_;
  size_t n_;
  size_t i_ = 0;
};

// 4-byte values from an open file, read in blocks of 64 KiB; a last partial
// value is not read.
class FileSource {
 public:
  explicit FileSource(std::FILE* f);
  bool next(int32_t& v) {
    if (pos_ + 4 > len_ && !refill()) return false;
    std::memcpy(&v, buf_.get() + pos_, 4);
    pos_ += 4;
    ++consumed_;
    return true;
  }
  bool skip(long long count);
  long long remaining() const { return (left_ + static_cast<long long>(len_ - pos_)) / 4; }
  long long consumed() const { return consumed_; }

 private:
  bool refill();
  static constexpr size_t kBlock = 1 << 16;
  std::FILE* f_;
  std::unique_ptr<unsigned char[]> buf_;
  size_t pos_ = 0, len_ = 0;
  long long left_ = 0;  // bytes of the file not yet in the buffer
  long long consumed_ = 0;
};

// Markers of the outline files.
constexpr int32_t kMarkDraw = -2000;
constexpr int32_t kMarkMove = -3000;
constexpr int32_t kMarkEnd = -9000;
constexpr int32_t kMarkIgnored = -1000;

inline real outlineLongitude(int32_t v) { return static_cast<real>(v) / 1000 - 180; }
inline real outlineLatitude(int32_t v) { return static_cast<real>(v) / 1000 - 90; }

// The pen dialect of the outline files (MAP): pairs of longitude and
// latitude, -3000 after a pair starts a line there and keeps the pen up for
// the following pairs, -2000 after a pair draws to it and puts the pen down,
// -9000 ends the data. sink.move(lon, lat) and sink.draw(lon, lat) receive
// the points in degrees.
template <class Source, class Sink>
void decodePenOutline(Source& src, Sink& sink) {
  int state = 1;
  bool draw = false;
  int32_t lonValue = 0, latValue = 0;
  auto flush = [&] {
    const real lon = outlineLongitude(lonValue), lat = outlineLatitude(latValue);
    if (draw) {
      sink.draw(lon, lat);
    } else {
      sink.move(lon, lat);
    }
  };
  for (int32_t v; src.next(v);) {
    if (state == 1) {
      if (v == kMarkEnd) return;
      lonValue = v;
      state = 2;
    } else if (state == 2) {
      latValue = v;
      state = 3;
    } else if (v >= -1) {
      flush();
      lonValue = v;
      state = 2;
    } else {
      if (v == kMarkDraw) draw = true;
      if (v == kMarkMove) draw = false;
      flush();
      if (v == kMarkEnd) return;
      state = 1;
    }
  }
}

// The country dialect of the outline files (shaded maps): each polygon is
// introduced by its code * 1000 and a marker (a negative value other than
// -1000 and -9000), then its points as pairs; -1000 is ignored anywhere.
// sink.begin(code) is called for the code of each polygon and may return
// false to stop reading; sink.point(lon, lat) receives every complete pair;
// sink.end() closes each polygon (also one cut off by the end of the data).
template <class Source, class Sink>
void decodeCountryOutline(Source& src, Sink& sink) {
  int state = 1;
  real first = 0, second = 0;
  bool open = false;
  for (int32_t v; src.next(v);) {
    if (v == kMarkIgnored) continue;
    if (v >= 0) {
      if (state == 1) {
        first = static_cast<real>(v) / 1000;
        state = 2;
      } else {
        second = static_cast<real>(v) / 1000;
        if (open) sink.point(first - 180, second - 90);
        state = 1;
      }
      continue;
    }
    if (open) sink.end();
    open = false;
    if (v == kMarkEnd) return;
    state = 1;
    if (!sink.begin(nint(first))) return;
    open = true;
  }
  if (open) sink.end();
}

// The coastline files: polygons of a header of nine big-endian 4-byte words
// (identifier, n, level, west, east, south, north, area, one more) and n
// points of two words, millionths of a degree. sink.polygon(level, n) says
// whether the polygon is used; sink.point(lon, lat, newLine) receives its
// points, longitudes above 180 reduced by 360, with newLine set for the
// first point and after a jump of more than 15 degrees in longitude (across
// the date line). A count that is negative or larger than what the source
// still holds ends the data, as does its end at any read.
template <class Source, class Sink>
void decodeCoastline(Source& src, bool swapBytes, Sink& sink) {
  auto get = [&](int32_t& v) {
    if (!src.next(v)) return false;
    if (swapBytes) v = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(v)));
    return true;
  };
  for (;;) {
    int32_t header[9];
    for (int32_t& h : header)
      if (!get(h)) return;
    const int32_t n = header[1];
    if (n < 0 || 2 * static_cast<long long>(n) > src.remaining()) return;
    if (!sink.polygon(header[2], n)) {
      src.skip(2 * static_cast<long long>(n));
      continue;
    }
    double previous = 0;
    for (int32_t i = 0; i < n; ++i) {
      int32_t x, y;
      if (!get(x) || !get(y)) return;
      double lon = x * 1e-6;
      if (lon > 180) lon -= 360;
      const bool newLine = i == 0 || std::fabs(lon - previous) > 15;
      previous = lon;
      sink.point(static_cast<real>(lon), static_cast<real>(y * 1e-6), newLine);
    }
  }
}

// The two numbers at the start of a MAPG text line, read in free format
// (blanks or commas between them, Fortran exponents with D allowed, anything
// after the second ignored); false when the line does not start with two
// finite numbers.
bool mapgPoint(const char* line, size_t length, real& lon, real& lat);

// The MAPG text format: a line starting with "#" starts a new line of the
// map; every other line that holds two numbers is a point (longitude,
// latitude) and continues the line. The first point of the data starts a
// line too, "#" or not. Lines of any length are read whole; lines that are
// not two numbers are skipped. sink.point(lon, lat, newLine).
class MapgDecoder {
 public:
  // Feeds a piece of the text; pieces may split lines anywhere.
  template <class Sink>
  void feed(const char* data, size_t size, Sink& sink) {
    for (size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == '\n') {
        line(sink);
      } else if (length_ < kKept) {
        kept_[length_++] = c;
      } else {
        longLine_ = true;
      }
    }
  }
  // Ends the text: a last line without a newline counts.
  template <class Sink>
  void finish(Sink& sink) {
    if (length_ > 0 || longLine_) line(sink);
  }

 private:
  template <class Sink>
  void line(Sink& sink) {
    size_t n = length_;
    if (n > 0 && kept_[n - 1] == '\r') --n;
    if (n > 0 && kept_[0] == '#') {
      start_ = true;
    } else {
      real lon, lat;
      if (mapgPoint(kept_, n, lon, lat)) {
        sink.point(lon, lat, start_);
        start_ = false;
      }
    }
    length_ = 0;
    longLine_ = false;
  }
  // The two numbers of a point fit in the first 4 KiB of a line; the rest of
  // a longer line is read and dropped.
  static constexpr size_t kKept = 4096;
  char kept_[kKept];
  size_t length_ = 0;
  bool longLine_ = false;
  bool start_ = true;
};

// Decodes a whole MAPG text from an open file, read in blocks.
template <class Sink>
void decodeMapgFile(std::FILE* f, Sink& sink) {
  auto decoder = std::make_unique<MapgDecoder>();
  auto buf = std::make_unique<char[]>(1 << 16);
  for (size_t n; (n = std::fread(buf.get(), 1, 1 << 16, f)) > 0;) decoder->feed(buf.get(), n, sink);
  decoder->finish(sink);
}

// Opens map data file `number` through SOPNFL (which reports an open error)
// and returns it, or nullptr; closeMapFile() closes it.
std::FILE* openMapFile(int number);
void closeMapFile();

}  // namespace vel
