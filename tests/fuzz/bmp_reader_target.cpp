// Fuzz target of the BMP reader: the input is the file, placed at a corner
// that the first byte chooses, so that rows are clipped on every side.
#include <cstdint>
#include <string>
#include <vector>

#include "../unit/image_files_support.h"
#include "image_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = fuzz::memoryFile(data, size);
  if (!f) return 0;
  fuzz::ClippedTarget target;
  const int corner = size > 0 ? data[0] % 4 : 0;
  vel::decodeBmp(f, corner & 1 ? -7 : 3, corner & 2 ? 40 : -5, target);
  std::fclose(f);
  return 0;
}

// Files of each depth, the run-length codings, a top-down file and a longer
// information header.
std::vector<std::string> fuzzSeeds() {
  std::vector<vt::Rgb> grey;
  for (int i = 0; i < 16; ++i) grey.push_back({i * 17, i * 17, 255 - i * 17});
  std::string rows8, rows24;
  for (int i = 0; i < 12 * 10; ++i) rows8 += static_cast<char>(i % 16);
  for (int i = 0; i < 36 * 10; ++i) rows24 += static_cast<char>(i * 7);
  return {
      vt::bmpFile(9, 3, 1, 0, {{0, 0, 0}, {255, 255, 255}}, std::string("\xa5\x80\x00\x00\x5a\x00\x00\x00\xff\x80\x00\x00", 12)),
      vt::bmpFile(7, 4, 4, 0, grey, std::string(16, '\x37')),
      vt::bmpFile(12, 10, 8, 0, grey, rows8),
      vt::bmpFile(12, -10, 24, 0, {}, rows24),
      vt::bmpFile(7, 3, 8, 1, grey, std::string("\x02\x01\x00\x03\x02\x03\x04\x00\x02\x04\x00\x00\x00\x02\x01\x01\x07\x01\x00\x01", 20)),
      vt::bmpFile(8, 2, 4, 2, grey, std::string("\x00\x06\x12\x34\x51\x00\x02\x13\x00\x00\x00\x03\x54\x30\x05\x21\x00\x01", 18)),
  };
}
