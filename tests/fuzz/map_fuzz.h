// Shared by the fuzz targets of the map file readers (map_*_target.cpp): sinks that look at
// every value they are given, so that nothing is optimised away.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "control/types.h"

namespace fuzz {

struct MapSink {
  double sum = 0;
  long long count = 0;
  void take(vel::real a, vel::real b) {
    sum += static_cast<double>(a) + static_cast<double>(b);
    ++count;
  }
  void move(vel::real lon, vel::real lat) { take(lon, lat); }
  void draw(vel::real lon, vel::real lat) { take(lon, lat); }
  bool begin(int code) { return code != 123456; }
  void point(vel::real lon, vel::real lat) { take(lon, lat); }
  void end() { ++count; }
  bool polygon(int level, int n) { return (level & 1) == 0 || n < 3; }
  void point(vel::real lon, vel::real lat, bool newLine) { take(lon, newLine ? lat : -lat); }
};

// A temporary file holding the bytes, positioned at its start.
inline std::FILE* fileOf(const uint8_t* data, size_t size) {
  std::FILE* f = std::tmpfile();
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::rewind(f);
  return f;
}

// A byte string of 4-byte values in the given order.
inline std::string words(const std::vector<int32_t>& v, bool bigEndian) {
  std::string s;
  for (int32_t x : v) {
    const uint32_t u = static_cast<uint32_t>(x);
    for (int k = 0; k < 4; ++k) s += static_cast<char>(bigEndian ? u >> (24 - 8 * k) : u >> (8 * k));
  }
  return s;
}

}  // namespace fuzz
