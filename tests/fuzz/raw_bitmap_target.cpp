// Fuzz target of the raw bitmap reader (WIMAGE on a raster device): the
// input is the file, read into an index or an RGB raster.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "raster/raster_services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/velumo-fuzz-raw-" + std::to_string(getpid()) + ".bmp";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  int w = 17, h = 9, result = 0;
  vel::QQVINI(0, 0, w, h, 1, 0, size % 2 == 1 ? 1 : 0, result);
  int error = 0;
  vel::QQVFIL(path.c_str(), 1, error);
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
  };
}
