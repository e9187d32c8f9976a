// Fuzz target of the raw bitmap reader of windows: the input is the file,
// read into a window image of 8, 16, 24 or 32 bits per pixel (the last byte
// chooses), rows of other forms through a converter that checks its arguments.
// A dump of a pixel size the window can neither copy nor convert must be
// refused with result 4, the image untouched and nothing converted.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image_fuzz_support.h"

namespace {

void convertedRow(void* context, const unsigned char* pixels, int y, int n, int rgb) {
  const auto* t = static_cast<const vel::DumpTarget*>(context);
  if (y < 0 || y >= t->height || n < 0 || n > t->width) std::abort();
  volatile unsigned sum = 0;
  for (int i = 0; i < n * (rgb ? 3 : 1); ++i) sum = sum + pixels[i];
}

std::string dump(int w, int h, int depth, int line, int bits, int mode, int background, size_t bytes) {
  char header[128];
  std::snprintf(header, sizeof header, "%-20s%5d %5d %5d %5d %5d %5d %5d %5d %5d       ", "!Bitmap VELUMO X11", w, h,
                depth, line, bits, 32, 0, mode, background);
  std::string s(header, 80);
  for (size_t i = 0; i < bytes; ++i) s += static_cast<char>(i * 11 + 3);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = fuzz::memoryFile(data, size);
  if (!f) return 0;
  static const int kBits[] = {8, 16, 24, 32};
  const int bits = kBits[size > 0 ? data[size - 1] % 4 : 0];
  const int width = 13, height = 7, line = (width * bits / 8 + 3) / 4 * 4;
  std::vector<unsigned char> image(static_cast<size_t>(line) * height, 0x5A);
  vel::DumpTarget t{image.data(), width, height, line, bits, 0, 0, convertedRow, nullptr};
  long long v[9];
  const bool refused = size >= 80 && std::memcmp(data, "!Bitmap", 7) == 0 &&
                       vel::parseRawBitmapHeader(reinterpret_cast<const char*>(data) + 20, 60, v) && v[4] != bits &&
                       v[4] != 8 && v[4] != 24 && v[4] != 32;
  t.context = &t;
  if (refused) t.writeRow = [](void*, const unsigned char*, int, int, int) { std::abort(); };
  const int result = vel::readWindowDump(f, t);
  std::fclose(f);
  if (refused && (result != 4 || image != std::vector<unsigned char>(image.size(), 0x5A))) std::abort();
  return 0;
}

// Dumps of each pixel size, of other sizes and colour modes.
std::vector<std::string> fuzzSeeds() {
  return {
      dump(13, 7, 24, 52, 32, 0, 0, 52 * 7), dump(20, 9, 16, 40, 16, 0, 0, 40 * 9),
      dump(5, 4, 8, 8, 8, 3, 2, 8 * 4),       dump(10, 10, 24, 30, 24, 1, 0, 300),
      dump(3, 3, 8, 4, 8, 0, 7, 12),
  };
}
