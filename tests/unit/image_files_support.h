// Building and looking at image files in the tests: BMP and GIF files put
// together byte by byte (so that any field or code can be damaged), binary
// PPM files as netpbm writes them, and a sink that keeps decoded rows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "raster/image_decoders.h"

namespace vt {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A picture of w x h pixels, row after row from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Little-endian fields.
void putLe16(std::string& s, unsigned v);
void putLe32(std::string& s, uint32_t v);

// A BMP file: the 14-byte file header and a 40-byte information header, the
// palette entries (blue, green, red, 0) and the pixel data as given. The
// header counts the palette's colours unless coloursUsed says otherwise.
std::string bmpFile(int width, int height, int bits, int compression, const std::vector<Rgb>& palette,
                    const std::string& data, int coloursUsed = -1);

// The codes of a GIF image with minimum code size a, packed as a decoder
// reads them (their sizes follow the decoder's table), in data sub-blocks of
// at most 255 bytes and a terminating empty one.
std::string gifData(const std::vector<int>& codes, int a = 8);
// The literal codes of the indices, with a clear code first and whenever the
// table would need codes of more than a + 1 bits, and the end code.
std::vector<int> literalCodes(const std::vector<int>& indices, int a = 8);
// A GIF file of one image: header, screen descriptor, global table (when
// given), the extensions as given, the image descriptor and the data.
std::string gifFile(int width, int height, const std::vector<Rgb>& table, const std::string& data,
                    bool interlaced = false, const std::string& extensions = "", int a = 8);

// A TIFF file laid out as the library's writer lays it out: a palette or an
// RGB image of width x height pixels with bytes i * 7.
std::string tiffFile(int width, int height, bool rgb);

// A P6 file as netpbm reads it.
std::string ppmFile(const Picture& p);

// Keeps what a decoder stores into a target of width x height, clipped as
// the library's row store clips, and the rows in the order they came.
class PictureSink : public vel::RowSink {
 public:
  PictureSink(int width, int height) : picture{width, height, std::vector<Rgb>(static_cast<size_t>(width) * height)} {}
  void row(const unsigned char* rgb, int x, int y, int n) override;
  Picture picture;
  std::vector<int> rowOrder;
};

// Decodes bytes with decodeBmp or decodeGif at (x0, y0) into a target.
int decode(int (*decoder)(std::FILE*, int, int, vel::RowSink&), const std::string& bytes, PictureSink& sink,
           int x0 = 0, int y0 = 0);

// Runs a shell command; false when it fails.
bool run(const std::string& command);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace vt
