// What the fuzz targets of the image decoders share: the input as a file,
// and a target of 64 x 48 pixels into which decoded rows are clipped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "raster/image_decoders.h"

namespace fuzz {

// The bytes as a file in memory (nullptr for no bytes at all, as fmemopen
// refuses a size of 0).
inline std::FILE* memoryFile(const uint8_t* data, size_t size) {
  static const char empty = 0;
  return size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : fmemopen(const_cast<char*>(&empty), 0, "rb");
}

class ClippedTarget : public vel::RowSink {
 public:
  void row(const unsigned char* rgb, int x, int y, int n) override {
    int skipped = 0;
    if (!vel::clipRow(kWidth, kHeight, x, y, n, skipped)) return;
    std::memcpy(&pixels[3 * (static_cast<size_t>(y) * kWidth + x)], rgb + 3 * skipped, 3 * static_cast<size_t>(n));
  }
  static constexpr int kWidth = 64, kHeight = 48;
  std::vector<unsigned char> pixels = std::vector<unsigned char>(3 * kWidth * kHeight);
};

}  // namespace fuzz
