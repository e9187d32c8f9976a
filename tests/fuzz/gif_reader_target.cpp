// Fuzz target of the GIF reader: the input is the file, placed at a corner
// that the first byte chooses.
#include <cstdint>
#include <string>
#include <vector>

#include "../unit/image_files_support.h"
#include "image_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = fuzz::memoryFile(data, size);
  if (!f) return 0;
  fuzz::ClippedTarget target;
  const int corner = size > 0 ? data[size - 1] % 4 : 0;
  vel::decodeGif(f, corner & 1 ? -3 : 50, corner & 2 ? 44 : -2, target);
  std::fclose(f);
  return 0;
}

// Images with literal codes and with strings, interlaced, with extensions,
// with small and large code sizes.
std::vector<std::string> fuzzSeeds() {
  const std::vector<vt::Rgb> four = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  std::vector<vt::Rgb> grey;
  for (int i = 0; i < 256; ++i) grey.push_back({i, i, i});
  std::vector<int> indices;
  for (int i = 0; i < 20 * 15; ++i) indices.push_back((i * 13) % 256);
  std::vector<int> runs{4, 1};
  for (int i = 0; i < 600; ++i) runs.push_back(i < 300 ? 1 + i % 3 : 6 + i % 20);
  runs.push_back(5);
  const std::string extension("\x21\xf9\x04\x01\x00\x00\x00\x00\x21\xfe\x02hi\x00", 14);
  return {
      vt::gifFile(20, 15, grey, vt::gifData(vt::literalCodes(indices))),
      vt::gifFile(20, 15, grey, vt::gifData(vt::literalCodes(indices)), true, extension),
      vt::gifFile(6, 1, four, vt::gifData({4, 1, 6, 7, 5}, 2)),
      vt::gifFile(30, 25, four, vt::gifData(runs, 2), true),
  };
}
