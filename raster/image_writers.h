// The image file writers: what they are given, where their pixels come from,
// and the pieces they share. One file per format: png_writer.cpp,
// gif_writer.cpp, bmp_writer.cpp, tiff_writer.cpp, ppm_writer.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vel {

// Results of the writers (the PNG writer in buffer mode returns the number of
// bytes instead of kImageOk, and 0 when the buffer is too small).
constexpr int kImageOk = 0;
constexpr int kImageFileError = -1;  // the file cannot be opened or written
constexpr int kImageNoMemory = -2;
constexpr int kImageDeflateStart = -3;
constexpr int kImageDeflateEnd = -4;
constexpr int kImageDeflateClose = -5;

// Image formats.
constexpr int kImageIndex = 0;
constexpr int kImageRgb = 1;
constexpr int kImageBilevel = 2;

// What every writer is given about the image to write.
struct ImageRequest {
  int deviceCode;          // windows up to 100, the raster above
  int width, height;       // of the whole window or raster
  const int* colourTable;  // 256 colours 0x00RRGGBB
  int nColours;
  int imageFormat;         // kImageIndex, kImageRgb, kImageBilevel
  int colourBits;          // above 8 the pixels are true colour
  int backgroundColour;    // table index or explicit colour of the background
};

// The request of the current plot: its device, window or raster, colour
// table and image settings.
ImageRequest imageRequestOfPlot();

// Sets the rectangle to which the writers (all but the raw one) are limited
// while flag is 1.
void QQPCLP(int x, int y, int w, int h, int flag);

// The pixels a writer reads: the clip rectangle or the whole image, row
// after row, as colour indices or r, g, b triples. The raster's own buffer is
// read in place when it already has that form; otherwise a copy is made.
class ImagePixels {
 public:
  // False when the copy cannot be allocated or there is nothing to read.
  bool load(const ImageRequest& r, bool wantRgb);
  const unsigned char* data() const { return data_; }
  const unsigned char* row(int y) const { return data_ + static_cast<size_t>(y) * rowBytes(); }
  int width() const { return width_; }
  int height() const { return height_; }
  bool rgb() const { return rgb_; }
  size_t rowBytes() const { return static_cast<size_t>(width_) * (rgb_ ? 3 : 1); }
  void release() {
    copy_.reset();
    data_ = nullptr;
  }

 private:
  const unsigned char* data_ = nullptr;
  std::unique_ptr<unsigned char[]> copy_;
  int width_ = 0, height_ = 0;
  bool rgb_ = false;
};

// A palette image: one index per pixel and 256 palette entries (those no
// colour uses are zero).
struct IndexedImage {
  const unsigned char* indices = nullptr;
  unsigned char red[256] = {}, green[256] = {}, blue[256] = {};
  int backgroundIndex = 0;  // where the background colour went
  bool quantised = false;
  std::unique_ptr<unsigned char[]> owned;
};

// The palette image of the pixels: the colour table and the pixel indices as
// they are, or, for true-colour pixels, the palette and the indices of the
// octree quantisation. False when memory is short.
bool makeIndexed(const ImagePixels& pixels, const ImageRequest& r, IndexedImage& out);

// The r, g, b bytes of a table index or an explicit colour.
void coloursOf(const ImageRequest& r, int colour, unsigned char* rgb);

// Byte strings in the byte order of the formats.
struct Bytes {
  std::string s;
  void u8(unsigned v) { s += static_cast<char>(v & 0xFF); }
  void le16(unsigned v) {
    u8(v);
    u8(v >> 8);
  }
  void le32(uint32_t v) {
    le16(v & 0xFFFF);
    le16(v >> 16);
  }
  void be32(uint32_t v) {
    u8(v >> 24);
    u8(v >> 16);
    u8(v >> 8);
    u8(v);
  }
  void text(const char* t) { s += t; }
};

// The writers. name is the file; the PNG writer writes into buffer instead
// when bufferMode is 1 (bufferSize 0 only counts).
int QQPPNG(const char* name, const ImageRequest& r, int transparency, int bufferMode, unsigned char* buffer,
           long long bufferSize);
int QQPGIF(const char* name, const ImageRequest& r, int backgroundIndex, int transparency);
int QQPBMP(const char* name, const ImageRequest& r);
int QQPTIF(const char* name, const ImageRequest& r, int resolution, int resolutionUnit, int screenMode);
int QQPPPM(const char* name, const ImageRequest& r);

// CRC-32 of the PNG standard; 0 for n <= 0.
uint32_t qqpcrc(const unsigned char* bytes, long long n);

}  // namespace vel
