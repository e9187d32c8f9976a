// BMP files: an uncompressed 8-bit palette or 24-bit image, rows from the
// bottom up, each padded to four bytes.
#include <cstring>
#include <memory>
#include <new>

#include "control/fortran_io.h"
#include "raster/image_writers.h"

namespace vel {

int QQPBMP(const char* name, const ImageRequest& r) {
  fio::OutFile f;
  if (!f.open(name, fio::OutFile::Mode::Create)) return kImageFileError;
  // end closes the file on every return after the open, and turns a result that would be kImageOk
  // into kImageFileError when the close fails.
  auto end = [&f](int result) {
    const bool written = f.close();
    return result == kImageOk && !written ? kImageFileError : result;
  };

  const bool rgb = r.imageFormat == kImageRgb;
  ImagePixels pixels;
  // The second argument asks for true-colour pixels when the request is RGB or has more than 8
  // colour bits.
  const bool loaded = pixels.load(r, rgb || r.colourBits > 8);
  const unsigned long long w = static_cast<unsigned>(pixels.width()), h = static_cast<unsigned>(pixels.height());
  const unsigned long long colours = rgb ? 0 : 256, size = rgb ? 3 : 1;
  // Rows are padded to a multiple of four bytes: a 24-bit row of width 5 takes 15 bytes, rounded
  // up to 16.
  const unsigned long long stride = (w * size + 3) / 4 * 4;
  // The 54 header bytes, the padded rows, and 4 bytes for each of the 256 palette entries (1024)
  // of an 8-bit image.
  const unsigned long long fileSize = 54 + stride * h + 4 * colours;
  if (fileSize > 0xFFFFFFFFULL) return end(kImageNoMemory);  // beyond what the format can hold

  Bytes head;
  head.text("BM");
  head.le32(static_cast<uint32_t>(fileSize));
  head.le32(0);
  head.le32(static_cast<uint32_t>(54 + 4 * colours));
  head.le32(40);
  head.le32(static_cast<uint32_t>(w));
  head.le32(static_cast<uint32_t>(h));
  head.le16(1);
  head.le16(rgb ? 24 : 8);
  head.le32(0);
  head.le32(static_cast<uint32_t>(stride * h));
  head.le32(2500);
  head.le32(2500);
  head.le32(static_cast<uint32_t>(colours));
  head.le32(static_cast<uint32_t>(colours));
  f.write(head.s.data(), head.s.size());
  // The header is written before this check, so a failed load still leaves a complete header in
  // the file.
  if (!loaded) return end(kImageNoMemory);

  IndexedImage indexed;
  if (!rgb) {
    if (!makeIndexed(pixels, r, indexed)) return end(kImageNoMemory);
    unsigned char palette[1024];
    for (int i = 0; i < 256; ++i) {
      palette[4 * i] = indexed.blue[i];
      palette[4 * i + 1] = indexed.green[i];
      palette[4 * i + 2] = indexed.red[i];
      palette[4 * i + 3] = 0;
    }
    f.write(palette, sizeof palette);
  }

  std::unique_ptr<unsigned char[]> line(new (std::nothrow) unsigned char[stride]);
  if (!line) return end(kImageNoMemory);
  // Zeroing once is enough: later rows overwrite only their first w*size bytes, so the padding
  // stays zero.
  std::memset(line.get(), 0, stride);
  // Counts down from h-1 to 0 without unsigned wrap, writing the bottom row first.
  for (unsigned long long y = h; y-- > 0;) {
    if (rgb) {
      const unsigned char* p = pixels.row(static_cast<int>(y));
      for (unsigned long long x = 0; x < w; ++x) {
        line[3 * x] = p[3 * x + 2];
        line[3 * x + 1] = p[3 * x + 1];
        line[3 * x + 2] = p[3 * x];
      }
    } else {
      std::memcpy(line.get(), indexed.indices + y * w, w);
    }
    f.write(line.get(), stride);
  }
  return end(kImageOk);
}

}  // namespace vel
