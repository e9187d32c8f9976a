// Fuzz target: a coastline file of GSHHS polygons (map/gshhs_?.b or a user
// file of format GSHH), in both byte orders, from memory and from a file
// read in blocks (where skipped polygons are sought over).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "maps/map_files.h"
#include "map_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::MapSink sink;
  for (bool swap : {false, true}) {
    vel::MemorySource memory(data, size);
    vel::decodeCoastline(memory, swap, sink);
  }
  std::FILE* f = fuzz::fileOf(data, size);
  vel::FileSource file(f);
  vel::decodeCoastline(file, true, sink);
  std::fclose(f);
  return 0;
}

// Seeds: two polygons, one across the date line, and a cut one.
std::vector<std::string> fuzzSeeds() {
  const std::vector<int32_t> two = {1, 3, 1, 0, 0, 0, 0, 0, 0, 179000000, 10000000, 181000000, 11000000, 175000000,
                                    12000000, 2, 2, 2, 0, 0, 0, 0, 0, 0, 5000000, -1000000, 6000000, -2000000};
  return {fuzz::words(two, true), fuzz::words(std::vector<int32_t>(two.begin(), two.begin() + 12), true)};
}
