// Fuzz target: a coastline file of GSHHS polygons (map/gshhs_?.b or a user
// file of format GSHH), in both byte orders, from memory and from a file
// read in blocks (where skipped polygons are sought over).
#include <cstddef>
#include <cstdint>

#include "maps/map_files.h"
#include "map_target.h"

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
