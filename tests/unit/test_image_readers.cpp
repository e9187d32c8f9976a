// The BMP, GIF, TIFF and window-dump decoders: files of netpbm and of the
// library's own writers decode to the pixels their readers see, the corner
// cases of the formats, and damaged or truncated files end with an error
// after the rows they held.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "control/velglb.h"
#include "raster/image_decoders.h"
#include "raster/image_files.h"
#include "raster/raster_services.h"
#include "image_files_support.h"
#include "pdf_support.h"
#include "support.h"

namespace {

using vt::Picture;

// A P6 file as netpbm writes it.
Picture readPicture(const std::string& path) {
  const vt::Image image = vt::readPpm(path);
  Picture p{image.width, image.height, {}};
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) p.pixels.push_back({image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]});
  return p;
}


using vt::PictureSink;
using vt::Rgb;

// A test picture of w x h pixels in the given number of colours.
Picture pattern(int w, int h, int colours) {
  Picture p{w, h, std::vector<Rgb>(static_cast<size_t>(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = (x * 7 + y * 3 + (x * y) % 5) % colours;
      p.pixels[static_cast<size_t>(y) * w + x] = {(k * 53) % 256, (k * 97 + 40) % 256, (255 - k * 31 % 256)};
    }
  return p;
}

std::vector<Rgb> greyPalette(int n) {
  std::vector<Rgb> p;
  for (int i = 0; i < n; ++i) p.push_back({i * 255 / (n - 1), i * 255 / (n - 1), i * 255 / (n - 1)});
  return p;
}

Picture decoded(int (*decoder)(std::FILE*, int, int, vel::RowSink&), const std::string& bytes, int w, int h,
                int* result = nullptr) {
  PictureSink sink(w, h);
  const int r = vt::decode(decoder, bytes, sink);
  if (result) *result = r;
  return sink.picture;
}

TEST(ImageReaders, NetpbmFilesDecodeToThePixelsOfNetpbm) {
  vt::ScratchDir dir;
  // (how the file is made from in.ppm, decoder, the reader that is right)
  struct Case {
    int colours;
    const char* make;
    bool gif;
  };
  const Case cases[] = {
      {2, "ppmtobmp -bpp 1 in.ppm > f", false},      {16, "ppmtobmp -bpp 4 in.ppm > f", false},
      {200, "ppmtobmp -bpp 8 in.ppm > f", false},    {1000, "ppmtobmp -bpp 24 in.ppm > f", false},
      {200, "pamtogif in.ppm > f 2>/dev/null", true}, {200, "pamtogif -interlace in.ppm > f 2>/dev/null", true},
      {2, "pamtogif in.ppm > f 2>/dev/null", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.make);
    // Width 9 for the bilevel file: its ninth pixel is in the second byte.
    const Picture in = pattern(c.colours == 2 ? 9 : 37, 23, c.colours);
    vt::writeFile("in.ppm", vt::ppmFile(in));
    ASSERT_TRUE(vt::run(c.make));
    ASSERT_TRUE(vt::run(std::string(c.gif ? "giftopnm" : "bmptopnm") + " f 2>/dev/null | pamdepth 255 | ppmtoppm > ref.ppm"));
    const Picture ref = readPicture("ref.ppm");
    ASSERT_GT(ref.width, 0);
    int result = 99;
    const Picture got = decoded(c.gif ? vel::decodeGif : vel::decodeBmp, vt::readFile("f"), ref.width, ref.height, &result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(got.pixels == ref.pixels);
  }
}

TEST(ImageReaders, RunLengthBmpFiles) {
  vt::ScratchDir dir;
  const std::vector<Rgb> pal = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {9, 9, 9}};
  // RLE8, 7 x 3: runs, an absolute run of 3 indices and its padding byte,
  // the ends of the lines and of the picture (netpbm reads no deltas).
  const std::string rle8("\x02\x01\x00\x03\x02\x03\x04\x00\x02\x04\x00\x00"
                         "\x07\x01\x00\x00"
                         "\x01\x03\x03\x05\x03\x02\x00\x01",
                         24);
  // RLE4, 8 x 2: absolute runs of 6 indices (3 bytes and a pad byte) and of 3
  // (2 bytes, no pad), a run of alternating nibbles.
  const std::string rle4("\x00\x06\x12\x34\x51\x00\x02\x13"
                         "\x00\x00"
                         "\x00\x03\x54\x30\x05\x21"
                         "\x00\x01",
                         18);
  struct Case {
    const char* name;
    int w, h, bits, compression;
    std::string data;
  };
  const Case cases[] = {{"rle8", 7, 3, 8, 1, rle8}, {"rle4", 8, 2, 4, 2, rle4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = vt::bmpFile(c.w, c.h, c.bits, c.compression, pal, c.data);
    vt::writeFile("f.bmp", file);
    ASSERT_TRUE(vt::run("bmptopnm f.bmp 2>/dev/null | pamdepth 255 | ppmtoppm > ref.ppm"));
    const Picture ref = readPicture("ref.ppm");
    ASSERT_GT(ref.width, 0);
    int result = 99;
    const Picture got = decoded(vel::decodeBmp, file, c.w, c.h, &result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(got.pixels == ref.pixels);
  }
  // A delta: line 0 (the bottom row) holds a run of two reds, then the delta
  // skips line 1 and leads to column 1 of line 2, where three greys start.
  const std::string delta("\x02\x01\x00\x00\x00\x02\x01\x01\x03\x05\x00\x01", 12);
  const Picture got = decoded(vel::decodeBmp, vt::bmpFile(7, 3, 8, 1, pal, delta), 7, 3);
  EXPECT_EQ(got.at(1, 2), (Rgb{255, 0, 0}));
  EXPECT_EQ(got.at(2, 2), (Rgb{0, 0, 0}));
  EXPECT_EQ(got.at(3, 1), (Rgb{0, 0, 0}));
  EXPECT_EQ(got.at(3, 0), (Rgb{9, 9, 9}));
  EXPECT_EQ(got.at(4, 0), (Rgb{0, 0, 0}));
}

TEST(ImageReaders, BmpHeadersAreRead) {
  const std::vector<Rgb> pal = {{10, 20, 30}, {200, 100, 50}};
  // 2 x 2, 8 bits: rows of 4 bytes; index 7 lies beyond the palette.
  const std::string rows("\x00\x01\x00\x00\x07\x00\x00\x00", 8);
  // Bottom-up: the first row in the file is the lowest.
  Picture p = decoded(vel::decodeBmp, vt::bmpFile(2, 2, 8, 0, pal, rows), 2, 2);
  EXPECT_EQ(p.at(1, 1), (Rgb{200, 100, 50}));
  EXPECT_EQ(p.at(0, 0), (Rgb{0, 0, 0}));  // index 7: no colour of the file
  // A negative height is stored top-down.
  p = decoded(vel::decodeBmp, vt::bmpFile(2, -2, 8, 0, pal, rows), 2, 2);
  EXPECT_EQ(p.at(1, 0), (Rgb{200, 100, 50}));
  // A longer information header and a gap before the pixels: both honoured.
  std::string file = vt::bmpFile(2, 2, 8, 0, pal, rows);
  std::string longer = file.substr(0, 14) + "\x6c" + file.substr(15, 39) + std::string(68, '\0') + file.substr(54);
  longer[10] = static_cast<char>(14 + 108 + 8 + 5);
  longer.insert(14 + 108 + 8, "junk!");
  p = decoded(vel::decodeBmp, longer, 2, 2);
  EXPECT_EQ(p.at(1, 1), (Rgb{200, 100, 50}));
  EXPECT_EQ(p.at(0, 1), (Rgb{10, 20, 30}));
  // Placed at (-1, 1) of a 2 x 2 target: one column and the lower row go.
  PictureSink sink(2, 2);
  EXPECT_EQ(vt::decode(vel::decodeBmp, file, sink, -1, 1), 0);
  EXPECT_EQ(sink.picture.at(0, 1), (Rgb{10, 20, 30}));  // file pixel (1, 0) of the upper row
  EXPECT_EQ(sink.picture.at(0, 0), (Rgb{}));
}

TEST(ImageReaders, DamagedBmpFilesEndWithAnError) {
  const std::vector<Rgb> pal = greyPalette(16);
  const std::string rows(4 * 3, '\x11');
  const std::string good = vt::bmpFile(5, 3, 4, 0, pal, rows);
  auto with = [&](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  std::string ones;
  vt::putLe32(ones, 0xFFFFFFFF);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 30)},
      {"cut in the palette", good.substr(0, 60)},
      {"cut in the rows", good.substr(0, good.size() - 3)},
      {"bits per pixel 5", with(28, "\x05")},
      {"RLE8 on 4 bits", with(30, "\x01")},
      {"compression 3", with(30, "\x03")},
      {"width 0", with(18, std::string(4, '\0'))},
      {"negative width", with(18, ones)},
      {"huge width", with(18, std::string("\xff\xff\xff\x7f", 4))},
      {"data offset inside the header", with(10, std::string("\x10\x00\x00\x00", 4))},
      {"information header size 5", with(14, std::string("\x05\x00\x00\x00", 4))},
      {"RLE8 cut at a pair", vt::bmpFile(4, 2, 8, 1, pal, std::string("\x02\x01\x00", 3))},
      {"RLE8 cut in an absolute run", vt::bmpFile(4, 2, 8, 1, pal, std::string("\x00\x05\x01\x02", 4))},
  };
  for (const auto& [name, bytes] : cases) {
    int result = 0;
    decoded(vel::decodeBmp, bytes, 5, 3, &result);
    EXPECT_EQ(result, vel::kDecodeDamaged) << name;
  }
  // The rows before the cut stay: the lowest row is there.
  int result = 0;
  const Picture p = decoded(vel::decodeBmp, good.substr(0, good.size() - 6), 5, 3, &result);
  EXPECT_EQ(result, vel::kDecodeDamaged);
  EXPECT_EQ(p.at(0, 2), (Rgb{17, 17, 17}));
  // Runs are cut at the end of their row; deltas far beyond the picture end it.
  const Picture r = decoded(vel::decodeBmp, vt::bmpFile(4, 2, 8, 1, pal, std::string("\x09\x01\x00\x02\xff\xff\x03\x02", 8)), 4, 2,
                            &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(r.at(3, 1), (Rgb{17, 17, 17}));
}

TEST(ImageReaders, GifCodes) {
  const std::vector<Rgb> table = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // Code size 2: clear 4, end 5. "1 1 1 1 1": 1, then 6 before it is
  // defined (the previous string and its first byte: 1 1), then 7 = 1 1 1.
  const std::string kwkwk = vt::gifData({4, 1, 6, 7, 5}, 2);
  Picture p = decoded(vel::decodeGif, vt::gifFile(6, 1, table, kwkwk), 6, 1);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(p.at(x, 0), (Rgb{255, 0, 0})) << x;

  // Interlaced rows arrive in the order of the four passes.
  for (int h : {10, 3}) {
    std::vector<int> indices;
    for (int y = 0; y < h; ++y) indices.push_back(y % 4);
    PictureSink sink(1, h);
    EXPECT_EQ(vt::decode(vel::decodeGif, vt::gifFile(1, h, table, vt::gifData(vt::literalCodes(indices, 2), 2), true), sink), 0);
    const std::vector<int> order = h == 10 ? std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9} : std::vector<int>{0, 2, 1};
    EXPECT_EQ(sink.rowOrder, order);
  }

  // Any number of extensions before the image; a long stream of literals
  // with clear codes; an image placed left of the target loses its columns.
  std::vector<int> indices;
  for (int i = 0; i < 40 * 30; ++i) indices.push_back(i % 251);
  std::vector<Rgb> grey = greyPalette(256);
  const std::string extensions = std::string("\x21\xf9\x04\x01\x00\x00\x00\x00", 8) + std::string("\x21\xfe\x02hi\x00", 6) +
                                 std::string("\x21\x01\x00", 3);
  PictureSink sink(40, 30);
  EXPECT_EQ(vt::decode(vel::decodeGif, vt::gifFile(40, 30, grey, vt::gifData(vt::literalCodes(indices)), false, extensions),
                       sink, -5, 0),
            0);
  EXPECT_EQ(sink.picture.at(0, 0), grey[5]);
  EXPECT_EQ(sink.picture.at(0, 1), grey[45]);
}

TEST(ImageReaders, DamagedGifFilesEndWithAnError) {
  const std::vector<Rgb> table = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const std::string good = vt::gifFile(2, 2, table, vt::gifData({4, 1, 2, 3, 1, 5}, 2));
  // Data that end early keep the rows decoded before.
  std::string early = vt::gifFile(2, 2, table, vt::gifData({4, 1, 2, 3}, 2));
  early.resize(early.size() - 2);  // no empty sub-block, no trailer
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"cut in the screen descriptor", good.substr(0, 9)},
      {"cut in the table", good.substr(0, 17)},
      {"no image separator", good.substr(0, 25) + "X"},
      {"cut in an extension", good.substr(0, 25) + "\x21\xfe\x05hi"},
      {"no colour table", vt::gifFile(2, 2, {}, vt::gifData({4, 1, 2, 3, 1, 5}, 2))},
      {"code size 1", vt::gifFile(2, 2, table, vt::gifData({2, 1, 3}, 1))},
      {"code size 12", vt::gifFile(2, 2, table, std::string("\x0c\x01\x00\x00", 4))},
      {"a code above the next free one", vt::gifFile(2, 2, table, vt::gifData({4, 1, 7, 5}, 2))},
      {"a first code that is no pixel", vt::gifFile(2, 2, table, vt::gifData({4, 6, 5}, 2))},
      {"an empty sub-block before the end code", vt::gifFile(2, 2, table, std::string("\x02\x01\x0c\x00", 4))},
      {"data cut", early},
  };
  for (const auto& [name, bytes] : cases) {
    int result = 0;
    decoded(vel::decodeGif, bytes, 2, 2, &result);
    EXPECT_EQ(result, vel::kDecodeDamaged) << name;
  }
  int result = 0;
  const Picture p = decoded(vel::decodeGif, early, 2, 2, &result);
  EXPECT_EQ(p.at(1, 0), (Rgb{0, 255, 0}));
  // More than 4096 codes without a clear code: the table stays full.
  std::vector<int> codes{4, 1};
  for (int i = 0; i < 5000; ++i) codes.push_back(1 + i % 3);
  codes.push_back(5);
  decoded(vel::decodeGif, vt::gifFile(100, 51, table, vt::gifData(codes, 2)), 100, 51, &result);
  EXPECT_EQ(result, 0);
}

// A raster of w x h pixels with a grey table.
void greyRaster(int w, int h, bool rgb) {
  int table[256];
  for (int i = 0; i < 256; ++i) table[i] = i * 0x010101;
  vel::QQVVLT(3, table);
  int result = -1;
  vel::QQVINI(0, 0, w, h, 1, 0, rgb ? 1 : 0, result);
  ASSERT_EQ(result, 0);
}

TEST(ImageReaders, OwnGifAndTiffFilesAreReadBack) {
  vt::ScratchDir dir;
  // The library's GIF and TIFF writers on rasters of 1, 2 and 7 rows.
  for (int h : {1, 2, 7}) {
    for (bool rgb : {false, true}) {
      SCOPED_TRACE(std::to_string(h) + (rgb ? " rgb" : " index"));
      greyRaster(11, h, rgb);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < 11; ++x) vel::QQVWPX(x, y, rgb ? 0x01000000 | (x * 20) | (y * 30) << 8 | 77 << 16 : x * 20 + y);
      vel::VELGLB.deviceCode = 601;
      vel::VELGLB.currentWindowRect[2] = 11;
      vel::VELGLB.currentWindowRect[3] = h;
      vel::VELGLB.imageFormatMode = rgb ? 1 : 0;
      vel::VELGLB.colourBits = rgb ? 24 : 8;
      for (int i = 0; i < 256; ++i) vel::VELGLB.colourTable[i] = i * 0x010101;
      ASSERT_TRUE(vel::QQRFIL("f.tif", 1));
      ASSERT_TRUE(vel::QQRFIL("f.gif", 7));
      std::FILE* f = std::fopen("f.tif", "rb");
      vel::TiffLayout t;
      ASSERT_TRUE(vel::readTiffLayout(f, t));
      EXPECT_EQ(t.width, 11);
      EXPECT_EQ(t.height, h);
      EXPECT_EQ(t.rgb, rgb ? 1 : 0);
      std::vector<unsigned char> row(static_cast<size_t>(t.rowBytes));
      ASSERT_TRUE(vel::readTiffRow(f, t, h - 1, row.data()));
      unsigned char want[3];
      int value = 0;
      vel::QQVRPX(10, h - 1, value, rgb);
      want[0] = static_cast<unsigned char>(value & 0xFF);
      want[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
      want[2] = static_cast<unsigned char>((value >> 16) & 0xFF);
      EXPECT_EQ(std::memcmp(row.data() + (rgb ? 30 : 10), want, rgb ? 3 : 1), 0);
      if (!rgb) {
        uint16_t map[768];
        ASSERT_TRUE(vel::readTiffColourMap(f, t, map));
        EXPECT_EQ(map[5], 5 * 257);
      }
      std::fclose(f);
      ASSERT_TRUE(vt::run("giftopnm f.gif 2>/dev/null | ppmtoppm > ref.ppm"));
      const Picture ref = readPicture("ref.ppm");
      ASSERT_EQ(ref.width, 11);
      EXPECT_TRUE(decoded(vel::decodeGif, vt::readFile("f.gif"), 11, h).pixels == ref.pixels);
      vel::QQVFIN();
    }
  }
}

TEST(ImageReaders, TiffFilesOfOtherKindsAreRefused) {
  vt::ScratchDir dir;
  greyRaster(5, 4, false);
  vel::VELGLB.deviceCode = 601;
  vel::VELGLB.currentWindowRect[2] = 5;
  vel::VELGLB.currentWindowRect[3] = 4;
  vel::VELGLB.imageFormatMode = 2;  // bilevel
  ASSERT_TRUE(vel::QQRFIL("bilevel.tif", 1));
  vel::VELGLB.imageFormatMode = 1;
  ASSERT_TRUE(vel::QQRFIL("rgb.tif", 1));
  vel::VELGLB.imageFormatMode = 0;
  ASSERT_TRUE(vel::QQRFIL("palette.tif", 1));
  const std::string palette = vt::readFile("palette.tif");
  std::string rgb = vt::readFile("rgb.tif");
  auto refused = [](const std::string& bytes) {
    vt::writeFile("t.tif", bytes);
    std::FILE* f = std::fopen("t.tif", "rb");
    vel::TiffLayout t;
    const bool ok = vel::readTiffLayout(f, t);
    std::fclose(f);
    return !ok;
  };
  EXPECT_FALSE(refused(palette));
  EXPECT_FALSE(refused(rgb));
  EXPECT_TRUE(refused(vt::readFile("bilevel.tif")));
  // Samples of other than 8 bits (entry 3, BitsPerSample, holds its value
  // or, for RGB, the offset of three sizes at byte 54).
  EXPECT_TRUE(refused(palette.substr(0, 54) + "\x10" + palette.substr(55)));
  const size_t sizes = static_cast<unsigned char>(rgb[54]) | static_cast<unsigned char>(rgb[55]) << 8;
  ASSERT_LT(sizes + 6, rgb.size());
  rgb[sizes + 2] = 16;
  EXPECT_TRUE(refused(rgb));
  EXPECT_TRUE(refused("MM" + palette.substr(2)));
  EXPECT_TRUE(refused(palette.substr(0, 8) + "\x0c" + palette.substr(9)));  // 12 entries
  EXPECT_TRUE(refused(palette.substr(0, 100)));
  EXPECT_TRUE(refused(palette.substr(0, 5)));
}

// The image of a window dump target: 4 x 2 pixels of 32 (or 16) bits.
struct FakeWindow {
  std::vector<unsigned char> data = std::vector<unsigned char>(2 * 16, 0xEE);
  std::vector<std::string> rows;
  int bits = 32;
  vel::DumpTarget target(int colourMode = 0) {
    return {data.data(), 4, 2, 16, bits, colourMode, 0,
            [](void* self, const unsigned char* p, int y, int n, int rgb) {
              std::string s = std::to_string(y) + (rgb ? " rgb" : " index");
              for (int i = 0; i < n * (rgb ? 3 : 1); ++i) s.append(1, ' ').append(std::to_string(p[i]));
              static_cast<FakeWindow*>(self)->rows.push_back(s);
            },
            this};
  }
};

std::string dump(int w, int h, int depth, int line, int bits, int mode, int background, const std::string& data) {
  char header[128];
  std::snprintf(header, sizeof header, "%-20s%5d %5d %5d %5d %5d %5d %5d %5d %5d       ", "!Bitmap VELUMO X11", w, h,
                depth, line, bits, 32, 0, mode, background);
  return std::string(header, 80) + data;
}

int readDump(const std::string& bytes, FakeWindow& w, int colourMode = 0) {
  std::FILE* f = tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  const int r = vel::readWindowDump(f, w.target(colourMode));
  std::fclose(f);
  return r;
}

TEST(ImageReaders, WindowDumps) {
  // The window's own form is copied row by row as far as both rows reach.
  {
    FakeWindow w;
    std::string data(3 * 12, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i);
    EXPECT_EQ(readDump(dump(3, 3, 24, 12, 32, 0, 0, data), w), 0);
    EXPECT_EQ(w.data[0], 0);
    EXPECT_EQ(w.data[11], 11);
    EXPECT_EQ(w.data[12], 0xEE);  // beyond the file's row
    EXPECT_EQ(w.data[16], 12);
    EXPECT_TRUE(w.rows.empty());
  }
  // A 16-bit dump goes only into a 16-bit window, as it stands; a window of
  // another depth refuses it untouched (no 5-6-5 unpacking).
  {
    FakeWindow w;
    w.bits = 16;
    EXPECT_EQ(readDump(dump(2, 2, 16, 4, 16, 0, 0, std::string("\x00\xfc\x1f\x00\x01\x02\x03\x04", 8)), w), 0);
    EXPECT_EQ(std::string(w.data.begin(), w.data.begin() + 4), std::string("\x00\xfc\x1f\x00", 4));
    EXPECT_EQ(std::string(w.data.begin() + 16, w.data.begin() + 20), "\x01\x02\x03\x04");
    EXPECT_TRUE(w.rows.empty());
    FakeWindow deep;
    EXPECT_EQ(readDump(dump(2, 2, 16, 4, 16, 0, 0, std::string("\x00\xfc\x1f\x00\x01\x02\x03\x04", 8)), deep), 4);
    EXPECT_EQ(deep.data, std::vector<unsigned char>(2 * 16, 0xEE));
    EXPECT_TRUE(deep.rows.empty());
  }
  // Other forms go through the window's conversion: 8-bit cells of the
  // shared colour cells as table indices.
  {
    FakeWindow w;
    EXPECT_EQ(readDump(dump(3, 1, 8, 4, 8, 0, 10, std::string("\x0a\x0b\x0d\x00", 4)), w), 0);
    EXPECT_EQ(w.rows, std::vector<std::string>{"0 index 0 1 5"});
    w.rows.clear();
    EXPECT_EQ(readDump(dump(2, 1, 8, 4, 8, 3, 0, std::string("\x00\x02\x00\x00", 4)), w), 0);
    EXPECT_EQ(w.rows, std::vector<std::string>{"0 index 0 7"});
  }
  // Errors: not a dump, a damaged header, a pixel size that cannot be
  // converted, a truncated file (the rows before stay).
  const std::pair<std::string, int> cases[] = {
      {"P6\n", 3},
      {std::string(80, ' '), 3},
      {dump(3, 3, 24, 8, 32, 0, 0, std::string(24, 'x')), 3},   // rows shorter than the pixels
      {dump(3, 3, 12, 12, 12, 0, 0, std::string(36, 'x')), 4},  // 12 bits per pixel
      {dump(3, 3, 24, 12, 32, 0, 0, std::string(20, 'x')), 3},
      {dump(3, 3, 24, 1000000000, 32, 0, 0, std::string(20, 'x')), 3},
      {dump(2, 2, 8, 2, 8, 1, 0, std::string(3, 'x')), 3},
  };
  for (const auto& [bytes, want] : cases) {
    FakeWindow w;
    EXPECT_EQ(readDump(bytes, w), want) << bytes.substr(0, 80);
  }
}

TEST(ImageReaders, ClipRow) {
  struct Case {
    int x, y, n;
    bool inside;
    int x1, n1, skipped;
  };
  const Case cases[] = {
      {0, 0, 5, true, 0, 5, 0},    {-5, 1, 8, true, 0, 3, 5},  {8, 1, 5, true, 8, 2, 0},  {10, 1, 5, false, 0, 0, 0},
      {-8, 1, 8, false, 0, 0, 0}, {2, -1, 5, false, 0, 0, 0}, {2, 4, 5, false, 0, 0, 0}, {2, 1, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int x = c.x, n = c.n, skipped = -1;
    const bool inside = vel::clipRow(10, 4, x, c.y, n, skipped);
    EXPECT_EQ(inside, c.inside) << c.x << " " << c.y << " " << c.n;
    if (inside) {
      EXPECT_EQ((std::vector<int>{x, n, skipped}), (std::vector<int>{c.x1, c.n1, c.skipped}));
    }
  }
}

}  // namespace
