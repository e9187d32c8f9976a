// Fuzz target: a user map file of format MAPG (text), fed in pieces of
// varying size and whole from a file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "maps/map_files.h"
#include "map_target.h"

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
