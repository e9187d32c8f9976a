// Decoding of the image files the library reads, apart from where the pixels
// go: BMP and GIF images decode to rows of r, g, b triples handed to a sink;
// TIFF files of the library's own writer are laid out for reading; window
// dumps (raw bitmap files of an X11 window) are read into an image of the
// window's pixel format. Whatever a file holds, nothing here reads or writes
// outside its buffers or loops longer than the file's bytes allow: a damaged
// or truncated file ends the decoding with an error, after the rows it had.
// The fuzz targets under tests/fuzz run these functions directly.
#pragma once

#include <cstdint>
#include <cstdio>

namespace vel {

// Results of the BMP and GIF decoders.
constexpr int kDecodeOk = 0;
constexpr int kDecodeCannotOpen = -1;
constexpr int kDecodeNoMemory = -2;
constexpr int kDecodeDamaged = -3;

// Where decoded rows go: n pixels as r, g, b triples whose first lies at
// (x, y) of the target. Rows may lie partly or wholly outside the target.
class RowSink {
 public:
  virtual void row(const unsigned char* rgb, int x, int y, int n) = 0;

 protected:
  ~RowSink() = default;
};

// Clips n pixels at (x, y) to a target of width x height: false when none
// lies inside; otherwise x and n describe the part inside and skipped is the
// number of pixels cut off at the left.
bool clipRow(int width, int height, int& x, int y, int& n, int& skipped);

// A BMP file (1, 4, 8 or 24 bits per pixel; RLE8 and RLE4) whose upper left
// pixel goes to (x0, y0). Files of 16 or 32 bits per pixel draw nothing.
int decodeBmp(std::FILE* f, int x0, int y0, RowSink& sink);
// The first image of a GIF file, its upper left pixel at (x0, y0).
int decodeGif(std::FILE* f, int x0, int y0, RowSink& sink);

// A TIFF file as the library's writer lays it out: little-endian, one
// directory behind the header, uncompressed rows one after the other.
struct TiffLayout {
  int width = 0, height = 0;
  int rgb = 0;                 // 1: three bytes per pixel, else one colour index
  long long rowBytes = 0;
  long long firstRow = 0;      // file offset of row 0
  long long colourMap = -1;    // file offset of the 768 SHORTs of a palette file
  long long fileSize = 0;
};
// False when the file is not such a file: another byte order, an entry
// count other than 10, 11, 13 or 14, a bilevel or other kind of image, no
// size, or offsets outside the file.
bool readTiffLayout(std::FILE* f, TiffLayout& t);
// The colour map of a palette file: all reds, then greens, then blues.
bool readTiffColourMap(std::FILE* f, const TiffLayout& t, uint16_t (&map)[768]);
// Row i (0-based) into buffer (rowBytes bytes); false when the file ends before.
bool readTiffRow(std::FILE* f, const TiffLayout& t, int i, unsigned char* buffer);

// The nine numbers of a raw bitmap header (the characters after its 20-byte
// tag); false when they are not there.
bool parseRawBitmapHeader(const char* text, int n, long long (&v)[9]);

// The image a window dump is read into, and how rows of another pixel format
// reach it (the window's own conversion of indices or r, g, b triples).
struct DumpTarget {
  unsigned char* data;       // height x bytesPerLine bytes
  int width, height, bytesPerLine, bitsPerPixel;
  int colourMode;            // colour mode of the window, as its dumps record it
  long long background;      // pixel value of colour 0 of the window
  // Writes n pixels from column 0 of row y: colour indices (rgb 0) or triples.
  void (*writeRow)(void* context, const unsigned char* pixels, int y, int n, int rgb);
  void* context;
};
// Results: 0, 2 no memory, 3 not a raw bitmap file or a damaged or truncated
// one (the rows read stay), 4 a pixel size that cannot be converted (other
// than the window's own, 8, 24 or 32 bits).
int readWindowDump(std::FILE* f, const DumpTarget& t);

}  // namespace vel
