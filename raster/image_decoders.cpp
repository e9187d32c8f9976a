#include "raster/image_decoders.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace vel {

namespace {

// Bytes of a file read through one large buffer, counting the position.
class ByteReader {
 public:
  explicit ByteReader(std::FILE* f) : f_(f), buffer_(new (std::nothrow) unsigned char[kSize]) {}
  bool ok() const { return buffer_ != nullptr; }
  // The next byte, or -1 at the end of the file.
  int byte() {
    if (pos_ == len_ && !fill()) return -1;
    ++consumed_;
    return buffer_[pos_++];
  }
  // n bytes into out; false when the file ends first.
  bool read(unsigned char* out, size_t n) {
    while (n > 0) {
      if (pos_ == len_) {
        if (n >= kSize) {  // large pieces straight from the file
          const size_t got = std::fread(out, 1, n, f_);
          consumed_ += got;
          return got == n;
        }
        if (!fill()) return false;
      }
      const size_t k = std::min(n, len_ - pos_);
      std::memcpy(out, buffer_.get() + pos_, k);
      pos_ += k;
      consumed_ += k;
      out += k;
      n -= k;
    }
    return true;
  }
  bool skip(unsigned long long n) {
    while (n > 0) {
      if (pos_ == len_ && !fill()) return false;
      const size_t k = static_cast<size_t>(std::min<unsigned long long>(n, len_ - pos_));
      pos_ += k;
      consumed_ += k;
      n -= k;
    }
    return true;
  }
  unsigned long long position() const { return consumed_; }

 private:
  static constexpr size_t kSize = 1 << 14;
  bool fill() {
    len_ = std::fread(buffer_.get(), 1, kSize, f_);
    pos_ = 0;
    return len_ > 0;
  }
  std::FILE* f_;
  std::unique_ptr<unsigned char[]> buffer_;
  size_t pos_ = 0, len_ = 0;
  unsigned long long consumed_ = 0;
};

uint32_t le16(const unsigned char* p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }
uint32_t le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Bytes from the current position to the end of the file; -1 when unknown.
long long bytesLeft(std::FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  if (std::fseek(f, here, SEEK_SET) != 0 || end < here) return -1;
  return end - here;
}

// Hands a row to the sink when its position is an int at all.
void emit(RowSink& sink, const unsigned char* rgb, long long x, long long y, int n) {
  if (n <= 0 || x < INT_MIN || x > INT_MAX || y < INT_MIN || y > INT_MAX) return;
  sink.row(rgb, static_cast<int>(x), static_cast<int>(y), n);
}

struct Palette {
  unsigned char rgb[256][3] = {};  // entries the file does not give stay black
};

// ---------------------------------------------------------------------------
// BMP

// Pixels are converted and handed on in pieces of this many.
constexpr int kPiece = 4096;

// Row i of an uncompressed BMP: W pixels of B bits from row into triples.
void bmpRow(const unsigned char* row, long long W, int B, const Palette& pal, unsigned char* rgb, RowSink& sink,
            long long x0, long long y) {
  for (long long start = 0; start < W; start += kPiece) {
    const int n = static_cast<int>(std::min<long long>(kPiece, W - start));
    unsigned char* d = rgb;
    if (B == 24) {
      const unsigned char* s = row + 3 * start;
      for (int i = 0; i < n; ++i, s += 3, d += 3) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
      }
    } else {
      for (int i = 0; i < n; ++i, d += 3) {
        const long long k = start + i;
        int index;
        if (B == 8) {
          index = row[k];
        } else if (B == 4) {
          index = (k & 1) ? row[k >> 1] & 0x0F : row[k >> 1] >> 4;
        } else {
          index = (row[k >> 3] >> (7 - (k & 7))) & 1;
        }
        std::memcpy(d, pal.rgb[index], 3);
      }
    }
    emit(sink, rgb, x0 + start, y, n);
  }
}

// The run-length encoded pixels of RLE8 (B 8) and RLE4 (B 4).
int bmpRle(ByteReader& in, long long W, long long H, bool topDown, int B, const Palette& pal, RowSink& sink,
           long long x0, long long y0) {
  unsigned char rgb[3 * 256];
  unsigned char raw[256];
  long long line = 0, column = 0;
  auto yOf = [&] { return topDown ? y0 + line : y0 + H - 1 - line; };
  // A piece of n indices at the column, cut at the end of the row.
  auto piece = [&](int n, auto indexAt) {
    const long long room = W - column;
    const int k = static_cast<int>(std::clamp<long long>(room, 0, n));
    for (int i = 0; i < k; ++i) std::memcpy(rgb + 3 * i, pal.rgb[indexAt(i)], 3);
    if (k > 0) emit(sink, rgb, x0 + column, yOf(), k);
    column += n;
  };
  for (;;) {
    if (line >= H) return kDecodeOk;  // the picture is full
    const int n = in.byte();
    const int c = in.byte();
    if (n < 0 || c < 0) return kDecodeDamaged;
    if (n > 0) {
      if (B == 8) {
        piece(n, [c](int) { return c; });
      } else {
        piece(n, [c](int i) { return (i & 1) ? c & 0x0F : c >> 4; });
      }
      continue;
    }
    if (c == 0) {
      ++line;
      column = 0;
    } else if (c == 1) {
      return kDecodeOk;
    } else if (c == 2) {
      const int dx = in.byte(), dy = in.byte();
      if (dx < 0 || dy < 0) return kDecodeDamaged;
      column += dx;
      line += dy;
    } else {
      const int bytes = B == 8 ? c : (c + 1) / 2;
      const int padded = bytes + (bytes & 1);
      if (!in.read(raw, static_cast<size_t>(padded))) return kDecodeDamaged;
      if (B == 8) {
        piece(c, [&raw](int i) { return raw[i]; });
      } else {
        piece(c, [&raw](int i) { return (i & 1) ? raw[i >> 1] & 0x0F : raw[i >> 1] >> 4; });
      }
    }
  }
}

// ---------------------------------------------------------------------------
// GIF

// Codes of the LZW data, least significant bit first, from the data
// sub-blocks that follow each other.
class CodeReader {
 public:
  explicit CodeReader(ByteReader& in) : in_(in) {}
  // The next code of `size` bits; -1 when the data end (the end of the file
  // or a sub-block of length 0) before it is complete.
  int code(int size) {
    while (bits_ < size) {
      if (blockLeft_ == 0) {
        const int n = in_.byte();
        if (n <= 0) {
          ended_ = n == 0;
          return -1;
        }
        blockLeft_ = n;
      }
      const int b = in_.byte();
      if (b < 0) return -1;
      --blockLeft_;
      accumulator_ |= static_cast<uint32_t>(b) << bits_;
      bits_ += 8;
    }
    const int c = static_cast<int>(accumulator_ & ((1u << size) - 1));
    accumulator_ >>= size;
    bits_ -= size;
    return c;
  }
  // Skips the rest of the image data up to its terminating empty sub-block.
  bool finish() {
    if (ended_) return true;
    if (!in_.skip(static_cast<unsigned long long>(blockLeft_))) return false;
    for (;;) {
      const int n = in_.byte();
      if (n < 0) return false;
      if (n == 0) return true;
      if (!in_.skip(static_cast<unsigned long long>(n))) return false;
    }
  }

 private:
  ByteReader& in_;
  uint32_t accumulator_ = 0;
  int bits_ = 0;
  int blockLeft_ = 0;
  bool ended_ = false;
};

// The rows of the image as its pixels arrive, interlaced or not.
class GifRows {
 public:
  GifRows(int w, int h, bool interlaced, const Palette& pal, RowSink& sink, long long x0, long long y0)
      : w_(w), h_(h), interlaced_(interlaced), pal_(pal), sink_(sink), x0_(x0), y0_(y0) {}
  bool allocate() {
    row_.reset(new (std::nothrow) unsigned char[3 * static_cast<size_t>(std::max(w_, 1))]);
    done_ = w_ == 0 || h_ == 0;
    return row_ != nullptr;
  }
  void pixel(int index) {
    if (done_) return;
    // Literal codes of more than 8 bits carry no colour of their own.
    std::memcpy(row_.get() + 3 * column_, pal_.rgb[index & 0xFF], 3);
    if (++column_ < w_) return;
    emit(sink_, row_.get(), x0_, y0_ + y_, w_);
    column_ = 0;
    advance();
  }

 private:
  void advance() {
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    if (!interlaced_) {
      done_ = ++y_ >= h_;
      return;
    }
    y_ += kStep[pass_];
    while (y_ >= h_) {
      if (++pass_ == 4) {
        done_ = true;
        return;
      }
      y_ = kStart[pass_];
    }
  }
  int w_, h_;
  bool interlaced_;
  const Palette& pal_;
  RowSink& sink_;
  long long x0_, y0_;
  std::unique_ptr<unsigned char[]> row_;
  int column_ = 0, y_ = 0, pass_ = 0;
  bool done_ = false;
};

int gifLzw(ByteReader& in, GifRows& rows) {
  const int a = in.byte();
  if (a < 2 || a > 11) return kDecodeDamaged;
  constexpr int kTable = 4096;
  struct Tables {
    uint16_t prefix[kTable];
    unsigned char suffix[kTable];
    unsigned char stack[kTable + 1];
  };
  std::unique_ptr<Tables> t(new (std::nothrow) Tables);
  if (!t) return kDecodeNoMemory;
  const int clear = 1 << a, end = clear + 1;
  for (int i = 0; i < clear; ++i) t->suffix[i] = static_cast<unsigned char>(i);
  int size = a + 1, limit = 2 * clear, next = clear + 2;
  int previous = -1, first = 0;
  CodeReader codes(in);
  for (;;) {
    const int g = codes.code(size);
    if (g < 0) return kDecodeDamaged;  // the data end before the end code
    if (g == clear) {
      size = a + 1;
      limit = 2 * clear;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (g == end) break;
    if (previous < 0) {  // the first code after a clear (or of the data) is a pixel
      if (g >= clear) return kDecodeDamaged;
      rows.pixel(g);
      previous = first = g;
      continue;
    }
    if (g > next) return kDecodeDamaged;  // a code not yet defined
    int sp = 0, c = g;
    if (g == next) {  // the string of the previous code and its first byte
      if (next >= kTable) return kDecodeDamaged;
      t->stack[sp++] = static_cast<unsigned char>(first);
      c = previous;
    }
    // Prefixes always point to smaller codes, so this ends within the table.
    while (c >= clear) {
      t->stack[sp++] = t->suffix[c];
      c = t->prefix[c];
    }
    first = c;
    t->stack[sp++] = static_cast<unsigned char>(c);
    while (sp > 0) rows.pixel(t->stack[--sp]);
    if (next < kTable) {
      t->prefix[next] = static_cast<uint16_t>(previous);
      t->suffix[next] = static_cast<unsigned char>(first);
      if (++next == limit && size < 12) {
        ++size;
        limit *= 2;
      }
    }
    previous = g;
  }
  return codes.finish() ? kDecodeOk : kDecodeDamaged;
}

bool readGifTable(ByteReader& in, int packed, Palette& pal) {
  const int n = 2 << (packed & 7);
  unsigned char bytes[768];
  if (!in.read(bytes, static_cast<size_t>(3 * n))) return false;
  pal = Palette{};
  std::memcpy(pal.rgb, bytes, static_cast<size_t>(3 * n));
  return true;
}

// ---------------------------------------------------------------------------
// TIFF

bool readAt(std::FILE* f, long long offset, unsigned char* out, size_t n) {
  if (offset < 0 || offset > LONG_MAX || std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, n, f) == n;
}

}  // namespace

bool clipRow(int width, int height, int& x, int y, int& n, int& skipped) {
  skipped = 0;
  if (y < 0 || y >= height || x >= width || n <= 0) return false;
  long long first = x, count = n;
  if (first < 0) {
    skipped = static_cast<int>(std::min<long long>(-first, count));
    count -= -first;
    first = 0;
  }
  count = std::min<long long>(count, width - first);
  if (count <= 0) return false;
  x = static_cast<int>(first);
  n = static_cast<int>(count);
  return true;
}

int decodeBmp(std::FILE* f, int x0, int y0, RowSink& sink) {
  if (!f) return kDecodeCannotOpen;
  const long long fileSize = bytesLeft(f);
  ByteReader in(f);
  if (!in.ok()) return kDecodeNoMemory;
  unsigned char h[14 + 4];
  if (!in.read(h, sizeof h)) return kDecodeDamaged;
  const uint32_t dataOffset = le32(h + 10);
  const uint32_t infoSize = le32(h + 14);
  long long W, Hs;
  int B, compression = 0;
  uint32_t used = 0;
  int entrySize = 4;
  if (infoSize == 12) {  // the older core header: 16-bit sizes, 3-byte palette entries
    unsigned char c[8];
    if (!in.read(c, sizeof c)) return kDecodeDamaged;
    W = le16(c);
    Hs = le16(c + 2);
    B = static_cast<int>(le16(c + 6));
    entrySize = 3;
  } else if (infoSize >= 16 && infoSize <= (1u << 20)) {
    // The fields of the 40-byte header; shorter headers leave the rest 0.
    unsigned char c[36] = {};
    const size_t n = std::min<size_t>(36, infoSize - 4);
    if (!in.read(c, n) || !in.skip(infoSize - 4 - n)) return kDecodeDamaged;
    W = static_cast<int32_t>(le32(c));
    Hs = static_cast<int32_t>(le32(c + 4));
    B = static_cast<int>(le16(c + 10));
    compression = static_cast<int>(le32(c + 12));
    used = le32(c + 28);
  } else {
    return kDecodeDamaged;
  }
  const bool topDown = Hs < 0;
  const long long H = topDown ? -Hs : Hs;
  if (W <= 0 || H <= 0) return kDecodeDamaged;
  if (B != 1 && B != 4 && B != 8 && B != 16 && B != 24 && B != 32) return kDecodeDamaged;
  if (compression != 0 && !(compression == 1 && B == 8) && !(compression == 2 && B == 4)) return kDecodeDamaged;
  if (B == 16 || B == 32) return kDecodeOk;  // depths the reader does not draw

  Palette pal;
  const unsigned long long paletteStart = 14 + static_cast<unsigned long long>(infoSize);
  if (dataOffset < paletteStart) return kDecodeDamaged;
  if (B <= 8) {
    unsigned long long count = used == 0 ? 1u << B : used;
    count = std::min<unsigned long long>({count, 256, (dataOffset - paletteStart) / entrySize});
    for (unsigned long long i = 0; i < count; ++i) {
      unsigned char e[4];
      if (!in.read(e, static_cast<size_t>(entrySize))) return kDecodeDamaged;
      pal.rgb[i][0] = e[2];
      pal.rgb[i][1] = e[1];
      pal.rgb[i][2] = e[0];
    }
  }
  if (!in.skip(dataOffset - in.position())) return kDecodeDamaged;

  const long long x = x0;
  const long long top = y0;
  std::unique_ptr<unsigned char[]> rgb(new (std::nothrow) unsigned char[3 * kPiece]);
  if (!rgb) return kDecodeNoMemory;
  if (compression != 0) return bmpRle(in, W, H, topDown, B, pal, sink, x, top);

  const unsigned long long rowLength = (static_cast<unsigned long long>(B) * static_cast<unsigned long long>(W) + 31) / 32 * 4;
  // A row longer than the whole file cannot be there: no buffer for it.
  if (fileSize >= 0 && rowLength > static_cast<unsigned long long>(fileSize)) return kDecodeDamaged;
  if (rowLength > SIZE_MAX) return kDecodeNoMemory;
  std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[static_cast<size_t>(rowLength)]);
  if (!row) return kDecodeNoMemory;
  for (long long i = 0; i < H; ++i) {
    if (!in.read(row.get(), static_cast<size_t>(rowLength))) return kDecodeDamaged;
    bmpRow(row.get(), W, B, pal, rgb.get(), sink, x, topDown ? top + i : top + H - 1 - i);
  }
  return kDecodeOk;
}

int decodeGif(std::FILE* f, int x0, int y0, RowSink& sink) {
  if (!f) return kDecodeCannotOpen;
  ByteReader in(f);
  if (!in.ok()) return kDecodeNoMemory;
  unsigned char head[13];
  if (!in.read(head, sizeof head)) return kDecodeDamaged;
  Palette global, local;
  const bool hasGlobal = (head[10] & 0x80) != 0;
  if (hasGlobal && !readGifTable(in, head[10], global)) return kDecodeDamaged;
  // Extensions, as many as there are, up to the first image.
  for (;;) {
    const int b = in.byte();
    if (b == 0x2C) break;
    if (b != 0x21 || in.byte() < 0) return kDecodeDamaged;
    for (;;) {
      const int n = in.byte();
      if (n < 0 || !in.skip(static_cast<unsigned long long>(n))) return kDecodeDamaged;
      if (n == 0) break;
    }
  }
  unsigned char d[9];
  if (!in.read(d, sizeof d)) return kDecodeDamaged;
  const int w = static_cast<int>(le16(d + 4)), h = static_cast<int>(le16(d + 6));
  const bool hasLocal = (d[8] & 0x80) != 0;
  if (hasLocal && !readGifTable(in, d[8], local)) return kDecodeDamaged;
  if (!hasLocal && !hasGlobal) return kDecodeDamaged;
  GifRows rows(w, h, (d[8] & 0x40) != 0, hasLocal ? local : global, sink, x0, y0);
  if (!rows.allocate()) return kDecodeNoMemory;
  return gifLzw(in, rows);
}

bool readTiffLayout(std::FILE* f, TiffLayout& t) {
  t = TiffLayout{};
  if (!f || std::fseek(f, 0, SEEK_SET) != 0) return false;
  t.fileSize = bytesLeft(f);
  unsigned char head[10];
  if (std::fread(head, 1, sizeof head, f) != sizeof head || head[0] != 'I') return false;
  const int N = static_cast<int>(le16(head + 8));
  if (N != 10 && N != 11 && N != 13 && N != 14) return false;
  unsigned char e[14 * 12];
  if (std::fread(e, 1, static_cast<size_t>(12 * N), f) != static_cast<size_t>(12 * N)) return false;
  int photometric = -1;
  long long stripCount = 0, stripType = 0, stripValue = -1;
  long long depthCount = 0, depthValue = -1;
  for (int i = 0; i < N; ++i) {
    const unsigned char* p = e + 12 * i;
    const uint32_t tag = le16(p), type = le16(p + 2), count = le32(p + 4);
    const uint32_t value = type == 3 ? le16(p + 8) : le32(p + 8);
    if (tag == 256) t.width = static_cast<int>(std::min<uint32_t>(value, INT_MAX));
    if (tag == 257) t.height = static_cast<int>(std::min<uint32_t>(value, INT_MAX));
    if (tag == 258) {
      depthCount = count;
      depthValue = count == 1 ? value : le32(p + 8);
    }
    if (tag == 262) photometric = static_cast<int>(value);
    if (tag == 273) {
      stripCount = count;
      stripType = type;
      stripValue = le32(p + 8);
    }
    if (tag == 320) t.colourMap = le32(p + 8);
  }
  // Only palette and RGB files: a bilevel file has no colour map to load.
  if (photometric != 2 && photometric != 3) return false;
  t.rgb = photometric == 2 ? 1 : 0;
  if (t.rgb && (N == 11 || N == 14)) return false;
  if (t.width <= 0 || t.height <= 0) return false;
  // Samples of 8 bits only, as the writer makes them: one per pixel, or
  // three whose sizes stand at the offset the entry gives.
  if (depthValue >= 0) {
    if (!t.rgb && (depthCount != 1 || depthValue != 8)) return false;
    if (t.rgb) {
      unsigned char d[6];
      if (depthCount != 3 || !readAt(f, depthValue, d, sizeof d)) return false;
      if (le16(d) != 8 || le16(d + 2) != 8 || le16(d + 4) != 8) return false;
    }
  }
  t.rowBytes = static_cast<long long>(t.width) * (t.rgb ? 3 : 1);

  // Where the colour map and the rows are: from the directory when it names
  // them, else at their places in the writer's sequence.
  const long long H = t.height;
  const long long sequence = 14 + 12LL * N + 6 * H + (N != 11 ? 16 : 0);
  if (!t.rgb && t.colourMap < 0) t.colourMap = sequence;
  if (t.rgb) t.colourMap = -1;
  t.firstRow = t.rgb ? sequence + 6 : sequence + 1536;
  if (stripValue >= 0) {
    if (stripCount != H) return false;
    if (stripCount == 1) {
      t.firstRow = stripValue;
    } else {
      unsigned char o[4] = {};
      if (!readAt(f, stripValue, o, stripType == 3 ? 2 : 4)) return false;
      t.firstRow = stripType == 3 ? le16(o) : le32(o);
    }
  }
  if (t.fileSize >= 0) {
    if (t.firstRow > t.fileSize) return false;
    if (!t.rgb && t.colourMap + 1536 > t.fileSize) return false;
  }
  return true;
}

bool readTiffColourMap(std::FILE* f, const TiffLayout& t, uint16_t (&map)[768]) {
  unsigned char bytes[1536];
  if (t.colourMap < 0 || !readAt(f, t.colourMap, bytes, sizeof bytes)) return false;
  for (int i = 0; i < 768; ++i) map[i] = static_cast<uint16_t>(le16(bytes + 2 * i));
  return true;
}

bool readTiffRow(std::FILE* f, const TiffLayout& t, int i, unsigned char* buffer) {
  if (i < 0 || i >= t.height || t.rowBytes <= 0 || t.firstRow < 0) return false;
  if (i > (LLONG_MAX - t.firstRow) / t.rowBytes) return false;
  return readAt(f, t.firstRow + i * t.rowBytes, buffer, static_cast<size_t>(t.rowBytes));
}

bool parseRawBitmapHeader(const char* text, int n, long long (&v)[9]) {
  int pos = 0;
  for (long long& value : v) {
    while (pos < n && text[pos] == ' ') ++pos;
    const bool negative = pos < n && text[pos] == '-';
    if (negative) ++pos;
    int digits = 0;
    value = 0;
    while (pos < n && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 10) return false;
      value = value * 10 + (text[pos++] - '0');
    }
    if (digits == 0 || (pos < n && text[pos] != ' ')) return false;
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return false;
  }
  return true;
}

int readWindowDump(std::FILE* f, const DumpTarget& t) {
  constexpr int kHeader = 80, kTag = 20;
  char header[kHeader];
  if (std::fread(header, 1, kHeader, f) != kHeader || std::memcmp(header, "!Bitmap", 7) != 0) return 3;
  long long v[9];
  if (!parseRawBitmapHeader(header + kTag, kHeader - kTag, v)) return 3;
  const long long W = v[0], H = v[1], line = v[3], bits = v[4], mode = v[7], background = v[8];
  // A window takes dumps of its own pixel size and the sizes it converts:
  // 8-bit cells or indices, 24-bit triples and 32-bit pixels.
  if (bits != t.bitsPerPixel && bits != 8 && bits != 24 && bits != 32) return 4;
  const long long size = bits / 8;
  if (W <= 0 || H <= 0 || line < W * size) return 3;
  const long long rows = std::min<long long>(H, t.height);
  const long long left = bytesLeft(f);
  // A row longer than the rest of the file cannot be there: no buffer for it.
  if (left >= 0 && line > left) return 3;
  const long long shift = background - t.background;
  auto shiftBytes = [shift](unsigned char* p, size_t n) {
    if (shift == 0) return;
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>((p[i] - shift) & 0xFF);
  };
  // Only 8-bit cells of another colour mode need converting; every other
  // dump of the window's own pixel size is copied as it is.
  const bool sameForm = bits == t.bitsPerPixel && (bits != 8 || mode == t.colourMode);
  if (sameForm) {
    // Rows of the window's own form are copied as far as both rows reach.
    const size_t copy = static_cast<size_t>(std::min<long long>(line, t.bytesPerLine));
    for (long long i = 0; i < rows; ++i) {
      unsigned char* p = t.data + static_cast<size_t>(i) * static_cast<size_t>(t.bytesPerLine);
      if (std::fread(p, 1, copy, f) != copy) return 3;
      if (bits == 8) shiftBytes(p, copy);
      if (line > static_cast<long long>(copy) && i + 1 < rows &&
          std::fseek(f, static_cast<long>(line - static_cast<long long>(copy)), SEEK_CUR) != 0)
        return 3;
    }
    return 0;
  }
  // Rows of another form go through the window's conversion.
  const long long columns = std::min<long long>(W, t.width);
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[static_cast<size_t>(line)]);
  std::unique_ptr<unsigned char[]> out(new (std::nothrow) unsigned char[3 * static_cast<size_t>(std::max<long long>(columns, 1))]);
  if (!buffer || !out) return 2;
  for (long long i = 0; i < rows; ++i) {
    if (std::fread(buffer.get(), 1, static_cast<size_t>(line), f) != static_cast<size_t>(line)) return 3;
    const unsigned char* b = buffer.get();
    unsigned char* o = out.get();
    int rgb = 1;
    if (bits == 8) {
      rgb = 0;
      for (long long c = 0; c < columns; ++c) {
        int k = b[c];
        if (mode == 0 || mode == 3) {
          const int cell = (k - static_cast<int>(background & 0xFF)) & 0xFF;
          k = cell == 0 ? 0 : (mode == 0 ? 2 * cell - 1 : 4 * cell - 1) & 0xFF;
        }
        o[c] = static_cast<unsigned char>(k);
      }
    } else {
      for (long long c = 0; c < columns; ++c, o += 3) {
        if (bits == 24) {
          std::memcpy(o, b + 3 * c, 3);
        } else {
          o[0] = b[4 * c + 2];
          o[1] = b[4 * c + 1];
          o[2] = b[4 * c];
        }
      }
    }
    t.writeRow(t.context, out.get(), static_cast<int>(i), static_cast<int>(columns), rgb);
  }
  return 0;
}

}  // namespace vel
