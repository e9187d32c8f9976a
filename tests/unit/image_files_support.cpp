/*
 * Builds image files byte by byte for the tests and keeps what decoders produce. The BMP, GIF and
 * TIFF builders append little-endian fields to a string through putLe16 and putLe32. GIF data
 * takes two steps: literalCodes chooses a code sequence, and gifData packs it into bits and
 * sub-blocks with the code sizes a decoder would use. PictureSink receives rows from a decoder,
 * clips them with vel::clipRow and stores them into its Picture. decode hands a byte string to a
 * decoder through a temporary file.
 */
#include "image_files_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vt {

// Low byte first: 0x1234 becomes the bytes 0x34, 0x12. putLe32 writes the low half first in the
// same way.
void putLe16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

void putLe32(std::string& s, uint32_t v) {
  putLe16(s, v & 0xFFFF);
  putLe16(s, v >> 16);
}

std::string bmpFile(int width, int height, int bits, int compression, const std::vector<Rgb>& palette,
                    const std::string& data, int coloursUsed) {
  // The pixel data starts after the 14 + 40 header bytes and 4 bytes per palette colour: two
  // colours give offset 62.
  const uint32_t offset = 54 + 4 * static_cast<uint32_t>(palette.size());
  std::string s = "BM";
  putLe32(s, offset + static_cast<uint32_t>(data.size()));
  putLe32(s, 0);
  putLe32(s, offset);
  putLe32(s, 40);
  putLe32(s, static_cast<uint32_t>(width));
  putLe32(s, static_cast<uint32_t>(height));
  putLe16(s, 1);
  putLe16(s, static_cast<unsigned>(bits));
  putLe32(s, static_cast<uint32_t>(compression));
  putLe32(s, static_cast<uint32_t>(data.size()));
  putLe32(s, 2835);
  putLe32(s, 2835);
  // A negative coloursUsed writes the palette's size. Any other value is written as given, so a
  // test can make the header disagree with the palette.
  putLe32(s, static_cast<uint32_t>(coloursUsed < 0 ? palette.size() : static_cast<size_t>(coloursUsed)));
  putLe32(s, 0);
  for (const Rgb& c : palette) {
    s += static_cast<char>(c.b);
    s += static_cast<char>(c.g);
    s += static_cast<char>(c.r);
    s += '\0';
  }
  return s + data;
}

std::string gifData(const std::vector<int>& codes, int a) {
  // Code size starts at a + 1 bits, and the first free table entry is clear + 2. The code size
  // grows when the next entry reaches limit. With a = 2: clear 4, end 5, size 3, next 6, limit 8.
  const int clear = 1 << a, end = clear + 1;
  int size = a + 1, next = clear + 2, limit = 2 * clear;
  bool previous = false;
  std::string bytes;
  uint32_t accumulator = 0;
  int bits = 0;
  for (int c : codes) {
    // Codes are packed least significant bit first above the bits still pending, and each full
    // byte is emitted at once.
    accumulator |= static_cast<uint32_t>(c) << bits;
    bits += size;
    while (bits >= 8) {
      bytes += static_cast<char>(accumulator & 0xFF);
      accumulator >>= 8;
      bits -= 8;
    }
    // The table as the decoder keeps it, for the size of the next code.
    if (c == clear) {
      size = a + 1;
      next = clear + 2;
      limit = 2 * clear;
      previous = false;
    } else if (c != end) {
      // The first code after a clear adds no table entry, and every later code adds one until the
      // table holds 4096. With a = 2, the third code after a clear makes next 8, equal to limit,
      // so the following codes take 4 bits.
      if (previous && next < 4096 && ++next == limit && size < 12) {
        ++size;
        limit *= 2;
      }
      previous = true;
    }
  }
  // A partial last byte is flushed with its unused high bits zero.
  if (bits > 0) bytes += static_cast<char>(accumulator & 0xFF);
  // The minimum code size byte comes first, then sub-blocks each led by their length, then the
  // empty block added on return.
  std::string s(1, static_cast<char>(a));
  for (size_t i = 0; i < bytes.size(); i += 255) {
    const size_t n = std::min<size_t>(255, bytes.size() - i);
    s += static_cast<char>(n);
    s += bytes.substr(i, n);
  }
  return s + std::string(1, '\0');
}

std::vector<int> literalCodes(const std::vector<int>& indices, int a) {
  const int clear = 1 << a;
  std::vector<int> codes{clear};
  int entries = 0;
  for (int k : indices) {
    // The next entry would need a code one bit longer: start again.
    if (clear + 2 + entries + 1 >= 2 * clear) {
      codes.push_back(clear);
      entries = 0;
    } else if (codes.back() != clear) {
      ++entries;
    }
    codes.push_back(k);
  }
  codes.push_back(clear + 1);
  return codes;
}

std::string gifFile(int width, int height, const std::vector<Rgb>& table, const std::string& data, bool interlaced,
                    const std::string& extensions, int a) {
  (void)a;
  std::string s = "GIF89a";
  putLe16(s, static_cast<unsigned>(width));
  putLe16(s, static_cast<unsigned>(height));
  int bits = 0;
  while ((2u << bits) < table.size()) ++bits;
  // Global table flag, colour resolution bits and table size in one packed byte. The two zero
  // bytes after it are the background index and aspect ratio.
  s += static_cast<char>(table.empty() ? 0 : 0x80 | 0x70 | bits);
  s += '\0';
  s += '\0';
  for (size_t i = 0; !table.empty() && i < (2u << bits); ++i) {
    const Rgb c = i < table.size() ? table[i] : Rgb{};
    s += static_cast<char>(c.r);
    s += static_cast<char>(c.g);
    s += static_cast<char>(c.b);
  }
  s += extensions;
  s += ',';
  putLe16(s, 0);
  putLe16(s, 0);
  putLe16(s, static_cast<unsigned>(width));
  putLe16(s, static_cast<unsigned>(height));
  // 0x40 is the interlace flag of the image descriptor, and the ';' appended below is the trailer.
  s += static_cast<char>(interlaced ? 0x40 : 0);
  return s + data + ";";
}

std::string tiffFile(int width, int height, bool rgb) {
  const int n = rgb ? 13 : 14;
  const uint32_t row = static_cast<uint32_t>(width) * (rgb ? 3 : 1);
  // The directory at offset 8 holds a 2-byte count, n 12-byte entries and a 4-byte next offset.
  // After it come the strip offsets (4 bytes per row), byte counts (2 per row), two rationals,
  // then the bits per sample or the colour map, and the pixels at E. For a 5 x 1 palette file: D
  // 182, counts 186, resolution 188, extra 204, E 1740.
  const uint32_t D = 14 + 12 * static_cast<uint32_t>(n), counts = D + 4 * static_cast<uint32_t>(height);
  const uint32_t resolution = counts + 2 * static_cast<uint32_t>(height), extra = resolution + 16;
  const uint32_t E = extra + (rgb ? 6 : 1536);
  std::string s = "II*";
  s += '\0';
  putLe32(s, 8);
  putLe16(s, static_cast<unsigned>(n));
  auto entry = [&s](unsigned tag, unsigned type, uint32_t count, uint32_t value) {
    putLe16(s, tag);
    putLe16(s, type);
    putLe32(s, count);
    putLe32(s, value);
  };
  entry(254, 4, 1, 0);
  entry(256, 3, 1, static_cast<uint32_t>(width));
  entry(257, 3, 1, static_cast<uint32_t>(height));
  entry(258, 3, rgb ? 3 : 1, rgb ? extra : 8);
  entry(259, 3, 1, 1);
  entry(262, 3, 1, rgb ? 2 : 3);
  // A single strip offset fits in the entry itself, so it holds E directly; otherwise the entry
  // points to the table at D.
  entry(273, 4, static_cast<uint32_t>(height), height == 1 ? E : D);
  entry(277, 3, 1, rgb ? 3 : 1);
  entry(278, 3, 1, 1);
  entry(279, 3, static_cast<uint32_t>(height), counts);
  entry(282, 5, 1, resolution);
  entry(283, 5, 1, resolution + 8);
  entry(296, 3, 1, 2);
  // Entries go in rising tag order; only palette files have the colour map, which is why n is 14
  // for them and 13 for RGB.
  if (!rgb) entry(320, 3, 768, extra);
  putLe32(s, 0);
  // Each row is its own strip, one after the other from E.
  for (int i = 0; i < height; ++i) putLe32(s, E + static_cast<uint32_t>(i) * row);
  for (int i = 0; i < height; ++i) putLe16(s, row);
  for (int i = 0; i < 2; ++i) {
    putLe32(s, 100);
    putLe32(s, 1);
  }
  // RGB files get three 8s for their bits per sample. Palette files get 768 = 3 x 256 map values,
  // each byte value times 257 to fill the 16-bit range.
  for (int i = 0; i < (rgb ? 3 : 768); ++i) putLe16(s, rgb ? 8 : static_cast<unsigned>((i * 37) % 256) * 257);
  for (uint32_t i = 0; i < row * static_cast<uint32_t>(height); ++i) s += static_cast<char>(i * 7);
  return s;
}

std::string ppmFile(const Picture& p) {
  std::string s = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
  for (const Rgb& c : p.pixels) {
    s += static_cast<char>(c.r);
    s += static_cast<char>(c.g);
    s += static_cast<char>(c.b);
  }
  return s;
}

void PictureSink::row(const unsigned char* rgb, int x, int y, int n) {
  // Each run of rows with one y is noted once, and before clipping, so rows that fall wholly
  // outside the picture still show in the order.
  if (rowOrder.empty() || rowOrder.back() != y) rowOrder.push_back(y);
  int skipped = 0;
  // A row that clipRow refuses is dropped. Otherwise pixels are read from index skipped in the
  // source and stored from x on.
  if (!vel::clipRow(picture.width, picture.height, x, y, n, skipped)) return;
  for (int i = 0; i < n; ++i) {
    const unsigned char* c = rgb + 3 * (skipped + i);
    picture.pixels[static_cast<size_t>(y) * picture.width + x + i] = {c[0], c[1], c[2]};
  }
}

int decode(int (*decoder)(std::FILE*, int, int, vel::RowSink&), const std::string& bytes, PictureSink& sink, int x0,
           int y0) {
  // The decoders read a FILE, so the bytes go through a temporary file, which is rewound to its
  // start before decoding and removed by fclose.
  std::FILE* f = tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  const int result = decoder(f, x0, y0, sink);
  std::fclose(f);
  return result;
}

// Succeeds only when the shell returns status 0.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace vt
