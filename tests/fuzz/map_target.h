// Shared by the fuzz targets of the map file readers: sinks that look at
// every value they are given, so that nothing is optimised away.
#pragma once

#include <cstdint>
#include <cstdio>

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
std::FILE* fileOf(const uint8_t* data, size_t size);

}  // namespace fuzz
