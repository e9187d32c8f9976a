// Fuzz target of the raw bitmap reader (WIMAGE on a raster device): the
// input is the file, read into an index or an RGB raster. A file whose pixel
// size is not 8, 24 or 32 bits must be refused with error 3 and leave the
// raster as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "raster/image_decoders.h"
#include "raster/raster_services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/velumo-fuzz-raw-" + std::to_string(getpid()) + ".bmp";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  int w = 17, h = 9, result = 0;
  const bool rgb = size % 2 == 1;
  vel::QQVINI(0, 0, w, h, 1, 0, rgb ? 1 : 0, result);
  if (result != 0) return 0;
  vel::QQVFLL(0, 0, w - 1, h - 1, 7);
  const size_t bytes = static_cast<size_t>(w) * h * (rgb ? 3 : 1);
  const std::vector<unsigned char> before(vel::QQVPTR(), vel::QQVPTR() + bytes);
  long long v[9];
  const bool otherDepth = size >= 80 && std::memcmp(data, "!Bitmap", 7) == 0 &&
                          vel::parseRawBitmapHeader(reinterpret_cast<const char*>(data) + 20, 60, v) &&
                          v[4] != 8 && v[4] != 24 && v[4] != 32;
  int error = 0;
  vel::QQVFIL(path.c_str(), 1, error);
  if (otherDepth && (error != 3 || std::memcmp(before.data(), vel::QQVPTR(), bytes) != 0)) std::abort();
  vel::QQVFIN();
  std::remove(path.c_str());
  return 0;
}

// Files the mutations start from: each pixel size, window dumps, other sizes.
std::vector<std::string> fuzzSeeds() {
  auto file = [](const char* tag, std::vector<int> v, size_t rows) {
    char header[81];
    std::snprintf(header, sizeof header, "%-20s%5d %5d %5d %5d %5d %5d %5d %5d %5d       ", tag, v[0], v[1], v[2], v[3],
                  v[4], v[5], v[6], v[7], v[8]);
    std::string s(header, 80);
    for (size_t i = 0; i < rows; ++i) s += static_cast<char>(i * 37 + 11);
    return s;
  };
  return {
      file("!Bitmap VELUMO VIRT", {17, 9, 8, 17, 8, 32, 0, 1, 0}, 17 * 9),
      file("!Bitmap VELUMO VIRT", {17, 9, 8, 51, 24, 32, 0, 1, 0}, 51 * 9),
      file("!Bitmap VELUMO X11", {20, 12, 24, 80, 32, 32, 0, 2, 0}, 80 * 12),
      file("!Bitmap VELUMO X11", {5, 30, 8, 8, 8, 32, 0, 0, 3}, 8 * 30),
      file("!Bitmap VELUMO VIRT", {40, 3, 8, 120, 24, 32, 0, 1, 0}, 200),
      file("!Bitmap VELUMO X11", {17, 9, 16, 34, 16, 32, 0, 2, 0}, 34 * 9),
  };
}
