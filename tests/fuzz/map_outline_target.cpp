// Fuzz target: an outline file (map/mapN.dat), decoded as MAP's pen
// dialect and as the country dialect of the shaded maps, from memory and
// from a file read in blocks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "maps/map_files.h"
#include "map_fuzz.h"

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

// Seeds: a pen file and a country file.
std::vector<std::string> fuzzSeeds() {
  return {fuzz::words({190000, 110000, -3000, 191500, 69000, -2000, 10000, 179999, 20000, 30000, -2000, -9000}, false),
          fuzz::words({15000, -3000, 181000, 92000, -1000, 183000, 94000, 184000, 95000, 34000, -3000, 185000, 96000,
                       186000, 97000, 187000, 95000, -9000, -9000, -9000},
                      false)};
}
