// GIF files: GIF87a, or GIF89a with a transparent background, one image of
// 256 colours compressed by LZW with codes of 9 to 12 bits.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "control/fortran_io.h"
#include "raster/image_writers.h"

namespace vel {

namespace {

constexpr int kTableSize = 5021;  // a prime above the 4096 codes
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstCode = 258;
constexpr int kLastCode = 4094;   // the table is cleared once this code is given
constexpr int kMaxSide = 65535;   // the screen and image sizes are 16-bit

// Codes packed least significant bit first into sub-blocks of 255 bytes.
class CodePacker {
 public:
  explicit CodePacker(fio::OutFile& f) : f_(f) {}
  void put(unsigned code, int bits) {
    acc_ |= static_cast<uint32_t>(code) << held_;
    held_ += bits;
    while (held_ >= 8) {
      byte(acc_ & 0xFF);
      acc_ >>= 8;
      held_ -= 8;
    }
  }
  // The complete bytes and the byte being filled (even when it holds no
  // code bits) as the last sub-block.
  void flush() {
    block_[length_++] = static_cast<unsigned char>(acc_ & 0xFF);
    const unsigned char n = static_cast<unsigned char>(length_);
    f_.write(&n, 1);
    f_.write(block_, length_);
    length_ = 0;
    acc_ = 0;
    held_ = 0;
  }

 private:
  void byte(uint32_t b) {
    block_[length_++] = static_cast<unsigned char>(b);
    if (length_ == 255) {
      const unsigned char n = 255;
      f_.write(&n, 1);
      f_.write(block_, 255);
      length_ = 0;
    }
  }
  fio::OutFile& f_;
  unsigned char block_[256];
  size_t length_ = 0;
  uint32_t acc_ = 0;
  int held_ = 0;
};

struct LzwTables {
  std::unique_ptr<int16_t[]> codes{new (std::nothrow) int16_t[kTableSize]};
  std::unique_ptr<uint16_t[]> prefixes{new (std::nothrow) uint16_t[kTableSize]};
  std::unique_ptr<uint8_t[]> suffixes{new (std::nothrow) uint8_t[kTableSize]};
  bool ready() const { return codes && prefixes && suffixes; }
  void clear() { std::fill(codes.get(), codes.get() + kTableSize, static_cast<int16_t>(-1)); }
};

// The LZW data of w x h indices taken from rows of the given length.
void compress(const unsigned char* indices, size_t rowLength, int w, int h, LzwTables& t, CodePacker& out) {
  int bits = 9, next = kFirstCode;
  out.put(kClearCode, bits);
  t.clear();
  int prefix = indices[0];
  bool first = true;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = indices + static_cast<size_t>(y) * rowLength;
    for (int x = 0; x < w; ++x) {
      if (first) {
        first = false;
        continue;
      }
      const int c = row[x];
      int i = (c << 4) ^ prefix;
      const int step = i == 0 ? 1 : kTableSize - i;
      bool known = false;
      while (t.codes[i] != -1) {
        if (t.prefixes[i] == prefix && t.suffixes[i] == c) {
          prefix = t.codes[i];
          known = true;
          break;
        }
        i -= step;
        if (i < 0) i += kTableSize;
      }
      if (known) continue;
      t.codes[i] = static_cast<int16_t>(next);
      t.prefixes[i] = static_cast<uint16_t>(prefix);
      t.suffixes[i] = static_cast<uint8_t>(c);
      out.put(static_cast<unsigned>(prefix), bits);
      prefix = c;
      if (next == 1 << bits) ++bits;
      ++next;
      if (next == kLastCode + 1) {
        out.put(kClearCode, bits);
        bits = 9;
        next = kFirstCode;
        t.clear();
      }
    }
  }
  out.put(static_cast<unsigned>(prefix), bits);
  out.put(kEndCode, bits);
  out.flush();
}

}  // namespace

int QQPGIF(const char* name, const ImageRequest& r, int backgroundIndex, int transparency) {
  fio::OutFile f;
  if (!f.open(name, fio::OutFile::Mode::Create)) return kImageFileError;
  LzwTables tables;
  if (!tables.ready()) {
    f.close();
    return kImageNoMemory;
  }
  auto end = [&f](int result) {
    const bool written = f.close();
    return result == kImageOk && !written ? kImageFileError : result;
  };

  const bool quantise = r.colourBits > 8;
  ImagePixels pixels;
  const bool loaded = pixels.load(r, quantise);
  // An image beyond the 16-bit sizes is written as far as they reach.
  const int w = std::min(pixels.width(), kMaxSide), h = std::min(pixels.height(), kMaxSide);
  Bytes head;
  head.text(transparency == 1 ? "GIF89a" : "GIF87a");
  head.le16(static_cast<unsigned>(w));
  head.le16(static_cast<unsigned>(h));
  head.u8(0xF7);  // global table of 256 colours of 8 bits
  IndexedImage indexed;
  if (!loaded || !makeIndexed(pixels, r, indexed)) {
    head.u8(static_cast<unsigned>(backgroundIndex));
    head.u8(0);
    f.write(head.s.data(), head.s.size());
    return end(kImageNoMemory);
  }
  const unsigned background = indexed.quantised ? static_cast<unsigned>(indexed.backgroundIndex)
                                                 : static_cast<unsigned>(backgroundIndex) & 0xFF;
  head.u8(background);
  head.u8(0);
  for (int i = 0; i < 256; ++i) {
    head.u8(indexed.red[i]);
    head.u8(indexed.green[i]);
    head.u8(indexed.blue[i]);
  }
  if (transparency == 1) {
    for (unsigned v : {0x21u, 0xF9u, 0x04u, 0x01u, 0u, 0u, background, 0u}) head.u8(v);
  }
  head.u8(0x2C);
  head.le16(0);
  head.le16(0);
  head.le16(static_cast<unsigned>(w));
  head.le16(static_cast<unsigned>(h));
  head.u8(0);
  head.u8(8);  // minimum code size
  f.write(head.s.data(), head.s.size());

  CodePacker packer(f);
  compress(indexed.indices, static_cast<size_t>(pixels.width()), w, h, tables, packer);
  const unsigned char trailer[2] = {0x00, 0x3B};
  f.write(trailer, 2);
  return end(kImageOk);
}

}  // namespace vel
