// TIFF files: little-endian, uncompressed, one strip per row, as a palette,
// RGB or bilevel image.
#include <cstring>
#include <memory>
#include <new>

#include "control/fortran_io.h"
#include "raster/image_writers.h"

namespace vel {

namespace {

// TIFF field types: SHORT is two bytes, LONG four, RATIONAL two LONGs (numerator over
// denominator).
constexpr unsigned kShort = 3, kLong = 4, kRational = 5;

// One directory entry: tag, type, count and the value field. A value that
// fits its four bytes stands there, a SHORT in the first two.
void entry(Bytes& b, unsigned tag, unsigned type, uint32_t count, uint32_t value) {
  b.le16(tag);
  b.le16(type);
  b.le32(count);
  // A single SHORT is padded with a zero SHORT so that every entry stays twelve bytes.
  if (type == kShort && count == 1) {
    b.le16(value);
    b.le16(0);
  } else {
    b.le32(value);
  }
}

}  // namespace

int QQPTIF(const char* name, const ImageRequest& r, int resolution, int resolutionUnit, int screenMode) {
  fio::OutFile f;
  if (!f.open(name, fio::OutFile::Mode::Create)) return kImageFileError;
  // Closes the file on every exit; a failed close turns success into kImageFileError but leaves an
  // earlier error as it is.
  auto end = [&f](int result) {
    const bool written = f.close();
    return result == kImageOk && !written ? kImageFileError : result;
  };

  // Any format other than RGB or bilevel is written as a palette image.
  const int format = r.imageFormat == kImageRgb ? kImageRgb : r.imageFormat == kImageBilevel ? kImageBilevel : kImageIndex;
  const bool trueColour = r.colourBits > 8;
  ImagePixels pixels;
  const bool loaded = pixels.load(r, format == kImageRgb || trueColour);
  const unsigned long long w = static_cast<unsigned>(pixels.width()), h = static_cast<unsigned>(pixels.height());
  // Bilevel rows pack eight pixels per byte, rounded up: a width of 10 gives 2 bytes.
  const unsigned long long rowLength = format == kImageBilevel ? (w + 7) / 8 : format == kImageRgb ? 3 * w : w;

  // The layout: the directory, the strip offsets and byte counts, the two
  // resolutions, the bits per sample or colour map, the rows.
  const unsigned entries = format == kImageIndex ? 14 : 13;
  // Strip byte counts become LONG once a row exceeds 65535 bytes.
  const unsigned countType = rowLength > 0xFFFF ? kLong : kShort;
  const unsigned long long countSize = countType == kLong ? 4 : 2;
  // The directory starts at 8, after the 8-byte header: 2 bytes of entry count, 12 per entry and 4
  // for the next-directory offset, so 14 entries end at 182.
  const unsigned long long D = 14 + 12ULL * entries;
  const unsigned long long counts = D + 4 * h;
  const unsigned long long xres = counts + countSize * h;
  const unsigned long long extra = xres + 16;
  // Example for a palette image with 100 rows: D = 182, counts = 582, xres = 782, extra = 798, and
  // the rows begin at E = 798 + 1536 = 2334.
  const unsigned long long E = extra + (format == kImageIndex ? 1536 : format == kImageRgb ? 6 : 0);
  if (E + rowLength * h > 0xFFFFFFFFULL) return end(kImageNoMemory);  // beyond 32-bit offsets

  Bytes b;
  // "II" marks little-endian, 42 is the TIFF magic, and the first directory follows at offset 8.
  b.u8('I');
  b.u8('I');
  b.le16(42);
  b.le32(8);
  b.le16(entries);
  // Width and height are written as LONG when either exceeds 65535.
  const unsigned sizeType = w > 0xFFFF || h > 0xFFFF ? kLong : kShort;
  entry(b, 254, kLong, 1, 0);
  entry(b, 256, sizeType, 1, static_cast<uint32_t>(w));
  entry(b, 257, sizeType, 1, static_cast<uint32_t>(h));
  if (format == kImageRgb)
    entry(b, 258, kShort, 3, static_cast<uint32_t>(extra));
  else
    entry(b, 258, kShort, 1, format == kImageBilevel ? 1 : 8);
  entry(b, 259, kShort, 1, 1);
  // Photometric interpretation: 3 is palette, 2 is RGB, 1 is black-is-zero.
  entry(b, 262, kShort, 1, format == kImageIndex ? 3 : format == kImageRgb ? 2 : 1);
  // Arrays that fit the value field stand in it, as readers expect.
  entry(b, 273, kLong, static_cast<uint32_t>(h), static_cast<uint32_t>(h == 1 ? E : D));
  entry(b, 277, kShort, 1, format == kImageRgb ? 3 : 1);
  // One row per strip, matching the per-row offsets and counts.
  entry(b, 278, kShort, 1, 1);
  // The counts fit in the entry itself: one SHORT count is padded with zero, and a second is
  // written only when there are two rows.
  if (countSize * h <= 4) {
    b.le16(279);
    b.le16(countType);
    b.le32(static_cast<uint32_t>(h));
    if (countType == kLong) {
      b.le32(static_cast<uint32_t>(rowLength));
    } else {
      b.le16(static_cast<unsigned>(rowLength));
      b.le16(h == 2 ? static_cast<unsigned>(rowLength) : 0);
    }
  } else {
    entry(b, 279, countType, static_cast<uint32_t>(h), static_cast<uint32_t>(counts));
  }
  entry(b, 282, kRational, 1, static_cast<uint32_t>(xres));
  entry(b, 283, kRational, 1, static_cast<uint32_t>(xres + 8));
  entry(b, 296, kShort, 1, static_cast<uint32_t>(resolutionUnit));
  if (format == kImageIndex) entry(b, 320, kShort, 768, static_cast<uint32_t>(extra));
  b.le32(0);
  // The offset and count arrays are written at D and counts even when the entries hold them
  // inline, so the layout computed above stays fixed.
  for (unsigned long long i = 0; i < h; ++i) b.le32(static_cast<uint32_t>(E + i * rowLength));
  for (unsigned long long i = 0; i < h; ++i) countType == kLong ? b.le32(static_cast<uint32_t>(rowLength)) : b.le16(static_cast<unsigned>(rowLength));
  for (int i = 0; i < 2; ++i) {
    b.le32(static_cast<uint32_t>(resolution));
    b.le32(1);
  }
  // The header goes out even if the pixels failed to load, before kImageNoMemory is returned.
  f.write(b.s.data(), b.s.size());
  if (!loaded) return end(kImageNoMemory);

  if (format == kImageRgb) {
    Bytes bits;
    // The three bits-per-sample SHORTs fill the 6 bytes at extra, directly before the rows at E.
    for (int i = 0; i < 3; ++i) bits.le16(8);
    f.write(bits.s.data(), bits.s.size());
    for (unsigned long long y = 0; y < h; ++y) f.write(pixels.row(static_cast<int>(y)), rowLength);
    return end(kImageOk);
  }

  if (format == kImageIndex) {
    IndexedImage indexed;
    if (!makeIndexed(pixels, r, indexed)) return end(kImageNoMemory);
    Bytes map;
    for (const unsigned char* c : {indexed.red, indexed.green, indexed.blue})
      for (int i = 0; i < 256; ++i) map.le16(c[i] * 257u);
    f.write(map.s.data(), map.s.size());
    for (unsigned long long y = 0; y < h; ++y) f.write(indexed.indices + y * w, w);
    return end(kImageOk);
  }

  // Bilevel: the background bit where all three components have the
  // background value (white on a reversed screen, else black), the other bit elsewhere.
  const int value = screenMode == 2 ? 255 : 0;
  const int backgroundBit = screenMode == 2 ? 1 : 0;
  // The buffer is zeroed, so only the 1 bits need setting.
  std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[rowLength * h]());
  if (!packed) return end(kImageNoMemory);
  bool indexIsBackground[256];
  for (int i = 0; i < 256; ++i) {
    unsigned char c[3];
    coloursOf(r, i, c);
    indexIsBackground[i] = c[0] == value && c[1] == value && c[2] == value;
  }
  for (unsigned long long y = 0; y < h; ++y) {
    const unsigned char* p = pixels.row(static_cast<int>(y));
    unsigned char* d = packed.get() + y * rowLength;
    for (unsigned long long x = 0; x < w; ++x) {
      const bool background = pixels.rgb() ? p[3 * x] == value && p[3 * x + 1] == value && p[3 * x + 2] == value
                                           : indexIsBackground[p[x]];
      // Bits are filled from the most significant bit: x = 10 sets mask 0x20 in byte 1.
      if (background == (backgroundBit == 1)) d[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
  }
  f.write(packed.get(), rowLength * h);
  return end(kImageOk);
}

}  // namespace vel
