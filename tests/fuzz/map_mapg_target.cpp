// Fuzz target: a user map file of format MAPG (text), fed in pieces of
// varying size and whole from a file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "maps/map_files.h"
#include "map_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::MapSink sink;
  auto decoder = std::make_unique<vel::MapgDecoder>();
  const size_t piece = size > 0 ? data[0] % 13 + 1 : 1;
  const char* text = reinterpret_cast<const char*>(data);
  for (size_t i = 0; i < size; i += piece) decoder->feed(text + i, size - i < piece ? size - i : piece, sink);
  decoder->finish(sink);
  std::FILE* f = fuzz::fileOf(data, size);
  vel::decodeMapgFile(f, sink);
  std::fclose(f);
  return 0;
}

// Seeds: points with and without a leading "#" line, in free format.
std::vector<std::string> fuzzSeeds() {
  return {"# first line of the map\n1 2\n3,4\n5.5d1 -6E-1\n#\n-170.25 45\n170 45.5\n",
          "12.5 50\n13 51\nnot a point\n\n14 52\r\n15 53"};
}
