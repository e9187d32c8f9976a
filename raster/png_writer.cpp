// PNG files: an 8-bit palette or RGB image, one IDAT chunk of the whole
// deflated image, optional transparency; written to a file or into the
// application's buffer.
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "control/fortran_io.h"
#include "output/deflate.h"
#include "raster/image_writers.h"

namespace vel {

namespace {

// Deflates the whole image into one zlib stream with the compressor helper
// that the PDF writer uses. Returns kImageOk with the stream in out, or the
// failure of the allocation or the compressor.
int compressImage(const unsigned char* in, size_t n, std::unique_ptr<unsigned char[]>& out, size_t& outSize) {
  const size_t room = deflate::bound(n);
  out.reset(new (std::nothrow) unsigned char[room]);
  if (!out) return kImageNoMemory;
  outSize = deflate::compress(in, n, out.get(), room);
  return outSize == 0 ? kImageDeflateEnd : kImageOk;
}

// Appends n bytes to the buffer at position: a size of 0 only counts; 0 when
// they do not fit; else the new position.
long long qqpbuf(unsigned char* buffer, long long bufferSize, long long position, const void* bytes, size_t n) {
  const long long end = position + static_cast<long long>(n);
  if (bufferSize == 0) return end;
  if (end > bufferSize) return 0;
  std::memcpy(buffer + position, bytes, n);
  return end;
}

// Where the PNG goes: a file or the application's buffer.
class Sink {
 public:
  bool openFile(const char* name) {
    file_ = std::make_unique<fio::OutFile>();
    return file_->open(name, fio::OutFile::Mode::Create);
  }
  void openBuffer(unsigned char* buffer, long long size) {
    buffer_ = buffer;
    size_ = size;
  }
  // False once the buffer is too small.
  bool put(const void* data, size_t n) {
    if (file_) {
      file_->write(data, n);
      return true;
    }
    if (full_) return false;
    long long p = qqpbuf(buffer_, size_, position_, data, n);
    if (p == 0 && n > 0) {
      full_ = true;
      return false;
    }
    position_ = p;
    return true;
  }
  bool chunk(const char* type, const unsigned char* data, size_t n) {
    Bytes head;
    head.be32(static_cast<uint32_t>(n));
    head.text(type);
    uLong crc = crc32_z(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (n > 0) crc = crc32_z(crc, data, n);
    Bytes tail;
    tail.be32(static_cast<uint32_t>(crc));
    return put(head.s.data(), head.s.size()) && (n == 0 || put(data, n)) && put(tail.s.data(), tail.s.size());
  }
  // The file's result (written, or not) or the number of bytes in the buffer.
  int finish() {
    if (file_) return file_->close() ? kImageOk : kImageFileError;
    return full_ ? 0 : static_cast<int>(std::min<long long>(position_, INT_MAX));
  }
  bool full() const { return full_; }

 private:
  std::unique_ptr<fio::OutFile> file_;
  unsigned char* buffer_ = nullptr;
  long long size_ = 0, position_ = 0;
  bool full_ = false;
};

// PNG chunks hold at most 2^31 - 1 bytes; the image data of larger images
// goes into several IDAT chunks.
constexpr size_t kMaxChunk = 0x7FFFFFFF;

}  // namespace

uint32_t qqpcrc(const unsigned char* bytes, long long n) {
  if (n <= 0) return 0;
  return static_cast<uint32_t>(crc32_z(0L, bytes, static_cast<size_t>(n)));
}

int QQPPNG(const char* name, const ImageRequest& r, int transparency, int bufferMode, unsigned char* buffer,
           long long bufferSize) {
  Sink out;
  if (bufferMode == 1)
    out.openBuffer(buffer, bufferSize);
  else if (!out.openFile(name))
    return kImageFileError;
  // A result of the writer: a failure, or 0 once the buffer was too small.
  auto failed = [&out](int result) { return out.full() ? 0 : result; };

  const bool rgb = r.imageFormat == kImageRgb;
  static const unsigned char kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  out.put(kSignature, 8);
  ImagePixels pixels;
  const bool loaded = pixels.load(r, rgb || r.colourBits > 8);
  Bytes ihdr;
  ihdr.be32(static_cast<uint32_t>(pixels.width()));
  ihdr.be32(static_cast<uint32_t>(pixels.height()));
  for (unsigned v : {8u, rgb ? 2u : 3u, 0u, 0u, 0u}) ihdr.u8(v);
  if (!out.chunk("IHDR", reinterpret_cast<const unsigned char*>(ihdr.s.data()), ihdr.s.size())) return 0;
  if (!loaded) return failed(kImageNoMemory);

  IndexedImage indexed;
  if (!rgb) {
    if (!makeIndexed(pixels, r, indexed)) return failed(kImageNoMemory);
    unsigned char plte[768];
    for (int i = 0; i < 256; ++i) {
      plte[3 * i] = indexed.red[i];
      plte[3 * i + 1] = indexed.green[i];
      plte[3 * i + 2] = indexed.blue[i];
    }
    if (!out.chunk("PLTE", plte, sizeof plte)) return 0;
  }
  if (transparency == 1) {
    // RGB images make white transparent; palette images the entry of the
    // background (entry 0 of the colour table).
    unsigned char trns[256];
    size_t n = 1;
    if (rgb) {
      static const unsigned char kWhite[6] = {0, 0xFF, 0, 0xFF, 0, 0xFF};
      std::memcpy(trns, kWhite, 6);
      n = 6;
    } else {
      const int k = indexed.quantised ? indexed.backgroundIndex : 0;
      std::memset(trns, 0xFF, sizeof trns);
      trns[k] = 0;
      n = static_cast<size_t>(k) + 1;
    }
    if (!out.chunk("tRNS", trns, n)) return 0;
  }

  // Every row behind the filter byte 0.
  const size_t w = static_cast<size_t>(pixels.width()), h = static_cast<size_t>(pixels.height());
  const size_t rowBytes = rgb ? 3 * w : w;
  const size_t size = h * (rowBytes + 1);
  std::unique_ptr<unsigned char[]> filtered(new (std::nothrow) unsigned char[size]);
  if (!filtered) return failed(kImageNoMemory);
  for (size_t y = 0; y < h; ++y) {
    unsigned char* d = filtered.get() + y * (rowBytes + 1);
    d[0] = 0;
    std::memcpy(d + 1, rgb ? pixels.row(static_cast<int>(y)) : indexed.indices + y * w, rowBytes);
  }
  indexed.owned.reset();
  pixels.release();

  std::unique_ptr<unsigned char[]> packed;
  size_t packedSize = 0;
  const int rc = compressImage(filtered.get(), size, packed, packedSize);
  filtered.reset();
  if (rc != kImageOk) return failed(rc);
  size_t at = 0;
  do {
    const size_t n = std::min(kMaxChunk, packedSize - at);
    if (!out.chunk("IDAT", packed.get() + at, n)) return 0;
    at += n;
  } while (at < packedSize);
  if (!out.chunk("IEND", nullptr, 0)) return 0;
  return out.finish();
}

}  // namespace vel
