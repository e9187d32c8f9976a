// The PDF writer's document machinery: the byte sink, the object table, the
// content and image streams, and the structural objects (fonts, pages, page
// tree, catalog, information dictionary, cross reference, trailer).
//
// One document is open at a time. Every byte of the document passes through
// qqpdfbuf, which counts it: object offsets are the counts of bytes actually
// handed to the file or the memory buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace vel {

// What an object of the document is (the kind byte of the object table).
enum PdfObjectKind : int {
  kPdfPlain = 0,    // catalog, page tree, stream lengths, information
  kPdfContent = 1,  // content stream
  kPdfPage = 2,
  kPdfImage = 3,
  kPdfForm = 4,
  kPdfOutline = 5,  // outline dictionary or item
  kPdfFont = 10,    // + font number 0..34
};

constexpr int kPdfFontCount = 35;
// Uncompressed bytes of one content stream while compressing: a page's
// content is split into streams of at most this size.
constexpr int kPdfChunkSize = 300000;
// The memory document grows in steps of this size.
constexpr int kPdfMemoryStep = 512000;

// The byte sink: n bytes, or n = -1 for a NUL-terminated string.
void qqpdfbuf(const char* data, int n);
// Starts object k of the given kind (k = -1 creates the table, -2 releases it).
void qqpdfobj(int k, int kind);
// Structural objects: 1 content stream (mode 1 start, 2 end), 2 pending fonts,
// 3 page object, 4 document end, 5 image XObject (mode 1 start, 2 end).
void qqpdfadd(int part, int mode);
// Writes the outline of the recorded bookmarks and returns the object number
// of its root, or 0 when there are none.
int qqpdfmrk();

namespace pdf {

// The document state shared by the writer and its operation routines.
struct Document {
  bool open = false;  // between QQPDF1 and the end of the document

  // Output target: the file, or the memory buffer.
  std::FILE* fp_pdf = nullptr;
  bool ibfop_pdf = false;    // buffer mode
  bool writeFailed = false;  // a write or the close of the file failed
  long long nbyt_pdf = 0;    // bytes of the document so far: the offset of the next object

  // Compression.
  bool iorgc_pdf = false;  // requested: bit 0 of the option word, fixed for the document
  bool icomp_pdf = false;  // active: the open stream collects into a compression buffer
  int streamKind = 0;      // the open stream: 0 none, kPdfContent or kPdfImage
  std::unique_ptr<char[]> cbuf_pdf;  // the uncompressed data of the open stream
  int nmx1_pdf = 0;                  // its capacity
  int nbuf_pdf = 0;                  // its fill level
  long long nstart = 0;  // offset where the data of an uncompressed stream began
  int streamObject = 0;  // object number of the open stream

  // Object table: offset and kind of each object.
  std::vector<long long> nptr_pdf;
  std::vector<std::uint8_t> ityp_pdf;
  int nobj_pdf = 3;  // next free object number (1 catalog and 2 page tree come last)

  // Pages.
  int nobj1_pdf = 1;    // first object of the current page
  int nstream_pdf = 0;  // content streams of the current page
  int nobjstr_pdf = 0;  // the last of them
  int npag_pdf = 1;     // current page number
  int nwidth_pdf = 0, nheight_pdf = 0;  // MediaBox in points
  bool irot_pdf = false;                // every page is turned by 90 degrees

  // Resources.
  int imgn_pdf = 0, iformn_pdf = 0;  // images and forms written so far
  int imgw_pdf = 0, imgh_pdf = 0;    // size of the image being written
  long long imageBytes = 0;     // the samples an image stream expects
  long long imageReceived = 0;  // the samples it got so far
  std::uint8_t ifntop_pdf[kPdfFontCount] = {};  // 0 unused, 1 used, 2 object written
  bool ifont_pdf = false;                        // any character was written
};

Document& doc();

// Opens the output: the file (false when it cannot be opened) or a fresh
// memory buffer (false when it cannot be allocated).
bool openFile(const char* path);
bool openMemory();
// Ends the document's output: flushes and closes the file.
void closeOutput();
// Drops everything of an open document without finishing it.
void discard();

// Appends whole operator lines.
inline void put(const char* s, int n) { qqpdfbuf(s, n); }

// Operator lines made in place, the hot path of the drawing operations:
// lineStart gives where a line of at most kLineRoom bytes is to be made, in
// the buffer that the open content stream collects into when it has room for
// it, else in the caller's own buffer of kLineRoom bytes; lineEnd hands the
// line over, with the same bytes and the same place in the document as
// qqpdfbuf(start, end - start).
constexpr int kLineRoom = 96;
char* lineStart(char* own);
void lineEnd(const char* own, char* start, char* end);

// The operands of the content stream: numbers as printf's "%.*f" (decimals
// 1..3; NaN as 0, clamped to +-1e9) and "%d" write them. Returns the end of
// the written characters (at most 24 of them).
char* putFixed(char* out, double v, int decimals);
char* putInt(char* out, long long v);
// A coordinate of a path, a single-precision number, with two decimals: the
// same characters as putFixed(out, v, 2), on the short road of the
// coordinates a page holds.
char* putFixed2(char* out, float v);

// Deflates n bytes into a zlib stream in the stream's output capacity of
// n + n / 100 + 13 bytes; false when that fails (the data is then written
// uncompressed).
bool deflateBytes(const char* data, size_t n, std::unique_ptr<unsigned char[]>& out, size_t& outSize);

// The memory document (buffer mode): its bytes and whether an enlargement failed.
const char* memoryData();
long long memorySize();  // the byte count of the last buffer-mode document
bool memoryFailed();
// Frees the memory document; a fetched document's size stays known.
void releaseMemory(bool keepSize = false);

}  // namespace pdf

}  // namespace vel
