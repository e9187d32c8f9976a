// Fuzz target: an outline file (map/mapN.dat), decoded as MAP's pen
// dialect and as the country dialect of the shaded maps, from memory and
// from a file read in blocks.
#include <cstddef>
#include <cstdint>

#include "maps/map_files.h"
#include "map_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::MapSink sink;
  vel::MemorySource pen(data, size);
  vel::decodePenOutline(pen, sink);
  vel::MemorySource country(data, size);
  vel::decodeCountryOutline(country, sink);
  std::FILE* f = fuzz::fileOf(data, size);
  vel::FileSource file(f);
  vel::decodeCountryOutline(file, sink);
  std::fclose(f);
  return 0;
}
